// A yes-or-no question. It shows DialogText; Yes runs DialogCallback, No only closes. The
// focus starts on No, the answer that changes nothing.
#pragma once

#include "engine/gui/EngineGui.h"

class TGuiDialogQuery : public TGuiDialog {
 public:
  TGuiDialogQuery();
  void Show() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
