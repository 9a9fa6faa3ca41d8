/*
 * Turns typed goal targets into numbers and runs the goal-picking dialog. GoalCountFromText trims
 * the text, strips the localized separator and currency symbol, drops blanks that group digits by
 * three, reads a saturating whole number and clamps it to the kind's GoalInfos range. The dialog's
 * 36 numbered links map straight to goal kinds 1..36. A kind without a range is added at once with
 * a count of 1. A ranged kind is kept in Kind, a DialogCallback is set and the Input dialog opens;
 * its OK later calls GoalCountEntered, which adds the goal with the parsed count.
 */
#include "screens/OrmelGuiDialogGoal.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelMission.h"
#include "screens/OrmelGuiDialogFrame.h"
#include "screens/OrmelGuiDialogStart.h"

namespace {

// The buttons are named "1".."36" after the goal kind they stand for; ChooseGoal reads the kind
// back from the name.
constexpr int kGoalButtons = 36;
// Kinds 1..18 fill the left column, 19..36 the right one, each row 25 high.
constexpr int kGoalsPerColumn = 18;

void RemoveAll(std::string& Text, const std::string& Part) {
  if (Part.empty()) return;
  // Searching again from At rather than past it catches parts that only meet after an erase:
  // removing "ab" from "aabb" leaves "ab", and the next search removes that too.
  for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At))
    Text.erase(At, Part.size());
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool IsGroupBlank(char C) {
  return C == ' ';
}

// A no-break space groups digits as a space does.
void ReplaceNoBreakSpaces(std::string& Text) {
  const std::string NoBreakSpace = "\xC2\xA0";
  for (size_t At = Text.find(NoBreakSpace); At != std::string::npos; At = Text.find(NoBreakSpace, At))
    Text.replace(At, NoBreakSpace.size(), " ");
}

// Blanks that group the digits by thousands ("1 234", "12 345 678") go; a blank anywhere
// else stays and makes the number unreadable, as a typing slip should.
void RemoveGroupBlanks(std::string& Text) {
  // Every blank must have a digit before it and exactly three digits after it; at the first blank
  // that fails, the function returns with Text unchanged. So "1 234 567" becomes "1234567", but
  // "12 34" stays and later reads as 0.
  for (size_t At = 0; At < Text.size(); ++At) {
    if (!IsGroupBlank(Text[At])) continue;
    const bool DigitBefore = At > 0 && IsDigit(Text[At - 1]);
    size_t Digits = 0;
    while (At + 1 + Digits < Text.size() && IsDigit(Text[At + 1 + Digits])) ++Digits;
    if (!DigitBefore || Digits != 3) return;
  }
  Text.erase(std::remove_if(Text.begin(), Text.end(), IsGroupBlank), Text.end());
}

// A whole number with an optional sign; longer numbers than fit saturate, so that a huge
// target still ends up at the top of the range.
bool ReadWholeNumber(const std::string& Text, int64_t& Value) {
  size_t At = 0;
  // Only a leading sign is accepted; an empty text or a lone "-" or "+" is rejected.
  const bool Negative = !Text.empty() && Text[0] == '-';
  if (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) At = 1;
  if (At == Text.size()) return false;
  Value = 0;
  for (; At < Text.size(); ++At) {
    if (Text[At] < '0' || Text[At] > '9') return false;
    // The cap is checked after each digit, so the product never overflows int64; "99999999999"
    // stops at 2147483648, and negating still leaves a value the clamp can bring into range.
    Value = std::min<int64_t>(Value * 10 + (Text[At] - '0'), INT32_MAX + int64_t(1));
  }
  if (Negative) Value = -Value;
  return true;
}

}  // namespace

