/*
 * Drives RunProgram, the whole program body, against TFrameFake, and checks its exit codes, frame
 * counts, error log, saved settings and that every global is freed afterwards. ProgramTest points
 * PLOTSTEAD_DATA and the user folder at a temporary tree with a two-string English language file,
 * resets Register and installs the fake as Platform. Each test schedules events or failures per
 * frame through BeforeFrame and OnWait. BeforeFrame runs on the first poll of each frame, before
 * the program reads that frame's events.
 */
#include "app/Program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "EngineRendererFixture.h"
#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/core/EngineTimer.h"
#include "game/OrmelPlayers.h"
#include "platform/PlatformSound.h"
#include "platform/RecordingGraphics.h"
#include "platform/VirtualSound.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;

// A fake desktop whose test decides what happens before each frame.
class TFrameFake : public TFakePlatform {
 public:
  // Returning false makes the program act as a second copy of itself.
  bool ClaimSingleInstance() override { return FirstCopy; }
  bool CreateWindow(int X, int Y, int W, int H) override {
    // LastError is set only on failure; the program copies it into the log line "Failed to create
    // window: ...".
    if (!CanCreateWindow) LastError = "Could not open X display";
    return CanCreateWindow && TFakePlatform::CreateWindow(X, Y, W, H);
  }
  bool PollEvent(TPlatformEvent& Event) override {
    // Prepared makes BeforeFrame run once per frame, however many times the program polls;
    // EndFrame clears it again.
    if (!Prepared) {
      Prepared = true;
      if (BeforeFrame) BeforeFrame(Frames);
    }
    return TFakePlatform::PollEvent(Event);
  }
  // The program calls this while its window is inactive; the fake never blocks, so OnWait has to
  // push the event that ends the waiting.
  void WaitEvent() override {
    ++Waits;
    if (OnWait) OnWait();
  }
  void CursorPosition(int& X, int& Y) override {
    // Throws in the middle of the frame whose number matches, which simulates an error inside a
    // frame.
    if (ThrowAtFrame == Frames) throw std::runtime_error("Broken mouse");
    TFakePlatform::CursorPosition(X, Y);
  }
  void EndFrame() override {
    TFakePlatform::EndFrame();
    // Frames counts ended frames. With CloseAtFrame(3), frames 0 to 2 end, Close arrives before
    // frame 3 does anything, and Frames stays 3.
    ++Frames;
    Prepared = false;
  }
  void Push(TPlatformEventKind Kind) { Events.push_back({Kind, 0}); }

  bool FirstCopy = true;
  bool CanCreateWindow = true;
  bool Prepared = false;
  int Frames = 0, Waits = 0, ThrowAtFrame = -1;
  std::function<void(int)> BeforeFrame;
  std::function<void()> OnWait;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() /
           ("plotstead-program-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears any leftovers of an earlier aborted run under the same name.
    fs::remove_all(Root);
    fs::create_directories(Root / "data/Languages/English");
    // The two strings give the window title and the text of the unsupported-video message box that
    // the tests expect.
    std::ofstream(Root / "data/Languages/English/Language.txt")
        << "[sidGameTitle]\nTest Town\n[sidMsgUnsupportedVideo]\nNo video\n";
    setenv("PLOTSTEAD_DATA", (Root / "data").c_str(), 1);
    SetUserDirOverride((Root / "user").string());
    Fake.Exe = Root.string() + "/";
    // Resets the global settings, so settings changed by one test do not carry over into the next.
    Register = TRegister();
    Platform = &Fake;
  }
  void TearDown() override {
    Platform = nullptr;
    unsetenv("PLOTSTEAD_DATA");
    fs::remove_all(Root);
  }
  void CloseAtFrame(int Frame) {
    Fake.BeforeFrame = [this, Frame](int Now) {
      if (Now == Frame) Fake.Push(TPlatformEventKind::Close);
    };
  }
  std::string UserFile(const char* Name) const {
    std::ifstream File(Root / "user" / Name);
    // The "(missing)" result lets callers tell an absent file apart from an empty one.
    if (!File) return "(missing)";
    std::stringstream Content;
    Content << File.rdbuf();
    return Content.str();
  }
  // The log's lines without those of the media loaders, which report every picture and sound
  // this small data folder lacks; the program body's own lines are what these tests follow.
  std::string BodyLog() const {
    std::string Log = UserFile("Error.log");
    if (Log == "(missing)") return "";
    // For example, "Failed to create texture \"Blank\" (...)" is dropped, while "Failed to create
    // window: ..." is kept because no quoted name follows the words.
    static const std::regex kMediaLine("Failed to (create|load) [a-z ]+ \"[^\"]*\".*");
    std::istringstream Lines(Log);
    std::string Line, Kept;
    while (std::getline(Lines, Line)) {
      // The log ends its lines with CRLF; getline leaves the CR behind, so it is removed before
      // matching and added back with the kept line.
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      if (!std::regex_match(Line, kMediaLine)) Kept += Line + "\r\n";
    }
    return Kept;
  }
  // Languages, Input and Timer are program globals, so after a run each of them, and the fake's
  // window, must be gone.
  bool AllFreed() const { return !Languages && !Input && !Timer && !Fake.Window; }

