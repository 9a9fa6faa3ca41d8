/*
 * Builds a list of every text the game shows, each with the box it is shown in, and measures how
 * far a font would have to shrink each one to fit. TPlacements gathers the placements from the
 * screens, dialogs and advisor bubbles, then from panels composed by a throwaway mission pushed
 * into wide cases. FontMetricsOf turns a font texture's segments into per-character widths and a
 * line height. TextSqueeze lays each text out with those widths, and FindTextMisfits keeps the
 * texts that would be squeezed below LeastTextSqueeze. Texts are read from Strings at the time of
 * the call, so the language to check must be loaded first.
 */
#include "app/CheckTextFit.h"

#include <algorithm>

#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/gui/OrmelGuiControlKeyboard.h"
#include "game/OrmelMission.h"
#include "game/OrmelRecords.h"
#include "screens/OrmelGuiControlCampaign.h"
#include "screens/OrmelGuiControlMissionPanels.h"
#include "platform/Utf8Text.h"

namespace {

constexpr float GlyphSpacing = 4.0f;  // subtracted from every glyph's advance
// The advisor's bubbles (start, end, award and tutorial) centre their text in a 480 x 160 box
// whose left edge lies under the advisor's face: a centred line wider than 430 reaches it.
constexpr float BubbleWidth = 430, BubbleHeight = 160, BubbleSize = 0.78125f;

// A one-byte string; every code passed here is below 128, so the byte is a complete UTF-8
// character on its own.
std::string Chr(int Code) {
  return std::string(1, char(Code));
}
// Returns a copy of the table entry as it is now, so the placements reflect whichever language was
// loaded last.
std::string S(int Id) {
  return Strings[Id];
}

// List keeps the placements in the order the Add calls run. Repeats are kept too, such as
// sidButtonCancel bumped at both 200 and 300 wide, and each one is measured on its own.
class TPlacements {
 public:
  std::vector<TTextPlacement> List;

  // Id 0 marks a composed text that stands for no single table entry.
  void Add(const std::string& Where, const std::string& Text, float W, float H, float Size,
           int Id = 0) {
    List.push_back({Where, Text, W, H, Size, Id});
  }
  void AddId(const std::string& Where, int Id, float W, float H, float Size) {
    Add(Where, S(Id), W, H, Size, Id);
  }
  // Bump buttons: caption box 25 x 15 smaller than the button.
  void Bump(int Id, float W, float H, float Size) { AddId("button", Id, W - 25, H - 15, Size); }
  // A radio option while selected carries the two marker glyphs around its caption.
  void Option(int Id, float W) {
    Add("option", Chr(28) + " " + S(Id) + " " + Chr(29), W - 25, 45, 0.9375f, Id);
  }

  void AddScreens();
  void AddDialogs();
  void AddMissionPanels();

