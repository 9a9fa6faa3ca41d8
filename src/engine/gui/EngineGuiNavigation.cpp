// The focus: which controls can hold it, where it starts and moves on each form, and how the
// manager shows it, moves it and activates the focused control from the keyboard or a
// controller, while the mouse takes over as soon as it moves.
#include <algorithm>

#include "engine/gui/EngineGui.h"
#include "engine/gui/OrmelGuiFocusHighlight.h"

// ---- Controls ----

bool TGuiControl::CanFocus() const {
  return Form && Displayed && Visible && Interactive;
}

TFocusBox TGuiControl::FocusBox() const {
  const TVector2 P = ScreenPosition();
  const float S = ScreenScale();
  return {P.X, P.Y, S * Width, S * Height};
}

bool TGuiControlButton::CanFocus() const {
  return Enabled && TGuiControl::CanFocus();
}

// ---- Forms ----

std::vector<TGuiControl*> TGuiForm::FocusableControls() {
  std::vector<TGuiControl*> Result;
  Controls.ForEach([&](TContainerItem* Item) {
    auto* C = static_cast<TGuiControl*>(Item);
    if (C->CanFocus()) Result.push_back(C);
  });
  return Result;
}

TGuiControl* TGuiForm::FocusStart() {
  for (TGuiControl* Named : {StartControl, ConfirmControl, RecommendedControl})
    if (Named && Named->CanFocus()) return Named;
  const std::vector<TGuiControl*> Candidates = FocusableControls();
  if (Candidates.empty()) return nullptr;
  std::vector<TFocusBox> Boxes;
  for (TGuiControl* C : Candidates) Boxes.push_back(C->FocusBox());
  return Candidates[ReadingOrder(Boxes).front()];
}

TGuiControl* TGuiForm::FocusStep(TGuiControl* From, TNavCommand Command) {
  std::vector<TGuiControl*> Candidates = FocusableControls();
  const auto Found = std::find(Candidates.begin(), Candidates.end(), From);
  if (Found == Candidates.end()) return FocusStart();
  std::vector<TFocusBox> Boxes;
  for (TGuiControl* C : Candidates) Boxes.push_back(C->FocusBox());
  const int Index = static_cast<int>(Found - Candidates.begin());
  if (Command <= ncRight) {
    const int To = ChooseInDirection(Boxes, Index, Command);
    return To < 0 ? nullptr : Candidates[To];
  }
  if (Command != ncNext && Command != ncPrevious) return nullptr;
  const std::vector<int> Order = ReadingOrder(Boxes);
  const int Count = static_cast<int>(Order.size());
  const int At = static_cast<int>(std::find(Order.begin(), Order.end(), Index) - Order.begin());
  const int Step = Command == ncNext ? 1 : Count - 1;
  return Candidates[Order[(At + Step) % Count]];
}

TGuiControl* TGuiForm::ConfirmTarget(TGuiControl* Focused, bool FromSpace) {
  return Focused ? Focused : ConfirmControl;
}

TGuiControl* TGuiForm::UsableFocus() {
  if (FocusFollowsRecommendation) FollowRecommendation();
  if (!FocusedControl || !FocusedControl->CanFocus()) FocusedControl = FocusStart();
  return FocusedControl;
}

void TGuiForm::ForgetFocus() {
  FocusedControl = nullptr;
  FollowedRecommendation = nullptr;
  RecommendationWasReady = false;
}

// The focus goes to the recommended control once each time it becomes able to hold it: a new
// recommendation, or one that was fading in or disabled until now.
void TGuiForm::FollowRecommendation() {
  const bool Ready = RecommendedControl && RecommendedControl->CanFocus();
  if (RecommendedControl != FollowedRecommendation) {
    FollowedRecommendation = RecommendedControl;
    RecommendationWasReady = false;
  }
  if (Ready && !RecommendationWasReady) FocusedControl = RecommendedControl;
  RecommendationWasReady = Ready;
}

// ---- The manager ----

