/*
 * Tests the profile list and its file, Players.sav: first start, adding, selecting and deleting
 * profiles, the settings pushed into the global Register, the campaign, sandbox and spare mission
 * slots, and the exact byte layout of a save. Most tests cover save safety. A save writes only
 * bytes that changed and keeps a .bak copy. A file that fails to load is moved aside with one log
 * line, or replaced by the backup. A failed write leaves the old file and throws. The last two
 * tests fork a child that is killed mid-save or saves onto a full tmpfs mounted in a private
 * namespace.
 */
#include "game/OrmelPlayers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/audio/EngineAudio.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "game/OrmelMissionStream.h"
#include "support/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

// If the file is missing the stream fails and the result is an empty vector, which the tests
// compare against.
std::vector<uint8_t> ReadBytes(const fs::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(File), {});
}

void WriteBytes(const fs::path& Path, const std::vector<uint8_t>& Bytes) {
  // trunc ensures that shorter content fully replaces a longer file.
  std::ofstream File(Path, std::ios::binary | std::ios::trunc);
  File.write(reinterpret_cast<const char*>(Bytes.data()),
             static_cast<std::streamsize>(Bytes.size()));
}

class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / ("plotstead-players-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root);
    SavesFolder = Root.string() + "/";
    ErrorLog = std::make_unique<TErrorLog>();
    Platform = &Fake;
    Strings[sidDefaultPlayerName] = "Player";
    Register = TRegister{};
    Register.Deadline = true;
    // A fixed seed makes the missions built by tests repeatable, which the byte-for-byte
    // comparisons of saves rely on.
    SeedMissionRandom(12);
  }
  void TearDown() override {
    Platform = nullptr;
    ErrorLog.reset();
    fs::remove_all(Root);
  }
  fs::path SaveFile() const { return Root / "Players.sav"; }
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> Found;
    for (const auto& Entry : fs::directory_iterator(Root))
      if (Entry.path().filename().string().rfind("Players.sav.damaged-", 0) == 0)
        Found.push_back(Entry.path());
    return Found;
  }
  // Two profiles with missions in both slots, the second current.
  std::vector<uint8_t> TwoProfiles() {
    TPlayers P;
    P.AddOrSelect("Anna");
    TPlayer& Anna = *P.Current;
    Anna.Difficulty = -1;
    Anna.DeadlineOn = 0;
    Anna.SfxVolume = 3;
    Anna.MusicVolume = 10;
    Anna.SelectScenario(2);
    Anna.StartCampaignMission();
    Anna.CampaignMission->StageIndex = 6;
    // Stage 6 plus NextStage gives stage 7, the value FileRoundTrip expects after reloading.
    Anna.CampaignMission->NextStage();
    Anna.CampaignMission->SelectPane(1, 3);
    Anna.NewSandboxMission();
    Anna.SetupSandboxMission(30);
    Anna.CommitSandboxMission();
    Anna.SetProgress(1, TProgress{1, 2, 1, -1});
    Anna.SandboxConfirmed = 1;
    // This TPlayers also saves again when it is destroyed on return; the bytes returned are what
    // later tests compare against and patch.
    P.Save();
    return ReadBytes(SaveFile());
  }
  fs::path Root;
  TFakePlatform Fake;
};

TEST_F(Profiles, FirstStartMakesOneProfileForTheAccount) {
  for (const char* User : {"tester", ""}) {
    // An empty account name makes the new profile take the "Player" string from Strings; the save
    // is removed after each round so the next round is again a first start.
    Fake.User = User;
    {
      TPlayers P;
      ASSERT_EQ(P.Count(), 1);
      EXPECT_EQ(P.Current->Name, *User ? User : "Player");
      EXPECT_EQ(P.Current->Difficulty, 0);
      EXPECT_EQ(P.Current->DeadlineOn, 1);
      EXPECT_TRUE(P.Current->IsScenarioOpen(1));
      EXPECT_FALSE(P.Current->IsScenarioOpen(2));
      EXPECT_TRUE(ErrorLog->Lines.empty());
    }
    fs::remove(SaveFile());
  }
  // With no platform at all the name falls back to the same default string.
  Platform = nullptr;
  TPlayers P;
  EXPECT_EQ(P.Current->Name, "Player");
}

