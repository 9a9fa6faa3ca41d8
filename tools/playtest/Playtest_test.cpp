#include <gtest/gtest.h>

#include "PlaytestPlayer.h"
#include "engine/EngineRegister.h"

namespace {

TEST(Playtest, WinsScenarioOneOnNormalBeforeItsDeadline) {
  Register.Difficulty = 0;
  Register.Deadline = true;
  const playtest::TScenarioOutcome Outcome = playtest::PlayScenario(1, 0.5f);
  ASSERT_TRUE(Outcome.Final.Won);
  EXPECT_EQ(Outcome.Final.Goals[1].Kind, gkHouse1);
  EXPECT_GE(Outcome.Final.Goals[1].Current, 3);
  // Scenario 1 has no deadline; the playtester must finish within its silver time at least.
  EXPECT_GT(Outcome.Final.TimeAward, 0);
}

}  // namespace
