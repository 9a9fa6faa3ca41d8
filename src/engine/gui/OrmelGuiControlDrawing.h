// The drawing rules every control shares: where its sprites sit, how large and how opaque
// they are this frame, and taking and giving back its pooled sprites and texts. Buttons add
// the pressed offset (2 units right and down while held) and the hover growth (1.05 while
// the mouse is on them), both only while enabled.
#pragma once

#include <cstdint>

#include "engine/core/EngineTimer.h"

class TGuiControl;
class TGuiControlButton;
class TSprite;
class TText;

struct TControlPlacement {
  TVector2 Position;
  float Scale = 1.0f;
  float Alpha = 1.0f;  // the control's alpha byte / 255: 255 x alpha, rounded
};

TControlPlacement RestingPlacement(const TGuiControl& Control);
TControlPlacement ButtonPlacement(const TGuiControlButton& Button);
// The screen position moved by the pressed offset when the button is held and enabled.
TVector2 PressedPosition(const TGuiControlButton& Button);

void PlaceSprite(TSprite* Sprite, const TControlPlacement& Placement);
// A sprite of the given size at a layer, or nil without a renderer (model-only tests).
TSprite* TakeSprite(int32_t Layer, float Width, float Height);
void FreeSpriteItem(TSprite*& Sprite);
void FreeTextItem(TText*& Text);
