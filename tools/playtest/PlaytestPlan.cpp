#include "PlaytestPlan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <unordered_map>

namespace playtest {

namespace {

constexpr double MaterialCost = 20000.0 / 250.0;  // money per unit of material
constexpr double WorkerCost = 40000.0;
constexpr double TrainingSeconds = 7.5;
constexpr double DeliverySeconds = 2.5;
constexpr double MissedGoalPenalty = 1.0e5;  // seconds per missed goal, whole
constexpr double MissedTrophyPenalty = 2.0e4;

bool IsBuildingKind(uint8_t Kind) {
  return (Kind >= pkHouse1 && Kind <= pkSquare) || Kind == pkOldHouse || Kind == pkOldBlock;
}
bool IsClearable(uint8_t Kind) {
  return (Kind >= pkDebris1 && Kind <= pkDebris3) || (Kind >= pkForest1 && Kind <= pkForest4);
}
bool HasClassChain(uint8_t Kind) {
  return Kind >= pkHouse1 && Kind <= pkBlock3;
}
constexpr uint32_t Bit(int B) {
  return 1u << B;
}
constexpr uint32_t ClassBits = Bit(upClass1) | Bit(upClass2) | Bit(upClass3);

TStep MakeStep(uint8_t Action, uint8_t OnKind) {
  const TActionInfo& A = ActionInfos[Action];
  const TPaneInfo& P = PaneInfos[OnKind];
  TStep S;
  S.Action = Action;
  S.OnKind = OnKind;
  S.Workers = P.WorkerFactor * A.Workers;
  S.Work = P.WorkFactor * A.Work;
  S.Material = P.WorkFactor * A.Material;
  S.Money = A.Money;
  S.License = A.License;
  return S;
}

// The action on a pane of Kind that adds upgrade Bit, following the class chain.
uint8_t UpgradeAction(uint8_t Kind, int UpgradeBit) {
  if (UpgradeBit == upClass1) return akUpgradeClass1;
  if (UpgradeBit == upClass2) return akUpgradeClass2;
  if (UpgradeBit == upClass3) return akUpgradeClass3;
  for (uint8_t A : PaneInfos[Kind].Actions)
    if (A != akNone && ActionInfos[A].Completion == cpUpgrade &&
        ActionInfos[A].UpgradeBit == UpgradeBit)
      return A;
  return akNone;
}

// For every pane kind, the goal kinds that count panes of that kind.
const std::array<std::vector<uint8_t>, PaneKindCount>& CountingGoals() {
  static const auto Table = [] {
    std::array<std::vector<uint8_t>, PaneKindCount> T;
    for (int K = 1; K < GoalKindCount; ++K) {
      const TGoalInfo& GI = GoalInfos[K];
      if (GI.Measure != msCount && GI.Measure != msCountUpgraded) continue;
      for (int P = 0; P < PaneKindCount; ++P)
        if ((GI.PaneKinds >> P) & 1u) T[P].push_back(static_cast<uint8_t>(K));
    }
    return T;
  }();
  return Table;
}

}  // namespace

std::vector<TStep> StepsTo(uint8_t Kind, uint32_t Upgrades, const TPaneGoal& Goal) {
  std::vector<TStep> Steps;
  if (Kind != Goal.Kind) {
    if (IsBuildingKind(Kind)) {
      const uint8_t Demolish = PaneInfos[Kind].Actions[11];
      Steps.push_back(MakeStep(Demolish, Kind));
      Kind = ActionInfos[Demolish].TargetKind;
    }
    if (IsClearable(Kind)) {
      Steps.push_back(MakeStep(PaneInfos[Kind].Actions[2], Kind));
      Kind = pkBuildingPlot;
    }
    if (Kind == pkBuildingPlot && Goal.Kind != pkBuildingPlot) {
      Steps.push_back(MakeStep(Goal.Kind, pkBuildingPlot));  // construct kind K is action K
      Kind = Goal.Kind;
    }
    Upgrades = Bit(upBase);
  }
  if (Kind != Goal.Kind) return Steps;
  const uint32_t Missing = Goal.Upgrades & ~Upgrades;
  for (int B = upClass1; B < UpgradeCount; ++B)
    if (Missing & Bit(B)) {
      const uint8_t A = UpgradeAction(Kind, B);
      if (A != akNone) Steps.push_back(MakeStep(A, Kind));
    }
  // Any upgrade ends an inspection, so it comes last (and again after a new upgrade).
  const bool Inspected = (Upgrades & Bit(upInspected)) && !(Missing & ~Bit(upInspected));
  if ((Goal.Upgrades & Bit(upInspected)) && !Inspected) Steps.push_back(MakeStep(akInspect, Kind));
  return Steps;
}

TTownFigures EvaluateLayout(const TTownLayout& Layout, bool HappinessOn) {
  TTownFigures F;
  std::array<int32_t, 7> Services{};
  for (const auto& Column : Layout)
    for (const TPaneGoal& G : Column) {
      const TPaneInfo& I = PaneInfos[G.Kind];
      F.Residents += I.Residents;
      if (I.Service > 0) ++Services[I.Service];
    }
  std::array<std::array<int32_t, 5>, 5> Happy{};
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y) {
      const TPaneGoal& G = Layout[X][Y];
      const TPaneInfo& I = PaneInfos[G.Kind];
      int32_t H = 0;
      if (!HappinessOn) {
        H = 0;
      } else if (I.ResidentClass > 0) {
        for (int S = 1; S <= I.Needs && S <= 6; ++S)
          if (Services[S] == 0) --H;
        for (int DX = -1; DX <= 1; ++DX)
          for (int DY = -1; DY <= 1; ++DY) {
            const int NX = X + DX, NY = Y + DY;
            if ((DX == 0 && DY == 0) || NX < 0 || NX > 4 || NY < 0 || NY > 4) continue;
            const TPaneInfo& N = PaneInfos[Layout[NX][NY].Kind];
            H += I.ResidentClass == 1 ? N.ToHouses : N.ToBlocks;
          }
      } else {
        H = I.BaseHappiness;
        for (int B = 1; B < UpgradeCount; ++B)
          if (G.Upgrades & Bit(B)) H += UpgradeInfos[B].HappinessBonus;
      }
      Happy[X][Y] = H;
      F.Happiness += H;
    }
  const double Factor = DifficultyIncomeFactor();
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y) {
      const TPaneGoal& G = Layout[X][Y];
      const TPaneInfo& I = PaneInfos[G.Kind];
      if (I.Rent <= 0 && I.PerResident <= 0) continue;
      int64_t Bonus = 0;
      for (int B = 1; B < UpgradeCount; ++B)
        if (G.Upgrades & Bit(B)) Bonus += UpgradeInfos[B].IncomeBonus;
      const int64_t Fx = int64_t{Happy[X][Y]} * 10 + Bonus + 100;
      int64_t Amount = 0;
      if (I.Rent > 0) Amount += Fx * I.Rent / 100;
      if (I.PerResident > 0) Amount += Fx * (int64_t{I.PerResident} * F.Residents) / 100;
      F.PaneIncome[X][Y] = static_cast<double>(std::max<int64_t>(Amount, 0)) * Factor;
      F.Income += F.PaneIncome[X][Y];
    }
  for (const auto& Column : Layout)
    for (const TPaneGoal& G : Column)
      for (uint8_t K : CountingGoals()[G.Kind]) {
        const uint32_t Required =
            GoalInfos[K].Measure == msCountUpgraded ? GoalInfos[K].RequiredUpgrades : 0;
        if (((G.Upgrades | Bit(upBase)) & Required) == Required) ++F.Measure[K];
      }
  F.Measure[gkHappiness] = F.Happiness;
  F.Measure[gkResidents] = F.Residents;
  F.Measure[gkIncome] = static_cast<int32_t>(F.Income);
  return F;
}