TEST_F(Profiles, NewProfileProgress) {
  // The register's difficulty and deadline do not reach a new profile, which keeps 0 and 1, but
  // its sound volume does, as the check for 4 shows.
  Register.Difficulty = 1;
  Register.Deadline = false;
  Register.SfxVolume = 4;
  const TPlayer Anna("Anna");
  EXPECT_EQ(Anna.Difficulty, 0);
  EXPECT_EQ(Anna.DeadlineOn, 1);
  EXPECT_EQ(Anna.SfxVolume, 4);
  // The expected trophy index for each of the 24 scenarios of a new profile; the first four carry
  // -1 and start with the trophy won, so TrophyCount is 4.
  const int8_t Trophies[] = {-1, -1, -1, -1, 0, 12, 9,  5,  13, 8,  3,  18,
                             1,  4,  17, 11, 2, 6,  14, 15, 7,  19, 16, 10};
  for (int N = 1; N <= 24; ++N) {
    EXPECT_EQ(Anna.GetProgress(N).TrophyIndex, Trophies[N - 1]) << N;
    EXPECT_EQ(Anna.GetProgress(N).TrophyWon, N <= 4) << N;
  }
  EXPECT_EQ(Anna.TrophyCount(), 4);
  // Only the exact name opens every scenario as completed; the same letters in lower case leave
  // scenario 2 closed.
  const TPlayer Zuk("ZUK"), Other("zuk");
  for (int N = 1; N <= 24; ++N) EXPECT_TRUE(Zuk.GetProgress(N).Completed);
  EXPECT_EQ(Zuk.GoldCount(), 0);
  EXPECT_FALSE(Other.IsScenarioOpen(2));
}

TEST_F(Profiles, ScenarioChoiceAndOpening) {
  TPlayer P("Anna");
  for (int N = 1; N <= 5; ++N) P.SetProgress(N, TProgress{1, 0, 0, 0});
  P.SelectScenario(0);
  EXPECT_EQ(P.SelectedScenario, 6);
  P.SelectScenario(9);
  EXPECT_EQ(P.SelectedScenario, 9);
  for (int N = 1; N <= 23; ++N) P.SetProgress(N, TProgress{1, 1, 0, 0});
  P.SelectScenario(-4);
  EXPECT_EQ(P.SelectedScenario, 24);
  EXPECT_EQ(P.SilverCount(), 23);
  TPlayer Q("Bo");
  // Completing scenario 6 opens 7 but not 8. Scenario 25 lies beyond the 24 scenarios and is never
  // open.
  Q.SetProgress(6, TProgress{1, 0, 0, 0});
  EXPECT_TRUE(Q.IsScenarioOpen(7));
  EXPECT_TRUE(Q.IsScenarioOpen(6));
  EXPECT_FALSE(Q.IsScenarioOpen(8));
  EXPECT_FALSE(Q.IsScenarioOpen(25));
}