 private:
  void AddMissionTexts(TMission& Mission);
  void AddPlotPanels(TMission& Mission);
};

void TPlacements::AddScreens() {
  // Menu.
  Add("menu welcome", S(sidWelcome) + " Maximilian", 500, 40, 1.25f, sidWelcome);
  AddId("menu link", sidWrongProfile, 400, 30, 0.875f);
  AddId("menu link", sidButtonAbout, 100, 30, 0.78125f);
  // For example, a 200 x 60 button gives its caption a 175 x 45 box.
  for (int Id : {sidButtonCampaign, sidButtonSandbox, sidButtonOptions, sidButtonQuit})
    Bump(Id, 200, 60, 0.9375f);
  // Profiles.
  AddId("profiles title", sidLabelProfiles, 300, 40, 1.25f);
  AddId("profiles help", sidHelpProfiles, 620, 100, 0.78125f);
  AddId("profiles label", sidLabelChooseProfile, 300, 30, 0.9375f);
  Add("profile", Chr(28) + " " + S(sidDefaultPlayerName) + " " + Chr(29), 275, 45, 0.9375f,
      sidDefaultPlayerName);
  for (int Id : {sidButtonNew, sidButtonDelete, sidButtonOK}) Bump(Id, 200, 60, 0.9375f);
  // Campaign, preview and sandbox screens.
  for (int Id : {sidButtonStart, sidButtonCancel}) Bump(Id, 200, 60, 0.9375f);
  for (int Id : {sidButtonContinue, sidButtonSelect, sidButtonNewScenario, sidButtonCancel})
    Bump(Id, 300, 60, 0.9375f);
  for (int Id : {sidButtonSetDeadline, sidButtonAddGoal, sidButtonRemoveGoal, sidButtonPrevMap,
                 sidButtonNextMap})
    Bump(Id, 200, 40, 0.78125f);
  for (int Id : {sidButtonStart, sidButtonHelp, sidButtonCancel}) Bump(Id, 200, 60, 0.9375f);
  // Scenarios up to CampaignScenarioCount are tagged as campaign captions, and the ones after them
  // as maps.
  for (int Scenario = 1; Scenario <= ScenarioCount; ++Scenario)
    Add("caption", TownCaption(Scenario), 340, 40, 0.875f,
        Scenario <= CampaignScenarioCount ? sidCaptionScenario : sidCaptionMap);
  // The campaign's briefings (a new profile's: every medal and best time "none yet").
  for (int Scenario = 1; Scenario <= CampaignScenarioCount; ++Scenario)
    Add("briefing", BriefingText(Scenario, nullptr), 600, 240, 0.875f, sidBriefingTitle);
  // Tutorial messages and their two links.
  for (int Id = sidStageTutorial1_1; Id <= sidStageTutorial12_3; ++Id)
    AddId("tutorial", Id, BubbleWidth, BubbleHeight, BubbleSize);
  AddId("stage link", sidButtonContinue, 150, 30, 0.875f);
  AddId("stage link", sidSkipTutorial, 320, 25, 0.78125f);
}

void TPlacements::AddDialogs() {
  // Message, query and input captions.
  for (int Id :
       {sidMsgTooManyProfiles, sidMsgProfileAlreadyExists, sidMsgCantDeleteProfile, sidMsgFailed,
        sidMsgSandboxSuccess, sidQueryDeleteProfile, sidQueryEnterSandbox, sidQueryQuitGame,
        sidQueryRestart, sidQueryExit, sidQuerySelectScn, sidQueryNewSandbox,
        sidQuerySkipTutorial})
    AddId("message", Id, 620, 180, 0.9375f);
  for (int Id : {sidInputName, sidInputDeadline}) AddId("input", Id, 620, 90, 0.9375f);
  for (int Id : {sidButtonOK, sidButtonYes, sidButtonNo, sidButtonClose, sidButtonCancel})
    Bump(Id, 200, 60, 0.9375f);
  // The advisor's start, end and award bubbles.
  for (int Id = sidScenarioStart1; Id <= sidScenarioEnd24; ++Id)
    AddId("advisor", Id, BubbleWidth, BubbleHeight, BubbleSize);
  AddId("advisor link", sidButtonOK, 100, 30, 0.875f);
  for (int Id : {sidAwardGold, sidAwardSilver, sidAwardTrophy1, sidCompletedGoldStars,
                 sidCompletedSilverStars, sidCompletedTrophies, sidComletedCampaign})
    AddId("award", Id, BubbleWidth, BubbleHeight, BubbleSize);
  // Joining with "\r" makes a two-line bubble, because "\r" is what TextSqueeze counts as a line
  // break.
  for (int Medal : {sidAwardGold, sidAwardSilver})
    Add("award", S(Medal) + "\r" + S(sidAwardTrophy2), BubbleWidth, BubbleHeight, BubbleSize);
  Add("award", S(sidCompletedGoldStars) + "\r" + S(sidCompletedTrophies), BubbleWidth,
      BubbleHeight, BubbleSize);
  // A win's result under the end bubble's words, and in the sandbox's message, with the
  // longest times a mission shows.
  const TFinish LongFinish{3599, 3598, true};
  Add("end result", FinishText(LongFinish, 3599, 3599), 480, 58, 0.75f, sidResultFinished);
  // The chart's legend: four words, each beside its colour key in a quarter of 556.
  for (int Id : {sidChartMoney, sidChartIncome, sidChartResidents, sidChartHappiness})
    AddId("chart legend", Id, 556.0f / 4 - 22, 30, 0.75f);
  Add("message", S(sidMsgSandboxSuccess) + "\r" + FinishText(LongFinish, 3599, 3599), 620, 180,
      0.9375f, sidMsgSandboxSuccess);
  // Help pages: the caption line above, the rest below.
  for (int Id = sidHelpRules1; Id <= sidHelpSandbox4; ++Id) {
    const std::string& Page = S(Id);
    size_t Break = Page.find('\r');
    Add("help caption", Page.substr(0, Break), 640, 40, 1.25f, Id);
    // For a page such as "Title\r\rText", the caption is "Title" and the body starts after every
    // "\r" and space, giving "Text". A page with no "\r" becomes all caption with an empty body.
    size_t Body = Break == std::string::npos ? Break : Page.find_first_not_of("\r ", Break);
    Add("help page", Body == std::string::npos ? "" : Page.substr(Body), 640, 450, 0.78125f, Id);
  }
  // A two-digit page count, so the number is as wide as this label gets.
  Add("help pages", S(sidLabelPage) + " 10/10", 200, 60, 0.9375f, sidLabelPage);
  // About.
  AddId("about title", sidGameTitle, 640, 40, 1.25f);
  Add("about version", S(sidLabelVersion) + " 1.48", 640, 25, 0.78125f, sidLabelVersion);
  BuildCreditTexts();
  // at throws std::out_of_range if BuildCreditTexts left CreditTexts empty.
  Add("about credits", CreditTexts.at(0) + "\r\r" + S(sidCredits), 640, 420, 0.9375f, sidCredits);
  // The on-screen keyboard's wide keys.
  for (int Id : {sidKeyShift, sidButtonDelete, sidKeyDone})
    Bump(Id, ScreenKeyWidth(3), kKeyHeight, 0.9375f);
  // The space key is four key widths wide; the keys above are three.
  Bump(sidKeySpace, ScreenKeyWidth(4), kKeyHeight, 0.9375f);
  // The screenshot note (its lettering box: 560 - 2 x 12 by 88 - 12), with the usual folder
  // and a file name of the longest kind the game makes.
  Add("screenshot note",
      S(sidScreenshotSaved) +
          "\r~/.local/share/Hollowmere/Plotstead/Screenshots/\rPlotstead 2026-12-31 23-59-59 (10).png",
      536, 76, 0.75f, sidScreenshotSaved);
  // Options.
  AddId("options title", sidButtonOptions, 640, 40, 1.25f);
  for (int Id : {sidLabelDifficulty, sidLabelDisplayMode, sidLabelSfxVolume, sidLabelMusicVolume,
                 sidLabelLanguage})
    AddId("options label", Id, 640, 30, 0.9375f);
  AddId("options note", sidLabelLanguageNextStart, 640, 25, 0.78125f);
  for (int Id : {sidButtonEasy, sidButtonNormal, sidButtonHard}) Option(Id, 200);
  for (int Id : {sidButtonDeadlineOff, sidButtonDeadlineOn, sidButtonFullScreen, sidButtonWindowed})
    Option(Id, 300);
  // Licenses and goal dialogs.
  for (int Id : {sidLabelBlueprints, sidLabelLicenses})
    AddId("licenses label", Id, 640, 30, 0.9375f);
  AddId("goal title", sidLabelSelectGoal, 960, 30, 0.9375f);
  // Kind 0 is skipped; each other goal kind gets its button text and its count prompt.
  for (int Kind = 1; Kind < GoalKindCount; ++Kind) {
    Add("goal button", FormatGoal(Kind, 0), 470, 25, 0.78125f);
    Add("goal input", FormatGoal(Kind, 0) + "\r" + S(sidInputGoalCount), 620, 90, 0.9375f);
  }
}

// The panels composed by the mission, with large numbers: every campaign scenario's time and
// goal lines, and the information panel of every plot kind, idle, damaged or busy, with every
// action icon hovered.
void TPlacements::AddMissionPanels() {
  // Both settings are saved, forced for the mission texts and put back afterwards, so the caller's
  // settings are the same once this returns.
  const int Difficulty = Register.Difficulty;
  const bool Deadline = Register.Deadline;
  Register.Deadline = true;
  Register.Difficulty = 1;
  TMission Mission(nullptr);
  AddMissionTexts(Mission);
  AddPlotPanels(Mission);
  Register.Difficulty = Difficulty;
  Register.Deadline = Deadline;
}

void TPlacements::AddMissionTexts(TMission& Mission) {
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    // Each campaign scenario gives two time texts: one as set up, and one with the clock moved to
    // GoldTime.
    Mission.Setup(N);
    for (TGoal& Goal : Mission.Goals) Goal.Current = 25;
    Add("goals", Mission.GetGoalsText(), 500, 80, 0.78125f);
    Add("time limits", Mission.GetTimeText(), 390, 80, 0.78125f);
    Mission.Time = float(Mission.GoldTime);
    Add("time limits", Mission.GetTimeText(), 390, 80, 0.78125f);
  }
  // Then one goal of each kind on its own, with its count and its current value both at the kind's
  // maximum, so the numbers are as wide as that kind allows.
  Mission.Setup(25);
  for (int Kind = 1; Kind < GoalKindCount; ++Kind) {
    Mission.ClearGoals();
    Mission.AddGoal(true, Kind, GoalInfos[Kind].Max);
    Mission.Goals[1].Current = GoalInfos[Kind].Max;
    Add("goals", Mission.GetGoalsText(), 500, 80, 0.78125f);
  }
  Add("clock", Chr(21) + " " + S(sidLabelTime) + " " + S(sidLabelPaused), 200, 80, 0.9375f);
  Add("clock", Chr(21) + " " + S(sidLabelTime) + " 1:23:45", 200, 80, 0.9375f);
  for (int Id : {sidLabelGoal, sidLabelGoals})
    Add("goal caption", Chr(25) + " " + S(Id), 110, 80, 0.9375f, Id);
  Add("money", S(sidLabelMoney) + " " + FormatMoney(12345678), 310, 60, 0.9375f);
  Add("material", S(sidLabelMaterial) + " " + FormatGrouped(123456), 310, 60, 0.9375f);
  Add("workers", S(sidLabelWorkers) + " 99 / 100", 310, 60, 0.9375f);

