/*
 * Starts a ClickWave particle effect at the cursor position in the one update the primary mouse
 * button goes down.
 */
#include "engine/gui/OrmelGuiCursors.h"

#include <climits>

#include "engine/input/EngineInput.h"
#include "engine/particles/EngineParticles.h"

namespace {

// Above every form, transition and dialog.
constexpr int32_t kClickWaveLayer = INT32_MAX - 10;

}  // namespace

void TGuiCursorStandard::Update() {
  if (!Input || !Particles) return;
  // Holding the button starts nothing more: one wave per press.
  if (Input->MouseDown && !Input->MouseWasDown)
    Particles->StartEffect(this, "ClickWave", {X, Y}, kClickWaveLayer, 1.0f, 1.0f);
}
