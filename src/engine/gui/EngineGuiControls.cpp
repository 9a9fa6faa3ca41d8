// Forms, dialogs, controls and buttons: showing and hiding, the change-checking setters, hit
// testing, push and radio behaviour, and the dialog fades.
#include <cstring>

#include "engine/gui/EngineGui.h"
#include "engine/text/EngineLanguages.h"
#include "engine/render/EngineRenderer.h"

namespace {

// SetBounds turns a top-left design rectangle into a centre offset from this point. For example,
// Left 100, Top 50, Width 200 and Height 100 give CenterX 100 - 640 + 100 = -440 and CenterY 50 -
// 400 + 50 = -300.
constexpr float kDesignCenterX = 640.0f;
constexpr float kDesignCenterY = 400.0f;

// This compares bit patterns rather than using ==, so a NaN equals itself and 0 differs from -0.
// SetCenter therefore skips a repeated NaN but invalidates on a sign change of zero.
bool SameBits(float A, float B) {
  return std::memcmp(&A, &B, sizeof A) == 0;
}

}  // namespace

// ---- TGuiControl ----

TGuiControl::TGuiControl(const std::string& ControlName, float Left, float Top, float NewWidth,
                         float NewHeight, int32_t NewLayer)
    : Layer(NewLayer) {
  Name = ControlName;
  SetBounds(Left, Top, NewWidth, NewHeight);
}

// Phases registered with this control as owner are removed, so none runs on a destroyed control.
TGuiControl::~TGuiControl() {
  if (Timer) Timer->RemovePhases(this);
}

// AddControl passes the form as Data. ScreenPosition, ScreenScale, ScreenAlpha and SpriteLayer
// read Form without a null check, so they need this call to have run first.
void TGuiControl::Added(TContainer* Container, void* Data) {
  Form = static_cast<TGuiForm*>(Data);
}

bool TGuiControl::CaptionExtent(TVector2&, TVector2&) const {
  return false;
}

// The box is centred on the screen position and scaled by control and form scale, and its edges
// count as hits. With form scale 1, offset 0, centre (0,0) and Width 100, X from -50 to 50 hits.
bool TGuiControl::HitTest(float X, float Y) {
  const TVector2 P = ScreenPosition();
  const float S = ScreenScale();
  const float W = S * Width;
  const float H = S * Height;
  const float Left = P.X - 0.5f * W;
  const float Top = P.Y - 0.5f * H;
  return Left <= X && X <= Left + W && Top <= Y && Y <= Top + H;
}

void TGuiControl::Show() {
  Displayed = true;
  Invalidate();
}

// Clearing Dirty keeps RefreshControls from redrawing a control that is no longer displayed.
void TGuiControl::Hide() {
  Displayed = false;
  Dirty = false;
}

void TGuiControl::MouseEnter() {
  Hot = true;
}

void TGuiControl::MouseLeave() {
  Hot = false;
}

void TGuiControl::ShowHint() {
  if (Form) Form->SetHint(std::string());
}

// Unlike the other setters, SetBounds has no change check and always invalidates.
void TGuiControl::SetBounds(float Left, float Top, float NewWidth, float NewHeight) {
  CenterX = Left - kDesignCenterX + NewWidth * 0.5f;
  CenterY = Top - kDesignCenterY + NewHeight * 0.5f;
  Width = NewWidth;
  Height = NewHeight;
  Invalidate();
}

void TGuiControl::SetCenter(float X, float Y) {
  if (SameBits(X, CenterX) && SameBits(Y, CenterY)) return;
  CenterX = X;
  CenterY = Y;
  Invalidate();
}

void TGuiControl::SetScale(float Value) {
  if (Value == Scale) return;
  Scale = Value;
  Invalidate();
}

void TGuiControl::SetAlpha(float Value) {
  if (Value == Alpha) return;
  Alpha = Value;
  Invalidate();
}

void TGuiControl::SetPicture(const std::string& PictureName) {
  if (PictureName == Picture) return;
  Picture = PictureName;
  Invalidate();
}

