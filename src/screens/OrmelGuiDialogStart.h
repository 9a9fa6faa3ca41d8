// The advisor's word at the start of a mission: the scenario's opening text in a speech
// bubble with the advisor's face. Closing it starts the mission's tutorial, if it has one.
// The end and congratulations dialogs use the same bubble.
#pragma once

#include "engine/gui/EngineGui.h"

class TMission;

// The advisor bubble on Dialog: the dimming cover, "Talk" with "Face" and the "Content" label,
// and an "OK" link that is both the Escape and the Enter key. Returns the OK button.
TGuiControl* AddAdvisorBubble(TGuiDialog& Dialog, const TGuiClickHandler& Handler);

// The mission the player is on, or nil.
TMission* CurrentMissionOrNull();

class TGuiDialogStart : public TGuiDialog {
 public:
  TGuiDialogStart();
  void Show() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
