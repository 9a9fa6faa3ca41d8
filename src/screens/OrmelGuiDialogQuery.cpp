/*
 * Builds a yes-or-no dialog with a caption label and Yes and No buttons, all routed to OnClick.
 * Show refills the caption from DialogText each time the dialog appears; Yes passes the click to
 * ConfirmDialog, and No only closes the dialog.
 */
#include "screens/OrmelGuiDialogQuery.h"

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiDialogFrame.h"

TGuiDialogQuery::TGuiDialogQuery() : TGuiDialog("Query", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog66", 310, 250, 660, 300);
  AddControl(new TGuiControlLabel("Caption", 0, 0xFFFFFF, 4, 0.9375f, 330, 270, 620, 180, 0));
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  ConfirmControl =
      AddControl(new TGuiControlButtonBump("Yes", 1, sidButtonYes, Handler, 430, 470, 0));
  EscapeControl = AddControl(new TGuiControlButtonBump("No", 1, sidButtonNo, Handler, 650, 470, 0));
  // No is both the start and the escape control, so the focus begins on the answer that changes
  // nothing, and Escape chooses it too.
  StartControl = EscapeControl;
}

void TGuiDialogQuery::Show() {
  TGuiDialog::Show();
  FindControl("Caption")->SetCaption(DialogText);
}

void TGuiDialogQuery::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2) return;
  if (Sender->Name == "Yes")
    ConfirmDialog(Sender);
  else if (Sender->Name == "No" && Gui)
    Gui->CloseDialog();
}
