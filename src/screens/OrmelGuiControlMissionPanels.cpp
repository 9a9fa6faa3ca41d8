/*
 * Draws the mission screen's text panels: the clock and time limits, the goals, the statistics and
 * information line blocks, the money, material and worker counters, and the town caption. Each
 * Update reads the current profile's current mission through PanelMission and hands its values to
 * setters that call Invalidate only when a value differs. Refresh then writes the stored strings
 * into TText items that Show creates and that Hide and the destructors free. Counters use a
 * TMissionEventEar to play an event sound once for a raised mission flag.
 */
#include "screens/OrmelGuiControlMissionPanels.h"

#include <charconv>

#include "engine/audio/EngineAudio.h"
#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/render/EngineTexts.h"
#include "engine/core/EngineTimer.h"
#include "engine/gui/OrmelGuiControlDrawing.h"
#include "game/OrmelMission.h"
#include "game/OrmelPlayers.h"

namespace {

constexpr char kClockGlyph = 21;
constexpr char kGoalFlagGlyph = 25;
constexpr uint8_t kMiddleLeft = 3;
constexpr uint8_t kMiddleRight = 5;
constexpr float kLargeSize = 0.9375f;
constexpr float kCaptionSize = 0.875f;
// The smallest size of any text a player reads: lower-case ascenders stay at least 12 pixels
// tall on a 1280 x 800 screen.
constexpr float kLineSize = 0.78125f;

// Room for the longest line a panel shows (a goal list has three), taken once, so that a text
// growing in the middle of a game does not allocate in that frame.
constexpr size_t kTextCapacity = 192;

// Reserving up front lets a growing text reuse its buffer instead of allocating during play.
void Reserve(std::string& S) {
  S.reserve(kTextCapacity);
}

template <size_t Count>
void Reserve(std::array<std::string, Count>& Lines) {
  for (std::string& Line : Lines) Reserve(Line);
}

// The text lies on the control's sprite layer, and both its string and its characters are reserved
// to kTextCapacity. Without a text system nothing is created.
void CreatePanelText(const TGuiControl& Control, TText*& Text, float Width, float Height,
                     float Size, uint8_t Alignment) {
  if (!Texts) return;
  Texts->CreateText(Text, Control.SpriteLayer(), {Width, Height}, Size, Alignment);
  Reserve(Text->Text);
  Text->Characters.reserve(kTextCapacity);
}

// A text of the control at an offset from its centre, scaled and faded with the control.
void WriteText(TText* Text, const TGuiControl& Control, const TVector2& Offset,
               const std::string& S) {
  // The offset scales with the control, so {-200, 0} at scale 0.5 lands 100 left of the centre.
  if (!Text) return;
  const TControlPlacement P = RestingPlacement(Control);
  Text->SetScale(P.Scale);
  Text->SetPosition({P.Position.X + P.Scale * Offset.X, P.Position.Y + P.Scale * Offset.Y});
  Text->SetAlpha(P.Alpha);
  Text->SetText(S);
}

}  // namespace

// Nil without a players list or without a current profile.
TMission* PanelMission() {
  if (!Players || !Players->Current) return nullptr;
  return Players->Current->CurrentMission;
}

// Scenario 5 is chapter index 1, so it names sidChapterName1 + 1. Scenarios past the campaign, up
// to ScenarioCount, are renumbered from 1 as maps with the campaign count. Any other number,
// including 0, gives an empty caption.
std::string TownCaption(int32_t Scenario) {
  constexpr int32_t ScenariosPerChapter = 4;
  const std::string Count = std::to_string(CampaignScenarioCount);
  if (Scenario >= 1 && Scenario <= CampaignScenarioCount) {
    const int32_t Chapter = (Scenario - 1) / ScenariosPerChapter;
    return FillText(Strings[sidCaptionScenario],
                    {std::to_string(Scenario), Count, Strings[sidChapterName1 + Chapter]});
  }
  if (Scenario > CampaignScenarioCount && Scenario <= ScenarioCount)
    return FillText(Strings[sidCaptionMap],
                    {std::to_string(Scenario - CampaignScenarioCount), Count});
  return std::string();
}

// Reports a raised flag at most once for a given mission and time. A repeated call in the same
// mission at the same time returns false, as does a nil mission or a lowered flag.
bool TMissionEventEar::Heard(const TMission* Mission, bool Flag, float Time) {
  if (!Mission || !Flag) return false;
  if (Mission == LastMission && Time == LastTime) return false;
  LastMission = Mission;
  LastTime = Time;
  return true;
}

// ---- Time ----

