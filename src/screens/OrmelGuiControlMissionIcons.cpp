// The action icons of the mission screen and the license icons of the Licenses dialog.
#include "engine/audio/EngineAudio.h"
#include "engine/text/EngineLanguages.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/gui/OrmelGuiControlDrawing.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

// An icon becomes visible whenever a pane is selected; naming its picture through a kept string
// spares the allocation a name longer than the short-string buffer would cost each time.
const std::string kIconsPicture = "ActionButtonIcons";

// The button and its colour square are kIconSize wide; the action picture drawn over them is the
// smaller kIconPictureSize.
constexpr float kIconSize = 60, kIconPictureSize = 40;
// A greyed action icon uses the frame kGreyedIconOffset past its lit frame in the icons picture,
// so icon 33 greyed is frame 75.
constexpr int32_t kGreyedIconOffset = 42;
// A license's picture frame is License + 4 when lit and License + 22 when greyed, as Refresh
// computes it.
constexpr int32_t kLicenseGreyedOffset = 22, kLicensePictureOffset = 4;
// Frames of the corner mark of a license icon: owned or locked.
constexpr int32_t kOwnedMark = 3, kLockedMark = 4;

// Indexed by slot: the constructor places each icon here, and ActionSlotPosition hands out the
// same entries.
const TVector2 kSlotPositions[kActionSlotCount] = {
    {990, 615},  {850, 615},  {920, 580},  {990, 545},  {1060, 507}, {1130, 475},
    {1200, 440}, {1060, 576}, {1130, 545}, {1200, 510}, {1060, 645}, {1130, 615},
    {1200, 580}, {450, 730},  {880, 730},  {370, 615},  {20, 440},   {300, 580},
    {90, 475},   {230, 545},  {160, 510},  {20, 730}};

// Color and icon frames of the slots that do not depend on the selected pane.
struct TSlotLook {
  int32_t Color, Icon;
};
// Indexed by Slot - kPaneActionSlots: entry 0 is kSlotMaterial (13) and entry 8 is kSlotCollecting
// (21), nine entries for slots 13..21.
const TSlotLook kFixedLooks[kActionSlotCount - kPaneActionSlots] = {
    {8, 33}, {4, 34}, {7, 35}, {7, 31}, {7, 38}, {7, 36}, {7, 37}, {7, 39}, {10, 40}};
// Replaces the pause slot's icon frame while the mission is paused.
constexpr int32_t kPausedIcon = 32;

// Without an audio system nothing plays and nothing fails.
void PlayFor(const void* Owner, const char* Name) {
  if (Audio) Audio->PlaySound(Owner, Name, 1.0f);
}

// The question goes into the shared DialogText and the callback into DialogCallback before the
// Query dialog is shown; the callback is moved, not copied.
void AskQuery(int32_t TextId, TGuiDialogCallback Callback) {
  DialogText = Strings[TextId];
  DialogCallback = std::move(Callback);
  if (Gui) Gui->ShowDialog("Query");
}

// Clearing the shared text and callback keeps an earlier query's question and answer out of a
// plain dialog.
void OpenDialog(const char* Name) {
  DialogText.clear();
  DialogCallback = nullptr;
  if (Gui) Gui->ShowDialog(Name);
}

// The mission stays in the profile, so it can be continued later.
void ExitToMenu(TGuiControl*) {
  // Saving comes first, so the profile holds the mission before the form switches.
  if (Players) Players->Save();
  if (Gui) Gui->ShowForm("Menu", "Image");
}

}  // namespace

// Slot must lie in 0..21, as the table has no other entries.
TVector2 ActionSlotPosition(int32_t Slot) {
  return kSlotPositions[Slot];
}

// ---- Action icon ----

TGuiControlActionIcon::TGuiControlActionIcon(int32_t NewSlot, int32_t Layer)
    : TGuiControlButton("Action" + std::to_string(NewSlot), "", nullptr, kSlotPositions[NewSlot].X,
                        kSlotPositions[NewSlot].Y, kIconSize, kIconSize, Layer),
      Slot(NewSlot) {
  // The button's own picture is the colour sheet; Show hands it on to ColorSprite.
  SetPicture("ActionButtonColors");
}

// Frees the same items as Hide, for an icon destroyed while still shown.
TGuiControlActionIcon::~TGuiControlActionIcon() {
  FreeSpriteItem(ColorSprite);
  FreeSpriteItem(IconSprite);
  FreeSpriteItem(ProgressSprite);
  FreeTextItem(CountText);
}

