/*
 * Checks the settings register in three ways: the window and logical screen sizes worked out from
 * the desktop, the INI reader and writer, and whole runs that load settings, let the test look at
 * or change them, and save them again. The RegisterRun fixture points the global Platform at a
 * fake whose program and home folders lie under a temporary Root, so every file a run touches can
 * be read afterwards. Register, the folder strings, SettingsLoaded and the user-folder and
 * language overrides are globals shared between tests. Each test therefore sets what it needs, and
 * TearDown clears the platform and the user-folder override.
 */
#include "engine/core/EngineRegister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/EngineRegisterIni.h"
#include "support/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps carriage returns, so the expected texts compare byte for byte; a file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  std::stringstream S;
  S << File.rdbuf();
  return S.str();
}

class RegisterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder, and
    // removing it first clears anything left by an interrupted run.
    Root = fs::temp_directory_path() / ("plotstead-reg-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root / "exe" / "Languages");
    // Both folders end with a slash because further names are joined straight onto them, as the
    // XDG test does with Fake.Home.
    Fake.Exe = (Root / "exe").string() + "/";
    Fake.Home = Root.string() + "/";
    Platform = &Fake;
    // SettingsLoaded would otherwise carry over from an earlier test; the unreadable-settings test
    // relies on a failed load leaving it false.
    SettingsLoaded = false;
  }
  void TearDown() override {
    Platform = nullptr;
    SetUserDirOverride("");
    fs::remove_all(Root);
  }
  // One Run stands for one start of the program: load, then the optional check or change while
  // Register holds the loaded values, then save, so whatever During sets is what the next Run
  // reads back.
  void Run(const std::function<void()>& During = {}) {
    LoadRegister();
    if (During) During();
    SaveRegister();
  }
  fs::path Root;
  TFakePlatform Fake;
};

}  // namespace

// The window is the largest 16 to 10 rectangle within 85 percent of the desktop, rounded down:
// 1080 x 0.85 = 918 tall gives 918 x 1.6 = 1468.8, so 1468 wide; on 1024 x 768 the width limit
// wins instead, 870.4 giving 870 wide and 544 tall.
TEST(WindowSize, KeepsAspectAndEightyFivePercent) {
  struct Case {
    int W, H, WindowW, WindowH;
  } Cases[] = {{1920, 1080, 1468, 918}, {1024, 768, 870, 544}, {1280, 800, 1088, 680}};
  for (const Case& C : Cases) {
    int WW, WH;
    ComputeWindowSize(C.W, C.H, WW, WH);
    EXPECT_EQ(WW, C.WindowW) << C.W << "x" << C.H;
    EXPECT_EQ(WH, C.WindowH) << C.W << "x" << C.H;
  }
}

// The logical screen contains 1280 x 800 in each case: a window narrower than 16 to 10 keeps width
// 1280 and grows taller (1468 / 918 = 1.59913, 1280 / 1.59913 = 800.44), while full screen takes
// the desktop's shape, so 1920 x 1080 keeps height 800 and widens to 1422.22, and 1024 x 768 keeps
// width 1280 with height 960.
TEST(WindowSize, LogicalScreenKeepsTheCentralAreaVisible) {
  TRegister R;
  R.DesktopWidth = 1920, R.DesktopHeight = 1080, R.WindowWidth = 1468, R.WindowHeight = 918;
  ComputeScreenSize(R);
  EXPECT_NEAR(R.AspectRatio, 1.59913f, 1e-5);
  EXPECT_FLOAT_EQ(R.LogicalWidth, 1280);
  EXPECT_NEAR(R.LogicalHeight, 800.44f, 0.01);
  R.FullScreen = true;
  ComputeScreenSize(R);
  EXPECT_NEAR(R.LogicalWidth, 1422.22f, 0.01);
  EXPECT_FLOAT_EQ(R.LogicalHeight, 800);
  R.DesktopWidth = 1024, R.DesktopHeight = 768;
  ComputeScreenSize(R);
  EXPECT_FLOAT_EQ(R.LogicalWidth, 1280);
  EXPECT_FLOAT_EQ(R.LogicalHeight, 960);
}

TEST(IniFile, ValuesAndUnknownKeysSurviveARewrite) {
  TIniFile Ini;
  Ini.Parse(
      "; mine\n[RENDERER]\nFullScreen=yes\nGamma=2\n[AUDIO]\nSfxVolume=15\n"
      "MusicVolume=loud\n[MODS]\nfoo=bar\n");
  EXPECT_FALSE(Ini.ReadBool("RENDERER", "FullScreen", true));  // only a leading 1 is true
  EXPECT_TRUE(Ini.ReadBool("RENDERER", "Missing", true));
  EXPECT_EQ(Ini.ReadInteger("AUDIO", "SfxVolume", 10), 15);
  // A value that is not a number reads as the default, yet its text stays, as the rewrite below
  // shows.
  EXPECT_EQ(Ini.ReadInteger("AUDIO", "MusicVolume", 8), 8);
  Ini.WriteBool("RENDERER", "FullScreen", true);
  Ini.WriteInteger("AUDIO", "Extra", 3);
  Ini.WriteInteger("NEW", "Key", 1);
  // A written value replaces the old text in place, a new key goes to the end of its section
  // before the next header, and a new section comes last after a blank line; comments and unknown
  // sections stay as they were.
  EXPECT_EQ(Ini.Text(),
            "; mine\n[RENDERER]\nFullScreen=1\nGamma=2\n[AUDIO]\nSfxVolume=15\n"
            "MusicVolume=loud\nExtra=3\n[MODS]\nfoo=bar\n\n[NEW]\nKey=1\n");
}

