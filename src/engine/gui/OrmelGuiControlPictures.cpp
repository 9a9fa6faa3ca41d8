/*
 * Draws the picture, label, input field and recommended-arrow controls from pooled sprites and
 * texts. Show takes them, Hide and the destructors give them back, and Refresh places them at the
 * control's resting placement each frame. The input field copies the typed line from the input
 * system in Update and shows it in Refresh. The arrow follows the form's recommended control in
 * Update, moving along a short track with the input pulse.
 */
#include "engine/gui/OrmelGuiControlPictures.h"

#include "engine/input/EngineInput.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/gui/OrmelGuiControlDrawing.h"

namespace {

// Position, scale and opacity of a control's sprite at rest; returns the opacity it got.
float PlaceSprite(TSprite* Sprite, const TGuiControl& Control) {
  const TControlPlacement Placement = RestingPlacement(Control);
  ::PlaceSprite(Sprite, Placement);
  return Placement.Alpha;
}

}  // namespace

// ---- Picture ----

TGuiControlPicture::TGuiControlPicture(const std::string& Name, const std::string& Picture,
                                       int32_t Frame, bool NewFlipHorizontal, bool NewFlipVertical,
                                       float Left, float Top, float Width, float Height,
                                       int32_t Layer)
    : TGuiControl(Name, Left, Top, Width, Height, Layer),
      FlipHorizontal(NewFlipHorizontal),
      FlipVertical(NewFlipVertical) {
  SetPicture(Picture);
  SetFrame(Frame);
}

TGuiControlPicture::~TGuiControlPicture() {
  FreeSpriteItem(Sprite);
}

void TGuiControlPicture::Show() {
  TGuiControl::Show();
  // Without a renderer no sprite is taken and the flips are not applied.
  Sprite = TakeSprite(SpriteLayer(), Width, Height);
  if (!Sprite) return;
  Sprite->SetFlipHorizontal(FlipHorizontal);
  Sprite->SetFlipVertical(FlipVertical);
}

void TGuiControlPicture::Hide() {
  FreeSpriteItem(Sprite);
  TGuiControl::Hide();
}

void TGuiControlPicture::Refresh() {
  PlaceSprite(Sprite, *this);
  if (!Sprite) return;
  Sprite->SetTexture(Picture);
  Sprite->Segment = Frame;
}

// ---- Label ----

TGuiControlLabel::TGuiControlLabel(const std::string& Name, int32_t CaptionId, uint32_t NewColor,
                                   uint8_t NewAlignment, float NewFontSize, float Left, float Top,
                                   float Width, float Height, int32_t Layer)
    : TGuiControl(Name, Left, Top, Width, Height, Layer),
      FontSize(NewFontSize),
      Alignment(NewAlignment),
      Color(NewColor) {
  SetCaptionId(CaptionId);
}

TGuiControlLabel::~TGuiControlLabel() {
  FreeTextItem(TextItem);
}

void TGuiControlLabel::Show() {
  TGuiControl::Show();
  if (Texts) Texts->CreateText(TextItem, SpriteLayer(), {Width, Height}, FontSize, Alignment);
}

void TGuiControlLabel::Hide() {
  FreeTextItem(TextItem);
  TGuiControl::Hide();
}

void TGuiControlLabel::Refresh() {
  if (!TextItem) return;
  // A label is never dimmed, so its alpha follows the control alone.
  TextItem->SetPosition(ScreenPosition());
  TextItem->SetScale(ScreenScale());
  TextItem->SetAlpha(ScreenAlpha());
  TextItem->SetColor(Color);
  TextItem->SetText(GetCaption());
}

// ---- Input field ----

TGuiControlInput::TGuiControlInput(const std::string& Name, float Left, float Top, int32_t Layer)
    : TGuiControl(Name, Left, Top, 300, 60, Layer) {
  // The field has a fixed 300 x 60 box and the same "Buttons" picture as the bump buttons.
  SetPicture("Buttons");
}

