/*
 * Builds the About dialog's labels and its one button once, and Show fills in the version and
 * credits each time the dialog opens. Close serves as both the escape and the confirm control, and
 * only a click of kind 2 on it closes the dialog.
 */
#include "screens/OrmelGuiDialogAbout.h"

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiDialogFrame.h"

const char* const GameVersion = PLOTSTEAD_VERSION;

TGuiDialogAbout::TGuiDialogAbout() : TGuiDialog("About", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog68", 300, 80, 680, 640);
  AddControl(new TGuiControlLabel("", sidGameTitle, 0xFFFFFF, 4, 1.25f, 320, 100, 640, 40, 0));
  AddControl(new TGuiControlLabel("Version", 0, 0xFFFFFF, 4, 0.78125f, 320, 160, 640, 25, 0));
  AddControl(new TGuiControlLabel("Credits", 0, 0xFFFFFF, 1, 0.9375f, 320, 200, 640, 420, 0));
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  EscapeControl = ConfirmControl =
      AddControl(new TGuiControlButtonBump("Close", 1, sidButtonClose, Handler, 540, 640, 0));
}

void TGuiDialogAbout::Show() {
  TGuiDialog::Show();
  FindControl("Version")->SetCaption(Strings[sidLabelVersion] + " " + GameVersion);
  // Without credit texts, the credits begin with the two line breaks.
  const std::string Credit = CreditTexts.empty() ? std::string() : CreditTexts.front();
  FindControl("Credits")->SetCaption(Credit + "\r\r" + Strings[sidCredits]);
}

void TGuiDialogAbout::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind == 2 && Sender->Name == "Close" && Gui) Gui->CloseDialog();
}
