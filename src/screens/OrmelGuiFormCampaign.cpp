/*
 * Builds the campaign screen: a background, six chapter pictures, one icon for each scenario with
 * a trophy spot where the scenario has a trophy, a hidden briefing panel, and Start and Cancel
 * buttons. Show refreshes the player's selection and resets the briefing. UpdateControls then
 * moves and refills the panel only when the briefed scenario changes. FocusStart and FocusStep
 * move the keyboard focus among the icons, and Activate opens the congratulations dialog while
 * award texts remain.
 */
#include "screens/OrmelGuiFormCampaign.h"

#include <algorithm>

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiControlCampaign.h"

namespace {

constexpr int32_t kChapterCount = 6;
// Scenarios are numbered from 1 and split evenly among the chapters; for example, 24 scenarios
// give 4 per chapter, so 1–4 are chapter 0 and 21–24 are chapter 5.
constexpr int32_t kScenariosPerChapter = CampaignScenarioCount / kChapterCount;
// Top-left corners of the 400 by 220 chapter pictures: three columns 420 apart, in an upper row at
// 20 and a lower row at 360.
const float ChapterPlaces[kChapterCount][2] = {{20, 20},  {440, 20},  {860, 20},
                                               {20, 360}, {440, 360}, {860, 360}};

// The briefing panel lies over the row of chapters the scenario is not in.
constexpr float kBriefingWidth = 660, kBriefingHeight = 300, kBriefingPadding = 30;
constexpr float kBriefingTopOverLowerRow = 352, kBriefingTopOverUpperRow = 12;
constexpr float kBriefingTextSize = 0.875f;
constexpr int32_t kBriefingLayer = 900;

// A non-empty text in any one of the three fields is enough for Activate to open the
// congratulations dialog.
bool HasAwardTexts(const TPlayer& Player) {
  return !Player.AwardText.empty() || !Player.AwardText2.empty() || !Player.CampaignText.empty();
}

}  // namespace

bool ShowScreen(const std::string& FormName) {
  if (!Gui || !Gui->Forms.Find(FormName)) return false;
  Gui->ShowForm(FormName, "Image");
  return true;
}

TGuiFormCampaign::TGuiFormCampaign() : TGuiForm("Campaign") {
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  AddControl(new TGuiControlPicture("", "FormPanel", 0, false, false, -10, -10, 1300, 820, -1000));
  for (int32_t Chapter = 0; Chapter < kChapterCount; ++Chapter)
    AddControl(new TGuiControlPicture("", "Chapters", Chapter, false, false,
                                      ChapterPlaces[Chapter][0], ChapterPlaces[Chapter][1], 400,
                                      220, -500));
  for (int32_t Scenario = 1; Scenario <= CampaignScenarioCount; ++Scenario) {
    const TVector2 Place = ScenarioIconPlace(Scenario);
    AddControl(new TGuiControlScenarioIcon(Scenario, Place.X, Place.Y, 0));
    if (ScenarioInfos[Scenario].Trophy.Kind != gkNone)
      AddControl(new TGuiControlTrophySpot(Scenario, Place.X + 10, Place.Y - 160));
  }
  // The panel and its text start hidden at 0,0; UpdateControls gives them their place and shows
  // them.
  AddControl(new TGuiControlPicture("BriefingPanel", "Dialog66", 0, false, false, 0, 0,
                                    kBriefingWidth, kBriefingHeight, kBriefingLayer))
      ->SetVisible(false);
  AddControl(new TGuiControlLabel("Briefing", 0, 0xFFFFFF, 0, kBriefingTextSize, 0, 0,
                                  kBriefingWidth - 2 * kBriefingPadding,
                                  kBriefingHeight - 2 * kBriefingPadding, kBriefingLayer + 1))
      ->SetVisible(false);
  ConfirmControl =
      AddControl(new TGuiControlButtonBump("Start", 1, sidButtonStart, Handler, 430, 730, 0));
  EscapeControl =
      AddControl(new TGuiControlButtonBump("Cancel", 1, sidButtonCancel, Handler, 650, 730, 0));
  AddControl(new TGuiControlRecommendedArrow(1000));
}

void TGuiFormCampaign::Show() {
  TPlayer* Player = Players ? Players->Current : nullptr;
  if (Player) {
    // The selection is refreshed first, so the icon marked in the Campaign group is the one
    // SelectedScenario names after the call.
    Player->SelectScenario(-1);
    SelectInGroup(std::to_string(Player->SelectedScenario), "Campaign");
  }
  // -1 matches no result of ScenarioToBrief, which returns 0 or a scenario number, so the first
  // UpdateControls always sets the panel's visibility.
  BriefedScenario = -1;
  TGuiForm::Show();
  Recommend("Start", 0);
  FocusedControl = nullptr;  // back from a mission, the next scenario is a new one
}