 public:
  // Public, because the case lambdas receive the fixture as ProgramTest& and could not reach
  // protected members through it.
  void WriteDataFile(const char* Name, const std::string& Content) const {
    fs::create_directories((Root / "data" / Name).parent_path());
    std::ofstream(Root / "data" / Name, std::ios::binary) << Content;
  }
  fs::path Root;
  TFrameFake Fake;
};

TEST_F(ProgramTest, CloseEndsTheRunNormally) {
  CloseAtFrame(3);
  EXPECT_EQ(RunProgram({}), ecSuccess);
  EXPECT_EQ(Fake.Frames, 3);
  EXPECT_EQ(Fake.Title, "Test Town");
  EXPECT_TRUE(AllFreed());
  EXPECT_FALSE(Running);
  // Settings start from a default TRegister, which opens in full screen, and the run writes them
  // to Game.ini.
  EXPECT_NE(UserFile("Game.ini").find("FullScreen=1"), std::string::npos);
  EXPECT_EQ(BodyLog(), "");
  EXPECT_TRUE(Fake.IsFullScreen) << "the window opens in the mode of the settings";
}

TEST_F(ProgramTest, AnErrorInAFrameEndsTheProgramAtTheNextPass) {
  Fake.ThrowAtFrame = 2;
  Fake.BeforeFrame = [this](int Now) {
    if (Now > 2) ADD_FAILURE() << "a frame ran after the error";
  };
  EXPECT_EQ(RunProgram({}), ecFailure);
  // Frame 2 throws, yet its EndFrame still runs, so Frames becomes 3, and BeforeFrame never sees a
  // larger number.
  EXPECT_EQ(Fake.Frames, 3) << "the failed frame still ends";
  EXPECT_EQ(BodyLog(), "Broken mouse\r\n");
  EXPECT_TRUE(AllFreed());
  EXPECT_EQ(Fake.LastMessageBox, "") << "frame errors show nothing on screen";
}

TEST_F(ProgramTest, InactiveWindowRunsNoFramesAndKeepsNoTime) {
  float FirstFrameAfterWait = -1;
  Fake.BeforeFrame = [&](int Now) {
    // The deactivation arrives during frame 2. The three waits happen inside that same pass, which
    // then ends as one frame, so Frames is 3 in the end.
    if (Now == 2) Fake.Push(TPlatformEventKind::Deactivated);
    if (Now == 3) {
      // This reads the time of the frame that spanned the waits, when Close is pushed at frame 3.
      FirstFrameAfterWait = Input->FrameTime;
      Fake.Push(TPlatformEventKind::Close);
    }
  };
  Fake.OnWait = [&] {
    // Ten seconds pass while the window is away, then it comes back.
    Fake.Counter += Fake.Frequency * 10;
    // Three waits of ten seconds each make thirty seconds away, and the third wait brings the
    // window back.
    if (Fake.Waits == 3) Fake.Push(TPlatformEventKind::Activated);
  };
  EXPECT_EQ(RunProgram({}), ecSuccess);
  EXPECT_EQ(Fake.Waits, 3);
  EXPECT_EQ(Fake.Frames, 3);
  EXPECT_GE(FirstFrameAfterWait, 0.0f);
  EXPECT_LT(FirstFrameAfterWait, 1.0f / 60 + 1e-6f) << "the thirty seconds away do not count";
}

