#include "engine/input/EngineInput.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineRegister.h"
#include "engine/core/EngineTimer.h"
#include "platform/Platform.h"
#include "platform/Utf8Text.h"

TInput* Input = nullptr;

// Codes 2 to 5 share Q and P.
const char TInput::kCodes[kCodeCount][3] = {{'G', 'K', 'A'}, {'Q', 'P', 'A'}, {'Q', 'P', 'S'},
                                            {'Q', 'P', 'D'}, {'Q', 'P', 'F'}, {'G', 'K', 'F'}};
const char TInput::kCodeLetters[8] = {'A', 'S', 'D', 'F', 'G', 'K', 'P', 'Q'};

namespace {

int CodeLetterIndex(char Letter) {
  for (int i = 0; i < 8; ++i)
    if (TInput::kCodeLetters[i] == Letter) return TInput::ikCodeLetter1 + i;
  return -1;
}

}  // namespace

TInput::TInput() {
  Frequency = Platform->PerformanceFrequency();
  if (Frequency <= 0)
    throw std::runtime_error("Failed to create timer - error code " + std::to_string(errno));
}

void TInput::Suspend() {
  Suspended = true;
  Latch.Clear();
}

void TInput::HandleEvent(const TPlatformEvent& Event) {
  using K = TPlatformEventKind;
  switch (Event.Kind) {
    case K::KeyPressed:
    case K::KeyReleased:
      Latch.Add(Event.Key, Event.Kind == K::KeyPressed);
      break;
    case K::MousePressed:
    case K::MouseReleased:
      Latch.Add(TInputLatch::MouseSource(Event.Button), Event.Kind == K::MousePressed, Event.X,
                Event.Y);
      break;
    case K::Char:
      KeyChar(Event.Char);
      break;
    case K::PadAdded:
    case K::PadRemoved:
    case K::PadButtonPressed:
    case K::PadButtonReleased:
    case K::PadAxisMoved:
      HandlePadEvent(Event);
      break;
    default:
      break;
  }
}

// The time spent suspended goes into this extra update, not into the next frame's time.
void TInput::Resume() {
  Suspended = false;
  SwapButtons = false;
  Update();
}

void TInput::Update() {
  if (Suspended) return;
  SampleClock();
  Latch.Step();
  SampleMouse();
  for (int Key = 0; Key < ikCount; ++Key) PrevKeyStates[Key] = KeyStates[Key];
  SampleKeys();
  DerivePressedFlags();
  DeriveKeyboardNavigation();
  UpdatePad();
  DetectCode();
  NoteAnyPress();
}

// Before any control uses up a command: a screen that only needs to know whether the player
// did anything at all sees every press.
void TInput::NoteAnyPress() {
  AnyPressed = false;
  for (int Source = 0; Source < TInputLatch::kSourceCount; ++Source)
    AnyPressed = AnyPressed || Latch.WentDown(Source);
  for (bool Pressed : PadPressed) AnyPressed = AnyPressed || Pressed;
  for (bool Pressed : NavPressed) AnyPressed = AnyPressed || Pressed;
}

void TInput::SampleClock() {
  PrevCounter = Counter;
  Counter = Platform->PerformanceCounter();
  const float OldPhase = PulsePhase;
  // Whole seconds are taken off in integers, so the phase keeps its precision however long
  // the counter has been running.
  PulsePhase =
      static_cast<float>(static_cast<double>(Counter % Frequency) / static_cast<double>(Frequency));
  Pulse = PulsePhase < 0.5f ? 2 * PulsePhase : 2 * (1 - PulsePhase);
  SecondTick = PulsePhase < OldPhase;
  FrameTime = static_cast<float>(Counter - PrevCounter) / static_cast<float>(Frequency);
  FrameTimeMs = Floor(1000 * FrameTime);
}

// A button that went down or up in this update did so where the mouse was at that moment,
// however far it has moved since.
void TInput::SampleMouse() {
  if (!Latch.MousePoint(CursorPos.X, CursorPos.Y))
    Platform->CursorPosition(CursorPos.X, CursorPos.Y);
  if (Register.FullScreen)
    MouseInside = true;
  else
    MouseInside = CursorPos.X >= 0 && CursorPos.X < Register.WindowWidth && CursorPos.Y >= 0 &&
                  CursorPos.Y < Register.WindowHeight;
  MouseX = static_cast<float>(CursorPos.X) / static_cast<float>(Register.ScreenWidth);
  MouseY = static_cast<float>(CursorPos.Y) / static_cast<float>(Register.ScreenHeight);
}

