// The tutorial on screen. TGuiControlStage is an invisible driver that follows the mission's
// current tutorial stage: it fades the advisor's message in and out, places the message and
// its continue and skip buttons, and points the form's recommended control at what the stage
// is about, so that only that control takes clicks. TGuiControlStageMessage is the advisor's
// speech bubble with the stage text and an optional bobbing arrow.
#pragma once

#include <cstdint>

#include "engine/gui/EngineGui.h"

class TSprite;
class TText;

// Seconds a stage message takes to fade in or out.
constexpr float kStageFadeTime = 0.4f;

class TGuiControlStage : public TGuiControl {
 public:
  TGuiControlStage();

  void Show() override;
  void Update() override;
  // 0 idle, 1 show the current stage, 2 fading in, 3 shown, 4 fading out.
  void SetPhase(int32_t P);

  int32_t ShownStage = -1;
  int32_t Phase = -1;
  float FadeLeft = 0;

 private:
  void ShowCurrentStage();
  void SetPartnersAlpha(float A);

  // The message and its two buttons on the same form; nil where the form has none.
  TGuiControl* Message = nullptr;
  TGuiControl* Continue = nullptr;
  TGuiControl* SkipAll = nullptr;
};

class TGuiControlStageMessage : public TGuiControl {
 public:
  explicit TGuiControlStageMessage(int32_t Layer);
  ~TGuiControlStageMessage() override;

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  bool ArrowShown = false;
  int32_t ArrowDirection = 0;
  float ArrowX = 0, ArrowY = 0;        // what the arrow points at
  float ArrowPosX = 0, ArrowPosY = 0;  // where it is drawn this frame

  TSprite* TalkSprite = nullptr;
  TSprite* FaceSprite = nullptr;
  TSprite* ArrowSprite = nullptr;
  TText* MessageText = nullptr;
};
