#include "screens/OrmelGuiFormMission.h"

#include <exception>

#include "engine/audio/EngineAudio.h"
#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiControlMissionPanels.h"
#include "screens/OrmelGuiControlStage.h"
#include "screens/OrmelGuiDialogHelp.h"
#include "screens/OrmelGuiDialogMessage.h"

uint8_t PausedBeforeDialog = 0;

namespace {

constexpr int32_t kHelpRulesPages = 10;
constexpr float kAutosaveInterval = 60.0f;  // seconds of mission time

bool SaveRequested = false;
float LastSaveTime = 0;  // the mission time of the last automatic save

bool MissionOnScreen() {
  return Gui && Gui->Form && Gui->Form->Name == "Mission" && CurrentMission();
}

}  // namespace

const char* MissionTheme(int32_t Scenario) {
  const bool Odd = Scenario % 2 != 0;
  const bool Campaign = Scenario >= 1 && Scenario <= CampaignScenarioCount;
  return Odd == Campaign ? "Theme1" : "Theme2";
}

TGuiFormMission::TGuiFormMission() : TGuiForm("Mission") {
  AddControl(new TGuiControlMap(-1200));
  // The selector's outline goes over the plot pictures (a tall building would hide it) and
  // under the marks on the plots.
  AddControl(new TGuiControlSelector(kSelectorLayer));
  AddControl(
      new TGuiControlPicture("", "FormMission", 0, false, false, -10, -10, 1300, 820, -1000));
  AddPanes();
  AddControl(new TGuiControlPaneSounds());
  AddActionIcons();
  AddControl(new TGuiControlTime(0));
  AddControl(new TGuiControlGoals(0));
  AddControl(new TGuiControlStats(0));
  AddControl(new TGuiControlInfo(0));
  AddControl(new TGuiControlMoney(0));
  AddControl(new TGuiControlMaterial(0));
  AddControl(new TGuiControlWorkers(0));
  AddControl(new TGuiControlRecommendedArrow(1000));
  AddStageControls();
  EscapeControl = FindControl("Action17");
  ConfirmControl = PauseControl = FindControl("Action16");
  HelpControl = FindControl("Action20");
}

// Panes nearer the bottom of the screen draw over the ones behind them.
void TGuiFormMission::AddPanes() {
  for (int32_t X = 0; X < 5; ++X)
    for (int32_t Y = 0; Y < 5; ++Y)
      AddControl(new TGuiControlPane(X, Y, true, kPaneFirstLayer + 10 * ((4 - X) + Y)));
}

void TGuiFormMission::AddActionIcons() {
  for (int32_t Slot = 0; Slot < kActionSlotCount; ++Slot)
    AddControl(new TGuiControlActionIcon(Slot, 10));
}

// The tutorial: the driver, the advisor's bubble and its two buttons, placed by the driver.
void TGuiFormMission::AddStageControls() {
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnStageButton(Sender, Kind); };
  AddControl(new TGuiControlStage());
  AddControl(new TGuiControlStageMessage(990));
  AddControl(new TGuiControlButtonLink("StageContinue", 0, sidButtonContinue, Handler, 0, 0, 150,
                                       30, 995));
  auto* SkipAll =
      new TGuiControlButtonLink("StageSkipAll", 3, sidSkipTutorial, Handler, 0, 0, 320, 25, 995);
  // Its box reaches far into the bubble; one stray click there must not end the tutorial.
  SkipAll->WordsOnly = true;
  AddControl(SkipAll);
}

// The two largest pictures of the screen are made in the covered frame before it shows, so
// that the frame it comes in does not make them all at once.
void TGuiFormMission::Prepare() {
  if (!Renderer) return;
  Renderer->GetTexture("FormMission");
  if (const TMission* Mission = CurrentMission()) Renderer->GetTexture(Mission->MapPicture);
}

void TGuiFormMission::Show() {
  TGuiForm::Show();
  std::string Rules[kHelpRulesPages];
  for (int32_t Page = 0; Page < kHelpRulesPages; ++Page)
    Rules[Page] = Strings[sidHelpRules1 + Page];
  SetHelpPages(Rules, kHelpRulesPages - 1);
  PausedBeforeDialog = 0;
  const TMission* Mission = CurrentMission();
  LastSaveTime = Mission ? Mission->Time : 0;
  if (Mission && Audio) Audio->PlayMusic(MissionTheme(Mission->Scenario));
}

void TGuiFormMission::Hide() {
  TGuiForm::Hide();
  if (TMission* Mission = CurrentMission()) Mission->Paused = 0;
}

void TGuiFormMission::Activate() {
  TGuiForm::Activate();
  if (Gui) Gui->SetCursor("Default");
  TMission* Mission = CurrentMission();
  if (!Mission) return;
  if (Mission->StartTextId != 0 && !Mission->StartShown) {
    DialogText.clear();
    DialogCallback = nullptr;
    if (Gui) Gui->ShowDialog("Start");
  } else if (Mission->StageOpensLicenses()) {
    if (Gui) Gui->ShowDialog("Licenses");
  }
  Mission->Paused = PausedBeforeDialog;
}

