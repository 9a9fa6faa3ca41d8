// Scenario 1 played through its tutorial and won, by a scripted player that clicks whatever
// the tutorial points at as soon as it takes the click. The player plays the game's screens
// in this process first, where it can see when a stage is ready, and writes every step it
// takes into a script; the real program then plays that script headless from its first
// screen, and what it leaves (screenshots, the profile file) is checked.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "frontend_pictures.h"
#include "frontend_player.h"
#include "frontend_support.h"
#include "screens/OrmelGuiControlStage.h"

namespace {

namespace fs = std::filesystem;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
class TutorialRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::create_directories(ShotFolder);
    for (const char* Name : {"start", "tutorial", "help", "end", "congratulations"})
      fs::remove(ShotFolder + std::string(Name) + ".png");
    PlayInProcess();
    if (Failure.empty()) PlayTheProgram();
  }

  static void PlayInProcess() {
    TFrontEndWorld World;
    // Texts only matter where an empty one would change the flow (no award, no
    // congratulations); the real program draws its own.
    for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
    TScriptedPlayer Player(World, ShotFolder);
    TPlayer& Profile = *Players->Current;
    Profile.SelectScenario(1);
    Profile.StartCampaignMission();
    TMission& Mission = *Profile.CampaignMission;
    Gui->SetForm("Mission");
    for (int I = 0; I < 120 && !DialogReady("Start"); ++I) World.Frame();
    if (!DialogReady("Start")) return Fail("the start dialog did not open");

    Player.Screenshot("start");
    Player.Click(kBubbleOkX, kBubbleOkY);
    TGuiForm& Form = *World.FormNamed("Mission");
    const std::string Stuck = FollowTutorial(Player, Form, Mission, StagesClicked, [&](int32_t Stage) {
      if (Stage == 1) {
        Player.Screenshot("tutorial");
      } else if (Mission.Stages[Stage].ArrowShown) {  // for a look at where the arrow points
        Player.MoveAway();
        Player.Screenshot("tutorial_1_stage_" + std::to_string(Stage));
      }
    });
    if (!Stuck.empty()) return Fail(Stuck);
    TutorialSeconds = Mission.Time;

    Player.Click(kHelpIconX, kHelpIconY);
    if (!Player.WaitFor([] { return DialogReady("Help"); }, 5)) return Fail("no help");
    Player.Screenshot("help");
    Player.Escape();
    if (!Player.WaitFor([&] { return Form.Active; }, 5)) return Fail("help stayed");
    if (!Player.WaitFor([] { return DialogReady("End"); }, 900)) return Fail("never won");
    WonSeconds = Mission.Time;
    Player.Wait(kFramesPerSecond);
    Player.Screenshot("end");
    Player.Click(kBubbleOkX, kBubbleOkY);
    if (!Player.WaitFor([] { return DialogReady("Congratulations"); }, 5))
      return Fail("no congratulations after a win at " + std::to_string(WonSeconds) +
                  " s, tutorial " + std::to_string(TutorialSeconds) + " s, award \"" +
                  Players->Current->AwardText + "\"");
    Player.Screenshot("congratulations");
    Player.Click(kBubbleOkX, kBubbleOkY);
    Player.Wait(30);
    Player.Script += "quit\n";
    Expected = Profile.GetProgress(1);
    Script = Player.Script;
    for (std::string& Text : Strings) Text.clear();
  }

  static void PlayTheProgram() {
    TFrontEndRun Run;
    Run.StartWindowed();
    const std::string Route = std::string(FrontEndScript::ToMenu) +
                              "click 640 535\nwait 50\n"  // Campaign
                              "key Enter\nwait 60\n";     // its Start: the start dialog opens
    ExitStatus = Run.Play(Route + Script);
    Output = Run.Output;
    int32_t Current = -1;
    const auto Profiles = Run.Profiles(Current);
    if (Current >= 0) Stored = Profiles.at(Current)->GetProgress(1);
    LogWritten = fs::exists(Run.UserDir() + "Error.log");
    for (const char* Language : kLanguages) PlayInLanguage(Language);
  }

  // The same game in another language, for the pictures of each language: the menu, the first
  // tutorial bubble, the help dialog and the End dialog.
  static void PlayInLanguage(const std::string& Language) {
    TFrontEndRun Run;
    Run.StartWindowed();
    Run.ExtraArguments = "--language " + Language;
    std::string Localized = Script;
    for (const char* Name : {"start", "tutorial", "help", "end", "congratulations"}) {
      const std::string From = ShotFolder + Name + ".png";
      const std::string To = ShotFolder + Shot(Name, Language) + ".png";
      fs::remove(To);
      for (size_t At = Localized.find(From); At != std::string::npos; At = Localized.find(From))
        Localized.replace(At, From.size(), To);
    }
    fs::remove(ShotFolder + Shot("menu", Language) + ".png");
    const std::string Route = std::string(FrontEndScript::ToMenu) + "move 1100 300\nwait 2\n" +
                              "screenshot " + ShotFolder + Shot("menu", Language) + ".png\n" +
                              "click 640 535\nwait 50\nkey Enter\nwait 60\n";
    LanguageExitStatus[Language] = Run.Play(Route + Localized);
  }
  static std::string Shot(const std::string& Name, const std::string& Language) {
    return Name + "_" + Language;
  }

  static void Fail(const std::string& What) { Failure = What; }

  static constexpr const char* kLanguages[] = {"German", "French", "Spanish", "Russian"};
  static inline std::map<std::string, int> LanguageExitStatus;
  static inline std::string Failure, Script, Output;
  static inline int StagesClicked = 0, ExitStatus = -1;
  static inline float TutorialSeconds = 0, WonSeconds = 0;
  static inline TProgress Expected, Stored;
  static inline bool LogWritten = false;
};