namespace {

// The keys the game reads by name, each with the flag it sets.
using K = TInput;
const std::pair<TInput::TInputKey, TKey> kNamedKeys[] = {
    {K::ikEscape, kKeyEscape}, {K::ikEnter, kKeyEnter},   {K::ikSpace, kKeySpace},
    {K::ikPause, kKeyPause},   {K::ikF1, kKeyF1},         {K::ikF11, kKeyF11},
    {K::ikH, LetterKey('H')},  {K::ikUp, kKeyUp},         {K::ikDown, kKeyDown},
    {K::ikLeft, kKeyLeft},     {K::ikRight, kKeyRight},   {K::ikTab, kKeyTab},
    {K::ikShift, kKeyShift},   {K::ikPageUp, kKeyPageUp}, {K::ikPageDown, kKeyPageDown},
};

}  // namespace

// The keys as the latch shows them in this update. While Ctrl, Alt or Super is held every key
// but the mouse button reads as up, so that system shortcuts never reach the game; Alt+Enter
// is read before that.
void TInput::SampleKeys() {
  const bool Modifier = KeyHeld(kKeyCtrl) || KeyHeld(kKeyAlt) || KeyHeld(kKeySuper);
  KeyStates[ikMouse] = Latch.Down(TInputLatch::MouseSource(SwapButtons ? kMouseRight : kMouseLeft));
  KeyStates[ikAltEnter] = KeyHeld(kKeyAlt) && KeyHeld(kKeyEnter);
  const auto Read = [&](TKey Key) { return !Modifier && KeyHeld(Key); };
  for (const auto& [Index, Key] : kNamedKeys) KeyStates[Index] = Read(Key);
  for (int i = 0; i < 8; ++i) KeyStates[ikCodeLetter1 + i] = Read(LetterKey(kCodeLetters[i]));
}

void TInput::DerivePressedFlags() {
  MouseWasDown = PrevKeyStates[ikMouse];
  MouseDown = KeyStates[ikMouse];
  MouseClicked = WentDown(ikMouse);
  EscapePressed = WentDown(ikEscape);
  ConfirmPressed = WentDown(ikEnter) || WentDown(ikSpace);
  HelpPressed = WentDown(ikF1) || WentDown(ikH);
  PausePressed = WentDown(ikPause);
  FullScreenPressed = WentDown(ikF11) || WentDown(ikAltEnter);
}

// A code is reported in one update only, and can come again only after every code letter has
// been let go.
void TInput::DetectCode() {
  if (!CodeArmed) {
    CheatCode = 0;
    bool AnyDown = false;
    for (int i = 0; i < 8; ++i) AnyDown = AnyDown || KeyStates[ikCodeLetter1 + i];
    CodeArmed = !AnyDown;
    return;
  }
  CheatCode = 0;
  for (int Code = 0; Code < kCodeCount && CheatCode == 0; ++Code) {
    bool AllDown = true;
    for (char Letter : kCodes[Code]) AllDown = AllDown && KeyStates[CodeLetterIndex(Letter)];
    if (AllDown) CheatCode = static_cast<uint8_t>(Code + 1);
  }
  CodeArmed = CheatCode == 0;
}

void TInput::PlayKeySound() {
  if (Audio) Audio->PlaySound(this, "Key", 1.0f);
}

// The limit counts characters, not bytes, so a name in any script may be as long.
void TInput::KeyChar(char32_t Ch) {
  if (!TextInput) return;
  if (Ch >= 20 && static_cast<int64_t>(Utf8Length(Text)) < MaxLength) {
    AppendUtf8(Text, Ch);
    PlayKeySound();
  } else if (Ch == 8 && !Text.empty()) {
    PopUtf8(Text);
    PlayKeySound();
  }
}

void TInput::BeginTextInput(int NewMaxLength) {
  TextInput = true;
  MaxLength = NewMaxLength == INT32_MIN ? INT32_MAX : std::abs(NewMaxLength);
  Text.clear();
}

std::string TInput::EndTextInput() {
  std::string Result = Text;
  TextInput = false;
  MaxLength = 0;
  Text.clear();
  return Result;
}
