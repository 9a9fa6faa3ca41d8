/*
 * Turns played scenarios into text. Cells builds one row's values in the order of Headings, and
 * Join writes them either as a Markdown row between pipes or as plain text padded to the Widths,
 * so the header and the rows line up. Small formatters (Grouped, Fixed, ClockText, ShortfallText)
 * shape single values. PlanText draws a game's 5 by 5 layout, and TableSummary counts over all
 * rows once they are done. Headings, Widths and the list Cells returns must keep the same length
 * and order, since Join reads Widths by cell position.
 */
#include "PlaytestReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace playtest {

namespace {

// Read by goal kind as an index; ShortfallText uses entry 0 for a kind at or past GoalKindCount.
const char* const GoalNames[GoalKindCount] = {"-",
                                              "Money",
                                              "Income",
                                              "Happiness",
                                              "Residents",
                                              "Material",
                                              "Workers",
                                              "Buildings",
                                              "Inspected buildings",
                                              "House1",
                                              "House2",
                                              "House3",
                                              "Houses",
                                              "Houses class 1",
                                              "Houses class 3",
                                              "Houses with garden",
                                              "Houses with security",
                                              "Block1",
                                              "Block2",
                                              "Block3",
                                              "Blocks",
                                              "Blocks class 1",
                                              "Blocks class 3",
                                              "Blocks with internet",
                                              "Blocks with fire protection",
                                              "Post",
                                              "Post with bank",
                                              "Market",
                                              "Market with bakery",
                                              "Restaurant",
                                              "Restaurant with cafe",
                                              "Park",
                                              "Park with exotic trees",
                                              "Playground",
                                              "Playground with league",
                                              "Square",
                                              "Square with attraction"};

// Puts a comma before each group of three digits, counting from the right. Inserting from the
// right end leaves the positions still to visit unchanged: 1234567 gives "1,234,567" and -1500
// gives "-1,500".
std::string Grouped(int64_t Value) {
  std::string Digits = std::to_string(Value < 0 ? -Value : Value);
  for (int I = static_cast<int>(Digits.size()) - 3; I > 0; I -= 3) Digits.insert(I, ",");
  return (Value < 0 ? "-" : "") + Digits;
}

// Rounds as printf does, to Decimals places: Fixed(3.14159, 2) gives "3.14".
std::string Fixed(double Value, int Decimals) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
  return Text;
}