TGui::TGui() : Highlight(std::make_unique<TGuiFocusHighlight>()) {}

TGuiControl* TGui::FocusedControl() const {
  if (!FocusShown || !ActiveForm) return nullptr;
  return ActiveForm->UsableFocus();
}

// The highlight starts on the control under the cursor when there is one, else where the
// form's focus was or starts; the cursor goes until the mouse moves again.
void TGui::ShowFocus() {
  FocusShown = true;
  if (!ActiveForm) return;
  TGuiControl* Start = nullptr;
  if (Cursor && Cursor->Visible) {
    TGuiControl* Under = ActiveForm->ControlAt(Cursor->X, Cursor->Y);
    if (Under && Under->CanFocus()) Start = Under;
  }
  ActiveForm->FocusedControl = Start ? Start : ActiveForm->UsableFocus();
  if (Cursor && Cursor->Visible) Cursor->Hide();
}

void TGui::HideFocus() {
  FocusShown = false;
}

void TGui::MoveFocus(TGuiControl* Control) {
  if (!ActiveForm || !Control || Control->Form != ActiveForm) return;
  ActiveForm->FocusedControl = Control;
}

void TGui::WatchMouse() {
  if (!Input) return;
  const TPoint P = Input->CursorPos;
  const bool Moved = CursorKnown && (P.X != LastCursor.X || P.Y != LastCursor.Y);
  LastCursor = P;
  CursorKnown = true;
  if (FocusShown && (Moved || Input->MouseClicked)) HideFocus();
}

// A confirm press while the highlight is hidden shows it when it comes from a controller, or
// from a key on a form of controls that gives the key no work of its own (Enter on the
// menu; the splash, which has no control, reads its keys itself).
bool TGui::ConfirmShowsFocus() {
  if (Input->LastDevice == TInputDevice::Pad) return true;
  return !ActiveForm->ConfirmControl && !ActiveForm->PauseControl && ActiveForm->FocusStart();
}

// Directions, Tab and the page commands move the focus; the first of them while the
// highlight is hidden only shows it, and so does a confirm press that has nothing else to do.
void TGui::HandleNavigation() {
  if (!Input || !ActiveForm) return;
  static const TNavCommand kMoves[] = {ncUp,   ncDown,     ncLeft,     ncRight,
                                       ncNext, ncPrevious, ncPageNext, ncPagePrevious};
  for (TNavCommand Command : kMoves) {
    if (!Input->NavPressed[Command] || !ActiveForm) continue;
    if (TGuiControl* Turn = PageControl(Command)) {
      ClickShortcut(Command, Turn);
      continue;
    }
    Input->ConsumeNavigation(Command);
    TGuiControl* From = FocusedControl();
    if (!From && FocusShown) {
      // The form's start has nothing for the focus now (a screen that keeps it off its
      // system icons): a move the player asks for still reaches one.
      MoveFocus(ActiveForm->TGuiForm::FocusStart());
      continue;
    }
    if (!From) {
      ShowFocus();
      continue;
    }
    if (TGuiControl* To = ActiveForm->FocusStep(From, Command)) MoveFocus(To);
  }
  if (!FocusShown && Input->NavPressed[ncConfirm] && ConfirmShowsFocus()) {
    Input->ConsumeNavigation(ncConfirm);
    ShowFocus();
  }
}

// The control a page command clicks on a form that turns pages; nil where it moves the focus.
TGuiControl* TGui::PageControl(TNavCommand Command) const {
  if (Command == ncPageNext) return ActiveForm->PageNextControl;
  if (Command == ncPagePrevious) return ActiveForm->PagePreviousControl;
  return nullptr;
}

// The keyboard or a controller does what a click does: press, then release and click while
// the form still has the input.
void TGui::ActivateControl(TGuiControl* Control) {
  TGuiForm* Target = ActiveForm;
  if (Trace && Target) Trace("activate " + Target->Name + " " + Control->Name);
  Control->MouseDown();
  if (ActiveForm != Target) return;
  Control->MouseUp();
  Control->Click();
}