void TGuiControl::SetFrame(int32_t Index) {
  if (Index == Frame) return;
  Frame = Index;
  Invalidate();
}

// Caption and CaptionId exclude each other: setting one clears the other, and GetCaption reads the
// id whenever it is non-zero.
void TGuiControl::SetCaption(const std::string& Text) {
  if (Text == Caption) return;
  Caption = Text;
  CaptionId = 0;
  Invalidate();
}

void TGuiControl::SetCaptionId(int32_t Id) {
  if (Id == CaptionId) return;
  CaptionId = Id;
  Caption.clear();
  Invalidate();
}

// Visible is the wish, while Displayed is the actual state. Making a control visible on a hidden
// form leaves it undisplayed until TGuiForm::Show picks it up.
void TGuiControl::SetVisible(bool B) {
  if (B == Visible) return;
  Visible = B;
  if (B && !Displayed && Form && Form->Visible)
    Show();
  else if (!B && Displayed)
    Hide();
}

// An out-of-range id, negative or at least sidCount, returns a static empty string, so the
// returned reference stays valid.
const std::string& TGuiControl::GetCaption() const {
  static const std::string Empty;
  if (CaptionId == 0) return Caption;
  return CaptionId > 0 && CaptionId < sidCount ? Strings[CaptionId] : Empty;
}

// Only displayed controls are marked; a hidden control gets its Invalidate from Show when it
// reappears.
void TGuiControl::Invalidate() {
  if (Displayed) Dirty = true;
}

TVector2 TGuiControl::ScreenPosition() const {
  return {Form->Scale * CenterX + Form->OffsetX, Form->Scale * CenterY + Form->OffsetY};
}

float TGuiControl::ScreenScale() const {
  return Scale * Form->Scale;
}

float TGuiControl::ScreenAlpha() const {
  return Alpha * Form->Alpha;
}

int32_t TGuiControl::SpriteLayer() const {
  return Form->Layer + Layer;
}

int32_t TGuiControl::ScreenAlphaByte() const {
  return LerpInt(0, 255, Saturate(ScreenAlpha()));
}

// ---- TGuiControlButton ----

TGuiControlButton::TGuiControlButton(const std::string& ControlName, const std::string& NewGroup,
                                     TGuiClickHandler Handler, float Left, float Top,
                                     float NewWidth, float NewHeight, int32_t NewLayer)
    : TGuiControl(ControlName, Left, Top, NewWidth, NewHeight, NewLayer),
      OnClick(std::move(Handler)),
      Group(NewGroup) {
  // Interactive makes buttons candidates for ControlAt and CanFocus.
  Interactive = true;
}

void TGuiControlButton::MouseEnter() {
  Hot = true;
  Invalidate();
}

// A push button is released when the mouse leaves, so dragging off it cancels the press; a radio
// button keeps its Down state.
void TGuiControlButton::MouseLeave() {
  Hot = false;
  if (!IsRadio()) SetDown(false);
  Invalidate();
}

// A push button only goes down here and clicks later in Click. A radio button acts at the press:
// if it is already down nothing happens, otherwise its group is updated before OnClick is called
// with 1.
void TGuiControlButton::MouseDown() {
  if (!IsRadio()) {
    SetDown(true);
    return;
  }
  if (Down) return;
  if (Form) Form->SelectInGroup(Name, Group);
  if (OnClick) OnClick(this, 1);
}

void TGuiControlButton::MouseUp() {
  if (!IsRadio()) SetDown(false);
}

// Only an enabled push button clicks, passing 2 to OnClick.
void TGuiControlButton::Click() {
  if (!IsRadio() && OnClick && Enabled) OnClick(this, 2);
}

void TGuiControlButton::SetDown(bool B) {
  if (B == Down) return;
  Down = B;
  Invalidate();
}

void TGuiControlButton::SetEnabled(bool B) {
  if (B == Enabled) return;
  Enabled = B;
  Invalidate();
}

// ---- TGuiControlHint ----

void TGuiControlHint::ShowHintText(const std::string& Text) {
  // HintShown tells SetHint that there is a caption to clear.
  SetCaption(Text);
  HintShown = true;
}

