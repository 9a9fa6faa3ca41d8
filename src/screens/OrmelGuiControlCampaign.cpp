/*
 * Draws and drives the numbered scenario icons of the campaign screen and builds the briefing text
 * for a scenario. Show reads the current player's record for the scenario, takes the sprites and
 * the caption text, and stores the completion, medal and trophy state in fields. Refresh places
 * everything every frame from those fields and the button placement. Hide and the destructor give
 * the items back through FreeItems. Pressing an open icon selects its scenario for the current
 * player.
 */
#include "screens/OrmelGuiControlCampaign.h"

#include <string>

#include "engine/audio/EngineAudio.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlDrawing.h"
#include "game/OrmelPlayers.h"

namespace {

constexpr int32_t kScenariosPerRow = 12;
constexpr int32_t kIconsPerChapter = 4;

// Frames of "LicenseIcons" and of the default font used by the icon.
constexpr int32_t kBackLocked = 0, kBackOpen = 1, kBackSelected = 2;
constexpr int32_t kMarkCompleted = 3, kMarkLocked = 4;
constexpr int32_t kGoldMedalGlyph = 22, kSilverMedalGlyph = 23;
// "Trophies" holds the outlines first, then the same trophies won.
constexpr int32_t kWonTrophyOffset = 20;

constexpr float kLockedTextFactor = 0.5f;

// Returns null when no sprite is taken; Place, which every caller below goes through, copes with
// that.
TSprite* TakeTextured(int32_t Layer, float Width, float Height, const char* Texture) {
  TSprite* Sprite = TakeSprite(Layer, Width, Height);
  if (Sprite) Sprite->SetTexture(Texture);
  return Sprite;
}

void Place(TSprite* Sprite, TVector2 Position, float Scale, float Alpha, int32_t Segment,
           bool Visible) {
  if (!Sprite) return;
  Sprite->Visible = Visible;
  Sprite->SetPosition(Position);
  Sprite->SetScale(Scale);
  Sprite->SetAlpha(Alpha);
  Sprite->Segment = Segment;
}

}  // namespace

// Example: scenario 6 gives index 5, left 37.5 + 475 + 40 = 552.5 and top 260. Scenario 24 gives
// index 11, left 37.5 + 1045 + 80 = 1162.5 and top 600. The two extra 40s open the gaps between
// chapters.
TVector2 ScenarioIconPlace(int32_t Scenario) {
  const int32_t i = (Scenario - 1) % kScenariosPerRow;
  float Left = 37.5f + 95.0f * static_cast<float>(i);
  if (i >= kIconsPerChapter) Left += 40;
  if (i >= 2 * kIconsPerChapter) Left += 40;
  return {Left, Scenario <= kScenariosPerRow ? 260.0f : 600.0f};
}

TGuiControlScenarioIcon::TGuiControlScenarioIcon(int32_t NewScenario, float Left, float Top,
                                                 int32_t Layer)
    : TGuiControlButton(std::to_string(NewScenario), "Campaign", nullptr, Left, Top,
                        kScenarioIconSize, kScenarioIconSize, Layer),
      Scenario(NewScenario) {
  // The caption is the control's name, which is the scenario number.
  SetPicture("LicenseIcons");
  SetCaption(Name);
}

TGuiControlScenarioIcon::~TGuiControlScenarioIcon() {
  FreeItems();
}

void TGuiControlScenarioIcon::FreeItems() {
  FreeSpriteItem(BackSprite);
  FreeSpriteItem(MedalSprite);
  FreeSpriteItem(MarkSprite);
  FreeSpriteItem(TrophySprite);
  FreeSpriteItem(TrophyWonSprite);
  FreeTextItem(CaptionText);
}

void TGuiControlScenarioIcon::Show() {
  TGuiControlButton::Show();
  TPlayer* Player = Players ? Players->Current : nullptr;
  const TProgress Record = Player ? Player->GetProgress(Scenario) : TProgress{};
  const int32_t L = SpriteLayer();
  // Layers: the tile at L, its number above it, the medal, mark and trophy outline at L + 2, and
  // the won trophy at L + 3 so that it covers the outline.
  BackSprite = TakeTextured(L, kScenarioIconSize, kScenarioIconSize, "LicenseIcons");
  if (Texts) Texts->CreateText(CaptionText, L + 1, {30, 30}, 0.9375f, 4);
  MedalSprite = TakeTextured(L + 2, 40, 40, "DefaultFont");
  MarkSprite = TakeTextured(L + 2, 60, 60, "LicenseIcons");
  // The trophy sprites are taken only when the record names a trophy picture.
  if (Record.TrophyIndex >= 0) {
    TrophySprite = TakeTextured(L + 2, 60, 120, "Trophies");
    TrophyWonSprite = TakeTextured(L + 3, 60, 120, "Trophies");
  }
  // Without a current player, the record is a default TProgress and the icon is locked.
  SetEnabled(Player && Player->IsScenarioOpen(Scenario));
  Completed = Record.Completed != 0;
  Medal = Record.Medal;
  TrophyIndex = Record.TrophyIndex;
  TrophyWon = Record.TrophyWon != 0;
}

void TGuiControlScenarioIcon::Hide() {
  FreeItems();
  TGuiControlButton::Hide();
}

void TGuiControlScenarioIcon::MouseEnter() {
  TGuiControlButton::MouseEnter();
  // Only open icons sound on hover.
  if (Enabled && Audio) Audio->PlaySound(this, "Focus", 1.0f);
}

