/*
 * Each opening shows the first pending award text of the current profile, and OK clears that same
 * text. Successive openings therefore walk through the pending texts in order.
 */
#include "screens/OrmelGuiDialogCongratulations.h"

#include "engine/audio/EngineAudio.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiDialogFrame.h"
#include "screens/OrmelGuiDialogStart.h"

namespace {

constexpr int32_t kAdvisorFace = 7;

TPlayer* CurrentPlayer() {
  return Players ? Players->Current : nullptr;
}

}  // namespace

// Checked in a fixed order: AwardText, then AwardText2, then CampaignText.
std::string* FirstPendingAward(TPlayer& Player) {
  for (std::string* Text : {&Player.AwardText, &Player.AwardText2, &Player.CampaignText})
    if (!Text->empty()) return Text;
  return nullptr;
}

TGuiDialogCongratulations::TGuiDialogCongratulations()
    : TGuiDialog("Congratulations", kDialogFadeTime, kDialogFadeTime) {
  AddAdvisorBubble(*this, [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); });
  FindControl("Face")->SetFrame(kAdvisorFace);
}

void TGuiDialogCongratulations::Show() {
  TGuiDialog::Show();
  TPlayer* Player = CurrentPlayer();
  const std::string* Text = Player ? FirstPendingAward(*Player) : nullptr;
  FindControl("Content")->SetCaption(Text ? *Text : std::string());
  if (Audio) Audio->PlaySound(this, "Gong", 1);
}

void TGuiDialogCongratulations::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2 || Sender->Name != "OK") return;
  if (Gui) Gui->CloseDialog();
  TPlayer* Player = CurrentPlayer();
  // Found again by the same rule as in Show, so the text cleared is the one shown, as long as none
  // changed in between.
  if (std::string* Text = Player ? FirstPendingAward(*Player) : nullptr) Text->clear();
}