TGuiControlTime::TGuiControlTime(int32_t Layer)
    : TGuiControl(std::string(), 20, 0, 600, 80, Layer) {
  // Only the working strings are reserved here; the texts get their room in Show.
  Reserve(ClockBuffer);
  Reserve(Limits);
  Reserve(LimitsBuffer);
}

TGuiControlTime::~TGuiControlTime() {
  FreeTextItem(ClockText);
  FreeTextItem(LimitsText);
}

void TGuiControlTime::Show() {
  TGuiControl::Show();
  CreatePanelText(*this, ClockText, 200, 80, kLargeSize, kMiddleLeft);
  CreatePanelText(*this, LimitsText, 390, 80, kLineSize, kMiddleLeft);
}

void TGuiControlTime::Hide() {
  FreeTextItem(ClockText);
  FreeTextItem(LimitsText);
  TGuiControl::Hide();
}

// While paused the clock shows the paused word in the second half of each second; the panel
// is rewritten only when the word comes or goes, not in every paused frame. A won mission
// stands behind its end dialog with its finishing time on the clock.
void TGuiControlTime::Update() {
  // Without a mission the clock shows zero, unpaused, with empty limits.
  const TMission* Mission = PanelMission();
  if (!Mission) {
    SetSeconds(0);
    SetPaused(false);
    SetPausedWordShown(false);
    LimitsBuffer.clear();
    SetLimits(LimitsBuffer);
    return;
  }
  SetSeconds(Floor(Mission->Time));
  SetPaused(Mission->Paused != 0 && !Mission->WinShown);
  SetPausedWordShown(Paused && Input && Input->PulsePhase > 0.5f);
  Mission->GetTimeText(LimitsBuffer);
  SetLimits(LimitsBuffer);
}

// The clock line is the glyph, the time label, then either the paused word or the formatted
// seconds.
void TGuiControlTime::Refresh() {
  ClockBuffer.clear();
  ClockBuffer += kClockGlyph;
  ClockBuffer += ' ';
  ClockBuffer += Strings[sidLabelTime];
  ClockBuffer += ' ';
  if (PausedWordShown)
    ClockBuffer += Strings[sidLabelPaused];
  else
    ClockBuffer += FormatTime(Seconds);
  WriteText(ClockText, *this, {-200, 0}, ClockBuffer);
  WriteText(LimitsText, *this, {105, 0}, Limits);
}

// While the paused word is shown, the seconds are stored without redrawing, since the clock does
// not show them; SetPausedWordShown invalidates when the word goes.
void TGuiControlTime::SetSeconds(int32_t Value) {
  if (Value == Seconds) return;
  Seconds = Value;
  if (!PausedWordShown) Invalidate();
}

void TGuiControlTime::SetPaused(bool Value) {
  if (Value == Paused) return;
  Paused = Value;
  Invalidate();
}

void TGuiControlTime::SetPausedWordShown(bool Value) {
  if (Value == PausedWordShown) return;
  PausedWordShown = Value;
  Invalidate();
}

void TGuiControlTime::SetLimits(const std::string& Value) {
  if (Value == Limits) return;
  Limits = Value;
  Invalidate();
}

// ---- Goals ----

TGuiControlGoals::TGuiControlGoals(int32_t Layer)
    : TGuiControl(std::string(), 640, 0, 620, 80, Layer) {
  Reserve(CaptionBuffer);
  Reserve(Goals);
  Reserve(GoalsBuffer);
}

TGuiControlGoals::~TGuiControlGoals() {
  FreeTextItem(CaptionText);
  FreeTextItem(GoalsText);
}

void TGuiControlGoals::Show() {
  TGuiControl::Show();
  CreatePanelText(*this, CaptionText, 110, 80, kLargeSize, kMiddleRight);
  CreatePanelText(*this, GoalsText, 500, 80, kLineSize, kMiddleLeft);
}

void TGuiControlGoals::Hide() {
  FreeTextItem(CaptionText);
  FreeTextItem(GoalsText);
  TGuiControl::Hide();
}

// One goal takes the singular label and several the plural; with no goals or no mission both texts
// become empty.
void TGuiControlGoals::Update() {
  const TMission* Mission = PanelMission();
  const int32_t Count = Mission ? Mission->GoalCount() : 0;
  CaptionBuffer.clear();
  GoalsBuffer.clear();
  if (Count > 0) {
    CaptionBuffer += kGoalFlagGlyph;
    CaptionBuffer += ' ';
    CaptionBuffer += Strings[Count == 1 ? sidLabelGoal : sidLabelGoals];
    Mission->GetGoalsText(GoalsBuffer);
  }
  SetCaption(CaptionBuffer);
  SetGoals(GoalsBuffer);
}

