/*
 * A message dialog with one OK button and an optional town chart below it. ChartMission is a
 * one-shot global: Show compares it with the current mission, clears it, and fills and shows the
 * chart panel only when the two match. OK goes through ConfirmDialog, so a pending callback runs
 * before the dialog closes.
 */
#include "screens/OrmelGuiDialogMessage.h"

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiControlTownChart.h"
#include "screens/OrmelGuiDialogFrame.h"

// Set by the caller just before opening; every Show resets it, whether or not it was drawn.
const TMission* ChartMission = nullptr;

TGuiDialogMessage::TGuiDialogMessage() : TGuiDialog("Message", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog66", 310, 250, 660, 300);
  AddControl(new TGuiControlLabel("Caption", 0, 0xFFFFFF, 4, 0.9375f, 330, 270, 620, 180, 0));
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  EscapeControl = ConfirmControl =
      AddControl(new TGuiControlButtonBump("OK", 1, sidButtonOK, Handler, 540, 470, 0));
  // The chart panel starts hidden at top 556, just below the message panel, which ends at 550.
  AddControl(new TGuiControlPicture("ChartPanel", "Dialog66", 0, false, false, 330, 556, 620,
                                    230, 0))
      ->SetVisible(false);
  Chart = static_cast<TGuiControlTownChart*>(
      AddControl(new TGuiControlTownChart(362, 576, 556, 190, 1)));
  Chart->SetVisible(false);
}

void TGuiDialogMessage::Show() {
  // Only the mission still in play: one that has gone since cannot be drawn.
  const TMission* Mission = ChartMission == CurrentMission() ? ChartMission : nullptr;
  ChartMission = nullptr;
  if (Mission) Chart->Fill(*Mission);
  FindControl("ChartPanel")->SetVisible(Mission != nullptr);
  Chart->SetVisible(Mission != nullptr);
  TGuiDialog::Show();
  FindControl("Caption")->SetCaption(DialogText);
}

void TGuiDialogMessage::OnClick(TGuiControl* Sender, int32_t Kind) {
  // OK is both the escape and the confirm control, so every way out runs the callback.
  if (Kind == 2 && Sender->Name == "OK") ConfirmDialog(Sender);
}
