// Asks for one line of text (at most 20 characters) under the prompt DialogText. OK (or
// Enter) runs DialogCallback while the typed text is still in Input.Text; Cancel (or Escape)
// closes the dialog without it.
#pragma once

#include "engine/EngineGui.h"

constexpr int kInputDialogMaxLength = 20;

class TGuiDialogInput : public TGuiDialog {
 public:
  TGuiDialogInput();
  void Show() override;
  void Hide() override;
  void Activate() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