void TGuiControlActionIcon::Show() {
  TGuiControlButton::Show();
  // The sprites stack upwards from the control's layer: colour square, picture, progress ring,
  // then the count text at L + 3.
  const int32_t L = SpriteLayer();
  ColorSprite = TakeSprite(L, kIconSize, kIconSize);
  IconSprite = TakeSprite(L + 1, kIconPictureSize, kIconPictureSize);
  ProgressSprite = TakeSprite(L + 2, kIconSize, kIconSize);
  if (ColorSprite) ColorSprite->SetTexture(Picture);
  if (IconSprite) IconSprite->SetTexture(kIconsPicture);
  // The ring is drawn black and mirrored; Refresh shows it only while Count is 0 or more.
  if (ProgressSprite) {
    ProgressSprite->SetTexture("Progress");
    ProgressSprite->SetColorRGB(0);
    ProgressSprite->SetFlipHorizontal(true);
  }
  if (Texts) Texts->CreateText(CountText, L + 3, {kIconPictureSize, kIconPictureSize}, 0.78125f, 4);
}

void TGuiControlActionIcon::Hide() {
  FreeSpriteItem(ColorSprite);
  FreeSpriteItem(IconSprite);
  FreeSpriteItem(ProgressSprite);
  FreeTextItem(CountText);
  TGuiControlButton::Hide();
}

void TGuiControlActionIcon::MouseEnter() {
  TGuiControlButton::MouseEnter();
  TMission* Mission = CurrentMission();
  if (!Mission) return;
  // The hover is recorded even on a greyed icon; only the focus sound needs it enabled. MouseLeave
  // resets it to -1.
  Mission->HoveredAction = Slot;
  if (Enabled) PlayFor(this, "Focus");
}

void TGuiControlActionIcon::MouseLeave() {
  TGuiControlButton::MouseLeave();
  if (TMission* Mission = CurrentMission()) Mission->HoveredAction = -1;
}

// Through Assign, an unchanged colour or icon does not invalidate, so a steady icon is not redrawn
// each frame.
void TGuiControlActionIcon::SetLook(bool NewEnabled, int32_t NewColor, int32_t NewIcon) {
  SetEnabled(NewEnabled);
  Assign(Color, NewColor);
  Assign(Icon, NewIcon);
}

// With Count -1 the ring is hidden, so Progress keeps its old value instead of invalidating for
// nothing.
void TGuiControlActionIcon::SetOrders(int32_t NewCount, float NewProgress) {
  Assign(Count, NewCount);
  if (Count >= 0) Assign(Progress, NewProgress);
}

void TGuiControlActionIcon::Update() {
  TMission* Mission = CurrentMission();
  // Every slot hides when there is no mission, and UpdateFromMission is not reached.
  if (!Mission) {
    SetVisible(false);
    return;
  }
  UpdateFromMission(*Mission);
}

// A pane slot is hidden with no pane selected or when the pane hides that action; its look is left
// as it was while hidden. Count is always -1 here, so pane actions never show a ring.
void TGuiControlActionIcon::UpdatePaneSlot(TMission& Mission) {
  const TPane* P = Mission.SelectedPane;
  const bool Shown = P && !P->IsActionHidden(Slot);
  SetVisible(Shown);
  if (Shown) SetLook(P->CanStartAction(Slot), P->ActionColor(Slot), P->ActionIcon(Slot));
  Assign(Count, -1);
}

// Slots below kPaneActionSlots follow the selected pane; every other slot is always visible with
// its fixed colour and icon.
void TGuiControlActionIcon::UpdateFromMission(TMission& Mission) {
  if (Slot < kPaneActionSlots) {
    UpdatePaneSlot(Mission);
    return;
  }
  SetVisible(true);
  const TSlotLook& Look = kFixedLooks[Slot - kPaneActionSlots];
  switch (Slot) {
    case kSlotMaterial:
      SetLook(Mission.CanOrderMaterial(), Look.Color, Look.Icon);
      SetOrders(Mission.MaterialOrders, Mission.MaterialProgressFraction());
      break;
    case kSlotWorker:
      SetLook(Mission.CanTrainWorker(), Look.Color, Look.Icon);
      SetOrders(Mission.WorkerOrders, Mission.WorkerProgressFraction());
      break;
    case kSlotPause:
      // Pause stays clickable; only its icon swaps to kPausedIcon while paused.
      SetLook(true, Look.Color, Mission.Paused ? kPausedIcon : Look.Icon);
      SetOrders(-1, 0);
      break;
    case kSlotCollecting:
      // Display only, unless a tutorial stage asks the player to click it.
      SetLook(Form && Form->RecommendedControl == this, Look.Color, Look.Icon);
      // Count 0 shows the payout ring without a number.
      SetOrders(0, Mission.PayoutProgress());
      break;
    default:
      SetLook(true, Look.Color, Look.Icon);
      SetOrders(-1, 0);
      break;
  }
}

