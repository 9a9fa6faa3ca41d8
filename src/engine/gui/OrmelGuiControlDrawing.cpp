/*
 * Works out where and how a control's sprites sit this frame, and takes and returns its pooled
 * sprites and texts. Button placement is the resting one with the pressed offset and the hover
 * growth laid on top.
 */
#include "engine/gui/OrmelGuiControlDrawing.h"

#include "engine/gui/EngineGui.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"

namespace {

constexpr float kHoverGrowth = 1.05f;
constexpr float kPressedShift = 2.0f;

}  // namespace

TControlPlacement RestingPlacement(const TGuiControl& Control) {
  // An alpha byte of 128 gives 128 / 255, about 0.502.
  return {Control.ScreenPosition(), Control.ScreenScale(),
          static_cast<float>(Control.ScreenAlphaByte()) / 255.0f};
}

TVector2 PressedPosition(const TGuiControlButton& Button) {
  TVector2 P = Button.ScreenPosition();
  if (Button.Down && Button.Enabled) P = {P.X + kPressedShift, P.Y + kPressedShift};
  return P;
}

TControlPlacement ButtonPlacement(const TGuiControlButton& Button) {
  TControlPlacement Placement = RestingPlacement(Button);
  Placement.Position = PressedPosition(Button);
  // Growth multiplies the screen scale, so a hovered button at scale 0.8 draws at 0.84.
  if (Button.Hot && Button.Enabled) Placement.Scale *= kHoverGrowth;
  return Placement;
}

void PlaceSprite(TSprite* Sprite, const TControlPlacement& Placement) {
  if (!Sprite) return;
  Sprite->SetPosition(Placement.Position);
  Sprite->SetScale(Placement.Scale);
  Sprite->SetAlpha(Placement.Alpha);
}

TSprite* TakeSprite(int32_t Layer, float Width, float Height) {
  if (!Renderer) return nullptr;
  TSprite* Sprite = Renderer->CreateSprite(Layer);
  Sprite->SetSize({Width, Height});
  return Sprite;
}

void FreeSpriteItem(TSprite*& Sprite) {
  if (Sprite && Renderer) Renderer->FreeSprite(Sprite);
  // The pointer is cleared even without a renderer, so a later call, such as the destructor after
  // Hide, does nothing.
  Sprite = nullptr;
}

void FreeTextItem(TText*& Text) {
  if (Text && Texts) Texts->FreeText(Text);
  Text = nullptr;
}
