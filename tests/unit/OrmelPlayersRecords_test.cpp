// Best finishing times: kept per profile and mission, in "Records.sav" beside "Players.sav".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/EngineRegister.h"
#include "engine/text/EngineLanguages.h"
#include "game/OrmelPlayers.h"
#include "game/OrmelRecords.h"
#include "support/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the record tests, also reused by the chart-sample tests below. It gives each test an
// empty save folder under the system temp directory and resets every global the profile code
// reads: the save folder, the error log, the platform, the default player name and the register.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps concurrent test processes apart, and removing the
    // folder first clears anything left there by an earlier run with the same id.
    Root = fs::temp_directory_path() / ("plotstead-records-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root);
    // The trailing slash matters because file names are appended to SavesFolder by plain string
    // concatenation, as SaveOntoAFullDisk does with SavesFolder + "Players.sav".
    SavesFolder = Root.string() + "/";
    ErrorLog = std::make_unique<TErrorLog>();
    Platform = &Fake;
    Strings[sidDefaultPlayerName] = "Player";
    Register = TRegister{};
    Register.Deadline = true;
  }
  void TearDown() override {
    // The global pointer is cleared before the fixture and its Fake member are destroyed, so it
    // never points at a dead object.
    Platform = nullptr;
    ErrorLog.reset();
    fs::remove_all(Root);
  }
  // A won campaign mission of scenario N at Seconds of mission time.
  static void Win(TPlayers& P, int32_t Scenario, float Seconds) {
    P.Current->SelectScenario(Scenario);
    P.Current->StartCampaignMission();
    P.Current->CampaignMission->Time = Seconds;
    // KeepFinish stores the record on disk by itself: FinishesKeepTheFastest reads it back through
    // a second TPlayers while the first is still alive and has not called Save.
    P.KeepFinish(*P.Current->CampaignMission);
  }
  // Lists the copies set aside when Records.sav fails to load; only the prefix is matched, so any
  // suffix after "damaged-" counts.
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> Found;
    for (const auto& Entry : fs::directory_iterator(Root))
      if (Entry.path().filename().string().rfind("Records.sav.damaged-", 0) == 0)
        Found.push_back(Entry.path());
    return Found;
  }

  fs::path Root;
  TFakePlatform Fake;
};

// Each finish against the best before it, and what is kept (also after a restart).
TEST_F(Records, FinishesKeepTheFastest) {
  // PreviousBest of -1 means there was no record yet, and BestAfter is the whole number of seconds
  // kept afterwards.
  struct TCase {
    const char* What;
    float Seconds;
    int32_t PreviousBest;
    bool NewBest;
    int32_t BestAfter;
  };
  // Records are kept in whole seconds: 95.7 s is stored as 95, so a later 95.2 s ties it and is
  // not a new best. A first finish reports NewBest false even though it sets the record.
  const TCase Cases[] = {
      {"first finish", 95.7f, -1, false, 95},
      {"slower", 120.0f, 95, false, 95},
      {"as fast", 95.2f, 95, false, 95},
      {"faster", 61.0f, 95, true, 61},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    // Each round builds a new TPlayers that loads what earlier rounds kept, so the cases depend on
    // their order: "slower" is judged against the 95 left by "first finish".
    TPlayers P;
    // The lambda only serves to bind a reference to the mission that the started campaign slot now
    // owns.
    TMission& Mission = [&]() -> TMission& {
      P.Current->SelectScenario(3);
      P.Current->StartCampaignMission();
      return *P.Current->CampaignMission;
    }();
    Mission.Time = C.Seconds;
    const TFinish Finish = P.JudgeFinish(Mission);
    EXPECT_EQ(Finish.PreviousBest, C.PreviousBest);
    EXPECT_EQ(Finish.NewBest, C.NewBest);
    P.KeepFinish(Mission);
    // A second TPlayers loads from disk, so this checks what was written rather than what is held
    // in memory.
    TPlayers Again;
    EXPECT_EQ(Again.Records.Best(Again.Current->Name, "C3"), C.BestAfter);
  }
  // Checked once after all rounds: no round may log an error.
  EXPECT_TRUE(ErrorLog->Lines.empty());
}

