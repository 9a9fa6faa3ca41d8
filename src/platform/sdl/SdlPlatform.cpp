#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/PlatformTiming.h"

namespace {

// The game's keys by physical position, so the letters sit where they do on a US keyboard
// whatever the layout.
struct TScancodes {
  SDL_Scancode First, Second;
};

TScancodes ScancodesOf(TKey Key) {
  switch (Key) {
    case kKeyEscape:
      return {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN};
    case kKeyEnter:
      return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    case kKeySpace:
      return {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN};
    case kKeyPause:
      return {SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN};
    case kKeyBackspace:
      return {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN};
    case kKeyF1:
      return {SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN};
    case kKeyF11:
      return {SDL_SCANCODE_F11, SDL_SCANCODE_UNKNOWN};
    case kKeyF12:
      return {SDL_SCANCODE_F12, SDL_SCANCODE_UNKNOWN};
    case kKeyCtrl:
      return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    case kKeyAlt:
      return {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT};
    case kKeySuper:
      return {SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI};
    case kKeyUp:
      return {SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN};
    case kKeyDown:
      return {SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN};
    case kKeyLeft:
      return {SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN};
    case kKeyRight:
      return {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN};
    case kKeyTab:
      return {SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN};
    case kKeyShift:
      return {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
    case kKeyPageUp:
      return {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_UNKNOWN};
    case kKeyPageDown:
      return {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_UNKNOWN};
    default:
      if (Key >= kKeyA && Key <= kKeyZ)
        return {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (Key - kKeyA)), SDL_SCANCODE_UNKNOWN};
      return {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
  }
}

// The game's key at a scancode; false for a key the game does not know.
bool KeyOfScancode(SDL_Scancode Code, TKey& Key) {
  for (int Candidate = 0; Candidate < kKeyCount; ++Candidate) {
    const TScancodes Codes = ScancodesOf(TKey(Candidate));
    if (Code != SDL_SCANCODE_UNKNOWN && (Code == Codes.First || Code == Codes.Second)) {
      Key = TKey(Candidate);
      return true;
    }
  }
  return false;
}

bool MouseButtonOf(uint8_t SdlButton, TMouseButton& Button) {
  if (SdlButton != SDL_BUTTON_LEFT && SdlButton != SDL_BUTTON_RIGHT) return false;
  Button = SdlButton == SDL_BUTTON_LEFT ? kMouseLeft : kMouseRight;
  return true;
}

// The desktop matches a window to the program's menu entry by the window's class (X11) or
// application id (Wayland), which SDL takes from these variables when video starts. Both
// carry the entry's name; a value the user set stays.
void NameWindowClass() {
  setenv("SDL_VIDEO_X11_WMCLASS", PLOTSTEAD_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", PLOTSTEAD_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Plotstead");
}

// Keys, typed text, the mouse, touch and the controllers' buttons and sticks: what shows the
// player is at the game (a controller's sensors report all the time, so they do not count).
bool IsPlayerInput(uint32_t Type) {
  switch (Type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT: case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
    case SDL_JOYAXISMOTION: case SDL_JOYHATMOTION: case SDL_JOYBUTTONDOWN: case SDL_JOYBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TSdlPlatform::ReportSdlError(const char* What) {
  LastError = SDL_GetError();
  std::cerr << What << ": " << LastError << '\n';
}

TSdlPlatform::TSdlPlatform(const TSdlOptions& NewOptions) : Options(NewOptions) {
  Player.LimitFrames(Options.FrameLimit);
  WakeEventType = SDL_RegisterEvents(1);
  // PLOTSTEAD_FULL_RATE=1 keeps every refresh also while calm, for measuring what it saves.
  SlowWhenCalm = !SDL_getenv("PLOTSTEAD_FULL_RATE");
}

TSdlPlatform::~TSdlPlatform() {
  Guard.reset();
  CloseAllPads();
  DestroyWindow();
  if (VideoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

bool TSdlPlatform::ClaimSingleInstance() {
  std::string Folder = Options.InstanceFolder;
  if (Folder.empty()) {
    Folder = XdgRuntimeFolder();
  } else {
    // A user folder given on the command line is made here already, so that the copy that
    // creates it holds the lock in it.
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
  }
  Guard = std::make_unique<TInstanceGuard>(Folder);
  return Guard->Claim([this] {
    // Runs on the guard's thread: only a flag and a wake-up for a loop blocked in WaitEvent.
    RaiseRequested = true;
    if (WakeEventType != static_cast<uint32_t>(-1) && SDL_WasInit(SDL_INIT_EVENTS)) {
      SDL_Event Wake = {};
      Wake.type = WakeEventType;
      SDL_PushEvent(&Wake);
    }
  });
}

// Video starts on first use: a second copy ends before it ever talks to the display.
bool TSdlPlatform::EnsureVideo() {
  if (VideoTried) {
    if (!VideoReady) LastError = VideoError;
    return VideoReady;
  }
  VideoTried = true;
  NameWindowClass();
  VideoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!VideoReady) {
    ReportSdlError("Cannot open the display");
    VideoError = LastError;
    return false;
  }
  SDL_StopTextInput();  // SDL starts with text input on; the line editor turns it on
  return true;
}

void TSdlPlatform::DesktopSize(int& Width, int& Height) {
  SDL_DisplayMode Mode;
  int Display = Window ? SDL_GetWindowDisplayIndex(Window) : 0;
  if (EnsureVideo() && SDL_GetDesktopDisplayMode(Display < 0 ? 0 : Display, &Mode) == 0) {
    Width = Mode.w;
    Height = Mode.h;
    return;
  }
  if (VideoReady) ReportSdlError("Cannot read the display mode");
  Width = 1280;
  Height = 800;
}

// PLOTSTEAD_FRAME_RATE (1 to 240) stands in for the display's rate, so that a test can play
// the game as a slow machine would.
int TSdlPlatform::RefreshRate() {
  if (const char* Forced = SDL_getenv("PLOTSTEAD_FRAME_RATE")) {
    const int Rate = std::atoi(Forced);
    if (Rate >= 1 && Rate <= 240) return Rate;
  }
  SDL_DisplayMode Mode;
  int Display = Window ? SDL_GetWindowDisplayIndex(Window) : 0;
  if (EnsureVideo() && SDL_GetDesktopDisplayMode(Display < 0 ? 0 : Display, &Mode) == 0 &&
      Mode.refresh_rate > 0)
    return Mode.refresh_rate;
  return 60;
}

int64_t TSdlPlatform::PerformanceCounter() {
  return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

int64_t TSdlPlatform::PerformanceFrequency() {
  return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

void TSdlPlatform::ShowMessageBox(const std::string& Text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Error", Text.c_str(), nullptr) != 0)
    std::cerr << Text << '\n';
}

bool TSdlPlatform::OpenUrl(const std::string& Url) {
  return SDL_OpenURL(Url.c_str()) == 0;
}

bool TSdlPlatform::CreateWindow(int X, int Y, int ClientWidth, int ClientHeight) {
  if (!EnsureVideo()) return false;
  // The renderer draws through OpenGL where it can; a window made for OpenGL from the start is
  // not replaced by a new one when the renderer starts.
  // The player may resize and maximise it; the picture scales to fit.
  const Uint32 Flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  Window = SDL_CreateWindow(Title.c_str(), X, Y, ClientWidth, ClientHeight,
                            Flags | SDL_WINDOW_OPENGL);
  if (!Window) Window = SDL_CreateWindow(Title.c_str(), X, Y, ClientWidth, ClientHeight, Flags);
  if (!Window) {
    ReportSdlError("Cannot create the window");
    return false;
  }
  SDL_SetWindowMinimumSize(Window, kMinimumClientWidth, kMinimumClientHeight);
  FrameRate = RefreshRate();
  return Window != nullptr;
}

void TSdlPlatform::DestroyWindow() {
  if (!Window) return;
  SDL_DestroyWindow(Window);
  Window = nullptr;
  if (!WindowHidden) NoteTiming("window-gone");
  WindowHidden = false;
}

void TSdlPlatform::HideWindow() {
  if (!Window || WindowHidden) return;
  SDL_HideWindow(Window);
  WindowHidden = true;
  NoteTiming("window-gone");
}

void TSdlPlatform::SetWindowIcon(int Width, int Height, const std::vector<uint32_t>& Pixels) {
  if (!Window || Width <= 0 || Height <= 0 || Pixels.size() != size_t(Width) * size_t(Height))
    return;
  // The surface only borrows the pixels; SDL copies them into the window's icon.
  SDL_Surface* Icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(Pixels.data()), Width, Height, 32, Width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!Icon) return;
  SDL_SetWindowIcon(Window, Icon);
  SDL_FreeSurface(Icon);
}

void TSdlPlatform::SetWindowTitle(const std::string& NewTitle) {
  Title = NewTitle;
  if (Window) SDL_SetWindowTitle(Window, Title.c_str());
}

void TSdlPlatform::ShowAndFocusWindow() {
  if (!Window) return;
  SDL_ShowWindow(Window);
  SDL_RaiseWindow(Window);
}

void TSdlPlatform::SetWindowMode(bool FullScreen, int ClientWidth, int ClientHeight) {
  if (!Window) return;
  if (FullScreen) {
    // Without a window manager the X server never resizes a window that asks for desktop
    // full screen, so the window is first moved and sized to cover the desktop itself.
    int DesktopWidth = 0, DesktopHeight = 0;
    DesktopSize(DesktopWidth, DesktopHeight);
    SDL_SetWindowPosition(Window, 0, 0);
    SDL_SetWindowSize(Window, DesktopWidth, DesktopHeight);
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(Window, 0);
    SDL_SetWindowSize(Window, ClientWidth, ClientHeight);
    SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  FrameRate = RefreshRate();
}

void TSdlPlatform::RaiseWindow() {
  if (!Window) return;
  SDL_RestoreWindow(Window);
  SDL_RaiseWindow(Window);
}

void TSdlPlatform::StartScript(const std::vector<TScriptCommand>& Commands) {
  Player.Start(Commands);
}

void TSdlPlatform::Push(TPlatformEventKind Kind, char32_t Char) {
  Events.push_back({Kind, Char});
}

void TSdlPlatform::PushEvent(const TPlatformEvent& Event) {
  Events.push_back(Event);
}

void TSdlPlatform::PushResized(int Width, int Height) {
  TPlatformEvent Event;
  Event.Kind = TPlatformEventKind::Resized;
  Event.X = Width;
  Event.Y = Height;
  PushEvent(Event);
}

// Held keys repeat on the desktop; the game wants each key going down once.
void TSdlPlatform::TranslateKey(const SDL_KeyboardEvent& Native) {
  TPlatformEvent Event;
  if (Native.repeat || !KeyOfScancode(Native.keysym.scancode, Event.Key)) return;
  Event.Kind = Native.type == SDL_KEYDOWN ? TPlatformEventKind::KeyPressed
                                          : TPlatformEventKind::KeyReleased;
  PushEvent(Event);
}

void TSdlPlatform::TranslateMouseButton(const SDL_MouseButtonEvent& Native) {
  TPlatformEvent Event;
  if (!MouseButtonOf(Native.button, Event.Button)) return;
  Event.Kind = Native.type == SDL_MOUSEBUTTONDOWN ? TPlatformEventKind::MousePressed
                                                  : TPlatformEventKind::MouseReleased;
  Event.X = Native.x;
  Event.Y = Native.y;
  PushEvent(Event);
}

void TSdlPlatform::PushTypedText(const std::string& Utf8) {
  for (char32_t Code : TypedCharacters(Utf8)) Push(TPlatformEventKind::Char, Code);
}

void TSdlPlatform::PrepareFrame() {
  if (FramePrepared) return;
  FramePrepared = true;
  Player.BeginFrame();
  PushTypedText(Player.TakeTypedText());
  int Width = 0, Height = 0;
  if (Window) SDL_GetWindowSize(Window, &Width, &Height);
  for (TPlatformEvent Event : Player.TakeEvents()) {
    LayoutToClient(Event.X, Event.Y, Width, Height, Event.X, Event.Y);
    PushEvent(Event);
  }
}

void TSdlPlatform::Translate(const SDL_Event& Event) {
  const bool RealInput = !Player.Running();
  if (IsPlayerInput(Event.type)) LastInput = SDL_GetPerformanceCounter();
  switch (Event.type) {
    case SDL_QUIT:
      Push(TPlatformEventKind::Close);
      break;
    case SDL_WINDOWEVENT:
      switch (Event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Push(TPlatformEventKind::Close);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Push(TPlatformEventKind::Activated);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Push(TPlatformEventKind::Deactivated);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // Focus comes with its own event; a window shown again without it stays inactive.
          if (Window && (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS))
            Push(TPlatformEventKind::Activated);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          Push(TPlatformEventKind::Exposed);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          PushResized(Event.window.data1, Event.window.data2);
          break;
        default:
          break;
      }
      break;
    case SDL_TEXTINPUT:
      if (RealInput && TextInputOn) PushTypedText(Event.text.text);
      break;
    case SDL_KEYDOWN:
      // Backspace types a character of its own, repeating while held.
      if (RealInput && TextInputOn && Event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
        Push(TPlatformEventKind::Char, 8);
      if (RealInput) TranslateKey(Event.key);
      break;
    case SDL_KEYUP:
      if (RealInput) TranslateKey(Event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (RealInput) TranslateMouseButton(Event.button);
      break;
    default:
      if (RealInput) TranslatePad(Event);
      break;
  }
}

bool TSdlPlatform::PollEvent(TPlatformEvent& Event) {
  PrepareFrame();
  if (RaiseRequested.exchange(false)) RaiseWindow();
  if (!CloseSent && Player.QuitRequested()) {
    CloseSent = true;
    Push(TPlatformEventKind::Close);
  }
  SDL_Event Native;
  while (Events.empty() && VideoReady && SDL_PollEvent(&Native)) Translate(Native);
  if (Events.empty()) return false;
  Event = Events.front();
  Events.pop_front();
  return true;
}

// Blocks without using the processor until the system, a window or another copy of the game
// has something for us.
void TSdlPlatform::WaitEvent() {
  if (!Events.empty() || RaiseRequested || !VideoReady) return;
  SDL_WaitEvent(nullptr);
}

void TSdlPlatform::SetTextInput(bool Enabled) {
  if (Enabled == TextInputOn || !VideoReady) return;
  TextInputOn = Enabled;
  if (Enabled)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// Client coordinates, also while the cursor is outside the window (then from the desktop
// position, so that a cursor over the title bar has a negative y).
void TSdlPlatform::CursorPosition(int& X, int& Y) {
  X = Y = 0;
  if (!Window) return;
  if (Player.Running()) {
    int Width, Height;
    SDL_GetWindowSize(Window, &Width, &Height);
    LayoutToClient(Player.CursorX(), Player.CursorY(), Width, Height, X, Y);
    return;
  }
  if (SDL_GetMouseFocus() == Window) {
    SDL_GetMouseState(&X, &Y);
    return;
  }
  int WindowX, WindowY;
  SDL_GetGlobalMouseState(&X, &Y);
  SDL_GetWindowPosition(Window, &WindowX, &WindowY);
  X -= WindowX;
  Y -= WindowY;
}

// Presenting takes time of its own without a GPU (the copy to the window, the rasterising
// that waited for it): a frame that will be presented is let go that much before its due
// time, so that it is on the screen then.
void TSdlPlatform::PaceFrame(bool Calm, bool Shows) {
  CalmFrame = Calm;
  if (Options.KeepToRefreshRate) KeepToRefreshRate(Shows ? ShowTime : 0);
  Paced = true;
  ShowStart = Shows ? SDL_GetPerformanceCounter() : 0;
}

// A frame that showed nothing at all (a lost device) is paced here.
void TSdlPlatform::EndFrame() {
  Player.EndFrame();
  FramePrepared = false;
  if (ShowStart != 0) {
    const uint64_t Cap = SDL_GetPerformanceFrequency() / uint64_t(FrameRate) / 2;
    ShowTime = (ShowTime + std::min(SDL_GetPerformanceCounter() - ShowStart, Cap)) / 2;
  }
  if (!Paced && Options.KeepToRefreshRate) {
    CalmFrame = false;
    KeepToRefreshRate(0);
  }
  Paced = false;
  ShowStart = 0;
}

// When presenting does not wait for the display (no vsync, as under Xvfb), frames would run
// as fast as the processor allows; each frame gets a due time one refresh period after the
// previous one, and a frame drawn early waits until then before it is presented, as it would
// for the display's refresh. A loop that falls behind starts a new schedule from now instead
// of rushing to catch up, and goes straight on: a frame that already took longer than a period
// must not wait a whole period more.
//
// While only small things move and the player does nothing, every other refresh is enough:
// a breathing selector or a bobbing arrow looks the same at half the rate, and each frame
// costs a whole window's copy and present without a GPU. That wait ends at the first event,
// so a key or a move of the mouse is answered as quickly as ever.
void TSdlPlatform::KeepToRefreshRate(uint64_t Lead) {
  const uint64_t Frequency = SDL_GetPerformanceFrequency();
  const uint64_t Period = Frequency / static_cast<uint64_t>(FrameRate);
  const uint64_t Now = SDL_GetPerformanceCounter();
  if (NextFrameDue == 0 || Now > NextFrameDue + Period) {
    NextFrameDue = Now;
    return;
  }
  const bool Slow = Calm(Now, Frequency);
  NextFrameDue += Slow ? 2 * Period : Period;
  WaitUntil(NextFrameDue - Lead, Slow);
}

bool TSdlPlatform::Calm(uint64_t Now, uint64_t Frequency) const {
  return SlowWhenCalm && CalmAllowed && CalmFrame && !Player.Running() &&
         Now - LastInput > Frequency;
}

// Sleeps until the performance counter reaches Due; with WakeOnEvent an event arriving first
// ends the wait and starts a new schedule.
void TSdlPlatform::WaitUntil(uint64_t Due, bool WakeOnEvent) {
  const double Frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto SecondsLeft = [&] {
    const uint64_t Now = SDL_GetPerformanceCounter();
    return Now >= Due ? 0.0 : static_cast<double>(Due - Now) / Frequency;
  };
  // The event wait counts whole milliseconds; the rest of the time is slept.
  if (WakeOnEvent && VideoReady && SecondsLeft() > 0 &&
      SDL_WaitEventTimeout(nullptr, static_cast<int>(SecondsLeft() * 1000)) == 1) {
    NextFrameDue = SDL_GetPerformanceCounter();
    return;
  }
  if (const double Seconds = SecondsLeft(); Seconds > 0)
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}
