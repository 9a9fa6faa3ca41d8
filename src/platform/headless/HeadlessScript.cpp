/*
 * Turns a text script into commands and plays them frame by frame as input events. ParseScript
 * reads line by line, strips comments and blanks, builds each command through ParseCommand and
 * checks before playing that controller commands have a controller attached and that nothing
 * follows play; every error is a TScriptError with the line number. TScriptPlayer::BeginFrame runs
 * commands until one ends the frame, spends frames on waits and on releasing what a click, key or
 * pad press held down, and sets Quit at the frame limit or at the end of the script. The platform
 * takes the queued events and typed text each frame, and LayoutToClient maps 1280 x 800 layout
 * points onto the client area.
 */
#include "platform/headless/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/SafeFile.h"

namespace {

struct TKeyName {
  const char* Name;
  TKey Key;
};

// Single letters are not listed; ParseKey handles them first.
const TKeyName kKeyNames[] = {
    {"escape", kKeyEscape}, {"enter", kKeyEnter},         {"space", kKeySpace},
    {"pause", kKeyPause},   {"backspace", kKeyBackspace}, {"f1", kKeyF1},
    {"f11", kKeyF11},       {"f12", kKeyF12},             {"ctrl", kKeyCtrl},
    {"alt", kKeyAlt},       {"super", kKeySuper},         {"shift", kKeyShift},
    {"up", kKeyUp},         {"down", kKeyDown},           {"left", kKeyLeft},
    {"right", kKeyRight},   {"tab", kKeyTab},             {"pageup", kKeyPageUp},
    {"pagedown", kKeyPageDown},
};

// SDL's names, in the order of TPadButton and TPadAxis.
const char* const kPadButtonNames[kPadButtonCount] = {
    "a",          "b",            "x",             "y",      "back",   "guide",  "start",
    "leftstick",  "rightstick",   "leftshoulder",  "rightshoulder",   "dpup",   "dpdown",
    "dpleft",     "dpright"};
// The index found in these tables is cast straight to the enum, so their order must match
// TPadButton and TPadAxis.
const char* const kPadAxisNames[kPadAxisCount] = {"leftx",  "lefty",       "rightx",
                                                  "righty", "lefttrigger", "righttrigger"};

struct TFamilyName {
  const char* Name;
  TPadFamily Family;
};

const TFamilyName kFamilyNames[] = {{"xbox", TPadFamily::Xbox},
                                    {"playstation", TPadFamily::PlayStation},
                                    {"nintendo", TPadFamily::Nintendo},
                                    {"unknown", TPadFamily::Unknown}};

std::string Lower(std::string Text) {
  // The cast keeps bytes above 0x7F from reaching tolower as negative values.
  for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Text;
}

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// The line without its comment, its line end and surrounding blanks.
std::string StripLine(std::string Line) {
  // A '#' starts a comment only at the line start or after a blank, so "type C#" keeps its '#'.
  for (size_t i = 0; i < Line.size(); ++i)
    if (Line[i] == '#' && (i == 0 || IsBlank(Line[i - 1]))) {
      Line.resize(i);
      break;
    }
  while (!Line.empty() && (IsBlank(Line.back()) || Line.back() == '\r')) Line.pop_back();
  size_t Begin = 0;
  while (Begin < Line.size() && IsBlank(Line[Begin])) ++Begin;
  return Line.substr(Begin);
}

// Splits off the first word; Rest keeps everything after the blanks that follow it.
std::string FirstWord(const std::string& Line, std::string& Rest) {
  size_t End = 0;
  while (End < Line.size() && !IsBlank(Line[End])) ++End;
  size_t Start = End;
  while (Start < Line.size() && IsBlank(Line[Start])) ++Start;
  // Rest keeps the inner blanks, which type and screenshot take as their text.
  Rest = Line.substr(Start);
  return Line.substr(0, End);
}

std::vector<std::string> Words(const std::string& Text) {
  std::istringstream Stream(Text);
  std::vector<std::string> Result;
  for (std::string Word; Stream >> Word;) Result.push_back(Word);
  return Result;
}

int ParseNumber(const std::string& Word, int Line, int Lowest) {
  // Words never yields an empty word, so the first character exists.
  size_t Pos = Word[0] == '-' ? 1 : 0;
  bool Digits = Pos < Word.size() &&
                std::all_of(Word.begin() + Pos, Word.end(), [](char C) { return std::isdigit(static_cast<unsigned char>(C)); });
  long long Value = 0;
  // The ten-character cap keeps stoll within range: "2147483648" is read and then rejected as
  // above the int maximum, "12345678901" is rejected unread, and a lone "-" fails the digit check.
  if (Digits && Word.size() <= 10) Value = std::stoll(Word);
  if (!Digits || Word.size() > 10 || Value < Lowest || Value > std::numeric_limits<int>::max())
    throw TScriptError(Line, "\"" + Word + "\" is not a number" +
                                 (Lowest == 0 ? " of 0 or more" : ""));
  return static_cast<int>(Value);
}

TKey ParseKey(const std::string& Name, int Line) {
  std::string Key = Lower(Name);
  // Letters are matched in either case and passed to LetterKey in upper case.
  if (Key.size() == 1 && Key[0] >= 'a' && Key[0] <= 'z') return LetterKey(static_cast<char>(Key[0] - 'a' + 'A'));
  for (const TKeyName& Entry : kKeyNames)
    if (Key == Entry.Name) return Entry.Key;
  throw TScriptError(Line, "unknown key \"" + Name + "\"");
}

std::vector<TKey> ParseKeys(const std::string& Combination, int Line) {
  std::vector<TKey> Keys;
  size_t Start = 0;
  while (true) {
    size_t Plus = Combination.find('+', Start);
    // "ctrl+shift+a" gives three keys; with no '+' left substr takes the rest. An empty part, as
    // in "ctrl+", reaches ParseKey as "" and is an unknown key.
    Keys.push_back(ParseKey(Combination.substr(Start, Plus - Start), Line));
    if (Plus == std::string::npos) return Keys;
    Start = Plus + 1;
  }
}

// The index of Name in a table of names, or -1.
template <size_t N>
int IndexOfName(const char* const (&Names)[N], const std::string& Name) {
  for (size_t i = 0; i < N; ++i)
    if (Name == Names[i]) return static_cast<int>(i);
  return -1;
}

TPadButton ParsePadButton(const std::string& Name, int Line) {
  const int Index = IndexOfName(kPadButtonNames, Lower(Name));
  if (Index < 0) throw TScriptError(Line, "unknown controller button \"" + Name + "\"");
  return TPadButton(Index);
}

TPadAxis ParsePadAxis(const std::string& Name, int Line) {
  const int Index = IndexOfName(kPadAxisNames, Lower(Name));
  if (Index < 0) throw TScriptError(Line, "unknown controller axis \"" + Name + "\"");
  return TPadAxis(Index);
}

int16_t ParseAxisValue(const std::string& Word, int Line) {
  // The wide floor lets values out of the axis range reach the range check, which names the
  // allowed range in its message.
  const int Value = ParseNumber(Word, Line, -100000);
  if (Value < -32768 || Value > 32767)
    throw TScriptError(Line, "axis value " + Word + " is outside -32768 to 32767");
  return static_cast<int16_t>(Value);
}

TPadFamily ParseFamily(const std::string& Name, int Line) {
  for (const TFamilyName& Entry : kFamilyNames)
    if (Lower(Name) == Entry.Name) return Entry.Family;
  throw TScriptError(Line, "unknown controller family \"" + Name + "\"");
}

void ExpectArguments(const std::vector<std::string>& Arguments, size_t Count,
                     const std::string& Command, int Line) {
  if (Arguments.size() == Count) return;
  // The table is indexed by Count, and this function is only called with 0, 1 or 2.
  static const char* const kCounts[] = {"no arguments", "one argument", "two arguments"};
  throw TScriptError(Line, Command + " takes " + kCounts[Count]);
}

TScriptCommand ParseCommand(const std::string& Line, int LineNumber) {
  std::string Rest;
  std::string Name = FirstWord(Line, Rest);
  std::vector<std::string> Arguments = Words(Rest);
  TScriptCommand Command;
  Command.Line = LineNumber;
  if (Name == "wait") {
    ExpectArguments(Arguments, 1, Name, LineNumber);
    Command.Op = TScriptOp::Wait;
    Command.Count = ParseNumber(Arguments[0], LineNumber, 0);
  } else if (Name == "move" || Name == "click") {
    ExpectArguments(Arguments, 2, Name, LineNumber);
    Command.Op = Name == "move" ? TScriptOp::Move : TScriptOp::Click;
    Command.X = ParseNumber(Arguments[0], LineNumber, -100000);
    Command.Y = ParseNumber(Arguments[1], LineNumber, -100000);
  } else if (Name == "play") {
    ExpectArguments(Arguments, 0, Name, LineNumber);
    Command.Op = TScriptOp::Play;
  } else if (Name == "down" || Name == "up" || Name == "quit") {
    ExpectArguments(Arguments, 0, Name, LineNumber);
    Command.Op = Name == "down" ? TScriptOp::Down : Name == "up" ? TScriptOp::Up : TScriptOp::Quit;
  } else if (Name == "key") {
    ExpectArguments(Arguments, 1, Name, LineNumber);
    Command.Op = TScriptOp::Key;
    Command.Keys = ParseKeys(Arguments[0], LineNumber);
  } else if (Name == "type") {
    if (Rest.empty()) throw TScriptError(LineNumber, "type needs a text");
    Command.Op = TScriptOp::Type;
    // The text is Rest as it stands, inner blanks included.
    Command.Text = Rest;
  } else if (Name == "pad" || Name == "pad-hold" || Name == "pad-release") {
    ExpectArguments(Arguments, 1, Name, LineNumber);
    Command.Op = Name == "pad"        ? TScriptOp::Pad
                 : Name == "pad-hold" ? TScriptOp::PadHold
                                      : TScriptOp::PadRelease;
    Command.PadButton = ParsePadButton(Arguments[0], LineNumber);
  } else if (Name == "axis") {
    ExpectArguments(Arguments, 2, Name, LineNumber);
    Command.Op = TScriptOp::Axis;
    Command.Axis = ParsePadAxis(Arguments[0], LineNumber);
    Command.AxisValue = ParseAxisValue(Arguments[1], LineNumber);
  } else if (Name == "pad-connect") {
    ExpectArguments(Arguments, 1, Name, LineNumber);
    Command.Op = TScriptOp::PadConnect;
    Command.Family = ParseFamily(Arguments[0], LineNumber);
  } else if (Name == "pad-disconnect") {
    ExpectArguments(Arguments, 0, Name, LineNumber);
    Command.Op = TScriptOp::PadDisconnect;
  } else if (Name == "screenshot") {
    if (Rest.empty()) throw TScriptError(LineNumber, "screenshot needs a file name");
    Command.Op = TScriptOp::Screenshot;
    Command.Text = Rest;
  } else {
    throw TScriptError(LineNumber, "unknown command \"" + Name + "\"");
  }
  return Command;
}

}  // namespace

