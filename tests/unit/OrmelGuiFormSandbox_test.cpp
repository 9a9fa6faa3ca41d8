/*
 * Checks the sandbox set-up screen and the deadline parser it uses. DeadlineMinutes is tested as a
 * plain function. The fixture opens the screen with the help flag already set, so no help dialog
 * opens unless a test clears it. The screen edits the player's SpareMission, whose scenarios 25 to
 * 48 show as maps 1 to 24. Starting makes that mission the sandbox mission in progress, while
 * leaving with Escape keeps the old one.
 */
#include "screens/OrmelGuiFormSandbox.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

// From the cases: "h:m" gives h × 60 + m, and a lone number is minutes. Blanks around the text are
// allowed, and an empty or non-numeric side reads 0 (":15" is 15, "x:20" is 20). Text that isn't a
// whole number, such as "7 5", "4.5" or one too large, gives 0. A negative total gives 0, yet
// "1:-30" gives 30. Results stop at 5999 (99:59), even for "2147483647:0".
TEST(DeadlineMinutes, ReadsHoursAndMinutesOrPlainMinutes) {
  const struct {
    const char* Typed;
    int32_t Minutes;
  } Cases[] = {
      {"1:30", 90},
      {"45", 45},
      {"abc", 0},
      {"120:00", 5999},
      {"99:59", 5999},
      {" 2:05 ", 125},
      {":15", 15},
      {"3:", 180},
      {"x:20", 20},
      {"1:2:3", 60},
      {"", 0},
      {"-10", 0},
      {"1:-30", 30},
      {"+7", 7},
      {"7 5", 0},
      {"4.5", 0},
      {"99999999999", 0},
      {"2147483647:0", 5999},
  };
  for (const auto& Case : Cases) EXPECT_EQ(DeadlineMinutes(Case.Typed), Case.Minutes) << Case.Typed;
}

class SandboxTest : public ::testing::Test {
 protected:
  // Marks the help as seen, so opening the screen doesn't open the help dialog by itself.
  void SetUp() override { Players->Current->SandboxHelpShown = 1; }
  TGuiForm* Sandbox() { return World.FormNamed("Sandbox"); }
  TMission* Mission() { return Players->Current->CurrentMission; }
  bool Enabled(const char* Name) { return Sandbox()->FindButton(Name)->Enabled; }
  void EnsureForm(const char* Name) {
    if (!Gui->Forms.Find(Name)) Gui->AddForm(new TGuiForm(Name));
  }
  void EnsureDialog(const char* Name) {
    if (!Gui->Dialogs.Find(Name)) Gui->AddDialog(new TGuiDialog(Name, 0.2f, 0.2f));
  }
  std::string NextScreen() const { return Gui->NextForm ? Gui->NextForm->Name : ""; }

  TFrontEndWorld World;
};

TEST_F(SandboxTest, MapsStayInRangeAndGoalsAndDeadlineSurviveAMapChange) {
  Strings[sidCaptionMap] = "Map %1 of %2";
  const auto Caption = [&] { return Sandbox()->FindControl("Caption")->GetCaption(); };
  World.Open("Sandbox");
  // The screen edits the spare mission, starting at scenario 25 (map 1) with no goals and no
  // deadline.
  ASSERT_NE(Mission(), nullptr);
  EXPECT_EQ(Caption(), "Map 1 of 24");
  EXPECT_EQ(Mission(), Players->Current->SpareMission.get());
  EXPECT_EQ(Mission()->Scenario, 25);
  EXPECT_EQ(Mission()->GoalCount(), 0);
  EXPECT_EQ(Mission()->Deadline, 0);
  EXPECT_FALSE(Enabled("PrevMap"));
  EXPECT_TRUE(Enabled("NextMap"));
  EXPECT_FALSE(Enabled("RemoveGoal"));
  // PrevMap is disabled on the first map, and clicking it leaves the scenario as it is.
  World.ClickControl(Sandbox(), "PrevMap");
  EXPECT_EQ(Mission()->Scenario, 25);

  Mission()->AddGoal(true, gkMoney, 5000);
  Mission()->AddGoal(true, gkPark, 1);
  // A 90-minute deadline is held as 5400 seconds, and it survives the map change along with the
  // goals.
  Mission()->SetTimes(0, 0, 90, 0, 0, 0);
  World.ClickControl(Sandbox(), "NextMap");
  EXPECT_EQ(Mission()->Scenario, 26);
  EXPECT_EQ(Caption(), "Map 2 of 24");
  EXPECT_EQ(Mission()->GoalCount(), 2);
  EXPECT_EQ(Mission()->Deadline, 90 * 60);
  EXPECT_TRUE(Enabled("PrevMap"));
  EXPECT_TRUE(Enabled("AddGoal"));
  EXPECT_TRUE(Enabled("RemoveGoal"));

  Mission()->AddGoal(true, gkHouses, 4);
  // Button states update in a frame: a third goal disables AddGoal, and removing one enables it
  // again.
  World.Frame();
  EXPECT_FALSE(Enabled("AddGoal"));
  World.ClickControl(Sandbox(), "RemoveGoal");
  EXPECT_EQ(Mission()->GoalCount(), 2);
  EXPECT_TRUE(Enabled("AddGoal"));

  // SelectMap clamps 100 to the last map, scenario 48.
  static_cast<TGuiFormSandbox*>(Sandbox())->SelectMap(100);
  World.Frame();
  EXPECT_EQ(Mission()->Scenario, 48);
  EXPECT_EQ(Caption(), "Map 24 of 24");
  EXPECT_FALSE(Enabled("NextMap"));
  World.ClickControl(Sandbox(), "NextMap");
  EXPECT_EQ(Mission()->Scenario, 48);

  // Coming back starts over.
  World.Open("Menu");
  World.Open("Sandbox");
  EXPECT_EQ(Mission()->Scenario, 25);
  EXPECT_EQ(Mission()->GoalCount(), 0);
  EXPECT_EQ(Mission()->Deadline, 0);
  EXPECT_EQ(Caption(), "Map 1 of 24");
  Strings[sidCaptionMap].clear();
}

