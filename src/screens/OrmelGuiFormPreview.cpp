#include "screens/OrmelGuiFormPreview.h"

#include <string>

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiControlMissionPanels.h"
#include "screens/OrmelGuiFormCampaign.h"

bool PreviewCampaign = false;

namespace {

constexpr int32_t kButtonLayer = 310;
constexpr int32_t kCaptionLayer = 300;
constexpr int32_t kGridSize = 5;

}  // namespace

// Panes nearer the bottom of the screen draw over the ones behind them. The caption sits on
// the tab that hangs from the frame's top band.
void AddTownView(TGuiForm& Form) {
  Form.AddControl(new TGuiControlMap(-1200));
  Form.AddControl(
      new TGuiControlPicture("", "FormSetup", 0, false, false, -10, -10, 1300, 820, -1000));
  for (int32_t X = 0; X < kGridSize; ++X)
    for (int32_t Y = 0; Y < kGridSize; ++Y)
      Form.AddControl(new TGuiControlPane(X, Y, false, 100 + 10 * ((kGridSize - 1 - X) + Y)));
  Form.AddControl(new TGuiControlTownCaption(470, 90, 340, 40, kCaptionLayer));
}

TGuiFormPreview::TGuiFormPreview() : TGuiForm("Preview") {
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  AddTownView(*this);
  AddControl(new TGuiControlTime(0));
  AddControl(new TGuiControlGoals(0));
  AddControl(new TGuiControlStats(0));
  ConfirmControl = AddControl(
      new TGuiControlButtonBump("Continue", 5, sidButtonContinue, Handler, 170, 730, kButtonLayer));
  AddControl(
      new TGuiControlButtonBump("Select", 5, sidButtonSelect, Handler, 490, 730, kButtonLayer));
  AddControl(
      new TGuiControlButtonBump("New", 5, sidButtonNewScenario, Handler, 490, 730, kButtonLayer));
  EscapeControl = AddControl(
      new TGuiControlButtonBump("Cancel", 5, sidButtonCancel, Handler, 810, 730, kButtonLayer));
  AddControl(new TGuiControlRecommendedArrow(1000));
}

// The mission is chosen before the controls open, so they show it from their first frame.
void TGuiFormPreview::Show() {
  FindControl("Select")->SetVisible(PreviewCampaign);
  FindControl("New")->SetVisible(!PreviewCampaign);
  if (TPlayer* Player = Players ? Players->Current : nullptr) {
    if (PreviewCampaign)
      Player->ContinueCampaign();
    else
      Player->ContinueSandbox();
  }
  TGuiForm::Show();
  Recommend("Continue", 0);
}

void TGuiFormPreview::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2 || !Gui) return;
  const std::string& Name = Sender->Name;
  if (Name == "Continue")
    ShowScreen("Mission");
  else if (Name == "Select")
    AskThenShow(sidQuerySelectScn, "Campaign");
  else if (Name == "New")
    AskThenShow(sidQueryNewSandbox, "Sandbox");
  else if (Name == "Cancel")
    ShowScreen("Menu");
}

// The mission in progress stays until the player starts another one on the next screen.
void TGuiFormPreview::AskThenShow(int32_t TextId, const char* FormName) {
  DialogText = Strings[TextId];
  DialogCallback = [FormName](TGuiControl*) { ShowScreen(FormName); };
  Gui->ShowDialog("Query");
}
