/*
 * Fades a blank sprite sized to the logical screen, refitted on every step so that a display mode
 * change during the fade still leaves the screen covered. Before any form exists, Cover finishes
 * at once without touching opacity; RevealBegin then makes the cover opaque and Reveal fades it
 * out over kFadeTime.
 */
#include "engine/gui/OrmelGuiTransitionSplash.h"

#include "engine/input/EngineInput.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"

namespace {

constexpr float kFadeTime = 0.75f;

float FrameTime() {
  return Input ? Input->FrameTime : 0.0f;
}

// At the very start of a run there is nothing to cover yet.
bool FirstScreen() {
  return !Gui || !Gui->Form;
}

}  // namespace

TGuiTransitionSplash::~TGuiTransitionSplash() {
  Halt();
}

void TGuiTransitionSplash::FitCover() {
  if (Sprite) Sprite->SetSize({Register.LogicalWidth, Register.LogicalHeight});
}

void TGuiTransitionSplash::SetOpacity(float A) {
  // Refitting here makes every opacity change also track the current screen size.
  FitCover();
  if (Sprite) Sprite->SetAlpha(A);
}

void TGuiTransitionSplash::Start() {
  Halt();
  if (!Renderer) return;
  Sprite = Renderer->CreateSprite(Layer);
  Sprite->SetPosition({0, 0});
  Sprite->SetTexture("Blank");
  FitCover();
}

void TGuiTransitionSplash::Halt() {
  if (Sprite && Renderer) Renderer->FreeSprite(Sprite);
  Sprite = nullptr;
}

bool TGuiTransitionSplash::CoverBegin() {
  Time = 0;
  if (FirstScreen())
    FitCover();
  else
    SetOpacity(0);
  return true;
}

bool TGuiTransitionSplash::Cover() {
  // There is nothing to hide yet, so the fade-in is skipped.
  if (FirstScreen()) {
    FitCover();
    return true;
  }
  Time += FrameTime();
  // With 0.25 s frames, alpha goes to 0.33, then 0.67, then 1, and Cover returns true on the third
  // frame.
  SetOpacity(Time < kFadeTime ? Time / kFadeTime : 1.0f);
  return Time >= kFadeTime;
}

bool TGuiTransitionSplash::CoverEnd() {
  FitCover();
  return true;
}

bool TGuiTransitionSplash::RevealBegin() {
  SetOpacity(1);
  Time = 0;
  return true;
}

bool TGuiTransitionSplash::Reveal() {
  Time += FrameTime();
  SetOpacity(Time < kFadeTime ? 1.0f - Time / kFadeTime : 0.0f);
  return Time >= kFadeTime;
}

bool TGuiTransitionSplash::RevealEnd() {
  FitCover();
  return true;
}
