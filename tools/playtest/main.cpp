// plotstead-playtest: plays every campaign scenario at every difficulty with the deadline rule
// on, through the town model alone, and prints how each game went.
//
//   plotstead-playtest [--difficulty easy|normal|hard] [--scenario N] [--markdown]
//                      [--plans] [--trace SECONDS] [--plan-frame SECONDS] [--rounds N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PlaytestReport.h"
#include "engine/core/EngineRegister.h"

namespace {

// By default every campaign scenario is played at all three difficulties, easy first, with 300
// refining rounds and 0.5 s frames for the plan search.
struct TOptions {
  std::vector<int> Difficulties{1, 0, -1};
  int First = 1, Last = CampaignScenarioCount;
  bool Markdown = false;
  bool ShowPlans = false;
  float TraceSeconds = 0;
  float PlanFrame = 0.5f;
  int Rounds = 300;
};

// Ends the program with exit code 2 after printing the problem and the usage line to stderr.
[[noreturn]] void Usage(const char* Problem) {
  std::fprintf(stderr,
               "%s\nusage: plotstead-playtest [--difficulty easy|normal|hard] [--scenario N] "
               "[--markdown] [--plans] [--trace SECONDS] [--plan-frame SECONDS] [--rounds N]\n",
               Problem);
  std::exit(2);
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions O;
  for (int I = 1; I < argc; ++I) {
    const std::string Arg = argv[I];
    auto Value = [&]() -> std::string {
      if (I + 1 >= argc) Usage(("missing value after " + Arg).c_str());
      return argv[++I];
    };
    if (Arg == "--markdown") {
      O.Markdown = true;
    } else if (Arg == "--plans") {
      O.ShowPlans = true;
    } else if (Arg == "--trace") {
      // Text that is not a number reads as 0.
      O.TraceSeconds = static_cast<float>(std::atof(Value().c_str()));
    } else if (Arg == "--difficulty") {
      const std::string D = Value();
      if (D == "easy")
        O.Difficulties = {1};
      else if (D == "normal")
        O.Difficulties = {0};
      else if (D == "hard")
        O.Difficulties = {-1};
      else
        Usage(("unknown difficulty " + D).c_str());
    } else if (Arg == "--scenario") {
      // Text that is not a number reads as 0 and is rejected by the range check.
      const int N = std::atoi(Value().c_str());
      if (N < 1 || N > CampaignScenarioCount) Usage("the scenario is a number from 1 to 24");
      O.First = O.Last = N;
    } else if (Arg == "--rounds") {
      O.Rounds = std::atoi(Value().c_str());
      if (O.Rounds < 0) Usage("the rounds are a number of 0 or more");
    } else if (Arg == "--plan-frame") {
      O.PlanFrame = static_cast<float>(std::atof(Value().c_str()));
      // Written as a negation so that a value that is not a number (NaN) is rejected as well.
      if (!(O.PlanFrame > 0 && O.PlanFrame <= 1.0f)) Usage("the plan frame is 0 to 1 seconds");
    } else {
      Usage(("unknown option " + Arg).c_str());
    }
  }
  return O;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace playtest;
  const TOptions Options = ParseOptions(argc, argv);
  // Every game is played with the deadline rule on.
  Register.Deadline = true;
  const double Start = CpuSeconds();
  std::vector<TTableRow> Rows;
  std::fputs(TableHeader(Options.Markdown).c_str(), stdout);
  for (int Difficulty : Options.Difficulties)
    for (int N = Options.First; N <= Options.Last; ++N) {
      // The difficulty is set before the scenario is started and played.
      Register.Difficulty = Difficulty;
      TTableRow Row;
      Row.Scenario = N;
      Row.Difficulty = Difficulty;
      TMission Fresh(nullptr);
      StartScenario(Fresh, N);
      Row.GoldTime = Fresh.GoldTime;
      Row.SilverTime = Fresh.SilverTime;
      Row.Deadline = Fresh.Deadline;
      // Slot 0 of the goals holds the trophy goal; gkNone there means the scenario has none.
      Row.HasTrophy = Fresh.Goals[0].Kind != gkNone;
      const double Before = CpuSeconds();
      Row.Outcome = PlayScenario(N, Options.PlanFrame, Options.TraceSeconds, Options.Rounds);
      // Covers the whole search and the final game for this row.
      Row.CpuSeconds = CpuSeconds() - Before;
      std::fputs(TableRow(Row, Options.Markdown).c_str(), stdout);
      if (Options.ShowPlans) std::fputs(PlanText(Row.Outcome).c_str(), stdout);
      // Flushed so that each row shows as soon as its game is done, not at the end of the run.
      std::fflush(stdout);
      Rows.push_back(Row);
    }
  // The total CPU time runs from before the first game, so it includes the time spent printing.
  std::fputs(("\n" + TableSummary(Rows, CpuSeconds() - Start)).c_str(), stdout);
  return 0;
}
