/*
 * Builds the link, bump and radio-option buttons from small style tables and drives their pooled
 * sprite and text each frame. A constructor picks its style row, and Show takes the sprite and
 * text. Refresh places them by the shared drawing rules, and Hide or the destructor gives them
 * back. The radio option reuses the bump button, changing only where its picture sits, the caption
 * it shows and the sound of its press.
 */
#include "engine/gui/OrmelGuiControlButtons.h"

#include "engine/audio/EngineAudio.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/gui/OrmelGuiControlDrawing.h"

namespace {

struct TLinkStyle {
  uint8_t Alignment;
  float FontSize;
};
// No link is drawn smaller than 0.78125, whose lower-case ascenders stand 12 pixels tall on a
// 1280 x 800 screen; the centred links, short words that stand alone, are larger still.
const TLinkStyle LinkStyles[] = {{4, 0.875f}, {3, 0.78125f}, {5, 0.78125f}, {3, 0.78125f}};

struct TBumpStyle {
  float Width, Height, FontSize;
  int32_t Frame;
};
const TBumpStyle BumpStyles[] = {
    {300, 60, 0.9375f, 3}, {200, 60, 0.9375f, 5},  {200, 40, 0.78125f, 7},
    {60, 60, 0.9375f, 9},  {200, 60, 0.9375f, 11}, {300, 60, 0.9375f, 1},
};
const TBumpStyle BumpSelStyles[] = {
    {300, 60, 0.9375f, 1}, {300, 60, 0.9375f, 3}, {200, 60, 0.9375f, 5}};

// A style outside its table leaves everything at zero.
template <typename T, size_t N>
T StyleOf(const T (&Table)[N], int32_t Style) {
  // Row 7 of the four-row link table gives font size 0 and alignment 0, and the bump tables give a
  // 0 x 0 box and frame 0.
  return Style >= 0 && static_cast<size_t>(Style) < N ? Table[Style] : T{};
}

constexpr float kDisabledTextFactor = 0.5f;

void PlayButtonSound(const TGuiControlButton* Button, const char* Name) {
  // A disabled button stays silent, and nothing plays without an audio system.
  if (Audio && Button->Enabled) Audio->PlaySound(Button, Name, 1.0f);
}

}  // namespace

// ---- Link ----

TGuiControlButtonLink::TGuiControlButtonLink(const std::string& Name, int32_t Style,
                                             int32_t CaptionId, TGuiClickHandler OnClick,
                                             float Left, float Top, float Width, float Height,
                                             int32_t Layer)
    : TGuiControlButton(Name, std::string(), std::move(OnClick), Left, Top, Width, Height, Layer) {
  const TLinkStyle S = StyleOf(LinkStyles, Style);
  Alignment = S.Alignment;
  FontSize = S.FontSize;
  SetCaptionId(CaptionId);
}

TGuiControlButtonLink::~TGuiControlButtonLink() {
  FreeTextItem(TextItem);
}

bool TGuiControlButtonLink::HitTest(float X, float Y) {
  if (!WordsOnly) return TGuiControlButton::HitTest(X, Y);
  TVector2 Min, Max;
  if (!TextItem || !TextItem->DrawnExtent(Min, Max)) return false;
  // The words shift while the link is held down; the press and its release must hit the same
  // place, so the words are taken where they rest.
  const TVector2 Rest = ScreenPosition();
  // While held, the text sits at the pressed position, two units right and down, so DX and DY come
  // out as -2 and move the drawn box back to rest.
  const float DX = Rest.X - TextItem->Position.X, DY = Rest.Y - TextItem->Position.Y;
  // The margin grows with the screen scale, so it stays the same size next to the words.
  const float M = kWordsMargin * ScreenScale();
  return Min.X + DX - M <= X && X <= Max.X + DX + M && Min.Y + DY - M <= Y && Y <= Max.Y + DY + M;
}

bool TGuiControlButtonLink::CaptionExtent(TVector2& Min, TVector2& Max) const {
  return TextItem && TextItem->DrawnExtent(Min, Max);
}

void TGuiControlButtonLink::Show() {
  TGuiControlButton::Show();
  // The text keeps the control's full box; its position, colour and words are set in Refresh.
  if (Texts) Texts->CreateText(TextItem, SpriteLayer(), {Width, Height}, FontSize, Alignment);
}

void TGuiControlButtonLink::Hide() {
  FreeTextItem(TextItem);
  TGuiControlButton::Hide();
}

void TGuiControlButtonLink::MouseEnter() {
  TGuiControlButton::MouseEnter();
  PlayButtonSound(this, "Focus");
}

void TGuiControlButtonLink::MouseDown() {
  TGuiControlButton::MouseDown();
  PlayButtonSound(this, "Click");
}

void TGuiControlButtonLink::Refresh() {
  if (!TextItem) return;
  TextItem->SetPosition(PressedPosition(*this));
  TextItem->SetScale(ScreenScale());
  TextItem->SetAlpha(ScreenAlpha() * (Enabled ? 1.0f : kDisabledTextFactor));
  // The hot colour shows only on an enabled link, so a disabled one never lights up under the
  // mouse.
  TextItem->SetColor(Hot && Enabled ? HotColor : NormalColor);
  TextItem->SetText(GetCaption());
}

// ---- Bump ----

