// The playtester's table: one row per scenario and difficulty, as plain text or Markdown.
#pragma once

#include <string>
#include <vector>

#include "PlaytestPlayer.h"

namespace playtest {

struct TTableRow {
  int32_t Scenario = 0;
  int32_t Difficulty = 0;  // 1 easy, 0 normal, -1 hard
  int32_t GoldTime = 0, SilverTime = 0, Deadline = 0;
  bool HasTrophy = false;
  TScenarioOutcome Outcome;
  double CpuSeconds = 0;  // the whole search and the final game
};

std::string DifficultyName(int32_t Difficulty);
// "m:ss", or "-" for 0.
std::string ClockText(int32_t Seconds);
// The goals a lost game did not reach, each with its value, target and what was missing.
std::string ShortfallText(const TGameResult& Result);

// The plan the final game followed, one line per row of the map: each pane's planned kind and
// upgrades, and the kind it had when the game ended where that differs.
std::string PlanText(const TScenarioOutcome& Outcome);

std::string TableHeader(bool Markdown);
std::string TableRow(const TTableRow& Row, bool Markdown);
// Totals under the table: CPU time, the slowest final game's speed, games won.
std::string TableSummary(const std::vector<TTableRow>& Rows, double TotalCpuSeconds);

}  // namespace playtest