TGuiControl* TGuiFormCampaign::FocusStart() {
  TPlayer* Player = Players ? Players->Current : nullptr;
  TGuiControl* Icon = Player ? FindControl(std::to_string(Player->SelectedScenario)) : nullptr;
  // Falls back to the base form's start control when there is no profile, no control with that
  // number, or the control cannot take the focus.
  return Icon && Icon->CanFocus() ? Icon : TGuiForm::FocusStart();
}

TGuiControl* TGuiFormCampaign::FocusStep(TGuiControl* From, TNavCommand Command) {
  if (Command != ncPageNext && Command != ncPagePrevious) return TGuiForm::FocusStep(From, Command);
  const auto* Icon = dynamic_cast<const TGuiControlScenarioIcon*>(From);
  if (!Icon) return FocusStart();
  const int32_t Step = Command == ncPageNext ? 1 : -1;
  // Starts one chapter past the icon's own. With 4 per chapter, scenario 7 is in chapter (7-1)/4 =
  // 1, so Page Next searches scenarios 9–12, then 13–16, and so on, and returns the first
  // focusable one. Past the last or first chapter it returns nullptr.
  for (int32_t Chapter = (Icon->Scenario - 1) / kScenariosPerChapter + Step;
       Chapter >= 0 && Chapter < kChapterCount; Chapter += Step)
    for (int32_t Scenario = Chapter * kScenariosPerChapter + 1;
         Scenario <= (Chapter + 1) * kScenariosPerChapter; ++Scenario) {
      TGuiControl* Candidate = FindControl(std::to_string(Scenario));
      if (Candidate && Candidate->CanFocus()) return Candidate;
    }
  return nullptr;
}

// The scenario under the mouse (its icon or its trophy), else the one the shown focus is on.
int32_t TGuiFormCampaign::ScenarioToBrief() const {
  const TGuiControl* Hot = Gui ? Gui->HotControl : nullptr;
  if (const auto* Icon = dynamic_cast<const TGuiControlScenarioIcon*>(Hot)) return Icon->Scenario;
  if (const auto* Trophy = dynamic_cast<const TGuiControlTrophySpot*>(Hot)) return Trophy->Scenario;
  const bool FocusShown = Gui && Gui->FocusShown;
  if (const auto* Icon = dynamic_cast<const TGuiControlScenarioIcon*>(FocusedControl))
    return FocusShown ? Icon->Scenario : 0;
  return 0;
}

void TGuiFormCampaign::UpdateControls() {
  TGuiForm::UpdateControls();
  const int32_t Scenario = Active ? ScenarioToBrief() : 0;
  // The panel is moved and refilled only when the scenario changes; while the form is not active
  // the scenario is 0, which hides the panel.
  if (Scenario == BriefedScenario) return;
  BriefedScenario = Scenario;
  TGuiControl* Panel = FindControl("BriefingPanel");
  TGuiControl* Text = FindControl("Briefing");
  Panel->SetVisible(Scenario > 0);
  Text->SetVisible(Scenario > 0);
  if (Scenario <= 0) return;
  const TVector2 Icon = ScenarioIconPlace(Scenario);
  // Centres the panel on the icon, kept between 10 and 1270 − 660 = 610; an icon near the left
  // edge would give a negative left, which is clamped up to 10.
  const float Left = std::clamp(Icon.X + kScenarioIconSize / 2 - kBriefingWidth / 2, 10.0f,
                                1270.0f - kBriefingWidth);
  // With an even split, the first half of the scenarios lie in the upper chapters at Y 20, so
  // their briefing goes to the lower row at 352; the rest go to the upper row at 12.
  const float Top = Scenario <= CampaignScenarioCount / 2 ? kBriefingTopOverLowerRow
                                                          : kBriefingTopOverUpperRow;
  Panel->SetBounds(Left, Top, kBriefingWidth, kBriefingHeight);
  Text->SetBounds(Left + kBriefingPadding, Top + kBriefingPadding,
                  kBriefingWidth - 2 * kBriefingPadding, kBriefingHeight - 2 * kBriefingPadding);
  Text->SetCaption(BriefingText(Scenario, Players ? Players->Current : nullptr));
}

void TGuiFormCampaign::Activate() {
  TGuiForm::Activate();
  TPlayer* Player = Players ? Players->Current : nullptr;
  if (Player && HasAwardTexts(*Player) && Gui) Gui->ShowDialog("Congratulations");
}

void TGuiFormCampaign::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2 || !Gui) return;
  if (Sender->Name == "Start") {
    TPlayer* Player = Players ? Players->Current : nullptr;
    // The mission in progress is given up only when the mission screen can take the new one.
    if (!Player || !Gui->Forms.Find("Mission")) return;
    Player->StartCampaignMission();
    // The mission is started before the switch, and ShowScreen cannot refuse here because the
    // Mission form was found just above.
    ShowScreen("Mission");
  } else if (Sender->Name == "Cancel") {
    ShowScreen("Menu");
  }
}
