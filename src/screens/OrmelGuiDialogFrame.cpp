/*
 * Builds the backdrop every dialog shares and its common confirm path: AddDialogFrame puts a
 * dimming cover under a panel picture, and ConfirmDialog passes the pending DialogCallback to the
 * clicked control before the dialog closes.
 */
#include "screens/OrmelGuiDialogFrame.h"

#include "engine/gui/EngineGui.h"
#include "engine/gui/OrmelGuiControlPictures.h"

TGuiControl* AddDialogFrame(TGuiDialog& Dialog, const std::string& Panel, float Left, float Top,
                    float Width, float Height) {
  // The cover always spans -10,-10 by 1300 by 820, whatever the panel's size; Left, Top, Width and
  // Height place only the panel picture.
  TGuiControl* Dimmer = Dialog.AddControl(
      new TGuiControlPicture("", "Blank", 0, false, false, -10, -10, 1300, 820, -2000));
  Dimmer->SetAlpha(0.5f);
  return Dialog.AddControl(
      new TGuiControlPicture("", Panel, 0, false, false, Left, Top, Width, Height, -1000));
}

void ConfirmDialog(TGuiControl* Sender) {
  TGuiDialogCallback Callback = std::move(DialogCallback);
  DialogCallback = nullptr;
  if (Callback) Callback(Sender);
  if (Gui) Gui->CloseDialog();
}
