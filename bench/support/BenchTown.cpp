/*
 * Helpers for the frame benchmarks: a town with work running on its panes, a Register for a 1280 x
 * 800 screen, and a recording device with logging off.
 */
#include "BenchTown.h"

#include "engine/core/EngineRegister.h"
#include "game/OrmelMission.h"
#include "platform/RecordingGraphics.h"

void StartWorkOnEveryPane(TMission& M) {
  for (int I = 0; I < 20; ++I) M.ApplyCheat(1);
  M.OwnedLicenses = ~0u;
  // For each of the 5 x 5 panes, tries slots 0 to 12 in order and starts only the first visible
  // one that can start.
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y)
      for (int Slot = 0; Slot < 13; ++Slot) {
        TPane& P = *M.Pane(X, Y);
        if (!P.IsActionHidden(Slot) && P.CanStartAction(Slot)) {
          P.StartAction(Slot);
          break;
        }
      }
}

void UseBenchScreen() {
  Register.WindowWidth = Register.ScreenWidth = 1280;
  Register.WindowHeight = Register.ScreenHeight = 800;
  Register.LogicalWidth = 1280;
  Register.LogicalHeight = 800;
  // 1280 / 800 = 1.6.
  Register.AspectRatio = 1.6f;
}

std::unique_ptr<TGraphicsSystem> CreateQuietRecordingSystem() {
  auto System = std::make_unique<TRecordingSystem>();
  System->Behavior.Logging = false;
  return System;
}
