// The texts of the mission screen's panels: statistics, time limits, goals, the information
// panel and the license hint. Characters below 32 are icon glyphs of the fonts; character 13
// breaks a line.
#include <charconv>

#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/core/EngineTimer.h"
#include "game/OrmelMission.h"

namespace {

// clang-format off
enum TIconChar : char {
  // Character codes of the icon glyphs. Codes 14 to 19 are not listed because AppendNeeds writes
  // them as 13 plus the service number.
  icMoney = 1, icMaterial = 2, icWorkers = 3, icLicense = 4, icAffordable = 5,
  icNotAffordable = 6, icMissing = 7, icGap = 8, icHappy = 9, icUnhappy = 10, icHouse = 11,
  icBlock = 12, icLineBreak = 13, icResidents = 20, icGoldTime = 22, icSilverTime = 23,
  icDeadline = 24, icTrophy = 26, icGoalOpen = 30, icGoalReached = 31
};
// clang-format on

std::string Chr(int Code) {
  return std::string(1, static_cast<char>(Code));
}

const std::string& Label(TStringId Id) {
  // Returns a reference into Strings, so no copy is made.
  return Strings[Id];
}

void AppendPlain(std::string& Out, int64_t Value) {
  char Digits[24];
  // to_chars writes no terminator, and ptr marks the end of the digits. The 24 characters hold any
  // int64, which needs at most 20 including the sign.
  Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

// The digits of Value with a thousands separator before the last three digits, and before the
// last six too when Separators is 2, as far as the number is long enough.
void AppendSeparated(std::string& Out, int64_t Value, int Separators) {
  char Digits[24];
  const char* End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
  const char* Begin = Digits;
  // A leading minus is copied out first, so the separator positions depend only on the digits.
  if (Value < 0) Out += *Begin++;
  const int Count = static_cast<int>(End - Begin);
  for (int i = 0; i < Count; ++i) {
    const int Left = Count - i;  // digits from this one to the end
    // A separator goes before a digit when the digits left form whole groups of three, within
    // Separators groups. For 1234567 with 2, Left is 6 before '2' and 3 before '5', giving
    // 1,234,567 with the local separator. With 1, the result is 1234,567.
    if (i > 0 && Left % 3 == 0 && Left / 3 <= Separators) Out += ThousandsSeparator;
    Out += Begin[i];
  }
}

// The digits of a money amount: separators before the last three digits from 1000 on, and
// before the last six above 999999.
void AppendMoneyDigits(std::string& Out, int64_t Amount) {
  // For example, 12345 gets one separator and 1234567 gets two. Amounts above 999999999 still get
  // only two, and negative amounts get none.
  AppendSeparated(Out, Amount, Amount > 999999 ? 2 : Amount >= 1000 ? 1 : 0);
}

// Starts a new line of a text of several lines.
void BreakLine(std::string& Text) {
  // Adds the break only between lines, so a text never starts with one.
  if (!Text.empty()) Text += static_cast<char>(icLineBreak);
}

void AppendSignedHappiness(std::string& Out, int32_t Value) {
  // Zero counts as positive, so 0 becomes +0 with the happy icon.
  if (Value >= 0) Out += '+';
  AppendPlain(Out, Value);
  Out += ' ';
  Out += static_cast<char>(Value >= 0 ? icHappy : icUnhappy);
}

void AppendBracket(std::string& Out, int Id) {
  // Ids outside the string table, or with empty text, add nothing, not even the brackets.
  if (Id <= sidNone || Id >= sidCount || Strings[Id].empty()) return;
  Out += '(';
  Out += Strings[Id];
  Out += ')';
}

// When both values are equal and nonzero, one number is followed by both icons. For example, 2 and
// 2 give +2, then the house and block icons. With 2 and -1, the two numbers are separated by a
// comma. With both values 0, only the label is written.
void AppendAffect(std::string& Out, int32_t ToHouses, int32_t ToBlocks) {
  Out += Label(sidLabelAffect);
  Out += ' ';
  if (ToHouses != 0) {
    AppendSignedHappiness(Out, ToHouses);
    Out += ' ';
    Out += static_cast<char>(icHouse);
    if (ToBlocks != 0 && ToBlocks != ToHouses) Out += ", ";
  }
  if (ToBlocks == 0) return;
  if (ToBlocks == ToHouses)
    Out += ' ';  // one value for both
  else {
    AppendSignedHappiness(Out, ToBlocks);
    Out += ' ';
  }
  Out += static_cast<char>(icBlock);
}

void AppendCost(std::string& Out, int Kind, bool Affordable) {
  static const char Icons[] = {icMoney, icMaterial, icWorkers, icLicense};
  static const TStringId Labels[] = {sidLabelCost, sidLabelMaterial, sidLabelWorkers};
  // Kinds 0 to 2 are money, material and workers, each with a label. Any other kind gives the
  // license icon with no label, and the caller appends the license name.
  const int K = Kind >= 0 && Kind <= 2 ? Kind : 3;
  Out += Icons[K];
  Out += static_cast<char>(icGap);
  Out += static_cast<char>(Affordable ? icAffordable : icNotAffordable);
  if (K < 3) Out += Label(Labels[K]);
}

// The range of a goal kind the game picks targets from: "(min - max)".
void AppendRange(std::string& Out, const TGoalInfo& G, bool MoneyLike, bool Grouped) {
  auto Number = [&](int64_t V) {
    if (MoneyLike)
      AppendMoneyDigits(Out, V);
    else if (Grouped)
      AppendGrouped(Out, V);
    else
      AppendPlain(Out, V);
  };
  if (MoneyLike) Out += CurrencySymbol;
  Out += '(';
  Number(G.Min);
  Out += " - ";
  Number(G.Max);
  Out += ')';
}

void AppendGoal(std::string& Out, uint8_t Kind, int32_t Count) {
  // An unknown goal kind falls back to entry 0 of GoalInfos.
  const TGoalInfo& G = GoalInfos[Kind < GoalKindCount ? Kind : 0];
  const bool MoneyLike = G.Measure == msMoney || G.Measure == msIncome;
  const bool Grouped = G.Measure == msResidents || G.Measure == msMaterial;
  Out += static_cast<char>(G.IconCode);
  Out += ' ';
  // Only ranged goals show a number. A count of zero or less shows the whole range the target is
  // picked from, in place of the target.
  if (G.Ranged) {
    if (Count <= 0)
      AppendRange(Out, G, MoneyLike, Grouped);
    else if (MoneyLike)
      AppendMoney(Out, Count);
    else if (Grouped)
      AppendGrouped(Out, Count);
    else
      AppendPlain(Out, Count);
    Out += ' ';
  }
  Out += Strings[G.NameId];
}

void AppendNeeds(std::string& Out, const TMission& M, int32_t Count) {
  Out += Label(sidLabelNeeds);
  Out += ' ';
  // Stops after six services, whatever Count says.
  for (int Service = 1; Service <= Count && Service <= 6; ++Service) {
    Out += static_cast<char>(13 + Service);
    Out += static_cast<char>(icGap);
    Out += static_cast<char>(M.ServiceCount[Service] > 0 ? icAffordable : icMissing);
  }
}

// "Label value" lines, the most common form of a detail line.
void AppendLabelled(std::string& Out, TStringId Id) {
  Out += Label(Id);
  Out += ' ';
}

// Hands out the lines of a panel one after another from a starting line; nil once full.
struct TLineFiller {
  TInfoStrings& Lines;
  size_t Next;
  // Returns null once Next reaches the end, so any later lines are dropped. Callers place Add last
  // in their condition, so a line is taken only when it will be written.
  std::string* Add() { return Next < Lines.size() ? &Lines[Next++] : nullptr; }
};

int32_t WithDifficulty(int32_t Amount) {
  return SafeFloor(static_cast<float>(Amount) * DifficultyIncomeFactor());
}

template <typename TAppend>
std::string Composed(TAppend&& Append) {
  std::string Text;
  Append(Text);
  return Text;
}

}  // namespace

void AppendMoney(std::string& Out, int64_t Amount) {
  Out += CurrencySymbol;
  AppendMoneyDigits(Out, Amount);
}

void AppendGrouped(std::string& Out, int64_t Value) {
  // Adds at most one separator, for magnitudes from 1000 in either sign. So 1234567 shows as 1234,
  // then the separator, then 567.
  AppendSeparated(Out, Value, Value >= 1000 || Value <= -1000 ? 1 : 0);
}

std::string FormatMoney(int64_t Amount) {
  return Composed([&](std::string& S) { AppendMoney(S, Amount); });
}

std::string FormatGrouped(int64_t Value) {
  return Composed([&](std::string& S) { AppendGrouped(S, Value); });
}

std::string FormatSignedHappiness(int32_t Value) {
  return Composed([&](std::string& S) { AppendSignedHappiness(S, Value); });
}

std::string BracketText(int Id) {
  return Composed([&](std::string& S) { AppendBracket(S, Id); });
}

std::string AffectText(int32_t ToHouses, int32_t ToBlocks) {
  return Composed([&](std::string& S) { AppendAffect(S, ToHouses, ToBlocks); });
}

std::string CostText(int Kind, bool Affordable) {
  return Composed([&](std::string& S) { AppendCost(S, Kind, Affordable); });
}

std::string FormatGoal(uint8_t Kind, int32_t Count) {
  return Composed([&](std::string& S) { AppendGoal(S, Kind, Count); });
}

std::string TMission::NeedsText(int32_t Count) const {
  return Composed([&](std::string& S) { AppendNeeds(S, *this, Count); });
}

void TMission::GetStatsTexts(TStats& Lines) const {
  // All lines are cleared first. Line moves on after each filled line, so a disabled happiness
  // line leaves no gap before residents.
  for (std::string& Line : Lines) Line.clear();
  std::string* Line = Lines.data();
  *Line += static_cast<char>(icMoney);
  *Line += ' ';
  AppendLabelled(*Line, sidLabelIncome);
  AppendMoney(*Line++, Income);
  if (HappinessOn) {
    *Line += static_cast<char>(icHappy);
    *Line += ' ';
    AppendLabelled(*Line, sidLabelHappiness);
    AppendPlain(*Line++, Happiness);
  }
  if (ResidentsOn) {
    *Line += static_cast<char>(icResidents);
    *Line += ' ';
    AppendLabelled(*Line, sidLabelResidents);
    AppendGrouped(*Line, Residents);
  }
}

std::string TMission::GetTimeText() const {
  return Composed([&](std::string& S) { GetTimeText(S); });
}

void TMission::GetTimeText(std::string& Text) const {
  Text.clear();
  auto TimeLine = [&](TIconChar Icon, TStringId Id, int32_t Seconds) {
    BreakLine(Text);
    Text += static_cast<char>(Icon);
    Text += ' ';
    AppendLabelled(Text, Id);
    Text += FormatTime(Seconds);
  };
  const int32_t Elapsed = ElapsedSeconds();
  // At most one medal time is shown: gold while it can still be reached, otherwise silver while
  // that can. A limit of 0 counts as no limit.
  if (GoldTime > 0 && Elapsed < GoldTime)
    TimeLine(icGoldTime, sidLabelGoldTime, GoldTime);
  else if (SilverTime > 0 && Elapsed < SilverTime)
    TimeLine(icSilverTime, sidLabelSilverTime, SilverTime);
  // The deadline is shown only when the deadline setting is on and the mission has a positive
  // deadline.
  if (Register.Deadline && Deadline > 0) TimeLine(icDeadline, sidLabelDeadline, Deadline);
  // Goals[0] is shown as the trophy goal, and a trophy kind of gkNone ends the text here.
  const TGoal& Trophy = Goals[0];
  if (Trophy.Kind == gkNone) return;
  BreakLine(Text);
  Text += static_cast<char>(icTrophy);
  // A reached trophy gets the affordable icon after a gap, in place of the plain space.
  if (Trophy.Reached) {
    Text += static_cast<char>(icGap);
    Text += static_cast<char>(icAffordable);
  } else {
    Text += ' ';
  }
  AppendLabelled(Text, sidLabelTrophyGoal);
  AppendGoal(Text, Trophy.Kind, Trophy.Target);
}

std::string TMission::GetGoalsText() const {
  return Composed([&](std::string& S) { GetGoalsText(S); });
}

void TMission::GetGoalsText(std::string& Text) const {
  Text.clear();
  // Goals 1 to 3 each get their own line, and unused goal slots are skipped.
  for (int I = 1; I <= 3; ++I) {
    const TGoal& Goal = Goals[I];
    if (Goal.Kind == gkNone) continue;
    BreakLine(Text);
    Text += static_cast<char>(Goal.Reached ? icGoalReached : icGoalOpen);
    Text += ' ';
    AppendGoal(Text, Goal.Kind, Goal.Target);
    const TGoalInfo& G = GoalInfos[Goal.Kind < GoalKindCount ? Goal.Kind : 0];
    // The current count is appended in brackets only for ranged goals measured as a count or an
    // upgraded count.
    if (!G.Ranged || (G.Measure != msCount && G.Measure != msCountUpgraded)) continue;
    Text += " (";
    AppendLabelled(Text, sidLabelYouHave);
    AppendPlain(Text, Goal.Current);
    Text += ')';
  }
}

std::string TMission::GetLicenseText() const {
  const int32_t N = HoveredLicense;
  // License 0 and any out-of-range hover give an empty text.
  if (N < 1 || N >= LicenseCount) return "";
  const TLicenseInfo& L = LicenseInfos[N];
  std::string Text = Strings[L.NameId] + Chr(icLineBreak);
  if (OwnsLicense(N)) return Text + Label(sidLabelOwned);
  // Bit N of AvailableLicenses marks license N as buyable. Its price is then shown with the icon
  // for whether the player's money covers it.
  if ((AvailableLicenses >> N) & 1u)
    return Text + CostText(0, Money >= L.Price) + " " + FormatMoney(L.Price);
  return Text + Label(sidLabelLocked);
}

void TMission::GetInfoTexts(TInfoStrings& Lines) const {
  for (std::string& Line : Lines) Line.clear();
  const int32_t E = HoveredAction;
  // Hovered values 13 and 14 are the material and worker orders, and 15 to 21 are the fixed
  // buttons looked up at E - 15. Values 0 to 12 are action slots of the selected pane. Anything
  // else, including -1, describes the selected pane itself.
  if (E == 13 || E == 14) {
    const bool Material = E == 13;
    const int32_t Price = Material ? MaterialPrice : WorkerPrice;
    Lines[0] = Strings[Material ? sidActionNameOrderMaterial : sidActionNameTrainWorker];
    AppendBracket(Lines[1], Material ? sidActionHintOrderMaterial : sidActionHintTrainWorker);
    AppendCost(Lines[2], 0, Money >= Price);
    Lines[2] += ' ';
    AppendMoney(Lines[2], Price);
  } else if (E >= 15 && E <= 21) {
    static const TStringId Names[] = {
        sidActionNameBuyLicense, sidActionNamePause, sidActionNameExit,      sidActionNameRestart,
        sidActionNameOptions,    sidActionNameHelp,  sidActionNameCollecting};
    static const TStringId Hints[] = {
        sidActionHintBuyLicense, sidActionHintPause, sidActionHintExit,      sidActionHintRestart,
        sidActionHintOptions,    sidActionHintHelp,  sidActionHintCollecting};
    Lines[0] = Strings[Names[E - 15]];
    AppendBracket(Lines[1], Hints[E - 15]);
  } else if (E >= 0 && E <= 12) {
    if (SelectedPane) ActionInfoTexts(Lines, *SelectedPane);
  } else if (SelectedPane) {
    PaneInfoTexts(Lines, *SelectedPane);
  }
}

void TMission::ActionInfoTexts(TInfoStrings& Lines, const TPane& P) const {
  const int Slot = HoveredAction;
  // An unknown action kind in the slot falls back to entry 0 of ActionInfos.
  const TActionInfo& A = ActionInfos[P.Actions[Slot] < ActionKindCount ? P.Actions[Slot] : 0];
  if (A.Kind == akNone) return;  // an empty slot has nothing to describe
  Lines[0] = Strings[A.NameId];
  AppendBracket(Lines[1], A.HintId);
  // Worker-assigning actions show their worker counts and a status line instead of costs.
  if (A.Completion == cpAssignWorker) {
    AppendLabelled(Lines[2], sidLabelAssignedWorkers);
    AppendPlain(Lines[2], P.AssignedWorkers);
    AppendLabelled(Lines[3], sidLabelMaxWorkers);
    AppendPlain(Lines[3], P.MaxWorkers);
    // A full pane takes precedence over the message for having no free workers.
    if (P.AssignedWorkers == P.MaxWorkers)
      Lines[4] = Label(sidLabelMaxWorkersAssigned);
    else if (FreeWorkers == 0)
      Lines[4] = Label(sidLabelNoWorkers);
    return;
  }
  // The material cost is shown only when positive, but the worker cost is always shown, even when
  // it is 0.
  const int32_t Workers = P.WorkersNeeded(Slot), Taken = P.MaterialNeeded(Slot);
  if (Taken > 0) {
    AppendCost(Lines[2], 1, Material >= Taken);
    Lines[2] += ' ';
    AppendGrouped(Lines[2], Taken);
    Lines[2] += "    ";
  }
  AppendCost(Lines[2], 2, FreeWorkers >= Workers);
  Lines[2] += ' ';
  AppendPlain(Lines[2], Workers);
  if (A.License != lcNone) {
    AppendCost(Lines[3], 3, OwnsLicense(A.License));
    Lines[3] += Strings[LicenseInfos[A.License].NameId];
  } else if (A.Money > 0) {
    AppendCost(Lines[3], 0, Money >= A.Money);
    Lines[3] += ' ';
    AppendMoney(Lines[3], A.Money);
  }
  TLineFiller Filler{Lines, 4};
  std::string* Line;
  if (A.Completion == cpConstruct) {
    const TPaneInfo& K = PaneInfos[A.TargetKind];
    // For a construction, the lines describe the pane that will be built. Rent and income per
    // resident are shown with the difficulty factor applied.
    if (HappinessOn && (K.ToHouses != 0 || K.ToBlocks != 0) && (Line = Filler.Add()))
      AppendAffect(*Line, K.ToHouses, K.ToBlocks);
    if (K.Rent > 0 && (Line = Filler.Add())) {
      AppendLabelled(*Line, sidLabelRentalIncome);
      AppendMoney(*Line, WithDifficulty(K.Rent));
    }
    if (K.PerResident > 0 && (Line = Filler.Add())) {
      AppendLabelled(*Line, sidLabelIncomePerResident);
      AppendMoney(*Line, WithDifficulty(K.PerResident));
    }
    if (HappinessOn && K.BaseHappiness != 0 && (Line = Filler.Add())) {
      AppendLabelled(*Line, sidLabelHappiness);
      AppendSignedHappiness(*Line, K.BaseHappiness);
    }
    if (ResidentsOn && K.Residents > 0 && (Line = Filler.Add())) {
      AppendLabelled(*Line, sidLabelResidents);
      AppendGrouped(*Line, K.Residents);
    }
  } else if (A.Completion == cpUpgrade) {
    // For an upgrade, the lines list the effects of the upgrade bit the action sets.
    const TUpgradeInfo& U = UpgradeInfos[A.UpgradeBit];
    if (U.PreventsDamage && (Line = Filler.Add())) *Line += Label(sidLabelPreventDamage);
    if (U.IncomeBonus > 0 && (Line = Filler.Add())) {
      AppendLabelled(*Line, sidLabelIncomeBonus);
      AppendPlain(*Line, U.IncomeBonus);
      *Line += '%';
    }
    if (HappinessOn && U.HappinessBonus > 0 && (Line = Filler.Add())) {
      AppendLabelled(*Line, sidLabelHappinessBonus);
      AppendSignedHappiness(*Line, U.HappinessBonus);
    }
  }
}

void TMission::PaneInfoTexts(TInfoStrings& Lines, const TPane& P) const {
  const TPaneInfo& K = P.Info();
  Lines[0] = Strings[K.NameId];
  // A busy pane shows only the progress text of its current action and its worker counts.
  if (P.IsBusy()) {
    AppendBracket(Lines[1], ActionInfos[P.CurrentAction].ProgressId);
    AppendLabelled(Lines[2], sidLabelAssignedWorkers);
    AppendPlain(Lines[2], P.AssignedWorkers);
    AppendLabelled(Lines[3], sidLabelMaxWorkers);
    AppendPlain(Lines[3], P.MaxWorkers);
    return;
  }
  // A damaged pane shows the damage hint in place of its usual hint.
  AppendBracket(Lines[1], P.Damaged ? sidPaneHintDamaged : K.HintId);
  TLineFiller Filler{Lines, 2};
  std::string* Line;
  if (HappinessOn && (K.ToHouses != 0 || K.ToBlocks != 0) && (Line = Filler.Add()))
    AppendAffect(*Line, K.ToHouses, K.ToBlocks);
  // A damaged pane gets no income or needs line. The income shown is the pane's current
  // IncomeAmount with the difficulty factor applied, not the rent from the table.
  if (!P.Damaged && (K.Rent > 0 || K.PerResident > 0) && (Line = Filler.Add())) {
    AppendLabelled(*Line, sidLabelIncome);
    AppendMoney(*Line, WithDifficulty(P.IncomeAmount()));
  }
  if (HappinessOn && !P.Damaged && K.Needs > 0 && (Line = Filler.Add()))
    AppendNeeds(*Line, *this, K.Needs);
  if (ResidentsOn && K.Residents > 0 && (Line = Filler.Add())) {
    AppendLabelled(*Line, sidLabelResidents);
    AppendGrouped(*Line, K.Residents);
  }
}
