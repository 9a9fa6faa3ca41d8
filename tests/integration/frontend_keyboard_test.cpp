// The keyboard example script, played by the real program from a new user folder: it makes
// the profile "Keys 1", wins scenario 1 by following the advisor and leaves through the quit
// question, with no mouse at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend_pictures.h"
#include "frontend_support.h"

namespace {

const std::string kExample = PLOTSTEAD_SOURCE_DIR "/examples/keyboard-first-game.txt";

std::string ReadExample() {
  std::ifstream File(kExample);
  std::stringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

TEST(KeyboardExample, UsesOnlyTheKeyboard) {
  std::istringstream Lines(ReadExample());
  int Keys = 0;
  for (std::string Line; std::getline(Lines, Line);) {
    if (Line.empty() || Line[0] == '#') continue;
    const std::string Command = Line.substr(0, Line.find(' '));
    EXPECT_TRUE(Command == "wait" || Command == "key" || Command == "type" ||
                Command == "screenshot")
        << Line;
    if (Command == "key") ++Keys;
  }
  EXPECT_GT(Keys, 20);
}

TEST(KeyboardExample, MakesTheProfileWinsScenarioOneAndQuitsThroughTheQuestion) {
  ExpectFirstGameWon(ReadExample(), "Keys 1");
}

// The focus highlight where the keyboard put it: on the menu's second button, on a pane of
// the map and, three panes down and off the map's bottom edge, on the material icon.
TEST(KeyboardExample, TheHighlightShowsWhereTheFocusIs) {
  const std::string Shots = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
  std::filesystem::create_directories(Shots);
  TFrontEndRun Menu;
  ASSERT_EQ(Menu.Play("wait 1\nwait 400\nkey Down\nkey Down\nwait 30\nscreenshot " + Shots +
                      "focus_menu.png\n"),
            0)
      << Menu.Output;
  TFrontEndRun Mission;
  Mission.ExtraArguments = "--open-mission 13";
  ASSERT_EQ(Mission.Play("wait 1\nwait 120\nkey Enter\nwait 60\nkey Down\nwait 30\n"
                         "screenshot " + Shots + "focus_pane.png\n"
                         "key Down\nkey Down\nkey Down\nwait 30\n"
                         "screenshot " + Shots + "focus_action.png\n"),
            0)
      << Mission.Output;
  for (const char* Name : {"focus_menu", "focus_pane", "focus_action"})
    ExpectLooksAsExpected(Shots, Name);
}

}  // namespace