// A line of 0 (a file that cannot be read) gives the message without the line prefix.
TScriptError::TScriptError(int Line, const std::string& Message)
    : std::runtime_error(Line > 0 ? "Script line " + std::to_string(Line) + ": " + Message
                                  : Message),
      Line(Line) {}

namespace {

bool IsControllerCommand(TScriptOp Op) {
  return Op == TScriptOp::Pad || Op == TScriptOp::PadHold || Op == TScriptOp::PadRelease ||
         Op == TScriptOp::Axis || Op == TScriptOp::PadDisconnect;
}

// A script runs straight through, so whether a controller is attached at a line is known
// before it plays.
void CheckControllerAttached(const TScriptCommand& Command, int& Attached) {
  // Connects are counted, so each disconnect needs its own earlier connect; a disconnect is
  // checked before the count drops, so one with nothing attached is an error.
  if (Command.Op == TScriptOp::PadConnect) ++Attached;
  if (!IsControllerCommand(Command.Op)) return;
  if (Attached == 0)
    throw TScriptError(Command.Line, "no controller is attached (use pad-connect first)");
  if (Command.Op == TScriptOp::PadDisconnect) --Attached;
}

}  // namespace

std::vector<TScriptCommand> ParseScript(const std::string& Text) {
  std::vector<TScriptCommand> Commands;
  std::istringstream Stream(Text);
  int LineNumber = 0;
  int PadsAttached = 0;
  for (std::string Line; std::getline(Stream, Line);) {
    ++LineNumber;
    // A zero byte is rejected outright rather than passed on inside a command.
    if (Line.find('\0') != std::string::npos)
      throw TScriptError(LineNumber, "the line holds a zero byte");
    Line = StripLine(Line);
    if (Line.empty()) continue;
    // play hands over to the player, so it has to be the last non-blank line.
    if (!Commands.empty() && Commands.back().Op == TScriptOp::Play)
      throw TScriptError(LineNumber, "nothing can follow play");
    Commands.push_back(ParseCommand(Line, LineNumber));
    CheckControllerAttached(Commands.back(), PadsAttached);
  }
  return Commands;
}