TEST_F(SandboxTest, DeadlineIsTypedIntoTheInputDialog) {
  Strings[sidInputDeadline] = "Deadline?";
  World.Open("Sandbox");
  World.ClickControl(Sandbox(), "SetDeadline");
  ASSERT_EQ(World.OpenDialog(), "Input");
  EXPECT_EQ(DialogText, "Deadline?");
  World.Settle();
  // "1:30" is 90 minutes, stored as 5400 seconds, and the gold and silver times stay at 0.
  for (char C : std::string("1:30")) Input->KeyChar(static_cast<uint8_t>(C));
  World.ClickControl(World.DialogNamed("Input"), "OK");
  World.Settle();
  EXPECT_EQ(Mission()->Deadline, 90 * 60);
  EXPECT_EQ(Mission()->GoldTime, 0);
  EXPECT_EQ(Mission()->SilverTime, 0);
  Strings[sidInputDeadline].clear();
}

TEST_F(SandboxTest, StartMakesTheSetUpTheSandboxMissionInProgress) {
  EnsureForm("Mission");
  TPlayer* Player = Players->Current;
  // The sandbox mission in progress is on scenario 40, yet the screen starts from 25, so NextMap
  // gives 26.
  Player->NewSandboxMission();
  Player->SetupSandboxMission(40);
  Player->CommitSandboxMission();
  World.Open("Sandbox");
  World.ClickControl(Sandbox(), "NextMap");
  Mission()->AddGoal(true, gkMoney, 5000);
  const TMission* SetUp = Mission();
  World.Tap(kKeyEnter);
  // Enter makes the very mission object that was set up the sandbox and current mission, with no
  // pane selected.
  EXPECT_EQ(Player->SandboxMission.get(), SetUp);
  EXPECT_EQ(Player->CurrentMission, SetUp);
  EXPECT_EQ(Player->SandboxMission->Scenario, 26);
  EXPECT_EQ(Player->SandboxMission->SelectedPane, nullptr);
  EXPECT_EQ(NextScreen(), "Mission");
}

TEST_F(SandboxTest, HelpOpensByItselfOnAProfilesFirstVisitOnly) {
  EnsureDialog("Help");
  // With the flag cleared, the first visit opens the help and sets the flag to 1. The next visit
  // doesn't, while F1 still opens it.
  Players->Current->SandboxHelpShown = 0;
  World.Open("Sandbox");
  EXPECT_EQ(World.OpenDialog(), "Help");
  EXPECT_EQ(Players->Current->SandboxHelpShown, 1);
  World.Settle();
  Gui->CloseDialog();
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  World.Open("Menu");
  World.Open("Sandbox");
  EXPECT_EQ(World.OpenDialog(), "");
  World.Tap(kKeyF1);
  EXPECT_EQ(World.OpenDialog(), "Help");
}

TEST_F(SandboxTest, CancelLeavesTheSandboxMissionInProgressAlone) {
  TPlayer* Player = Players->Current;
  Player->NewSandboxMission();
  Player->SetupSandboxMission(30);
  Player->CommitSandboxMission();
  const TMission* InProgress = Player->SandboxMission.get();
  World.Open("Sandbox");
  World.ClickControl(Sandbox(), "NextMap");
  // Escape returns to the menu and leaves the committed scenario-30 mission untouched, though
  // another map was chosen.
  World.Tap(kKeyEscape);
  EXPECT_EQ(NextScreen(), "Menu");
  EXPECT_EQ(Player->SandboxMission.get(), InProgress);
  EXPECT_EQ(InProgress->Scenario, 30);
}

}  // namespace