// A player who switches away from a running mission may never come back (a crash, a power
// cut): the profiles are saved when the window loses the focus.
TEST_F(ProgramTest, LosingTheFocusDuringAMissionSavesTheProfiles) {
  const fs::path Saved = Root / "user/Saves/Players.sav";
  bool SavedWhenAway = false;
  Fake.BeforeFrame = [&](int Now) {
    if (Now == 1) {
      // The mission starts at frame 1, and the profiles are checked on disk during the wait after
      // frame 5's deactivation.
      Players->Current->StartCampaignMission();
      Gui->SetForm("Mission");
    }
    if (Now == 5) Fake.Push(TPlatformEventKind::Deactivated);
    if (Now == 6) Fake.Push(TPlatformEventKind::Close);
  };
  Fake.OnWait = [&] {
    SavedWhenAway = fs::exists(Saved);
    Fake.Push(TPlatformEventKind::Activated);
  };
  ASSERT_FALSE(fs::exists(Saved));
  EXPECT_EQ(RunProgram({}), ecSuccess);
  EXPECT_TRUE(SavedWhenAway);
}

TEST_F(ProgramTest, FullScreenKeyTogglesTheWindowAndTheSettings) {
  Fake.BeforeFrame = [&](int Now) {
    // F11 is held during frame 1 only and released at frame 2, so there is one press and one
    // switch from full screen to windowed.
    Fake.SetKey(kKeyF11, Now == 1);
    if (Now == 3) Fake.Push(TPlatformEventKind::Close);
  };
  EXPECT_EQ(RunProgram({}), ecSuccess);
  EXPECT_FALSE(Fake.IsFullScreen);
  EXPECT_NE(UserFile("Game.ini").find("FullScreen=0"), std::string::npos);
}

TEST_F(ProgramTest, FailedStartsLeaveTheReasonInTheLog) {
  struct TCase {
    const char* Name;
    std::function<void(ProgramTest&)> Break;
    const char* Script;  // nullptr: no script
    int ExitCode;
    const char* Log;
  };
  const TCase kCases[] = {
      {"no languages", [](ProgramTest& T) { fs::remove_all(T.Root / "data/Languages"); }, nullptr,
       ecFailure, "No language found\r\n"},
      {"no window", [](ProgramTest& T) { T.Fake.CanCreateWindow = false; }, nullptr, ecFailure,
       "Failed to create window: Could not open X display\r\n"},
      {"bad script", [](ProgramTest&) {}, "wait 1\nfly\n", ecBadScript,
       "Script line 2: unknown command \"fly\"\r\n"},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Name);
    // A single fixture instance runs all the cases, so each case tears down, resets the fake's
    // counters and callbacks, and sets up again.
    TearDown();
    Fake = TFrameFake();
    SetUp();
    Case.Break(*this);
    TProgramOptions Options;
    if (Case.Script) {
      Options.ScriptFile = (Root / "script.txt").string();
      std::ofstream(Options.ScriptFile) << Case.Script;
    }
    // Each case fails before its first frame: Frames stays 0, and no message box is shown.
    EXPECT_EQ(RunProgram(Options), Case.ExitCode);
    EXPECT_EQ(UserFile("Error.log"), Case.Log);
    EXPECT_TRUE(AllFreed());
    EXPECT_FALSE(Running);
    EXPECT_EQ(Fake.Frames, 0);
    EXPECT_EQ(Fake.LastMessageBox, "");
  }
}

