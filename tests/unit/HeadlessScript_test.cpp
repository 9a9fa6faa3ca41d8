/*
 * Tests the headless script runner. ParseScript turns lines of commands into TScriptCommand
 * values, or throws a TScriptError that names the failing line. A TScriptPlayer started with those
 * commands reports one frame between BeginFrame and EndFrame: keys, mouse, cursor, typed text,
 * screenshot and events. It asks to quit when the script or a frame limit ends. LayoutToClient
 * maps points from a 1280 by 800 layout into window pixels, and THeadlessPlatform plays a script
 * on a virtual clock, delivering its events through PollEvent.
 */
#include "platform/headless/HeadlessScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace {

TEST(HeadlessScriptParse, BadLinesNameTheirLine) {
  struct TCase {
    const char* Line;
    const char* Reason;
  };
  const TCase kCases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "wait takes one argument"},
      {"wait -1", "\"-1\" is not a number of 0 or more"},
      {"wait 3x", "\"3x\" is not a number"},
      {"wait 99999999999", "is not a number"},
      {"move 10", "move takes two arguments"},
      {"click 1 2 3", "click takes two arguments"},
      {"key F5", "unknown key \"F5\""},
      {"pad a", "no controller is attached (use pad-connect first)"},
      {"pad-disconnect", "no controller is attached"},
      {"pad-hold z", "unknown controller button \"z\""},
      {"pad-release", "pad-release takes one argument"},
      {"axis leftz 5", "unknown controller axis \"leftz\""},
      {"axis leftx", "axis takes two arguments"},
      {"axis leftx 32768", "axis value 32768 is outside -32768 to 32767"},
      {"axis lefty 1.5", "\"1.5\" is not a number"},
      {"pad-connect sega", "unknown controller family \"sega\""},
      {"key Alt+", "unknown key \"\""},
      {"key", "key takes one argument"},
      {"down now", "down takes no arguments"},
      {"type", "type needs a text"},
      {"screenshot   # no file", "screenshot needs a file name"},
      {"Quit", "unknown command \"Quit\""},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Line);
    try {
      ParseScript("# a comment\nwait 1\n" + std::string(Case.Line) + "\nquit\n");
      ADD_FAILURE() << "accepted";
    } catch (const TScriptError& Error) {
      EXPECT_EQ(Error.Line, 3);
      std::string Message = Error.what();
      // rfind at position 0 checks that the message starts with the prefix.
      EXPECT_EQ(Message.rfind("Script line 3: ", 0), 0u) << Message;
      EXPECT_NE(Message.find(Case.Reason), std::string::npos) << Message;
    }
  }
  // The length 14 keeps the NUL inside ty and pe and drops the final newline. The NUL must not be
  // taken as the end of the line.
  EXPECT_THROW(ParseScript(std::string("wait 1\nty\0pe x\n", 14)), TScriptError);
  try {
    ParseScript("play\n# the end\nwait 1\n");
    ADD_FAILURE() << "a command after play accepted";
  } catch (const TScriptError& Error) {
    EXPECT_STREQ(Error.what(), "Script line 3: nothing can follow play");
  }
}

TEST(HeadlessScriptParse, CommentsBlanksAndArguments) {
  const std::vector<TScriptCommand> Commands = ParseScript(
      "  # set-up\r\n"
      "\r\n"
      "wait 30   # frames\r\n"
      "click -5 812\r\n"
      "key alt+Enter\n"
      "key h\n"
      "type Zo\xC3\xAB \xE2\x82\xAC#1  # the name\n"
      "screenshot out dir/shot#2.png\n"
      "\tquit");
  ASSERT_EQ(Commands.size(), 7u);
  EXPECT_EQ(Commands[0].Op, TScriptOp::Wait);
  EXPECT_EQ(Commands[0].Count, 30);
  EXPECT_EQ(Commands[0].Line, 3);
  EXPECT_EQ(Commands[1].Op, TScriptOp::Click);
  EXPECT_EQ(Commands[1].X, -5);
  EXPECT_EQ(Commands[1].Y, 812);
  // Key names ignore case while command names do not, which is why Quit is refused. A plus joins
  // keys pressed together.
  EXPECT_EQ(Commands[2].Keys, (std::vector<TKey>{kKeyAlt, kKeyEnter}));
  EXPECT_EQ(Commands[3].Keys, (std::vector<TKey>{LetterKey('H')}));
  EXPECT_EQ(Commands[4].Text, "Zo\xC3\xAB \xE2\x82\xAC#1");
  EXPECT_EQ(Commands[5].Text, "out dir/shot#2.png");
  EXPECT_EQ(Commands[6].Op, TScriptOp::Quit);
  EXPECT_EQ(Commands[6].Line, 9);
}