void TGuiFormMission::Deactivate() {
  TGuiForm::Deactivate();
  TMission* Mission = CurrentMission();
  if (!Mission) return;
  PausedBeforeDialog = Mission->Paused;
  Mission->Paused = 1;
}

// The goals are tested before the deadline, so reaching them in the step in which the time
// runs out wins. Opening a dialog takes the input away, so each end fires once.
void TGuiFormMission::UpdateControls() {
  if (TMission* Mission = CurrentMission()) {
    // A controller pulled out (or its battery gone) leaves the player without a way to play:
    // the mission waits, as after the pause key, also behind a dialog that is open now.
    if (Input && Input->PadRemoved) {
      if (Active)
        Mission->Paused = 1;
      else
        PausedBeforeDialog = 1;
    }
    if (!Active) {
      Mission->Update(0);
    } else {
      if (Input && Input->CheatCode != 0) Mission->ApplyCheat(Input->CheatCode);
      if (Mission->GoalsReached) {
        EndMission(*Mission);
      } else if (Mission->DeadlineExpired) {
        DialogText = Strings[sidMsgFailed];
        DialogCallback = MissionFailed;
        if (Gui) Gui->ShowDialog("Message");
      } else {
        AdvanceMission(*Mission);
      }
    }
  }
  TGuiForm::UpdateControls();
}

void TGuiFormMission::EndMission(TMission& Mission) {
  if (!Gui) return;
  Mission.WinShown = 1;
  if (Mission.IsCampaign()) {
    DialogText.clear();
    DialogCallback = nullptr;
    Gui->ShowDialog("End");
    return;
  }
  DialogText = Strings[sidMsgSandboxSuccess];
  if (Players)
    DialogText += "\r" + FinishText(Players->JudgeFinish(Mission), Mission);
  DialogCallback = SandboxDone;
  ChartMission = &Mission;
  Gui->ShowDialog("Message");
  if (Audio) Audio->PlaySound(this, "Gong", 1.0f);
}

// While a new advisor message is unread the player is reading, not playing: the mission
// stands still until the player's first command after it (and a message that waits for
// Continue until Continue). The command's own update already runs the clock. A message whose
// control cannot be used yet (a building still needs its workers) lets the town go on, or
// the player could never do what it says.
void TGuiFormMission::AdvanceMission(TMission& Mission) {
  if (Input && Input->AnyPressed) Mission.PlayerActed();
  const bool Stands = Mission.ClockStands() && StageTargetUsable();
  Mission.Update(Stands || !Input ? 0.0f : Input->FrameTime);
  if (Mission.Time < LastSaveTime) LastSaveTime = Mission.Time;  // restarted
  if (Mission.Time - LastSaveTime >= kAutosaveInterval) {
    LastSaveTime = Mission.Time;
    SaveRequested = true;
  }
}

bool TGuiFormMission::StageTargetUsable() const {
  const TGuiControl* Target = RecommendedControl;
  if (!Target) return true;
  // An action icon stays hidden until its plot offers the action (a forest still being
  // cleared), and a button is greyed while the town cannot pay for it.
  if (!Target->Displayed || !Target->Visible) return false;
  const auto* Button = dynamic_cast<const TGuiControlButton*>(Target);
  return !Button || Button->Enabled;
}

void TGuiFormMission::OnStageButton(TGuiControl* Sender, int32_t Kind) {
  TMission* Mission = CurrentMission();
  if (Kind != 2 || !Mission || !Sender) return;
  if (Sender->Name == "StageContinue") {
    if (Sender == RecommendedControl) Mission->NextStage();
  } else if (Sender->Name == "StageSkipAll") {
    DialogText = Strings[sidQuerySkipTutorial];
    DialogCallback = SkipTutorial;
    if (Gui) Gui->ShowDialog("Query");
  }
}

void SkipTutorial(TGuiControl*) {
  if (TMission* Mission = CurrentMission()) Mission->SkipStages();
}

void SandboxDone(TGuiControl*) {
  if (TMission* Mission = CurrentMission(); Mission && Players) Players->KeepFinish(*Mission);
  if (Players && Players->Current) Players->Current->RetireSandboxMission();
  if (Players) Players->Save();
  if (Gui) Gui->SetForm("Menu");
}

void MissionFailed(TGuiControl*) {
  RestartMission();
}

void RestartMission() {
  TMission* Mission = CurrentMission();
  if (Mission) Mission->Setup(Mission->Scenario);
  PausedBeforeDialog = 0;
  if (Players) Players->Save();
}

bool AutosaveRequested() {
  return SaveRequested;
}

void RunAutosave(bool Force) {
  const bool Due = SaveRequested || (Force && MissionOnScreen());
  SaveRequested = false;
  if (!Due || !Players) return;
  try {
    Players->Save();
  } catch (const std::exception& Error) {
    LogError(Error.what());
  }
}
