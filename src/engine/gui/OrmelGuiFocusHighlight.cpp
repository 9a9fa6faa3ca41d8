#include "engine/gui/OrmelGuiFocusHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/render/EngineRenderer.h"
#include "engine/gui/OrmelGuiControlDrawing.h"

namespace {

// Frames of the texture "Focus": the top-left corner, the top bar, the left bar. The other
// corners and bars are the same pieces mirrored.
constexpr int kCornerFrame = 0, kBarAcrossFrame = 1, kBarDownFrame = 2;
constexpr float kCorner = 28;   // corner pieces are square
constexpr float kMargin = 5;    // gap between the control's box and the frame's outer edge
constexpr float kBreath = 3;    // how far the frame breathes out with the pulse
constexpr float kOverlap = 2;   // how far each bar reaches under its corners

// The picture "FocusDiamond": its stroke runs along a diamond of these half sizes, centred
// in the picture.
constexpr float kDiamondPictureWidth = 320, kDiamondPictureHeight = 170;
constexpr float kDiamondPathHalfWidth = 150, kDiamondPathHalfHeight = 75;

}  // namespace

TGuiFocusHighlight::~TGuiFocusHighlight() {
  FreeSprites();
}

void TGuiFocusHighlight::FreeSprites() {
  for (TSprite*& Piece : Pieces) FreeSpriteItem(Piece);
  Taken = false;
}

void TGuiFocusHighlight::TakeSprites(int32_t NewLayer, bool NewDiamond) {
  FreeSprites();
  Layer = NewLayer;
  Diamond = NewDiamond;
  Taken = true;
  for (int i = 0; i < (Diamond ? 1 : kPieces); ++i) {
    Pieces[i] = TakeSprite(Layer, kCorner, kCorner);
    if (Pieces[i]) Pieces[i]->SetTexture(Diamond ? "FocusDiamond" : "Focus");
  }
}

void TGuiFocusHighlight::Track(TGuiControl* Control) {
  Target = Control;
  if (!Control || !Control->Form) {
    FreeSprites();
    return;
  }
  const TFocusBox Box = Control->FocusBox();
  const int32_t Wanted = Control->Form->Layer + kFocusLayer;
  if (!Taken || Layer != Wanted || Diamond != Box.Diamond) TakeSprites(Wanted, Box.Diamond);
  if (!Pieces[0]) return;
  const float Grow = kMargin + kBreath * (Input ? Input->Pulse : 0.0f);
  const float Alpha = Saturate(Control->Form->Alpha);
  if (Diamond)
    FrameDiamond(Box, Grow, Alpha);
  else
    FrameBox(Box, Grow, Alpha);
}

// The diamond's stroke runs Grow outside the control's diamond, measured square to each side,
// so the frame stands clear of the plot's own edge and of the selection outline on it.
void TGuiFocusHighlight::FrameDiamond(const TFocusBox& Box, float Grow, float Alpha) {
  const float HalfWidth = 0.5f * Box.Width, HalfHeight = 0.5f * Box.Height;
  if (HalfWidth <= 0 || HalfHeight <= 0) return;
  const float Side = std::hypot(HalfWidth, HalfHeight);
  const float PathHalfWidth = HalfWidth + Grow * Side / HalfHeight;
  const float PathHalfHeight = HalfHeight + Grow * Side / HalfWidth;
  TSprite* S = Pieces[0];
  S->SetSize({PathHalfWidth / kDiamondPathHalfWidth * kDiamondPictureWidth,
              PathHalfHeight / kDiamondPathHalfHeight * kDiamondPictureHeight});
  S->SetPosition({Box.CenterX, Box.CenterY});
  S->SetAlpha(Alpha);
}

void TGuiFocusHighlight::FrameBox(const TFocusBox& Box, float Grow, float Alpha) {
  const float W = std::max(Box.Width + 2 * Grow, 2 * kCorner);
  const float H = std::max(Box.Height + 2 * Grow, 2 * kCorner);
  const float Left = Box.CenterX - 0.5f * W, Top = Box.CenterY - 0.5f * H;
  const float Half = 0.5f * kCorner;

  // Corners: top-left, top-right, bottom-right, bottom-left.
  const bool FlipH[4] = {false, true, true, false};
  const bool FlipV[4] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    TSprite* S = Pieces[i];
    S->Segment = kCornerFrame;
    S->SetSize({kCorner, kCorner});
    S->SetFlipHorizontal(FlipH[i]);
    S->SetFlipVertical(FlipV[i]);
    S->SetPosition({FlipH[i] ? Left + W - Half : Left + Half, FlipV[i] ? Top + H - Half : Top + Half});
    S->SetAlpha(Alpha);
  }
  // Bars: top, bottom (across), left, right (down), each between two corners and reaching a
  // little under them, so no seam shows where they meet.
  const float Across = W - 2 * kCorner + 2 * kOverlap, Down = H - 2 * kCorner + 2 * kOverlap;
  for (int i = 0; i < 4; ++i) {
    TSprite* S = Pieces[4 + i];
    const bool IsAcross = i < 2;
    const float Length = IsAcross ? Across : Down;
    S->Visible = Length > 2 * kOverlap + 0.5f;
    S->Segment = IsAcross ? kBarAcrossFrame : kBarDownFrame;
    S->SetSize(IsAcross ? TVector2{Length, kCorner} : TVector2{kCorner, Length});
    S->SetFlipHorizontal(i == 3);
    S->SetFlipVertical(i == 1);
    const TVector2 Centers[4] = {{Box.CenterX, Top + Half},
                                 {Box.CenterX, Top + H - Half},
                                 {Left + Half, Box.CenterY},
                                 {Left + W - Half, Box.CenterY}};
    S->SetPosition(Centers[i]);
    S->SetAlpha(Alpha);
  }
}
