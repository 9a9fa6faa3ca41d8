#include <gtest/gtest.h>

#include <algorithm>

#include "PlaytestPlayer.h"
#include "PlaytestRefine.h"
#include "engine/core/EngineRegister.h"

namespace {

using namespace playtest;

void PlayOnNormal() {
  Register.Difficulty = 0;
  Register.Deadline = true;
}

TEST(Playtest, WinsScenarioOneOnNormalBeforeItsDeadline) {
  PlayOnNormal();
  const TScenarioOutcome Outcome = PlayScenario(1, 0.5f);
  ASSERT_TRUE(Outcome.Final.Won);
  EXPECT_EQ(Outcome.Final.Goals[1].Kind, gkHouse1);
  EXPECT_GE(Outcome.Final.Goals[1].Current, 3);
  // Scenario 1 has no deadline; the playtester must finish within its silver time at least.
  EXPECT_GT(Outcome.Final.TimeAward, 0);
}

TTownPlan PlanFor(int32_t Scenario) {
  TMission Start(nullptr);
  StartScenario(Start, Scenario);
  return SearchPlan(Start, TPlanSearch{});
}

TEST(Playtest, AStepOrderedBeforeTheStepsItFollowsWaitsForThem) {
  PlayOnNormal();
  // Three second-class houses, two of them upgraded: with the order turned round, every
  // upgrade comes before the construction of its house and has to wait for it.
  TTownPlan Plan = PlanFor(2);
  ASSERT_TRUE(std::any_of(Plan.Order.begin(), Plan.Order.end(),
                          [](const TOrderEntry& E) { return E.Step > 0; }));
  std::reverse(Plan.Order.begin(), Plan.Order.end());
  TMission M(nullptr);
  StartScenario(M, 2);
  TPlayStyle Style;
  Style.FrameSeconds = 0.5f;
  const TGameResult R = PlayMission(M, Plan, Style, StopTime(M));
  EXPECT_TRUE(R.Won);
}

TEST(Playtest, RefiningKeepsAGameThatReplaysAsReportedAndIsNoWorse) {
  PlayOnNormal();
  TPlayedPlan Played;
  Played.Plan = PlanFor(5);
  Played.Style.FrameSeconds = 0.5f;
  Played.Plan.WorkerTarget += 10;  // a poor start, so that there is something to improve
  {
    TMission M(nullptr);
    StartScenario(M, 5);
    Played.Result = PlayMission(M, Played.Plan, Played.Style, StopTime(M));
  }
  double Simulated = 0;
  const TPlayedPlan Better = RefinePlan(5, Played, 30, 7, Simulated);
  EXPECT_FALSE(IsBetter(Played.Result, Better.Result));
  EXPECT_GT(Simulated, 0);
  EXPECT_TRUE(Register.Deadline);  // the search plays with the rule off, then puts it back
  TMission M(nullptr);
  StartScenario(M, 5);
  const TGameResult Again = PlayMission(M, Better.Plan, Better.Style, StopTime(M));
  EXPECT_EQ(Again.Won, Better.Result.Won);
  EXPECT_EQ(Again.Time, Better.Result.Time);
}

}  // namespace
