// The on-screen keyboard: a grid of key buttons on a panel of its own, for typing a line with
// a controller. Each key is an ordinary button, so the focus walks the keys with the d-pad and
// a confirm press types one character; the mouse can click them too. Shift switches the
// letters between upper and lower case, Delete takes the last character back, Done confirms.
// Three pad buttons reach the special keys from anywhere: Delete on the west face button,
// Shift on the north one, Done on Start. A physical keyboard keeps typing into the line
// editor as always.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/gui/OrmelGuiControlButtons.h"

enum class TKeyAction { Character, Shift, Space, Delete, Done };

struct TScreenKey {
  TKeyAction Action;
  char Lower, Upper;  // the characters a Character key types
  int32_t Row, Column, Span;  // place in the grid, in key widths
};

constexpr int32_t kKeyboardColumns = 13;
constexpr int32_t kKeyboardRows = 5;
constexpr float kKeyPitch = 58;   // from one key's left edge to the next
constexpr float kKeyHeight = 50;
constexpr float kKeyboardMargin = 25;
constexpr float kKeyboardWidth = kKeyboardColumns * kKeyPitch - (kKeyPitch - 54) + 2 * kKeyboardMargin;
constexpr float kKeyboardHeight = kKeyboardRows * kKeyPitch - (kKeyPitch - kKeyHeight) + 2 * kKeyboardMargin;

// Letters, digits, space and the punctuation a profile name may hold, with Shift, Delete and
// Done in the bottom row.
const std::vector<TScreenKey>& ScreenKeyboardLayout();
// A key's width in design units: 54 for one column, one pitch more for each further column.
float ScreenKeyWidth(int32_t Span);

// One key cap: the raised picture "Keys" with a caption, shown lit while it is switched on
// (Shift while the letters are upper case).
class TGuiControlKey : public TGuiControlButtonBump {
 public:
  TGuiControlKey(const std::string& Name, const TScreenKey& Key, TGuiClickHandler OnClick,
                 float Left, float Top, int32_t Layer);
  void SetLit(bool B);

  TScreenKey Key;
  bool Lit = false;
};

class TScreenKeyboard {
 public:
  // Adds the panel and the keys to Form, all hidden, with the panel's top left at Left, Top.
  // OnDone runs for the Done key and for Start.
  void Build(TGuiForm& Form, float Left, float Top, int32_t Layer, std::function<void()> OnDone);
  void SetVisible(bool B);
  bool IsVisible() const { return Shown; }
  // Starts each line in upper case, so a name begins with a capital.
  void Reset();
  // The pad's shortcuts to Delete, Shift and Done; call once per frame while the form has the
  // input.
  void Update();
  void Press(const TScreenKey& Key);
  // The key a direction leads to from the key From along the grid: left and right wrap round
  // within the row, up and down keep to the column (a wide key's middle one). Nil when From
  // is no key or the move leaves the keyboard upwards or downwards.
  TGuiControl* Step(const TGuiControl* From, TNavCommand Direction) const;

  bool Upper = true;
  TGuiControl* FirstKey() const { return Keys.empty() ? nullptr : Keys.front(); }

 private:
  void ShowCase();

  std::vector<TGuiControlKey*> Keys;
  TGuiControl* Panel = nullptr;
  std::function<void()> Done;
  bool Shown = false;
};
