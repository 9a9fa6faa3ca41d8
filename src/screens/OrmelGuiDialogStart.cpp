/*
 * Builds the advisor's speech bubble and the mission start dialog that uses it. Show fills the
 * bubble with the current mission's start text and face and plays a gong. OK closes the dialog,
 * marks the start text as shown and moves the mission to its next stage. With no current profile
 * or mission, Show and OK do nothing after the base steps.
 */
#include "screens/OrmelGuiDialogStart.h"

#include "engine/audio/EngineAudio.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiDialogFrame.h"

TGuiControl* AddAdvisorBubble(TGuiDialog& Dialog, const TGuiClickHandler& Handler) {
  // A full-screen blank picture at half alpha on layer -2000, below every other part of the
  // bubble, dims whatever lies behind the dialog.
  Dialog
      .AddControl(new TGuiControlPicture("", "Blank", 0, false, false, -10, -10, 1300, 820, -2000))
      ->SetAlpha(0.5f);
  Dialog.AddControl(new TGuiControlPicture("Talk", "Talk", 0, false, false, 330, 290, 620, 220, 0));
  Dialog
      .AddControl(new TGuiControlPicture("Face", "Faces", 0, false, false, 347, 307, 120, 160, 1))
      ->SetAlpha(0.8f);
  Dialog.AddControl(
      new TGuiControlLabel("Content", 0, 0xFFFFFF, 4, 0.78125f, 450, 307, 480, 160, 2));
  TGuiControl* OK = Dialog.AddControl(
      new TGuiControlButtonLink("OK", 0, sidButtonOK, Handler, 830, 470, 100, 30, 3));
  Dialog.EscapeControl = Dialog.ConfirmControl = OK;
  return OK;
}

TMission* CurrentMissionOrNull() {
  return Players && Players->Current ? Players->Current->CurrentMission : nullptr;
}

TGuiDialogStart::TGuiDialogStart() : TGuiDialog("Start", kDialogFadeTime, kDialogFadeTime) {
  AddAdvisorBubble(*this, [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); });
}

void TGuiDialogStart::Show() {
  TGuiDialog::Show();
  TMission* Mission = CurrentMissionOrNull();
  if (!Mission) return;
  FindControl("Content")->SetCaptionId(Mission->StartTextId);
  FindControl("Face")->SetFrame(Mission->Face);
  if (Audio) Audio->PlaySound(this, "Gong", 1);
}

void TGuiDialogStart::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2 || Sender->Name != "OK") return;
  // The dialog closes before the mission is looked up, so OK closes it even when no mission is
  // current.
  if (Gui) Gui->CloseDialog();
  TMission* Mission = CurrentMissionOrNull();
  if (!Mission) return;
  Mission->StartShown = 1;
  Mission->NextStage();
}
