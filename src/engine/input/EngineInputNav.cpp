// The keyboard's share of the navigation commands, and using commands up once a control has
// acted on them.
#include "engine/input/EngineInput.h"

void TInput::DeriveKeyboardNavigation() {
  for (bool& Pressed : NavPressed) Pressed = false;
  const bool Shift = KeyStates[ikShift];
  NavPressed[ncUp] = WentDown(ikUp);
  NavPressed[ncDown] = WentDown(ikDown);
  NavPressed[ncLeft] = WentDown(ikLeft);
  NavPressed[ncRight] = WentDown(ikRight);
  NavPressed[ncNext] = WentDown(ikTab) && !Shift;
  NavPressed[ncPrevious] = WentDown(ikTab) && Shift;
  NavPressed[ncPageNext] = WentDown(ikPageDown);
  NavPressed[ncPagePrevious] = WentDown(ikPageUp);
  NavPressed[ncConfirm] = ConfirmPressed;
  NavPressed[ncBack] = EscapePressed;
  NavPressed[ncPause] = PausePressed;
  NavPressed[ncHelp] = WentDown(ikF1);
  SpacePressed = WentDown(ikSpace);
  if (TextInput) {
    // While a line is typed, Space and the letters are text, not commands.
    ConfirmPressed = NavPressed[ncConfirm] = WentDown(ikEnter);
    HelpPressed = WentDown(ikF1);
    SpacePressed = false;
  }
  NoteDevice();
}

// The mouse counts as used when it moved or clicked; a command of the keyboard in the same
// update wins.
void TInput::NoteDevice() {
  const bool Moved =
      CursorSeen && (CursorPos.X != LastCursorSeen.X || CursorPos.Y != LastCursorSeen.Y);
  LastCursorSeen = CursorPos;
  CursorSeen = true;
  if (Moved || MouseClicked) LastDevice = TInputDevice::Mouse;
  for (bool Pressed : NavPressed)
    if (Pressed) LastDevice = TInputDevice::Keyboard;
  DeviceUsed = DeviceUsed || Moved || MouseClicked || LastDevice == TInputDevice::Keyboard;
}

void TInput::ConsumeNavigation(TNavCommand Command) {
  NavPressed[Command] = false;
  switch (Command) {
    case ncConfirm:
      ConfirmPressed = false;
      SpacePressed = false;
      break;
    case ncBack:
      EscapePressed = false;
      break;
    case ncPause:
      PausePressed = false;
      break;
    case ncHelp:
      HelpPressed = false;
      break;
    default:
      break;
  }
}

void TInput::ConsumeNavigation() {
  for (int Command = 0; Command < ncCount; ++Command)
    ConsumeNavigation(static_cast<TNavCommand>(Command));
  HelpPressed = false;
}
