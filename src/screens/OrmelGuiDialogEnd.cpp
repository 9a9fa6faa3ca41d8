#include "screens/OrmelGuiDialogEnd.h"

#include <exception>

#include "engine/audio/EngineAudio.h"
#include "engine/input/EngineInput.h"
#include "engine/particles/EngineParticles.h"
#include "engine/core/EngineRegister.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiDialogFrame.h"
#include "screens/OrmelGuiDialogStart.h"
#include "screens/OrmelGuiControlTownChart.h"
#include "screens/OrmelGuiFormCampaign.h"

namespace {

constexpr float kFireworksInterval = 0.1f;
// The burst points of the "Final" path are drawn at a quarter of the screen's size.
constexpr float kFireworksSpread = 4.0f;
// Above the dimming cover (-2000), below the bubble (0).
constexpr int32_t kFireworksLayer = -1100;
// The bubble grows upwards by this much (its OK stays where every advisor bubble has it) to
// make room for the result under the closing words.
constexpr float kResultRoom = 60;
constexpr uint32_t kResultColor = 0xFFE9A0;
constexpr float kResultFontSize = 0.75f;
const char* const kFireworkNames[] = {"Fireworks1", "Fireworks2", "Fireworks3", "Fireworks4",
                                      "Fireworks5"};

}  // namespace

TGuiDialogEnd::TGuiDialogEnd() : TGuiDialog("End", kDialogFadeTime, kDialogFadeTime) {
  AddAdvisorBubble(*this, [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); });
  FindControl("Talk")->SetBounds(330, 290 - kResultRoom, 620, 220 + kResultRoom);
  FindControl("Face")->SetBounds(347, 307 - kResultRoom, 120, 160);
  FindControl("Content")->SetBounds(450, 307 - kResultRoom, 480, 160);
  AddControl(new TGuiControlLabel("Result", 0, kResultColor, 4, kResultFontSize, 450,
                                  407, 480, 58, 2));
  // The town's chart under the bubble, on a panel of its own.
  AddControl(new TGuiControlPicture("ChartPanel", "Dialog66", 0, false, false, 330, 518, 620,
                                    250, 0));
  Chart = static_cast<TGuiControlTownChart*>(
      AddControl(new TGuiControlTownChart(362, 540, 556, 206, 1)));
}

void TGuiDialogEnd::Show() {
  TMission* Mission = CurrentMissionOrNull();
  if (Mission) Chart->Fill(*Mission);
  TGuiDialog::Show();
  FireworksPath = nullptr;
  if (!Mission || !Mission->IsCampaign()) return;
  Result = Players->Current->ComputeAwards(*Mission);
  FindControl("Face")->SetFrame(Mission->Face);
  FindControl("Content")->SetCaptionId(Mission->EndTextId);
  Finish = Players->JudgeFinish(*Mission);
  FindControl("Result")->SetCaption(FinishText(Finish, *Mission));
  if (Particles) FireworksPath = Particles->GetPath("Final");
  FireworksTime = 0;
  if (Audio) {
    Audio->PlaySound(this, "Gong", 1);
    Audio->PlaySound(this, "Fireworks", 1);
  }
}

void TGuiDialogEnd::Hide() {
  // "Fireworks" loops until it is stopped.
  if (Audio) Audio->StopSounds(this);
  TGuiDialog::Hide();
}

void TGuiDialogEnd::UpdateControls() {
  TGuiDialog::UpdateControls();
  if (!Active || !FireworksPath || !Input) return;
  FireworksTime += Input->FrameTime;
  while (FireworksTime >= kFireworksInterval) {
    LaunchFirework();
    FireworksTime -= kFireworksInterval;
  }
}

void TGuiDialogEnd::LaunchFirework() {
  const TVector2 Point = FireworksPath->GetRandomPoint();
  const char* Name = kFireworkNames[RandomInteger(5)];
  Particles->StartEffect(this, Name, {Point.X * kFireworksSpread, Point.Y * kFireworksSpread},
                         Layer + kFireworksLayer, 1, 1);
}

void TGuiDialogEnd::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2 || Sender->Name != "OK" || !Gui) return;
  Gui->CloseDialog();
  RecordResult();
  TPlayer* Player = Players ? Players->Current : nullptr;
  const bool CampaignDone = Player && Player->GetProgress(CampaignScenarioCount).Completed;
  const bool Pending = Player && (!Player->AwardText.empty() || !Player->AwardText2.empty() ||
                                  !Player->CampaignText.empty());
  // The campaign screen announces what is pending; without it the menu takes over. The mission
  // screen fades out under the same cover as every other change of screen, while the bubble
  // fades above it.
  if ((!CampaignDone || Pending) && Gui->Forms.Find("Campaign"))
    ShowScreen("Campaign");
  else
    ShowScreen("Menu");
}

// A save that fails (a full disk, a folder gone) is logged and the game goes on: the result
// stays in the profile and the next save writes it.
void TGuiDialogEnd::RecordResult() {
  if (!Players) return;
  TMission* Mission = CurrentMissionOrNull();
  if (Mission && Mission->IsCampaign()) {
    Players->KeepFinish(*Mission);
    Players->Current->RecordAwards(Mission->Scenario, Result);
  }
  try {
    Players->Save();
  } catch (const std::exception& Error) {
    LogError(Error.what());
  }
}
