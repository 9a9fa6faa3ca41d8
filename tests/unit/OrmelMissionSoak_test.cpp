// A long game on the town model as the mission screen plays it: one update per frame of
// 1/60 s, a player who keeps selecting panes, reading their texts and starting actions,
// ordering material and workers, buying licenses, and leaving, winning or losing missions
// (each end saves the profiles). Memory is sampled every minute of mission time; after the
// first minutes the peak must stay where it was, and nothing may be logged.
//
// PLOTSTEAD_SOAK_MINUTES sets the mission time (2 by default; 60 for the long run).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "game/OrmelMission.h"
#include "game/OrmelPlayers.h"
#include "support/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasurable = false;  // the sanitizer's quarantine grows on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryIsMeasurable = false;
#else
constexpr bool MemoryIsMeasurable = true;
#endif
#else
constexpr bool MemoryIsMeasurable = true;
#endif

constexpr int FramesPerMinute = 60 * 60;
constexpr float FrameTime = 1.0f / 60.0f;

// A figure of /proc/self/status in KB: VmRSS (now) or VmHWM (peak).
long StatusKb(const std::string& Field) {
  std::ifstream Status("/proc/self/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind(Field + ":", 0) == 0) return std::atol(Line.c_str() + Field.size() + 1);
  return -1;
}

struct TSample {
  int Minute;
  long RssKb, PeakKb;
};

// Plays missions one after another: campaign scenarios in turn, with a sandbox map between
// them, each left after MissionSeconds (two minutes at most, so that every path has run within the
// first minutes) unless it is won or lost before.
class TSoakPlayer {
 public:
  TSoakPlayer(TPlayers& Players, float MissionSeconds)
      : Players(Players), MissionSeconds(MissionSeconds) {}

  void Frame() {
    if (!Players.Current->CurrentMission) StartNext();
    TMission& M = *Players.Current->CurrentMission;
    M.Update(FrameTime);
    ReadPanels(M);
    if (++FrameInMission % 30 == 0) Act(M);
    if (M.GoalsReached || M.DeadlineExpired || M.Time >= MissionSeconds) End(M);
  }

  int Missions = 0, Actions = 0, Saves = 0;

 private:
  void StartNext() {
    TPlayer& P = *Players.Current;
    ++Missions;
    FrameInMission = 0;
    if (Missions % 3 == 0) {
      P.NewSandboxMission();
      P.SetupSandboxMission(25 + static_cast<int32_t>(Random() % 24));
      P.CommitSandboxMission();
      P.ContinueSandbox();
    } else {
      P.SelectScenario(1 + Missions % 24);
      P.StartCampaignMission();
    }
  }

  // What the status panels read every frame.
  void ReadPanels(const TMission& M) {
    M.GetStatsTexts(Stats);
    Time = M.GetTimeText();
    Goals = M.GetGoalsText();
  }

  // Every half second, what a busy player does.
  void Act(TMission& M) {
    if (M.StageIndex < static_cast<int32_t>(M.Stages.size()) && Random() % 8 == 0) M.NextStage();
    M.SelectPane(static_cast<int32_t>(Random() % 5), static_cast<int32_t>(Random() % 5));
    for (int Slot = 0; M.SelectedPane && Slot < 13; ++Slot) {  // some panes cannot be selected
      M.HoveredAction = Slot;
      M.GetInfoTexts(Info);
      if (M.SelectedPane->CanStartAction(Slot) && Random() % 3 == 0) {
        M.SelectedPane->StartAction(Slot);
        ++Actions;
        break;
      }
    }
    M.HoveredAction = -1;
    M.GetInfoTexts(Info);
    if (M.Material < 200 && M.CanOrderMaterial()) M.OrderMaterial();
    if (M.FreeWorkers == 0 && M.CanTrainWorker()) M.TrainWorker();
    const int32_t License = 1 + static_cast<int32_t>(Random() % (LicenseCount - 1));
    M.HoveredLicense = License;
    M.GetLicenseText();
    if (M.LicenseState(License) == 0) M.BuyLicense(License);
    if (M.Money < 500 && FrameInMission % (60 * 60) == 0) M.ApplyCheat(1);
  }

  // Won, lost or left: the profile keeps what the end dialog or the leave button stores,
  // and the profiles are saved as the mission screen saves them.
  void End(TMission& M) {
    TPlayer& P = *Players.Current;
    if (&M == P.SandboxMission.get()) {
      P.RetireSandboxMission();
    } else if (M.GoalsReached) {
      P.RecordAwards(M.Scenario, P.ComputeAwards(M));
    } else {
      P.RetireCampaignMission();
    }
    P.CurrentMission = nullptr;
    Players.Save();
    ++Saves;
  }

  TPlayers& Players;
  float MissionSeconds;
  int FrameInMission = 0;
  std::mt19937 Random{7};
  TStats Stats;
  TInfoStrings Info;
  std::string Time, Goals;
};

class MissionSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / ("plotstead-soak-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root);
    SavesFolder = Root.string() + "/";
    ErrorLog = std::make_unique<TErrorLog>();
    Platform = &Fake;
    Register = TRegister{};
    Register.Deadline = true;
    std::ifstream Table(PLOTSTEAD_SOURCE_DIR "/content/Languages/English/Language.txt");
    std::stringstream Content;
    Content << Table.rdbuf();
    ParseLanguageText(Content.str());
    ApplyNumberSymbols();
    SeedMissionRandom(5);
  }
  void TearDown() override {
    Platform = nullptr;
    ErrorLog.reset();
    fs::remove_all(Root);
  }
  fs::path Root;
  TFakePlatform Fake;
};

TEST_F(MissionSoak, LongPlayKeepsMemoryFlatAndLogsNothing) {
  const char* Setting = std::getenv("PLOTSTEAD_SOAK_MINUTES");
  const int Minutes = Setting ? std::max(2, std::atoi(Setting)) : 2;
  // Long runs let the town settle for five minutes; the short one for half its time.
  const int SettledMinute = std::min(5, Minutes / 2);
  std::vector<TSample> Samples;
  {
    TPlayers Profiles;
    TSoakPlayer Player(Profiles, std::min(120.0f, Minutes * 60.0f / 6.0f));
    for (int Minute = 1; Minute <= Minutes; ++Minute) {
      for (int Frame = 0; Frame < FramesPerMinute; ++Frame) Player.Frame();
      Samples.push_back({Minute, StatusKb("VmRSS"), StatusKb("VmHWM")});
      std::printf("minute %3d: RSS %ld KB, peak %ld KB, missions %d, actions %d, saves %d\n",
                  Minute, Samples.back().RssKb, Samples.back().PeakKb, Player.Missions,
                  Player.Actions, Player.Saves);
    }
    EXPECT_GE(Player.Missions, 6);
    EXPECT_GE(Player.Actions, Minutes * 20);
  }
  EXPECT_EQ(ErrorLog->Lines, std::vector<std::string>{});
  if (!MemoryIsMeasurable) return;
  const TSample& Settled = Samples[SettledMinute - 1];
  for (const TSample& Later : Samples)
    if (Later.Minute > SettledMinute)
      EXPECT_LE(Later.PeakKb, Settled.PeakKb) << "peak memory grew by minute " << Later.Minute;
}

}  // namespace
