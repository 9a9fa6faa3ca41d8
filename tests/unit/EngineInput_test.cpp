/*
 * Tests the input singleton against a fake platform. The fixture owns one TInput on a 1000 x 500
 * window. Its Frame() works like the game loop: it ends the fake's frame, delivers the fake's
 * queued events to HandleEvent, then calls Update, so every check reads the flags that one update
 * produced. Some tests call HandleEvent directly to place several presses and releases between two
 * updates. One test drives TInputLatch on its own. Together the tests cover one-shot press flags,
 * modifier masking, mouse playback, choice of pad or keyboard, the hidden letter codes, the frame
 * clock and the line editor.
 */
#include "engine/input/EngineInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EngineRegister.h"
#include "support/FakePlatform.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  // Platform must point at the fake before TInput is built, because construction depends on it
  // (see InputCreation). Register is reset so that settings changed by an earlier test, such as
  // FullScreen, do not carry over. A new input starts suspended, so Resume is required.
  void SetUp() override {
    Platform = &Fake;
    Register = TRegister();
    Register.FullScreen = false;
    Register.WindowWidth = Register.ScreenWidth = 1000;
    Register.WindowHeight = Register.ScreenHeight = 500;
    Made = std::make_unique<TInput>();
    Made->Resume();
  }
  void TearDown() override {
    // The input is destroyed while Platform still points at the fake; only then is Platform
    // cleared.
    Made.reset();
    Platform = nullptr;
  }

  // Sets the fake's key state; TInput sees the change at the next Frame.
  void Hold(std::initializer_list<TKey> Keys, bool Down = true) {
    for (TKey Key : Keys) Fake.SetKey(Key, Down);
  }
  void Release(std::initializer_list<TKey> Keys) { Hold(Keys, false); }
  // Puts every key and both mouse buttons up, so each case starts clean after a case that held
  // keys.
  void ReleaseAll() {
    for (int Key = 0; Key < kKeyCount; ++Key) Fake.SetKey(TKey(Key), false);
    Fake.SetButton(kMouseLeft, false);
    Fake.SetButton(kMouseRight, false);
  }
  // Events are delivered before Update, so a change made before this Frame shows in this update's
  // flags.
  void Frame() {
    Fake.EndFrame();
    Fake.Deliver([this](const TPlatformEvent& Event) { Subject().HandleEvent(Event); });
    Subject().Update();
  }
  TInput& Subject() { return *Made; }

  TFakePlatform Fake;
  std::unique_ptr<TInput> Made;
};

struct TPressCase {
  const char* Name;
  std::initializer_list<TKey> Keys;
  std::function<bool(const TInput&)> Flag;
};

// Keys listed together are held together, modifier first. Alt+Enter and Shift+Tab are the modified
// chords that still raise their flag.
const TPressCase kPressCases[] = {
    {"Escape", {kKeyEscape}, [](const TInput& I) { return I.EscapePressed; }},
    {"Enter", {kKeyEnter}, [](const TInput& I) { return I.ConfirmPressed; }},
    {"Space", {kKeySpace}, [](const TInput& I) { return I.ConfirmPressed; }},
    {"F1", {kKeyF1}, [](const TInput& I) { return I.HelpPressed; }},
    {"H", {LetterKey('H')}, [](const TInput& I) { return I.HelpPressed; }},
    {"Pause", {kKeyPause}, [](const TInput& I) { return I.PausePressed; }},
    {"F11", {kKeyF11}, [](const TInput& I) { return I.FullScreenPressed; }},
    {"Alt+Enter", {kKeyAlt, kKeyEnter}, [](const TInput& I) { return I.FullScreenPressed; }},
    {"Tab", {kKeyTab}, [](const TInput& I) { return I.NavPressed[ncNext]; }},
    {"Shift+Tab", {kKeyShift, kKeyTab}, [](const TInput& I) { return I.NavPressed[ncPrevious]; }},
    {"Page Down", {kKeyPageDown}, [](const TInput& I) { return I.NavPressed[ncPageNext]; }},
    {"Page Up", {kKeyPageUp}, [](const TInput& I) { return I.NavPressed[ncPagePrevious]; }},
};

