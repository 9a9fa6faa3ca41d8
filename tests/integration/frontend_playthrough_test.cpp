// The whole campaign played through the real program, from a new profile: scenario 1 through
// its tutorial, each of the other 23 started from the campaign screen with its start message
// confirmed and its tutorial skipped, and won with the developer code for a gold time; every
// award is confirmed. The player plays the screens in this process first and writes its steps
// as a script, which the real program then plays headless from its first screen.
#include <gtest/gtest.h>

#include "frontend_pictures.h"
#include "frontend_player.h"
#include "frontend_support.h"
#include "screens/OrmelGuiControlCampaign.h"

namespace {

namespace fs = std::filesystem;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
const std::vector<int> CampaignShots = {1, 12, 24};

std::string CampaignShot(int Scenario) {
  return "playthrough_campaign_" + std::to_string(Scenario);
}
// The last scenario's awards: its gold medal, the line for all gold medals, the campaign's end.
std::string AwardShot(int Index) {
  return "playthrough_award_24_" + std::to_string(Index);
}
std::vector<std::string> Shots() {
  std::vector<std::string> Names;
  for (int Scenario : CampaignShots) Names.push_back(CampaignShot(Scenario));
  for (int Index = 1; Index <= 3; ++Index) Names.push_back(AwardShot(Index));
  Names.push_back("playthrough_sandbox_won");
  Names.push_back("playthrough_menu");
  return Names;
}

bool FormActive(const char* Name) {
  return Gui->Form && Gui->Form->Name == Name && Gui->Form->Active && !Gui->Dialog;
}

class CampaignPlaythrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::create_directories(ShotFolder);
    for (const std::string& Name : Shots()) fs::remove(ShotFolder + Name + ".png");
    PlayInProcess();
    if (Failure.empty()) PlayTheProgram();
  }

  static void PlayInProcess() {
    TGameTextures Textures;  // the skip link is clicked on its words
    TFrontEndWorld World;
    // The award dialogs show the names of the texts, so that each line can be counted.
    for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
    TScriptedPlayer Player(World, ShotFolder);
    if (PlayTutorial(World, Player) && ConfirmAwards(World, Player, 1)) {
      for (int Scenario = 2; Scenario <= CampaignScenarioCount; ++Scenario)
        if (!PlayWithCode(World, Player, Scenario) || !ConfirmAwards(World, Player, Scenario))
          break;
    }
    if (Failure.empty()) {
      Player.ClickCentreOf(*World.FormNamed("Campaign")->FindControl("Cancel"));
      if (!Player.WaitFor([] { return FormActive("Menu"); }, 5)) Fail("the menu did not return");
    }
    if (Failure.empty()) PlaySandbox(World, Player);
    Player.Script += "quit\n";
    Script = Player.Script;
    for (int Scenario = 1; Scenario <= CampaignScenarioCount; ++Scenario)
      Expected.push_back(Players->Current->GetProgress(Scenario));
    for (std::string& Text : Strings) Text.clear();
  }

  // Scenario 1, started the way the real program reaches it from the menu, played by clicking
  // whatever its tutorial points at.
  static bool PlayTutorial(TFrontEndWorld& World, TScriptedPlayer& Player) {
    TPlayer& Profile = *Players->Current;
    Profile.SelectScenario(1);
    Profile.StartCampaignMission();
    TMission& Mission = *Profile.CampaignMission;
    Gui->SetForm("Mission");
    for (int I = 0; I < 120 && !DialogReady("Start"); ++I) World.Frame();
    if (!DialogReady("Start")) return Fail("scenario 1: the start dialog did not open");
    Player.Click(kBubbleOkX, kBubbleOkY);
    TGuiForm& Form = *World.FormNamed("Mission");
    const auto* Driver = static_cast<TGuiControlStage*>(Form.FindControl("Stage"));
    while (Mission.StageIndex != 0) {
      const int32_t Stage = Mission.StageIndex;
      if (!Player.WaitFor([&] { return Driver->Phase == 3 && ClickableTarget(Form); }, 600))
        return Fail("scenario 1: stage " + std::to_string(Stage) + " never took a click");
      Player.ClickCentreOf(*ClickableTarget(Form));
    }
    return WinMission(Player, 1, 900);
  }

  // A scenario chosen on the campaign screen, its tutorial skipped, won with the gold code.
  static bool PlayWithCode(TFrontEndWorld& World, TScriptedPlayer& Player, int Scenario) {
    const std::string Name = "scenario " + std::to_string(Scenario);
    const TVector2 Icon = ScenarioIconPlace(Scenario);
    Player.Click(static_cast<int>(Icon.X + kScenarioIconSize / 2),
                 static_cast<int>(Icon.Y + kScenarioIconSize / 2));
    if (Players->Current->SelectedScenario != Scenario) return Fail(Name + " was not selected");
    Player.ClickCentreOf(*World.FormNamed("Campaign")->FindControl("Start"));
    if (!Player.WaitFor([] { return DialogReady("Start"); }, 5))
      return Fail(Name + ": the start dialog did not open");
    Player.Click(kBubbleOkX, kBubbleOkY);
    TGuiForm& Form = *World.FormNamed("Mission");
    const TMission& Mission = *Players->Current->CampaignMission;
    if (Mission.StageIndex != 0) {
      TGuiControl* SkipAll = Form.FindControl("StageSkipAll");
      if (!Player.WaitFor([&] { return Form.Active && SkipAll->Displayed; }, 30))
        return Fail(Name + ": the tutorial offered no skip");
      if (!SkipTutorial(Player, Form)) return Fail(Name + ": the skip link did not ask");
      Skipped.push_back(Scenario);
      if (!Player.WaitFor([&] { return Mission.StageIndex == 0; }, 5))
        return Fail(Name + ": the tutorial was not skipped");
    }
    if (!Player.WaitFor([&] { return Form.Active && !Gui->Dialog; }, 5))
      return Fail(Name + ": the mission did not take input");
    Player.Chord("QPS");
    return WinMission(Player, Scenario, 5);
  }

  static bool WinMission(TScriptedPlayer& Player, int Scenario, int Seconds) {
    if (!Player.WaitFor([] { return DialogReady("End"); }, Seconds))
      return Fail("scenario " + std::to_string(Scenario) + " was never won");
    Player.Click(kBubbleOkX, kBubbleOkY);
    return true;
  }

  // Every award the campaign screen announces, confirmed one by one.
  static bool ConfirmAwards(TFrontEndWorld& World, TScriptedPlayer& Player, int Scenario) {
    while (true) {
      if (!Player.WaitFor([] { return DialogReady("Congratulations") || FormActive("Campaign"); },
                          5))
        return Fail("scenario " + std::to_string(Scenario) +
                    ": the campaign screen did not return");
      if (!Gui->Dialog) break;
      Awards.push_back(Gui->Dialog->FindControl("Content")->Caption);
      if (Scenario == CampaignScenarioCount) Player.Screenshot(AwardShot(++LastAwards));
      Player.Click(kBubbleOkX, kBubbleOkY);
    }
    if (std::find(CampaignShots.begin(), CampaignShots.end(), Scenario) != CampaignShots.end()) {
      Player.MoveAway();
      Player.Screenshot(CampaignShot(Scenario));
    }
    return true;
  }

  // From the menu: the sandbox entered, its help closed, a mission with one goal set up,
  // started and won with the gold code; its success message sends the game back to the menu.
  static void PlaySandbox(TFrontEndWorld& World, TScriptedPlayer& Player) {
    Player.ClickCentreOf(*World.FormNamed("Menu")->FindControl("Sandbox"));
    if (!Player.WaitFor([] { return DialogReady("Query"); }, 5))
      return (void)Fail("no sandbox query");
    Player.ClickCentreOf(*World.DialogNamed("Query")->FindControl("Yes"));
    if (!Player.WaitFor([] { return DialogReady("Help"); }, 5))
      return (void)Fail("no sandbox help");
    Player.Escape();
    TGuiForm& Sandbox = *World.FormNamed("Sandbox");
    if (!Player.WaitFor([] { return FormActive("Sandbox"); }, 5)) return (void)Fail("no sandbox");
    Player.ClickCentreOf(*Sandbox.FindControl("AddGoal"));
    if (!Player.WaitFor([] { return DialogReady("Goal"); }, 5)) return (void)Fail("no goal list");
    Player.ClickCentreOf(*World.DialogNamed("Goal")->FindControl(std::to_string(gkPark)));
    if (!Player.WaitFor([] { return FormActive("Sandbox"); }, 5)) return (void)Fail("goal stayed");
    SandboxGoals =
        Players->Current->CurrentMission ? Players->Current->CurrentMission->GoalCount() : 0;
    Player.ClickCentreOf(*Sandbox.FindControl("Start"));
    if (!Player.WaitFor([] { return FormActive("Mission"); }, 5))
      return (void)Fail("the sandbox mission did not start");
    Player.Chord("QPS");
    if (!Player.WaitFor([] { return DialogReady("Message"); }, 5))
      return (void)Fail("the sandbox mission was never won");
    SandboxMessage = Gui->Dialog->FindControl("Caption")->Caption;
    Player.Screenshot("playthrough_sandbox_won");
    Player.ClickCentreOf(*Gui->Dialog->FindControl("OK"));
    if (!Player.WaitFor([] { return FormActive("Menu"); }, 5))
      return (void)Fail("no menu at the end");
    Player.MoveAway();
    Player.Screenshot("playthrough_menu");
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
    ProfileCount = static_cast<int>(Profiles.size());
    if (Current >= 0)
      for (int Scenario = 1; Scenario <= CampaignScenarioCount; ++Scenario)
        Stored.push_back(Profiles.at(Current)->GetProgress(Scenario));
    if (Current >= 0) {
      const TPlayer& Profile = *Profiles.at(Current);
      SandboxRetired =
          Profile.SandboxConfirmed && Profile.SandboxHelpShown && !Profile.SandboxMission;
    }
    LogWritten = fs::exists(Run.UserDir() + "Error.log");
  }

  static bool Fail(const std::string& What) {
    Failure = What;
    return false;
  }

  static inline std::string Failure, Script, Output;
  static inline std::vector<std::string> Awards;
  static inline std::vector<int> Skipped;  // the scenarios whose tutorial was skipped
  static inline std::string SandboxMessage;
  static inline int SandboxGoals = 0;
  static inline bool SandboxRetired = false;
  static inline std::vector<TProgress> Expected, Stored;
  static inline int ExitStatus = -1, ProfileCount = 0, LastAwards = 0;
  static inline bool LogWritten = false;
};