  // Large values, so the stats lines carry long numbers; each of the first three lines goes in its
  // own narrower box.
  Mission.Money = 12345678;
  Mission.Material = 123456;
  Mission.Workers = Mission.FreeWorkers = 100;
  Mission.Income = 350000;
  Mission.Happiness = -200;
  Mission.Residents = 1500;
  TStats Stats;
  Mission.GetStatsTexts(Stats);
  const float StatsWidth[3] = {480, 430, 380};
  for (int Line = 0; Line < 3; ++Line) Add("stats", Stats[Line], StatsWidth[Line], 25, 0.78125f);

  // Each license gets four texts: either not owned or owned, and with the two availability masks.
  // Bit 0 is always set in the owned mask. HoveredLicense goes back to -1 afterwards.
  for (int License = 1; License < LicenseCount; ++License) {
    Mission.HoveredLicense = License;
    for (uint32_t Owned : {0u, 1u << License}) {
      Mission.OwnedLicenses = 1u | Owned;
      for (uint32_t Available : {0u, 0x7FFFFu}) {
        Mission.AvailableLicenses = Available;
        Add("license info", Mission.GetLicenseText(), 640, 90, 0.9375f);
      }
    }
  }
  Mission.HoveredLicense = -1;
}

void TPlacements::AddPlotPanels(TMission& Mission) {
  // The eight information lines: the first in a larger size, the rest shown in narrower boxes
  // going down.
  const struct {
    float W, H, Size;
  } InfoBoxes[8] = {{500, 30, 0.9375f},  {470, 25, 0.78125f}, {400, 25, 0.78125f},
                    {350, 25, 0.78125f}, {290, 25, 0.78125f}, {240, 25, 0.78125f},
                    {190, 25, 0.78125f}, {140, 25, 0.78125f}};
  // Each call fills Info from the mission's current hover and selection, and adds all eight lines
  // tagged "<Where> line <n>".
  auto AddInfo = [&](const std::string& Where) {
    TInfoStrings Info;
    Mission.GetInfoTexts(Info);
    for (int Line = 0; Line < 8; ++Line)
      Add(Where + " line " + std::to_string(Line), Info[Line], InfoBoxes[Line].W, InfoBoxes[Line].H,
          InfoBoxes[Line].Size);
  };
  // Icons 13 to 21 are hovered while no pane is selected yet.
  for (int Hovered = 13; Hovered <= 21; ++Hovered) {
    Mission.HoveredAction = Hovered;
    AddInfo("icon info");
  }
  TPane& Pane = *Mission.Pane(2, 2);
  for (int Kind = 1; Kind < PaneKindCount; ++Kind) {
    Pane.Place(0, Kind, 0);
    Mission.Update(0);
    Mission.SelectedPane = &Pane;
    Mission.HoveredAction = -1;
    AddInfo("plot info");
    Pane.Damaged = 1;
    AddInfo("damaged plot info");
    Pane.Damaged = 0;
    // For each slot, the chain of NextAction is walked from the slot's own action until akNone.
    // For example, A whose NextAction is B, whose NextAction is akNone, adds texts for A and then
    // B. The slot then gets A back.
    for (int Slot = 0; Slot < 13; ++Slot) {
      // The class upgrades take each other's place in their slot once begun.
      const uint8_t First = Pane.Actions[Slot];
      for (uint8_t Action = First; Action != akNone; Action = ActionInfos[Action].NextAction) {
        Pane.Actions[Slot] = Action;
        Mission.HoveredAction = Slot;
        AddInfo("action info");
      }
      Pane.Actions[Slot] = First;
    }
    // Each real action the pane offers is shown busy at 30 of 30 workers. The assign-worker hover
    // is then shown both full, and with one worker assigned and none free. FreeWorkers returns to
    // the 100 set above.
    for (uint8_t Action : Pane.Actions) {
      if (Action == akNone || Action == akAssignWorker) continue;
      Pane.CurrentAction = Action;
      Pane.AssignedWorkers = Pane.MaxWorkers = 30;
      Mission.HoveredAction = -1;
      AddInfo("busy plot info");
      Mission.HoveredAction = 0;
      AddInfo("assign worker info");
      Pane.AssignedWorkers = 1;
      Mission.FreeWorkers = 0;
      AddInfo("assign worker info");
      Mission.FreeWorkers = 100;
    }
    // The pane is left idle before the next kind is placed.
    Pane.CurrentAction = akNone;
    Pane.AssignedWorkers = Pane.MaxWorkers = 0;
  }
}

}  // namespace

