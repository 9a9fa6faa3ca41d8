#include "engine/gui/EngineGuiPromptBadges.h"

#include <algorithm>

#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/render/EngineRenderer.h"
#include "engine/gui/OrmelGuiControlDrawing.h"

namespace {

constexpr float kSmallest = 26, kLargest = 36;

// Whether a badge ending at Right keeps clear of the control's caption.
bool LeavesCaptionFree(const TGuiControl& Control, float Right) {
  TVector2 Min, Max;
  return !Control.CaptionExtent(Min, Max) || Right + 2 <= Min.X;
}

// Whether a badge of this width centred at P would cover no other control of the form.
bool NothingElseAt(const TGuiControl& Control, const TVector2& P, float Width) {
  if (!Control.Form) return false;
  for (const float X : {P.X - 0.5f * Width, P.X, P.X + 0.5f * Width}) {
    const TGuiControl* Other = Control.Form->ControlAt(X, P.Y);
    if (Other && Other != &Control) return false;
  }
  return true;
}

}  // namespace

TPromptDevice CurrentPromptDevice() {
  if (!Input) return TPromptDevice::None;
  switch (Input->LastDevice) {
    case TInputDevice::Pad: return TPromptDevice::Pad;
    case TInputDevice::Keyboard: return TPromptDevice::Keyboard;
    default: return TPromptDevice::None;
  }
}

TGuiPromptBadges::~TGuiPromptBadges() {
  Clear();
}

void TGuiPromptBadges::Add(TGuiControl* Control, TPadRole Role) {
  Roles.emplace_back(Control, Role);
}

void TGuiPromptBadges::Clear() {
  for (TBadge& Badge : Badges) FreeSpriteItem(Badge.Sprite);
  Badges.clear();
}

int32_t TGuiPromptBadges::SegmentOf(const TGuiControl* Control) const {
  for (const TBadge& Badge : Badges)
    if (Badge.Control == Control) return Badge.Segment;
  return kPromptNone;
}

void TGuiPromptBadges::Refresh(TGuiForm& Form) {
  std::vector<TBadge>& Wanted = Scratch;
  Wanted.clear();
  const TPromptDevice Device = Form.Active ? CurrentPromptDevice() : TPromptDevice::None;
  const auto Want = [&](TGuiControl* Control, TPadRole Role) {
    if (!Control || !Control->Displayed || !Control->Interactive) return;
    const int32_t Segment = RolePrompt(Device, Input->PadFamily, Role);
    if (Segment == kPromptNone) return;
    for (const TBadge& Badge : Wanted)
      if (Badge.Control == Control) return;
    Wanted.push_back({Control, nullptr, Segment});
  };
  if (Device != TPromptDevice::None) {
    // One control may serve two keys: a dialog's single closing button confirms and goes
    // back (it shows confirm), the mission's pause icon pauses and confirms (it shows pause).
    Want(Form.PauseControl, TPadRole::Pause);
    Want(Form.HelpControl, TPadRole::Help);
    // Confirm shows on the control it activates: the focused one while the highlight shows.
    // Read without choosing a start: only the navigation moves the focus.
    TGuiControl* Focused = Gui && Gui->FocusShown && Gui->ActiveForm == &Form &&
                                   Form.FocusedControl && Form.FocusedControl->CanFocus()
                               ? Form.FocusedControl
                               : nullptr;
    Want(Form.ConfirmTarget(Focused, false), TPadRole::Confirm);
    Want(Form.EscapeControl, TPadRole::Back);
    for (const auto& [Control, Role] : Roles) Want(Control, Role);
  }
  for (TBadge& Badge : Badges) {
    auto Kept = std::find_if(Wanted.begin(), Wanted.end(),
                             [&](const TBadge& W) { return W.Control == Badge.Control; });
    if (Kept == Wanted.end()) {
      FreeSpriteItem(Badge.Sprite);
      Badge.Control = nullptr;
    } else {
      Kept->Sprite = Badge.Sprite;
    }
  }
  std::swap(Badges, Scratch);  // both keep their storage: no allocation once warm
  for (TBadge& Badge : Badges) Place(Badge);
}

// Beside a text link (left of its words), inside the left end of a wide button where its caption
// leaves room (else just left of it, or astride its top edge), on the top left corner of a
// small square one such as an action icon, and inside the left half of a diamond (a plot of
// the map), clear of the outline the focus draws round it.
void TGuiPromptBadges::Place(TBadge& Badge) const {
  const TGuiControl& Control = *Badge.Control;
  if (!Badge.Sprite) {
    // Above the focus highlight too, which would otherwise hide a badge on a small icon.
    Badge.Sprite = TakeSprite(Control.Form->Layer + kFocusLayer + 1, 0, 0);
    if (!Badge.Sprite) return;
    Badge.Sprite->SetTexture("Prompts");
  }
  const float Scale = Control.ScreenScale();
  const float H = std::clamp(Control.Height * 0.62f, kSmallest, kLargest);
  const float W = H * PromptAspect(Badge.Segment);
  const TVector2 Centre = Control.ScreenPosition();
  const float Left = Centre.X - 0.5f * Scale * Control.Width;
  const float Top = Centre.Y - 0.5f * Scale * Control.Height;
  const TVector2 Outside{Left - Scale * (0.5f * W + 4), Centre.Y};
  const TFocusBox Box = Control.FocusBox();
  TVector2 P;
  TVector2 Min, Max;
  if (Box.Diamond)
    P = {Box.CenterX - 0.225f * Box.Width, Box.CenterY};
  else if (Control.Height < 40 && Control.CaptionExtent(Min, Max))
    P = {Min.X - Scale * (0.5f * W + 4), Centre.Y};  // by the words, not the wider box
  else if (Control.Height < 40)
    P = Outside;
  else if (Control.Width < 150)
    P = {Left + Scale * 0.2f * W, Top + Scale * 0.2f * H};
  else if (LeavesCaptionFree(Control, Left + Scale * (10 + W)))
    P = {Left + Scale * (10 + 0.5f * W), Centre.Y};
  else if (NothingElseAt(Control, Outside, Scale * W))
    P = Outside;
  else
    P = {Left + Scale * 0.5f * W, Top};
  Badge.Sprite->SetSize({W, H});
  Badge.Sprite->SetPosition(P);
  Badge.Sprite->SetScale(Scale);
  Badge.Sprite->SetAlpha(static_cast<float>(Control.ScreenAlphaByte()) / 255.0f);
  Badge.Sprite->Segment = Badge.Segment;
}
