// The saved form of a mission, and the byte streams it is written with.
#include "game/OrmelMissionStream.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "game/OrmelMission.h"

// The message of every exception thrown for a short or invalid stream, both by Need and by Check.
const char* const StreamReadError = "Stream read error";

// ---- Streams -------------------------------------------------------------------------------

void TStreamWriter::WriteUInt32(uint32_t Value) {
  // Writes the low byte first, so 0x12345678 becomes 78 56 34 12. ReadUInt32 reassembles the bytes
  // in the same order.
  for (int Shift = 0; Shift < 32; Shift += 8) Bytes.push_back(static_cast<uint8_t>(Value >> Shift));
}

void TStreamWriter::WriteSingle(float Value) {
  uint32_t Bits;
  // Copies the float's bit pattern, so NaN and infinity survive the round trip. ValidateLoaded
  // therefore has to reject them after reading.
  std::memcpy(&Bits, &Value, sizeof Bits);
  WriteUInt32(Bits);
}

void TStreamWriter::WriteBytes(const void* Data, size_t Count) {
  const auto* From = static_cast<const uint8_t*>(Data);
  Bytes.insert(Bytes.end(), From, From + Count);
}

void TStreamReader::Need(size_t Count) const {
  // Throws before any byte is consumed, so a failed read leaves Position where it was.
  if (Count > Remaining()) throw std::runtime_error(StreamReadError);
}

uint8_t TStreamReader::ReadByte() {
  Need(1);
  return Data[Position++];
}

uint32_t TStreamReader::ReadUInt32() {
  Need(4);
  uint32_t Value = 0;
  // Each byte is widened to 32 bits before shifting, so the shift by 24 does not happen in a
  // narrower promoted type.
  for (int I = 0; I < 4; ++I) Value |= uint32_t{Data[Position + I]} << (8 * I);
  Position += 4;
  return Value;
}

