// The focus highlight: a gold frame with a dark rim round the focused control, drawn above
// everything of the control's form, breathing gently so the eye finds it on any picture.
// Four corner pieces keep their shape at any size; four bars join them.
#pragma once

#include <cstdint>

class TGuiControl;
class TSprite;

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
  void TakeSprites(int32_t NewLayer);
  void FreeSprites();

  TSprite* Pieces[kPieces] = {};
  int32_t Layer = 0;
  bool Taken = false;
};