TEST_F(TutorialRun, PlayerIsLedThroughEveryStageAndWins) {
  ASSERT_EQ(Failure, "");
  // Scenario 1 asks for a click on 14 of its 18 stages; the other four act by themselves.
  EXPECT_EQ(StagesClicked, 14);
  EXPECT_EQ(Expected.Completed, 1);
  std::printf("tutorial over after %.1f mission seconds, scenario won after %.1f\n",
              TutorialSeconds, WonSeconds);
}

TEST_F(TutorialRun, RealProgramStoresTheWinWithItsMedal) {
  ASSERT_EQ(Failure, "");
  ASSERT_EQ(ExitStatus, 0) << Output;
  EXPECT_FALSE(LogWritten) << Output;
  EXPECT_EQ(Stored.Completed, 1);
  EXPECT_EQ(Stored.Medal, Expected.Medal);
  EXPECT_GE(Stored.Medal, 1);
}

TEST_F(TutorialRun, ScreensLookAsExpected) {
  ASSERT_EQ(Failure, "");
  for (const char* Name : {"start", "tutorial", "help", "end", "congratulations"})
    ExpectLooksAsExpected(ShotFolder, Name);
}

TEST_F(TutorialRun, ScreensLookAsExpectedInEveryLanguage) {
  ASSERT_EQ(Failure, "");
  for (const char* Language : kLanguages) {
    SCOPED_TRACE(Language);
    EXPECT_EQ(LanguageExitStatus[Language], 0);
    for (const char* Name : {"menu", "tutorial", "help", "end"})
      ExpectLooksAsExpected(ShotFolder, Shot(Name, Language));
  }
}

// ---- The other tutorials ------------------------------------------------------------------

// Each tutorial played to its end by clicking whatever its stages point at (licenses bought in
// the licenses dialog included); every stage must take its click. The real program then plays
// the same steps from the same start and must end the tutorial with the same town; it takes a
// screenshot of every stage that shows an arrow, for a look at where the arrows point.
struct TTutorialCase {
  int32_t Scenario;
  int Clicks;  // the stages that wait for the player; the others act by themselves
};

class TutorialOfScenario : public ::testing::TestWithParam<TTutorialCase> {
 protected:
  static std::string ShotName(int32_t Scenario, int32_t Stage) {
    return "tutorial_" + std::to_string(Scenario) + "_stage_" + std::to_string(Stage);
  }
};

TEST_P(TutorialOfScenario, EveryStageTakesItsClickToTheEnd) {
  const TTutorialCase Case = GetParam();
  fs::create_directories(ShotFolder);
  std::string Script;
  int Clicks = 0;
  uint32_t Licenses = 0;
  std::vector<uint8_t> Kinds;  // pane (X, Y) at 5 x X + Y
  {
    TGameTextures Textures;
    TFrontEndWorld World;
    for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
    TScriptedPlayer Player(World, ShotFolder);
    TPlayer& Profile = *Players->Current;
    Profile.SelectScenario(Case.Scenario);
    Profile.StartCampaignMission();
    const TMission& Mission = *Profile.CampaignMission;
    ASSERT_GT(Mission.Stages.size(), 1u);
    Gui->SetForm("Mission");
    ASSERT_TRUE(Player.WaitFor([] { return DialogReady("Start"); }, 5));
    Player.Click(kBubbleOkX, kBubbleOkY);
    TGuiForm& Form = *World.FormNamed("Mission");
    const std::string Stuck = FollowTutorial(Player, Form, Mission, Clicks, [&](int32_t Stage) {
      if (Mission.Stages[Stage].ArrowShown) {
        Player.MoveAway();
        Player.Screenshot(ShotName(Case.Scenario, Stage));
      }
    });
    EXPECT_EQ(Stuck, "");
    Player.Wait(30);
    Player.Script += "quit\n";
    Script = Player.Script;
    Licenses = Mission.OwnedLicenses;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) Kinds.push_back(Mission.Pane(X, Y)->Kind);
    for (std::string& Text : Strings) Text.clear();
  }
  EXPECT_EQ(Clicks, Case.Clicks);

  TFrontEndRun Run;
  Run.StartWindowed();
  Run.ExtraArguments = "--open-mission " + std::to_string(Case.Scenario);
  // The real program shows its first screen for a while before the start dialog takes input.
  ASSERT_EQ(Run.Play("wait 120\n" + Script), 0) << Run.Output;
  int32_t Current = -1;
  const auto Profiles = Run.Profiles(Current);
  ASSERT_GE(Current, 0);
  const TMission* Stored = Profiles[Current]->CampaignMission.get();
  ASSERT_NE(Stored, nullptr);
  EXPECT_EQ(Stored->StageIndex, 0);
  EXPECT_EQ(Stored->OwnedLicenses, Licenses);
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y)
      EXPECT_EQ(Stored->Pane(X, Y)->Kind, Kinds[5 * X + Y]) << X << ", " << Y;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TutorialOfScenario,
                         ::testing::Values(TTutorialCase{2, 19}, TTutorialCase{3, 24},
                                           TTutorialCase{4, 34}, TTutorialCase{12, 3}),
                         [](const auto& Info) { return std::to_string(Info.param.Scenario); });

}  // namespace