namespace {

// One way of finishing a pane: its final kind and the upgrades it takes.
struct TOption {
  uint8_t Kind;
  uint32_t Upgrades;
};

// The mission at the start of the plan, and the search over layouts for it.
class TPlanner {
 public:
  TPlanner(const TMission& M, const TPlanSearch& Search)
      : M(M), Search(Search), Random(Search.Seed) {
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        StartKind[X][Y] = M.Pane(X, Y)->Kind;
        StartUpgrades[X][Y] = M.Pane(X, Y)->Upgrades;
        Options[X][Y] = OptionsFor(StartKind[X][Y]);
      }
    for (int I = 1; I <= 3; ++I)
      if (M.Goals[I].Kind != gkNone) Goals.push_back(M.Goals[I]);
    if (Search.AimAtTrophy && M.Goals[0].Kind != gkNone) Trophy = M.Goals[0];
    WorkerTarget = M.Workers + Search.ExtraWorkers;
    for (const TGoal& G : Goals)
      if (G.Kind == gkWorkers) WorkerTarget = std::max(WorkerTarget, G.Target);
    if (Trophy.Kind == gkWorkers) WorkerTarget = std::max(WorkerTarget, Trophy.Target);
    TTownLayout Now;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) Now[X][Y] = {StartKind[X][Y], StartUpgrades[X][Y]};
    StartFigures = EvaluateLayout(Now, M.HappinessOn);
    Horizon = M.GoldTime > 0 ? M.GoldTime : (M.Deadline > 0 ? M.Deadline : 600);
  }

  TTownPlan Run() {
    std::array<std::array<int, 5>, 5> Best{};
    double BestScore = Score(Best);
    // Climbs from the map as it is, then alternately from a random town and from the best
    // town so far with a few panes changed at random.
    for (int R = 0; R < Search.Restarts; ++R) {
      std::array<std::array<int, 5>, 5> Choice{};
      if (R % 2 == 1) {
        for (int X = 0; X < 5; ++X)
          for (int Y = 0; Y < 5; ++Y)
            Choice[X][Y] = static_cast<int>(Random() % Options[X][Y].size());
      } else if (R > 0) {
        Choice = Best;
        for (int Change = 0; Change < 4; ++Change) {
          const int X = static_cast<int>(Random() % 5), Y = static_cast<int>(Random() % 5);
          Choice[X][Y] = static_cast<int>(Random() % Options[X][Y].size());
        }
      }
      const double S = Climb(Choice);
      if (S < BestScore) {
        BestScore = S;
        Best = Choice;
      }
    }
    // A goal the climbs could not reach often needs two panes changed together (a block and
    // the park beside it): annealing gets there.
    for (int Round = 0; Round < 3 && Penalty(EvaluateLayout(Layout(Best), M.HappinessOn)) > 0;
         ++Round) {
      std::array<std::array<int, 5>, 5> Choice = Best;
      double S = Anneal(Choice, BestScore);
      S = Climb(Choice);
      if (S < BestScore) {
        BestScore = S;
        Best = Choice;
      }
    }
    TTownPlan Plan;
    Plan.Layout = Layout(Best);
    Plan.AimsAtTrophy = Trophy.Kind != gkNone;
    Plan.WorkerTarget = WorkerTarget;
    Plan.EstimatedSeconds = BestScore;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        const auto Steps = StepsTo(StartKind[X][Y], StartUpgrades[X][Y], Plan.Layout[X][Y]);
        Plan.StepCount[X][Y] = static_cast<int8_t>(Steps.size());
        for (const TStep& S : Steps) Plan.WorkerTarget = std::max(Plan.WorkerTarget, S.Workers);
      }
    for (auto [X, Y] : OrderPanes(Plan.Layout))
      for (const TOrderEntry& E : PaneEntries(M, Plan, X, Y)) Plan.Order.push_back(E);
    return Plan;
  }

 private:
  bool Available(int32_t License) const { return (M.AvailableLicenses >> License) & 1u; }

  // A kind plain, with the class chain, and with every other upgrade it can get here too.
  void AddKindOptions(std::vector<TOption>& List, uint8_t Kind) const {
    List.push_back({Kind, 0});
    const uint32_t Classes = HasClassChain(Kind) ? ClassBits : 0;
    if (Classes) List.push_back({Kind, Classes});
    uint32_t Others = 0;
    for (uint8_t A : PaneInfos[Kind].Actions)
      if (A != akNone && A != akInspect && ActionInfos[A].Completion == cpUpgrade &&
          Available(ActionInfos[A].License))
        Others |= Bit(ActionInfos[A].UpgradeBit);
    Others &= ~ClassBits;
    if (Others) List.push_back({Kind, Others | Classes});
  }

  std::vector<TOption> OptionsFor(uint8_t Kind) const {
    std::vector<TOption> List;
    AddKindOptions(List, Kind);
    if (Kind != pkBuildingPlot && !IsClearable(Kind) && !IsBuildingKind(Kind)) return List;
    if (Kind != pkBuildingPlot) List.push_back({pkBuildingPlot, 0});
    for (uint8_t K = pkHouse1; K <= pkSquare; ++K)
      if (K != Kind && Available(ActionInfos[K].License)) AddKindOptions(List, K);
    return List;
  }

  TTownLayout Layout(const std::array<std::array<int, 5>, 5>& Choice) const {
    TTownLayout L;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        const TOption& O = Options[X][Y][Choice[X][Y]];
        L[X][Y].Kind = O.Kind;
        L[X][Y].Upgrades = O.Upgrades;
        if (O.Kind == StartKind[X][Y]) L[X][Y].Upgrades |= StartUpgrades[X][Y] & ~Bit(upBase);
      }
    for (const TGoal& G : Goals) AssignUpgrades(L, G);
    if (Trophy.Kind != gkNone) AssignUpgrades(L, Trophy);
    if (Search.InspectAll && ((M.AvailableLicenses >> lcInspection) & 1u))
      for (auto& Column : L)
        for (TPaneGoal& P : Column)
          if (PaneInfos[P.Kind].Vulnerable) P.Upgrades |= Bit(upInspected);
    return L;
  }

  // Gives the upgrades a counted-upgraded goal asks for to as many panes as it needs, those
  // that already carry them first, then the cheapest to upgrade.
  void AssignUpgrades(TTownLayout& L, const TGoal& G) const {
    const TGoalInfo& GI = GoalInfos[G.Kind];
    if (GI.Measure != msCountUpgraded) return;
    std::vector<std::pair<int64_t, std::pair<int, int>>> Candidates;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        const TPaneGoal& P = L[X][Y];
        if (!((GI.PaneKinds >> P.Kind) & 1u)) continue;
        const bool Has = ((P.Upgrades | Bit(upBase)) & GI.RequiredUpgrades) == GI.RequiredUpgrades;
        Candidates.push_back({(Has ? 0 : 1000) + PaneInfos[P.Kind].WorkFactor, {X, Y}});
      }
    std::sort(Candidates.begin(), Candidates.end());
    const size_t Count = std::min<size_t>(Candidates.size(), std::max(G.Target, 0));
    for (size_t I = 0; I < Count; ++I) {
      auto [X, Y] = Candidates[I].second;
      L[X][Y].Upgrades |= GI.RequiredUpgrades & ~Bit(upBase);
      if (GI.RequiredUpgrades & Bit(upClass3)) L[X][Y].Upgrades |= ClassBits;
    }
  }

  static double Shortfall(const TGoal& G, const TTownFigures& F) {
    const int32_t Measure = GoalInfos[G.Kind].Measure;
    if (Measure == msMoney || Measure == msMaterial || Measure == msWorkers) return 0;
    const double Have = F.Measure[G.Kind];
    if (Have >= G.Target) return 0;
    const double Scale = std::max(1.0, std::abs(static_cast<double>(G.Target)));
    return std::min(1.0, (G.Target - Have) / Scale) + 0.05;
  }

  // Estimated seconds until every aimed-at goal holds, with large penalties for goals the
  // layout cannot reach at all.
  double Score(const std::array<std::array<int, 5>, 5>& Choice) const {
    return Estimate(Layout(Choice));
  }

  // A coarse timeline of the plan: panes are built one after another, best income per money
  // first; each waits until the money for it is there (income grows as panes are finished)
  // and until the workers have done the panes before it. Then the money and material goals
  // are saved up. Returns the finishing time in seconds, plus large penalties for goals the
  // layout cannot reach at all.
  double Estimate(const TTownLayout& L) const {
    const TTownFigures F = EvaluateLayout(L, M.HappinessOn);
    struct TJob {
      double Rank, Cost, Work, Income, OldIncome;
    };
    std::array<TJob, 25> Jobs;
    int JobCount = 0;
    uint32_t Licenses = 0;
    int32_t Needed = WorkerTarget;  // workers to have: at least what the largest step takes
    double StartIncome = 0, StartMaterial = M.Material;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        TJob J{0, 0, 0, F.PaneIncome[X][Y], StartFigures.PaneIncome[X][Y]};
        StartIncome += J.OldIncome;
        const TPaneCost& C = CostOf(X, Y, L[X][Y]);
        Needed = std::max(Needed, C.MostWorkers);
        J.Work = C.Work;
        const double FromStore = std::min<double>(StartMaterial, C.Material);
        StartMaterial -= FromStore;
        J.Cost = (C.Material - FromStore) * MaterialCost + C.Money;
        for (uint32_t New = C.Licenses & ~Licenses & ~M.OwnedLicenses; New; New &= New - 1)
          J.Cost += LicenseInfos[std::countr_zero(New)].Price;
        Licenses |= C.Licenses;
        if (J.Work == 0) continue;
        J.Rank = -(J.Income + 1.0) / (J.Cost + 1000.0);
        Jobs[JobCount++] = J;
      }
    std::sort(Jobs.begin(), Jobs.begin() + JobCount,
              [](const TJob& A, const TJob& B) { return A.Rank < B.Rank; });
    const int Trainings = std::max(0, Needed - M.Workers);
    const double Workers = (M.Workers + Needed) / 2.0;
    double Time = 0, Money = M.Money - Trainings * WorkerCost, Rate = StartIncome / 5.0;
    double WorkFree = 0;  // when the workers are done with the panes started so far
    // Panes are worked on in turn, so they are finished in the order they were started.
    std::array<std::pair<double, double>, 25> Coming;  // (finish time, income per second)
    int ComingCount = 0, Arrived = 0;
    auto AdvanceTo = [&](double Until) {
      for (; Arrived < ComingCount && Coming[Arrived].first <= Until; ++Arrived) {
        Money += Rate * (Coming[Arrived].first - Time);
        Time = Coming[Arrived].first;
        Rate += Coming[Arrived].second;
      }
      if (Until > Time) {
        Money += Rate * (Until - Time);
        Time = Until;
      }
    };
    constexpr double Never = 1.0e5;
    for (int I = 0; I < JobCount && Time < Never; ++I) {
      const TJob& J = Jobs[I];
      // Wait for the money, letting income from finished panes come in on the way.
      while (Money < J.Cost && Time < Never) {
        const double Next = Arrived < ComingCount ? Coming[Arrived].first : Never;
        const double Enough = Rate > 0 ? Time + (J.Cost - Money) / Rate : Never;
        AdvanceTo(std::min(Next, Enough));
        if (Time >= Enough) Money = std::max(Money, J.Cost);
      }
      Money -= J.Cost;
      Rate -= J.OldIncome / 5.0;  // the pane earns nothing while it is being worked on
      WorkFree = std::max(WorkFree, Time) + J.Work / Workers * 0.5;
      Coming[ComingCount++] = {WorkFree, J.Income / 5.0};
    }
    AdvanceTo(std::max({WorkFree, Trainings * TrainingSeconds, Time}));
    double EndMoney = 0;
    auto Account = [&](const TGoal& G) {
      if (G.Kind == gkMoney) EndMoney = std::max(EndMoney, static_cast<double>(G.Target));
      if (G.Kind == gkMaterial) EndMoney += G.Target * MaterialCost;
    };
    for (const TGoal& G : Goals) Account(G);
    if (Trophy.Kind != gkNone) Account(Trophy);
    if (EndMoney > Money) Time += Rate > 0 ? (EndMoney - Money) / Rate : Never;
    return std::min(Time, Never) + Penalty(F);
  }

  // What the steps of the pane at X, Y to Goal take in all, worked out once per goal.
  struct TPaneCost {
    int32_t Work = 0, Material = 0, Money = 0, MostWorkers = 0;
    uint32_t Licenses = 0;
  };
  const TPaneCost& CostOf(int X, int Y, const TPaneGoal& Goal) const {
    const uint64_t Key = (uint64_t{Goal.Kind} << 32) | Goal.Upgrades;
    auto [Where, New] = Costs[X][Y].try_emplace(Key);
    if (!New) return Where->second;
    TPaneCost& C = Where->second;
    for (const TStep& S : StepsTo(StartKind[X][Y], StartUpgrades[X][Y], Goal)) {
      C.Work += S.Work;
      C.Material += S.Material;
      C.Money += S.Money;
      C.MostWorkers = std::max(C.MostWorkers, S.Workers);
      C.Licenses |= Bit(S.License);
    }
    return C;
  }

  // Seconds added for the goals the finished layout would still miss.
  double Penalty(const TTownFigures& F) const {
    double Sum = 0;
    for (const TGoal& G : Goals) Sum += MissedGoalPenalty * Shortfall(G, F);
    if (Trophy.Kind != gkNone) Sum += MissedTrophyPenalty * Shortfall(Trophy, F);
    return Sum;
  }

  // Simulated annealing from Choice; leaves the best town seen in Choice.
  double Anneal(std::array<std::array<int, 5>, 5>& Choice, double Current) {
    constexpr int Rounds = 12000;
    std::array<std::array<int, 5>, 5> Best = Choice;
    double BestScore = Current;
    std::uniform_real_distribution<double> Unit(0.0, 1.0);
    for (int Round = 0; Round < Rounds; ++Round) {
      const double Temperature = 3000.0 * std::pow(0.001, static_cast<double>(Round) / Rounds);
      auto Trial = Choice;
      const int Changes = 1 + static_cast<int>(Random() % 2);
      int X = static_cast<int>(Random() % 5), Y = static_cast<int>(Random() % 5);
      for (int C = 0; C < Changes; ++C) {
        Trial[X][Y] = static_cast<int>(Random() % Options[X][Y].size());
        X = std::clamp(X + static_cast<int>(Random() % 3) - 1, 0, 4);
        Y = std::clamp(Y + static_cast<int>(Random() % 3) - 1, 0, 4);
      }
      const double S = Score(Trial);
      if (S < Current || Unit(Random) < std::exp((Current - S) / Temperature)) {
        Choice = Trial;
        Current = S;
        if (S < BestScore) {
          BestScore = S;
          Best = Trial;
        }
      }
    }
    Choice = Best;
    return BestScore;
  }

  double Climb(std::array<std::array<int, 5>, 5>& Choice) {
    double Current = Score(Choice);
    for (bool Improved = true; Improved;) {
      Improved = false;
      std::vector<int> Cells(25);
      for (int I = 0; I < 25; ++I) Cells[I] = I;
      std::shuffle(Cells.begin(), Cells.end(), Random);
      for (int Cell : Cells) {
        const int X = Cell / 5, Y = Cell % 5;
        const int Keep = Choice[X][Y];
        int BestOption = Keep;
        for (int O = 0; O < static_cast<int>(Options[X][Y].size()); ++O) {
          if (O == Keep) continue;
          Choice[X][Y] = O;
          const double S = Score(Choice);
          if (S < Current - 1e-9) {
            Current = S;
            BestOption = O;
            Improved = true;
          }
        }
        Choice[X][Y] = BestOption;
      }
    }
    return Current;
  }

  // Panes ordered by the income they add (their own and their neighbours') per money spent on
  // them; panes that add nothing to income come last, cheapest first.
  std::vector<std::pair<int, int>> OrderPanes(const TTownLayout& L) const {
    const double Full = EvaluateLayout(L, M.HappinessOn).Income;
    std::vector<std::pair<double, std::pair<int, int>>> Ranked;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        const auto Steps = StepsTo(StartKind[X][Y], StartUpgrades[X][Y], L[X][Y]);
        if (Steps.empty()) continue;
        double Cost = 1000;
        for (const TStep& S : Steps) Cost += S.Material * MaterialCost + S.Money;
        TTownLayout Without = L;
        Without[X][Y] = {StartKind[X][Y], StartUpgrades[X][Y] & ~Bit(upBase)};
        const double Gain = Full - EvaluateLayout(Without, M.HappinessOn).Income;
        Ranked.push_back({-(std::max(Gain, 0.0) + 1.0) / Cost, {X, Y}});
      }
    std::stable_sort(Ranked.begin(), Ranked.end());
    std::vector<std::pair<int, int>> Order;
    for (auto& R : Ranked) Order.push_back(R.second);
    return Order;
  }

  const TMission& M;
  TPlanSearch Search;
  std::mt19937_64 Random;
  uint8_t StartKind[5][5];
  uint32_t StartUpgrades[5][5];
  std::vector<TOption> Options[5][5];
  std::vector<TGoal> Goals;
  TGoal Trophy;
  int32_t WorkerTarget = 0;
  int32_t Horizon = 0;
  TTownFigures StartFigures;  // the town as the mission starts
  mutable std::unordered_map<uint64_t, TPaneCost> Costs[5][5];
};

}  // namespace

