/*
 * Controls of the mission screen: the map picture, the pulsing selector over the chosen plot, one
 * pane control per plot, and a control that fades the looping work sounds. Each Update reads the
 * current player's mission, which may be absent, and copies what it needs into the control's
 * fields. Refresh then places the sprites and texts from those fields alone. Sprites, texts and
 * loop effects are taken in Show and given back in Hide or the destructor, so Refresh and the
 * helpers check each of them for null.
 */
#include "screens/OrmelGuiControlMission.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/EngineAudio.h"
#include "engine/input/EngineInput.h"
#include "engine/particles/EngineParticles.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/gui/OrmelGuiControlDrawing.h"
#include "game/OrmelPlayers.h"

namespace {

constexpr float kPaneWidth = 252, kPaneHeight = 152;
constexpr size_t kLongestPictureName = 32;  // the longest plot picture name has 17 letters
constexpr float kDiamondHalfWidth = 126, kDiamondHalfHeight = 63;
// The diamond's centre lies this far below the centre of the pane's picture rectangle.
constexpr float kDiamondDrop = 13;
constexpr float kBadgeTextSize = 0.78125f;
constexpr uint8_t kCentred = 4;
// The marks on a plot (its job's disc, icon and ring, its badge, its upgrade line, the damage
// sign) lie this many layers above its picture: above every plot picture and above the
// selector's outline, so neither a tall building in front nor the outline ever hides them.
constexpr int32_t kMarksAbovePicture = kPaneMarksLayer - kPaneFirstLayer;
constexpr char kPositiveGlyph = 9, kNegativeGlyph = 10;

TVector2 Offset(TVector2 P, float DX, float DY) {
  return {P.X + DX, P.Y + DY};
}

void PlaceText(TText* Text, TVector2 Position, float Scale, float Alpha) {
  if (!Text) return;
  Text->SetPosition(Position);
  Text->SetScale(Scale);
  Text->SetAlpha(Alpha);
}

void SetSpriteVisible(TSprite* Sprite, bool B) {
  if (Sprite) Sprite->Visible = B;
}

}  // namespace

TMission* CurrentMission() {
  return Players && Players->Current ? Players->Current->CurrentMission : nullptr;
}

// The plot grid is isometric: each step in X goes 126 right and 63 up, and each step in Y goes 126
// right and 63 down. Example: plot (2, 2) gives (0, 0) and plot (0, 0) gives (−504, 0).
TVector2 PaneDiamondCenter(int32_t X, int32_t Y) {
  return {126.0f * static_cast<float>(X + Y) - 504.0f, 63.0f * static_cast<float>(Y - X)};
}

// ---- Map ----

TGuiControlMap::TGuiControlMap(int32_t Layer)
    : TGuiControlPicture("", "Blank", 0, false, false, 0, 80, 1280, 640, Layer) {}

void TGuiControlMap::Update() {
  // The static name saves building a string every frame while there is no mission.
  static const std::string Blank = "Blank";
  const TMission* Mission = CurrentMission();
  SetPicture(Mission ? Mission->MapPicture : Blank);
}

// ---- Selector ----

TGuiControlSelector::TGuiControlSelector(int32_t Layer)
    : TGuiControl("", 0, 0, 2 * kDiamondHalfWidth, 2 * kDiamondHalfHeight, Layer) {
  SetPicture("Selector");
}

TGuiControlSelector::~TGuiControlSelector() {
  FreeSpriteItem(Sprite);
}

void TGuiControlSelector::Show() {
  TGuiControl::Show();
  Sprite = TakeSprite(SpriteLayer(), Width, Height);
  if (Sprite) Sprite->SetTexture(Picture);
}

void TGuiControlSelector::Hide() {
  FreeSpriteItem(Sprite);
  TGuiControl::Hide();
}

