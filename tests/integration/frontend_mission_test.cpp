// The mission screen played through the real program, headless: a scenario opened on a fresh
// profile, worked with the mouse and the keys, left through the exit question, and checked in
// the profile file with the game's own loader; its screenshots compared with the committed
// pictures tests/integration/expected/mission_*.png (PLOTSTEAD_UPDATE_EXPECTED=1 rewrites
// them); and a run killed in the middle of play that comes back with its mission.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "frontend_support.h"
#include "picture_compare.h"

namespace {

namespace fs = std::filesystem;
using namespace PictureCompare;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../mission-screenshots/";
const std::string ExpectedFolder = PLOTSTEAD_SOURCE_DIR "/tests/integration/expected/";
constexpr double kDifferentShare = 0.003;

// Script points: the centre of pane (1, 3), a building plot of scenario 1, and of the icons.
const char* const Plot13 = "640 526";
const char* const SmallHouseIcon = "880 645";  // slot 1
const char* const MaterialIcon = "480 760";    // slot 13
const char* const OptionsIcon = "260 575";     // slot 19
const char* const HelpIcon = "190 540";        // slot 20
const char* const ExitIcon = "330 610";        // slot 17
const char* const AwayFromIcons = "640 250";
const char* const TallHouse = "640 274";  // pane (3, 1) of scenario 13, a large house
// The first screen fades in for 0.75 s each way before the form takes the input.
const int OpeningFrames = 120;
// The scenario's start dialog closed with Enter, and scenario 1's tutorial skipped with the
// link under its first message, on its words, and its question answered with Enter (the
// mission clock stands until the start dialog is closed, and again while the question waits).
const char* const CloseStart = "key Enter\nwait 30\n";
const int CloseStartFrames = 32;
const char* const SkipTutorial = "click 380 485\nwait 30\nkey Enter\nwait 30\n";
const int SkipTutorialFrames = 64;

std::string Line(const std::string& Command, const char* Point) {
  return Command + " " + Point + "\n";
}

const TMission* CampaignMission(const std::vector<std::unique_ptr<TPlayer>>& Profiles,
                                int32_t Current) {
  if (Current < 0 || Current >= int32_t(Profiles.size())) return nullptr;
  return Profiles[Current]->CampaignMission.get();
}

TEST(MissionFlow, PlayedWithMouseAndKeysAndLeftThroughTheQuestion) {
  TFrontEndRun Run;
  Run.ExtraArguments = "--open-mission 1";
  int Frames = 0;
  std::string Script;
  auto Step = [&](const std::string& Text, int FrameCount) {
    Script += Text;
    Frames += FrameCount;
  };
  Step("wait " + std::to_string(OpeningFrames) + "\n", OpeningFrames);
  Step(CloseStart, CloseStartFrames);
  Step(SkipTutorial, SkipTutorialFrames);
  Step(Line("click", Plot13) + "wait 10\n", 12);
  Step(Line("click", SmallHouseIcon) + "wait 10\n", 12);
  Step(Line("click", MaterialIcon) + "wait 10\n", 12);
  const int PausedFrames = 300;
  Step("key Space\nwait " + std::to_string(PausedFrames) + "\nkey Space\nwait 10\n",
       PausedFrames + 14);
  Step(Line("click", OptionsIcon) + "wait 30\nkey Escape\nwait 30\n", 64);
  // Esc closes Help; without a Help dialog it asks the exit question, which the click on the
  // exit icon below cannot reach and Enter answers all the same.
  Step(Line("click", HelpIcon) + "wait 30\nkey Escape\nwait 30\n", 64);
  Step(Line("click", ExitIcon) + "wait 30\nkey Enter\nwait 60\n", 94);
  ASSERT_EQ(Run.Play(Script), 0) << Run.Output;

  int32_t Current = -1;
  const auto Profiles = Run.Profiles(Current);
  const TMission* Mission = CampaignMission(Profiles, Current);
  ASSERT_NE(Mission, nullptr);
  EXPECT_EQ(Mission->Scenario, 1);
  ASSERT_NE(Mission->SelectedPane, nullptr);
  EXPECT_EQ(Mission->SelectedPane->X, 1);
  EXPECT_EQ(Mission->SelectedPane->Y, 3);
  const TPane& Plot = *Mission->Pane(1, 3);
  EXPECT_TRUE(Plot.CurrentAction == akConstructHouse1 || Plot.Kind == pkHouse1)
      << int(Plot.CurrentAction) << " " << int(Plot.Kind);
  TMission Fresh(Profiles[Current].get());
  Fresh.Setup(1);
  EXPECT_LT(Mission->Money, Fresh.Money);
  // The clock ran while the form had the input and stood while paused or under a dialog.
  EXPECT_GT(Mission->Time, 1.0f);
  EXPECT_LT(Mission->Time, float(Frames - OpeningFrames / 2 - PausedFrames) / 60.0f);
  EXPECT_EQ(Mission->Paused, 0);
}

// ---- Screenshots ---------------------------------------------------------------------------

struct TShot {
  const char* Name;
  std::string Steps;
};

class MissionScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::create_directories(ShotFolder);
    const std::vector<TShot> Scenario1 = {
        {"start", "wait " + std::to_string(OpeningFrames) + "\n" + CloseStart + SkipTutorial +
                      Line("move", AwayFromIcons)},
        {"selected",
         Line("click", Plot13) + "wait 10\n" + Line("move", SmallHouseIcon) + "wait 10\n"},
        // The house going up: the job's icon on its disc, the selector's outline around it.
        {"working", Line("click", SmallHouseIcon) + "wait 60\n" + Line("move", AwayFromIcons) +
                        "wait 2\n"},
        {"paused", Line("move", AwayFromIcons) + "key Space\nwait 30\n"},
        {"exit_query", "key Escape\nwait 30\n"}};
    const std::vector<TShot> Scenario13 = {
        // Plots start to fall into disrepair after three to four and a half minutes of play.
        {"damaged", "wait " + std::to_string(OpeningFrames) + "\n" + CloseStart + "wait 17000\n" +
                        Line("move", AwayFromIcons) + "wait 2\n"},
        // A tall building selected: the selector's whole outline shows over it.
        {"selected_tall", Line("click", TallHouse) + "wait 10\n" + Line("move", AwayFromIcons) +
                              "wait 2\n"}};
    Status[0] = Take(Scenario1, 1);
    Status[1] = Take(Scenario13, 13);
  }

  static int Take(const std::vector<TShot>& Shots, int Scenario) {
    TFrontEndRun Run;
    Run.ExtraArguments = "--open-mission " + std::to_string(Scenario);
    std::string Script;
    for (const TShot& Shot : Shots) {
      Names.push_back(Shot.Name);
      fs::remove(ShotFolder + Shot.Name + ".png");
      Script += Shot.Steps + "screenshot " + ShotFolder + Shot.Name + ".png\n";
    }
    const int Result = Run.Play(Script);
    Output += Run.Output;
    return Result;
  }

  static inline int Status[2] = {-1, -1};
  static inline std::vector<std::string> Names;
  static inline std::string Output;
};

