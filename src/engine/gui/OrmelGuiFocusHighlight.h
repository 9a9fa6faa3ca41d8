// The focus highlight: a gold frame with a dark rim round the focused control, drawn above
// everything of the control's form, breathing gently so the eye finds it on any picture.
// A box is framed by four corner pieces that keep their shape at any size and four bars that
// join them; a diamond (a plot of the map) by one diamond picture that follows its outline.
#pragma once

#include <cstdint>

class TGuiControl;
class TSprite;
struct TFocusBox;

class TGuiFocusHighlight {
 public:
  TGuiFocusHighlight() = default;
  ~TGuiFocusHighlight();
  TGuiFocusHighlight(const TGuiFocusHighlight&) = delete;
  TGuiFocusHighlight& operator=(const TGuiFocusHighlight&) = delete;

  // Frames the control, or takes the frame away when it is nil.
  void Track(TGuiControl* Control);

  TGuiControl* Target = nullptr;

 private:
  static constexpr int kPieces = 8;
  void TakeSprites(int32_t NewLayer, bool NewDiamond);
  void FreeSprites();
  void FrameBox(const TFocusBox& Box, float Grow, float Alpha);
  void FrameDiamond(const TFocusBox& Box, float Grow, float Alpha);

  TSprite* Pieces[kPieces] = {};
  int32_t Layer = 0;
  bool Diamond = false;
  bool Taken = false;
};