int32_t GoalCountFromText(const std::string& Text, uint8_t Kind) {
  // Bytes below 33 are blanks and control characters. If the text holds only these, First ends up
  // at or past Last, and the number becomes empty.
  const auto Outside = [](char C) { return static_cast<unsigned char>(C) < 33; };
  const auto First = std::find_if_not(Text.begin(), Text.end(), Outside);
  const auto Last = std::find_if_not(Text.rbegin(), Text.rend(), Outside).base();
  std::string Number = First < Last ? std::string(First, Last) : std::string();
  // RemoveAll ignores an empty part, so a language without a separator or symbol removes nothing
  // here.
  RemoveAll(Number, Strings[sidThousandsSeparator]);
  RemoveAll(Number, Strings[sidCurrencySymbol]);
  ReplaceNoBreakSpaces(Number);
  RemoveGroupBlanks(Number);
  int64_t Value = 0;
  // Text that does not parse counts as 0; the clamp then lifts it to the kind's minimum if that is
  // above 0.
  if (!ReadWholeNumber(Number, Value)) Value = 0;
  // A Kind past GoalKindCount uses entry 0's limits instead of reading past GoalInfos.
  const TGoalInfo& Info = GoalInfos[Kind < GoalKindCount ? Kind : 0];
  return static_cast<int32_t>(std::clamp<int64_t>(Value, Info.Min, Info.Max));
}

TGuiDialogGoal::TGuiDialogGoal() : TGuiDialog("Goal", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog100", 140, 90, 1000, 620);
  auto Handler = [this](TGuiControl* Sender, int32_t ClickKind) { OnClick(Sender, ClickKind); };
  AddControl(
      new TGuiControlLabel("", sidLabelSelectGoal, 0xFFFFFF, 4, 0.9375f, 160, 110, 960, 30, 0));
  for (int K = 1; K <= kGoalButtons; ++K) {
    const int Row = (K - 1) % kGoalsPerColumn;
    const float Left = K <= kGoalsPerColumn ? 160 : 650;
    AddControl(new TGuiControlButtonLink(std::to_string(K), 1, 0, Handler, Left, 160 + 25 * Row,
                                         470, 25, 0));
  }
  EscapeControl =
      AddControl(new TGuiControlButtonBump("Cancel", 1, sidButtonCancel, Handler, 540, 630, 0));
}

void TGuiDialogGoal::Show() {
  TGuiDialog::Show();
  // Cleared on each opening, so a choice from an earlier visit cannot reach GoalCountEntered.
  Kind = 0;
  const TMission* Mission = CurrentMissionOrNull();
  for (int K = 1; K <= kGoalButtons; ++K) {
    TGuiControlButton* Button = FindButton(std::to_string(K));
    Button->SetCaption(FormatGoal(static_cast<uint8_t>(K), 0));
    // With no current mission, every link is disabled.
    Button->SetEnabled(Mission && !Mission->HasGoal(static_cast<uint8_t>(K)));
  }
}

void TGuiDialogGoal::OnClick(TGuiControl* Sender, int32_t ClickKind) {
  // Only click kind 2 acts, and only while Gui exists.
  if (ClickKind != 2 || !Gui) return;
  if (Sender->Name == "Cancel")
    Gui->CloseDialog();
  else
    ChooseGoal(Sender);
}

void TGuiDialogGoal::ChooseGoal(TGuiControl* Button) {
  TMission* Mission = CurrentMissionOrNull();
  // atoi gives 0 for a name that is not a number, and the range check below turns it away.
  const int K = std::atoi(Button->Name.c_str());
  if (!Mission || K < 1 || K > kGoalButtons) return;
  Kind = static_cast<uint8_t>(K);
  if (GoalInfos[Kind].Ranged) {
    DialogText = Button->GetCaption() + "\r" + Strings[sidInputGoalCount];
    // The Input dialog's OK runs this through ConfirmDialog while Input->Text still holds the
    // entry; it uses the Kind stored just above.
    DialogCallback = [this](TGuiControl*) { GoalCountEntered(); };
    Gui->ShowDialog("Input");  // takes this dialog's place
    return;
  }
  // Kinds without a range always get a count of 1.
  Mission->AddGoal(true, Kind, 1);
  Mission->Update(0);
  Gui->CloseDialog();
}

void TGuiDialogGoal::GoalCountEntered() {
  TMission* Mission = CurrentMissionOrNull();
  // Kind 0 means nothing was chosen since Show, so a stray callback adds no goal.
  if (!Mission || !Input || Kind == 0) return;
  Mission->AddGoal(true, Kind, GoalCountFromText(Input->Text, Kind));
  Mission->Update(0);
}
