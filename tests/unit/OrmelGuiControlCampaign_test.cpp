/*
 * Tests the campaign screen's scenario icons: where ScenarioIconPlace puts each of the 24 icons,
 * and how the icons of the "Campaign" form show the current player's progress and answer clicks.
 * The fixture writes progress for scenarios 1 to 3 before each test; a test may add more, and only
 * then opens the form through the front-end world, so the icons are built from that progress.
 * Opening another form gives the icons' sprites back.
 */
#include "screens/OrmelGuiControlCampaign.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"
#include "engine/render/EngineRenderer.h"

namespace {

// Chapter columns lie 420 apart from 20, and icons step 95 from an inset of 17.5. Scenario 12, the
// fourth icon of the third column, lands at 20 + 2·420 + 17.5 + 3·95 = 1162.5; scenarios 13 and on
// form a second row, 340 lower.
TEST(ScenarioIconPlace, FourIconsUnderEachChapterTwelveToARow) {
  const struct {
    int32_t Scenario;
    float Left, Top;
  } Cases[] = {
      {1, 37.5f, 260},    {4, 322.5f, 260}, {5, 457.5f, 260},
      {12, 1162.5f, 260}, {13, 37.5f, 600}, {24, 1162.5f, 600},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Scenario);
    const TVector2 Place = ScenarioIconPlace(Case.Scenario);
    EXPECT_FLOAT_EQ(Place.X, Case.Left);
    EXPECT_FLOAT_EQ(Place.Y, Case.Top);
  }
  // Each icon lies inside the chapter picture's column above it.
  for (int32_t N = 1; N <= 24; ++N) {
    // (N - 1) / 4 is the chapter and % 3 its column, so scenario 13 falls back into the first
    // column.
    const float ChapterLeft = 20 + 420 * static_cast<float>(((N - 1) / 4) % 3);
    EXPECT_GE(ScenarioIconPlace(N).X, ChapterLeft) << N;
    EXPECT_LE(ScenarioIconPlace(N).X + kScenarioIconSize, ChapterLeft + 400) << N;
  }
}

class ScenarioIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Player = Players->Current;
    for (int32_t N = 1; N <= 3; ++N) {
      TProgress Record = Player->GetProgress(N);
      Record.Completed = 1;
      // Scenario 1 gets medal 2 and the trophy, 2 gets medal 1, and 3 gets no medal.
      Record.Medal = static_cast<uint8_t>(N == 1 ? 2 : N == 2 ? 1 : 0);
      Record.TrophyWon = N == 1;
      Player->SetProgress(N, Record);
    }
  }

  TGuiForm* Campaign() { return World.FormNamed("Campaign"); }
  TGuiControlScenarioIcon* Icon(int32_t N) {
    // Icons are found by the scenario number as control name.
    return static_cast<TGuiControlScenarioIcon*>(Campaign()->FindControl(std::to_string(N)));
  }

  TFrontEndWorld World;
  TPlayer* Player = nullptr;
};

TEST_F(ScenarioIconTest, IconsShowProgressMedalsTrophiesAndLocks) {
  // Scenario 5 won out of order, with its trophy; 6 has no trophy at all.
  TProgress Won = Player->GetProgress(5);
  Won.Completed = 1;
  Won.Medal = 2;
  Won.TrophyWon = 1;
  Player->SetProgress(5, Won);
  TProgress NoTrophy = Player->GetProgress(6);
  NoTrophy.TrophyIndex = -1;
  Player->SetProgress(6, NoTrophy);
  World.Open("Campaign");
  // With scenarios 1 to 3 and 5 done, opening the screen selects 4.
  EXPECT_EQ(Player->SelectedScenario, 4);
  for (int32_t N = 1; N <= 24; ++N) {
    SCOPED_TRACE(N);
    const TGuiControlScenarioIcon* I = Icon(N);
    const bool Open = N <= 6;
    const bool Completed = N <= 3 || N == 5;
    EXPECT_EQ(Player->IsScenarioOpen(N), Open);
    EXPECT_EQ(I->Enabled, Open);
    ASSERT_NE(I->BackSprite, nullptr);
    // Segment 2 marks the selected icon, 1 other open icons, 0 locked ones.
    EXPECT_EQ(I->BackSprite->Segment, N == 4 ? 2 : Open ? 1 : 0);
    EXPECT_EQ(I->MarkSprite->Visible, !Open || Completed);
    if (I->MarkSprite->Visible) EXPECT_EQ(I->MarkSprite->Segment, Open ? 3 : 4);
    EXPECT_EQ(I->MedalSprite->Visible, N <= 2 || N == 5);
    EXPECT_EQ(I->CaptionText->Text, std::to_string(N));
    EXPECT_FLOAT_EQ(I->CaptionText->Alpha, Open ? 1.0f : 0.5f);
    // A trophy sprite exists only for scenario 5 and for the locked scenarios 7 to 24; scenario 6
    // has TrophyIndex -1.
    EXPECT_EQ(I->TrophySprite == nullptr, N <= 4 || N == 6);
    if (!I->TrophySprite) continue;
    const int32_t Trophy = Player->GetProgress(N).TrophyIndex;
    EXPECT_EQ(I->TrophySprite->Segment, Trophy);
    EXPECT_EQ(I->TrophyWonSprite->Segment, Trophy + 20);
    EXPECT_EQ(I->TrophyWonSprite->Visible, N == 5);
    EXPECT_FLOAT_EQ(I->TrophySprite->Position.Y, I->BackSprite->Position.Y - 140);
  }
  EXPECT_EQ(Icon(1)->MedalSprite->Segment, 22);  // gold
  EXPECT_EQ(Icon(2)->MedalSprite->Segment, 23);  // silver
  // Leaving the screen gives every sprite back.
  const int InUse = World.SpritesInUse();
  World.Open("Menu");
  EXPECT_EQ(Icon(1)->BackSprite, nullptr);
  // Each of the 24 icons gives back more than three sprites.
  EXPECT_LT(World.SpritesInUse(), InUse - 24 * 3);
}

TEST_F(ScenarioIconTest, PressingSelectsOpenScenariosOnlyAndSwitchesAudiblyOnChange) {
  World.Open("Campaign");
  EXPECT_EQ(Player->SelectedScenario, 4);
  EXPECT_TRUE(Icon(4)->Down);

  // A locked icon neither plays a sound nor changes the selection.
  World.ClickControl(Campaign(), "5");  // locked
  EXPECT_TRUE(World.TakeSounds(Icon(5)).empty());
  EXPECT_EQ(Player->SelectedScenario, 4);
  EXPECT_FALSE(Icon(5)->Down);

  World.ClickControl(Campaign(), "2");
  // Choosing another scenario plays "Focus" and then "Switch", and moves the pressed state and the
  // selected segment from icon 4 to icon 2.
  EXPECT_EQ(World.TakeSounds(Icon(2)), (std::vector<std::string>{"Focus", "Switch"}));
  EXPECT_EQ(Player->SelectedScenario, 2);
  EXPECT_TRUE(Icon(2)->Down);
  EXPECT_FALSE(Icon(4)->Down);
  EXPECT_EQ(Icon(2)->BackSprite->Segment, 2);
  EXPECT_EQ(Icon(4)->BackSprite->Segment, 1);

  World.ClickControl(Campaign(), "2");  // already chosen
  // Pressing the icon that is already selected plays no sound.
  EXPECT_TRUE(World.TakeSounds(Icon(2)).empty());
  EXPECT_EQ(Player->SelectedScenario, 2);
}

}  // namespace