// For each chord, the flag is true in the one update after the keys go down. It stays false for
// three updates while they are held, and is true again after a release and a new press.
TEST_F(InputTest, HeldKeyIsPressedInOneUpdateOnly) {
  for (const TPressCase& Case : kPressCases) {
    SCOPED_TRACE(Case.Name);
    ReleaseAll();
    Frame();
    Hold(Case.Keys);
    Frame();
    EXPECT_TRUE(Case.Flag(Subject()));
    for (int i = 0; i < 3; ++i) {
      Frame();
      EXPECT_FALSE(Case.Flag(Subject()));
    }
    ReleaseAll();
    Frame();
    Hold(Case.Keys);
    Frame();
    EXPECT_TRUE(Case.Flag(Subject())) << "again after a release";
  }
}

TPlatformEvent KeyEvent(TKey Key, bool Down) {
  TPlatformEvent Event;
  Event.Kind = Down ? TPlatformEventKind::KeyPressed : TPlatformEventKind::KeyReleased;
  Event.Key = Key;
  return Event;
}

// A left-button event at window pixel X,Y. The position travels with the event, which the playback
// test depends on.
TPlatformEvent MouseEvent(bool Down, int X, int Y) {
  TPlatformEvent Event;
  Event.Kind = Down ? TPlatformEventKind::MousePressed : TPlatformEventKind::MouseReleased;
  Event.Button = kMouseLeft;
  Event.X = X;
  Event.Y = Y;
  return Event;
}

// A press and its release both arrive between two updates: the next update sees one press,
// the ones after it none.
TEST_F(InputTest, PressAndReleaseBetweenTwoUpdatesCountOnce) {
  struct TCase {
    const char* Name;
    std::function<void(TInput&, bool)> Send;
    std::function<bool(const TInput&)> Flag;
  };
  const auto Key = [](TKey K) { return [K](TInput& I, bool Down) { I.HandleEvent(KeyEvent(K, Down)); }; };
  const TCase kCases[] = {
      {"mouse", [](TInput& I, bool Down) { I.HandleEvent(MouseEvent(Down, 250, 100)); },
       [](const TInput& I) { return I.MouseClicked; }},
      {"Escape", Key(kKeyEscape), [](const TInput& I) { return I.EscapePressed; }},
      {"Enter", Key(kKeyEnter), [](const TInput& I) { return I.ConfirmPressed; }},
      {"F11", Key(kKeyF11), [](const TInput& I) { return I.FullScreenPressed; }},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Name);
    Frame();
    // Press and release reach HandleEvent back to back, before any update, so no update ever
    // samples the key as down. The flag must still be true in the very next update, and exactly
    // once across four updates.
    Case.Send(Subject(), true);
    Case.Send(Subject(), false);
    int Presses = 0;
    for (int i = 0; i < 4; ++i) {
      Frame();
      Presses += Case.Flag(Subject());
      if (i == 0) EXPECT_TRUE(Case.Flag(Subject())) << "in the very next update";
    }
    EXPECT_EQ(Presses, 1);
  }
}

// Key events in the orders and groupings a real X server hands them over, frame by frame:
// each press counts once however its press and release fall between frames, and what is down
// follows the events alone.
TEST(InputLatch, EachPressCountsOnceWhateverTheFramesBetween) {
  // Each event in the scripts is one of these two values: P for a press, R for a release.
  constexpr int P = 1, R = 0;  // press, release
  struct TCase {
    const char* Name;
    std::vector<std::vector<int>> Frames;  // the events that arrive before each update
    int Presses;
    bool HeldAtEnd;
  };
  // The counts show the rules: every press event counts once, even with no release between two
  // presses; a release on its own counts nothing. The down state at the end follows the last
  // event.
  const TCase kCases[] = {
      {"press and release inside one frame", {{P, R}}, 1, false},
      {"press, release in the next frame", {{P}, {R}}, 1, false},
      {"held across many frames", {{P}, {}, {}, {}, {R}}, 1, false},
      {"held and not let go yet", {{P}, {}, {}}, 1, true},
      {"release and the next press in one frame", {{P}, {R, P}, {R}}, 2, false},
      {"two whole presses inside one frame", {{P, R, P, R}}, 2, false},
      {"three presses over two frames", {{P, R, P}, {R, P, R}}, 3, false},
      {"a release whose press went elsewhere", {{R}, {}, {P, R}}, 1, false},
      {"a press whose release was lost", {{P}, {P}, {R}}, 2, false},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Name);
    TInputLatch Latch;
    int Presses = 0;
    // WentDown is one flag per Step, so several presses in one frame are played out over the
    // following Steps. The six extra empty Steps give them room to appear.
    for (size_t Frame = 0; Frame < Case.Frames.size() + 6; ++Frame) {
      if (Frame < Case.Frames.size())
        for (int Change : Case.Frames[Frame]) Latch.Add(kKeyDown, Change == P);
      Latch.Step();
      Presses += Latch.WentDown(kKeyDown);
    }
    EXPECT_EQ(Presses, Case.Presses);
    EXPECT_EQ(Latch.Down(kKeyDown), Case.HeldAtEnd);
  }
}