TEST_F(Profiles, SelectingAddingAndDeleting) {
  TPlayers P;  // "tester"
  P.AddOrSelect("Anna");
  P.Current->Difficulty = 1;
  P.Current->DeadlineOn = 0;
  P.AddOrSelect("Bo");
  // Adding straight to the list makes a second profile with a duplicate name; AddOrSelect then
  // picks the last match, index 3, after the account profile, the first Anna and Bo.
  P.List.push_back(std::make_unique<TPlayer>("Anna"));
  P.AddOrSelect("Anna");
  EXPECT_EQ(P.IndexOf(P.Current), 3);  // the last of that name
  EXPECT_TRUE(P.Exists("Bo"));
  // Names are compared case-sensitively.
  EXPECT_FALSE(P.Exists("bo"));
  // An index past the end leaves the selection unchanged.
  P.SelectIndex(7);
  EXPECT_EQ(P.IndexOf(P.Current), 3);
  TAudio Silent;
  // Audio points at the local TAudio only while selecting and is cleared before that object goes
  // out of scope.
  Audio = &Silent;
  P.List[1]->SfxVolume = 3;
  P.List[1]->MusicVolume = 9;
  P.SelectIndex(1);
  Audio = nullptr;
  EXPECT_EQ(Register.Difficulty, 1);
  EXPECT_FALSE(Register.Deadline);
  EXPECT_EQ(Register.SfxVolume, 3);
  EXPECT_EQ(Register.MusicVolume, 9);
  // Deleting the selected profile falls back to the account profile and pushes its settings into
  // Register: deadline on and difficulty 0.
  P.DeleteCurrent();
  EXPECT_EQ(P.Count(), 3);
  EXPECT_EQ(P.Current->Name, "tester");
  EXPECT_TRUE(Register.Deadline);
  EXPECT_EQ(Register.Difficulty, 0);
  while (P.Count() > 1) P.DeleteCurrent();
  P.DeleteCurrent();  // the last profile stays
  EXPECT_EQ(P.Count(), 1);
  EXPECT_NE(P.Current, nullptr);
}

TEST_F(Profiles, MissionSlots) {
  TPlayer P("Anna");
  P.SelectScenario(3);
  P.StartCampaignMission();
  TMission* Campaign = P.CurrentMission;
  EXPECT_EQ(Campaign->Scenario, 3);
  P.NewSandboxMission();
  P.SetupSandboxMission(26);
  P.CurrentMission->SelectPane(2, 2);
  // Committing moves the spare mission into the sandbox slot, leaves the spare slot empty and
  // clears the selected pane.
  P.CommitSandboxMission();
  EXPECT_EQ(P.SpareMission, nullptr);
  EXPECT_EQ(P.SandboxMission->SelectedPane, nullptr);
  P.ContinueCampaign();
  EXPECT_EQ(P.CurrentMission, Campaign);
  // A retired campaign mission is kept as the spare so the closing screen can still show it; the
  // second retire below frees it and clears CurrentMission.
  P.RetireCampaignMission();
  EXPECT_FALSE(P.HasCampaignMission());
  EXPECT_EQ(P.SpareMission.get(), Campaign);  // still shown by the closing screen
  P.ContinueSandbox();
  P.RetireSandboxMission();
  EXPECT_FALSE(P.HasSandboxMission());
  P.RetireCampaignMission();  // frees the mission the screen showed: no dangling pointer
  EXPECT_EQ(P.CurrentMission, nullptr);
}

TEST_F(Profiles, StateThatWouldNotLoadIsNeverWritten) {
  const std::vector<uint8_t> Good = TwoProfiles();
  TPlayers P;
  // A sandbox mission committed before a map was chosen is dropped from the save, while the
  // campaign mission from TwoProfiles is kept.
  P.Current->NewSandboxMission();  // committed before any map was chosen
  P.Current->CommitSandboxMission();
  P.Save();
  {
    TPlayers Loaded;
    EXPECT_FALSE(Loaded.Current->HasSandboxMission());
    EXPECT_TRUE(Loaded.Current->HasCampaignMission());
  }
  const std::vector<uint8_t> Saved = ReadBytes(SaveFile());
  P.Current->SfxVolume = 99;  // no setting can hold this
  // Save checks the state before writing: a value that could not be loaded makes it throw and
  // leaves the file's bytes as they were.
  EXPECT_THROW(P.Save(), std::runtime_error);
  EXPECT_EQ(ReadBytes(SaveFile()), Saved);
}

