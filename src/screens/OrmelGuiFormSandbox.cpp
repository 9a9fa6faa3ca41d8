/*
 * Sets up a sandbox mission before it starts. Show makes a fresh scratch mission for the current
 * player and picks the first sandbox map. Activate opens the help dialog once per player. The
 * buttons then edit CurrentMission: the deadline through the Input dialog and DeadlineEntered,
 * goals through the Goal dialog or RemoveLastGoal, and the map through SelectMap, which keeps the
 * map number within range. UpdateControls enables each button to match the mission's current
 * state. "Start" commits the scratch mission and switches to the mission screen.
 */
#include "screens/OrmelGuiFormSandbox.h"

#include <charconv>

#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineTimer.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiControlMissionPanels.h"
#include "screens/OrmelGuiDialogHelp.h"
#include "screens/OrmelGuiFormCampaign.h"
#include "screens/OrmelGuiFormPreview.h"

namespace {

// 99 * 60 + 59 = 5999.
constexpr int32_t kMaxDeadlineMinutes = 5999;  // 99:59
constexpr int32_t kSandboxHelpPages = 4;

std::string TrimBlanks(const std::string& Text) {
  // Only spaces, tabs, CR and LF are trimmed. " 12 " gives "12", and a text that is entirely blank
  // gives an empty string.
  const size_t First = Text.find_first_not_of(" \t\r\n");
  if (First == std::string::npos) return std::string();
  return Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1);
}

// A whole number with an optional sign and nothing else; 0 for anything else, including
// numbers too large for 32 bits.
int64_t WholeNumberOrZero(const std::string& Part) {
  std::string Text = TrimBlanks(Part);
  // std::from_chars does not accept a leading '+', so it is removed first. A '-' stays, and the
  // value then parses as negative.
  if (!Text.empty() && Text[0] == '+') Text.erase(0, 1);
  int32_t Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
  // A value that does not fit in int32_t comes back as result_out_of_range. Trailing text such as
  // "12x" leaves Stop short of End, and an empty text is invalid_argument. All three give 0.
  return Error == std::errc() && Stop == End ? Value : 0;
}

}  // namespace

int32_t DeadlineMinutes(const std::string& Typed) {
  const std::string Text = TrimBlanks(Typed);
  // Only the first colon splits the text. "1:2:3" gives Hours 1 and a minutes part "2:3" that is
  // not a whole number, so the result is 60.
  const size_t Colon = Text.find(':');
  int64_t Hours = 0, Minutes = 0;
  if (Colon == std::string::npos) {
    Minutes = WholeNumberOrZero(Text);
  } else {
    Hours = WholeNumberOrZero(Text.substr(0, Colon));
    Minutes = WholeNumberOrZero(Text.substr(Colon + 1));
  }
  // The sum is done in int64_t so that large hour counts cannot overflow. For example, "1:30"
  // gives 90, "100:00" gives 6000, which is capped to 5999, and "-2:00" gives -120, which is
  // raised to 0.
  const int64_t Total = Hours * 60 + Minutes;
  return static_cast<int32_t>(Total < 0                     ? 0
                              : Total > kMaxDeadlineMinutes ? kMaxDeadlineMinutes
                                                            : Total);
}

TGuiFormSandbox::TGuiFormSandbox() : TGuiForm("Sandbox") {
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  AddTownView(*this);
  AddControl(new TGuiControlTime(0));
  AddControl(new TGuiControlGoals(0));
  AddControl(
      new TGuiControlButtonBump("SetDeadline", 2, sidButtonSetDeadline, Handler, 20, 100, 0));
  AddControl(new TGuiControlButtonBump("AddGoal", 2, sidButtonAddGoal, Handler, 840, 100, 0));
  AddControl(
      new TGuiControlButtonBump("RemoveGoal", 2, sidButtonRemoveGoal, Handler, 1060, 100, 0));
  AddControl(new TGuiControlButtonBump("PrevMap", 2, sidButtonPrevMap, Handler, 20, 540, 0));
  AddControl(new TGuiControlButtonBump("NextMap", 2, sidButtonNextMap, Handler, 1060, 540, 0));
  ConfirmControl =
      AddControl(new TGuiControlButtonBump("Start", 4, sidButtonStart, Handler, 320, 730, 0));
  HelpControl =
      AddControl(new TGuiControlButtonBump("Help", 4, sidButtonHelp, Handler, 540, 730, 0));
  EscapeControl =
      AddControl(new TGuiControlButtonBump("Cancel", 4, sidButtonCancel, Handler, 760, 730, 0));
}