void TGuiControlScenarioIcon::MouseDown() {
  if (!Enabled) return;
  // The Switch sound plays only when the icon was not already held down, so pressing the chosen
  // scenario again is silent.
  if (!Down && Audio) Audio->PlaySound(this, "Switch", 1.0f);
  TGuiControlButton::MouseDown();
  if (Players && Players->Current) Players->Current->SelectScenario(Scenario);
}

void TGuiControlScenarioIcon::Refresh() {
  // The selected icon is the one held down in its group; it is not pushed aside for that, so
  // only the hover growth and the alpha are taken from the button placement.
  const TControlPlacement Icon = ButtonPlacement(*this);
  const TVector2 P = ScreenPosition();
  const float S = ScreenScale();
  const float Alpha = Icon.Alpha;
  const float IconScale = Icon.Scale;
  // Frame of the tile: selected while held down, otherwise open or locked.
  const int32_t Back = Down ? kBackSelected : Enabled ? kBackOpen : kBackLocked;
  Place(BackSprite, P, IconScale, Alpha, Back, true);
  if (CaptionText) {
    CaptionText->SetPosition(P);
    CaptionText->SetScale(IconScale);
    // Locked icons show their number at half the alpha.
    CaptionText->SetAlpha(Enabled ? Alpha : Alpha * kLockedTextFactor);
    CaptionText->SetText(GetCaption());
  }
  // The medal and the mark use the screen scale, not the hover growth, so they keep their size
  // while the tile grows. The medal is hidden when there is no medal and shows gold from 2 up.
  Place(MedalSprite, {P.X, P.Y + 30 * S}, S, Alpha,
        Medal >= 2 ? kGoldMedalGlyph : kSilverMedalGlyph, Medal >= 1);
  // The mark is the lock on a locked icon and the completion sign on an open, completed one. An
  // open scenario not yet completed shows no mark.
  Place(MarkSprite, {P.X + 30 * S, P.Y - 25 * S}, S, Alpha, Enabled ? kMarkCompleted : kMarkLocked,
        !Enabled || Completed);
  const TVector2 Shelf = {P.X, P.Y - 140};
  Place(TrophySprite, Shelf, S, Alpha, TrophyIndex, true);
  // The won trophy is the same trophy's frame 20 further on, laid over the outline and shown only
  // when won.
  Place(TrophyWonSprite, Shelf, S, Alpha, TrophyIndex + kWonTrophyOffset, TrophyWon);
}

// ---- Briefing ----

namespace {

std::string MedalWord(uint8_t Medal) {
  if (Medal >= 2) return Strings[sidResultGold];
  if (Medal == 1) return Strings[sidResultSilver];
  return Strings[sidBriefingNone];
}

}  // namespace

std::string BriefingText(int32_t Scenario, const TPlayer* Player) {
  // Scenarios outside 1..CampaignScenarioCount give an empty text.
  if (Scenario < 1 || Scenario > CampaignScenarioCount) return std::string();
  const TScenarioInfo& S = ScenarioInfos[Scenario];
  // With no player, the scenario's default progress is read, so the text still lists its goals and
  // times.
  const TProgress Record = Player ? Player->GetProgress(Scenario) : DefaultProgress(Scenario);
  std::string Text = FillText(Strings[sidBriefingTitle],
                              {std::to_string(Scenario), Strings[sidScenarioName1 + Scenario - 1]});
  // Lines are separated by carriage returns. Each goal line is indented by three spaces, and goals
  // of kind gkNone are skipped.
  Text += "\r" + Strings[sidBriefingGoals];
  for (const TGoalSetting& Goal : S.Goals)
    if (Goal.Kind != gkNone) Text += "\r   " + FormatGoal(Goal.Kind, Goal.Target);
  // The times are stored as minutes and seconds and passed to FormatTime as seconds: 2 minutes 30
  // seconds give 150.
  Text += "\r" + Strings[sidLabelGoldTime] + " " + FormatTime(S.GoldMinutes * 60 + S.GoldSeconds) +
          "   " + Strings[sidLabelSilverTime] + " " +
          FormatTime(S.SilverMinutes * 60 + S.SilverSeconds);
  // The best time is looked up in the records by the player's name and C plus the number, for
  // example C7. A value of -1 means there is none, and the none word is printed instead.
  const int32_t Best =
      Player && Players ? Players->Records.Best(Player->Name, "C" + std::to_string(Scenario)) : -1;
  Text += "\r" + Strings[sidBriefingMedal] + " " + MedalWord(Record.Medal) + "   " +
          Strings[sidBriefingBest] + " " + (Best >= 0 ? FormatTime(Best) : Strings[sidBriefingNone]);
  // The trophy line appears only for scenarios with a trophy goal.
  if (S.Trophy.Kind != gkNone)
    Text += "\r" + Strings[sidLabelTrophyGoal] + " " + FormatGoal(S.Trophy.Kind, S.Trophy.Target) +
            " (" + Strings[Record.TrophyWon ? sidBriefingTrophyWon : sidBriefingTrophyOpen] + ")";
  return Text;
}

TGuiControlTrophySpot::TGuiControlTrophySpot(int32_t NewScenario, float Left, float Top)
    : TGuiControl("Trophy" + std::to_string(NewScenario), Left, Top, 60, 120, 0),
      Scenario(NewScenario) {
  // Interactive so that the mouse over the spot is noticed, while CanFocus keeps the keyboard
  // focus away.
  SetInteractive(true);
}
