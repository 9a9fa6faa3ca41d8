/*
 * Runs the tutorial overlay as a phase machine. Show finds the message and its two buttons on the
 * form by name and resets to idle. Update then watches the mission's stage index: a change while
 * anything is up starts a fade-out that ends in idle, and from idle any index above 0 places the
 * stage and fades it in. Fading moves only the partners' alpha, and the form's recommendation
 * decides what takes clicks.
 */
#include "screens/OrmelGuiControlStage.h"

#include "engine/audio/EngineAudio.h"
#include "engine/input/EngineInput.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/gui/OrmelGuiControlDrawing.h"
#include "game/OrmelPlayers.h"

namespace {

// Where the continue and skip buttons sit relative to the message's centre.
constexpr float kContinueX = 220, kContinueY = 85;
constexpr float kSkipX = -130, kSkipY = 85;
constexpr int32_t kAdvisorFace = 7;

// Nil without a players list or a current profile, and callers then do nothing.
TMission* StageMission() {
  return Players && Players->Current ? Players->Current->CurrentMission : nullptr;
}

// Hidden controls also get alpha 0, so the next fade-in starts from transparent. Nil is passed
// over because the form may lack the control.
void Conceal(TGuiControl* Control) {
  if (!Control) return;
  Control->SetVisible(false);
  Control->SetAlpha(0);
}

}  // namespace

// ---- Driver ----

TGuiControlStage::TGuiControlStage() : TGuiControl("Stage", 0, 0, 1280, 800, 0) {}

// Wherever the advisor speaks, the focus follows what it points at.
void TGuiControlStage::Show() {
  TGuiControl::Show();
  Form->FocusFollowsRecommendation = true;
  Message = Form->FindControl("StageMessage");
  Continue = Form->FindControl("StageContinue");
  SkipAll = Form->FindControl("StageSkipAll");
  ShownStage = -1;
  // Phase is set to -1 first so that SetPhase(0) gets past its same-phase check and always
  // conceals the partners.
  Phase = -1;
  SetPhase(0);
}

// Setting the current phase again does nothing. Phase 1 passes straight on to 2 within the same
// call, so Update never sees it.
void TGuiControlStage::SetPhase(int32_t P) {
  if (P == Phase) return;
  Phase = P;
  switch (P) {
    case 0:
      for (TGuiControl* Partner : {Message, Continue, SkipAll}) Conceal(Partner);
      Form->Recommend(std::string(), 0);
      break;
    case 1:
      ShowCurrentStage();
      SetPhase(2);
      break;
    case 2:
      FadeLeft = kStageFadeTime;
      break;
    case 3:
      SetPartnersAlpha(1);
      break;
    case 4:
      FadeLeft = kStageFadeTime;
      // Nothing takes clicks while the message goes away.
      Form->Recommend(Name, 0);
      break;
  }
}

void TGuiControlStage::ShowCurrentStage() {
  const TMission* Mission = StageMission();
  if (!Mission) return;
  const TStage S = Mission->CurrentStage();
  const float X = static_cast<float>(S.X), Y = static_cast<float>(S.Y);
  if (Message && S.TextId != 0) {
    auto* Bubble = static_cast<TGuiControlStageMessage*>(Message);
    Bubble->SetCaptionId(S.TextId);
    Bubble->SetCenter(X, Y);
    Bubble->ArrowShown = S.ArrowShown != 0;
    Bubble->ArrowDirection = S.ArrowDirection;
    Bubble->ArrowX = S.ArrowX;
    Bubble->ArrowY = S.ArrowY;
    Bubble->SetVisible(true);
    if (Audio) Audio->PlaySound(this, "Key", 1);
  }
  // A stage without a target waits for the continue button and recommends it. A stage with a
  // target recommends that instead, so at most one of the two recommendations is made.
  if (Continue && S.Target.empty()) {
    Continue->SetCenter(X + kContinueX, Y + kContinueY);
    Continue->SetVisible(true);
    Form->Recommend(Continue->Name, 2);
  }
  if (SkipAll && S.TextId != 0) {
    SkipAll->SetCenter(X + kSkipX, Y + kSkipY);
    SkipAll->SetVisible(true);
  }
  if (!S.Target.empty()) Form->Recommend(S.Target, S.FocusKind);
}

void TGuiControlStage::SetPartnersAlpha(float A) {
  for (TGuiControl* Partner : {Message, Continue, SkipAll})
    if (Partner) Partner->SetAlpha(A);
}