TEST_F(Records, KeptPerProfileScenarioAndSandboxGoals) {
  TPlayers P;
  P.AddOrSelect("Anna");
  Win(P, 1, 50);
  P.AddOrSelect("Ben");
  Win(P, 1, 70);
  Win(P, 2, 80);
  EXPECT_EQ(P.Records.Best("Anna", "C1"), 50);
  EXPECT_EQ(P.Records.Best("Ben", "C1"), 70);
  EXPECT_EQ(P.Records.Best("Ben", "C2"), 80);

  // A sandbox map: the same goals in another order share a record, other goals do not.
  TMission A(P.Current), B(P.Current), C(P.Current);
  // Scenario numbers beyond CampaignScenarioCount are sandbox maps; CampaignScenarioCount + 4
  // gives a key that starts with "S4", as the last check shows, while campaign keys look like
  // "C3".
  for (TMission* M : {&A, &B, &C}) M->Setup(CampaignScenarioCount + 4);
  A.AddGoal(true, gkMoney, 5000);
  A.AddGoal(true, gkResidents, 40);
  B.AddGoal(true, gkResidents, 40);
  B.AddGoal(true, gkMoney, 5000);
  C.AddGoal(true, gkMoney, 6000);
  // The order in which goals are added does not change the key, but a goal's value does: 5000 and
  // 6000 money give different keys.
  EXPECT_EQ(TRecords::MissionKey(A), TRecords::MissionKey(B));
  EXPECT_NE(TRecords::MissionKey(A), TRecords::MissionKey(C));
  // rfind with position 0 only looks for a match at the start, so this is a prefix test.
  EXPECT_NE(TRecords::MissionKey(A).rfind("S4", 0), std::string::npos);
}

TEST_F(Records, DamagedFileIsKeptAsideAndPlayGoesOn) {
  {
    std::ofstream File(Root / "Records.sav", std::ios::binary);
    // Any content that fails to load as records will do here; the test only relies on the load
    // failing.
    File << "PSRC\x01\x00\x00\x00\xff\xff";
  }
  TPlayers P;
  // The failed load leaves an empty record set, exactly one copy set aside and exactly one log
  // line that names the file.
  EXPECT_EQ(P.Records.Count(), 0u);
  ASSERT_EQ(DamagedFiles().size(), 1u);
  ASSERT_EQ(ErrorLog->Lines.size(), 1u);
  EXPECT_NE(ErrorLog->Lines[0].find("Failed to load records"), std::string::npos);
  EXPECT_NE(ErrorLog->Lines[0].find("Records.sav"), std::string::npos);
  // After a win a fresh Records.sav is written and reloads correctly, while the copy set aside
  // stays alone: no second copy appears.
  Win(P, 1, 42);
  TPlayers Again;
  EXPECT_EQ(Again.Records.Best(Again.Current->Name, "C1"), 42);
  EXPECT_EQ(DamagedFiles().size(), 1u);
}

TEST_F(Records, DeletingAProfileDeletesItsRecords) {
  {
    TPlayers P;
    P.AddOrSelect("Anna");
    Win(P, 1, 50);
    P.AddOrSelect("Ben");
    Win(P, 1, 60);
    P.AddOrSelect("Anna");
    // Deleting the selected profile also drops its records, so Best for that name returns -1 after
    // the reload.
    P.DeleteCurrent();
    P.Save();
  }
  TPlayers Again;
  EXPECT_EQ(Again.Records.Best("Anna", "C1"), -1);
  EXPECT_EQ(Again.Records.Best("Ben", "C1"), 60);
  // A new profile of the same name starts without records.
  Again.AddOrSelect("Anna");
  // The lambda starts a campaign mission on the re-added profile and passes its pointer, so
  // JudgeFinish looks up a profile that has no records.
  EXPECT_EQ(Again.JudgeFinish(*[&] {
              Again.Current->StartCampaignMission();
              return Again.Current->CampaignMission.get();
            }()).PreviousBest,
            -1);
}

// Records live in their own file, so a win must not change the size of Players.sav. The campaign
// mission is retired first so that the mission slots are empty again, as they were for the first
// save.
TEST_F(Records, PlayersFileKeepsItsLayout) {
  TPlayers P;
  P.Save();
  const auto Before = fs::file_size(Root / "Players.sav");
  Win(P, 1, 50);
  P.Current->RetireCampaignMission();
  P.Save();
  EXPECT_EQ(fs::file_size(Root / "Players.sav"), Before);
  EXPECT_TRUE(fs::exists(Root / "Records.sav"));
}

}  // namespace

// ---- The chart's samples, in "Samples.sav" ----------------------------------------------------