TEST_F(MissionScreens, EachStateLooksAsExpected) {
  EXPECT_EQ(Status[0], 0) << Output;
  EXPECT_EQ(Status[1], 0) << Output;
  const bool Update = std::getenv("PLOTSTEAD_UPDATE_EXPECTED") != nullptr;
  for (const std::string& Name : Names) {
    SCOPED_TRACE(Name);
    const std::string Shot = ShotFolder + Name + ".png";
    ASSERT_TRUE(fs::exists(Shot)) << Output;
    const TImagePixels Got = Halve(ReadImageFile(Shot));
    const std::string Expected = ExpectedFolder + "mission_" + Name + ".png";
    if (Update) ASSERT_TRUE(WritePng(Expected, Got));
    const TImagePixels Want = ReadImageFile(Expected);
    ASSERT_EQ(Got.Width, Want.Width);
    ASSERT_EQ(Got.Height, Want.Height);
    TImagePixels Marks;
    const double Share = DifferentShare(Got, Want, Marks);
    if (Share > kDifferentShare) WritePng(ShotFolder + Name + "_differences.png", Marks);
    EXPECT_LE(Share, kDifferentShare) << "see " << ShotFolder << Name << "_differences.png";
  }
}

// ---- A run killed in the middle of play ----------------------------------------------------

// The mission time of the current profile's campaign mission in the profile file, or -1.
float SavedMissionTime(const TFrontEndRun& Run) {
  try {
    int32_t Current = -1;
    const auto Profiles = Run.Profiles(Current);
    const TMission* Mission = CampaignMission(Profiles, Current);
    return Mission ? Mission->Time : -1.0f;
  } catch (...) {
    return -1.0f;  // a file that does not load counts as lost progress
  }
}

TEST(MissionAutosave, RunKilledAfterThreeMinutesComesBackWithItsMission) {
  TFrontEndRun Run;
  Run.Write(Run.Folder + "long.txt",
            "wait " + std::to_string(OpeningFrames) + "\n" + CloseStart + SkipTutorial +
                "wait 100000\n");  // the tutorial's messages would hold the clock
  const std::string Game = PLOTSTEAD_BIN_DIR "/plotstead";
  const std::string UserDir = Run.UserDir(), Script = Run.Folder + "long.txt";
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    execl(Game.c_str(), Game.c_str(), "--headless", "--user-dir", UserDir.c_str(), "--script",
          Script.c_str(), "--open-mission", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first file this run writes comes from a save during play; kill the run as soon as
  // the file shows three minutes of mission time.
  float Saved = -1.0f;
  const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (Saved < 180.0f && std::chrono::steady_clock::now() < GiveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Saved = SavedMissionTime(Run);
  }
  kill(Child, SIGKILL);
  int ChildStatus = 0;
  waitpid(Child, &ChildStatus, 0);
  ASSERT_TRUE(WIFSIGNALED(ChildStatus)) << "the run ended before it was killed";
  Saved = SavedMissionTime(Run);
  ASSERT_GE(Saved, 180.0f);
  EXPECT_LT(Saved, 240.0f);  // at most a minute between saves

  // Started again on the same scenario, the game continues the saved mission.
  Run.ExtraArguments = "--open-mission 1";
  ASSERT_EQ(Run.Play("wait " + std::to_string(OpeningFrames + 60) + "\n"), 0) << Run.Output;
  EXPECT_GE(SavedMissionTime(Run), 120.0f);
  EXPECT_GT(SavedMissionTime(Run), Saved);
}

}  // namespace