void TGuiControlActionIcon::Refresh() {
  const TControlPlacement Placement = ButtonPlacement(*this);
  // The collecting slot is drawn lit even while disabled, since it is shown for its ring.
  const bool Lit = Enabled || Slot == kSlotCollecting;
  if (ColorSprite) {
    PlaceSprite(ColorSprite, Placement);
    // An unlit icon falls back to colour frame 0.
    ColorSprite->Segment = Lit ? Color : 0;
  }
  if (IconSprite) {
    PlaceSprite(IconSprite, Placement);
    IconSprite->SetAlpha(Lit ? Placement.Alpha : 0.5f * Placement.Alpha);
    IconSprite->Segment = Lit ? Icon : Icon + kGreyedIconOffset;
  }
  if (ProgressSprite) {
    ProgressSprite->Visible = Count >= 0;
    PlaceSprite(ProgressSprite, Placement);
    ProgressSprite->SetAlpha(0.4f * Placement.Alpha);
    // Saturate clamps Progress to 0..1; progress 0 gives ring frame 63 and a finished order frame
    // 0.
    ProgressSprite->Segment = LerpInt(0, 63, 1.0f - Saturate(Progress));
  }
  if (CountText) {
    CountText->SetPosition(Placement.Position);
    CountText->SetScale(Placement.Scale);
    CountText->SetAlpha(Placement.Alpha);
    // Count 0 is one order in progress, which the ring alone shows.
    CountText->SetText(Count >= 1 ? std::to_string(Count + 1) : std::string());
  }
}

// A disabled icon or a missing mission ignores the click; the click sound plays before any action.
void TGuiControlActionIcon::Click() {
  TMission* Mission = CurrentMission();
  if (!Enabled || !Mission) return;
  PlayFor(this, "Click");
  TGuiControl* Recommended = Form ? Form->RecommendedControl : nullptr;
  // When a tutorial stage points at another control, only the held-back actions are skipped;
  // ActAlways still runs.
  if (!Recommended || Recommended == this) ActOnRecommended(*Mission);
  ActAlways(*Mission);
}

// What a tutorial stage may hold back: the pane's actions, orders and licenses. Whatever the
// icon, clicking the one the stage points at finishes that stage.
void TGuiControlActionIcon::ActOnRecommended(TMission& Mission) {
  if (Slot < kPaneActionSlots) {
    if (Mission.SelectedPane) Mission.SelectedPane->StartAction(Slot);
  } else if (Slot == kSlotMaterial) {
    Mission.OrderMaterial();
  } else if (Slot == kSlotWorker) {
    Mission.TrainWorker();
  } else if (Slot == kSlotLicenses) {
    OpenDialog("Licenses");
  }
  // The stage advances only when this icon is the one recommended, not on every allowed click.
  if (Form && Form->RecommendedControl == this) Mission.NextStage();
}

// Pause, leaving, restarting, options and help work whatever a tutorial stage points at.
void TGuiControlActionIcon::ActAlways(TMission& Mission) {
  switch (Slot) {
    case kSlotPause:
      // Paused is a number flag; the toggle keeps it at 0 or 1.
      Mission.Paused = Mission.Paused ? 0 : 1;
      break;
    case kSlotExit:
      // ExitToMenu is handed to the Query dialog as its callback.
      AskQuery(sidQueryExit, ExitToMenu);
      break;
    case kSlotRestart:
      // The callback ignores the control it is given and restarts the mission.
      AskQuery(sidQueryRestart, [](TGuiControl*) { RestartMission(); });
      break;
    case kSlotOptions:
      OpenDialog("Options");
      break;
    case kSlotHelp:
      OpenDialog("Help");
      break;
    default:
      break;
  }
}

// ---- License icon ----

