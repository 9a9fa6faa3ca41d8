// The mission screen's own share of the focus: the pane diamond, the jump between the map and
// the action icons, and what confirming does while the advisor talks.
#include <string>
#include <vector>

#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

bool IsPane(const TGuiControl* C) {
  return dynamic_cast<const TGuiControlPane*>(C) != nullptr;
}

std::vector<TGuiControl*> Only(const std::vector<TGuiControl*>& Controls, bool Panes) {
  std::vector<TGuiControl*> Result;
  for (TGuiControl* C : Controls)
    if (IsPane(C) == Panes) Result.push_back(C);
  return Result;
}

std::vector<TFocusBox> BoxesOf(const std::vector<TGuiControl*>& Controls) {
  std::vector<TFocusBox> Boxes;
  for (TGuiControl* C : Controls) Boxes.push_back(C->FocusBox());
  return Boxes;
}

int IndexOf(const std::vector<TGuiControl*>& Controls, const TGuiControl* C) {
  for (size_t i = 0; i < Controls.size(); ++i)
    if (Controls[i] == C) return static_cast<int>(i);
  return -1;
}

// The nearest pane that way; nil at the edge of the diamond.
TGuiControl* PaneThatWay(const std::vector<TGuiControl*>& Panes, TGuiControl* From,
                         TNavCommand Direction) {
  const int To = ChooseInDirection(BoxesOf(Panes), IndexOf(Panes, From), Direction, false);
  return To < 0 ? nullptr : Panes[To];
}

}  // namespace

TGuiControl* TGuiFormMission::FocusStart() {
  const TMission* Mission = CurrentMission();
  const TPane* Selected = Mission ? Mission->SelectedPane : nullptr;
  const std::string Name =
      Selected ? "Pane" + std::to_string(Selected->X) + std::to_string(Selected->Y) : "Pane22";
  TGuiControl* Pane = FindControl(Name);
  if (Pane && Pane->CanFocus()) return Pane;
  // While the tutorial holds the panes back, the control it asks for.
  if (RecommendedControl && RecommendedControl->CanFocus()) return RecommendedControl;
  return TGuiForm::FocusStart();
}

TGuiControl* TGuiFormMission::FocusStep(TGuiControl* From, TNavCommand Command) {
  const std::vector<TGuiControl*> Focusable = FocusableControls();
  if (Command == ncPageNext || Command == ncPagePrevious) {
    if (!IsPane(From)) return FocusStart();
    const std::vector<TGuiControl*> Icons = Only(Focusable, false);
    if (Icons.empty()) return nullptr;
    const std::vector<int> Order = ReadingOrder(BoxesOf(Icons));
    return Icons[Command == ncPageNext ? Order.front() : Order.back()];
  }
  if (Command <= ncRight && IsPane(From))
    if (TGuiControl* Pane = PaneThatWay(Only(Focusable, true), From, Command)) return Pane;
  return TGuiForm::FocusStep(From, Command);
}

TGuiControl* TGuiFormMission::WaitingContinue() {
  TGuiControl* Continue = FindControl("StageContinue");
  if (!Continue || Continue != RecommendedControl || !Continue->CanFocus()) return nullptr;
  return Continue;
}

TGuiControl* TGuiFormMission::ConfirmTarget(TGuiControl* Focused, bool FromSpace) {
  // While a message fades out nothing takes a click, and neither does a key.
  if (RecommendedControl && RecommendedControl->Name == "Stage") return nullptr;
  if (TGuiControl* Continue = WaitingContinue()) {
    const bool OnSkip = Focused && Focused->Name == "StageSkipAll";
    return OnSkip ? Focused : Continue;
  }
  if (FromSpace) return ConfirmControl;
  return Focused ? Focused : ConfirmControl;
}
