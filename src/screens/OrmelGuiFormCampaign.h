// The campaign screen: the six chapters with their 24 scenario icons, the briefing of the
// scenario under the mouse or the focus, and the way to start the chosen scenario. Award texts the profile still holds are shown one after the other each time
// the screen gets the input.
#pragma once

#include <string>

#include "engine/gui/EngineGui.h"

// Switches to a registered screen through the "Image" transition. A screen the game does not
// have leaves the current one in place, so a click never leads to an empty screen.
bool ShowScreen(const std::string& FormName);

class TGuiFormCampaign : public TGuiForm {
 public:
  TGuiFormCampaign();
  void Show() override;
  void Activate() override;
  // The focus starts on the scenario the screen selects when shown: the next one to play.
  TGuiControl* FocusStart() override;
  // The page commands go from chapter to chapter, to the first scenario of the next or the
  // previous chapter that has one open; Start and Cancel go back to the scenarios.
  TGuiControl* FocusStep(TGuiControl* From, TNavCommand Command) override;
  // The briefing of the scenario under the mouse or the shown focus, over the other row of
  // chapters.
  void UpdateControls() override;

  int32_t BriefedScenario = -1;  // the scenario the briefing shows, 0 while hidden

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
  int32_t ScenarioToBrief() const;
};