// The toolkit clicks on a press in one update and a release in a later one, on the same
// control: two quick clicks between frames become two such pairs, each where it happened,
// although the mouse has moved on.
TEST_F(InputTest, QuickClicksPlayBackInOrderWhereTheyHappened) {
  Fake.CursorX = 900;
  Fake.CursorY = 400;
  Frame();
  // Two full clicks arrive before one update while the live cursor rests at 900,400.
  for (auto [X, Y] : {std::pair{100, 50}, std::pair{300, 150}}) {
    Subject().HandleEvent(MouseEvent(true, X, Y));
    Subject().HandleEvent(MouseEvent(false, X, Y));
  }
  struct TStep {
    bool Down, WasDown;
    int X, Y;
  };
  // Each update plays back one event, at the point where it happened. MouseWasDown is true on each
  // release step. Only the fifth update returns to the live cursor, with nothing down.
  const TStep kSteps[] = {{true, false, 100, 50}, {false, true, 100, 50},
                          {true, false, 300, 150}, {false, true, 300, 150},
                          {false, false, 900, 400}};
  for (const TStep& Step : kSteps) {
    Frame();
    EXPECT_EQ(Subject().MouseDown, Step.Down);
    EXPECT_EQ(Subject().MouseWasDown, Step.WasDown);
    EXPECT_EQ(Subject().CursorPos.X, Step.X);
    EXPECT_EQ(Subject().CursorPos.Y, Step.Y);
  }
}

// A held key stays down until its release comes; a press that came while Ctrl was held stays
// masked though Ctrl is up again by the update; a suspended input forgets what it kept, and
// what was held when it went away is up when it comes back.
TEST_F(InputTest, LatchedPressesKeepModifiersAndSuspension) {
  Frame();
  // Enter is pressed and not released. ConfirmPressed fires in one update only, after which
  // KeyHeld stays true.
  Subject().HandleEvent(KeyEvent(kKeyEnter, true));
  Frame();
  EXPECT_TRUE(Subject().ConfirmPressed);
  Frame();
  EXPECT_FALSE(Subject().ConfirmPressed);
  EXPECT_TRUE(Subject().KeyHeld(kKeyEnter));
  // Suspend and Resume drop the held state, so the later release changes nothing and raises no
  // press.
  Subject().Suspend();
  Subject().Resume();
  EXPECT_FALSE(Subject().KeyHeld(kKeyEnter));
  Subject().HandleEvent(KeyEvent(kKeyEnter, false));
  Frame();
  EXPECT_FALSE(Subject().KeyHeld(kKeyEnter));
  EXPECT_FALSE(Subject().ConfirmPressed);

  // Ctrl goes down before Escape and comes up after it, all before the update. The latched Escape
  // press keeps the mask Ctrl gave it, so EscapePressed stays false while KeyWentDown still
  // reports the raw key.
  for (TKey Key : {kKeyCtrl, kKeyEscape}) Subject().HandleEvent(KeyEvent(Key, true));
  for (TKey Key : {kKeyEscape, kKeyCtrl}) Subject().HandleEvent(KeyEvent(Key, false));
  Frame();
  EXPECT_FALSE(Subject().EscapePressed);
  EXPECT_TRUE(Subject().KeyWentDown(kKeyEscape));
  Frame();

  // An Escape press queued before a Suspend is forgotten by Resume, so the next update raises
  // nothing.
  Subject().HandleEvent(KeyEvent(kKeyEscape, true));
  Subject().Suspend();
  Subject().Resume();
  Frame();
  EXPECT_FALSE(Subject().EscapePressed);
}

