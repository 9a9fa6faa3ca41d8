#include "screens/OrmelGuiFormCampaign.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

class CampaignTest : public ::testing::Test {
 protected:
  void Complete(int32_t Last) {
    for (int32_t N = 1; N <= Last; ++N) {
      TProgress Record = Players->Current->GetProgress(N);
      Record.Completed = 1;
      Players->Current->SetProgress(N, Record);
    }
  }
  // The mission screen as a plain form when the game does not have it yet.
  void EnsureForm(const char* Name) {
    if (!Gui->Forms.Find(Name)) Gui->AddForm(new TGuiForm(Name));
  }
  TGuiForm* Campaign() { return World.FormNamed("Campaign"); }
  std::string NextScreen() const { return Gui->NextForm ? Gui->NextForm->Name : ""; }

  TFrontEndWorld World;
};

TEST_F(CampaignTest, StartReplacesTheCampaignMissionInProgressWithTheChosenScenario) {
  EnsureForm("Mission");
  Complete(3);
  TPlayer* Player = Players->Current;
  Player->SelectScenario(2);
  Player->StartCampaignMission();
  Player->CampaignMission->Money = 123456;

  World.Open("Campaign");
  World.ClickControl(Campaign(), "3");
  World.ClickControl(Campaign(), "Start");
  ASSERT_NE(Player->CampaignMission, nullptr);
  EXPECT_EQ(Player->CampaignMission->Scenario, 3);
  EXPECT_NE(Player->CampaignMission->Money, 123456);
  EXPECT_EQ(Player->CurrentMission, Player->CampaignMission.get());
  EXPECT_EQ(NextScreen(), "Mission");
  EXPECT_EQ(Gui->Transition, Gui->Transitions.Find("Image"));
}

TEST_F(CampaignTest, StartKeepsTheMissionWhenThereIsNoMissionScreen) {
  Gui->Forms.Remove(Gui->Forms.Find("Mission"));
  TPlayer* Player = Players->Current;
  Player->StartCampaignMission();
  Player->CampaignMission->Money = 123456;
  World.Open("Campaign");
  World.Tap(kKeyEnter);
  EXPECT_EQ(Player->CampaignMission->Money, 123456);
  EXPECT_EQ(Gui->Transition, nullptr);
}

TEST_F(CampaignTest, CancelGoesBackToTheMenuAndTheTransitionSwallowsClicks) {
  Complete(1);
  World.Open("Campaign");
  World.Tap(kKeyEscape);
  EXPECT_EQ(NextScreen(), "Menu");
  // While the screens change, a click on an open icon does nothing.
  World.ClickControl(Campaign(), "1");
  EXPECT_EQ(Players->Current->SelectedScenario, 2);
  World.Frames(120);
  EXPECT_EQ(Gui->Form, World.FormNamed("Menu"));
  EXPECT_EQ(Gui->Transition, nullptr);
}

// Page Up and Page Down (and the shoulder buttons) go from chapter to chapter, to the first
// open scenario there, and stay at the last chapter with an open one.
TEST_F(CampaignTest, PageKeysJumpBetweenTheChaptersWithOpenScenarios) {
  Complete(5);  // chapter 1 won, chapter 2 open up to scenario 6
  World.Open("Campaign");
  const auto Focused = [] { return Gui->FocusedControl() ? Gui->FocusedControl()->Name : "nil"; };
  World.Tap(kKeyPageDown);  // the first press only shows the focus, on the next scenario
  EXPECT_EQ(Focused(), "6");
  World.Tap(kKeyPageUp);
  EXPECT_EQ(Focused(), "1");
  World.Tap(kKeyPageUp);
  EXPECT_EQ(Focused(), "1") << "there is no chapter before the first";
  World.Tap(kKeyPageDown);
  EXPECT_EQ(Focused(), "5");
  World.Tap(kKeyPageDown);
  EXPECT_EQ(Focused(), "5") << "chapter 3 has no open scenario";
  Gui->MoveFocus(Campaign()->FindControl("Cancel"));
  World.Tap(kKeyPageUp);
  EXPECT_EQ(Focused(), "6") << "from the buttons back to the next scenario";
}

TEST_F(CampaignTest, AwardTextsOpenTheCongratulationsOnEachActivation) {
  if (!Gui->Dialogs.Find("Congratulations"))
    Gui->AddDialog(new TGuiDialog("Congratulations", 0.2f, 0.2f));
  World.Open("Campaign");
  EXPECT_EQ(World.OpenDialog(), "");

  Players->Current->AwardText2 = "Silver!";
  World.Open("Menu");
  World.Open("Campaign");
  EXPECT_EQ(World.OpenDialog(), "Congratulations");
  Gui->CloseDialog();
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "Congratulations");  // the text is still there

  Players->Current->AwardText2.clear();
  Gui->CloseDialog();
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  EXPECT_TRUE(Campaign()->Active);
}

}  // namespace
