// Input sampled once per frame: the frame clock, the mouse, the keys the game reacts to, the
// hidden codes, and a small line editor fed with the characters the window receives. Nothing
// else in the game reads the keyboard or the mouse.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/EngineInputLatch.h"
#include "engine/input/EngineInputPad.h"
#include "platform/Platform.h"

struct TPoint {
  int32_t X = 0, Y = 0;
};

// What the player asks the screens to do, whatever device it came from: move the focus, step
// through the controls, activate or go back, page between groups, pause, help.
enum TNavCommand : int {
  ncUp,
  ncDown,
  ncLeft,
  ncRight,
  ncNext,
  ncPrevious,
  ncConfirm,
  ncBack,
  ncPageNext,
  ncPagePrevious,
  ncPause,
  ncHelp,
  ncCount
};

enum class TInputDevice { Mouse, Keyboard, Pad };

class TInput {
 public:
  // The sampled keys, in the order of the key state arrays.
  enum TInputKey : int {
    ikMouse,
    ikEscape,
    ikEnter,
    ikSpace,
    ikPause,
    ikF1,
    ikF11,
    ikH,
    ikCodeLetter1,  // the eight letters of the hidden codes follow
    ikAltEnter = ikCodeLetter1 + 8,
    ikUp,
    ikDown,
    ikLeft,
    ikRight,
    ikTab,
    ikShift,
    ikPageUp,
    ikPageDown,
    ikCount
  };
  static constexpr int kCodeCount = 6;
  // The letters of each hidden code, held down together.
  static const char kCodes[kCodeCount][3];
  static const char kCodeLetters[8];

  // Fails with "Failed to create timer - error code N" when there is no performance counter.
  TInput();
  virtual ~TInput() = default;

  void Suspend();
  void Resume();
  // Every event the platform delivers, in order, between two updates: presses and releases
  // are kept for the next update (so none is lost between two frames), typed characters go
  // to the line editor, controller events to HandlePadEvent.
  void HandleEvent(const TPlatformEvent& Event);
  void HandlePadEvent(const TPlatformEvent& Event);
  void Update();
  // Any key in this update, without the masking of the sampled keys: down, and gone down in
  // this update (each press once, in the order the presses came).
  bool KeyHeld(TKey Key) const { return Latch.Down(Key); }
  bool KeyWentDown(TKey Key) const { return Latch.WentDown(Key); }
  void KeyChar(char32_t Ch);
  void BeginTextInput(int NewMaxLength);
  std::string EndTextInput();

  bool Suspended = true;
  int64_t Frequency = 0;
  int64_t Counter = 0, PrevCounter = 0;
  float PulsePhase = 0;
  float Pulse = 0;
  bool SecondTick = false;
  float FrameTime = 0;
  int32_t FrameTimeMs = 0;
  TPoint CursorPos;
  float MouseX = 0, MouseY = 0;
  bool MouseInside = false;
  // The X server already swaps the buttons for a left-handed setup, so this stays false and
  // the left button is the primary one.
  bool SwapButtons = false;
  bool KeyStates[ikCount] = {};
  bool PrevKeyStates[ikCount] = {};
  bool MouseWasDown = false, MouseDown = false;
  bool MouseClicked = false;
  bool EscapePressed = false;
  bool ConfirmPressed = false;
  bool HelpPressed = false;
  bool PausePressed = false;
  bool FullScreenPressed = false;
  bool CodeArmed = false;
  uint8_t CheatCode = 0;  // 1..6 in the one update a code is entered, else 0
  bool TextInput = false;
  int32_t MaxLength = 0;
  std::string Text;  // UTF-8; MaxLength counts its characters

  // The navigation commands of this update: the keyboard's are set afresh in each update,
  // the controllers' are added to them afterwards.
  bool NavPressed[ncCount] = {};
  // Space went down in this update (the mission keeps Space for the pause while Enter
  // activates the focused control).
  bool SpacePressed = false;
  TInputDevice LastDevice = TInputDevice::Mouse;
  // Some device has been used: moved, clicked or pressed.
  bool DeviceUsed = false;
  TPadFamily PadFamily = TPadFamily::Unknown;  // the family of the controller used last

  // Controllers (EngineInputPad.cpp): the buttons that went down since the last update, for
  // the on-screen keyboard; a controller was taken away since the last update.
  bool PadPressed[kPadButtonCount] = {};
  bool PadRemoved = false;
  // The controller in use was the last one and has been taken away since the last update.
  bool LastPadInUseRemoved = false;
  // A key, a mouse button or a controller button went down, or a controller stick gave a
  // command, in this update; nothing uses it up.
  bool AnyPressed = false;

  // A control used this command: nothing else sees it in this update, neither the form behind
  // a dialog nor a later shortcut.
  void ConsumeNavigation(TNavCommand Command);
  // Every key and command of this update is used up.
  void ConsumeNavigation();

 private:
  void SampleClock();
  void SampleMouse();
  void SampleKeys();
  void DerivePressedFlags();
  void DeriveKeyboardNavigation();
  void NoteDevice();
  void UpdatePad();
  void DetectCode();
  void NoteAnyPress();
  bool WentDown(int Key) const { return KeyStates[Key] && !PrevKeyStates[Key]; }
  void PlayKeySound();

  bool PadInUseLeft = false;
  TPoint LastCursorSeen;
  bool CursorSeen = false;
  TInputLatch Latch;
  TPadInput Pads;
};

extern TInput* Input;