TEST_F(InputTest, ModifiersMaskEveryKeyButTheMouseAndAltEnter) {
  // Each pair is a modifier and a shortcut key. With the modifier held, none of the shortcut flags
  // may fire.
  const std::initializer_list<TKey> kMasked[] = {{kKeyCtrl, kKeyEscape},     {kKeyAlt, kKeyF1},
                                                 {kKeyCtrl, LetterKey('H')}, {kKeySuper, kKeySpace},
                                                 {kKeyCtrl, kKeyF11},        {kKeyCtrl, kKeyEnter},
                                                 {kKeySuper, kKeyPause}};
  for (auto Keys : kMasked) {
    ReleaseAll();
    Frame();
    Hold(Keys);
    Frame();
    EXPECT_FALSE(Subject().EscapePressed || Subject().ConfirmPressed || Subject().HelpPressed ||
                 Subject().PausePressed || Subject().FullScreenPressed);
  }
  ReleaseAll();
  Frame();
  // Alt+Enter gives full screen rather than confirm. The left button held in the same frame still
  // counts as a click, since modifiers do not mask the mouse.
  Hold({kKeyAlt, kKeyEnter});
  Fake.SetButton(kMouseLeft, true);
  Frame();
  EXPECT_TRUE(Subject().FullScreenPressed);
  EXPECT_FALSE(Subject().ConfirmPressed);
  EXPECT_TRUE(Subject().MouseClicked);
}

TEST_F(InputTest, ConfirmWhileTheOtherConfirmKeyIsHeld) {
  // Holding the first key for two frames uses up its press. Pressing the other confirm key while
  // the first is still held must raise ConfirmPressed again, in both orders.
  for (auto [First, Second] : {std::pair{kKeySpace, kKeyEnter}, std::pair{kKeyEnter, kKeySpace}}) {
    ReleaseAll();
    Frame();
    Hold({First});
    Frame();
    Frame();
    EXPECT_FALSE(Subject().ConfirmPressed);
    Hold({Second});
    Frame();
    EXPECT_TRUE(Subject().ConfirmPressed);
  }
}

TPlatformEvent PadChange(TPlatformEventKind Kind, int32_t Pad, TPadFamily Family) {
  TPlatformEvent Event;
  Event.Kind = Kind;
  Event.Pad = Pad;
  Event.Family = Family;
  return Event;
}

// A controller plugged in before anything was used shows its own buttons at once; once the
// keyboard is in use, one plugged in waits for its first press. The last controller in use
// pulled out gives the keys their names back and tells the screens once.
TEST_F(InputTest, ControllersComingAndGoingChooseTheDeviceShown) {
  using K = TPlatformEventKind;
  Frame();
  // Nothing has been used yet, so an added pad becomes the device shown at once.
  Subject().HandleEvent(PadChange(K::PadAdded, 1, TPadFamily::Nintendo));
  Frame();
  EXPECT_EQ(Subject().LastDevice, TInputDevice::Pad);
  EXPECT_EQ(Subject().PadFamily, TPadFamily::Nintendo);
  Subject().HandleEvent(PadChange(K::PadRemoved, 1, TPadFamily::Nintendo));
  Frame();
  EXPECT_EQ(Subject().LastDevice, TInputDevice::Keyboard);
  // LastPadInUseRemoved is a one-update signal; the next Frame clears it.
  EXPECT_TRUE(Subject().LastPadInUseRemoved);
  Frame();
  EXPECT_FALSE(Subject().LastPadInUseRemoved) << "told once";

  // Pressing and releasing Down puts the keyboard in use. The PlayStation pad added afterwards
  // changes nothing until a press on it.
  Hold({kKeyDown});
  Frame();
  Release({kKeyDown});
  Frame();
  Subject().HandleEvent(PadChange(K::PadAdded, 2, TPadFamily::PlayStation));
  Frame();
  EXPECT_EQ(Subject().LastDevice, TInputDevice::Keyboard) << "the keyboard is in use";
  TPlatformEvent Press = PadChange(K::PadButtonPressed, 2, TPadFamily::PlayStation);
  Press.PadButton = kPadA;
  Subject().HandleEvent(Press);
  Frame();
  EXPECT_EQ(Subject().LastDevice, TInputDevice::Pad);
  EXPECT_EQ(Subject().PadFamily, TPadFamily::PlayStation);
}

TEST_F(InputTest, MouseButtonStatesFollowTheLeftButton) {
  // The right button alone leaves MouseDown false. On the left button, the first update reports
  // down and clicked. The second reports down and was-down, and the release update reports up with
  // was-down still true.
  Fake.SetButton(kMouseRight, true);
  Frame();
  EXPECT_FALSE(Subject().MouseDown);
  Fake.SetButton(kMouseLeft, true);
  Frame();
  EXPECT_TRUE(Subject().MouseDown && Subject().MouseClicked && !Subject().MouseWasDown);
  Frame();
  EXPECT_TRUE(Subject().MouseDown && !Subject().MouseClicked && Subject().MouseWasDown);
  Fake.SetButton(kMouseLeft, false);
  Frame();
  EXPECT_TRUE(!Subject().MouseDown && Subject().MouseWasDown);
}