float TStreamReader::ReadSingle() {
  const uint32_t Bits = ReadUInt32();
  float Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

void TStreamReader::ReadBytes(void* Target, size_t Count) {
  Need(Count);
  // memcpy is skipped for a count of 0, so a null Target with a zero count is never passed to it.
  if (Count) std::memcpy(Target, Data + Position, Count);
  Position += Count;
}

std::string TStreamReader::ReadString(size_t Count) {
  Need(Count);
  // The string keeps all Count bytes, including any zero bytes inside them.
  std::string Text(reinterpret_cast<const char*>(Data + Position), Count);
  Position += Count;
  return Text;
}

// ---- Mission form --------------------------------------------------------------------------

namespace {

// The stream has no tags or lengths, so the field order here must match ReadPane exactly. Adding a
// field means adding it to both functions at the same place, which changes the layout that
// existing saves were written with.
void WritePane(TStreamWriter& S, const TPane& P) {
  S.WriteInt32(P.Orientation);
  S.WriteByte(P.Kind);
  S.WriteInt32(P.Variant);
  S.WriteUInt32(P.Upgrades);
  // Actions is written as its raw contents with no count in front. ReadPane reads back as many
  // bytes as its own Actions holds.
  S.WriteBytes(P.Actions.data(), P.Actions.size());
  S.WriteByte(P.Vulnerable);
  S.WriteSingle(P.DamageTimer);
  S.WriteByte(P.Damaged);
  S.WriteSingle(P.DamagePhase);
  S.WriteInt32(P.Happiness);
  S.WriteInt32(P.IncomeBonus);
  S.WriteByte(P.CurrentAction);
  S.WriteInt32(P.AssignedWorkers);
  S.WriteSingle(P.WorkAmount);
  S.WriteInt32(P.MaterialUsed);
  S.WriteInt32(P.BaseWorkers);
  S.WriteInt32(P.MaxWorkers);
  S.WriteSingle(P.Progress);
}

// Reads the fields straight into P without checks. ValidateLoaded checks them only after the whole
// mission is read, so a throw midway leaves P partly overwritten.
void ReadPane(TStreamReader& S, TPane& P) {
  P.Orientation = S.ReadInt32();
  P.Kind = S.ReadByte();
  P.Variant = S.ReadInt32();
  P.Upgrades = S.ReadUInt32();
  S.ReadBytes(P.Actions.data(), P.Actions.size());
  P.Vulnerable = S.ReadByte();
  P.DamageTimer = S.ReadSingle();
  P.Damaged = S.ReadByte();
  P.DamagePhase = S.ReadSingle();
  P.Happiness = S.ReadInt32();
  P.IncomeBonus = S.ReadInt32();
  P.CurrentAction = S.ReadByte();
  P.AssignedWorkers = S.ReadInt32();
  P.WorkAmount = S.ReadSingle();
  P.MaterialUsed = S.ReadInt32();
  P.BaseWorkers = S.ReadInt32();
  P.MaxWorkers = S.ReadInt32();
  P.Progress = S.ReadSingle();
}

void Check(bool Condition) {
  if (!Condition) throw std::runtime_error(StreamReadError);
}

// Singles of a saved game are finite and far from the ends of the int32 range.
bool SaneSingle(float Value) {
  // The bound 1.0e9 is below INT32_MAX, which is about 2.1e9, so flooring any accepted value fits
  // an int32.
  return std::isfinite(Value) && std::fabs(Value) <= 1.0e9f;
}

bool InRange(int64_t Value, int64_t Lo, int64_t Hi) {
  return Value >= Lo && Value <= Hi;
}

// Generous limits: far above anything a game reaches, low enough that no arithmetic of the
// tick can overflow.
constexpr int64_t MaxCount = 1000000;
constexpr int64_t MaxSeconds = 100000000;

void ValidatePane(const TPane& P) {
  // Orientation must be one of four values, 0 to 3. Variant must fit a byte, and Kind must be a
  // known pane kind.
  Check(InRange(P.Orientation, 0, 3) && P.Kind < PaneKindCount && InRange(P.Variant, 0, 255));
  for (uint8_t Action : P.Actions) Check(Action < ActionKindCount);
  Check(P.CurrentAction < ActionKindCount);
  Check(SaneSingle(P.DamageTimer) && SaneSingle(P.DamagePhase) && SaneSingle(P.WorkAmount) &&
        SaneSingle(P.Progress));
  Check(InRange(P.Happiness, -MaxCount, MaxCount) && InRange(P.IncomeBonus, -MaxCount, MaxCount));
  // The worker counts are capped at MaxCount, while MaterialUsed may be any non-negative int32.
  Check(InRange(P.AssignedWorkers, 0, MaxCount) && InRange(P.BaseWorkers, 0, MaxCount) &&
        InRange(P.MaxWorkers, 0, MaxCount) && InRange(P.MaterialUsed, 0, INT32_MAX));
}

}  // namespace

// Writes the panes first, in ForEachPane order, then the selection, then the mission fields.
// LoadFromStream must read everything in exactly this order.
void TMission::SaveToStream(TStreamWriter& S) const {
  ForEachPane([&](const TPane& P) { WritePane(S, P); });
  // The selection is saved as a flag followed by the pane's coordinates. Loading restores it
  // through SelectPane.
  S.WriteByte(SelectedPane ? 1 : 0);
  if (SelectedPane) {
    S.WriteInt32(SelectedPane->X);
    S.WriteInt32(SelectedPane->Y);
  }
  S.WriteInt32(Scenario);
  S.WriteSingle(Time);
  S.WriteInt32(GoldTime);
  S.WriteInt32(SilverTime);
  S.WriteInt32(Deadline);
  S.WriteByte(DeadlineExpired);
  S.WriteSingle(PayoutTimer);
  S.WriteByte(GoalsReached);
  for (const TGoal& G : Goals) {
    S.WriteByte(G.Kind);
    S.WriteByte(G.Reached);
    // Two zero bytes follow the kind and reached flag of each goal. LoadFromStream reads these
    // bytes and discards them.
    S.WriteByte(0);
    S.WriteByte(0);
    S.WriteInt32(G.Target);
    S.WriteInt32(G.Current);
  }
  S.WriteInt32(Money);
  S.WriteInt32(Income);
  S.WriteSingle(IncomeAccumulator);
  S.WriteInt32(ReservedInt);
  S.WriteSingle(ReservedSingle);
  S.WriteInt32(Residents);
  // Only services 1 to 6 are saved, so element 0 of ServiceCount is not written.
  for (int Service = 1; Service <= 6; ++Service) S.WriteInt32(ServiceCount[Service]);
  S.WriteInt32(Happiness);
  S.WriteInt32(Material);
  S.WriteInt32(MaterialOrders);
  S.WriteSingle(MaterialProgress);
  S.WriteInt32(Workers);
  S.WriteInt32(FreeWorkers);
  S.WriteInt32(WorkerOrders);
  S.WriteSingle(WorkerProgress);
  S.WriteUInt32(OwnedLicenses);
  S.WriteUInt32(AvailableLicenses);
  S.WriteByte(StartShown);
  // Both stage values are saved, but loading resumes from ResumeStage and overwrites StageIndex
  // with it.
  S.WriteInt32(StageIndex);
  S.WriteInt32(ResumeStage);
  S.WriteByte(DamageOn);
  S.WriteByte(HappinessOn);
  S.WriteByte(ResidentsOn);
}

void TMission::LoadFromStream(TStreamReader& S) {
  ForEachPane([&](TPane& P) { ReadPane(S, P); });
  // Cleared first so that a save without a selection leaves no pane selected.
  SelectedPane = nullptr;
  // Only the byte value 1 is followed by coordinates, matching the 0 or 1 that SaveToStream
  // writes. Any other value means no selection.
  if (S.ReadByte() == 1) {
    const int32_t X = S.ReadInt32();
    const int32_t Y = S.ReadInt32();
    SelectPane(X, Y);
  }
  Scenario = S.ReadInt32();
  Time = S.ReadSingle();
  GoldTime = S.ReadInt32();
  SilverTime = S.ReadInt32();
  Deadline = S.ReadInt32();
  DeadlineExpired = S.ReadByte();
  PayoutTimer = S.ReadSingle();
  GoalsReached = S.ReadByte();
  for (TGoal& G : Goals) {
    G.Kind = S.ReadByte();
    G.Reached = S.ReadByte();
    S.ReadByte();
    S.ReadByte();
    G.Target = S.ReadInt32();
    G.Current = S.ReadInt32();
  }
  Money = S.ReadInt32();
  Income = S.ReadInt32();
  IncomeAccumulator = S.ReadSingle();
  ReservedInt = S.ReadInt32();
  ReservedSingle = S.ReadSingle();
  Residents = S.ReadInt32();
  for (int Service = 1; Service <= 6; ++Service) ServiceCount[Service] = S.ReadInt32();
  Happiness = S.ReadInt32();
  Material = S.ReadInt32();
  MaterialOrders = S.ReadInt32();
  MaterialProgress = S.ReadSingle();
  Workers = S.ReadInt32();
  FreeWorkers = S.ReadInt32();
  WorkerOrders = S.ReadInt32();
  WorkerProgress = S.ReadSingle();
  OwnedLicenses = S.ReadUInt32();
  AvailableLicenses = S.ReadUInt32();
  StartShown = S.ReadByte();
  StageIndex = S.ReadInt32();
  ResumeStage = S.ReadInt32();
  DamageOn = S.ReadByte();
  HappinessOn = S.ReadByte();
  ResidentsOn = S.ReadByte();
  // Runs after every field has been read. A failure throws with the mission already holding the
  // values that were read.
  ValidateLoaded();
  OwnedLicenses |= 1u;  // "no license needed" is always owned
  // Resumes from the saved resume point. SetupStages needs this value in StageIndex to decide
  // whether scenario 6 keeps its rows.
  StageIndex = ResumeStage;
  SetupStages(Scenario);
  // A stage index the stage list cannot hold means the tutorial is over.
  const int32_t StageCount = static_cast<int32_t>(Stages.size());
  // Clamped only after SetupStages, because only then is the list length known. For example, a
  // saved index of 25 in a list of 19 stages becomes 0.
  if (StageIndex < 0 || StageIndex >= StageCount) StageIndex = 0;
  if (ResumeStage < 0 || ResumeStage >= StageCount) ResumeStage = 0;
  // MessageUnread is not saved, so it is recomputed here from the restored stage.
  MessageUnread = StageShowsMessage() ? 1 : 0;
}

// Checks the values read from the stream against their ranges and throws StreamReadError on the
// first one that fails.
void TMission::ValidateLoaded() const {
  ForEachPane([](const TPane& P) { ValidatePane(P); });
  // The scenario number must lie between 1 and ScenarioCount.
  Check(InRange(Scenario, 1, ScenarioCount));
  Check(SaneSingle(Time) && Time >= 0 && SaneSingle(PayoutTimer) && SaneSingle(IncomeAccumulator) &&
        SaneSingle(ReservedSingle) && SaneSingle(MaterialProgress) && SaneSingle(WorkerProgress));
  Check(InRange(GoldTime, 0, MaxSeconds) && InRange(SilverTime, 0, MaxSeconds) &&
        InRange(Deadline, 0, MaxSeconds));
  // Each goal kind must be below GoalKindCount.
  for (const TGoal& G : Goals) Check(G.Kind < GoalKindCount);
  Check(InRange(Residents, 0, MaxCount));
  for (int Service = 1; Service <= 6; ++Service) Check(InRange(ServiceCount[Service], 0, MaxCount));
}