// A file saved with Windows line ends (and a stray carriage return) keeps them: rewriting
// the same settings gives the same bytes every time.
TEST(IniFile, RewriteKeepsLineEnds) {
  const std::string Content = "; notes\r\r\n[AUDIO]\r\nSfxVolume=3\r\nMusicVolume=4\r\n";
  TIniFile Ini;
  Ini.Parse(Content);
  EXPECT_EQ(Ini.ReadInteger("AUDIO", "SfxVolume", 10), 3);
  // Rewriting an unchanged value leaves its line untouched, so even the lone carriage return
  // before the first CR LF survives.
  Ini.WriteInteger("AUDIO", "SfxVolume", 3);
  EXPECT_EQ(Ini.Text(), Content);
  Ini.WriteInteger("AUDIO", "MusicVolume", 9);
  TIniFile Again;
  Again.Parse(Ini.Text());
  EXPECT_EQ(Again.ReadInteger("AUDIO", "MusicVolume", 8), 9);
  Again.WriteInteger("AUDIO", "MusicVolume", 9);
  EXPECT_EQ(Again.Text(), "; notes\r\r\n[AUDIO]\r\nSfxVolume=3\r\nMusicVolume=9\r\n");
}

TEST_F(RegisterRun, FirstRunWritesDefaultsAndNoLog) {
  SetUserDirOverride((Root / "user").string());
  Run([] {
    EXPECT_TRUE(Register.FullScreen);
    EXPECT_EQ(Register.SfxVolume, 10);
    EXPECT_EQ(Register.MusicVolume, 8);
    EXPECT_EQ(Register.WindowWidth, 1468);
    EXPECT_EQ(Register.SpritePoolSize, 3072);
    EXPECT_EQ(LanguagesFolder, ExeFolder + "Languages/");
  });
  // The expected text is exact, so any extra key or change of order on a first run fails here.
  EXPECT_EQ(ReadFile(Root / "user" / "Game.ini"),
            "[RENDERER]\nFullScreen=1\n\n[AUDIO]\nSfxVolume=10\nMusicVolume=8\n");
  EXPECT_FALSE(fs::exists(Root / "user" / "Error.log"));
  EXPECT_TRUE(fs::is_directory(Root / "user" / "Saves"));
}

TEST_F(RegisterRun, SettingsAreClampedKeptAndErrorLogComesAndGoes) {
  SetUserDirOverride((Root / "user").string());
  fs::create_directories(Root / "user");
  std::ofstream(Root / "user" / "Game.ini")
      << "[AUDIO]\nSfxVolume=15\nMusicVolume=x\n[OTHER]\nk=v\n";
  Run([] {
    // 15 comes back as 10 and the unreadable x as the default 8, while the unknown OTHER section
    // is kept in the saved file.
    EXPECT_EQ(Register.SfxVolume, 10);
    EXPECT_EQ(Register.MusicVolume, 8);
    LogError("Something failed");
  });
  EXPECT_EQ(ReadFile(Root / "user" / "Error.log"), "Something failed\r\n");
  EXPECT_NE(ReadFile(Root / "user" / "Game.ini").find("[OTHER]\nk=v"), std::string::npos);
  Run();
  EXPECT_FALSE(fs::exists(Root / "user" / "Error.log"));  // a clean run removes the old log
}

