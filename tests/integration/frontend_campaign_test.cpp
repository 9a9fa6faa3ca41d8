// The campaign, preview and sandbox screens through the real program: a player reaches every
// one of them from the menu with the mouse, starts, leaves and replaces missions, and each
// profile file the game writes on the way reads back with the game's own loader. Screenshots
// of the screens are compared with the committed pictures and stay in
// build/frontend-screenshots/ for review.
#include <gtest/gtest.h>

#include <functional>

#include "frontend_pictures.h"
#include "frontend_support.h"
#include "game/OrmelRecords.h"

namespace {

namespace fs = std::filesystem;
using namespace FrontEndScript;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";

// Places of the controls in the 1280 x 800 layout.
const char* const MenuCampaign = "click 640 535\n";
const char* const MenuSandbox = "click 640 610\n";
const char* const CampaignStart = "click 530 760\n";
const char* const PreviewSelectOrNew = "click 640 760\n";
const char* const SandboxNextMap = "click 1160 560\n";
const char* const SandboxAddGoal = "click 940 120\n";
const char* const SandboxSetDeadline = "click 120 120\n";
const char* const SandboxStart = "click 420 760\n";
const char* const InputOK = "click 640 500\n";
const char* const MoneyGoal = "click 395 172\n";  // goal 1, which takes a target
const char* const ParkGoal = "click 885 472\n";   // goal 31, which does not
// The mouse where it points at nothing, so that no control is drawn hovered.
const char* const MouseAway = "move 1275 795\nwait 2\n";

std::string IconOf(int Scenario) {
  const int I = (Scenario - 1) % 12;
  const int Left = 37 + 95 * I + (I >= 4 ? 40 : 0) + (I >= 8 ? 40 : 0);
  return "click " + std::to_string(Left + 40) + " " + (Scenario <= 12 ? "300" : "640") + "\n";
}

// White pixels of the lettering on the caption's plaque in the screenshot Name; the plaque
// alone is dark.
int CaptionLetteringPixels(const std::string& Name) {
  const TImagePixels Picture = ReadImageFile(ShotFolder + Name + ".png");
  const double Scale = Picture.Width / 1280.0;
  int White = 0;
  for (int Y = int(90 * Scale); Y < int(130 * Scale); ++Y)
    for (int X = int(470 * Scale); X < int(810 * Scale); ++X) {
      const uint32_t P = Picture.Pixels[size_t(Y) * Picture.Width + X];
      White += ((P >> 16) & 0xFF) > 220 && ((P >> 8) & 0xFF) > 220 && (P & 0xFF) > 220;
    }
  return White;
}

std::string Shot(const std::string& Name) {
  return std::string(MouseAway) + "screenshot " + ShotFolder + Name + ".png\n";
}

// From the mission screen's first frame: the start message is closed, and leaving is
// confirmed, which saves the profiles and goes back to the menu.
const std::string PlayThenLeave =
    "wait 80\nkey Enter\nwait 40\nkey Escape\nwait 30\nkey Enter\n" + std::string(ScreenChange);

class CampaignScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(ShotFolder);
    Run.StartWindowed();
  }

  // A profile "Anna" whose progress Prepare sets, alone in the profile file.
  void WriteProfile(const std::function<void(TPlayer&)>& Prepare) {
    std::vector<std::unique_ptr<TPlayer>> List;
    List.push_back(std::make_unique<TPlayer>("Anna"));
    Prepare(*List[0]);
    const std::vector<uint8_t> Bytes = EncodePlayers(List, 0);
    Run.Write(Run.UserDir() + "Saves/Players.sav", std::string(Bytes.begin(), Bytes.end()));
  }
  // Plays the script from the start to the menu, and ends by closing the window.
  void Play(const std::string& Steps) {
    ASSERT_EQ(Run.Play(ToMenu + Steps + "quit\n"), 0) << Run.Output;
  }
  // The profile as the game loads it.
  std::unique_ptr<TPlayer> Saved() {
    int32_t Current = 0;
    auto List = Run.Profiles(Current);
    if (List.size() != 1) return nullptr;
    return std::move(List[0]);
  }
  static void Complete(TPlayer& Player, int32_t Scenario, uint8_t Medal, bool Trophy) {
    TProgress Record = Player.GetProgress(Scenario);
    Record.Completed = 1;
    Record.Medal = Medal;
    Record.TrophyWon = Trophy;
    Player.SetProgress(Scenario, Record);
  }

  TFrontEndRun Run;
};

TEST_F(CampaignScreens, ProgressShowsInTheScenarioIcons) {
  WriteProfile([](TPlayer& Player) {
    Complete(Player, 1, 2, false);
    Complete(Player, 2, 1, false);
    Complete(Player, 3, 0, false);
    Complete(Player, 4, 2, false);
    Complete(Player, 5, 2, true);
    Complete(Player, 6, 1, false);
    Complete(Player, 9, 0, true);
  });
  Play(MenuCampaign + std::string(ScreenChange) + Shot("campaign"));
  ExpectLooksAsExpected(ShotFolder, "campaign");
}