TEST_F(InputTest, EachHiddenCodeIsReportedOnceUntilAllLettersAreReleased) {
  // Code numbers count from 1 while kCodes is indexed from 0, hence Code - 1. The code's letters
  // are held together; CheatCode gives the number for one update, then 0 while they stay held.
  for (int Code = 1; Code <= TInput::kCodeCount; ++Code) {
    SCOPED_TRACE(Code);
    ReleaseAll();
    Frame();
    for (char Letter : TInput::kCodes[Code - 1]) Fake.SetKey(LetterKey(Letter), true);
    Frame();
    EXPECT_EQ(Subject().CheatCode, Code);
    for (int i = 0; i < 5; ++i) {
      Frame();
      EXPECT_EQ(Subject().CheatCode, 0);
    }
  }
}

TEST_F(InputTest, HiddenCodesNeedAFullReleaseAndNoModifier) {
  ReleaseAll();
  Frame();
  // Holding Q, P and A reports code 2.
  Hold({LetterKey('Q'), LetterKey('P'), LetterKey('A')});
  Frame();
  EXPECT_EQ(Subject().CheatCode, 2);
  // Letting go of one letter and taking the next code's letter does not count: Q and P
  // were never released.
  Release({LetterKey('A')});
  Frame();
  Hold({LetterKey('S')});
  Frame();
  EXPECT_EQ(Subject().CheatCode, 0);
  ReleaseAll();
  Frame();
  // With Ctrl held alongside the letters, no code is reported. Releasing only Ctrl, with the
  // letters still down, then reports code 3.
  Hold({kKeyCtrl, LetterKey('Q'), LetterKey('P'), LetterKey('S')});
  Frame();
  EXPECT_EQ(Subject().CheatCode, 0);
  Release({kKeyCtrl});
  Frame();
  EXPECT_EQ(Subject().CheatCode, 3);
}

TEST_F(InputTest, CodesShareLettersAsDesigned) {
  // Checks the table's shape: the codes use 8 distinct letters between them, and entries 1 to 4
  // start with the same two letters. No code uses H.
  int Letters = 0;
  for (char Letter = 'A'; Letter <= 'Z'; ++Letter) {
    bool Used = false;
    for (const auto& Code : TInput::kCodes)
      for (char L : Code) Used = Used || L == Letter;
    Letters += Used;
  }
  EXPECT_EQ(Letters, 8);
  for (int Code = 1; Code < 5; ++Code) {
    EXPECT_EQ(TInput::kCodes[Code][0], TInput::kCodes[1][0]);
    EXPECT_EQ(TInput::kCodes[Code][1], TInput::kCodes[1][1]);
  }
  for (const auto& Code : TInput::kCodes)
    for (char L : Code) EXPECT_NE(L, 'H') << "H is the help key";
}

TEST_F(InputTest, ClockPulseAndResumeAfterInactivity) {
  Frame();
  // With the fake's default counter, one frame is 1/60 s, and FrameTimeMs truncates that to 16.
  EXPECT_FLOAT_EQ(Subject().FrameTime, 1.0f / 60);
  EXPECT_EQ(Subject().FrameTimeMs, 16);
  // Half a second in: the pulse peaks; a new second wraps the phase.
  Fake.Counter = Fake.Frequency * 10 + Fake.Frequency / 2;
  Subject().Update();
  EXPECT_NEAR(Subject().Pulse, 1.0f, 1e-5);
  Fake.Counter = Fake.Frequency * 11 + Fake.Frequency / 10;
  Subject().Update();
  EXPECT_TRUE(Subject().SecondTick);
  EXPECT_NEAR(Subject().Pulse, 0.2f, 1e-5);

  // A suspended input ignores the 10 s jump. After Resume, the first update measures only the 1/60
  // s added since, so the idle gap never becomes one huge frame.
  Subject().Suspend();
  Fake.Counter += Fake.Frequency * 10;
  Subject().Update();
  EXPECT_NEAR(Subject().Pulse, 0.2f, 1e-5) << "a suspended input samples nothing";
  Subject().Resume();
  Fake.Counter += Fake.Frequency / 60;
  Subject().Update();
  EXPECT_FLOAT_EQ(Subject().FrameTime, 1.0f / 60);
}

