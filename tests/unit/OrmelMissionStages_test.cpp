/*
 * Checks the tutorial stage lists that TMission::Setup builds for each scenario, and how
 * NextStage, SkipStages and the save stream move through them. The fixture fixes the mission
 * random seed and the register rules, because the stage lists and the random damage delays both
 * depend on them. Tests set StageIndex or StartShown directly and then call NextStage. NextStage
 * runs any automatic stages (damage now, damage timers) and stops at the next shown stage. The
 * last test plays scenario 1 through screen operations only, with Click turning each stage's
 * Target name into a pane selection, a material order or a pane action.
 */
#include <gtest/gtest.h>

#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineRegister.h"
#include "game/OrmelMission.h"
#include "game/OrmelMissionStream.h"
#include "game/OrmelPlayers.h"

namespace {

class Stages : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedMissionRandom(8);
    // With Deadline on, scenario 6 has a three-stage list; with it off the list shrinks to one
    // stage, as the conditional test shows.
    Register.Deadline = true;
    Register.Difficulty = 0;
  }
  TPlayer Player{"Anna"};
};

TEST_F(Stages, ListsOfTheTutorialScenarios) {
  // Each pair is a scenario and its expected stage count. Scenario 1 has 19 entries, so its last
  // index is 18, the highest stage the playthrough test expects to reach.
  const std::pair<int, size_t> Sizes[] = {{1, 19}, {2, 26}, {3, 31}, {4, 41}, {5, 3},
                                          {6, 3},  {7, 1},  {12, 4}, {24, 1}, {30, 1}};
  for (auto [Scenario, Size] : Sizes) {
    TMission M(&Player);
    M.Setup(Scenario);
    EXPECT_EQ(M.Stages.size(), Size) << Scenario;
    // Index 0 is the idle entry: a fresh list starts there, and skipping or ending the tutorial
    // returns StageIndex to 0.
    EXPECT_EQ(M.StageIndex, 0);
    EXPECT_EQ(M.Stages[0].Kind, skShow);
    EXPECT_EQ(M.Stages[0].TextId, 0);
  }
}

