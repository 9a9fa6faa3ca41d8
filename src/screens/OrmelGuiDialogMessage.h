// A message with a single OK button. It shows DialogText; OK runs DialogCallback, if any.
// Set before it opens, ChartMission adds the chart of that mission under the message (a won
// sandbox mission); each opening uses it up.
#pragma once

#include "engine/gui/EngineGui.h"

class TMission;
class TGuiControlTownChart;

extern const TMission* ChartMission;

class TGuiDialogMessage : public TGuiDialog {
 public:
  TGuiDialogMessage();
  void Show() override;

  TGuiControlTownChart* Chart = nullptr;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