// What the player shows in each frame it plays.
struct TFrameState {
  bool Mouse = false;
  std::vector<TKey> Keys;
  int X = 0, Y = 0;
  std::string Typed, Screenshot;
  bool Quit = false;
  bool operator==(const TFrameState&) const = default;
};

// Records each frame just after BeginFrame. The frame that asks to quit is recorded but never
// ended, and the loop stops there.
std::vector<TFrameState> Play(TScriptPlayer& Player, int MaxFrames = 50) {
  std::vector<TFrameState> Frames;
  const TKey Watched[] = {kKeyAlt, kKeyEnter, kKeyEscape, kKeyBackspace};
  for (int i = 0; i < MaxFrames; ++i) {
    Player.BeginFrame();
    TFrameState State;
    State.Quit = Player.QuitRequested();
    State.Mouse = Player.MouseDown();
    for (TKey Key : Watched)
      if (Player.KeyDown(Key)) State.Keys.push_back(Key);
    State.X = Player.CursorX();
    State.Y = Player.CursorY();
    State.Typed = Player.TakeTypedText();
    State.Screenshot = Player.Screenshot();
    Frames.push_back(State);
    if (State.Quit) break;
    Player.EndFrame();
  }
  return Frames;
}

TEST(HeadlessScriptPlayer, CommandsMapOntoFrames) {
  TScriptPlayer Player;
  Player.Start(ParseScript(
      "move 100 200\nclick 10 20\nkey Alt+Enter\nwait 3\ntype Hi\nscreenshot a.png\ndown\n"
      "move 30 40\nup\nkey Backspace\nquit\nwait 5\n"));
  // One entry per frame. A click or a key presses in one frame and releases in the next, and wait
  // 3 takes three frames. Type and screenshot share a frame, move only shifts the cursor, and down
  // and up take a frame each. Backspace also types \b. The wait 5 after quit is never reached.
  const std::vector<TFrameState> Expected = {
      {true, {}, 10, 20, "", "", false},                     // click presses
      {false, {}, 10, 20, "", "", false},                    // and releases
      {false, {kKeyAlt, kKeyEnter}, 10, 20, "", "", false},  // key presses
      {false, {}, 10, 20, "", "", false},                    // and releases
      {false, {}, 10, 20, "", "", false},                    // wait 3
      {false, {}, 10, 20, "", "", false},
      {false, {}, 10, 20, "", "", false},
      {false, {}, 10, 20, "Hi", "a.png", false},  // typed text goes with the next frame
      {true, {}, 10, 20, "", "", false},          // down
      {false, {}, 30, 40, "", "", false},         // move does not end the frame, up does
      {false, {kKeyBackspace}, 30, 40, "\b", "", false},
      {false, {}, 30, 40, "", "", false},
      {false, {}, 30, 40, "", "", true},
  };
  EXPECT_EQ(Play(Player), Expected);
  // Thirteen frames were played, but the quit frame is not counted.
  EXPECT_EQ(Player.FramesRun(), 12);
}

// Each frame's events as one line: K+/K- keys, M+/M- the mouse, P+/P- controllers attached
// and removed, B+/B- controller buttons, A axes.
std::vector<std::string> EventLines(TScriptPlayer& Player, int FrameCount) {
  std::vector<std::string> Lines;
  for (int i = 0; i < FrameCount; ++i) {
    Player.BeginFrame();
    std::string Line;
    for (const TPlatformEvent& E : Player.TakeEvents()) {
      using K = TPlatformEventKind;
      // The pad index and the family as a number: 1:2 is the second controller attached, of family
      // 2.
      const std::string Pad = std::to_string(E.Pad) + ":" + std::to_string(int(E.Family));
      switch (E.Kind) {
        case K::KeyPressed: Line += " K+" + std::to_string(E.Key); break;
        case K::KeyReleased: Line += " K-" + std::to_string(E.Key); break;
        case K::MousePressed: Line += " M+" + std::to_string(E.X) + "," + std::to_string(E.Y); break;
        case K::MouseReleased: Line += " M-"; break;
        case K::PadAdded: Line += " P+" + Pad; break;
        case K::PadRemoved: Line += " P-" + Pad; break;
        case K::PadButtonPressed: Line += " B+" + std::to_string(E.PadButton) + "@" + Pad; break;
        case K::PadButtonReleased: Line += " B-" + std::to_string(E.PadButton) + "@" + Pad; break;
        case K::PadAxisMoved:
          Line += " A" + std::to_string(E.Axis) + "=" + std::to_string(E.AxisValue) + "@" + Pad;
          break;
        default: Line += " ?"; break;
      }
    }
    Lines.push_back(Line);
    Player.EndFrame();
  }
  return Lines;
}