// The briefing of the scenario under the mouse, over the other row of chapters, with the
// player's medal and best time; and over a trophy, the briefing that says what wins it.
TEST_F(CampaignScreens, BriefingShowsUnderTheMouseAndOverTheTrophies) {
  for (const char* Language : {"English", "German"}) {
    SCOPED_TRACE(Language);
    Run.ExtraArguments = std::string("--language ") + Language;
    WriteProfile([](TPlayer& Player) {
      for (int32_t Scenario = 1; Scenario <= 4; ++Scenario) Complete(Player, Scenario, 2, false);
      Complete(Player, 5, 1, true);
    });
    TRecords Records;
    Records.Keep("Anna", "C5", 95);
    const std::vector<uint8_t> Bytes = Records.Encode();
    Run.Write(Run.UserDir() + "Saves/Records.sav", std::string(Bytes.begin(), Bytes.end()));
    const std::string Briefing = std::string("briefing_") + Language;
    const std::string Trophy = std::string("briefing_trophy_") + Language;
    Play(MenuCampaign + std::string(ScreenChange) + "move 497 300\nwait 2\nscreenshot " +
         ShotFolder + Briefing + ".png\nmove 497 500\nwait 2\nscreenshot " + ShotFolder +
         Trophy + ".png\n");
    ExpectLooksAsExpected(ShotFolder, Briefing);
    ExpectLooksAsExpected(ShotFolder, Trophy);
  }
}

TEST_F(CampaignScreens, CampaignMissionsAreStartedContinuedAndReplaced) {
  WriteProfile([](TPlayer& Player) { Complete(Player, 1, 0, false); });

  // The first scenario not yet won is chosen.
  Play(MenuCampaign + std::string(ScreenChange) + CampaignStart + PlayThenLeave);
  auto Player = Saved();
  ASSERT_NE(Player, nullptr);
  ASSERT_NE(Player->CampaignMission, nullptr);
  EXPECT_EQ(Player->CampaignMission->Scenario, 2);
  EXPECT_EQ(Player->GetProgress(1).Completed, 1);

  // Campaign now leads to the preview; choosing another scenario replaces the mission.
  Play(MenuCampaign + std::string(ScreenChange) + Shot("preview") + PreviewSelectOrNew +
       DialogFade + "key Enter\n" + ScreenChange + IconOf(1) + CampaignStart + PlayThenLeave);
  Player = Saved();
  ASSERT_NE(Player, nullptr);
  ASSERT_NE(Player->CampaignMission, nullptr);
  EXPECT_EQ(Player->CampaignMission->Scenario, 1);
  EXPECT_EQ(Player->SelectedScenario, 1);
  ExpectLooksAsExpected(ShotFolder, "preview");
  EXPECT_GT(CaptionLetteringPixels("preview"), 300) << "the caption names the scenario";
}

TEST_F(CampaignScreens, SandboxIsSetUpPlayedPreviewedAndStartedAfresh) {
  WriteProfile([](TPlayer&) {});

  // The sandbox query, then the sandbox's own help on the first visit.
  Play(MenuSandbox + std::string(DialogFade) + "key Enter\n" + ScreenChange + DialogFade +
       "key Escape\n" + DialogFade + SandboxNextMap + SandboxAddGoal + DialogFade + MoneyGoal +
       DialogFade + "type 250000\n" + InputOK + DialogFade + SandboxAddGoal + DialogFade +
       Shot("goal") + ParkGoal + DialogFade + SandboxSetDeadline + DialogFade + "type 1:30\n" +
       InputOK + DialogFade + Shot("sandbox") + SandboxStart + PlayThenLeave);
  auto Player = Saved();
  ASSERT_NE(Player, nullptr);
  EXPECT_EQ(Player->SandboxConfirmed, 1);
  EXPECT_EQ(Player->SandboxHelpShown, 1);
  ASSERT_NE(Player->SandboxMission, nullptr);
  const TMission& Sandbox = *Player->SandboxMission;
  EXPECT_EQ(Sandbox.Scenario, 26);
  EXPECT_EQ(Sandbox.Deadline, 90 * 60);
  ASSERT_EQ(Sandbox.GoalCount(), 2);
  EXPECT_EQ(Sandbox.Goals[1].Kind, gkMoney);
  EXPECT_EQ(Sandbox.Goals[1].Target, 250000);
  EXPECT_EQ(Sandbox.Goals[2].Kind, gkPark);
  ExpectLooksAsExpected(ShotFolder, "goal");
  ExpectLooksAsExpected(ShotFolder, "sandbox");
  EXPECT_GT(CaptionLetteringPixels("sandbox"), 150) << "the caption names the map";

  // Sandbox now leads to the preview of that mission; "New" sets up a fresh one.
  Play(MenuSandbox + std::string(ScreenChange) + Shot("preview_sandbox") + PreviewSelectOrNew +
       DialogFade + "key Enter\n" + ScreenChange + SandboxStart + PlayThenLeave);
  Player = Saved();
  ASSERT_NE(Player, nullptr);
  ASSERT_NE(Player->SandboxMission, nullptr);
  EXPECT_EQ(Player->SandboxMission->Scenario, 25);
  EXPECT_EQ(Player->SandboxMission->GoalCount(), 0);
  EXPECT_EQ(Player->SandboxMission->Deadline, 0);
  ExpectLooksAsExpected(ShotFolder, "preview_sandbox");
  EXPECT_GT(CaptionLetteringPixels("preview_sandbox"), 150) << "the caption names the map";
}

}  // namespace