TGuiControlLicenseIcon::TGuiControlLicenseIcon(int32_t NewLicense, float Left, float Top,
                                               int32_t Layer)
    : TGuiControlButton("License" + std::to_string(NewLicense), "", nullptr, Left, Top, 80, 80,
                        Layer),
      License(NewLicense) {
  SetPicture("LicenseIcons");
  // Licenses above 12 use back frame 2, the others frame 1; Refresh draws the lit back with this
  // Frame.
  SetFrame(License > 12 ? 2 : 1);
}

TGuiControlLicenseIcon::~TGuiControlLicenseIcon() {
  FreeSpriteItem(BackSprite);
  FreeSpriteItem(IconSprite);
  FreeSpriteItem(MarkSprite);
}

void TGuiControlLicenseIcon::Show() {
  TGuiControlButton::Show();
  const int32_t L = SpriteLayer();
  // An 80 x 80 back with a 60 x 60 picture and mark above it, all cut from the LicenseIcons
  // picture.
  BackSprite = TakeSprite(L, 80, 80);
  IconSprite = TakeSprite(L + 1, 60, 60);
  MarkSprite = TakeSprite(L + 2, 60, 60);
  for (TSprite* Sprite : {BackSprite, IconSprite, MarkSprite})
    if (Sprite) Sprite->SetTexture(Picture);
}

void TGuiControlLicenseIcon::Hide() {
  FreeSpriteItem(BackSprite);
  FreeSpriteItem(IconSprite);
  FreeSpriteItem(MarkSprite);
  TGuiControlButton::Hide();
}

void TGuiControlLicenseIcon::MouseEnter() {
  TGuiControlButton::MouseEnter();
  TMission* Mission = CurrentMission();
  if (!Mission) return;
  // The Licenses dialog reads HoveredLicense; leaving resets it to -1.
  Mission->HoveredLicense = License;
  if (Enabled) PlayFor(this, "Focus");
}

void TGuiControlLicenseIcon::MouseLeave() {
  TGuiControlButton::MouseLeave();
  if (TMission* Mission = CurrentMission()) Mission->HoveredLicense = -1;
}

void TGuiControlLicenseIcon::Update() {
  const TMission* Mission = CurrentMission();
  SetVisible(Mission != nullptr);
  if (!Mission) return;
  // A state change invalidates; only state 0, a license that can be bought now, leaves the button
  // enabled.
  const int32_t NewState = Mission->LicenseState(License);
  if (NewState != State) {
    State = NewState;
    Invalidate();
  }
  SetEnabled(State == 0);
}

void TGuiControlLicenseIcon::Refresh() {
  const TControlPlacement Placement = ButtonPlacement(*this);
  // An owned license is drawn lit although it is disabled.
  const bool Lit = Enabled || State == 2;
  if (BackSprite) {
    PlaceSprite(BackSprite, Placement);
    BackSprite->Segment = Lit ? Frame : 0;
  }
  if (IconSprite) {
    PlaceSprite(IconSprite, Placement);
    IconSprite->SetAlpha(Lit ? Placement.Alpha : 0.5f * Placement.Alpha);
    IconSprite->Segment = License + (Lit ? kLicensePictureOffset : kLicenseGreyedOffset);
  }
  if (!MarkSprite) return;
  // The mark shows for owned (2) and locked (1) licenses and is hidden for 0 and -1.
  MarkSprite->Visible = State > 0;
  TControlPlacement Mark = Placement;
  // The mark sits 30 right and 25 up from the icon centre, scaled with the icon.
  Mark.Position = {Placement.Position.X + 30 * Placement.Scale,
                   Placement.Position.Y - 25 * Placement.Scale};
  PlaceSprite(MarkSprite, Mark);
  // Any shown state other than 1 is owned.
  MarkSprite->Segment = State == 1 ? kLockedMark : kOwnedMark;
}

// A disabled icon or a missing mission ignores the click.
void TGuiControlLicenseIcon::Click() {
  TMission* Mission = CurrentMission();
  if (!Enabled || !Mission) return;
  TGuiControl* Recommended = Form ? Form->RecommendedControl : nullptr;
  // A tutorial stage pointing elsewhere blocks the purchase entirely, without even a click sound.
  if (Recommended && Recommended != this) return;
  PlayFor(this, "Click");
  PlayFor(this, "Gong");
  Mission->BuyLicense(License);
  if (Recommended == this) Mission->NextStage();
}
