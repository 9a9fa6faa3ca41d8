// Construction of missions and panes, pane kinds, selection and the simulation's random source.
#include "game/OrmelMission.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/EngineRegister.h"
#include "engine/core/EngineTimer.h"
#include "game/OrmelPlayers.h"

namespace {

// xorshift64* with a splitmix64 seed: small, fast and the same on every platform, so a fixed
// seed gives the same town in every build.
struct TMissionRandom {
  uint64_t State = 0;
  bool Seeded = false;

  void Seed(uint64_t Value) {
    Value += 0x9E3779B97F4A7C15ull;
    Value = (Value ^ (Value >> 30)) * 0xBF58476D1CE4E5B9ull;
    Value = (Value ^ (Value >> 27)) * 0x94D049BB133111EBull;
    // The OR keeps State odd and so never zero, a state that xorshift could never leave.
    State = (Value ^ (Value >> 31)) | 1;
    Seeded = true;
  }
  uint64_t Next() {
    // The first draw without SeedMissionRandom seeds from two random_device values, so such games
    // differ from run to run.
    if (!Seeded) Seed((uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
    State ^= State >> 12;
    State ^= State << 25;
    State ^= State >> 27;
    return State * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1): the top 24 bits are exact in a single.
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
};

// One source shared by every pane and mission, so the order of draws decides what a fixed seed
// produces.
TMissionRandom MissionRandom;

}  // namespace

void SeedMissionRandom(uint64_t Seed) {
  MissionRandom.Seed(Seed);
}

float RandomDamageDelay() {
  // A Unit of 0.25 gives -0.25 * 180 + 450 = 405 steps.
  return (MissionRandom.Unit() - 0.5f) * 180.0f + 450.0f;
}

int32_t RandomInt(int32_t Count) {
  // A Count of 1 or less gives 0 without drawing a number.
  if (Count <= 1) return 0;
  return static_cast<int32_t>(MissionRandom.Next() % static_cast<uint64_t>(Count));
}

int32_t AddClamped(int32_t Value, int64_t Amount) {
  // Widening first means 2147483000 + 1000 gives 2147483647 instead of wrapping.
  const int64_t Sum = int64_t{Value} + Amount;
  if (Sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (Sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(Sum);
}

int32_t SafeFloor(float X) {
  if (std::isnan(X)) return 0;
  // 2147483520 is the largest single below 2^31. For example, 3.7 gives 3, 3.5 gives 3 and -0.2
  // gives -1.
  if (X >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  if (X <= -2147483520.0f) return std::numeric_limits<int32_t>::min();
  // The rounding of Floor (X - 0.49999 to the nearest, ties to even), with the subtraction
  // done in double: in single precision 375 - 0.49999 rounds to the tie 374.5 and so to 374.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(X) - 0.49999));
}

float DifficultyIncomeFactor() {
  // Any other difficulty value gets the normal factor.
  if (Register.Difficulty == 1) return 1.25f;
  if (Register.Difficulty == -1) return 0.75f;
  return 1.0f;
}

// ---- TPane ---------------------------------------------------------------------------------

TPane::TPane(TMission* Mission, int32_t X, int32_t Y) : Mission(Mission), X(X), Y(Y) {}

void TPane::SetKind(uint8_t NewKind) {
  Kind = NewKind;
  const TPaneInfo& I = Info();
  // Only kinds with several variants draw a number, so the seeded sequence depends on how many
  // such panes are set.
  Variant = I.VariantCount > 1 ? RandomInt(I.VariantCount) : 0;
  // Only the base bit remains, so a new kind drops every earlier upgrade.
  Upgrades = 1u << upBase;
  // The pane gets its own copy of the kind's 13 action slots.
  std::copy(std::begin(I.Actions), std::end(I.Actions), Actions.begin());
  Vulnerable = I.Vulnerable;
  DamageTimer = RandomDamageDelay();
  Damaged = 0;
  Happiness = I.BaseHappiness;
  IncomeBonus = 0;
}

void TPane::Place(int32_t NewOrientation, uint8_t NewKind, int32_t NewVariant) {
  Orientation = NewOrientation;
  SetKind(NewKind);
  // A variant of -1 keeps the one SetKind drew; the draw happens either way.
  if (NewVariant >= 0) Variant = NewVariant;
  // SetKind runs first, then the action and work are cleared, so a placed pane starts idle.
  CurrentAction = akNone;
  ClearWork();
}

void TPane::ClearWork() {
  AssignedWorkers = 0;
  WorkAmount = 0;
  MaterialUsed = 0;
  BaseWorkers = 0;
  MaxWorkers = 0;
  Progress = 0;
}

std::string TPane::Picture() const {
  return Info().Texture;
}

int32_t TPane::SoundClass() const {
  return IsBusy() ? ActionInfos[CurrentAction].SoundClass : Info().IdleSoundClass;
}

std::string TPane::WorkEffect() const {
  return IsBusy() ? ActionInfos[CurrentAction].WorkEffect : "";
}

float TPane::ProgressFraction() const {
  // No work amount counts as finished. Progress 30 of 120 gives 0.25, and Saturate clamps the
  // result.
  if (WorkAmount <= 0) return 1.0f;
  return Saturate(Progress / WorkAmount);
}

std::string TPane::UpgradeNames() const {
  std::string Names;
  // Bits 1 to 14 become characters 16 to 29, so upGarden (5) gives character 20; the base bit is
  // skipped.
  for (int Bit = 1; Bit < UpgradeCount; ++Bit)
    if (Upgrades & (1u << Bit)) Names += static_cast<char>(15 + Bit);
  return Names;
}

// ---- TMission ------------------------------------------------------------------------------

TMission::TMission(TPlayer* Player) : Player(Player) {
  // Every pane must exist before the neighbour lookup; outside the grid Pane returns null, so edge
  // panes get null neighbours.
  for (int32_t X = 0; X < 5; ++X)
    for (int32_t Y = 0; Y < 5; ++Y) Panes[X][Y] = std::make_unique<TPane>(this, X, Y);
  // The neighbours are stored row by row: the three above, left and right, then the three below.
  static const int Offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                    {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
  ForEachPane([&](TPane& P) {
    for (int I = 0; I < 8; ++I) P.Neighbours[I] = Pane(P.X + Offsets[I][0], P.Y + Offsets[I][1]);
  });
  MaterialPrice = 20000;
  WorkerPrice = 40000;
  HoveredAction = -1;
  HoveredLicense = -1;
  Samples.reserve(MaxTownSamples);
}

TMission::~TMission() = default;

TPane* TMission::Pane(int32_t X, int32_t Y) const {
  if (X < 0 || X > 4 || Y < 0 || Y > 4) return nullptr;
  return Panes[X][Y].get();
}

void TMission::SelectPane(int32_t X, int32_t Y) {
  TPane* P = Pane(X, Y);
  // Picking the selected pane again deselects it, and a point outside the grid clears the
  // selection.
  SelectedPane = (P != nullptr && P == SelectedPane) ? nullptr : P;
}

int32_t TMission::ElapsedSeconds() const {
  // A Time of 59.9 gives 59.
  return SafeFloor(Time);
}

TSoundCounts TMission::CountSoundClasses() const {
  TSoundCounts Counts;
  ForEachPane([&](const TPane& P) {
    const int32_t Class = P.SoundClass();
    // Classes outside 1 to 4 are not counted.
    if (Class >= 1 && Class <= 4) ++Counts.Count[Class];
  });
  if (SelectedPane) Counts.Selected = SelectedPane->SoundClass();
  return Counts;
}

TProgress TMission::ScenarioProgress() const {
  // A mission without a profile reports a new profile's record.
  return Player ? Player->GetProgress(Scenario) : DefaultProgress(Scenario);
}