std::vector<TScriptCommand> LoadScriptFile(const std::string& Path) {
  std::string Text;
  // A missing file and an unreadable one give the same error.
  if (!ReadWholeFile(Path, Text)) throw TScriptError(0, "Failed to read script \"" + Path + "\"");
  return ParseScript(Text);
}

void TScriptPlayer::Start(const std::vector<TScriptCommand>& NewCommands) {
  Commands = NewCommands;
  Next = 0;
  Started = true;
}

void TScriptPlayer::BeginFrame() {
  if (Quit) return;
  // The frame limit is checked before Started, so it also ends a run with no script.
  if (FrameLimit >= 0 && Frames >= FrameLimit) {
    Quit = true;
    return;
  }
  if (!Started) return;
  // The frame after a click, key or pad press only releases: "click 10 20" presses in frame n,
  // releases in frame n+1, and the next command runs in frame n+2.
  if (ReleasePending) {
    ReleasePending = false;
    ReleaseAll();
    return;
  }
  // "wait 3" ends the frame it runs in and skips two more, three frames in all.
  if (WaitFrames > 0) {
    --WaitFrames;
    return;
  }
  bool EndsFrame = false;
  // Move, type, axis and "wait 0" do not end the frame, so they run together with the command
  // after them.
  while (!EndsFrame && !Quit && Started && Next < Commands.size())
    Execute(Commands[Next++], EndsFrame);
  // When the last command ended a frame, the quit comes at the next BeginFrame, after that frame
  // and any release it needs.
  if (!EndsFrame && Next == Commands.size()) Quit = true;
}

