// Scripts that play the game without a player: one command per line, a `#` at the start of
// a line or after a blank starts a comment.
//
//   wait N          let N frames run
//   move X Y        cursor to a point of the 1280 x 800 screen layout
//   click X Y       move, press the button in this frame, release it in the next
//   down / up       press or release the button (one frame)
//   key K           press K in this frame, release it in the next; K is Escape, Enter, Space,
//                   Pause, Backspace, F1, F11, F12, Ctrl, Alt, Super, Shift, Up, Down, Left,
//                   Right, Tab, PageUp, PageDown or a letter, and keys may be combined with +
//                   (Alt+Enter, Shift+Tab)
//   type TEXT       characters for the line editor (UTF-8; the rest of the line)
//   screenshot FILE save the next frame as a PNG
//   quit            close the window
//   play            the last command: the script ends and the game goes on with the real
//                   keyboard, mouse and controllers of its window (headless, with none of
//                   those, the run ends here)
//
// Game controllers: a controller is attached first; the other commands act on the one
// attached last of those still attached.
//   pad-connect F   attach a controller of family F (xbox, playstation, nintendo, unknown)
//   pad-disconnect  take it away again
//   pad B           press button B in this frame, release it in the next; B is one of a, b, x,
//                   y, back, guide, start, leftstick, rightstick, leftshoulder, rightshoulder,
//                   dpup, dpdown, dpleft, dpright
//   pad-hold B      press B (one frame)
//   pad-release B   release B (one frame)
//   axis A V        set axis A (leftx, lefty, rightx, righty, lefttrigger, righttrigger) to V,
//                   -32768 to 32767; like move it does not end the frame's commands
//
// The player turns its commands into the platform's events, in order, the way a desktop
// delivers them, and keeps the key and button state they leave for the sampled reads.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

enum class TScriptOp {
  Wait,
  Move,
  Click,
  Down,
  Up,
  Key,
  Type,
  Screenshot,
  Quit,
  Pad,
  PadHold,
  PadRelease,
  Axis,
  PadConnect,
  PadDisconnect,
  Play
};

struct TScriptCommand {
  TScriptOp Op = TScriptOp::Wait;
  int Line = 0;
  int Count = 0;  // frames of a wait
  int X = 0, Y = 0;
  std::vector<TKey> Keys;
  std::string Text;  // UTF-8 for type, the file for screenshot
  TPadButton PadButton = kPadA;
  TPadAxis Axis = kPadLeftX;
  int16_t AxisValue = 0;
  TPadFamily Family = TPadFamily::Unknown;
};

// A script that cannot be run; the message names the line.
class TScriptError : public std::runtime_error {
 public:
  TScriptError(int Line, const std::string& Message);
  int Line;
};

std::vector<TScriptCommand> ParseScript(const std::string& Text);
std::vector<TScriptCommand> LoadScriptFile(const std::string& Path);

// Plays a script one frame at a time and holds the input state it produces, which replaces
// the real keyboard and mouse while a script runs.
class TScriptPlayer {
 public:
  // After the last command the player asks to quit.
  void Start(const std::vector<TScriptCommand>& Commands);
  bool Running() const { return Started; }
  // The script ended on `play`: the real input has taken over.
  bool HandedOver() const { return PlayerTookOver; }
  // Asks to quit once Frames frames have run, script or not; negative for no limit.
  void LimitFrames(int Frames) { FrameLimit = Frames; }

  // Runs the commands due before the next frame. Press-and-release commands keep the frame
  // after them for the release; wait, down, up, key, click and screenshot end a frame's
  // commands, move and type do not.
  void BeginFrame();
  void EndFrame();

  bool KeyDown(TKey Key) const;
  bool MouseDown() const { return ButtonDown; }
  int CursorX() const { return PointX; }  // in the 1280 x 800 layout
  int CursorY() const { return PointY; }
  std::string TakeTypedText();
  // The events of the commands run so far, in order, since the last call. Mouse positions
  // are points of the 1280 x 800 layout; the platform turns them into client pixels.
  std::vector<TPlatformEvent> TakeEvents();
  const std::string& Screenshot() const { return ScreenshotFile; }
  bool QuitRequested() const { return Quit; }
  int FramesRun() const { return Frames; }

 private:
  void Execute(const TScriptCommand& Command, bool& EndsFrame);
  void ExecutePad(const TScriptCommand& Command);
  void Press(const std::vector<TKey>& NewKeys);
  void ReleaseAll();
  void SetButton(bool Down);
  void Send(TPlatformEventKind Kind, TKey Key = kKeyEscape);
  void SendPad(TPlatformEventKind Kind, const TScriptCommand& Command);

  std::vector<TScriptCommand> Commands;
  size_t Next = 0;
  bool Started = false;
  bool PlayerTookOver = false;
  int FrameLimit = -1;
  int Frames = 0;
  int WaitFrames = 0;
  bool ReleasePending = false;
  bool ButtonDown = false;
  std::vector<TKey> KeysDown;
  int PointX = 0, PointY = 0;
  std::string Typed;
  std::vector<TPlatformEvent> Events;
  std::vector<TPadButton> PadButtonsDown;  // by a `pad` command, released in the next frame
  struct TAttachedPad {
    int32_t Id;
    TPadFamily Family;
  };
  std::vector<TAttachedPad> PadsAttached;  // in the order they were attached
  int32_t NextPadId = 0;
  std::string ScreenshotFile;
  bool Quit = false;
};

// A point of the 1280 x 800 screen layout in client pixels of a back buffer of the given size:
// the layout's centre is the buffer's centre, and the wider or taller side of the buffer shows
// more than the layout.
void LayoutToClient(int LayoutX, int LayoutY, int ClientWidth, int ClientHeight, int& X, int& Y);
