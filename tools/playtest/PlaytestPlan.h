// The playtester's plan of a town: what every pane should end up as (kind and upgrades), how
// it gets there from the map it starts with (the steps of actions on the pane), and a search
// for a good plan by its estimated finishing time, using the model's own design tables.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/OrmelMission.h"

namespace playtest {

// What one pane should become: its final kind and the upgrades it should carry. Inspected is
// always done last, as any later upgrade takes it away again.
struct TPaneGoal {
  uint8_t Kind = pkNone;
  uint32_t Upgrades = 0;  // upgrade bits beyond Base
};
using TTownLayout = std::array<std::array<TPaneGoal, 5>, 5>;  // [X][Y]

// One action to run on a pane of kind OnKind, with what it costs there.
struct TStep {
  uint8_t Action = akNone;
  uint8_t OnKind = pkNone;
  int32_t Workers = 0, Work = 0, Material = 0, Money = 0;
  int32_t License = 0;
};

// The actions that take a pane of Kind carrying Upgrades to Goal, in order: demolish, clear,
// construct, upgrades in bit order, inspection. Empty when the pane is already there.
std::vector<TStep> StepsTo(uint8_t Kind, uint32_t Upgrades, const TPaneGoal& Goal);

// The figures a finished layout would show: happiness, residents, income per payout (at the
// mission's difficulty) and the measure of every goal kind that depends on the layout alone.
struct TTownFigures {
  int32_t Happiness = 0;
  int32_t Residents = 0;
  double Income = 0;
  std::array<std::array<double, 5>, 5> PaneIncome{};  // each pane's share of Income
  std::array<int32_t, GoalKindCount> Measure{};
};
TTownFigures EvaluateLayout(const TTownLayout& Layout, bool HappinessOn);

// One entry of the work order: step Step (counted from 0) of the steps that take the pane at
// X, Y from the map as it starts to its planned kind and upgrades.
struct TOrderEntry {
  int8_t X = 0, Y = 0, Step = 0;
};

// A plan: the layout, whether it also aims at the trophy goal, the number of workers to train
// up to, and the order in which the steps are started (most valuable first). A pane's steps
// run one after another, so an entry waits until the steps before it on its pane are done.
struct TTownPlan {
  TTownLayout Layout{};
  bool AimsAtTrophy = false;
  int32_t WorkerTarget = 0;
  std::vector<TOrderEntry> Order;
  std::array<std::array<int8_t, 5>, 5> StepCount{};  // steps of each pane from the start
  double EstimatedSeconds = 0;                       // the plan search's own estimate
};

// The steps of the pane at X, Y from the mission's start to the plan's layout, as entries.
std::vector<TOrderEntry> PaneEntries(const TMission& Start, const TTownPlan& Plan, int X, int Y);

// The kinds a pane of the mission as it starts could end up as (its own kind first), and the
// upgrades that can be bought for a kind in this mission (class chain included).
std::vector<uint8_t> KindOptions(const TMission& Start, int X, int Y);
uint32_t UpgradeOptions(const TMission& Start, uint8_t Kind);

// Settings of one plan search; each set gives one candidate plan.
struct TPlanSearch {
  bool AimAtTrophy = false;
  int32_t ExtraWorkers = 0;  // workers to train beyond what the goals need
  bool InspectAll = false;   // inspect every building that can be damaged, once it is done
  uint64_t Seed = 1;
  int32_t Restarts = 8;
};

// Searches a layout for the mission as it stands (just set up) by local search on the
// estimated finishing time, then orders its panes.
TTownPlan SearchPlan(const TMission& Mission, const TPlanSearch& Search);

}  // namespace playtest
