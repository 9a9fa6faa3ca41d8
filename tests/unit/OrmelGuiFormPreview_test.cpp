/*
 * Checks the mission preview screen for a player who has a campaign mission on scenario 3 and a
 * committed sandbox mission on scenario 31 but no current mission. Each test sets the global
 * PreviewCampaign flag before opening the screen, so the tests show which mission the screen
 * picks. The helpers read the global GUI state: the form by name, the pending next form, and a
 * Query dialog that is answered after its fade.
 */
#include "screens/OrmelGuiFormPreview.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Player = Players->Current;
    Player->SelectScenario(3);
    Player->StartCampaignMission();
    Player->NewSandboxMission();
    Player->SetupSandboxMission(31);
    Player->CommitSandboxMission();
    // Clearing the current mission means the later checks on CurrentMission show the preview
    // screen's own choice, not what setup left behind.
    Player->CurrentMission = nullptr;
  }
  TGuiForm* Preview() { return World.FormNamed("Preview"); }
  // Empty when no transition is pending, so staying on the screen reads as "".
  std::string NextScreen() const { return Gui->NextForm ? Gui->NextForm->Name : ""; }
  // Requires a Query dialog to be open, and waits out its fade so the tap reaches it.
  void Answer(TKey Key) {
    ASSERT_EQ(World.OpenDialog(), "Query");
    World.Settle();
    World.Tap(Key);
  }

  TFrontEndWorld World;
  TPlayer* Player = nullptr;
};

// The caption names the mission shown: the campaign's scenario with its town, or the sandbox's
// map.
TEST_F(PreviewTest, CaptionNamesTheScenarioOrTheMapShown) {
  // Strings is global, so these texts are cleared at the end for later tests. The sandbox map
  // number is the scenario less 24: scenario 31 reads as map 7 of 24.
  Strings[sidCaptionScenario] = "Scenario %1 of %2: %3";
  Strings[sidCaptionMap] = "Map %1 of %2";
  Strings[sidChapterName1] = "Willow Lake";
  const auto Caption = [&] { return Preview()->FindControl("Caption")->GetCaption(); };
  PreviewCampaign = true;
  World.Open("Preview");
  EXPECT_EQ(Caption(), "Scenario 3 of 24: Willow Lake");
  PreviewCampaign = false;
  // Going to another screen and back makes the preview open again and read the flag anew.
  World.Open("Menu");
  World.Open("Preview");
  EXPECT_EQ(Caption(), "Map 7 of 24");
  for (TStringId Id : {sidCaptionScenario, sidCaptionMap, sidChapterName1}) Strings[Id].clear();
}

TEST_F(PreviewTest, CampaignModeOffersAnotherScenarioAfterAQuery) {
  PreviewCampaign = true;
  World.Open("Preview");
  EXPECT_EQ(Player->CurrentMission, Player->CampaignMission.get());
  EXPECT_TRUE(Preview()->FindControl("Select")->Displayed);
  EXPECT_FALSE(Preview()->FindControl("New")->Displayed);
  // Continue is the recommended control, so Enter takes it, as the last test shows.
  EXPECT_EQ(Preview()->RecommendedControl, Preview()->FindControl("Continue"));

  World.ClickControl(Preview(), "Select");
  Answer(kKeyEscape);  // No
  World.Settle();
  // Answering No starts no transition and keeps the preview as the form.
  EXPECT_EQ(NextScreen(), "");
  EXPECT_EQ(Gui->Form, Preview());
  World.ClickControl(Preview(), "Select");
  Answer(kKeyEnter);  // Yes
  EXPECT_EQ(NextScreen(), "Campaign");
  // Nothing is given up before the campaign screen starts another scenario.
  ASSERT_NE(Player->CampaignMission, nullptr);
  EXPECT_EQ(Player->CampaignMission->Scenario, 3);
}

TEST_F(PreviewTest, SandboxModeOffersANewSetUpAndNeverAdvancesTheMission) {
  PreviewCampaign = false;
  const float Time = Player->SandboxMission->Time;
  World.Open("Preview");
  EXPECT_EQ(Player->CurrentMission, Player->SandboxMission.get());
  EXPECT_FALSE(Preview()->FindControl("Select")->Displayed);
  EXPECT_TRUE(Preview()->FindControl("New")->Displayed);
  // After 120 frames the mission time is unchanged, so the preview does not run the mission.
  World.Frames(120);
  EXPECT_EQ(Player->SandboxMission->Time, Time);
  World.Click(640, 413);  // the middle pane, which the mission screen would select
  EXPECT_EQ(Player->SandboxMission->SelectedPane, nullptr);

  World.ClickControl(Preview(), "New");
  Answer(kKeyEnter);
  EXPECT_EQ(NextScreen(), "Sandbox");
  EXPECT_EQ(Player->SandboxMission->Scenario, 31);
}

TEST_F(PreviewTest, ContinueAndCancelLeaveTheScreen) {
  // The test world may lack a Mission form; adding an empty one gives Continue a screen to go to.
  if (!Gui->Forms.Find("Mission")) Gui->AddForm(new TGuiForm("Mission"));
  PreviewCampaign = true;
  World.Open("Preview");
  World.Tap(kKeyEnter);
  EXPECT_EQ(NextScreen(), "Mission");
  World.Open("Preview");
  World.Tap(kKeyEscape);
  EXPECT_EQ(NextScreen(), "Menu");
}

}  // namespace