// A fresh scratch mission on every visit: nothing chosen on an earlier visit carries over.
void TGuiFormSandbox::Show() {
  std::string Pages[kSandboxHelpPages];
  for (int32_t Page = 0; Page < kSandboxHelpPages; ++Page)
    Pages[Page] = Strings[sidHelpSandbox1 + Page];
  SetHelpPages(Pages, kSandboxHelpPages - 1);
  // The fresh mission must exist before SelectMap runs, because SelectMap does nothing while there
  // is no CurrentMission.
  if (Players && Players->Current) Players->Current->NewSandboxMission();
  SelectMap(kFirstSandboxMap);
  TGuiForm::Show();
}

void TGuiFormSandbox::Activate() {
  TGuiForm::Activate();
  TPlayer* Player = Players ? Players->Current : nullptr;
  // Without the help dialog the first visit has not been explained yet, so it still counts.
  if (!Player || Player->SandboxHelpShown || !Gui || !Gui->Dialogs.Find("Help")) return;
  // The flag is set before the dialog opens, so the help shows only once per player.
  Player->SandboxHelpShown = 1;
  Gui->ShowDialog("Help");
}

void TGuiFormSandbox::SelectMap(int32_t Map) {
  if (!CurrentMission()) return;
  // EnsureRange keeps the map within 25 to 48. For example, NextMap from map 48 asks for 49 and
  // gets 48.
  Players->Current->SetupSandboxMission(EnsureRange(Map, kFirstSandboxMap, kLastSandboxMap));
}

void TGuiFormSandbox::UpdateControls() {
  const TMission* Mission = CurrentMission();
  const int32_t Goals = Mission ? Mission->GoalCount() : 0;
  const int32_t Map = Mission ? Mission->Scenario : 0;
  // This runs on each update. Without a mission every button here is disabled. AddGoal stays
  // enabled below three goals, and PrevMap and NextMap turn off at the first and last sandbox map.
  FindButton("SetDeadline")->SetEnabled(Mission != nullptr);
  FindButton("AddGoal")->SetEnabled(Mission && Goals < kMaxSandboxGoals);
  FindButton("RemoveGoal")->SetEnabled(Mission && Goals > 0);
  FindButton("PrevMap")->SetEnabled(Mission && Map > kFirstSandboxMap);
  FindButton("NextMap")->SetEnabled(Mission && Map < kLastSandboxMap);
  TGuiForm::UpdateControls();
}

void TGuiFormSandbox::DeadlineEntered() {
  const int32_t Minutes = DeadlineMinutes(Input ? Input->Text : std::string());
  // An empty or unreadable entry gives 0 minutes, and SetTimes is still called with that 0.
  if (TMission* Mission = CurrentMission()) Mission->SetTimes(0, 0, Minutes, 0, 0, 0);
}

void TGuiFormSandbox::OnClick(TGuiControl* Sender, int32_t Kind) {
  TMission* Mission = CurrentMission();
  if (Kind != 2 || !Gui) return;
  const std::string& Name = Sender->Name;
  if (Name == "SetDeadline") {
    DialogText = Strings[sidInputDeadline];
    DialogCallback = [this](TGuiControl*) { DeadlineEntered(); };
    Gui->ShowDialog("Input");
  } else if (Name == "AddGoal") {
    // Clearing both fields keeps the text and callback of an earlier dialog from carrying over
    // into the Goal dialog.
    DialogText.clear();
    DialogCallback = nullptr;
    Gui->ShowDialog("Goal");
  } else if (Name == "RemoveGoal") {
    if (Mission) Mission->RemoveLastGoal();
  } else if (Name == "PrevMap" || Name == "NextMap") {
    if (Mission) SelectMap(Mission->Scenario + (Name == "NextMap" ? 1 : -1));
  } else if (Name == "Start") {
    // The scratch mission replaces the sandbox mission in progress only when the mission
    // screen can take it.
    if (!Mission || !Gui->Forms.Find("Mission")) return;
    // The commit comes before the switch, so the mission screen opens on the committed mission.
    Players->Current->CommitSandboxMission();
    ShowScreen("Mission");
  } else if (Name == "Help") {
    Gui->ShowDialog("Help");
  } else if (Name == "Cancel") {
    ShowScreen("Menu");
  }
}