// Text longer than Width is kept whole, not cut, so a wide cell pushes the later plain-text
// columns to the right.
std::string Pad(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

// Read by TimeAward: 0 none, 1 silver, 2 gold. TableSummary counts 2 as gold.
const char* const MedalNames[3] = {"none", "silver", "gold"};

// The final game's mission seconds per CPU second.
double Speed(const TTableRow& Row) {
  const TScenarioOutcome& O = Row.Outcome;
  // A final game that took no measurable CPU time gives 0 rather than a division by zero; 600
  // mission seconds in 0.3 CPU seconds gives 2000.
  return O.FinalCpuSeconds > 0 ? O.Final.Time / O.FinalCpuSeconds : 0;
}

// The cells come in the order of Headings. Trophy is "-" when the scenario has no trophy goal, and
// the shortfall is filled in only for a lost game.
std::vector<std::string> Cells(const TTableRow& Row) {
  const TGameResult& F = Row.Outcome.Final;
  std::string Trophy = !Row.HasTrophy ? "-" : (F.Trophy ? "yes" : "no");
  std::string Note = F.Won ? "" : ShortfallText(F);
  // A note is added when the planned game, played in the search's frames, differs from the final
  // one in its win or its medal.
  if (F.Won != Row.Outcome.Planned.Won || F.TimeAward != Row.Outcome.Planned.TimeAward)
    Note += (Note.empty() ? "" : "; ") + std::string("coarse-frame game differed");
  return {std::to_string(Row.Scenario),
          DifficultyName(Row.Difficulty),
          F.Won ? "won" : "LOST",
          F.Won ? ClockText(F.Elapsed) : "-",
          ClockText(Row.GoldTime),
          ClockText(Row.SilverTime),
          ClockText(Row.Deadline),
          F.Won ? MedalNames[F.TimeAward] : "-",
          Trophy,
          Fixed(Row.CpuSeconds, 2),
          Grouped(static_cast<int64_t>(Speed(Row))) + "x",
          Note};
}

const std::vector<std::string> Headings = {
    "Scenario", "Difficulty", "Result",           "Time",     "Gold", "Silver", "Deadline", "Medal",
    "Trophy",   "CPU s",      "Final game speed", "Shortfall"};
// The last column has width 0, so the note is not padded; Join trims trailing spaces in any case.
const std::vector<size_t> Widths = {8, 10, 6, 6, 6, 6, 8, 6, 6, 6, 16, 0};

// In Markdown each cell stands between pipes. In plain text each cell is padded to its width and
// followed by two spaces, except the last. Trailing spaces are then trimmed, so an empty last cell
// leaves no blanks.
std::string Join(const std::vector<std::string>& Values, bool Markdown) {
  std::string Line = Markdown ? "|" : "";
  for (size_t I = 0; I < Values.size(); ++I) {
    if (Markdown)
      Line += " " + Values[I] + " |";
    else
      Line += Pad(Values[I], Widths[I]) + (I + 1 < Values.size() ? "  " : "");
  }
  while (!Markdown && !Line.empty() && Line.back() == ' ') Line.pop_back();
  return Line + "\n";
}

}  // namespace

// Any positive value is easy and any negative value is hard, not just 1 and -1.
std::string DifficultyName(int32_t Difficulty) {
  return Difficulty > 0 ? "easy" : (Difficulty < 0 ? "hard" : "normal");
}

// A negative time also shows as "-". Minutes do not wrap into hours: 125 gives "2:05" and 3700
// gives "61:40".
std::string ClockText(int32_t Seconds) {
  if (Seconds <= 0) return "-";
  char Text[32];
  std::snprintf(Text, sizeof Text, "%d:%02d", Seconds / 60, Seconds % 60);
  return Text;
}

// Only goals 1 to 3 are checked; empty slots and goals already reached are skipped. A goal at 3200
// of 5000 reads "Money 3,200 of 5,000 (1,800 short)", and several goals are joined by "; ".
std::string ShortfallText(const TGameResult& Result) {
  std::string Text;
  for (int I = 1; I <= 3; ++I) {
    const TGoal& G = Result.Goals[I];
    if (G.Kind == gkNone || G.Current >= G.Target) continue;
    if (!Text.empty()) Text += "; ";
    Text += std::string(GoalNames[G.Kind < GoalKindCount ? G.Kind : 0]) + " " + Grouped(G.Current) +
            " of " + Grouped(G.Target) + " (" + Grouped(G.Target - G.Current) + " short)";
  }
  return Text;
}

