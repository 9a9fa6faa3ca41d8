// The controllers' part of TInput: their events as they arrive, and once per frame the
// navigation commands, presses and removals they made.
#include "engine/input/EngineInputPad.h"

#include "engine/input/EngineInput.h"

namespace {

TNavCommand NavCommandOf(TPadRole Role) {
  switch (Role) {
    case TPadRole::Confirm: return ncConfirm;
    case TPadRole::Back: return ncBack;
    case TPadRole::Pause: return ncPause;
    case TPadRole::Help: return ncHelp;
    case TPadRole::PageNext: return ncPageNext;
    case TPadRole::PagePrevious: return ncPagePrevious;
    case TPadRole::Up: return ncUp;
    case TPadRole::Down: return ncDown;
    case TPadRole::Left: return ncLeft;
    case TPadRole::Right: return ncRight;
    default: return ncCount;
  }
}

}  // namespace

// A pad plugged in while nothing else has been used (a handheld's own controls at start)
// shows its buttons at once; when the last pad goes, the keyboard's names come back.
void TInput::HandlePadEvent(const TPlatformEvent& Event) {
  const bool Used = Pads.Handle(Event);
  if (Event.Kind == TPlatformEventKind::PadAdded && (!DeviceUsed || LastDevice == TInputDevice::Pad)) {
    LastDevice = TInputDevice::Pad;
    PadFamily = Event.Family;
  }
  if (Event.Kind == TPlatformEventKind::PadRemoved && Pads.Empty() &&
      LastDevice == TInputDevice::Pad) {
    LastDevice = TInputDevice::Keyboard;
    PadInUseLeft = true;
  }
  if (!Used) return;
  DeviceUsed = true;
  LastDevice = TInputDevice::Pad;
  PadFamily = Pads.Family;
}

void TInput::UpdatePad() {
  TPadInput::TFrame Frame;
  Pads.Update(FrameTime, Frame);
  for (int Button = 0; Button < kPadButtonCount; ++Button) PadPressed[Button] = Frame.Pressed[Button];
  PadRemoved = Frame.Removed;
  LastPadInUseRemoved = PadInUseLeft;
  PadInUseLeft = false;
  for (TPadRole Role : Frame.Roles) {
    const TNavCommand Command = NavCommandOf(Role);
    if (Command != ncCount) NavPressed[Command] = true;
  }
  // The flags the keys set too, for the screens that read them (the splash is skipped by
  // confirm or back): a button stands for its key in every way.
  EscapePressed = EscapePressed || NavPressed[ncBack];
  ConfirmPressed = ConfirmPressed || NavPressed[ncConfirm];
  HelpPressed = HelpPressed || NavPressed[ncHelp];
  PausePressed = PausePressed || NavPressed[ncPause];
}