void TGuiControlGoals::Refresh() {
  WriteText(CaptionText, *this, {-255, 0}, GetCaption());
  WriteText(GoalsText, *this, {60, 0}, Goals);
}

void TGuiControlGoals::SetGoals(const std::string& Value) {
  if (Value == Goals) return;
  Goals = Value;
  Invalidate();
}

// ---- Statistics and information ----

template <size_t Count>
TGuiControlLines<Count>::~TGuiControlLines() {
  // The line texts are freed here as well as in Hide, for a panel destroyed while shown.
  for (TText*& Text : LineTexts) FreeTextItem(Text);
}

template <size_t Count>
void TGuiControlLines<Count>::CreateLineTexts(const TLineBox (&Boxes)[Count], uint8_t Alignment) {
  for (size_t i = 0; i < Count; ++i) {
    const TLineBox& B = Boxes[i];
    CreatePanelText(*this, LineTexts[i], B.Width, B.Height, B.Size, Alignment);
    Offsets[i] = {B.X, B.Y};
  }
}

template <size_t Count>
void TGuiControlLines<Count>::Hide() {
  for (TText*& Text : LineTexts) FreeTextItem(Text);
  TGuiControl::Hide();
}

template <size_t Count>
void TGuiControlLines<Count>::Refresh() {
  for (size_t i = 0; i < Count; ++i) WriteText(LineTexts[i], *this, Offsets[i], Lines[i]);
}

template <size_t Count>
void TGuiControlLines<Count>::SetLines(const TLines& Values) {
  // Only lines that differ are copied, so unchanged lines never invalidate.
  for (size_t i = 0; i < Count; ++i) {
    if (Values[i] == Lines[i]) continue;
    Lines[i] = Values[i];
    Invalidate();
  }
}

// The member templates are defined in this file, so only these two line counts can be used.
template class TGuiControlLines<3>;
template class TGuiControlLines<8>;

TGuiControlStats::TGuiControlStats(int32_t Layer)
    : TGuiControlLines<3>(std::string(), 20, 90, 400, 300, Layer) {
  Reserve(Lines);
  Reserve(Buffer);
}

// Left-aligned lines whose boxes narrow by 50 per line: a slanted block along the map's edge.
void TGuiControlStats::Show() {
  TGuiControl::Show();
  // Each box's centre lies half its width right of Left (240 of 480, 215 of 430), so every line
  // starts at the panel's left edge.
  const float Left = -0.5f * Width, Top = -0.5f * Height;
  const TLineBox Boxes[3] = {{480, 25, kLineSize, Left + 240, Top + 20},
                             {430, 25, kLineSize, Left + 215, Top + 45},
                             {380, 25, kLineSize, Left + 190, Top + 70}};
  CreateLineTexts(Boxes, kMiddleLeft);
}

void TGuiControlStats::Update() {
  const TMission* Mission = PanelMission();
  SetVisible(Mission != nullptr);
  if (!Mission) return;
  Mission->GetStatsTexts(Buffer);
  SetLines(Buffer);
}

TGuiControlInfo::TGuiControlInfo(int32_t Layer)
    : TGuiControlLines<8>(std::string(), 860, 90, 400, 300, Layer) {
  Reserve(Lines);
  Reserve(Buffer);
}

// Right-aligned lines ending at the panel's right edge, narrowing downwards: the mirror of the
// statistics block. A title, a subtitle and six lines of details.
void TGuiControlInfo::Show() {
  TGuiControl::Show();
  // Each box's centre lies half its width left of Right (250 of 500), so every line ends at the
  // panel's right edge.
  const float Right = 0.5f * Width, Top = -0.5f * Height;
  const TLineBox Boxes[8] = {
      {500, 30, kLargeSize, Right - 250, Top + 20}, {470, 25, kLineSize, Right - 235, Top + 45},
      {400, 25, kLineSize, Right - 200, Top + 70},  {350, 25, kLineSize, Right - 175, Top + 95},
      {290, 25, kLineSize, Right - 145, Top + 130}, {240, 25, kLineSize, Right - 120, Top + 155},
      {190, 25, kLineSize, Right - 95, Top + 180},  {140, 25, kLineSize, Right - 70, Top + 205}};
  CreateLineTexts(Boxes, kMiddleRight);
}