void TScriptPlayer::Execute(const TScriptCommand& Command, bool& EndsFrame) {
  EndsFrame = true;
  switch (Command.Op) {
    case TScriptOp::Wait:
      EndsFrame = Command.Count > 0;
      // For a count of 0 this stays 0 instead of going negative.
      WaitFrames = std::max(Command.Count - 1, 0);
      break;
    case TScriptOp::Move:
      PointX = Command.X, PointY = Command.Y;
      EndsFrame = false;
      break;
    case TScriptOp::Click:
      PointX = Command.X, PointY = Command.Y;
      SetButton(true);
      ReleasePending = true;
      break;
    case TScriptOp::Down:
    case TScriptOp::Up:
      // SetButton ignores a down while the button is already down, and an up while it is up.
      SetButton(Command.Op == TScriptOp::Down);
      break;
    case TScriptOp::Key:
      Press(Command.Keys);
      break;
    case TScriptOp::Type:
      Typed += Command.Text;
      EndsFrame = false;
      break;
    case TScriptOp::Screenshot:
      ScreenshotFile = Command.Text;
      break;
    case TScriptOp::Quit:
      Quit = true;
      break;
    case TScriptOp::Play:
      Started = false;
      // Clearing Started stops BeginFrame from running more commands; PlayerTookOver records the
      // handover.
      PlayerTookOver = true;
      break;
    default:
      ExecutePad(Command);
      // An axis move runs together with the command after it.
      EndsFrame = Command.Op != TScriptOp::Axis;
      break;
  }
}

void TScriptPlayer::ExecutePad(const TScriptCommand& Command) {
  switch (Command.Op) {
    case TScriptOp::PadConnect:
      // Each connect gets a new id; the pad commands all address the newest controller.
      PadsAttached.push_back({NextPadId++, Command.Family});
      SendPad(TPlatformEventKind::PadAdded, Command);
      break;
    case TScriptOp::PadDisconnect:
      // The event is sent before the pop, so it carries the id of the controller being removed;
      // its held buttons are forgotten and get no release.
      SendPad(TPlatformEventKind::PadRemoved, Command);
      PadsAttached.pop_back();
      PadButtonsDown.clear();
      break;
    case TScriptOp::Pad:
      // Only a press-and-release is remembered for ReleaseAll; PadHold stays down until a
      // pad-release.
      PadButtonsDown.push_back(Command.PadButton);
      ReleasePending = true;
      [[fallthrough]];
    case TScriptOp::PadHold:
      SendPad(TPlatformEventKind::PadButtonPressed, Command);
      break;
    case TScriptOp::PadRelease:
      SendPad(TPlatformEventKind::PadButtonReleased, Command);
      break;
    case TScriptOp::Axis:
      SendPad(TPlatformEventKind::PadAxisMoved, Command);
      break;
    default:
      break;
  }
}

