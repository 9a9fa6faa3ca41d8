// Asks for one line of text (at most 20 characters) under the prompt DialogText. OK (or
// Enter) runs DialogCallback while the typed text is still in Input.Text; Cancel (or Escape)
// closes the dialog without it. When the player's last input came from a controller, an
// on-screen keyboard opens below the panel, which moves up to make room.
#pragma once

#include <vector>

#include "engine/gui/EngineGui.h"
#include "engine/gui/OrmelGuiControlKeyboard.h"

constexpr int kInputDialogMaxLength = 20;

class TGuiDialogInput : public TGuiDialog {
 public:
  TGuiDialogInput();
  void Show() override;
  void Hide() override;
  void Activate() override;
  void UpdateControls() override;
  TGuiControl* FocusStart() override;
  TGuiControl* FocusStep(TGuiControl* From, TNavCommand Command) override;

  bool KeyboardShown() const { return Keyboard.IsVisible(); }

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
  void ShowKeyboard(bool Shown);

  TScreenKeyboard Keyboard;
  std::vector<TGuiControl*> Panel;  // what moves up while the keyboard shows
};
