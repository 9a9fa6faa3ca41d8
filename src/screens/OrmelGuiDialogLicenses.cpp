/*
 * Builds the license shop dialog: 18 license icons in three rows of six under two headings, an
 * info line refreshed from the current mission on every update, and a Close button. Close obeys
 * the tutorial: when the tutorial recommends another control, Close does nothing; when it
 * recommends Close itself, clicking it also moves the mission to its next stage.
 */
#include "screens/OrmelGuiDialogLicenses.h"

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelMission.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiControlStage.h"
#include "screens/OrmelGuiDialogFrame.h"

namespace {

constexpr int kIconsPerRow = 6;
// The tops of the three rows of icons: licenses 1..6, 7..12 and 13..18.
constexpr float kRowTops[] = {160, 260, 410};

}  // namespace

TGuiDialogLicenses::TGuiDialogLicenses()
    : TGuiDialog("Licenses", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog68", 300, 90, 680, 620);
  auto Label = [this](const char* Name, int32_t Id, float Top, float Height) {
    AddControl(new TGuiControlLabel(Name, Id, 0xFFFFFF, 4, 0.9375f, 320, Top, 640, Height, 0));
  };
  Label("", sidLabelBlueprints, 120, 30);
  Label("", sidLabelLicenses, 370, 30);
  for (int32_t License = 1; License <= 3 * kIconsPerRow; ++License) {
    // License 7 gives row 1, column 0, placed at 350, 260; license 13 gives row 2, placed at 410,
    // below the second heading at 370.
    const int Row = (License - 1) / kIconsPerRow, Column = (License - 1) % kIconsPerRow;
    AddControl(new TGuiControlLicenseIcon(License, 350 + 100 * Column, kRowTops[Row], 0));
  }
  Label("Info", 0, 520, 90);
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  EscapeControl =
      AddControl(new TGuiControlButtonBump("Close", 1, sidButtonClose, Handler, 540, 630, 0));
  AddControl(new TGuiControlRecommendedArrow(1000));
  AddControl(new TGuiControlStage());
}

void TGuiDialogLicenses::UpdateControls() {
  TGuiDialog::UpdateControls();
  const TMission* Mission = CurrentMission();
  // With no current mission the line is empty.
  FindControl("Info")->SetCaption(Mission ? Mission->GetLicenseText() : std::string());
}

// While the tutorial points somewhere else, the dialog stays open.
void TGuiDialogLicenses::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2 || Sender->Name != "Close" || !Gui) return;
  // With no recommendation at all, Close just closes and StageDone stays false.
  if (RecommendedControl && RecommendedControl != Sender) return;
  const bool StageDone = RecommendedControl == Sender;
  Gui->CloseDialog();
  TMission* Mission = CurrentMission();
  if (StageDone && Mission) Mission->NextStage();
}