void TGuiControlHint::HideHint() {
  SetCaption(std::string());
  HintShown = false;
}

// ---- TGuiForm ----

TGuiForm::TGuiForm(const std::string& FormName) {
  Name = FormName;
}

// HideForm deactivates the form, hides its controls and releases their pictures while Controls
// still holds them.
TGuiForm::~TGuiForm() {
  HideForm();
  Controls.Clear();
  if (Timer) Timer->RemovePhases(this);
}

// Visible is set first because each control's check reads its form's Visible. Controls with
// Visible false stay undisplayed.
void TGuiForm::Show() {
  Visible = true;
  Controls.ForEach([](TContainerItem* Item) {
    auto* C = static_cast<TGuiControl*>(Item);
    if (!C->Displayed && C->Visible && C->Form->Visible) C->Show();
  });
}

void TGuiForm::Hide() {
  Controls.ForEach([](TContainerItem* Item) {
    auto* C = static_cast<TGuiControl*>(Item);
    if (C->Displayed) C->Hide();
  });
  Visible = false;
}

void TGuiForm::UpdateControls() {
  Controls.ForEach([](TContainerItem* Item) { static_cast<TGuiControl*>(Item)->Update(); });
}

// Several setter calls in one frame mark a control Dirty once, so it refreshes once; hidden
// controls are skipped.
void TGuiForm::RefreshControls() {
  Controls.ForEach([](TContainerItem* Item) {
    auto* C = static_cast<TGuiControl*>(Item);
    if (!C->Dirty || !C->Displayed) return;
    C->Refresh();
    C->Dirty = false;
  });
}

void TGuiForm::ShowAt(int32_t NewLayer) {
  Layer = NewLayer;
  Show();
}

// The form stops being the active one before its prompts are cleared and its controls hidden, and
// pictures are released last.
void TGuiForm::HideForm() {
  if (Gui) Gui->DeactivateForm(this);
  Prompts.Clear();
  Hide();
  ReleasePictures();
}

// A screen's pictures go with it; those the next screen shows too are kept.
void TGuiForm::ReleasePictures() {
  if (!Renderer) return;
  Controls.ForEach([](TContainerItem* Item) {
    Renderer->ReleaseWhenUnused(static_cast<TGuiControl*>(Item)->Picture);
  });
}

// Passing this as Data sets the control's Form. ipLast appends, so later controls are visited
// later in ControlAt.
TGuiControl* TGuiForm::AddControl(TGuiControl* Control) {
  Controls.Add(Control, this, ipLast);
  return Control;
}

TGuiControl* TGuiForm::FindControl(const std::string& ControlName) {
  return static_cast<TGuiControl*>(Controls.Find(ControlName));
}

TGuiControlButton* TGuiForm::FindButton(const std::string& ControlName) {
  return dynamic_cast<TGuiControlButton*>(FindControl(ControlName));
}

// Among displayed, interactive controls hit at the point, the highest Layer wins. Because the test
// uses >=, a tie goes to the later control: two overlapping buttons on layer 2 return the one
// added last.
TGuiControl* TGuiForm::ControlAt(float X, float Y) {
  TGuiControl* Result = nullptr;
  for (TContainerItem* Node = Controls.First(); Node && !Controls.IsEnd(Node); Node = Node->Next) {
    auto* C = static_cast<TGuiControl*>(Node);
    if (!C->Displayed || !C->Interactive) continue;
    if ((!Result || C->Layer >= Result->Layer) && C->HitTest(X, Y)) Result = C;
  }
  return Result;
}

// An empty group does nothing. Every button in the group goes down only if its name matches, so
// buttons sharing a name all go down together.
void TGuiForm::SelectInGroup(const std::string& ControlName, const std::string& Group) {
  if (Group.empty()) return;
  Controls.ForEach([&](TContainerItem* Item) {
    auto* Button = dynamic_cast<TGuiControlButton*>(Item);
    if (Button && Button->Group == Group) Button->SetDown(Button->Name == ControlName);
  });
}

