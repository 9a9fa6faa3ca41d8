#include "PlaytestRefine.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/EngineRegister.h"

namespace playtest {

namespace {

constexpr uint32_t ClassBits = (1u << upClass1) | (1u << upClass2) | (1u << upClass3);

// Plays are made with the deadline rule off and a later stop, so that a game that would be
// lost still says how much later it would have won: that is what a change of a lost game is
// judged by. The game kept is played once more with the rule as it was.
class TRefiner {
 public:
  TRefiner(int32_t Scenario, uint64_t Seed, double& Simulated, bool EarliestWin)
      : Scenario(Scenario),
        Random(Seed),
        Simulated(Simulated),
        EarliestWin(EarliestWin),
        Start(nullptr) {
    StartScenario(Start, Scenario);
    Deadline = Register.Deadline ? static_cast<float>(Start.Deadline) : 0.0f;
    Stop = StopTime(Start);
    if (Deadline > 0) Stop = Deadline * LateStop;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) Kinds[X][Y] = KindOptions(Start, X, Y);
  }

  TPlayedPlan Run(TPlayedPlan Best, int32_t Rounds) {
    const bool DeadlineRule = Register.Deadline;
    Register.Deadline = false;
    Best.Result = Play(Best);
    for (int32_t Round = 0; Round < Rounds; ++Round) {
      TPlayedPlan Trial = Best;
      const int Changes = 1 + static_cast<int>(Random() % 3 == 0);
      for (int C = 0; C < Changes; ++C) Change(Trial);
      Trial.Result = Play(Trial);
      if (!Better(Best.Result, Trial.Result, Trial.Style.FrameSeconds)) Best = std::move(Trial);
    }
    Register.Deadline = DeadlineRule;
    Best.Result = Play(Best, StopTime(Start));
    return Best;
  }

 private:
  static constexpr float LateStop = 1.5f;  // the stop, as a multiple of the deadline

  int Pick(size_t Count) { return static_cast<int>(Random() % std::max<size_t>(Count, 1)); }

  TGameResult Play(const TPlayedPlan& P) { return Play(P, Stop); }
  TGameResult Play(const TPlayedPlan& P, float Until) {
    TMission M(nullptr);
    StartScenario(M, Scenario);
    const TGameResult R = PlayMission(M, P.Plan, P.Style, Until);
    Simulated += R.Time;
    return R;
  }

  // Won within the deadline (a win found in the update that passes it counts, as on screen).
  bool InTime(const TGameResult& R, float Frame) const {
    return R.Won && (Deadline <= 0 || R.Time < Deadline + Frame);
  }

  // A win in time goes by medal, trophy and time (or by time alone); a late win by its time; a game
  // not won even late by how far its goals fell short.
  bool Better(const TGameResult& A, const TGameResult& B, float Frame) const {
    if (InTime(A, Frame) != InTime(B, Frame)) return InTime(A, Frame);
    if (InTime(A, Frame)) return EarliestWin ? A.Time < B.Time : IsBetter(A, B);
    if (A.Won != B.Won) return A.Won;
    if (A.Won) return A.Time < B.Time;
    return GoalShortfall(A) < GoalShortfall(B);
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
    // Half the moves are short: a step a few places earlier or later.
    const int Near = std::clamp(From + Pick(9) - 4, 0, static_cast<int>(O.size()));
    O.insert(O.begin() + (Random() % 2 ? Near : Pick(O.size() + 1)), E);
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
  // below it and taken away with those above it. Now and then the same change is made on
  // every pane that can take it, as a license pays only when many buildings use it.
  void ToggleUpgrade(TTownPlan& Plan) {
    const int X = Pick(5), Y = Pick(5);
    const TPaneGoal& G = Plan.Layout[X][Y];
    const uint32_t Options = UpgradeOptions(Start, G.Kind);
    if (!Options) return;
    std::vector<int> Bits;
    for (int B = 1; B < UpgradeCount; ++B)
      if (Options & (1u << B)) Bits.push_back(B);
    const int B = Bits[Pick(Bits.size())];
    const bool Add = !(G.Upgrades & (1u << B));
    if (Random() % 4 != 0) return SetUpgrade(Plan, X, Y, B, Add);
    for (int PX = 0; PX < 5; ++PX)
      for (int PY = 0; PY < 5; ++PY)
        if (UpgradeOptions(Start, Plan.Layout[PX][PY].Kind) & (1u << B))
          SetUpgrade(Plan, PX, PY, B, Add);
  }

  void SetUpgrade(TTownPlan& Plan, int X, int Y, int B, bool Add) {
    uint32_t& Upgrades = Plan.Layout[X][Y].Upgrades;
    const uint32_t Mask = 1u << B;
    if (((Upgrades & Mask) != 0) == Add) return;
    const bool Class = (Mask & ClassBits) != 0;
    if (Add)
      Upgrades |= Class ? (ClassBits & ((Mask << 1) - 1)) : Mask;
    else
      Upgrades &= Class ? ~(ClassBits & ~(Mask - 1)) : ~Mask;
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
  bool EarliestWin;
  TMission Start;
  float Deadline = 0;  // 0: the game cannot be lost
  float Stop = 0;
  std::vector<uint8_t> Kinds[5][5];
};

}  // namespace

TPlayedPlan RefinePlan(int32_t Scenario, const TPlayedPlan& Played, int32_t Rounds, uint64_t Seed,
                       double& SimulatedSeconds, bool EarliestWin) {
  return TRefiner(Scenario, Seed, SimulatedSeconds, EarliestWin).Run(Played, Rounds);
}

}  // namespace playtest
