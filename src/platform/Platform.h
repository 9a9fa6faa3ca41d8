// The operating-system side of the game: window, events, keyboard and mouse state, clock,
// folders, message box, single running copy. One implementation talks to SDL2 (sdl/), the
// other runs the program without a window from a script (headless/). The graphics and sound
// devices have interfaces of their own (PlatformGraphics.h, PlatformSound.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct TScriptCommand;

// The keys the game samples. Letters are contiguous so that kKeyA + n is the n-th letter.
enum TKey : int {
  kKeyEscape,
  kKeyEnter,
  kKeySpace,
  kKeyPause,
  kKeyBackspace,
  kKeyF1,
  kKeyF11,
  kKeyF12,
  kKeyCtrl,   // either Ctrl key
  kKeyAlt,    // either Alt key
  kKeySuper,  // either Super (Windows) key
  kKeyUp,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyTab,
  kKeyShift,  // either Shift key
  kKeyPageUp,
  kKeyPageDown,
  kKeyA,
  kKeyZ = kKeyA + 25,
  kKeyCount
};

inline TKey LetterKey(char Letter) {
  return TKey(kKeyA + (Letter - 'A'));
}

enum TMouseButton : int { kMouseLeft, kMouseRight };

// Game controller buttons by position, as SDL names them: kPadA is the south face button
// whatever its label.
enum TPadButton : int {
  kPadA,
  kPadB,
  kPadX,
  kPadY,
  kPadBack,
  kPadGuide,
  kPadStart,
  kPadLeftStick,
  kPadRightStick,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadDpUp,
  kPadDpDown,
  kPadDpLeft,
  kPadDpRight,
  kPadButtonCount
};

// Sticks run from -32768 to 32767 (y grows downwards), triggers from 0 to 32767.
enum TPadAxis : int {
  kPadLeftX,
  kPadLeftY,
  kPadRightX,
  kPadRightY,
  kPadLeftTrigger,
  kPadRightTrigger,
  kPadAxisCount
};

// Which labels the controller's face buttons carry.
enum class TPadFamily { Xbox, PlayStation, Nintendo, Unknown };

enum class TPlatformEventKind {
  Close,              // the window's close box, or the session asks the program to end
  Activated,          // the window became active and is not minimized
  Deactivated,        // the window lost the focus or was minimized
  Char,               // one typed character (a Unicode code point; 8 is Backspace)
  Exposed,            // the window must be redrawn
  KeyPressed,         // Key went down (not sent again while it repeats)
  KeyReleased,        // Key went up
  MousePressed,       // Button went down at X, Y (client pixels)
  MouseReleased,      // Button went up at X, Y
  PadAdded,           // controller Pad (an id never reused) of Family was attached
  PadRemoved,         // controller Pad was taken away
  PadButtonPressed,   // PadButton of Pad went down
  PadButtonReleased,  // PadButton of Pad went up
  PadAxisMoved,       // Axis of Pad now reads AxisValue
  Resized,            // the window's client area is now X by Y pixels
};

// Events arrive in the order they happened; the fields a kind does not name stay at their
// defaults, except that every controller event carries its controller's Family.
struct TPlatformEvent {
  TPlatformEventKind Kind = TPlatformEventKind::Close;
  char32_t Char = 0;
  TKey Key = kKeyEscape;
  TMouseButton Button = kMouseLeft;
  int X = 0, Y = 0;
  int32_t Pad = -1;
  TPadFamily Family = TPadFamily::Unknown;
  TPadButton PadButton = kPadA;
  TPadAxis Axis = kPadLeftX;
  int16_t AxisValue = 0;
};

class TPlatform {
 public:
  virtual ~TPlatform() = default;

  virtual bool IsHeadless() const = 0;

  // Folders, each ending with '/'; empty when the platform cannot tell.
  virtual std::string ExeFolder() = 0;
  virtual std::string DataHome() = 0;    // $XDG_DATA_HOME or ~/.local/share
  virtual std::string ConfigHome() = 0;  // $XDG_CONFIG_HOME or ~/.config
  virtual std::string StateHome() = 0;   // $XDG_STATE_HOME or ~/.local/state
  virtual std::string DocumentsFolder() = 0;
  virtual std::string UserName() = 0;  // the account name; empty when unknown

  virtual void DesktopSize(int& Width, int& Height) = 0;
  virtual int RefreshRate() = 0;  // Hz of the display, 60 when unknown

  virtual int64_t PerformanceCounter() = 0;
  virtual int64_t PerformanceFrequency() = 0;  // 0 when there is no counter

