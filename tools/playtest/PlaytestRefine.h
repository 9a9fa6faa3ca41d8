// The playtester's second search: improves a plan by playing it. Small changes to the work
// order, the layout, the worker target and the play style are each played out on the model
// from the scenario's start, and a change is kept when the game goes at least as well.
#pragma once

#include <cstdint>

#include "PlaytestPlayer.h"

namespace playtest {

// Tries Rounds changes, starting from Played (a game of Scenario in Played.Style's frames);
// returns the best game found. Wins go by medal, trophy and time, or with EarliestWin by time
// alone (a narrow win may not hold in finer frames). SimulatedSeconds grows by the mission
// time played.
TPlayedPlan RefinePlan(int32_t Scenario, const TPlayedPlan& Played, int32_t Rounds, uint64_t Seed,
                       double& SimulatedSeconds, bool EarliestWin = false);

}  // namespace playtest
