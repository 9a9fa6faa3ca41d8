// The advisor announces a medal, a trophy, a completed set or the end of the campaign: one
// pending text of the profile per opening. The campaign screen opens it again while texts
// remain.
#pragma once

#include <string>

#include "engine/gui/EngineGui.h"

class TPlayer;

// The first of Player's award texts that is not empty (AwardText, AwardText2, CampaignText),
// or nil when none is.
std::string* FirstPendingAward(TPlayer& Player);

class TGuiDialogCongratulations : public TGuiDialog {
 public:
  TGuiDialogCongratulations();
  void Show() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