// Keys, the mouse and controllers come out as the desktop's events, in the script's order;
// controller commands act on the controller attached last that is still attached.
TEST(HeadlessScriptPlayer, CommandsBecomeEventsInOrder) {
  TScriptPlayer Player;
  Player.Start(ParseScript(
      "key Shift+Tab\nclick 5 6\npad-connect playstation\npad-connect nintendo\n"
      "pad dpdown\naxis leftx -32768\naxis righttrigger 32767\npad-hold start\n"
      "pad-release start\npad-disconnect\npad B\nkey Up\nquit\n"));
  const std::string Shift = std::to_string(kKeyShift), Tab = std::to_string(kKeyTab);
  // Combined keys press in order and release in reverse. The two pad-connect commands give pad 0
  // of family 1 and pad 1 of family 2. The axis commands share a frame with the pad-hold that
  // follows. Once pad-disconnect removes pad 1, pad B goes to pad 0. The final frame is empty
  // because quit adds no event.
  const std::vector<std::string> Expected = {
      " K+" + Shift + " K+" + Tab,
      " K-" + Tab + " K-" + Shift,
      " M+5,6",
      " M-",
      " P+0:1",
      " P+1:2",
      " B+12@1:2",
      " B-12@1:2",  // the release has its frame of its own
      " A0=-32768@1:2 A5=32767@1:2 B+6@1:2",
      " B-6@1:2",
      " P-1:2",
      " B+1@0:1",
      " B-1@0:1",
      " K+" + std::to_string(kKeyUp),
      " K-" + std::to_string(kKeyUp),
      "",
  };
  EXPECT_EQ(EventLines(Player, 16), Expected);
  EXPECT_TRUE(Player.QuitRequested());
}

TEST(HeadlessScriptPlayer, RunEndsWithTheScriptOrTheFrameLimit) {
  struct TCase {
    const char* Script;  // nullptr: no script
    int Limit;
    int Frames;  // frames run before the player asks to quit
  };
  // A limit of -1 sets none. key Escape takes two frames, a press and a release. wait 0 and move
  // take no frame of their own, so those scripts quit at once. With no script, only the limit
  // counts.
  const TCase kCases[] = {
      {"wait 4", -1, 4},  {"key Escape", -1, 2}, {"", -1, 0},         {"wait 0\nquit", -1, 0},
      {"wait 100", 10, 10}, {nullptr, 10, 10},     {nullptr, 0, 0},     {"move 1 1", -1, 0},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Script ? Case.Script : "(no script)");
    TScriptPlayer Player;
    Player.LimitFrames(Case.Limit);
    if (Case.Script) Player.Start(ParseScript(Case.Script));
    std::vector<TFrameState> Frames = Play(Player, 200);
    // Every run ends with the player asking to quit.
    EXPECT_TRUE(Frames.back().Quit);
    EXPECT_EQ(Player.FramesRun(), Case.Frames);
  }
}

// After `play` the script's input is let go and the real input takes over: the player stops
// running without asking to quit, until a frame limit ends the run.
TEST(HeadlessScriptPlayer, PlayHandsOverToTheRealInput) {
  TScriptPlayer Player;
  Player.LimitFrames(30);
  Player.Start(ParseScript("key Enter\nplay"));
  std::vector<TFrameState> Frames = Play(Player, 200);
  EXPECT_FALSE(Player.Running());
  EXPECT_TRUE(Player.HandedOver());
  EXPECT_EQ(Player.FramesRun(), 30) << "only the frame limit ends the run";
  ASSERT_GE(Frames.size(), 3u);
  // Frame 0 presses Enter, and frame 1 already shows it let go.
  EXPECT_TRUE(Frames[1].Keys.empty()) << "the script's key is released before the hand-over";
  // After the hand-over the player no longer asks to quit, so Play keeps going until the limit.
  EXPECT_FALSE(Frames[2].Quit);
}

TEST(HeadlessScriptLayout, LayoutPointsInClientPixels) {
  struct TCase {
    int Width, Height, LayoutX, LayoutY, X, Y;
  };
  // The layout is scaled evenly to fit and then centred. At 1920 by 1080 the scale is 1080 / 800 =
  // 1.35, giving a width of 1728 and a left margin of (1920 - 1728) / 2 = 96, so (640, 400) lands
  // at (96 + 864, 540). At 1024 by 768 the scale is 0.8, with a top margin of 64.
  const TCase kCases[] = {
      {1280, 800, 0, 0, 0, 0},       {1280, 800, 1279, 799, 1279, 799},
      {1088, 680, 640, 400, 544, 340}, {1088, 680, 1280, 800, 1088, 680},
      {1920, 1080, 0, 0, 96, 0},     {1920, 1080, 640, 400, 960, 540},
      {1024, 768, 0, 0, 0, 64},      {1024, 768, 1280, 800, 1024, 704},
  };
  for (const TCase& Case : kCases) {
    int X, Y;
    LayoutToClient(Case.LayoutX, Case.LayoutY, Case.Width, Case.Height, X, Y);
    EXPECT_EQ(X, Case.X) << Case.Width << "x" << Case.Height << " " << Case.LayoutX;
    EXPECT_EQ(Y, Case.Y) << Case.Width << "x" << Case.Height << " " << Case.LayoutY;
  }
}