// Each failure a device or the file system can report leaves one line in the log with the
// reason the system gave, in words of this platform.
TEST_F(ProgramTest, DeviceAndFileFailuresLogTheSystemsReason) {
  struct TCase {
    const char* Name;
    std::function<void(ProgramTest&, TRecordingBehavior&)> Break;
    int ExitCode;
    std::string Line;
    bool MessageBox;
  };
  const std::string Reason = "Couldn't find matching render driver";
  const TCase kCases[] = {
      {"graphics device", [](ProgramTest&, TRecordingBehavior& B) { B.FailCreateDevice = 2; },
       ecFailure, "Failed to create graphics device: " + Reason, true},
      {"capabilities", [](ProgramTest&, TRecordingBehavior& B) { B.FailCaps = true; }, ecFailure,
       "Failed to get graphics device capabilities: " + Reason, true},
      {"texture",
       [](ProgramTest& T, TRecordingBehavior& B) {
         B.FailCreateTexture = true;
         T.WriteDataFile("Textures/Blank.dds",
                         TDdsFile::Argb(4, 4, std::vector<uint32_t>(16, ~0u)).Bytes());
       },
       ecSuccess, "Failed to create texture \"Blank\" (Failed to create texture: " + Reason + ")",
       false},
      {"sound device",
       [](ProgramTest&, TRecordingBehavior&) {
         SoundDeviceFactory = []() -> std::unique_ptr<TSoundDevice> {
           throw std::runtime_error("ALSA: Couldn't open audio device: No such file or directory");
         };
       },
       ecSuccess,
       "Failed to create sound device: ALSA: Couldn't open audio device: No such file or directory",
       false},
      {"save folder",
       [](ProgramTest& T, TRecordingBehavior&) {
         // A folder nobody may write to, not even root.
         fs::create_directories(T.Root / "user");
         // A symlink to /sys makes the saves folder unwritable, which must show up as "Permission
         // denied".
         fs::create_directory_symlink("/sys", T.Root / "user/Saves");
       },
       ecSuccess,
       "Cannot write file \"" + (Root / "user/Saves/Players.sav").string() +
           "\": Permission denied",
       false},
  };
  static const std::regex kWindowsWords("DirectSound|Direct3D|\\.exe");
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Name);
    TearDown();
    Fake = TFrameFake();
    SetUp();
    TRecordingBehavior Behavior;
    Behavior.FailureReason = Reason;
    Case.Break(*this, Behavior);
    // The factory captures this loop's Behavior by reference, so it is cleared right after the
    // run, before Behavior goes out of scope.
    GraphicsSystemFactory = [&Behavior]() -> std::unique_ptr<TGraphicsSystem> {
      auto System = std::make_unique<TRecordingSystem>();
      System->Behavior = Behavior;
      return System;
    };
    CloseAtFrame(2);
    // The texture, sound and save failures do not stop the run: it goes on until Close at frame 2
    // and exits with ecSuccess.
    EXPECT_EQ(RunProgram({}), Case.ExitCode);
    GraphicsSystemFactory = nullptr;
    SoundDeviceFactory = nullptr;

    const std::string Log = UserFile("Error.log");
    EXPECT_NE(Log.find(Case.Line + "\r\n"), std::string::npos) << Log;
    // The logged reasons must not name any Windows-only API or file extension.
    EXPECT_FALSE(std::regex_search(Log, kWindowsWords)) << Log;
    // Only the graphics failures show a message box, and it holds the language text without the
    // system's reason.
    EXPECT_EQ(Fake.LastMessageBox, Case.MessageBox ? "No video" : "")
        << "the message box shows the language text alone";
  }
}

TEST_F(ProgramTest, ASecondCopyTouchesNoFile) {
  Fake.FirstCopy = false;
  // A refused second copy exits with success, and before that it creates no user folder and no
  // window.
  EXPECT_EQ(RunProgram({}), ecSuccess);
  EXPECT_FALSE(fs::exists(Root / "user"));
  EXPECT_FALSE(Fake.Window);
}

TEST_F(ProgramTest, CleanRunRemovesTheLogOfAFailedOne) {
  fs::create_directories(Root / "user");
  // The old log must be gone after the clean run, so BodyLog returns empty because the file is
  // missing.
  std::ofstream(Root / "user/Error.log") << "Old failure\r\n";
  CloseAtFrame(1);
  EXPECT_EQ(RunProgram({}), ecSuccess);
  EXPECT_EQ(BodyLog(), "");
}

}  // namespace