// A code missing from the font is measured at the width of the replacement character, else of '?',
// else 0. In TextSqueeze a width of 0 adds nothing to the line.
float TFontMetrics::WidthOf(char32_t Code) const {
  auto Found = Width.find(Code);
  if (Found == Width.end()) Found = Width.find(kReplacementCharacter);
  if (Found == Width.end()) Found = Width.find(U'?');
  return Found == Width.end() ? 0.0f : Found->second;
}

// With no character list, the segment index is itself the code. Otherwise the two lists are paired
// by index, stopping at the shorter one. LineHeight comes from segment 0, or keeps its default
// when there are no segments.
TFontMetrics FontMetricsOf(const TTexture& Font) {
  TFontMetrics Metrics;
  for (size_t Segment = 0; Segment < Font.Segments.size(); ++Segment) {
    if (!Font.Characters.empty() && Segment >= Font.Characters.size()) break;
    const char32_t Code = Font.Characters.empty() ? char32_t(Segment) : Font.Characters[Segment];
    Metrics.Width[Code] = Font.Segments[Segment].Width;
  }
  if (!Font.Segments.empty()) Metrics.LineHeight = Font.Segments[0].Height;
  return Metrics;
}

// Built anew on each call, in the order screens, dialogs, then mission panels.
std::vector<TTextPlacement> TextPlacements() {
  TPlacements All;
  All.AddScreens();
  All.AddDialogs();
  All.AddMissionPanels();
  return All.List;
}