// A size the player gave the window comes back while it fits the desktop (1920 x 1080 here);
// anything else opens the window at the desktop's own size (1468 x 918).
TEST_F(RegisterRun, TheWindowKeepsItsLastSize) {
  SetUserDirOverride((Root / "user").string());
  fs::create_directories(Root / "user");
  struct TCase {
    const char* Saved;
    int Width, Height;
  };
  // The first two sizes fit the 1920 x 1080 desktop; a width of 639, a height of 1081, a missing
  // height or a width that is not a number each send both values back to 1468 x 918.
  const TCase kCases[] = {
      {"WindowWidth=1000\nWindowHeight=700\n", 1000, 700},
      {"WindowWidth=1920\nWindowHeight=1080\n", 1920, 1080},
      {"WindowWidth=639\nWindowHeight=700\n", 1468, 918},
      {"WindowWidth=1000\nWindowHeight=1081\n", 1468, 918},
      {"WindowWidth=1000\n", 1468, 918},
      {"WindowWidth=big\nWindowHeight=700\n", 1468, 918},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Saved);
    std::ofstream(Root / "user" / "Game.ini") << "[RENDERER]\nFullScreen=0\n" << Case.Saved;
    Run([&] {
      EXPECT_EQ(Register.WindowWidth, Case.Width);
      EXPECT_EQ(Register.WindowHeight, Case.Height);
      EXPECT_EQ(Register.ScreenWidth, Case.Width);
    });
  }
  std::ofstream(Root / "user" / "Game.ini") << "[RENDERER]\nFullScreen=0\n";
  // A size set during one run is saved beside FullScreen=0 and comes back in the next run.
  Run([] { Register.WindowWidth = 1200, Register.WindowHeight = 640; });
  Run([] {
    EXPECT_EQ(Register.WindowWidth, 1200);
    EXPECT_EQ(Register.WindowHeight, 640);
  });
  EXPECT_EQ(ReadFile(Root / "user" / "Game.ini"),
            "[RENDERER]\nFullScreen=0\nWindowWidth=1200\nWindowHeight=640\n\n[AUDIO]\n"
            "SfxVolume=10\nMusicVolume=8\n");
}

TEST_F(RegisterRun, LanguageSettingIsKeptAndTheCommandLineChoiceLastsOneRun) {
  SetUserDirOverride((Root / "user").string());
  fs::create_directories(Root / "user");
  std::ofstream(Root / "user" / "Game.ini") << "[GAME]\nLanguage=French\n";
  Run([] {
    EXPECT_EQ(Register.Language, "French");
    EXPECT_EQ(Register.LanguageSetting, "French");
  });
  // The override changes Language for this run only; LanguageSetting, the value that is saved,
  // stays French, as the file check after it shows.
  SetLanguageOverride("German");
  Run([] {
    EXPECT_EQ(Register.Language, "German");
    EXPECT_EQ(Register.LanguageSetting, "French");
  });
  SetLanguageOverride("");
  EXPECT_NE(ReadFile(Root / "user" / "Game.ini").find("Language=French"), std::string::npos);
  // Once no override is set, a LanguageSetting changed during a run is the Language of the next
  // run.
  Run([] { Register.LanguageSetting = "Spanish"; });
  Run([] { EXPECT_EQ(Register.Language, "Spanish"); });
}

TEST_F(RegisterRun, UnreadableSettingsAreNeverOverwritten) {
  SetUserDirOverride((Root / "user").string());
  fs::create_directories(Root / "user" / "Game.ini");  // a folder cannot be read as a file
  Run();
  // The load fails, so the save must leave the folder where the file should be, and the error log
  // names the file.
  EXPECT_FALSE(SettingsLoaded);
  EXPECT_TRUE(fs::is_directory(Root / "user" / "Game.ini"));
  EXPECT_NE(ReadFile(Root / "user" / "Error.log").find("Game.ini"), std::string::npos);
}

TEST_F(RegisterRun, XdgFoldersAndTheOldFolderMovesOnce) {
  // With no user-folder override the folders come from the fake home, and a save folder at the old
  // place is moved into the new user folder.
  fs::create_directories(Root / "Documents" / "My Games" / "Plotstead" / "Saves");
  std::ofstream(Root / "Documents" / "My Games" / "Plotstead" / "Saves" / "Players.sav") << "old";
  Run();
  EXPECT_EQ(UserFolder, Fake.Home + "data/Hollowmere/Plotstead/");
  EXPECT_EQ(SettingsFolder, Fake.Home + "config/Hollowmere/Plotstead/");
  EXPECT_EQ(LogFolder, Fake.Home + "state/Hollowmere/Plotstead/");
  EXPECT_EQ(ReadFile(fs::path(UserFolder) / "Saves" / "Players.sav"), "old");
  EXPECT_FALSE(fs::exists(Root / "Documents" / "My Games" / "Plotstead"));
  EXPECT_TRUE(fs::exists(fs::path(SettingsFolder) / "Game.ini"));

  // A recreated old folder after the move stays where it is.
  fs::create_directories(Root / "Documents" / "My Games" / "Plotstead");
  Run();
  EXPECT_TRUE(fs::exists(Root / "Documents" / "My Games" / "Plotstead"));  // left alone now
}

TEST_F(RegisterRun, MissingExeFolderFailsWithoutWritingAnything) {
  // An empty program folder makes LoadRegister throw before any folder is made.
  Fake.Exe = "";
  try {
    LoadRegister();
    FAIL();
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "Failed to determine the program's folder");
  }
  // With ExeFolder empty, SaveRegister must write nothing, so no data folder appears under the
  // fake home.
  ExeFolder.clear();
  SaveRegister();
  EXPECT_FALSE(fs::exists(Root / "data"));
}
