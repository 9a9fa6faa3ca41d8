#include "PlaytestPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "PlaytestRefine.h"
#include "engine/core/EngineRegister.h"

namespace playtest {

namespace {

constexpr float DecisionSeconds = 0.5f;  // the longest a player waits between two looks
constexpr int32_t DeliverySize = 250;

// The slot of a pane that offers Action and shows it.
int FindSlot(const TPane& P, uint8_t Action) {
  for (int Slot = 0; Slot < 13; ++Slot)
    if (P.Actions[Slot] == Action && !P.IsActionHidden(Slot)) return Slot;
  return -1;
}

// What kept a pane's next action from starting.
enum TBlock { bkNone, bkWorkers, bkMaterial, bkMoney };

// Follows a town plan on a mission, one look at a time.
class TExecutor {
 public:
  TExecutor(TMission& M, const TTownPlan& Plan, const TPlayStyle& Style)
      : M(M), Plan(Plan), Style(Style) {}

  void Look() {
    Survey();
    const int32_t RepairMaterial = Repair();
    const TBlock Block = StartPlannedWork();
    OrderMaterial(Block, RepairMaterial);
    TrainWorkers(Block);
    if (Style.AssignSpareWorkers && (Block != bkWorkers || !Style.WaitForWorkers)) AssignSpare();
  }

 private:
  // Starts every repair it can; returns the material the others are waiting for.
  int32_t Repair() {
    int32_t Waiting = 0;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        TPane& P = *M.Pane(X, Y);
        if (!P.Damaged || P.IsBusy()) continue;
        const int Slot = FindSlot(P, akRepair);
        if (Slot < 0) continue;
        if (P.CanStartAction(Slot))
          Start(P, Slot);
        else
          Waiting += P.MaterialNeeded(Slot);
      }
    return Waiting;
  }

  void Start(TPane& P, int Slot) {
    M.SelectPane(P.X, P.Y);  // as a player clicks the pane, then the icon
    P.StartAction(Slot);
  }

  // Brings the next step of every pane up to date; a pane's steps are worked out again only
  // when its kind or upgrades changed.
  void Survey() {
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) {
        const TPane& P = *M.Pane(X, Y);
        TNext& N = Next[X][Y];
        if (N.Known && N.Kind == P.Kind && N.Upgrades == P.Upgrades) continue;
        const auto Steps = StepsTo(P.Kind, P.Upgrades, Plan.Layout[X][Y]);
        N = {true, P.Kind, P.Upgrades, -1, {}};
        if (Steps.empty()) continue;
        N.Step = std::max(0, Plan.StepCount[X][Y] - static_cast<int>(Steps.size()));
        N.What = Steps.front();
      }
  }

  // The next step of pane P when it is entry E's step and P is free to start it.
  const TStep* StepFor(const TPane& P, const TOrderEntry& E) const {
    const TNext& N = Next[E.X][E.Y];
    if (P.IsBusy() || P.Damaged || N.Step != E.Step) return nullptr;
    return &N.What;
  }

  // Starts every step in plan order that can start; stops at the first step that has to wait
  // for material or money (and for workers when the style says so). A step whose pane is
  // busy, damaged or not yet done with the steps before it is passed over.
  TBlock StartPlannedWork() {
    for (const TOrderEntry& E : Plan.Order) {
      TPane& P = *M.Pane(E.X, E.Y);
      const TStep* Found = StepFor(P, E);
      if (!Found) continue;
      const TStep& S = *Found;
      if (!M.OwnsLicense(S.License)) {
        if (M.LicenseState(S.License) != 0) return bkMoney;
        M.BuyLicense(S.License);
      }
      const int Slot = FindSlot(P, S.Action);
      if (Slot < 0) continue;
      if (P.CanStartAction(Slot)) {
        Start(P, Slot);
        continue;
      }
      if (M.Material < S.Material) return bkMaterial;
      if (S.Money > 0 && M.Money < S.Money) return bkMoney;
      if (Style.WaitForWorkers) return bkWorkers;
    }
    return bkNone;
  }

  // Material for the next steps of the plan, less what is in store or on its way.
  int32_t MaterialShortage(int32_t RepairMaterial) const {
    int64_t Need = RepairMaterial;
    int Ahead = 0;
    for (const TOrderEntry& E : Plan.Order) {
      const TStep* S = StepFor(*M.Pane(E.X, E.Y), E);
      if (!S) continue;
      Need += S->Material;
      if (++Ahead >= Style.MaterialLookahead) break;
    }
    if (Ahead == 0) Need = std::max<int64_t>(Need, MaterialGoal());
    const int64_t Coming = int64_t{M.Material} + int64_t{M.MaterialOrders + 1} * DeliverySize;
    return static_cast<int32_t>(std::max<int64_t>(0, Need - Coming));
  }

