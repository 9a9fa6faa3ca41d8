// The language through the real program: a first start takes it from the locale and keeps it
// in Game.ini, later starts keep it whatever the locale says, and a choice made in Options is
// written at once and shown from the next start on. Screens are compared with the committed
// pictures tests/integration/expected/frontend_language_*.png.
#include <gtest/gtest.h>

#include "frontend_pictures.h"
#include "frontend_support.h"

namespace {

namespace fs = std::filesystem;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
// The menu's Options button, and the Options dialog's right language arrow and Close button.
const char* const OpenOptions = "click 640 685\nwait 30\n";
const char* const NextLanguage = "click 920 620\nwait 5\n";
const char* const CloseOptions = "click 640 720\nwait 30\n";

std::string Shot(const std::string& Name) {
  fs::remove(ShotFolder + Name + ".png");
  return "move 1100 300\nwait 2\nscreenshot " + ShotFolder + Name + ".png\n";
}

class FrontEndLanguage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fs::create_directories(ShotFolder); }
  std::string Settings(const TFrontEndRun& Run) const { return Run.Read(Run.UserDir() + "Game.ini"); }
};

TEST_F(FrontEndLanguage, FirstStartTakesTheLocaleAndLaterStartsKeepIt) {
  TFrontEndRun Run;
  Run.StartWindowed();
  const std::string Script = std::string(FrontEndScript::ToMenu) + Shot("language_first_start") +
                             "quit\n";
  ASSERT_EQ(Run.Play(Script, PLOTSTEAD_BIN_DIR "/plotstead", "LC_ALL= LANG=de_DE.UTF-8"), 0)
      << Run.Output;
  EXPECT_NE(Settings(Run).find("Language=German"), std::string::npos) << Settings(Run);
  ExpectLooksAsExpected(ShotFolder, "language_first_start");

  ASSERT_EQ(Run.Play("wait 5\nquit\n", PLOTSTEAD_BIN_DIR "/plotstead", "LC_ALL= LANG=es_ES.UTF-8"),
            0);
  EXPECT_NE(Settings(Run).find("Language=German"), std::string::npos)
      << "a later start keeps the setting: " << Settings(Run);
  EXPECT_FALSE(fs::exists(Run.UserDir() + "Error.log")) << Run.Output;
}

// A language in another script: the Russian locale's first start shows the menu in Cyrillic.
TEST_F(FrontEndLanguage, ARussianLocaleShowsTheMenuInRussian) {
  TFrontEndRun Run;
  Run.StartWindowed();
  const std::string Script = std::string(FrontEndScript::ToMenu) +
                             Shot("language_first_start_russian") + "quit\n";
  ASSERT_EQ(Run.Play(Script, PLOTSTEAD_BIN_DIR "/plotstead", "LC_ALL= LANG=ru_RU.UTF-8"), 0)
      << Run.Output;
  EXPECT_NE(Settings(Run).find("Language=Russian"), std::string::npos) << Settings(Run);
  ExpectLooksAsExpected(ShotFolder, "language_first_start_russian");
  EXPECT_FALSE(fs::exists(Run.UserDir() + "Error.log")) << Run.Output;
}

TEST_F(FrontEndLanguage, OptionsChoiceIsSavedAtOnceAndShownFromTheNextStart) {
  TFrontEndRun Run;
  Run.StartWindowed();
  // English (C locale) to French: the dialog says in French that it comes at the next start.
  const std::string Choose = std::string(FrontEndScript::ToMenu) + OpenOptions + NextLanguage +
                             Shot("language_options_chosen") + CloseOptions + "quit\n";
  ASSERT_EQ(Run.Play(Choose), 0) << Run.Output;
  EXPECT_NE(Settings(Run).find("Language=French"), std::string::npos) << Settings(Run);
  ExpectLooksAsExpected(ShotFolder, "language_options_chosen");

  const std::string Restart = std::string(FrontEndScript::ToMenu) + OpenOptions +
                              Shot("language_options_after_restart") + "quit\n";
  ASSERT_EQ(Run.Play(Restart), 0) << Run.Output;
  ExpectLooksAsExpected(ShotFolder, "language_options_after_restart");

  // --language shows another language for one run and leaves the setting alone.
  Run.ExtraArguments = "--language Spanish";
  ASSERT_EQ(Run.Play("wait 5\nquit\n"), 0) << Run.Output;
  EXPECT_NE(Settings(Run).find("Language=French"), std::string::npos) << Settings(Run);
}

TEST_F(FrontEndLanguage, AFolderThatIsNotInstalledFallsBackToEnglishWithOneLogLine) {
  TFrontEndRun Run;
  Run.Write(Run.UserDir() + "Game.ini", "[RENDERER]\nFullScreen=0\n[GAME]\nLanguage=Klingon\n");
  ASSERT_EQ(Run.Play("wait 5\nquit\n"), 0) << Run.Output;
  EXPECT_EQ(Run.Read(Run.UserDir() + "Error.log"),
            "Language \"Klingon\" is not installed; using English\r\n");
  EXPECT_NE(Settings(Run).find("Language=Klingon"), std::string::npos) << Settings(Run);
}

}  // namespace