// An unknown name gives a null RecommendedControl, and Side is clamped to 0..3, so 5 becomes 3.
void TGuiForm::Recommend(const std::string& ControlName, int32_t Side) {
  RecommendedControl = FindControl(ControlName);
  RecommendedSide = EnsureRange(Side, 0, 3);
}

// Control alpha is multiplied by form alpha, so every control must redraw when the form's alpha
// changes.
void TGuiForm::SetAlpha(float A) {
  if (A == Alpha) return;
  Alpha = A;
  InvalidateControls();
}

void TGuiForm::InvalidateControls() {
  Controls.ForEach([](TContainerItem* Item) { static_cast<TGuiControl*>(Item)->Invalidate(); });
}

// The pending delay is cancelled and any shown hint cleared first, so only the latest text can
// appear. Empty text, or no timer, leaves the hint hidden.
void TGuiForm::SetHint(const std::string& Text) {
  if (!HintControl) return;
  TGuiControlHint* Hint = HintControl;
  if (Timer) Timer->RemovePhase(Hint, "HintDelay");
  if (Hint->HintShown) Hint->HideHint();
  if (Text.empty() || !Timer) return;
  Timer->AddPhase(
      new TPhaseSetString(Hint, "HintDelay", false, Hint->Delay, Text,
                          [Hint](const std::string& Value) { Hint->ShowHintText(Value); }));
}

// ---- TGuiDialog ----

TGuiDialog::TGuiDialog(const std::string& DialogName, float NewOpenTime, float NewCloseTime)
    : TGuiForm(DialogName), OpenTime(NewOpenTime), CloseTime(NewCloseTime) {}

// Without a timer the dialog becomes opaque and ready at once. Otherwise one phase fades alpha
// from 0 to 1 over OpenTime, and another, also given OpenTime, sets Ready.
void TGuiDialog::FadeIn() {
  if (!Timer) {
    SetAlpha(1.0f);
    Ready = true;
    return;
  }
  Timer->AddPhase(new TPhaseLerpSingle(this, std::string(), false, OpenTime, 0.0f, 1.0f,
                                       [this](float A) { SetAlpha(A); }));
  Timer->AddPhase(new TPhaseSetBoolean(this, std::string(), false, OpenTime, true,
                                       [this](bool B) { Ready = B; }));
}

// Without a timer this does nothing, and Close hides the form directly instead.
void TGuiDialog::FadeOut() {
  if (Timer)
    Timer->AddPhase(new TPhaseLerpSingle(this, std::string(), false, CloseTime, 1.0f, 0.0f,
                                         [this](float A) { SetAlpha(A); }));
}

// A dialog opens with the focus on its start (a question's safe answer), never where it was
// when the dialog last closed: a confirm pressed twice must not answer a new question with
// the last one's answer.
void TGuiDialog::Open(int32_t NewLayer) {
  if (Visible) return;
  ForgetFocus();
  ShowAt(NewLayer);
  FadeIn();
}

// Ready is cleared at once so the dialog takes no input while closing.
void TGuiDialog::Close(bool Immediate) {
  if (!Visible) return;
  Ready = false;
  // A dialog closed while still opening must not become ready, nor fight the fade-out, when
  // its opening phases end.
  if (Timer) Timer->RemovePhases(this);
  FadeOut();
  if (Immediate || !Timer) {
    // This also removes the fade-out just added, so nothing touches the hidden form.
    if (Timer) Timer->RemovePhases(this);
    HideForm();
    return;
  }
  // Hiding is deferred until the fade-out's CloseTime has passed.
  Timer->AddPhase(new TPhaseCall(this, std::string(), false, CloseTime, [this] { HideForm(); }));
}

// ---- TGuiCursor, TGuiTransition ----

TGuiCursor::TGuiCursor(const std::string& CursorName) {
  Name = CursorName;
}

TGuiCursor::~TGuiCursor() {
  if (Visible) Visible = false;
}

TGuiTransition::TGuiTransition(const std::string& TransitionName) {
  Name = TransitionName;
}