  int32_t MaterialGoal() const {
    int32_t Target = 0;
    for (int I = Plan.AimsAtTrophy ? 0 : 1; I <= 3; ++I)
      if (M.Goals[I].Kind == gkMaterial) Target = std::max(Target, M.Goals[I].Target);
    return Target;
  }

  void OrderMaterial(TBlock Block, int32_t RepairMaterial) {
    // Money held back for a license or a clearing the plan is waiting for goes first.
    if (Block == bkMoney && RepairMaterial == 0) return;
    for (int32_t Short = MaterialShortage(RepairMaterial); Short > 0 && M.CanOrderMaterial();
         Short -= DeliverySize)
      M.OrderMaterial();
  }

  // Trains up to the plan's number of workers when the plan waits for workers or for nothing,
  // or when the trainings still to come would otherwise not be done in time.
  void TrainWorkers(TBlock Block) {
    // Trainings run one after another, so one in the queue is enough.
    if (M.WorkerOrders >= 1) return;
    const int32_t ToTrain = Plan.WorkerTarget - (M.Workers + M.WorkerOrders + 1);
    if (ToTrain <= 0) return;
    const float Limit = static_cast<float>(M.GoldTime > M.Time ? M.GoldTime : M.Deadline);
    const bool Late = Limit > 0 && M.Time + 7.5f * static_cast<float>(ToTrain) + 20.0f >= Limit;
    if ((Block == bkWorkers || Block == bkNone || Late) && M.CanTrainWorker()) M.TrainWorker();
  }

  // Free workers join running work (up to its limit), the longest work first.
  void AssignSpare() {
    while (M.FreeWorkers > 0) {
      TPane* Best = nullptr;
      float Longest = 0;
      for (int X = 0; X < 5; ++X)
        for (int Y = 0; Y < 5; ++Y) {
          TPane& P = *M.Pane(X, Y);
          if (!P.IsBusy() || P.AssignedWorkers >= P.MaxWorkers) continue;
          const float Left = (P.WorkAmount - P.Progress) / static_cast<float>(P.AssignedWorkers);
          if (Left > Longest) {
            Longest = Left;
            Best = &P;
          }
        }
      if (!Best || Longest < 1.0f) return;
      const int Slot = FindSlot(*Best, akAssignWorker);
      if (Slot < 0 || !Best->CanStartAction(Slot)) return;
      Start(*Best, Slot);
    }
  }

  // A pane's next step as last worked out, and the pane's kind and upgrades at that time.
  struct TNext {
    bool Known = false;
    uint8_t Kind = pkNone;
    uint32_t Upgrades = 0;
    int Step = -1;  // -1: the pane is done
    TStep What;
  };

  TMission& M;
  const TTownPlan& Plan;
  TPlayStyle Style;
  std::array<std::array<TNext, 5>, 5> Next{};
};

// Something changed in the last update that a player would react to at once.
bool SomethingHappened(const TMission& M) {
  if (M.IncomePaid || M.MaterialDelivered || M.WorkerTrained) return true;
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y)
      if (!M.Pane(X, Y)->Sound.empty()) return true;
  return false;
}

// One line of the town's figures, and the next planned step of every pane that waits.
void Trace(const TMission& M, const TTownPlan& Plan) {
  int Busy = 0, Damaged = 0;
  std::string Waiting;
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y) {
      const TPane& P = *M.Pane(X, Y);
      Busy += P.IsBusy();
      Damaged += P.Damaged;
      const auto Steps = StepsTo(P.Kind, P.Upgrades, Plan.Layout[X][Y]);
      if (!P.IsBusy() && !Steps.empty())
        Waiting += " (" + std::to_string(X) + "," + std::to_string(Y) + ")a" +
                   std::to_string(Steps.front().Action);
    }
  std::fprintf(stderr,
               "%7.1f s  money %9d  income %7d  material %5d  workers %3d (%3d free)  busy %2d  "
               "damaged %2d  goals",
               static_cast<double>(M.Time), M.Money, M.Income, M.Material, M.Workers, M.FreeWorkers,
               Busy, Damaged);
  for (const TGoal& G : M.Goals)
    if (G.Kind != gkNone) std::fprintf(stderr, "  %d/%d", G.Current, G.Target);
  std::fprintf(stderr, "  next:%s\n", Waiting.c_str());
}

TGameResult Finish(const TMission& M, bool Won, int64_t Updates) {
  TGameResult R;
  R.Won = Won;
  R.Time = M.Time;
  R.Elapsed = M.ElapsedSeconds();
  R.TimeAward = Won ? M.TimeAward() : 0;
  R.Trophy = Won && M.TrophyReached();
  R.Goals = M.Goals;
  R.Updates = Updates;
  return R;
}

double ProcessCpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

}  // namespace

void StartScenario(TMission& Mission, int32_t Scenario) {
  SeedMissionRandom(static_cast<uint64_t>(Scenario) * 7919u);
  Mission.Setup(Scenario);
  // Closing the start dialog shows the first stage; the skip button runs the rest at once.
  Mission.StartShown = 1;
  Mission.NextStage();
  Mission.SkipStages();
}

TGameResult PlayMission(TMission& Mission, const TTownPlan& Plan, const TPlayStyle& Style,
                        float StopSeconds) {
  TExecutor Player(Mission, Plan, Style);
  const int64_t FramesPerLook =
      std::max<int64_t>(1, static_cast<int64_t>(DecisionSeconds / Style.FrameSeconds + 0.5f));
  const int64_t TraceEvery =
      Style.TraceSeconds > 0
          ? std::max<int64_t>(1, std::lround(Style.TraceSeconds / Style.FrameSeconds))
          : 0;
  int64_t Updates = 0;
  for (;;) {
    // The screen looks at the end state before it advances the mission; a win comes first.
    if (Mission.GoalsReached) return Finish(Mission, true, Updates);
    if (Mission.DeadlineExpired || Mission.Time > StopSeconds)
      return Finish(Mission, false, Updates);
    if (Updates % FramesPerLook == 0 || SomethingHappened(Mission)) Player.Look();
    if (TraceEvery > 0 && Updates % TraceEvery == 0) Trace(Mission, Plan);
    Mission.Update(Style.FrameSeconds);
    ++Updates;
  }
}

double GoalShortfall(const TGameResult& R) {
  double Sum = 0;
  for (int I = 1; I <= 3; ++I) {
    const TGoal& G = R.Goals[I];
    if (G.Kind == gkNone || G.Current >= G.Target) continue;
    Sum += static_cast<double>(G.Target - G.Current) / std::max(1, G.Target);
  }
  return Sum;
}

bool IsBetter(const TGameResult& A, const TGameResult& B) {
  if (A.Won != B.Won) return A.Won;
  if (!A.Won) return GoalShortfall(A) < GoalShortfall(B);
  if (A.TimeAward != B.TimeAward) return A.TimeAward > B.TimeAward;
  if (A.Trophy != B.Trophy) return A.Trophy;
  return A.Time < B.Time;
}

namespace {

using TCandidate = TPlayedPlan;

}  // namespace

float StopTime(const TMission& M) {
  if (Register.Deadline && M.Deadline > 0) return static_cast<float>(M.Deadline) + 1.0f;
  // Without a deadline: well past the silver time, so a slow win still shows.
  return static_cast<float>(std::max(3 * M.SilverTime, 1800));
}