TEST_F(Stages, RowsKeepTheirFields) {
  struct Row {
    int Scenario, Index;
    TStage Stage;
  };
  const Row Rows[] = {
      {1, 1, {skShow, 0, 0, sidStageTutorial1_1, "", 0, 1, 3, 130, -340, 0}},
      {1, 10, {skDamageNow, 1, 3, 0, "", 0, 0, 0, 0, 0, 0}},
      {2, 7, {skShow, 0, 0, 0, "License2", 0, 0, 0, 0, 0, 1}},
      {2, 8, {skWait, 0, 0, 0, "Close", 0, 0, 0, 0, 0, 0}},
      {3, 13, {skShow, 0, 0, sidStageTutorial3_8, "Pane41", 3, 0, 0, 0, 0, 0}},
      {3, 26, {skShow, 200, 130, sidStageTutorial3_17, "", 0, 1, 2, -490, -255, 0}},
      {4, 14, {skShow, -50, -50, sidStageTutorial4_11, "Pane04", 1, 0, 0, 0, 0, 0}},
      {4, 40, {skDamageTimer, 3, 2, 0, "", 0, 0, 0, 180, 0, 0}},
      {6, 2, {skShow, 100, 50, sidStageTutorial6_2, "", 0, 0, 0, 0, 0, 0}},
      {12, 3, {skShow, -50, -50, sidStageTutorial12_3, "", 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::to_string(R.Scenario) + "/" + std::to_string(R.Index));
    TMission M(&Player);
    M.Setup(R.Scenario);
    // at() throws when the list is shorter than the row expects, so a wrong list size fails that
    // row instead of reading past the end.
    const TStage& S = M.Stages.at(R.Index);
    EXPECT_EQ(S.Kind, R.Stage.Kind);
    EXPECT_EQ(S.X, R.Stage.X);
    EXPECT_EQ(S.Y, R.Stage.Y);
    EXPECT_EQ(S.TextId, R.Stage.TextId);
    EXPECT_EQ(S.Target, R.Stage.Target);
    EXPECT_EQ(S.FocusKind, R.Stage.FocusKind);
    EXPECT_EQ(S.ArrowShown, R.Stage.ArrowShown);
    EXPECT_EQ(S.ArrowDirection, R.Stage.ArrowDirection);
    EXPECT_EQ(S.ArrowX, R.Stage.ArrowX);
    EXPECT_EQ(S.ArrowY, R.Stage.ArrowY);
    EXPECT_EQ(S.OpensLicenses, R.Stage.OpensLicenses);
  }
}

TEST_F(Stages, ConditionalListsOfScenariosFiveAndSix) {
  // A won trophy in scenario 5 cuts its list from 3 stages to 1.
  TProgress Won = Player.GetProgress(5);
  Won.TrophyWon = 1;
  Player.SetProgress(5, Won);
  TMission Five(&Player);
  Five.Setup(5);
  EXPECT_EQ(Five.Stages.size(), 1u);

  Register.Deadline = false;
  TMission Six(&Player);
  Six.Setup(6);
  EXPECT_EQ(Six.Stages.size(), 1u);
  // A mission saved in the middle of its stages keeps them after a reload.
  Register.Deadline = true;
  Six.Setup(6);
  Six.NextStage();
  Six.NextStage();
  TStreamWriter Out;
  Six.SaveToStream(Out);
  // The reloaded list still has 3 stages although Deadline is now off, so loading does not rebuild
  // the list from the current register value.
  Register.Deadline = false;
  TMission Reloaded(&Player);
  TStreamReader In(Out.Bytes);
  Reloaded.LoadFromStream(In);
  EXPECT_EQ(Reloaded.Stages.size(), 3u);
  EXPECT_EQ(Reloaded.StageIndex, 2);
  EXPECT_EQ(Reloaded.CurrentStage().TextId, sidStageTutorial6_2);
}

TEST_F(Stages, DamageNowStrikesTheNewHouseAlthoughDamageIsOff) {
  TMission M(&Player);
  M.Setup(1);
  M.Pane(1, 3)->Place(0, pkHouse1, 0);
  M.SelectPane(1, 3);
  // Index 9 sits just before the skDamageNow row for pane (1, 3). NextStage runs that row and goes
  // on to stage 12, which targets Pane13.
  M.StageIndex = 9;
  TAudio Silent;
  // Audio points at a local TAudio so the played sound can be counted, and it is reset before
  // Silent leaves scope.
  Audio = &Silent;
  M.NextStage();
  Audio = nullptr;
  ASSERT_EQ(Silent.Sources.Count, 1);  // "Damage", once, with no owner
  EXPECT_EQ(static_cast<TSource*>(Silent.Sources.First())->Owner, nullptr);
  EXPECT_EQ(M.StageIndex, 12);
  EXPECT_EQ(M.ResumeStage, 12);
  EXPECT_TRUE(M.Pane(1, 3)->Damaged);
  EXPECT_EQ(M.Pane(1, 3)->DamageTimer, 0.0f);
  EXPECT_EQ(M.SelectedPane, nullptr);
  EXPECT_FALSE(M.DamageOn);
  EXPECT_EQ(M.CurrentStage().Target, "Pane13");
}

TEST_F(Stages, DamageStagesPassOverPanesThatCannotBeDamaged) {
  TMission M(&Player);
  // With no house on (1, 3), the damage stage plays and damages nothing but still advances to
  // stage 12.
  M.Setup(1);  // (1, 3) is still a building plot
  M.StageIndex = 9;
  TAudio Silent;
  Audio = &Silent;
  M.NextStage();
  Audio = nullptr;
  EXPECT_EQ(Silent.Sources.Count, 0);
  EXPECT_FALSE(M.Pane(1, 3)->Damaged);
  EXPECT_EQ(M.StageIndex, 12);
}

TEST_F(Stages, SkippingStillRunsTheAutomaticStages) {
  TMission M(&Player);
  M.Setup(2);
  M.Pane(3, 3)->Place(0, pkHouse1, 0);
  M.StartShown = 1;
  M.NextStage();
  EXPECT_EQ(M.StageIndex, 1);
  // Skipping still applies the automatic stages it passes: damage turns on and the house at (3, 3)
  // gets a damage timer of 50.
  M.SkipStages();
  EXPECT_EQ(M.StageIndex, 0);
  EXPECT_EQ(M.ResumeStage, 0);
  EXPECT_TRUE(M.DamageOn);
  EXPECT_EQ(M.Pane(3, 3)->DamageTimer, 50.0f);
  M.SkipStages();  // nothing left: stays over
  EXPECT_EQ(M.StageIndex, 0);
}

TEST_F(Stages, WaitStageResumesBehindItselfAfterAReload) {
  TMission M(&Player);
  M.Setup(2);
  // In scenario 2, stage 7 opens the licenses dialog and stage 8 waits for its Close target.
  // ResumeStage points past the wait stage, so a save taken at stage 8 reloads at stage 9.
  M.StageIndex = 6;
  M.NextStage();
  EXPECT_TRUE(M.StageOpensLicenses());
  M.NextStage();  // the licenses dialog is open now
  EXPECT_EQ(M.StageIndex, 8);
  EXPECT_EQ(M.ResumeStage, 9);
  TStreamWriter Out;
  M.SaveToStream(Out);
  TMission Reloaded(&Player);
  TStreamReader In(Out.Bytes);
  Reloaded.LoadFromStream(In);
  EXPECT_EQ(Reloaded.StageIndex, 9);
  EXPECT_EQ(Reloaded.CurrentStage().TextId, sidStageTutorial2_5);
}

// Clicks on the mission screen's controls by name, as the stage targets name them; false when
// the control cannot take the click yet (a hidden or disabled icon).
bool Click(TMission& M, const std::string& Target) {
  // Pane targets carry the column and row as two digits: "Pane13" selects (1, 3).
  if (Target.rfind("Pane", 0) == 0) {
    M.SelectPane(Target[4] - '0', Target[5] - '0');
    return true;
  }
  // Other targets carry their slot number after six characters; slot 13 orders material instead of
  // acting on a pane.
  const int Slot = std::stoi(Target.substr(6));
  if (Slot == 13) {
    if (!M.CanOrderMaterial()) return false;
    M.OrderMaterial();
    return true;
  }
  TPane* P = M.SelectedPane;
  // A false return leaves the stage in place, so the caller tries the same click again on the next
  // frame.
  if (!P || P->IsActionHidden(Slot) || !P->CanStartAction(Slot)) return false;
  P->StartAction(Slot);
  return true;
}

// Scenario 1 through the screen's operations only: the start dialog, every tutorial stage
// (continue buttons and target clicks), frames of 1/60 s, until the mission is won.
TEST_F(Stages, ScenarioOneIsWonThroughTheTutorialWithinTheGoldTime) {
  Player.SelectScenario(1);
  Player.StartCampaignMission();
  TMission& M = *Player.CurrentMission;
  // Dismissing the start dialog moves from the idle entry to stage 1.
  M.StartShown = 1;
  M.NextStage();
  int LastStage = 0;
  bool HouseDamaged = false;
  // Runs at most 180 seconds of 1/60 s frames (10 800 frames) and stops as soon as the goals are
  // reached.
  for (int Frame = 0; Frame < 60 * 180 && !M.GoalsReached; ++Frame) {
    if (M.StageIndex != 0) {
      LastStage = std::max(LastStage, M.StageIndex);
      const TStage S = M.CurrentStage();
      // Stages without a target advance at once, like a continue button; targeted stages advance
      // only when the click is accepted.
      if (S.Target.empty() || Click(M, S.Target)) M.NextStage();
    }
    // The flag is kept because the house is repaired later: the final checks expect it to have
    // been damaged once and to be undamaged at the end.
    HouseDamaged = HouseDamaged || M.Pane(1, 3)->Damaged;
    M.Update(1.0f / 60);
  }
  EXPECT_TRUE(M.GoalsReached);
  EXPECT_EQ(LastStage, 18);
  EXPECT_EQ(M.StageIndex, 0);
  EXPECT_TRUE(HouseDamaged);
  EXPECT_FALSE(M.Pane(1, 3)->Damaged);
  EXPECT_EQ(M.TimeAward(), 2);
  EXPECT_LT(M.ElapsedSeconds(), M.GoldTime);
  const TProgress Result = Player.ComputeAwards(M);
  Player.RecordAwards(1, Result);
  EXPECT_EQ(Player.GetProgress(1).Medal, 2);
  EXPECT_TRUE(Player.IsScenarioOpen(2));
}

}  // namespace