void TGuiControlSelector::Update() {
  const TMission* Mission = CurrentMission();
  const TPane* Selected = Mission ? Mission->SelectedPane : nullptr;
  // With no selected plot, the selector is hidden and keeps its last place.
  if (!Selected) {
    SetVisible(false);
    return;
  }
  const TVector2 Center = PaneDiamondCenter(Selected->X, Selected->Y);
  SetCenter(Center.X, Center.Y);
  // The scale pulses with the input's Pulse value above a size slightly larger than the diamond,
  // so the outline stays just outside the plot.
  SetScale(1.035f + 0.07f * (Input ? Input->Pulse : 0.0f));
  SetVisible(true);
}

void TGuiControlSelector::Refresh() {
  PlaceSprite(Sprite, RestingPlacement(*this));
}

// ---- Pane ----

TGuiControlPane::TGuiControlPane(int32_t PaneX, int32_t PaneY, bool IsSelectable, int32_t Layer)
    : TGuiControl("Pane" + std::to_string(PaneX) + std::to_string(PaneY),
                  514 + (126 * (PaneX + PaneY) - 504), 311 + 63 * (PaneY - PaneX), kPaneWidth,
                  kPaneHeight, Layer),
      X(PaneX),
      Y(PaneY),
      Selectable(IsSelectable) {
  // The left and top given above follow the same isometric formula as PaneDiamondCenter, shifted
  // by 514 and 311, and the name is Pane followed by both coordinates.
  Interactive = true;
  Picture.reserve(kLongestPictureName);  // a pane that changes kind then copies without allocating
}

TGuiControlPane::~TGuiControlPane() { FreeItems(); }

void TGuiControlPane::FreeItems() {
  FreeSpriteItem(PictureSprite);
  FreeSpriteItem(ColorSprite);
  FreeSpriteItem(IconSprite);
  FreeSpriteItem(ProgressSprite);
  FreeSpriteItem(DamageSprite);
  FreeTextItem(BadgeText);
  FreeTextItem(IconText);
  // The loop effect is stopped here too, so a hidden or destroyed pane leaves no dust running.
  if (Particles) Particles->StopLoopEffect(LoopEffect);
}

// Only the diamond counts, so the overlapping rectangles of neighbours never steal a click.
bool TGuiControlPane::HitTest(float PointX, float PointY) {
  // A point hits when |dx| / half width + |dy| / half height <= 1, measured from the diamond's
  // centre, which lies kDiamondDrop below the pane's position. At scale 1, a point 63 right of and
  // 31.5 below that centre gives 0.5 + 0.5 and still hits.
  const TVector2 P = ScreenPosition();
  const float S = ScreenScale();
  return std::fabs(PointX - P.X) / (kDiamondHalfWidth * S) +
             std::fabs(PointY - (P.Y + kDiamondDrop * S)) / (kDiamondHalfHeight * S) <=
         1.0f;
}

bool TGuiControlPane::CanFocus() const {
  // Plots that cannot be selected never take the focus.
  return Selectable && TGuiControl::CanFocus();
}

TFocusBox TGuiControlPane::FocusBox() const {
  // The focus box is the diamond's bounding box, around the same centre that HitTest uses.
  const TVector2 P = ScreenPosition();
  const float S = ScreenScale();
  return {P.X, P.Y + kDiamondDrop * S, 2 * kDiamondHalfWidth * S, 2 * kDiamondHalfHeight * S,
          true};
}

void TGuiControlPane::Show() {
  TGuiControl::Show();
  const int32_t L = SpriteLayer();
  // M is the base layer of the marks. The disc, icon, ring, texts and damage sign stack from M + 1
  // to M + 6, and M + 4 is not used here.
  const int32_t M = L + kMarksAbovePicture;
  PictureSprite = TakeSprite(L, kPaneWidth, kPaneHeight);
  ColorSprite = TakeSprite(M + 1, 60, 60);
  IconSprite = TakeSprite(M + 2, 40, 40);
  ProgressSprite = TakeSprite(M + 3, 60, 60);
  DamageSprite = TakeSprite(M + 6, 40, 40);
  if (ColorSprite) ColorSprite->SetTexture("ActionButtonColors");
  if (IconSprite) IconSprite->SetTexture("ActionButtonIcons");
  if (ProgressSprite) {
    ProgressSprite->SetTexture("Progress");
    // The ring is a black, flipped overlay at 0.4 alpha; RefreshAction keeps that 0.4 factor when
    // it fades the ring.
    ProgressSprite->SetColorRGB(0);
    ProgressSprite->SetAlpha(0.4f);
    ProgressSprite->SetFlipHorizontal(true);
  }
  if (DamageSprite) DamageSprite->SetTexture("Damage");
  if (Texts) {
    Texts->CreateText(BadgeText, M + 5, {160, 25}, kBadgeTextSize, kCentred);
    Texts->CreateIconText(IconText, M + 5, {160, 25}, kBadgeTextSize, kCentred);
  }
}