TGuiControlInput::~TGuiControlInput() {
  FreeSpriteItem(Sprite);
  FreeTextItem(TextItem);
}

void TGuiControlInput::Show() {
  TGuiControl::Show();
  Sprite = TakeSprite(SpriteLayer(), Width, Height);
  if (Sprite) Sprite->SetTexture(Picture);
  if (Texts)
    Texts->CreateText(TextItem, SpriteLayer() + 1, {Width - 15, Height - 15}, FontSize, Alignment);
}

void TGuiControlInput::Hide() {
  FreeSpriteItem(Sprite);
  FreeTextItem(TextItem);
  TGuiControl::Hide();
}

// The typed text with a caret that blinks once a second.
void TGuiControlInput::Update() {
  if (!Input) return;
  // The typed text is rebuilt from Input each frame, so the caption never lags behind Input->Text.
  TypedText.assign(Input->Text);
  // The caret shows for the first half of each pulse phase, and a space takes its place for the
  // second half.
  TypedText += Input->PulsePhase < 0.5f ? '_' : ' ';
  SetCaption(TypedText);
}

void TGuiControlInput::Refresh() {
  const float Opacity = PlaceSprite(Sprite, *this);
  if (Sprite) {
    Sprite->SetTexture(Picture);
    Sprite->Segment = Frame;
  }
  if (!TextItem) return;
  TextItem->SetPosition(ScreenPosition());
  TextItem->SetScale(ScreenScale());
  // The text takes the opacity the box got, so the two fade together.
  TextItem->SetAlpha(Opacity);
  TextItem->SetText(GetCaption());
}

// ---- Recommended arrow ----

namespace {

struct TArrowTrack {
  TVector2 A, B;  // offsets from the target's centre at Pulse 0 and at Pulse 1
};
// Side 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left of the target.
const TArrowTrack ArrowTracks[4] = {
    {{-40, -40}, {-30, -30}}, {{40, -40}, {30, -30}}, {{40, 40}, {30, 30}}, {{-40, 40}, {-30, 30}}};

}  // namespace

TGuiControlRecommendedArrow::TGuiControlRecommendedArrow(int32_t Layer)
    : TGuiControl(std::string(), 0, 0, 64, 64, Layer) {}

TGuiControlRecommendedArrow::~TGuiControlRecommendedArrow() {
  FreeSpriteItem(Sprite);
}

void TGuiControlRecommendedArrow::Show() {
  TGuiControl::Show();
  Sprite = TakeSprite(SpriteLayer(), Width, Height);
  if (Sprite) Sprite->SetTexture("Arrows");
}

void TGuiControlRecommendedArrow::Hide() {
  FreeSpriteItem(Sprite);
  TGuiControl::Hide();
}

void TGuiControlRecommendedArrow::Update() {
  const TGuiControl* Target = Form ? Form->RecommendedControl : nullptr;
  // The arrow hides when there is no form, the form is not active, the form has no recommended
  // control, or that control is named Stage.
  if (!Form || !Form->Active || !Target || Target->Name == "Stage") {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  const int32_t Side = Form->RecommendedSide;
  SetFrame(Side);
  // Any side outside 0 to 2 takes the bottom-left track, though the frame still gets the side
  // unchanged.
  const TArrowTrack& Track = ArrowTracks[Side >= 0 && Side <= 2 ? Side : 3];
  const float Pulse = Input ? Input->Pulse : 0.0f;
  // The offset moves linearly from A to B with the pulse, so side 1 at pulse 0.5 sits at (35, -35)
  // from the target's centre.
  SetCenter(Target->CenterX + Track.A.X + (Track.B.X - Track.A.X) * Pulse,
            Target->CenterY + Track.A.Y + (Track.B.Y - Track.A.Y) * Pulse);
}

void TGuiControlRecommendedArrow::Refresh() {
  PlaceSprite(Sprite, *this);
  if (Sprite) Sprite->Segment = Frame;
}
