// Pictures of every front-end screen and dialog, taken by the real program in a scripted
// headless run and compared, at half size, with the committed pictures
// tests/integration/expected/frontend_*.png. A control that moves, a text that is missing or
// spills out of its box changes enough pixels to fail. The full-size screenshots stay in
// build/frontend-screenshots/ for review; PLOTSTEAD_UPDATE_EXPECTED=1 rewrites the expected
// pictures from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/EngineRenderer.h"
#include "frontend_support.h"
#include "screenshot_compare.h"

namespace {

namespace fs = std::filesystem;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
const std::string ExpectedFolder = PLOTSTEAD_SOURCE_DIR "/tests/integration/expected/";

// Each screenshot after the steps that lead to it. The run starts windowed, so that F11 at
// the end shows the menu in full screen.
const std::pair<const char*, const char*> Shots[] = {
    {"splash", "wait 60\n"},
    {"menu", "key Space\nwait 110\n"},
    {"profiles", "click 640 280\nwait 50\n"},
    {"input", "click 420 760\nwait 30\ntype Anna\nwait 2\n"},
    {"message",
     "click 640 500\nwait 30\nclick 420 760\nwait 30\ntype Anna\nclick 640 500\nwait 60\n"},
    {"profiles_list",
     "click 640 500\nwait 60\ntype Bo\nclick 640 500\nwait 30\nmove 1100 300\nwait 2\n"},
    {"about", "click 860 760\nwait 50\nkey F1\nwait 30\n"},
    {"options", "key Escape\nwait 30\nclick 640 685\nwait 30\nmove 1100 300\nwait 2\n"},
    {"query", "key Escape\nwait 30\nkey Escape\nwait 30\n"},
    {"menu_fullscreen", "key Escape\nwait 30\nkey F11\nwait 10\n"},
};

class FrontEndScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::create_directories(ShotFolder);
    for (const auto& [Name, Steps] : Shots) {
      fs::remove(ShotFolder + Name + ".png");
      fs::remove(ShotFolder + Name + "_differences.png");
    }
    TFrontEndRun Run;
    Run.StartWindowed();
    std::string Script;
    for (const auto& [Name, Steps] : Shots)
      Script += std::string(Steps) + "screenshot " + ShotFolder + Name + ".png\n";
    Script += "key Enter\nwait 30\n";  // yes, quit
    ExitStatus = Run.Play(Script);
    Output = Run.Output;
  }

  static inline int ExitStatus = -1;
  static inline std::string Output;
};

TEST_F(FrontEndScreens, RunEndsThroughTheQuitQuestion) {
  EXPECT_EQ(ExitStatus, 0) << Output;
}

TEST_F(FrontEndScreens, EachScreenLooksAsExpected) {
  const bool Update = std::getenv("PLOTSTEAD_UPDATE_EXPECTED") != nullptr;
  for (const auto& [Name, Steps] : Shots) {
    SCOPED_TRACE(Name);
    const std::string Shot = ShotFolder + Name + ".png";
    ASSERT_TRUE(fs::exists(Shot)) << Output;
    const std::string Expected = ExpectedFolder + "frontend_" + Name + ".png";
    ExpectLikeExpectedPicture(Shot, Expected, ShotFolder + Name + "_differences.png", Update);
  }
}

}  // namespace