// Returns the factor, at most 1, by which the text must shrink to fit its box. Each glyph with a
// width advances by its width less the spacing, and code 8 moves back by the same amount. Each
// line adds the spacing back once. For example, at size 1, three glyphs 20 wide give 3 x 16 + 4 =
// 52 in a 40 box, so 40 / 52 ≈ 0.77. A final "\r" ends the last line but starts no new one, and an
// empty text counts no lines and returns 1.
float TextSqueeze(const TFontMetrics& Font, const TTextPlacement& P) {
  float PenX = 0, Least = 1;
  int LineCount = 0;
  const std::u32string Codes = DecodeUtf8(P.Text);
  for (size_t i = 0; i < Codes.size(); ++i) {
    const char32_t Code = Codes[i];
    float W = P.Size * Font.WidthOf(Code);
    if (W > 0) PenX += (Code == 8 ? -1 : 1) * (W - P.Size * GlyphSpacing);
    if (Code == 13 || i + 1 == Codes.size()) {
      float LineWidth = PenX + P.Size * GlyphSpacing;
      if (LineWidth > P.BoxWidth) Least = std::min(Least, P.BoxWidth / LineWidth);
      ++LineCount;
      PenX = 0;
    }
  }
  float Height = LineCount * P.Size * Font.LineHeight;
  if (Height > P.BoxHeight) Least = std::min(Least, P.BoxHeight / Height);
  return Least;
}

// Misfits keep the order of the placements, each paired with its squeeze factor.
std::vector<TTextMisfit> FindTextMisfits(const TFontMetrics& Font) {
  std::vector<TTextMisfit> Misfits;
  for (const TTextPlacement& P : TextPlacements()) {
    const float Squeeze = TextSqueeze(Font, P);
    if (Squeeze < LeastTextSqueeze) Misfits.push_back({P, Squeeze});
  }
  return Misfits;
}