TEST_F(Profiles, OneProfileIsWrittenByteForByte) {
  TPlayer P("Al");
  P.Difficulty = 1;
  P.DeadlineOn = 0;
  P.FullScreen = 1;
  P.SfxVolume = 7;
  P.MusicVolume = 2;
  P.SandboxHelpShown = 1;
  TStreamWriter S;
  P.SaveToStream(S);
  // The layout is a 4-byte little-endian name length (2), the name's bytes, a run of setting
  // bytes, then 4 bytes for each of the 24 scenarios, ending with the default trophy fields and
  // four closing bytes.
  std::vector<uint8_t> Expected = {2, 0, 0, 0, 'A', 'l', 11, 0, 0, 0, 1, 7, 0, 0, 0, 2, 0, 0, 0};
  for (int N = 1; N <= 24; ++N) {
    const TProgress R = DefaultProgress(N);
    Expected.insert(Expected.end(), {0, 0, R.TrophyWon, static_cast<uint8_t>(R.TrophyIndex)});
  }
  Expected.insert(Expected.end(), {0, 0, 0, 1});
  EXPECT_EQ(S.Bytes, Expected);
}

TEST_F(Profiles, FileRoundTrip) {
  const std::vector<uint8_t> Bytes = TwoProfiles();
  TPlayers P;
  ASSERT_EQ(P.Count(), 2);
  EXPECT_EQ(P.Current->Name, "Anna");
  EXPECT_EQ(P.Current->Difficulty, -1);
  EXPECT_EQ(P.Current->DeadlineOn, 0);
  EXPECT_EQ(Register.Difficulty, -1);
  EXPECT_FALSE(Register.Deadline);
  const TMission& Campaign = *P.Current->CampaignMission;
  EXPECT_EQ(Campaign.Scenario, 2);
  EXPECT_EQ(Campaign.StageIndex, 7);
  EXPECT_EQ(Campaign.SelectedPane, Campaign.Pane(1, 3));
  EXPECT_EQ(Campaign.Player, P.Current);
  EXPECT_EQ(P.Current->SandboxMission->Scenario, 30);
  EXPECT_EQ(P.Current->CurrentMission, nullptr);
  // Encoding the loaded list with index 1 as the selection reproduces the file exactly.
  EXPECT_EQ(EncodePlayers(P.List, 1), Bytes);
  // Anna follows the first profile ("tester", without missions); her difficulty -1 with the
  // deadline rule off is stored as 9, right after her name.
  const size_t Anna = 4 + (4 + 6 + 4 + 1 + 4 + 4 + 96 + 4);  // 127
  EXPECT_EQ(Bytes[Anna], 4);
  EXPECT_EQ(Bytes[Anna + 4], 'A');
  EXPECT_EQ(Bytes[Anna + 8], 9);
  EXPECT_EQ(Bytes[Anna + 11], 0);
}

// Names are stored in UTF-8 in the same layout (length in bytes, then the bytes); a file of an
// older version holds Windows-1252 names, which load as the same names.
TEST_F(Profiles, NamesAreUtf8AndOlderWindows1252NamesLoadTheSame) {
  const struct {
    std::string Stored, Loaded;
  } Cases[] = {
      {"Zo\xEB M\xFCller \x80", "Zo\xC3\xAB M\xC3\xBCller \xE2\x82\xAC"},  // Windows-1252
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},                                          // UTF-8
      {"\xE5\xB0\x8F\xE6\x98\x8E \xEB\xAF\xBC\xEC\xA4\x80", "\xE5\xB0\x8F\xE6\x98\x8E \xEB\xAF\xBC\xEC\xA4\x80"},  // Han, Hangul
      {"\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F"},              // Cyrillic
  };
  // Each case stores the raw bytes as a name and expects the loaded form. A second save and load
  // must keep that form, and the file must hold its bytes.
  for (const auto& C : Cases) {
    {
      TPlayers P;
      P.Current->Name = C.Stored;
      P.Save();
    }
    TPlayers Again;
    EXPECT_EQ(Again.Current->Name, C.Loaded);
    EXPECT_TRUE(ErrorLog->Lines.empty()) << ErrorLog->Lines.front();
    Again.Save();
    TPlayers Third;
    EXPECT_EQ(Third.Current->Name, C.Loaded) << "saved again in UTF-8";
    const std::vector<uint8_t> Bytes = ReadBytes(SaveFile());
    EXPECT_NE(std::string(Bytes.begin(), Bytes.end()).find(C.Loaded), std::string::npos)
        << "the file holds the name's UTF-8 bytes";
  }
}