void TGuiControlStage::Update() {
  const TMission* Mission = StageMission();
  if (!Mission || !Displayed) return;
  // A new stage arriving while shown or fading starts the fade-out from full. The new stage is
  // placed only once that fade-out ends in idle.
  if (Mission->StageIndex != ShownStage) {
    ShownStage = Mission->StageIndex;
    if (Phase != 0) SetPhase(4);
  }
  if (Phase == 2 || Phase == 4) {
    FadeLeft -= Input ? Input->FrameTime : 0;
    if (FadeLeft > 0) {
      // A falls from 1 to 0. With 0.3 of 0.4 seconds left, A is 0.75, so a fade-in shows alpha
      // 0.25 and a fade-out 0.75.
      const float A = FadeLeft / kStageFadeTime;
      SetPartnersAlpha(Phase == 2 ? 1 - A : A);
    } else {
      SetPhase(Phase == 2 ? 3 : 0);
    }
  } else if (Phase == 0 && ShownStage > 0) {
    // Only idle with a stage index above 0 shows a stage, so index 0 keeps the tutorial hidden.
    SetPhase(1);
  }
}

// ---- Message bubble ----

namespace {

struct TArrowTrack {
  float FromX, FromY, ToX, ToY;  // offsets from the point the arrow points at
};
// Indexed by ArrowDirection. Any direction other than 0, 1 or 2 uses the last track.
const TArrowTrack ArrowTracks[4] = {
    {-40, -40, -30, -30}, {40, -40, 30, -30}, {40, 40, 30, 30}, {-40, 40, -30, 30}};

}  // namespace

TGuiControlStageMessage::TGuiControlStageMessage(int32_t Layer)
    : TGuiControl("StageMessage", 0, 0, 620, 220, Layer) {}

TGuiControlStageMessage::~TGuiControlStageMessage() {
  FreeSpriteItem(TalkSprite);
  FreeSpriteItem(FaceSprite);
  FreeSpriteItem(ArrowSprite);
  FreeTextItem(MessageText);
}

void TGuiControlStageMessage::Show() {
  TGuiControl::Show();
  // Bubble, face, then arrow and text on rising layers, so the face draws over the bubble and the
  // arrow and text over both.
  const int32_t L = SpriteLayer();
  TalkSprite = TakeSprite(L, 620, 220);
  FaceSprite = TakeSprite(L + 1, 120, 160);
  ArrowSprite = TakeSprite(L + 2, 64, 64);
  if (TalkSprite) TalkSprite->SetTexture("Talk");
  if (FaceSprite) {
    FaceSprite->SetTexture("Faces");
    FaceSprite->Segment = kAdvisorFace;
  }
  if (ArrowSprite) ArrowSprite->SetTexture("Arrows");
  if (Texts) Texts->CreateText(MessageText, L + 2, {480, 160}, 0.78125f, 4);
}

void TGuiControlStageMessage::Hide() {
  FreeSpriteItem(TalkSprite);
  FreeSpriteItem(FaceSprite);
  FreeSpriteItem(ArrowSprite);
  FreeTextItem(MessageText);
  TGuiControl::Hide();
}

void TGuiControlStageMessage::Update() {
  if (!Displayed || !ArrowShown) return;
  const TArrowTrack& T =
      ArrowTracks[ArrowDirection >= 0 && ArrowDirection <= 2 ? ArrowDirection : 3];
  const float P = Input ? Input->Pulse : 0;
  // Pulse blends the track's two offsets: direction 0, ArrowX 500 and Pulse 0.5 give 500 - 40 + 10
  // × 0.5 = 465.
  ArrowPosX = ArrowX + T.FromX + (T.ToX - T.FromX) * P;
  ArrowPosY = ArrowY + T.FromY + (T.ToY - T.FromY) * P;
  Invalidate();
}

void TGuiControlStageMessage::Refresh() {
  const TControlPlacement Talk = RestingPlacement(*this);
  const auto Offset = [&](float X, float Y) {
    return TVector2{Talk.Position.X + X * Talk.Scale, Talk.Position.Y + Y * Talk.Scale};
  };
  PlaceSprite(TalkSprite, Talk);
  if (TalkSprite) TalkSprite->Segment = Frame;
  PlaceSprite(FaceSprite, {Offset(-233, -13), Talk.Scale, Talk.Alpha * 0.8f});
  if (ArrowSprite) {
    ArrowSprite->Visible = ArrowShown;
    ArrowSprite->Segment = ArrowDirection;
    // The arrow sits at its own screen point, not relative to the bubble; only scale and alpha
    // follow the bubble.
    PlaceSprite(ArrowSprite, {{ArrowPosX, ArrowPosY}, Talk.Scale, Talk.Alpha});
  }
  if (!MessageText) return;
  MessageText->SetPosition(Offset(50, -15));
  MessageText->SetScale(Talk.Scale);
  MessageText->SetAlpha(Talk.Alpha);
  MessageText->SetText(GetCaption());
}