namespace {

// A game needs no more work when it won gold and the trophy (if there is one).
bool IsPerfect(const TGameResult& R, bool HasTrophy) {
  return R.Won && R.TimeAward == 2 && (R.Trophy || !HasTrophy);
}

constexpr float FineFrame = 1.0f / 60;  // the frame of the real program

// Plays a candidate from the start in the real program's frames.
TGameResult PlayFine(int32_t Scenario, const TCandidate& C, float TraceSeconds = 0) {
  TPlayStyle Style = C.Style;
  Style.FrameSeconds = FineFrame;
  Style.TraceSeconds = TraceSeconds;
  TMission M(nullptr);
  StartScenario(M, Scenario);
  return PlayMission(M, C.Plan, Style, StopTime(M));
}

constexpr size_t Lineages = 4;         // plans refined side by side while the game is lost
constexpr int32_t MaxLostChunks = 40;  // refinements in all while it is lost
constexpr int32_t WonChunks = 4;       // refinements of a won game short of gold or trophy

void SortCandidates(std::vector<TCandidate>& Candidates) {
  std::stable_sort(
      Candidates.begin(), Candidates.end(),
      [](const TCandidate& A, const TCandidate& B) { return IsBetter(A.Result, B.Result); });
}

// Plays the best candidates on with small changes, Rounds at a time, and adds what that
// found to the (sorted) candidates. While no game is won, the best few are refined in turn,
// each on from its own best, so that one that is stuck does not hold up the others, until one
// wins (also in the real program's frames) or the rounds run out; a won game short of gold or
// the trophy is refined a few more times for its medal and time.
void Refine(int32_t Scenario, std::vector<TCandidate>& Candidates, int32_t Rounds,
            double& Simulated) {
  if (Candidates.empty() || Rounds <= 0) return;
  TMission Start(nullptr);
  StartScenario(Start, Scenario);
  const bool HasTrophy = Start.Goals[0].Kind != gkNone;
  uint64_t Seed = static_cast<uint64_t>(Scenario) * 131u;
  if (!Candidates.front().Result.Won) {
    std::vector<TCandidate> Lines(Candidates.begin(),
                                  Candidates.begin() + std::min(Lineages, Candidates.size()));
    for (int32_t Chunk = 0; Chunk < MaxLostChunks; ++Chunk) {
      TCandidate& Line = Lines[Chunk % Lines.size()];
      Line = RefinePlan(Scenario, Line, Rounds, ++Seed, Simulated, true);
      // Coarse frames shift events a little: a narrow win must hold in the real frames.
      if (Line.Result.Won && PlayFine(Scenario, Line).Won) break;
    }
    Candidates.insert(Candidates.end(), Lines.begin(), Lines.end());
    SortCandidates(Candidates);
  }
  for (int32_t Chunk = 0; Chunk < WonChunks && !IsPerfect(Candidates.front().Result, HasTrophy);
       ++Chunk) {
    Candidates.push_back(RefinePlan(Scenario, Candidates.front(), Rounds, ++Seed, Simulated));
    SortCandidates(Candidates);
  }
}

// The first search: plans found on the estimate with and without the trophy, with a few
// worker targets, with and without inspecting everything, each played in two styles.
std::vector<TCandidate> SearchCandidates(int32_t Scenario, float FrameSeconds, double& Simulated) {
  TMission Start(nullptr);
  StartScenario(Start, Scenario);
  const float Stop = StopTime(Start);
  std::vector<TCandidate> Candidates;
  for (int Aim = Start.Goals[0].Kind != gkNone ? 1 : 0; Aim >= 0; --Aim)
    for (int Extra : {0, 6, 14})
      for (int Inspect = 0; Inspect < (Start.DamageOn ? 2 : 1); ++Inspect)
        for (uint64_t Seed : {1u}) {
          TPlanSearch Search;
          Search.AimAtTrophy = Aim == 1;
          Search.InspectAll = Inspect == 1;
          Search.ExtraWorkers = Extra;
          Search.Seed = Seed * 977u + static_cast<uint64_t>(Scenario);
          const TTownPlan Plan = SearchPlan(Start, Search);
          for (bool Wait : {true, false}) {
            TPlayStyle Style;
            Style.FrameSeconds = FrameSeconds;
            Style.WaitForWorkers = Wait;
            TMission M(nullptr);
            StartScenario(M, Scenario);
            TCandidate C{Plan, Style, PlayMission(M, Plan, Style, Stop)};
            Simulated += C.Result.Time;
            Candidates.push_back(std::move(C));
          }
        }
  return Candidates;
}

}  // namespace

TScenarioOutcome PlayScenario(int32_t Scenario, float PlanFrameSeconds, float TraceSeconds,
                              int32_t RefineRounds) {
  TScenarioOutcome Outcome;
  TMission Start(nullptr);
  StartScenario(Start, Scenario);
  const float Stop = StopTime(Start);
  std::vector<TCandidate> Candidates =
      SearchCandidates(Scenario, PlanFrameSeconds, Outcome.SimulatedSeconds);
  Outcome.CandidatesTried = static_cast<int32_t>(Candidates.size());
  SortCandidates(Candidates);
  Refine(Scenario, Candidates, RefineRounds, Outcome.SimulatedSeconds);

  // The reported game is played in 1/60 s frames. The coarser frames shift events a little,
  // so the best few candidates are all played again and the best real game is kept.
  bool First = true;
  for (size_t I = 0; I < Candidates.size() && I < 6; ++I) {
    TPlayStyle Style = Candidates[I].Style;
    Style.FrameSeconds = 1.0f / 60;
    Style.TraceSeconds = TraceSeconds;
    TMission M(nullptr);
    StartScenario(M, Scenario);
    const double Before = ProcessCpuSeconds();
    const TGameResult Final = PlayMission(M, Candidates[I].Plan, Style, Stop);
    const double Cpu = ProcessCpuSeconds() - Before;
    Outcome.SimulatedSeconds += Final.Time;
    if (First || IsBetter(Final, Outcome.Final)) {
      Outcome.Final = Final;
      Outcome.Planned = Candidates[I].Result;
      Outcome.FinalCpuSeconds = Cpu;
      Outcome.Plan = Candidates[I].Plan;
      for (int X = 0; X < 5; ++X)
        for (int Y = 0; Y < 5; ++Y) Outcome.EndKinds[X][Y] = M.Pane(X, Y)->Kind;
    }
    First = false;
  }
  return Outcome;
}

double CpuSeconds() {
  return ProcessCpuSeconds();
}

}  // namespace playtest