void TGuiControlInfo::Update() {
  const TMission* Mission = PanelMission();
  // The panel hides when every line is empty, and its lines are not updated while hidden.
  size_t Length = 0;
  if (Mission) {
    Mission->GetInfoTexts(Buffer);
    for (const std::string& Line : Buffer) Length += Line.size();
  }
  SetVisible(Length > 0);
  if (Length > 0) SetLines(Buffer);
}

// ---- Counters ----

TGuiControlCounter::TGuiControlCounter(float Left, int32_t Layer)
    : TGuiControl(std::string(), Left, 730, 310, 60, Layer) {
  Reserve(TextBuffer);
}

TGuiControlCounter::~TGuiControlCounter() {
  FreeTextItem(ValueText);
}

void TGuiControlCounter::Show() {
  TGuiControl::Show();
  // The value text fills the whole counter box.
  CreatePanelText(*this, ValueText, Width, Height, kLargeSize, kMiddleLeft);
}

void TGuiControlCounter::Hide() {
  FreeTextItem(ValueText);
  TGuiControl::Hide();
}

// Compose appends the counter's text to the cleared buffer.
void TGuiControlCounter::Refresh() {
  TextBuffer.clear();
  Compose(TextBuffer);
  WriteText(ValueText, *this, {0, 0}, TextBuffer);
}

void TGuiControlCounter::SetNumber(int32_t& Field, int32_t Value) {
  if (Field == Value) return;
  Field = Value;
  Invalidate();
}

namespace {

void PlayEventSound(const void* Owner, const char* Name) {
  if (Audio) Audio->PlaySound(Owner, Name, 1.0f);
}

}  // namespace

// The member pointers choose the mission's figure and event flag; without a mission the value is 0
// and no sound plays.
void TGuiControlFigure::Follow(int32_t TMission::*Figure, uint8_t TMission::*Event,
                               const char* Sound) {
  const TMission* Mission = PanelMission();
  SetValue(Mission ? Mission->*Figure : 0);
  if (Mission && Ear.Heard(Mission, Mission->*Event, Mission->Time)) PlayEventSound(this, Sound);
}

TGuiControlMoney::TGuiControlMoney(int32_t Layer) : TGuiControlFigure(90, Layer) {}

// Shows the mission's money and plays "Collected" when IncomePaid is heard.
void TGuiControlMoney::Update() { Follow(&TMission::Money, &TMission::IncomePaid, "Collected"); }

void TGuiControlMoney::Compose(std::string& Out) const {
  Out += Strings[sidLabelMoney];
  Out += ' ';
  AppendMoney(Out, Value);
}

TGuiControlMaterial::TGuiControlMaterial(int32_t Layer) : TGuiControlFigure(520, Layer) {}

// Shows the mission's material and plays "Delivered" when MaterialDelivered is heard.
void TGuiControlMaterial::Update() {
  Follow(&TMission::Material, &TMission::MaterialDelivered, "Delivered");
}

void TGuiControlMaterial::Compose(std::string& Out) const {
  Out += Strings[sidLabelMaterial];
  Out += ' ';
  AppendGrouped(Out, Value);
}

TGuiControlWorkers::TGuiControlWorkers(int32_t Layer) : TGuiControlCounter(950, Layer) {}

void TGuiControlWorkers::Update() {
  const TMission* Mission = PanelMission();
  // Both numbers drop to 0 without a mission; the "Trained" sound follows WorkerTrained.
  SetTotal(Mission ? Mission->Workers : 0);
  SetFree(Mission ? Mission->FreeWorkers : 0);
  if (Mission && Ear.Heard(Mission, Mission->WorkerTrained, Mission->Time))
    PlayEventSound(this, "Trained");
}

void TGuiControlWorkers::Compose(std::string& Out) const {
  char Digits[16];
  Out += Strings[sidLabelWorkers];
  Out += ' ';
  // A 32-bit number takes at most 11 characters, so 16 always holds it. The text reads free
  // workers, then the total.
  Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Free).ptr);
  Out += " / ";
  Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Total).ptr);
}

// ---- Caption ----

TGuiControlTownCaption::TGuiControlTownCaption(float Left, float Top, float Width, float Height,
                                               int32_t Layer)
    : TGuiControlLabel("Caption", 0, 0xFFFFFF, 4, kCaptionSize, Left, Top, Width, Height, Layer) {}

// The caption is composed again only when the map changes.
void TGuiControlTownCaption::Update() {
  // The caption is rebuilt only when the mission's scenario differs from the one last shown; no
  // mission counts as 0.
  const TMission* Mission = PanelMission();
  const int32_t Now = Mission ? Mission->Scenario : 0;
  if (Now == Scenario) return;
  Scenario = Now;
  SetCaption(TownCaption(Scenario));
}