int CountOf(const std::vector<std::string>& Texts, const std::string& Text) {
  return static_cast<int>(std::count(Texts.begin(), Texts.end(), Text));
}

TEST_F(CampaignPlaythrough, EveryScenarioIsWonWithGoldAndTheCampaignCompletes) {
  ASSERT_EQ(Failure, "");
  ASSERT_EQ(Expected.size(), 24u);
  for (int Scenario = 1; Scenario <= 24; ++Scenario) {
    EXPECT_EQ(Expected[Scenario - 1].Completed, 1) << "scenario " << Scenario;
    EXPECT_EQ(Expected[Scenario - 1].Medal, 2) << "scenario " << Scenario;
  }
  EXPECT_EQ(Skipped, (std::vector<int>{2, 3, 4, 5, 6, 12}));
  EXPECT_EQ(CountOf(Awards, "sidAwardGold"), 24);
  EXPECT_EQ(CountOf(Awards, "sidCompletedGoldStars"), 1);
  EXPECT_EQ(CountOf(Awards, "sidComletedCampaign"), 1);
  EXPECT_EQ(Awards.size(), 26u);
}

TEST_F(CampaignPlaythrough, SandboxMissionIsSetUpWonAndRetired) {
  ASSERT_EQ(Failure, "");
  EXPECT_EQ(SandboxGoals, 1);
  // Won at once by a developer code, without medal times: the finishing time alone.
  EXPECT_EQ(SandboxMessage, "sidMsgSandboxSuccess\rsidResultFinished 0:00");
}