void TScriptPlayer::SendPad(TPlatformEventKind Kind, const TScriptCommand& Command) {
  // The parser has made sure a controller is attached.
  if (PadsAttached.empty()) return;
  TPlatformEvent Event;
  Event.Kind = Kind;
  Event.Pad = PadsAttached.back().Id;
  Event.Family = PadsAttached.back().Family;
  Event.PadButton = Command.PadButton;
  Event.Axis = Command.Axis;
  Event.AxisValue = Command.AxisValue;
  Events.push_back(Event);
}

void TScriptPlayer::Send(TPlatformEventKind Kind, TKey Key) {
  TPlatformEvent Event;
  Event.Kind = Kind;
  Event.Key = Key;
  // Mouse and key events carry the current pointer position.
  Event.X = PointX;
  Event.Y = PointY;
  Events.push_back(Event);
}

void TScriptPlayer::SetButton(bool Down) {
  if (Down == ButtonDown) return;
  ButtonDown = Down;
  Send(Down ? TPlatformEventKind::MousePressed : TPlatformEventKind::MouseReleased);
}

// What a press-and-release command pressed goes up again, keys in the reverse order.
void TScriptPlayer::ReleaseAll() {
  // The mouse goes up first, then the keys in reverse: "ctrl+c" releases c before ctrl. Buttons
  // are released on the newest controller.
  SetButton(false);
  for (auto Key = KeysDown.rbegin(); Key != KeysDown.rend(); ++Key)
    Send(TPlatformEventKind::KeyReleased, *Key);
  KeysDown.clear();
  TScriptCommand Release;
  for (TPadButton Button : PadButtonsDown) {
    Release.PadButton = Button;
    SendPad(TPlatformEventKind::PadButtonReleased, Release);
  }
  PadButtonsDown.clear();
}

// Backspace also types its character, as a real keyboard does while the line editor listens.
void TScriptPlayer::Press(const std::vector<TKey>& NewKeys) {
  // The new combination replaces the keys held before rather than adding to them.
  KeysDown = NewKeys;
  for (TKey Key : NewKeys) Send(TPlatformEventKind::KeyPressed, Key);
  ReleasePending = true;
  if (std::find(NewKeys.begin(), NewKeys.end(), kKeyBackspace) != NewKeys.end()) Typed += '\b';
}

void TScriptPlayer::EndFrame() {
  ++Frames;
  // A screenshot request lasts for one frame only.
  ScreenshotFile.clear();
}

bool TScriptPlayer::KeyDown(TKey Key) const {
  return std::find(KeysDown.begin(), KeysDown.end(), Key) != KeysDown.end();
}

std::string TScriptPlayer::TakeTypedText() {
  std::string Text;
  // The swap leaves Typed empty for the next frame.
  Text.swap(Typed);
  return Text;
}

std::vector<TPlatformEvent> TScriptPlayer::TakeEvents() {
  std::vector<TPlatformEvent> Taken;
  Taken.swap(Events);
  return Taken;
}

void LayoutToClient(int LayoutX, int LayoutY, int ClientWidth, int ClientHeight, int& X, int& Y) {
  const float Width = static_cast<float>(ClientWidth), Height = static_cast<float>(ClientHeight);
  // A zero height is treated as the layout's own 1.6 aspect.
  const float Aspect = Height > 0 ? Width / Height : 1.6f;
  // Wider clients get a wider logical width so the full height is used; narrower ones keep 1280.
  // At 1920 x 1080 the logical width is about 1422 and Scale 1.35, so layout (0, 0) becomes (96,
  // 0) and (640, 400) becomes (960, 540).
  const float LogicalWidth = Aspect <= 1.6f ? 1280.0f : Aspect / 1.6f * 1280.0f;
  const float Scale = Width / LogicalWidth;
  X = static_cast<int>(std::lround(Width / 2 + (static_cast<float>(LayoutX) - 640.0f) * Scale));
  Y = static_cast<int>(std::lround(Height / 2 + (static_cast<float>(LayoutY) - 400.0f) * Scale));
}