void TGuiControlPane::Hide() {
  FreeItems();
  // Clearing the name makes the first FollowEffect after the next Show see a change and start the
  // loop again.
  EffectName.clear();
  TGuiControl::Hide();
}

void TGuiControlPane::Update() {
  // When the form recommends a control, every other pane stops taking the mouse; Click checks the
  // same rule.
  SetInteractive(!Form || !Form->RecommendedControl || Form->RecommendedControl == this);
  TMission* Mission = CurrentMission();
  if (!Mission) {
    // Without a mission, the pane draws nothing and its loop effect is stopped.
    ShowEmpty();
    FollowEffect("", nullptr);
    return;
  }
  CopyPane(*Mission);
  PlayOneShots(*Mission);
  // The mission must have a pane at X, Y: the pointer is used without a check.
  const TPane& P = *Mission->Pane(X, Y);
  // A busy plot follows the work effect of its current action. An idle one passes an empty name,
  // which stops the loop.
  FollowEffect(P.IsBusy() ? ActionInfos[P.CurrentAction].WorkEffect : "", Mission);
}

// Reads the pane's table entries directly rather than through its string getters, so a frame
// in which nothing changed copies no text.
void TGuiControlPane::CopyPane(TMission& Mission) {
  const TPane& P = *Mission.Pane(X, Y);
  if (Picture != P.Info().Texture) {
    Picture.assign(P.Info().Texture);
    Invalidate();
  }
  // There are four frames per variant, one per orientation: variant 2 with orientation 1 is frame
  // 9.
  Assign(PaneFrame, P.Variant * 4 + P.Orientation);
  Assign(Action, static_cast<int32_t>(P.CurrentAction));
  // Progress is copied only while an action runs, and the damage phase only while the plot is
  // damaged; otherwise they keep their last values.
  if (Action != 0) Assign(Progress, P.ProgressFraction());
  Assign(Damaged, P.Damaged != 0);
  if (Damaged) Assign(DamagePhase, P.DamagePhase);
  Assign(Badge, P.Happiness);
  // The upgrade names are rebuilt only when the bits change.
  if (UpgradeBits != P.Upgrades) {
    UpgradeBits = P.Upgrades;
    IconLine = P.UpgradeNames();
    Invalidate();
  }
}

void TGuiControlPane::ShowEmpty() {
  static const std::string Empty;
  SetPicture(Empty);
  Assign(Action, 0);
  Assign(Damaged, false);
  Assign(Badge, 0);
  UpgradeBits = 0;
  if (!IconLine.empty()) {
    IconLine.clear();
    Invalidate();
  }
}

// The finish sound and effect stay set until the mission's next update; a frame that does not
// advance the mission (the one that opens the end dialog) must not play them again.
void TGuiControlPane::PlayOneShots(TMission& Mission) {
  const TPane& P = *Mission.Pane(X, Y);
  // Heard is given the mission, whether anything is set and the mission's time; when it returns
  // false, nothing plays this frame.
  if (!OneShots.Heard(&Mission, !P.Sound.empty() || !P.Effect.empty(), Mission.Time)) return;
  if (!P.Sound.empty() && Audio) Audio->PlaySound(this, P.Sound, 1.0f);
  // The effect starts only while the pane is displayed, at the pane's position and one layer above
  // its picture.
  if (!P.Effect.empty() && Particles && Displayed)
    Particles->StartEffect(this, P.Effect, ScreenPosition(), SpriteLayer() + 1, 1.0f, 1.0f);
}