// Each pane shows its planned kind and then one letter per upgrade bit. Bit 0 is never shown, and
// the letters follow the legend printed below. When the kind at the end differs, "<" and that kind
// are added.
std::string PlanText(const TScenarioOutcome& Outcome) {
  static const char* const Kinds[PaneKindCount] = {
      "-",    "Plot", "H1",   "H2",   "H3",   "B1",    "B2",    "B3",    "Post",  "Mkt",
      "Rest", "Park", "Play", "Sq",   "Deb1", "Deb2",  "Deb3",  "For1",  "For2",  "For3",
      "For4", "Wood", "Wood", "Wood", "Wood", "Grass", "Lake",  "River", "Field", "Rock",
      "Rail", "OldH", "OldB", "Stat", "Saw",  "Fact",  "Glade", "Dump",  "Farm"};
  static const char UpgradeLetters[] = "-i123gsnfbkcxla";
  std::string Text;
  for (int Y = 0; Y < 5; ++Y) {
    std::string Line = "  ";
    for (int X = 0; X < 5; ++X) {
      const TPaneGoal& G = Outcome.Plan.Layout[X][Y];
      std::string Cell = Kinds[G.Kind];
      for (int B = 1; B < UpgradeCount; ++B)
        if (G.Upgrades & (1u << B)) Cell += UpgradeLetters[B];
      if (Outcome.EndKinds[X][Y] != G.Kind)
        Cell += "<" + std::string(Kinds[Outcome.EndKinds[X][Y]]);
      // Cells are padded to 16 characters; a longer cell shifts the rest of its line.
      Line += Pad(Cell, 16);
    }
    while (!Line.empty() && Line.back() == ' ') Line.pop_back();
    Text += Line + "\n";
  }
  // The figures come from the planned layout alone, not from the game that was played.
  const TTownFigures F = EvaluateLayout(Outcome.Plan.Layout, true);
  Text += "  planned happiness " + std::to_string(F.Happiness) + ", residents " +
          std::to_string(F.Residents) + ", income " + Grouped(static_cast<int64_t>(F.Income)) +
          "; plan estimate " + ClockText(static_cast<int32_t>(Outcome.Plan.EstimatedSeconds)) +
          (Outcome.Plan.AimsAtTrophy ? ", aims at the trophy" : "") + ", workers to have " +
          std::to_string(Outcome.Plan.WorkerTarget) + "\n";
  return Text +
         "  (upgrades: i inspected, 1 2 3 classes, g garden, s security, n internet, f fire "
         "protection, b bank, k bakery, c cafe, x exotic trees, l league, a attraction; "
         "<K: kind at the end)\n";
}

// Markdown needs a separator line after the headings, with one "---|" per column.
std::string TableHeader(bool Markdown) {
  std::string Text = Join(Headings, Markdown);
  if (Markdown) {
    Text += "|";
    for (size_t I = 0; I < Headings.size(); ++I) Text += "---|";
    Text += "\n";
  }
  return Text;
}

std::string TableRow(const TTableRow& Row, bool Markdown) {
  return Join(Cells(Row), Markdown);
}

// Slowest starts at the first row's speed, not at 0, so that the minimum is found; with no rows
// every count and figure is 0.
std::string TableSummary(const std::vector<TTableRow>& Rows, double TotalCpuSeconds) {
  int Won = 0, Gold = 0, Agreed = 0;
  double Slowest = 0, LargestGap = 0;
  bool First = true;
  for (const TTableRow& Row : Rows) {
    const TGameResult& F = Row.Outcome.Final;
    const TGameResult& P = Row.Outcome.Planned;
    if (F.Won) ++Won;
    if (F.TimeAward == 2) ++Gold;
    if (First || Speed(Row) < Slowest) Slowest = Speed(Row);
    First = false;
    // Agreed counts rows whose final and planned games match in both win and medal.
    if (F.Won == P.Won && F.TimeAward == P.TimeAward) ++Agreed;
    // The time gap is taken only where both games were won, because a lost game's time is not a
    // winning time.
    if (F.Won && P.Won) LargestGap = std::max<double>(LargestGap, std::abs(F.Time - P.Time));
  }
  return std::to_string(Won) + " of " + std::to_string(Rows.size()) + " games won, " +
         std::to_string(Gold) + " within the gold time; CPU time " + Fixed(TotalCpuSeconds, 1) +
         " s in all; slowest final game (1/60 s frames) simulated at " +
         Grouped(static_cast<int64_t>(Slowest)) + "x real time.\n" +
         "The same plans played in the search's coarser frames gave the same result and medal in " +
         std::to_string(Agreed) + " of " + std::to_string(Rows.size()) +
         " games; winning times differed by up to " + Fixed(LargestGap, 1) + " s.\n";
}

}  // namespace playtest