  // Only one copy per user session. Returns false when another copy runs; it has then been
  // asked to restore and raise its window, and this copy must end at once.
  virtual bool ClaimSingleInstance() = 0;

  virtual void ShowMessageBox(const std::string& Text) = 0;
  virtual bool OpenUrl(const std::string& Url) = 0;

  // The smallest client area the player can resize the window to.
  static constexpr int kMinimumClientWidth = 640, kMinimumClientHeight = 400;

  // The game window, which the player may resize (Resized events follow). CreateWindow
  // returns false on failure.
  virtual bool CreateWindow(int X, int Y, int ClientWidth, int ClientHeight) = 0;
  virtual void DestroyWindow() = 0;
  // Takes the window off the screen at once; it is destroyed later, after what draws into it.
  virtual void HideWindow() {}
  virtual bool HasWindow() const = 0;
  virtual void SetWindowTitle(const std::string& Title) = 0;
  virtual void ShowAndFocusWindow() = 0;
  // Windowed at the given client size, centred on the desktop; or desktop full screen.
  virtual void SetWindowMode(bool FullScreen, int ClientWidth, int ClientHeight) = 0;
  virtual SDL_Window* NativeWindow() = 0;  // nullptr for the headless platform
  // The picture the desktop shows for the window (title bar, task switcher): A8R8G8B8 pixels,
  // rows top first. Platforms without a window ignore it.
  virtual void SetWindowIcon(int Width, int Height, const std::vector<uint32_t>& Pixels) {}

  // Opens every attached game controller and, from then on, each one attached later; each
  // arrives as a PadAdded event. Mappings come from the system's database, the environment
  // and MappingsFile when it exists. False when that file exists but cannot be read
  // (LastError tells why); controllers still work then. Platforms without controllers ignore
  // it.
  virtual bool StartControllers(const std::string& MappingsFile) { return true; }

  // Events: PollEvent takes one pending event; WaitEvent blocks until one is pending.
  virtual bool PollEvent(TPlatformEvent& Event) = 0;
  virtual void WaitEvent() = 0;
  virtual void SetTextInput(bool Enabled) = 0;

  // Keys and buttons come only as events. The cursor is read at this moment, in client
  // coordinates (it may lie outside).
  virtual void CursorPosition(int& X, int& Y) = 0;

  // The file the frame being drawn must be saved to as a PNG (headless script's `screenshot`
  // command); empty in every other frame.
  virtual std::string PendingScreenshot() = 0;

  // Called once at the end of every frame: the SDL platform keeps the loop from running
  // faster than the display, the headless platform advances its clock and its script.
  virtual void EndFrame() = 0;
  // The screen shown lets the loop slow down while its picture is calm (one that loads or
  // times something in every frame does not).
  virtual void AllowCalmPace(bool Allowed) {}
  // The frame is drawn and about to be shown (Shows: false when nothing changed and nothing
  // will be presented); Calm: it changed little of the screen or nothing. A platform that
  // paces the loop itself waits here for the frame's due time, so frames reach the screen at
  // an even pace however their work falls; while calm frames last and the player does
  // nothing it may keep a slower pace.
  virtual void PaceFrame(bool Calm, bool Shows) {}

  // From now on the script is the only source of keys, mouse and typed text; when it ends the
  // platform reports a Close event. Platforms without scripting ignore it.
  virtual void StartScript(const std::vector<TScriptCommand>& Commands) {}

  // The system's own words for the last failure: set when the display cannot be asked for its
  // mode (DesktopSize then answers 1280 x 800) and when CreateWindow fails.
  std::string LastError;
};

// The platform of this process, set by the program body before anything else runs.
extern TPlatform* Platform;

// Helpers both backends share. Folders end with '/', and are empty when they cannot be found.
std::string HomeFolder();
// $EnvName when it holds an absolute path, otherwise HomeFolder() + HomeRelative.
std::string XdgFolder(const char* EnvName, const char* HomeRelative);
// XDG_DOCUMENTS_DIR from user-dirs.dirs, otherwise ~/Documents.
std::string XdgDocumentsFolder();
// The folder for the running-copy lock: $XDG_RUNTIME_DIR, otherwise a private folder in /tmp.
std::string XdgRuntimeFolder();
std::string ExecutableFolder();
std::string AccountName();
// The characters of typed UTF-8 text as Char events take them: control characters other than
// Backspace (8) are dropped, a malformed sequence types U+FFFD.
std::u32string TypedCharacters(const std::string& Utf8);
