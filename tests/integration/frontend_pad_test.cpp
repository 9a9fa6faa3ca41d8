// Controllers through the real program, headless: the controller example script from a new
// user folder (profile "Deck 1" typed on the on-screen keyboard, scenario 1 won by following
// the advisor, out through the quit question), a controller pulled out during a mission,
// and a controller and the mouse taking turns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend_pictures.h"
#include "frontend_support.h"

namespace {

const std::string kExample = PLOTSTEAD_SOURCE_DIR "/examples/controller-first-game.txt";

std::string ReadExample() {
  std::ifstream File(kExample);
  std::stringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// Had the game not quit at the script's end, it would still be there to take this picture.
std::string QuitProbe(const TFrontEndRun& Run) {
  return "wait 120\nscreenshot " + Run.Folder + "still-running.png\n";
}

TEST(ControllerExample, UsesOnlyTheController) {
  std::istringstream Lines(ReadExample());
  int Presses = 0;
  for (std::string Line; std::getline(Lines, Line);) {
    if (Line.empty() || Line[0] == '#') continue;
    const std::string Command = Line.substr(0, Line.find(' '));
    EXPECT_TRUE(Command == "wait" || Command == "pad" || Command == "pad-hold" ||
                Command == "pad-release" || Command == "axis" || Command == "pad-connect" ||
                Command == "screenshot")
        << Line;
    if (Command == "pad") ++Presses;
  }
  EXPECT_GT(Presses, 40);
}

TEST(ControllerExample, MakesTheProfileWinsScenarioOneAndQuitsThroughTheQuestion) {
  ExpectFirstGameWon(ReadExample(), "Deck 1");
}

// The focus highlight and the button prompts under each controller family: the menu with the
// focus moved down to its second button, and the on-screen keyboard of the name dialog with a
// name begun and the focus on a key in its middle.
TEST(ControllerPictures, TheMenuUnderEachFamilyAndTheOnScreenKeyboard) {
  const std::string Shots = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
  std::filesystem::create_directories(Shots);
  const TPictureRegion kMenuPrompts = {490, 580, 180, 210};  // Sandbox to Quit, left ends
  // The first press of the d-pad shows the focus on Campaign, the second moves it on.
  const std::string SecondButton = "pad dpdown\npad dpdown\nwait 30\n";
  // The "Not you?" link, New, then D and e typed and the focus left on the G key.
  const std::string Keyboard =
      "pad dpup\npad dpup\npad a\nwait 120\npad dpleft\npad dpleft\npad a\nwait 60\n"
      "pad dpright\npad dpright\npad dpright\npad a\npad y\npad dpright\npad a\n"
      "pad dpright\npad dpright\nwait 30\n";
  const struct {
    const char* Name;
    const char* Family;
    std::string Steps;
  } Pictures[] = {
      {"focus_menu_xbox", "xbox", SecondButton},
      {"focus_menu_playstation", "playstation", SecondButton},
      {"focus_menu_nintendo", "nintendo", SecondButton},
      {"focus_menu_unknown", "unknown", SecondButton},
      {"onscreen_keyboard", "xbox", Keyboard},
  };
  for (const auto& Picture : Pictures) {
    SCOPED_TRACE(Picture.Name);
    std::filesystem::remove(Shots + Picture.Name + ".png");
    TFrontEndRun Run;
    ASSERT_EQ(Run.Play("wait 1\npad-connect " + std::string(Picture.Family) + "\nwait 400\n" +
                       Picture.Steps + "screenshot " + Shots + Picture.Name + ".png\n"),
              0)
        << Run.Output;
    ExpectLooksAsExpected(Shots, Picture.Name);
    // The glyphs on the menu's buttons are too small to count in the whole picture.
    if (Picture.Steps == SecondButton)
      ExpectRegionLooksAsExpected(Shots, Picture.Name, kMenuPrompts);
  }
}

// Scenario 7 (no tutorial) runs five seconds, the controller goes, and ten seconds later the
// mission clock still reads about five: the mission paused itself. Start, on a controller
// attached again, goes on.
TEST(ControllerHotPlug, PullingTheControllerOutPausesTheMission) {
  TFrontEndRun Run;
  Run.ExtraArguments = "--open-mission 7";
  // The first confirm only shows the focus; the second one closes the start message.
  const std::string Script =
      "wait 120\npad-connect xbox\npad a\nwait 2\npad a\nwait 30\nwait 300\npad-disconnect\n"
      "wait 600\n";
  ASSERT_EQ(Run.Play(Script), 0) << Run.Output;
  int32_t Current = -1;
  auto Profiles = Run.Profiles(Current);
  ASSERT_GE(Current, 0);
  ASSERT_NE(Profiles[Current]->CampaignMission, nullptr);
  const float Paused = Profiles[Current]->CampaignMission->Time;
  EXPECT_GT(Paused, 4.0f);
  EXPECT_LT(Paused, 6.5f) << "the clock ran on without the controller";

  TFrontEndRun Again;
  Again.ExtraArguments = "--open-mission 7";
  ASSERT_EQ(Again.Play(Script + "pad-connect xbox\npad start\nwait 300\n"), 0) << Again.Output;
  Profiles = Again.Profiles(Current);
  ASSERT_NE(Profiles[Current]->CampaignMission, nullptr);
  EXPECT_GT(Profiles[Current]->CampaignMission->Time, Paused + 4.0f) << "Start did not go on";
}

// The controller opens the options, the mouse picks hard, the controller closes them and
// answers the quit question: each device acts where the other left off.
TEST(ControllerAndMouse, TakeTurns) {
  TFrontEndRun Run;
  const std::string Script = std::string(
      "wait 1\npad-connect playstation\nwait 400\n"
      "pad dpdown\npad dpdown\npad dpdown\npad a\nwait 40\n"  // Campaign (shown), Sandbox, Options
      "click 850 168\nwait 10\n"                             // Hard, with the mouse
      "pad b\nwait 40\n"                                     // closes the options
      "pad b\nwait 40\n"                                     // the quit question
      // The first confirm after the mouse only shows the focus, on the safe No; left to Yes.
      "pad a\nwait 2\npad dpleft\nwait 2\npad a\nwait 60\n") +
      QuitProbe(Run);
  ASSERT_EQ(Run.Play(Script), 0) << Run.Output;
  EXPECT_FALSE(std::filesystem::exists(Run.Folder + "still-running.png")) << "the game did not quit";
  int32_t Current = -1;
  const auto Profiles = Run.Profiles(Current);
  ASSERT_GE(Current, 0);
  EXPECT_EQ(Profiles[Current]->Difficulty, -1);
}

}  // namespace