// Drains every event queued for the current frame.
std::vector<TPlatformEvent> TakeEvents(THeadlessPlatform& Headless) {
  std::vector<TPlatformEvent> Events;
  TPlatformEvent Event;
  while (Headless.PollEvent(Event)) Events.push_back(Event);
  return Events;
}

TEST(HeadlessPlatform, VirtualClockEventsAndInput) {
  // The first value roots the config and Documents folders. The second is the value the next test
  // sets to 5, where the run ends after five frames.
  THeadlessPlatform Headless({"/tmp/plotstead-user", -1});
  EXPECT_EQ(Headless.ConfigHome(), "/tmp/plotstead-user/config/");
  EXPECT_EQ(Headless.DocumentsFolder(), "/tmp/plotstead-user/Documents/");
  Headless.CreateWindow(0, 0, 1088, 680);
  Headless.StartScript(ParseScript("type A\xC3\xA9\nclick 1280 800\nkey Backspace\n"));

  // The first frame holds type and click together: two Char events for A and é, then the press.
  // Its point is scaled by 0.85, taking 1280, 800 to the client's corner at 1088, 680.
  std::vector<TPlatformEvent> Events = TakeEvents(Headless);
  ASSERT_EQ(Events.size(), 3u);
  EXPECT_EQ(Events[1].Kind, TPlatformEventKind::Char);
  EXPECT_EQ(Events[1].Char, U'\u00E9');
  EXPECT_EQ(Events[2].Kind, TPlatformEventKind::MousePressed);
  EXPECT_EQ(Events[2].X, 1088) << "in client pixels";
  EXPECT_EQ(Events[2].Y, 680);
  int X, Y;
  Headless.CursorPosition(X, Y);
  EXPECT_EQ(X, 1088);
  EXPECT_EQ(Y, 680);
  EXPECT_TRUE(TakeEvents(Headless).empty()) << "one step per frame";
  const int64_t Before = Headless.PerformanceCounter();
  Headless.EndFrame();
  // Each EndFrame moves the virtual clock on by one sixtieth of a second.
  EXPECT_EQ(Headless.PerformanceCounter() - Before, Headless.PerformanceFrequency() / 60);

  Events = TakeEvents(Headless);
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Kind, TPlatformEventKind::MouseReleased);
  Headless.EndFrame();
  Events = TakeEvents(Headless);
  ASSERT_EQ(Events.size(), 2u);
  // Backspace gives a Char 8 before its KeyPressed, matching the \b the player types.
  EXPECT_EQ(Events[0].Char, 8);
  EXPECT_EQ(Events[1].Kind, TPlatformEventKind::KeyPressed);
  EXPECT_EQ(Events[1].Key, kKeyBackspace);
  Headless.EndFrame();
  Events = TakeEvents(Headless);
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Kind, TPlatformEventKind::KeyReleased);
  Headless.EndFrame();
  Events = TakeEvents(Headless);
  ASSERT_EQ(Events.size(), 1u);
  // After the script's last command the platform reports Close, in a frame of its own.
  EXPECT_EQ(Events[0].Kind, TPlatformEventKind::Close);
  Headless.EndFrame();
  EXPECT_TRUE(TakeEvents(Headless).empty()) << "Close is reported once";
}

TEST(HeadlessPlatform, FullScreenUsesTheDesktop) {
  THeadlessPlatform Headless({"", 5});
  int Width, Height;
  Headless.DesktopSize(Width, Height);
  Headless.CreateWindow(0, 0, 1088, 680);
  // Full screen takes the desktop size whatever size is asked for, and windowed mode goes back to
  // the requested size.
  Headless.SetWindowMode(true, 1088, 680);
  EXPECT_EQ(Headless.ClientWidth(), Width);
  EXPECT_EQ(Headless.ClientHeight(), Height);
  Headless.SetWindowMode(false, 1088, 680);
  EXPECT_EQ(Headless.ClientWidth(), 1088);
  int Frames = 0;
  // With the limit of 5, the first event, which ends the run, arrives after five frames.
  while (TakeEvents(Headless).empty()) {
    Headless.EndFrame();
    ++Frames;
  }
  EXPECT_EQ(Frames, 5);
}

}  // namespace