// The work dust runs as a loop effect that follows the pane; it stops while the mission is
// paused and never runs on panes that cannot be selected (the preview screens).
void TGuiControlPane::FollowEffect(const char* Name, const TMission* Mission) {
  if (!Particles) return;
  // The loop is restarted only when the name changes; comparing the held string with the C string
  // builds no new string.
  if (EffectName != Name) {
    Particles->StopLoopEffect(LoopEffect);
    EffectName = Name;
    if (!EffectName.empty() && Displayed) {
      Particles->StartLoopEffect(LoopEffect, Name, SpriteLayer() + 1);
      Particles->SetEffectPosition(LoopEffect, ScreenPosition());
    }
  }
  // Active is set every frame, so pausing, resuming or leaving the mission takes effect at once.
  if (LoopEffect) Particles->SetEffectActive(LoopEffect, Selectable && Mission && !Mission->Paused);
}

float TGuiControlPane::DamageScale(float Phase) {
  // Phases 0 to 0.4 grow the sign from 1 to 1.25, and phases 0.4 to 1 shrink it back: 0.2 and 0.7
  // both give 1.125.
  if (Phase <= 0.4f) return 1.0f + 0.25f * (Phase / 0.4f);
  return 1.25f - 0.25f * ((Phase - 0.4f) / 0.6f);
}

std::string TGuiControlPane::BadgeCaption(int32_t Value) {
  if (Value == 0) return std::string();
  // +3 gives "+3 " followed by the positive glyph, and -2 gives "-2 " followed by the negative
  // glyph, the minus coming from to_string. Zero gives no badge.
  if (Value > 0) return "+" + std::to_string(Value) + " " + kPositiveGlyph;
  return std::to_string(Value) + " " + kNegativeGlyph;
}

void TGuiControlPane::Refresh() {
  const TControlPlacement Placement = RestingPlacement(*this);
  if (PictureSprite) {
    PlaceSprite(PictureSprite, Placement);
    PictureSprite->SetTexture(Picture);
    PictureSprite->Segment = PaneFrame;
    // A pane with an empty picture name, as in the empty state, hides its picture.
    SetSpriteVisible(PictureSprite, !Picture.empty());
  }
  // An action replaces the state marks: the disc, icon and ring show while busy, and the damage
  // sign or badge otherwise.
  if (Action != 0)
    RefreshAction(Placement.Position);
  else
    RefreshState(Placement.Position);
  if (IconText) {
    PlaceText(IconText, Offset(Placement.Position, 0, 30), Placement.Scale, Placement.Alpha);
    IconText->SetText(IconLine);
  }
}

void TGuiControlPane::RefreshAction(TVector2 Position) {
  const TControlPlacement Placement = RestingPlacement(*this);
  const TVector2 At = Offset(Position, 0, -15);
  // An action beyond the table falls back to entry 0.
  const TActionInfo& Info = ActionInfos[Action < ActionKindCount ? Action : 0];
  for (TSprite* Sprite : {ColorSprite, IconSprite, ProgressSprite}) {
    if (!Sprite) continue;
    Sprite->SetPosition(At);
    Sprite->SetScale(Placement.Scale);
    Sprite->Visible = true;
  }
  if (ColorSprite) {
    ColorSprite->SetAlpha(Placement.Alpha);
    ColorSprite->Segment = Info.Color;
  }
  if (IconSprite) {
    IconSprite->SetAlpha(Placement.Alpha);
    IconSprite->Segment = Info.Icon;
  }
  if (ProgressSprite) {
    ProgressSprite->SetAlpha(0.4f * Placement.Alpha);
    // The progress fraction is clamped to 0..1 and reversed, so the ring's frame runs from 63 at
    // the start toward 0 when the work is done.
    ProgressSprite->Segment = LerpInt(0, 63, 1.0f - Saturate(Progress));
  }
  // While busy, the damage sign and the badge are hidden, whatever the plot's state.
  SetSpriteVisible(DamageSprite, false);
  if (BadgeText) BadgeText->SetText(std::string());
}