TGuiControlButtonBump::TGuiControlButtonBump(const std::string& Name, int32_t Style,
                                             int32_t CaptionId, TGuiClickHandler OnClick,
                                             float Left, float Top, int32_t Layer)
    : TGuiControlButtonBump(Name, std::string(), std::move(OnClick), Left, Top,
                            StyleOf(BumpStyles, Style).Width, StyleOf(BumpStyles, Style).Height,
                            Layer) {
  // The delegating constructor has already sized the box from the same row, and this applies the
  // rest of it.
  const TBumpStyle S = StyleOf(BumpStyles, Style);
  ApplyStyle(S.FontSize, S.Frame, CaptionId);
}

TGuiControlButtonBump::TGuiControlButtonBump(const std::string& Name, const std::string& Group,
                                             TGuiClickHandler OnClick, float Left, float Top,
                                             float Width, float Height, int32_t Layer)
    : TGuiControlButton(Name, Group, std::move(OnClick), Left, Top, Width, Height, Layer) {}

TGuiControlButtonBump::~TGuiControlButtonBump() {
  FreeSpriteItem(Sprite);
  FreeTextItem(TextItem);
}

void TGuiControlButtonBump::ApplyStyle(float NewFontSize, int32_t NewFrame, int32_t CaptionId) {
  FontSize = NewFontSize;
  Frame = NewFrame;
  // A button without a font size, such as one built from a style outside the table, gets alignment
  // 0 instead of 4.
  Alignment = FontSize > 0 ? 4 : 0;
  SetPicture("Buttons");
  SetCaptionId(CaptionId);
}

void TGuiControlButtonBump::Show() {
  TGuiControlButton::Show();
  if (Renderer) {
    Sprite = Renderer->CreateSprite(SpriteLayer());
    Sprite->SetSize({Width, Height});
    Sprite->SetTexture(Picture);
  }
  if (Texts)
    Texts->CreateText(TextItem, SpriteLayer() + 1, {Width - 25, Height - 15}, FontSize, Alignment);
}

void TGuiControlButtonBump::Hide() {
  FreeSpriteItem(Sprite);
  FreeTextItem(TextItem);
  TGuiControlButton::Hide();
}

void TGuiControlButtonBump::MouseEnter() {
  TGuiControlButton::MouseEnter();
  PlayButtonSound(this, "Focus");
}

void TGuiControlButtonBump::MouseDown() {
  TGuiControlButton::MouseDown();
  PlayButtonSound(this, "Click");
}

TVector2 TGuiControlButtonBump::SpritePosition() const {
  return PressedPosition(*this);
}

const std::string& TGuiControlButtonBump::DisplayText() {
  return GetCaption();
}

bool TGuiControlButtonBump::CaptionExtent(TVector2& Min, TVector2& Max) const {
  return TextItem && TextItem->DrawnExtent(Min, Max);
}

void TGuiControlButtonBump::Refresh() {
  TControlPlacement Placement = ButtonPlacement(*this);
  // SpritePosition replaces the position so the radio option can keep its picture at rest, while
  // scale and alpha still follow the hover and pressed rules.
  Placement.Position = SpritePosition();
  PlaceSprite(Sprite, Placement);
  if (Sprite) {
    Sprite->SetTexture(Picture);
    // The segment just before a style's frame holds its disabled look, so frame 5 shows as 4 while
    // disabled.
    Sprite->Segment = Enabled ? Frame : Frame - 1;
  }
  if (TextItem) {
    TextItem->SetPosition(Placement.Position);
    TextItem->SetScale(Placement.Scale);
    TextItem->SetAlpha(Placement.Alpha * (Enabled ? 1.0f : kDisabledTextFactor));
    TextItem->SetText(DisplayText());
  }
}

// ---- BumpSel ----

TGuiControlButtonBumpSel::TGuiControlButtonBumpSel(const std::string& Name, int32_t Style,
                                                   const std::string& Group, int32_t CaptionId,
                                                   TGuiClickHandler OnClick, float Left, float Top,
                                                   int32_t Layer)
    : TGuiControlButtonBump(Name, Group, std::move(OnClick), Left, Top,
                            StyleOf(BumpSelStyles, Style).Width,
                            StyleOf(BumpSelStyles, Style).Height, Layer) {
  const TBumpStyle S = StyleOf(BumpSelStyles, Style);
  ApplyStyle(S.FontSize, S.Frame, CaptionId);
}

void TGuiControlButtonBumpSel::MouseDown() {
  // The sound is checked before the base press changes Down, so it plays only when the option was
  // not yet selected; pressing the chosen option again is silent.
  if (Enabled && !Down && Audio) Audio->PlaySound(this, "Switch", 1.0f);
  TGuiControlButton::MouseDown();
}

TVector2 TGuiControlButtonBumpSel::SpritePosition() const {
  // A selected option stays down, so its picture is kept at rest rather than moved by the pressed
  // offset.
  return ScreenPosition();
}

// The selected option wears the two marker glyphs (codes 28 and 29) around its caption.
const std::string& TGuiControlButtonBumpSel::DisplayText() {
  if (!Down) return GetCaption();
  // The marked caption lives in a member so the returned reference outlives the call; it is
  // rebuilt on every call while Down.
  MarkedCaption.assign(1, '\x1C');
  MarkedCaption += ' ';
  MarkedCaption += GetCaption();
  MarkedCaption += ' ';
  MarkedCaption += '\x1D';
  return MarkedCaption;
}
