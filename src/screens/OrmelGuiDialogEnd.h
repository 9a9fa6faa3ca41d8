// The advisor's word when a campaign mission is won: the scenario's closing text over
// fireworks, the finishing time beside the medal times and the best time before, and the chart
// of how the town grew. Opening
// it works out the medal and trophy the win earns; OK writes them into the
// profile, saves it and goes on to the campaign screen, where the awards are announced.
#pragma once

#include "engine/gui/EngineGui.h"
#include "game/OrmelPlayers.h"

class TGuiControlTownChart;
class TPath;

class TGuiDialogEnd : public TGuiDialog {
 public:
  TGuiDialogEnd();
  void Show() override;
  void Hide() override;
  void UpdateControls() override;

  TProgress Result;  // what OK stores as the scenario's progress
  TFinish Finish;    // the finishing time against the profile's best
  TGuiControlTownChart* Chart = nullptr;
  TPath* FireworksPath = nullptr;
  float FireworksTime = 0;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
  void LaunchFirework();
  void RecordResult();
};