std::vector<TOrderEntry> PaneEntries(const TMission& Start, const TTownPlan& Plan, int X, int Y) {
  const TPane& P = *Start.Pane(X, Y);
  const auto Steps = StepsTo(P.Kind, P.Upgrades, Plan.Layout[X][Y]);
  std::vector<TOrderEntry> Entries;
  for (size_t I = 0; I < Steps.size(); ++I)
    Entries.push_back({static_cast<int8_t>(X), static_cast<int8_t>(Y), static_cast<int8_t>(I)});
  return Entries;
}

std::vector<uint8_t> KindOptions(const TMission& Start, int X, int Y) {
  const uint8_t Kind = Start.Pane(X, Y)->Kind;
  std::vector<uint8_t> Kinds{Kind};
  if (Kind != pkBuildingPlot && !IsClearable(Kind) && !IsBuildingKind(Kind)) return Kinds;
  if (Kind != pkBuildingPlot) Kinds.push_back(pkBuildingPlot);
  for (uint8_t K = pkHouse1; K <= pkSquare; ++K)
    if (K != Kind && ((Start.AvailableLicenses >> ActionInfos[K].License) & 1u)) Kinds.push_back(K);
  return Kinds;
}

uint32_t UpgradeOptions(const TMission& Start, uint8_t Kind) {
  uint32_t Bits = HasClassChain(Kind) ? ClassBits : 0;
  for (uint8_t A : PaneInfos[Kind].Actions)
    if (A != akNone && ActionInfos[A].Completion == cpUpgrade &&
        ((Start.AvailableLicenses >> ActionInfos[A].License) & 1u))
      Bits |= Bit(ActionInfos[A].UpgradeBit);
  return Bits;
}

TTownPlan SearchPlan(const TMission& Mission, const TPlanSearch& Search) {
  return TPlanner(Mission, Search).Run();
}

}  // namespace playtest
