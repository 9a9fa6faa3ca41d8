/*
 * Tests the tutorial stage driver and its message bubble. The form also holds a Continue link, a
 * skip-all link and two pane buttons for stages to point at, over scenario 1's campaign mission.
 * Cases step or edit the mission's stages, run frames, and read several things: the driver's
 * Phase, the bubble's caption, alpha and arrow, the placement and visibility of the buttons, the
 * form's recommended control and side, and the "Key" sound. In the cases, Phase 0 is idle, 2 fades
 * in, 3 is fully shown and 4 fades out before the next stage starts.
 */
#include "screens/OrmelGuiControlStage.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"
#include "engine/gui/OrmelGuiControlButtons.h"

namespace {

// The stage controls on a plain form with two targets, over scenario 1's tutorial.
class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio->AddSample("Key", false, false, 0, 1);
    auto* F = new TGuiForm("Test");
    Driver = static_cast<TGuiControlStage*>(F->AddControl(new TGuiControlStage()));
    Bubble = static_cast<TGuiControlStageMessage*>(F->AddControl(new TGuiControlStageMessage(990)));
    Continue = F->AddControl(new TGuiControlButtonLink("StageContinue", 0, sidButtonContinue,
                                                       nullptr, 0, 0, 150, 25, 995));
    SkipAll = F->AddControl(
        new TGuiControlButtonLink("StageSkipAll", 3, sidSkipTutorial, nullptr, 0, 0, 320, 20, 995));
    // These names match the targets the tutorial stages use, so the form can recommend them.
    for (const char* Name : {"Pane13", "Pane12"})
      F->AddControl(new TGuiControlButton(Name, "", nullptr, 0, 0, 10, 10, 0));
    Gui->AddForm(F);
    Form = F;
    Players->Current->SelectScenario(1);
    Players->Current->StartCampaignMission();
    World.Open("Test");
  }
  // This is valid only after SetUp has started the campaign mission.
  TMission& Mission() { return *Players->Current->CurrentMission; }
  std::string Recommended() const {
    return Form->RecommendedControl ? Form->RecommendedControl->Name : "(none)";
  }
  // Frames until the driver reaches Phase, at most a second.
  void RunUntilPhase(int32_t Phase) {
    // At 60 frames a second this waits at most one second; the ASSERT fails the case if the phase
    // never comes.
    for (int I = 0; I < 60 && Driver->Phase != Phase; ++I) World.Frame();
    ASSERT_EQ(Driver->Phase, Phase);
  }

  TFrontEndWorld World;
  TGuiForm* Form = nullptr;
  TGuiControlStage* Driver = nullptr;
  TGuiControlStageMessage* Bubble = nullptr;
  TGuiControl* Continue = nullptr;
  TGuiControl* SkipAll = nullptr;
};

TEST_F(StageTest, NoStageLeavesTheScreenFree) {
  World.Frames(5);
  EXPECT_EQ(Driver->Phase, 0);
  EXPECT_FALSE(Bubble->Visible);
  EXPECT_FALSE(Continue->Visible);
  EXPECT_EQ(Recommended(), "(none)");
}

TEST_F(StageTest, MessageFadesInThenOutAndTheNextOnePointsAtItsTarget) {
  Mission().NextStage();  // the first stage: text, arrow, no target
  World.Frame();
  EXPECT_EQ(Driver->Phase, 2);
  // The sound plays as the message appears, once per message.
  EXPECT_EQ(World.TakeSounds(Driver), std::vector<std::string>{"Key"});
  EXPECT_TRUE(Bubble->Visible);
  EXPECT_EQ(Bubble->CaptionId, sidStageTutorial1_1);
  EXPECT_TRUE(Bubble->ArrowShown);
  EXPECT_EQ(Bubble->ArrowDirection, 3);
  EXPECT_EQ(Continue->CenterX, 220);
  EXPECT_EQ(Continue->CenterY, 85);
  EXPECT_EQ(SkipAll->CenterX, -130);
  EXPECT_EQ(Recommended(), "StageContinue");
  EXPECT_EQ(Form->RecommendedSide, 2);
  World.Frames(12);  // 0.2 s of 0.4
  // The fade-in takes 0.4 s, which is 24 frames, so after 12 frames alpha is about 0.5.
  EXPECT_NEAR(Bubble->Alpha, 0.5f, 0.05f);
  // The Continue link fades together with the bubble.
  EXPECT_EQ(Continue->Alpha, Bubble->Alpha);
  RunUntilPhase(3);
  EXPECT_EQ(Bubble->Alpha, 1.0f);
  // The arrow bobs 30 to 40 units off the point it shows, here below-left of it.
  World.Frame();
  EXPECT_LE(Bubble->ArrowPosX, 130 - 30.0f);
  EXPECT_GE(Bubble->ArrowPosY, -340 + 30.0f);

  Mission().NextStage();  // "Pane13" with a text
  World.Frame();
  EXPECT_EQ(Driver->Phase, 4);
  // While the old message fades out, the recommendation points at the driver's own "Stage"
  // control, which the arrow never points at.
  EXPECT_EQ(Recommended(), "Stage");
  EXPECT_LT(Bubble->Alpha, 1.0f);
  RunUntilPhase(0);
  World.Frame();
  // After reaching idle, one more frame starts the next stage, now recommending its target pane.
  EXPECT_EQ(Driver->Phase, 2);
  EXPECT_EQ(Recommended(), "Pane13");
  EXPECT_EQ(Bubble->CaptionId, sidStageTutorial1_2);
  EXPECT_FALSE(Continue->Visible);
  EXPECT_TRUE(SkipAll->Visible);
  EXPECT_EQ(World.TakeSounds(Driver), std::vector<std::string>{"Key"});
}

TEST_F(StageTest, StageChangeDuringTheFadeInFadesOutFromFullAlpha) {
  Mission().NextStage();
  World.Frames(4);
  ASSERT_EQ(Driver->Phase, 2);
  ASSERT_LT(Bubble->Alpha, 0.5f);
  Mission().NextStage();
  World.Frame();
  EXPECT_EQ(Driver->Phase, 4);
  // A stage change during the fade-in starts the fade-out from full alpha, not from the alpha
  // below 0.5 it had reached.
  EXPECT_GT(Bubble->Alpha, 0.9f);
}

TEST_F(StageTest, SkippingEverythingClearsTheScreenForGood) {
  Mission().NextStage();
  RunUntilPhase(3);
  Mission().SkipStages();
  RunUntilPhase(0);
  World.Frames(30);
  EXPECT_EQ(Driver->Phase, 0);
  EXPECT_FALSE(Bubble->Visible);
  EXPECT_FALSE(SkipAll->Visible);
  EXPECT_EQ(Recommended(), "(none)");
}

// A stage with a target but no text shows only where to click.
TEST_F(StageTest, TargetWithoutTextShowsNoMessage) {
  // The trailing 1 matches the side the form reports below.
  Mission().Stages.push_back(TStage{skShow, 0, 0, 0, "Pane12", 1});
  // StageIndex is set directly to the appended stage, without NextStage.
  Mission().StageIndex = static_cast<int32_t>(Mission().Stages.size()) - 1;
  World.Frame();
  EXPECT_FALSE(Bubble->Visible);
  EXPECT_FALSE(Continue->Visible);
  EXPECT_FALSE(SkipAll->Visible);
  EXPECT_EQ(Recommended(), "Pane12");
  EXPECT_EQ(Form->RecommendedSide, 1);
  EXPECT_TRUE(World.TakeSounds(Driver).empty());
}

}  // namespace
