// The goal list of the sandbox set-up: one link per goal kind, greyed for the kinds the
// mission already has. A kind with a target number asks for it in the input dialog.
#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/EngineGui.h"

// The target typed for goal kind Kind: blanks and control characters around it, the thousands
// separator, blanks that group the digits by three and the currency symbol are ignored; anything else that is not a whole number
// counts as 0; the result is limited to the kind's range.
int32_t GoalCountFromText(const std::string& Text, uint8_t Kind);

class TGuiDialogGoal : public TGuiDialog {
 public:
  TGuiDialogGoal();
  void Show() override;

  // Adds the chosen goal with the target typed into the input dialog.
  void GoalCountEntered();

  uint8_t Kind = 0;  // the goal kind chosen, 0 = none yet

 private:
  void OnClick(TGuiControl* Sender, int32_t ClickKind);
  void ChooseGoal(TGuiControl* Button);
};