namespace {

// The same fixture as Records under a separate suite name for the chart-sample tests.
class Samples : public Records {};

TEST_F(Samples, SurviveASaveAndARestoreOfTheMission) {
  std::vector<TTownSample> Taken;
  {
    TPlayers P;
    P.Current->SelectScenario(3);
    P.Current->StartCampaignMission();
    TMission& M = *P.Current->CampaignMission;
    const TTownSample* Before = M.Samples.data();
    // 60 × 32 frames of 1/60 s give 32 s of mission time, so samples fall at 0, 5, 10, 15, 20, 25
    // and 30 s, which makes seven.
    for (int Frame = 0; Frame < 60 * 32; ++Frame) M.Update(1.0f / 60);
    ASSERT_EQ(M.Samples.size(), 7u);  // the start, then a payout every 5 s
    // An unchanged data pointer shows that the sample storage was reserved ahead and never
    // reallocated while sampling.
    EXPECT_EQ(M.Samples.data(), Before) << "sampling allocated";
    EXPECT_EQ(M.Samples[0].Time, 0.0f);
    EXPECT_EQ(M.Samples[0].Money, ScenarioInfos[3].Money);
    EXPECT_NEAR(M.Samples[1].Time, 5.0f, 0.02f);
    EXPECT_EQ(M.Samples.back().Money, M.Money);
    Taken = M.Samples;
    P.Save();
  }
  TPlayers Again;
  ASSERT_NE(Again.Current->CampaignMission, nullptr);
  // The samples come back equal after the reload, so the Save above wrote them and loading a
  // profile restores them into the mission.
  EXPECT_EQ(Again.Current->CampaignMission->Samples, Taken);

  // A mission set up anew starts its chart afresh, and the file follows.
  Again.Current->StartCampaignMission();
  // Starting the mission again resets its chart to the single start sample, and the save that
  // follows must overwrite the longer chart on disk.
  EXPECT_EQ(Again.Current->CampaignMission->Samples.size(), 1u);
  Again.Save();
  TPlayers Third;
  EXPECT_EQ(Third.Current->CampaignMission->Samples.size(), 1u);
  EXPECT_TRUE(ErrorLog->Lines.empty());
}

TEST_F(Samples, DamagedFileIsKeptAsideAndTheMissionGoesOn) {
  {
    TPlayers P;
    P.Current->StartCampaignMission();
    // Twelve seconds of frames give the mission a few samples, so Samples.sav has content to
    // damage.
    for (int Frame = 0; Frame < 60 * 12; ++Frame) P.Current->CampaignMission->Update(1.0f / 60);
    P.Save();
  }
  {
    // Opening an ofstream with in as well as out does not truncate, so only the four bytes at
    // offset 8 are overwritten and the rest of the file stays intact.
    std::ofstream File(Root / "Samples.sav", std::ios::binary | std::ios::in);
    File.seekp(8);
    File << "\xff\xff\xff\x7f";
  }
  TPlayers Again;
  ASSERT_NE(Again.Current->CampaignMission, nullptr);
  // The mission still loads, only without samples. Players.sav stays in place, so a damaged chart
  // file does not count against the profiles file.
  EXPECT_TRUE(Again.Current->CampaignMission->Samples.empty());
  ASSERT_EQ(ErrorLog->Lines.size(), 1u);
  EXPECT_NE(ErrorLog->Lines[0].find("Failed to load chart samples"), std::string::npos);
  EXPECT_TRUE(fs::exists(Root / "Players.sav"));
}

TEST_F(Samples, AFullChartThinsOutInPlace) {
  TPlayers P;
  P.Current->StartCampaignMission();
  TMission& M = *P.Current->CampaignMission;
  const TTownSample* Before = M.Samples.data();
  // Each 5.01 s update passes one payout, so MaxTownSamples + 10 updates overflow the chart. The
  // chart thins out instead of growing: its size stays within the limit and above half of it, the
  // buffer is not reallocated, and the times stay strictly increasing.
  for (int Payout = 0; Payout < int(MaxTownSamples) + 10; ++Payout) M.Update(5.01f);
  EXPECT_LE(M.Samples.size(), MaxTownSamples);
  EXPECT_GT(M.Samples.size(), MaxTownSamples / 2);
  EXPECT_EQ(M.Samples.data(), Before);
  for (size_t I = 1; I < M.Samples.size(); ++I) EXPECT_LT(M.Samples[I - 1].Time, M.Samples[I].Time);
}

}  // namespace
