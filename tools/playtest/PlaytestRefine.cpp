#include "PlaytestRefine.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace playtest {

namespace {

constexpr uint32_t ClassBits = (1u << upClass1) | (1u << upClass2) | (1u << upClass3);

class TRefiner {
 public:
  TRefiner(int32_t Scenario, uint64_t Seed, double& Simulated)
      : Scenario(Scenario), Random(Seed), Simulated(Simulated), Start(nullptr) {
    StartScenario(Start, Scenario);
    Stop = StopTime(Start);
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) Kinds[X][Y] = KindOptions(Start, X, Y);
  }

  TPlayedPlan Run(TPlayedPlan Best, int32_t Rounds) {
    for (int32_t Round = 0; Round < Rounds; ++Round) {
      TPlayedPlan Trial = Best;
      const int Changes = 1 + static_cast<int>(Random() % 3 == 0);
      for (int C = 0; C < Changes; ++C) Change(Trial);
      Trial.Result = Play(Trial);
      if (!IsBetter(Best.Result, Trial.Result)) Best = std::move(Trial);
    }
    return Best;
  }

 private:
  int Pick(size_t Count) { return static_cast<int>(Random() % std::max<size_t>(Count, 1)); }

  TGameResult Play(const TPlayedPlan& P) {
    TMission M(nullptr);
    StartScenario(M, Scenario);
    const TGameResult R = PlayMission(M, P.Plan, P.Style, Stop);
    Simulated += R.Time;
    return R;
  }

  void Change(TPlayedPlan& T) {
    switch (Random() % 8) {
      case 0:
      case 1:
      case 2:
        MoveEntry(T.Plan);
        break;
      case 3:
        MovePane(T.Plan);
        break;
      case 4:
        ChangeWorkers(T.Plan);
        break;
      case 5:
        ToggleUpgrade(T.Plan);
        break;
      case 6:
        ChangeKind(T.Plan);
        break;
      default:
        ChangeStyle(T.Style);
        break;
    }
  }

  void MoveEntry(TTownPlan& Plan) {
    auto& O = Plan.Order;
    if (O.size() < 2) return;
    const int From = Pick(O.size());
    const TOrderEntry E = O[From];
    O.erase(O.begin() + From);
    O.insert(O.begin() + Pick(O.size() + 1), E);
  }

  // Moves all the steps of one pane, keeping their order, to one place in the order.
  void MovePane(TTownPlan& Plan) {
    if (Plan.Order.empty()) return;
    const TOrderEntry E = Plan.Order[Pick(Plan.Order.size())];
    const auto Entries = PaneEntries(Start, Plan, E.X, E.Y);
    Plan.Order.erase(std::remove_if(Plan.Order.begin(), Plan.Order.end(),
                                    [&](const TOrderEntry& O) { return O.X == E.X && O.Y == E.Y; }),
                     Plan.Order.end());
    Plan.Order.insert(Plan.Order.begin() + Pick(Plan.Order.size() + 1), Entries.begin(),
                      Entries.end());
  }

  void ChangeWorkers(TTownPlan& Plan) {
    static const int Deltas[] = {-3, -1, 1, 3};
    Plan.WorkerTarget = std::max(LeastWorkers(Plan), Plan.WorkerTarget + Deltas[Pick(4)]);
  }

  // Adds or takes away one upgrade of a pane's planned kind; a class is added with the classes
  // below it and taken away with those above it.
  void ToggleUpgrade(TTownPlan& Plan) {
    const int X = Pick(5), Y = Pick(5);
    TPaneGoal& G = Plan.Layout[X][Y];
    const uint32_t Options = UpgradeOptions(Start, G.Kind);
    if (!Options) return;
    std::vector<int> Bits;
    for (int B = 1; B < UpgradeCount; ++B)
      if (Options & (1u << B)) Bits.push_back(B);
    const int B = Bits[Pick(Bits.size())];
    const uint32_t Mask = 1u << B;
    const bool Class = (Mask & ClassBits) != 0;
    if (G.Upgrades & Mask)
      G.Upgrades &= Class ? ~(ClassBits & ~(Mask - 1)) : ~Mask;
    else
      G.Upgrades |= Class ? (ClassBits & ((Mask << 1) - 1)) : Mask;
    Replan(Plan, X, Y);
  }

  void ChangeKind(TTownPlan& Plan) {
    const int X = Pick(5), Y = Pick(5);
    if (Kinds[X][Y].size() < 2) return;
    TPaneGoal& G = Plan.Layout[X][Y];
    G.Kind = Kinds[X][Y][Pick(Kinds[X][Y].size())];
    G.Upgrades = Random() % 2 ? 0 : (UpgradeOptions(Start, G.Kind) & ClassBits);
    Replan(Plan, X, Y);
  }

  void ChangeStyle(TPlayStyle& Style) {
    switch (Random() % 3) {
      case 0:
        Style.WaitForWorkers = !Style.WaitForWorkers;
        break;
      case 1:
        Style.AssignSpareWorkers = !Style.AssignSpareWorkers;
        break;
      default:
        Style.MaterialLookahead = 1 + Pick(4);
        break;
    }
  }

  // The pane's steps changed: its entries are made again, in one run where the first of the
  // old ones stood.
  void Replan(TTownPlan& Plan, int X, int Y) {
    auto& O = Plan.Order;
    auto First = std::find_if(O.begin(), O.end(),
                              [&](const TOrderEntry& E) { return E.X == X && E.Y == Y; });
    size_t At = First == O.end() ? static_cast<size_t>(Pick(O.size() + 1)) : First - O.begin();
    O.erase(std::remove_if(O.begin(), O.end(),
                           [&](const TOrderEntry& E) { return E.X == X && E.Y == Y; }),
            O.end());
    At = std::min(At, O.size());
    const auto Entries = PaneEntries(Start, Plan, X, Y);
    O.insert(O.begin() + static_cast<std::ptrdiff_t>(At), Entries.begin(), Entries.end());
    Plan.StepCount[X][Y] = static_cast<int8_t>(Entries.size());
    Plan.WorkerTarget = std::max(Plan.WorkerTarget, LeastWorkers(Plan));
  }

  // The workers the largest step of the plan takes.
  int32_t LeastWorkers(const TTownPlan& Plan) const {
    int32_t Least = 0;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        const TPane& P = *Start.Pane(X, Y);
        for (const TStep& S : StepsTo(P.Kind, P.Upgrades, Plan.Layout[X][Y]))
          Least = std::max(Least, S.Workers);
      }
    return Least;
  }

  int32_t Scenario;
  std::mt19937_64 Random;
  double& Simulated;
  TMission Start;
  float Stop = 0;
  std::vector<uint8_t> Kinds[5][5];
};

}  // namespace

TPlayedPlan RefinePlan(int32_t Scenario, const TPlayedPlan& Played, int32_t Rounds, uint64_t Seed,
                       double& SimulatedSeconds) {
  return TRefiner(Scenario, Seed, SimulatedSeconds).Run(Played, Rounds);
}

}  // namespace playtest