TEST_F(Profiles, SaveKeepsThePreviousGoodFile) {
  const std::vector<uint8_t> First = TwoProfiles();
  {
    TPlayers P;
    // No explicit Save: the destructor saves and moves the previous good file to Players.sav.bak.
    P.Current->Name = "Changed";
  }  // saved on the way out
  EXPECT_EQ(ReadBytes(Root / "Players.sav.bak"), First);
  EXPECT_NE(ReadBytes(SaveFile()), First);
}

// A hard link keeps the old file's inode alive, so a replaced file can never share it.
class TReplacementWatch {
 public:
  // A stale link from an earlier watch is removed first, since create_hard_link throws when the
  // link already exists. If a save later renames a new file onto File, the path names a new inode
  // while Link still holds the old one.
  explicit TReplacementWatch(const fs::path& File) : File(File), Link(File.string() + ".watch") {
    fs::remove(Link);
    fs::create_hard_link(File, Link);
  }
  ~TReplacementWatch() { fs::remove(Link); }
  bool Replaced() const { return !fs::equivalent(File, Link); }

 private:
  fs::path File, Link;
};

TEST_F(Profiles, SaveWritesOnlyFilesWhoseBytesChange) {
  const std::vector<uint8_t> First = TwoProfiles();
  {
    TPlayers P;
    P.Current->Name = "Changed";
  }
  const fs::path Backup = Root / "Players.sav.bak";
  {
    // The content is unchanged, so neither the explicit save nor the one at destruction may
    // replace the file or its backup.
    const TReplacementWatch File(SaveFile()), Kept(Backup);
    {
      TPlayers P;
      P.Save();
    }  // and once more on the way out
    EXPECT_FALSE(File.Replaced());
    EXPECT_FALSE(Kept.Replaced());
  }
  // The backup already holds the file being replaced: only the file itself is written.
  fs::copy_file(SaveFile(), Backup, fs::copy_options::overwrite_existing);
  const std::vector<uint8_t> Changed = ReadBytes(SaveFile());
  const TReplacementWatch File(SaveFile()), Kept(Backup);
  {
    TPlayers P;
    P.Current->Name = "Again";
  }
  EXPECT_TRUE(File.Replaced());
  EXPECT_FALSE(Kept.Replaced());
  EXPECT_EQ(ReadBytes(Backup), Changed);
  EXPECT_NE(ReadBytes(SaveFile()), Changed);
}