TEST_F(InputTest, MousePositionInsideAndOutsideTheWindow) {
  struct TCase {
    bool FullScreen;
    int X, Y;
    bool Inside;
    float MouseX, MouseY;
  };
  // MouseX and MouseY are pixels divided by the 1000 x 500 window, so 250,100 gives 0.25 and 0.2.
  // In a window, x = 1000 and negative y are outside. In full screen even -5,2000 counts as inside
  // and gives -0.005 and 4.0.
  const TCase kCases[] = {
      {false, 250, 100, true, 0.25f, 0.2f},  {false, 0, 0, true, 0.0f, 0.0f},
      {false, 1000, 100, false, 1.0f, 0.2f}, {false, 100, -20, false, 0.1f, -0.04f},
      {true, -5, 2000, true, -0.005f, 4.0f},
  };
  for (const TCase& Case : kCases) {
    // Register.FullScreen changes from case to case; SetUp resets Register before the next test.
    Register.FullScreen = Case.FullScreen;
    Fake.CursorX = Case.X;
    Fake.CursorY = Case.Y;
    Frame();
    EXPECT_EQ(Subject().MouseInside, Case.Inside) << Case.X << "," << Case.Y;
    EXPECT_FLOAT_EQ(Subject().MouseX, Case.MouseX);
    EXPECT_FLOAT_EQ(Subject().MouseY, Case.MouseY);
  }
}

// The limit counts characters of any script, and Backspace takes a whole character back.
TEST_F(InputTest, LineEditorCountsCharactersNotBytes) {
  // The limit is 3 characters, so the fourth is refused. Backspace (8) removes one whole multibyte
  // character. A character outside the basic plane then fits as the third character, even though
  // it takes four bytes.
  Subject().BeginTextInput(3);
  for (char32_t Ch : std::u32string(U"\u5C0F\u660E\uBBFC\u0416")) Subject().KeyChar(Ch);
  EXPECT_EQ(Subject().Text, "\xE5\xB0\x8F\xE6\x98\x8E\xEB\xAF\xBC");
  Subject().KeyChar(8);
  EXPECT_EQ(Subject().Text, "\xE5\xB0\x8F\xE6\x98\x8E");
  Subject().KeyChar(0x1F600);
  EXPECT_EQ(Subject().EndTextInput(), "\xE5\xB0\x8F\xE6\x98\x8E\xF0\x9F\x98\x80");
}

TEST_F(InputTest, LineEditorKeepsToItsLimit) {
  // A character sent before BeginTextInput is ignored.
  Subject().KeyChar('x');
  EXPECT_EQ(Subject().Text, "") << "idle editor";
  // A negative limit is taken as its magnitude.
  Subject().BeginTextInput(-3);
  EXPECT_EQ(Subject().MaxLength, 3);
  Subject().KeyChar(8);
  // Backspace on empty text does nothing, and the fourth letter is dropped at the limit of 3.
  // After the next Backspace, 13 and 19 add nothing and 0xE9 is stored as two bytes. EndTextInput
  // returns the text and resets TextInput, MaxLength and Text.
  for (uint8_t Ch : {'A', 'n', 'n', 'a'}) Subject().KeyChar(Ch);
  EXPECT_EQ(Subject().Text, "Ann");
  Subject().KeyChar(8);
  Subject().KeyChar(13);
  Subject().KeyChar(19);
  Subject().KeyChar(0xE9);
  EXPECT_EQ(Subject().Text, "An\xC3\xA9");
  EXPECT_EQ(Subject().EndTextInput(), "An\xC3\xA9");
  EXPECT_FALSE(Subject().TextInput);
  EXPECT_EQ(Subject().MaxLength, 0);
  EXPECT_EQ(Subject().Text, "");
}

TEST(InputCreation, FailsWithoutACounter) {
  TFakePlatform Fake;
  // A counter frequency of 0 makes construction throw runtime_error with the checked message
  // prefix. With a frequency of 1000 the input is built but starts Suspended.
  Fake.Frequency = 0;
  Platform = &Fake;
  try {
    TInput Subject;
    FAIL() << "created without a counter";
  } catch (const std::runtime_error& Error) {
    EXPECT_EQ(std::string(Error.what()).rfind("Failed to create timer - error code ", 0), 0u);
  }
  Fake.Frequency = 1000;
  TInput Subject;
  EXPECT_TRUE(Subject.Suspended);
  Platform = nullptr;
}

}  // namespace