void TGuiControlPane::RefreshState(TVector2 Position) {
  const TControlPlacement Placement = RestingPlacement(*this);
  for (TSprite* Sprite : {ColorSprite, IconSprite, ProgressSprite}) SetSpriteVisible(Sprite, false);
  SetSpriteVisible(DamageSprite, Damaged);
  if (Damaged && DamageSprite) {
    DamageSprite->SetPosition(Position);
    // The damage sign pulses with DamageScale on top of the placement's scale.
    DamageSprite->SetScale(Placement.Scale * DamageScale(DamagePhase));
    DamageSprite->SetAlpha(Placement.Alpha);
  }
  if (!BadgeText) return;
  // A damaged plot shows the damage sign instead of its badge.
  BadgeText->SetText(Damaged ? std::string() : BadgeCaption(Badge));
  PlaceText(BadgeText, Offset(Position, 0, -20), Placement.Scale, Placement.Alpha);
}

void TGuiControlPane::Click() {
  TMission* Mission = CurrentMission();
  if (!Mission || !Selectable) return;
  TGuiControl* Recommended = Form ? Form->RecommendedControl : nullptr;
  // While another control is recommended, a click here does nothing.
  if (Recommended && Recommended != this) return;
  if (Audio) Audio->PlaySound(this, "Select", 1.0f);
  Mission->SelectPane(X, Y);
  // Choosing the recommended pane also moves the mission to its next stage.
  if (Recommended == this) Mission->NextStage();
}

// ---- Pane sounds ----

const char* const TGuiControlPaneSounds::kLoopNames[kClasses] = {"Constructing", "Demolishing",
                                                                 "Clearing1", "Clearing2"};

TGuiControlPaneSounds::TGuiControlPaneSounds() : TGuiControl("", 0, 0, 1, 1, 0) {}

TGuiControlPaneSounds::~TGuiControlPaneSounds() {
  if (Audio)
    for (TSource*& Source : Sources) Audio->StopLoop(Source);
}

void TGuiControlPaneSounds::Show() {
  TGuiControl::Show();
  // Every level starts at zero, and all four loops start silent and not playing; Update then fades
  // them.
  Levels.fill(0);
  if (!Audio) return;
  for (int32_t i = 0; i < kClasses; ++i) {
    Audio->StartLoop(Sources[i], kLoopNames[i]);
    Audio->SetSourceVolume(Sources[i], 0.0f);
    Audio->SetSourcePlaying(Sources[i], false);
  }
}

void TGuiControlPaneSounds::Hide() {
  if (Audio)
    for (TSource*& Source : Sources) Audio->StopLoop(Source);
  TGuiControl::Hide();
}

// Each class's level moves toward its target by the frame's milliseconds, so a loop fades in
// or out over one second.
void TGuiControlPaneSounds::Update() {
  const TMission* Mission = CurrentMission();
  const TSoundCounts Working = Mission ? Mission->CountSoundClasses() : TSoundCounts();
  const int32_t Step = Input ? Input->FrameTimeMs : 0;
  for (int32_t i = 0; i < kClasses; ++i) {
    // Sound class 0 is never played: loop i follows class i + 1.
    Counts[i] = Working.Count[i + 1];
    // The target is 1000 while any plot of the class works and the mission runs. The level moves
    // by the frame's milliseconds, so at 16 ms a frame a fade from 0 takes 63 frames.
    const int32_t Target = Counts[i] > 0 && Mission && !Mission->Paused ? 1000 : 0;
    if (Levels[i] < Target)
      Levels[i] = std::min(Target, Levels[i] + Step);
    else if (Levels[i] > Target)
      Levels[i] = std::max(Target, Levels[i] - Step);
    if (!Audio || !Sources[i]) continue;
    Audio->SetSourceVolume(Sources[i], static_cast<float>(Levels[i]) * 0.001f);
    // A loop at level zero is set not playing while its source stays open, so it can fade in again
    // without being restarted.
    Audio->SetSourcePlaying(Sources[i], Levels[i] > 0);
  }
}
