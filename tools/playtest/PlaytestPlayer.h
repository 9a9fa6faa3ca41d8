// The playtester's hands: plays a mission through the model's public operations (selecting
// panes, starting actions, ordering material, training workers, buying licenses) following a
// town plan, and the search that tries several plans and keeps the best game.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "PlaytestPlan.h"
#include "game/OrmelMission.h"

namespace playtest {

// How a game is played out: the frame length handed to Update, and how the plan is followed.
struct TPlayStyle {
  float FrameSeconds = 1.0f / 60;
  bool WaitForWorkers = true;  // a pane short of workers holds back the panes behind it
  bool AssignSpareWorkers = true;
  int32_t MaterialLookahead = 2;  // panes ahead whose material is ordered in advance
  float TraceSeconds = 0;         // > 0: print the town's figures to stderr this often
};

struct TGameResult {
  bool Won = false;
  float Time = 0;  // mission time at the win, or when play stopped
  int32_t Elapsed = 0;
  int32_t TimeAward = 0;  // 2 gold, 1 silver, 0 none
  bool Trophy = false;
  std::array<TGoal, 4> Goals{};  // as they stood at the end
  int64_t Updates = 0;
};

// Sets up campaign scenario N as a new profile would, with the tutorial skipped.
void StartScenario(TMission& Mission, int32_t Scenario);

// Plays the mission from its present state until it is won, its deadline passes, or
// StopSeconds of mission time have gone by.
TGameResult PlayMission(TMission& Mission, const TTownPlan& Plan, const TPlayStyle& Style,
                        float StopSeconds);

// The time at which a game of this mission stops: just past the deadline, or without one,
// well past the silver time.
float StopTime(const TMission& Mission);

// A plan, the style it is played in, and how the game went.
struct TPlayedPlan {
  TTownPlan Plan;
  TPlayStyle Style;
  TGameResult Result;
};

// Better by: won, medal, trophy, earlier finish; for lost games, the smaller goal shortfall.
bool IsBetter(const TGameResult& A, const TGameResult& B);
// How far the unreached goals are from their targets, as a sum of fractions.
double GoalShortfall(const TGameResult& R);

// The search over plans and styles for one scenario at the current difficulty. Candidates are
// played with frames of PlanFrameSeconds; the best is played again with 1/60 s frames, and
// that game is the result.
struct TScenarioOutcome {
  TGameResult Final;    // played in 1/60 s frames
  TGameResult Planned;  // the same plan and style in PlanFrameSeconds frames
  TTownPlan Plan;       // the plan the final game followed
  std::array<std::array<uint8_t, 5>, 5> EndKinds{};  // the town when the final game ended
  int32_t CandidatesTried = 0;
  double SimulatedSeconds = 0;  // mission time simulated in all, search included
  double FinalCpuSeconds = 0;   // CPU time of the 1/60 s game alone
};
TScenarioOutcome PlayScenario(int32_t Scenario, float PlanFrameSeconds, float TraceSeconds = 0,
                              int32_t RefineRounds = 300);

// CPU time of this process so far, in seconds.
double CpuSeconds();

}  // namespace playtest