TEST_F(Profiles, UnreadableFilesAreKeptAsideLoggedAndReplaced) {
  const std::vector<uint8_t> Good = TwoProfiles();
  // Returns a copy of the good file with Patch written over it at Offset; the file length stays
  // the same.
  auto Patched = [&](size_t Offset, std::vector<uint8_t> Patch) {
    std::vector<uint8_t> Bytes = Good;
    std::copy(Patch.begin(), Patch.end(), Bytes.begin() + Offset);
    return Bytes;
  };
  // Offsets in the first profile ("tester", 123 bytes), then in Anna's campaign mission.
  const size_t Name = 4, Code = 4 + 4 + 6, Anna = 4 + 123;
  // Offsets within the second profile down to the flag byte just before its campaign mission;
  // Mission + 4 falls inside the mission data.
  const size_t Mission = Anna + 4 + 4 + 4 + 1 + 8 + 96 + 1;
  const std::pair<const char*, std::vector<uint8_t>> Cases[] = {
      {"empty", {}},
      {"short", {1, 0, 0}},
      {"truncated", std::vector<uint8_t>(Good.begin(), Good.begin() + Good.size() / 2)},
      {"no profiles", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"count beyond the file", Patched(0, {0xff, 0xff, 0xff, 0x7f})},
      {"negative name length", Patched(Name, {0xfe, 0xff, 0xff, 0xff})},
      {"name beyond the file", Patched(Name, {0x00, 0x00, 0x00, 0x40})},
      {"difficulty code", Patched(Code, {5})},
      {"volume", Patched(Code + 5, {11})},
      {"medal", Patched(Code + 13 + 1, {3})},
      {"mission flag", Patched(Mission - 1, {2})},
      {"pane kind", Patched(Mission + 4, {39})},
  };
  for (const auto& [Label, Bytes] : Cases) {
    SCOPED_TRACE(Label);
    // Copies set aside by the previous case are removed so exactly one is found. The backup is
    // removed too, since a backup would otherwise stand in for the damaged file, as
    // BackupStandsInForADamagedFile shows.
    for (const fs::path& Old : DamagedFiles()) fs::remove(Old);
    fs::remove(Root / "Players.sav.bak");
    ErrorLog->Lines.clear();
    WriteBytes(SaveFile(), Bytes);
    {
      TPlayers P;
      ASSERT_EQ(P.Count(), 1);
      EXPECT_EQ(P.Current->Name, "tester");
      // While loaded, no Players.sav exists: the damaged file was moved aside unchanged, and only
      // the save at destruction writes a new one.
      EXPECT_FALSE(fs::exists(SaveFile()));
      const std::vector<fs::path> Aside = DamagedFiles();
      ASSERT_EQ(Aside.size(), 1u);
      EXPECT_EQ(ReadBytes(Aside[0]), Bytes);
      ASSERT_EQ(ErrorLog->Lines.size(), 1u);
      EXPECT_NE(ErrorLog->Lines[0].find("Players.sav"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(DamagedFiles().at(0)), Bytes);  // the save did not touch it
    EXPECT_TRUE(fs::exists(SaveFile()));
  }
}

TEST_F(Profiles, BackupStandsInForADamagedFile) {
  const std::vector<uint8_t> Good = TwoProfiles();
  fs::copy_file(SaveFile(), Root / "Players.sav.bak", fs::copy_options::overwrite_existing);
  // A damaged main file with a good backup loads both profiles from the backup, yet the damaged
  // file is still set aside.
  WriteBytes(SaveFile(), {9, 9, 9});
  TPlayers P;
  EXPECT_EQ(P.Count(), 2);
  EXPECT_EQ(P.Current->Name, "Anna");
  EXPECT_EQ(DamagedFiles().size(), 1u);
}

TEST_F(Profiles, DamagedFileAppearingBeforeASaveIsNotOverwritten) {
  TPlayers P;
  // The file is damaged after loading. Save moves it aside instead of overwriting it, then writes
  // a fresh file holding this one profile.
  WriteBytes(SaveFile(), {1, 2, 3});
  P.Save();
  ASSERT_EQ(DamagedFiles().size(), 1u);
  EXPECT_EQ(ReadBytes(DamagedFiles()[0]), (std::vector<uint8_t>{1, 2, 3}));
  std::vector<std::unique_ptr<TPlayer>> List;
  int32_t Index = 0;
  DecodePlayers(ReadBytes(SaveFile()), List, Index);
  EXPECT_EQ(List.size(), 1u);
}

TEST_F(Profiles, FailedWriteLeavesTheOldFileAndReachesTheCaller) {
  const std::vector<uint8_t> Good = TwoProfiles();
  TPlayers P;
  // A 4096-character name makes the new file larger than the 1024-byte limit set below.
  P.Current->Name = std::string(4096, 'x');
  rlimit Old{};
  ::getrlimit(RLIMIT_FSIZE, &Old);
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit Small = Old;
  Small.rlim_cur = 1024;  // smaller than the new file: the write fails with EFBIG
  ::setrlimit(RLIMIT_FSIZE, &Small);
  EXPECT_THROW(P.Save(), std::runtime_error);
  ::setrlimit(RLIMIT_FSIZE, &Old);
  EXPECT_EQ(ReadBytes(SaveFile()), Good);
  // The failed save must not leave its temporary file behind.
  for (const auto& Entry : fs::directory_iterator(Root))
    EXPECT_EQ(Entry.path().filename().string().find(".tmp"), std::string::npos);
}

// Six profiles, each with a campaign and a sandbox mission: a file of some size.
void SaveSixProfiles() {
  TPlayers P;
  // Five added profiles plus the account profile make six. They are saved when P is destroyed on
  // return, since nothing calls Save.
  for (const char* Name : {"A", "B", "C", "D", "E"}) P.AddOrSelect(Name);
  for (auto& Player : P.List) {
    Player->SelectScenario(24);
    Player->StartCampaignMission();
    Player->NewSandboxMission();
    Player->SetupSandboxMission(40);
    Player->CommitSandboxMission();
  }
}

// A process killed at any moment of a save leaves a "Players.sav" that loads.
// PLOTSTEAD_KILL_ROUNDS sets the number of kills (25 by default) for a longer run.
TEST_F(Profiles, KillDuringSaveNeverLeavesAnUnreadableFile) {
  SaveSixProfiles();
  const char* Rounds = std::getenv("PLOTSTEAD_KILL_ROUNDS");
  const int RoundCount = Rounds ? std::atoi(Rounds) : 25;
  std::mt19937 Random(1);
  for (int Round = 0; Round < RoundCount; ++Round) {
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    // The child saves in an endless loop with names of 1 to 300 letters, so the file size keeps
    // changing. It never returns and ends only through SIGKILL.
    if (Child == 0) {
      TPlayers P;
      for (int I = 0;; ++I) {
        P.Current->Name = std::string(1 + I % 300, 'a' + I % 26);
        P.Save();
      }
    }
    // The kill comes 2 to 32 ms in; the fixed generator seed makes every run use the same delays.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + Random() % 30000));
    ::kill(Child, SIGKILL);
    ::waitpid(Child, nullptr, 0);
    std::vector<std::unique_ptr<TPlayer>> List;
    int32_t Index = 0;
    // Whatever the kill left at the path must decode to all six profiles and must not have caused
    // a damaged copy.
    ASSERT_NO_THROW(DecodePlayers(ReadBytes(SaveFile()), List, Index)) << Round;
    EXPECT_EQ(List.size(), 6u);
    EXPECT_TRUE(DamagedFiles().empty());
  }
  // Starting up removes the temporary files that killed saves left behind.
  TPlayers Next;  // the next start clears what the killed saves left behind
  for (const auto& Entry : fs::directory_iterator(Root))
    EXPECT_EQ(Entry.path().filename().string().find(".tmp-"), std::string::npos);
}

// A private mount namespace (inside a user namespace when not root) with a small tmpfs at
// Folder, so the mount disappears with the process. False when the system does not allow it.
bool MountSmallFileSystem(const std::string& Folder) {
  const uid_t User = ::geteuid();
  const gid_t Group = ::getegid();
  if (User == 0) {
    // As root, a new mount namespace is enough.
    if (::unshare(CLONE_NEWNS) != 0) return false;
  } else {
    // Without root, a new user namespace maps the caller to root inside it, which mounting needs.
    // setgroups must be set to deny before an unprivileged process may write gid_map.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << User << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << Group << " 1";
  }
  // Nothing mounted here may reach the namespace the tests run in.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  // A 256 KiB tmpfs is small enough to fill quickly.
  return ::mount("plotstead-full", Folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Fills the file system holding Folder; false when the last write fails for another reason.
bool FillUp(const std::string& Folder) {
  const int Fd = ::open((Folder + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string Block(4096, 'f');
  // Writes 4096-byte blocks until a write fails. If open failed, the first write fails at once
  // with a different errno, so the function returns false.
  while (::write(Fd, Block.data(), Block.size()) > 0) {
  }
  const bool Full = errno == ENOSPC;
  ::close(Fd);
  return Full;
}

// The checks of a save onto a full disk, run in a child process that owns the mount: the
// first failed check, or "" when all pass.
std::string SaveOntoAFullDisk() {
  const std::string File = SavesFolder + "Players.sav";
  // Six profiles are saved while there is still space, so a previous file exists to be kept.
  SaveSixProfiles();
  if (!FillUp(SavesFolder)) return "the file system did not fill up";
  const std::vector<uint8_t> Before = ReadBytes(File);
  std::string Thrown;
  {
    TPlayers P;
    P.Current->Name = "Renamed";
    try {
      P.Save();
    } catch (const std::runtime_error& Error) {
      Thrown = Error.what();
    }
  }  // the save at exit fails the same way and is logged
  // The error text thrown by Save must contain the system message for ENOSPC.
  if (Thrown.find("No space left on device") == std::string::npos)
    return "the failed save did not reach the caller: \"" + Thrown + "\"";
  if (ReadBytes(File) != Before) return "the previous file changed";
  for (const auto& Entry : fs::directory_iterator(SavesFolder))
    if (Entry.path().filename().string().find(".tmp-") != std::string::npos)
      return "a temporary file was left: " + Entry.path().string();
  // The log line must name Players.sav followed by the system message.
  const std::string Expected = "Players.sav\": No space left on device";
  if (std::none_of(ErrorLog->Lines.begin(), ErrorLog->Lines.end(), [&](const std::string& Line) {
        return Line.find(Expected) != std::string::npos;
      }))
    return "the log does not tell about the failed save";
  // With space freed, a fresh load must still hold the old name, proving the failed save changed
  // nothing. Renaming again and saving at destruction must now succeed.
  fs::remove(SavesFolder + "filler");
  {
    TPlayers P;
    if (P.Current->Name == "Renamed") return "the failed save changed the profiles";
    P.Current->Name = "Renamed";
  }
  TPlayers Again;
  if (Again.Current->Name != "Renamed") return "saving failed once there was space again";
  return "";
}

TEST_F(Profiles, SaveOntoAFullDiskKeepsThePreviousFileAndLogs) {
  const fs::path Disk = Root / "disk";
  fs::create_directories(Disk);
  // The pipe carries the child's failure text to the parent, because checks in the child cannot
  // report to gtest.
  int Pipe[2];
  ASSERT_EQ(::pipe(Pipe), 0);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    ::close(Pipe[0]);
    // Exit code 77 tells the parent to skip when the system does not allow the mount.
    if (!MountSmallFileSystem(Disk.string())) ::_exit(77);
    // Only the child, which owns the mount, points its saves at the tmpfs.
    SavesFolder = Disk.string() + "/";
    const std::string Failure = SaveOntoAFullDisk();
    // Writing "!" before the cast silences the warning about ignoring write's result.
    if (!Failure.empty()) (void)!::write(Pipe[1], Failure.data(), Failure.size());
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Failure;
  char Buffer[512];
  // The parent closed its write end, so the read returns 0 once the child exits and its end
  // closes.
  for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Failure.append(Buffer, Got);
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == 77)
    GTEST_SKIP() << "this system does not allow mounting a small file system";
  // A child killed by a signal or crashed fails here, even if no failure text arrived.
  ASSERT_TRUE(WIFEXITED(Status)) << "the child died with status " << Status;
  EXPECT_EQ(Failure, "");
}

}  // namespace
