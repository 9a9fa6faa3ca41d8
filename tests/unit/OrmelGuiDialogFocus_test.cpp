// Where the focus starts on every dialog, and that it starts there again however the dialog
// was left: a question answered Yes must not open the next question on Yes.
#include <gtest/gtest.h>

#include <string>

#include "OrmelGuiFormTestWorld.h"
#include "screens/OrmelGuiDialogFrame.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

class DialogFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupMissionEffects();
    for (const char* Name : {"Gong", "Click", "Key"}) Audio->AddSample(Name, false, false, 0, 1);
    for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
    TPlayer& Player = *Players->Current;
    Player.SetProgress(1, {1, 2, 1, -1});
    Player.SelectScenario(2);
    Player.StartCampaignMission();
    Mission().StartShown = 1;
    Mission().Stages.resize(1);
    World.Open("Mission");
    World.Settle();
  }
  void TearDown() override {
    for (std::string& Text : Strings) Text.clear();
  }
  TMission& Mission() { return *Players->Current->CurrentMission; }

  std::string Focused() const {
    const TGuiControl* C = Gui->FocusedControl();
    return C ? C->Form->Name + " " + C->Name : "(none)";
  }
  // Opens a dialog as the screens do and shows the focus as a key would.
  void Open(const char* Dialog, int32_t TextId = 0) {
    DialogText = TextId ? Strings[TextId] : std::string();
    DialogCallback = [this](TGuiControl*) { ++Answers; };
    Gui->ShowDialog(Dialog);
    World.Settle();
    Gui->ShowFocus();
  }
  void Close() {
    Gui->CloseDialog();
    World.Settle();
  }

  TFrontEndWorld World;
  int Answers = 0;
};

// The start of each dialog, first and again after the focus was moved and the dialog closed.
TEST_F(DialogFocusTest, EveryDialogOpensOnItsStartWhereverItsFocusWasLeft) {
  struct TCase {
    const char* Dialog;
    const char* Start;
  };
  const TCase kCases[] = {
      {"Query", "No"},          {"Message", "OK"}, {"Input", "OK"},
      {"Options", "Close"},     {"About", "Close"}, {"Help", "Close"},
      {"Licenses", "License1"}, {"Goal", "1"},      {"End", "OK"},
      {"Congratulations", "OK"}, {"Start", "OK"},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Dialog);
    const std::string Start = std::string(Case.Dialog) + " " + Case.Start;
    Open(Case.Dialog);
    ASSERT_EQ(World.OpenDialog(), Case.Dialog);
    EXPECT_EQ(Focused(), Start);
    World.Tap(kKeyTab);
    if (Gui->Dialog->FocusableControls().size() > 1) EXPECT_NE(Focused(), Start) << "Tab moves on";
    Close();
    Open(Case.Dialog);
    EXPECT_EQ(Focused(), Start) << "opened again after the focus moved on";
    Close();
  }
}

// Every question of the game, each opened after the one before was answered Yes with the focus.
TEST_F(DialogFocusTest, EachQuestionOpensOnNoAfterAYes) {
  const int32_t kQuestions[] = {sidQueryRestart,     sidQueryExit,          sidQueryQuitGame,
                                sidQueryEnterSandbox, sidQuerySkipTutorial, sidQueryDeleteProfile,
                                sidQueryRestart};
  for (int32_t Question : kQuestions) {
    SCOPED_TRACE(StringIdNames[Question]);
    Open("Query", Question);
    EXPECT_EQ(Focused(), "Query No");
    World.Tap(kKeyLeft);
    ASSERT_EQ(Focused(), "Query Yes");
    const int Before = Answers;
    World.Tap(kKeyEnter);
    World.Settle();
    EXPECT_EQ(Answers, Before + 1) << "answered Yes";
    EXPECT_NE(World.OpenDialog(), "Query");
  }
}

}  // namespace
