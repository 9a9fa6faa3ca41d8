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

// The page groups: 0 the map, 1 the selected plot's actions, 2 every other icon.
constexpr int kPageGroups = 3;
int PageGroupOf(const TGuiControl* C) {
  if (IsPane(C)) return 0;
  const auto* Icon = dynamic_cast<const TGuiControlActionIcon*>(C);
  return Icon && Icon->Slot < kPaneActionSlots ? 1 : 2;
}

// The nearest pane that way; nil at the edge of the diamond.
TGuiControl* PaneThatWay(const std::vector<TGuiControl*>& Panes, TGuiControl* From,
                         TNavCommand Direction) {
  const int To = ChooseInDirection(BoxesOf(Panes), IndexOf(Panes, From), Direction, false);
  return To < 0 ? nullptr : Panes[To];
}

}  // namespace

// The selected plot (the centre one before any), else what the advisor asks for while it
// holds the plots back, else the first plot that can take the focus, else nothing. Never an
// icon: a confirm on a focus that merely fell there would pause the game, leave it or build.
TGuiControl* TGuiFormMission::FocusStart() {
  const TMission* Mission = CurrentMission();
  const TPane* Selected = Mission ? Mission->SelectedPane : nullptr;
  const std::string Name =
      Selected ? "Pane" + std::to_string(Selected->X) + std::to_string(Selected->Y) : "Pane22";
  TGuiControl* Pane = FindControl(Name);
  if (Pane && Pane->CanFocus()) return Pane;
  if (RecommendedControl && RecommendedControl->CanFocus()) return RecommendedControl;
  const std::vector<TGuiControl*> Panes = Only(FocusableControls(), true);
  return Panes.empty() ? nullptr : Panes[ReadingOrder(BoxesOf(Panes)).front()];
}

TGuiControl* TGuiFormMission::FocusStep(TGuiControl* From, TNavCommand Command) {
  if (Command == ncPageNext || Command == ncPagePrevious) return PageStep(From, Command);
  const std::vector<TGuiControl*> Focusable = FocusableControls();
  if (Command <= ncRight && IsPane(From))
    if (TGuiControl* Pane = PaneThatWay(Only(Focusable, true), From, Command)) return Pane;
  return TGuiForm::FocusStep(From, Command);
}

// The map is entered on its start (the selected plot), a group of icons on its first icon in
// reading order.
TGuiControl* TGuiFormMission::PageStep(TGuiControl* From, TNavCommand Command) {
  std::vector<TGuiControl*> Groups[kPageGroups];
  for (TGuiControl* C : FocusableControls()) Groups[PageGroupOf(C)].push_back(C);
  const int Step = Command == ncPageNext ? 1 : kPageGroups - 1;
  int Group = From ? PageGroupOf(From) : 0;
  for (int Tried = 1; Tried < kPageGroups; ++Tried) {
    Group = (Group + Step) % kPageGroups;
    if (Groups[Group].empty()) continue;
    if (Group == 0) {
      TGuiControl* Start = FocusStart();
      if (Start && IsPane(Start)) return Start;
    }
    return Groups[Group][ReadingOrder(BoxesOf(Groups[Group])).front()];
  }
  return nullptr;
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
  if (FromSpace || Focused) return FromSpace ? ConfirmControl : Focused;
  // With the highlight up but nothing to hold it (the advisor between two targets), Enter
  // waits; only without the highlight does it pause.
  return Gui && Gui->FocusShown ? nullptr : ConfirmControl;
}
