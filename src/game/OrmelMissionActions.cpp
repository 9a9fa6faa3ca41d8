// Timed actions on panes, material orders, worker training and licenses.
#include "game/OrmelMission.h"

namespace {

// Any slot outside 0..12 counts as invalid. SlotAction then reads entry 0 of ActionInfos instead
// of indexing Actions out of range.
bool IsValidSlot(int Slot) {
  return Slot >= 0 && Slot < 13;
}

}  // namespace

// Every slot getter below goes through here, so each of them gives a defined result for any int.
// An invalid slot gets the values of action entry 0.
const TActionInfo& TPane::SlotAction(int Slot) const {
  return ActionInfos[IsValidSlot(Slot) ? Actions[Slot] : 0];
}

// Multiplies the pane kind's WorkerFactor by the action's base workers. For example, a factor of 2
// and an action needing 3 workers gives 6.
int32_t TPane::WorkersNeeded(int Slot) const {
  return Info().WorkerFactor * SlotAction(Slot).Workers;
}

int32_t TPane::WorkNeeded(int Slot) const {
  return Info().WorkFactor * SlotAction(Slot).Work;
}

// Material is scaled by WorkFactor, the same factor used for work.
int32_t TPane::MaterialNeeded(int Slot) const {
  return Info().WorkFactor * SlotAction(Slot).Material;
}

int32_t TPane::ActionIcon(int Slot) const {
  return SlotAction(Slot).Icon;
}

int32_t TPane::ActionColor(int Slot) const {
  return SlotAction(Slot).Color;
}

// cpNone is always hidden. Assigning a worker is shown only while busy. Repair is shown only when
// idle and damaged. Demolish is shown whenever idle. Any other completion is shown only when idle
// and undamaged.
bool TPane::IsActionHidden(int Slot) const {
  const TActionInfo& A = SlotAction(Slot);
  switch (A.Completion) {
    case cpNone:
      return true;
    case cpAssignWorker:
      return !IsBusy();
    case cpRepair:
      return IsBusy() || !Damaged;
    case cpDemolish:
      return IsBusy();  // a damaged building can still be demolished
    default:
      return IsBusy() || Damaged;
  }
}

// An extra worker needs one free worker and room below MaxWorkers. Other actions need enough free
// workers and material, the license, and enough money when the action has a price.
bool TPane::CanStartAction(int Slot) const {
  const TActionInfo& A = SlotAction(Slot);
  const TMission& M = *Mission;
  if (A.Completion == cpAssignWorker) return M.FreeWorkers >= 1 && AssignedWorkers < MaxWorkers;
  return M.FreeWorkers >= WorkersNeeded(Slot) && M.Material >= MaterialNeeded(Slot) &&
         M.OwnsLicense(A.License) && (A.Money == 0 || M.Money >= A.Money);
}

// StartAction does not repeat the checks in CanStartAction. It deducts workers, material and money
// directly.
void TPane::StartAction(int Slot) {
  const TActionInfo& A = SlotAction(Slot);
  TMission& M = *Mission;
  if (A.Completion == cpAssignWorker) {
    ++AssignedWorkers;
    --M.FreeWorkers;
    return;
  }
  CurrentAction = A.Kind;
  BaseWorkers = WorkersNeeded(Slot);
  // Integer arithmetic allows half again as many workers: a base of 4 allows 6, and a base of 3
  // allows 4.
  MaxWorkers = BaseWorkers * 3 / 2;
  AssignedWorkers = BaseWorkers;
  M.FreeWorkers -= BaseWorkers;
  WorkAmount = static_cast<float>(WorkNeeded(Slot));
  Progress = 0;
  MaterialUsed = MaterialNeeded(Slot);
  M.Material -= MaterialUsed;
  if (A.Money > 0) M.Money -= A.Money;
  if (A.RemoveAfterStart) Actions[Slot] = akNone;
  // This assignment comes after the removal, so when both are set, NextAction wins.
  if (A.NextAction != akNone) Actions[Slot] = A.NextAction;
}

void TPane::Work(float Steps) {
  // Progress grows by crew size times steps, so 4 workers over 2.5 steps add 10. Completion fires
  // once Progress reaches WorkAmount.
  Progress += static_cast<float>(AssignedWorkers) * Steps;
  if (Progress < WorkAmount) return;
  Complete();
}

void TPane::Complete() {
  TMission& M = *Mission;
  // CurrentAction is read here, before it is reset to akNone at the end of this method.
  const TActionInfo& A = ActionInfos[CurrentAction];
  // The whole crew, including workers added later, goes back to the free pool before ClearWork
  // resets the pane.
  M.FreeWorkers = AddClamped(M.FreeWorkers, AssignedWorkers);
  ClearWork();
  switch (A.Completion) {
    case cpRepair:
      Damaged = 0;
      DamageTimer = RandomDamageDelay();
      break;
    case cpDemolish:
    case cpConstruct:
    case cpClear:
      SetKind(A.TargetKind);
      break;
    case cpUpgrade:
      ApplyUpgrade(A.UpgradeBit);
      break;
    default:
      break;
  }
  Sound = A.FinishSound;
  Effect = A.FinishEffect;
  CurrentAction = akNone;
}

void TPane::ApplyUpgrade(uint8_t Bit) {
  // Out-of-range bits and bits already set return early, so each upgrade's bonuses apply only
  // once.
  if (Bit >= UpgradeCount) return;
  const uint32_t Mask = 1u << Bit;
  if (Upgrades & Mask) return;
  Upgrades |= Mask;
  const TUpgradeInfo& U = UpgradeInfos[Bit];
  if (U.PreventsDamage) {
    Vulnerable = 0;
    DamageTimer = RandomDamageDelay();
    Damaged = 0;
    DamagePhase = 0;
  }
  if (U.IncomeBonus > 0) IncomeBonus += U.IncomeBonus;
  if (U.HappinessBonus > 0) Happiness += U.HappinessBonus;
  // Any later upgrade ends the protection of an inspection; the building can be inspected
  // again.
  const uint32_t Inspected = 1u << upInspected;
  if (Info().Vulnerable && (Upgrades & Inspected) && Bit != upInspected) {
    Upgrades &= ~Inspected;
    // Slot 3 gets the inspect action back, but only for pane kinds whose info marks them
    // vulnerable.
    Actions[3] = akInspect;
    Vulnerable = 1;
  }
}

void TMission::OrderMaterial() {
  Money -= MaterialPrice;
  MaterialOrders = AddClamped(MaterialOrders, 1);
}

void TMission::TrainWorker() {
  Money -= WorkerPrice;
  WorkerOrders = AddClamped(WorkerOrders, 1);
}

// Returns 1 when the license is out of range or not offered, 2 when owned, 0 when affordable, and
// -1 when too dear. For example, Money 30000 against a price of 40000 gives -1.
int32_t TMission::LicenseState(int32_t N) const {
  if (N < 1 || N >= LicenseCount) return 1;
  if (OwnsLicense(N)) return 2;
  if (!((AvailableLicenses >> N) & 1u)) return 1;
  return Money >= LicenseInfos[N].Price ? 0 : -1;
}

// This records ownership and deducts the price. Availability and affordability are what
// LicenseState reports.
void TMission::BuyLicense(int32_t N) {
  if (N < 1 || N >= LicenseCount) return;
  OwnedLicenses |= 1u << N;
  Money -= LicenseInfos[N].Price;
}