TEST_F(CampaignPlaythrough, RealProgramStoresTheWholeCampaign) {
  ASSERT_EQ(Failure, "");
  ASSERT_EQ(ExitStatus, 0) << Output;
  EXPECT_FALSE(LogWritten) << Output;
  EXPECT_EQ(ProfileCount, 1);
  ASSERT_EQ(Stored.size(), 24u);
  for (int Scenario = 1; Scenario <= 24; ++Scenario) {
    const TProgress& Got = Stored[Scenario - 1];
    const TProgress& Want = Expected[Scenario - 1];
    EXPECT_EQ(Got.Completed, 1) << "scenario " << Scenario;
    EXPECT_EQ(Got.Medal, 2) << "scenario " << Scenario;
    EXPECT_EQ(Got.TrophyWon, Want.TrophyWon) << "scenario " << Scenario;
    EXPECT_EQ(Got.TrophyIndex, Want.TrophyIndex) << "scenario " << Scenario;
  }
  EXPECT_TRUE(SandboxRetired);
}

TEST_F(CampaignPlaythrough, ScreensShowTheProgressAndTheAwards) {
  ASSERT_EQ(Failure, "");
  for (const std::string& Name : Shots()) ExpectLooksAsExpected(ShotFolder, Name);
}

}  // namespace
