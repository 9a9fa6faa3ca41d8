#include "platform/SafeFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "game/OrmelMissionStream.h"
#include "game/OrmelPlayers.h"
#include "support/FakePlatform.h"
#include "support/PowerCutFileSystem.h"

namespace fs = std::filesystem;

namespace {

using TFiles = TPowerCutFileSystem::TFiles;

class PowerCut : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = (fs::temp_directory_path() / ("plotstead-powercut-" + std::to_string(::getpid())))
               .string() + "/";
    fs::remove_all(Root);
    fs::create_directories(Root + "exe/Languages");
    Fake.Exe = Root + "exe/";
    Platform = &Fake;
    ErrorLog = std::make_unique<TErrorLog>();
    Strings[sidDefaultPlayerName] = "Player";
    Register = TRegister{};
    Register.Deadline = true;
    SeedMissionRandom(3);
  }
  void TearDown() override {
    SetFileSystemCalls(nullptr);
    SetUserDirOverride("");
    Platform = nullptr;
    ErrorLog.reset();
    fs::remove_all(Root);
  }
  std::string Root;
  TFakePlatform Fake;
};

// The profiles a start loads from SavesFolder, as the bytes they would be saved as.
std::string LoadedProfiles() {
  TPlayers P;
  const std::vector<uint8_t> Bytes = EncodePlayers(P.List, P.IndexOf(P.Current));
  return std::string(Bytes.begin(), Bytes.end());
}

// The settings a start loads from the --user-dir folder.
std::string LoadedSettings() {
  LoadRegister();
  const std::string Values = std::to_string(Register.FullScreen) + " " +
                             std::to_string(Register.SfxVolume) + " " +
                             std::to_string(Register.MusicVolume);
  SaveRegister();
  return Values;
}

void SaveProfileNamed(const std::string& Name) {
  TPlayers P;
  P.Current->Name = Name;
  P.Current->SelectScenario(1);
  P.Current->StartCampaignMission();
  P.Save();
}

struct TSaveCase {
  const char* Name;
  const char* Folder;                          // under the test's root
  std::function<void(const std::string&)> Prepare;  // the files before the save, in Folder
  std::function<void(const std::string&)> Save;     // the save itself, into Folder
  std::function<std::string(const std::string&)> Load;  // what a start loads from Folder
};

void UseSavesFolder(const std::string& Folder) {
  SavesFolder = Folder;
}

void UseUserFolder(const std::string& Folder) {
  SetUserDirOverride(Folder);
}

const TSaveCase kSaveCases[] = {
    {"profiles replacing a saved file", "saves/",
     [](const std::string& F) {
       UseSavesFolder(F);
       SaveProfileNamed("Anna");
     },
     [](const std::string& F) {
       UseSavesFolder(F);
       TPlayers P;
       P.Current->Name = "Tom";
       P.Save();
     },
     [](const std::string& F) {
       UseSavesFolder(F);
       return LoadedProfiles();
     }},
    {"the first profile file", "saves/", [](const std::string& F) { UseSavesFolder(F); },
     [](const std::string& F) {
       UseSavesFolder(F);
       SaveProfileNamed("Anna");
     },
     [](const std::string& F) {
       UseSavesFolder(F);
       return LoadedProfiles();
     }},
    {"settings replacing Game.ini", "user/",
     [](const std::string& F) {
       fs::create_directories(F);
       std::ofstream(F + "Game.ini") << "[RENDERER]\nFullScreen=1\n[AUDIO]\nSfxVolume=4\n";
     },
     [](const std::string& F) {
       UseUserFolder(F);
       LoadRegister();
       Register.FullScreen = false;
       Register.SfxVolume = 9;
       SaveRegister();
     },
     [](const std::string& F) {
       UseUserFolder(F);
       return LoadedSettings();
     }},
    {"the first Game.ini", "user/", [](const std::string& F) { fs::create_directories(F); },
     [](const std::string& F) {
       UseUserFolder(F);
       LoadRegister();
       Register.MusicVolume = 2;
       SaveRegister();
     },
     [](const std::string& F) {
       UseUserFolder(F);
       return LoadedSettings();
     }},
};

// Every state a power cut may leave at any moment of a save, started on: each loads the old
// files or the new ones, and the state after the last operation, when the save has reported
// success, only the new ones. PLOTSTEAD_POWERCUT_REPORT=1 prints the operations and counts.
TEST_F(PowerCut, EveryStateOfASaveLoadsTheOldOrTheNewFiles) {
  size_t StatesTried = 0;
  for (const TSaveCase& Case : kSaveCases) {
    SCOPED_TRACE(Case.Name);
    const std::string Folder = Root + Case.Folder, Check = Root + "check/";
    fs::create_directories(Folder);
    Case.Prepare(Folder);
    const TFiles Before = TPowerCutFileSystem::ReadFolder(Folder);
    const std::string Old = Case.Load(Folder);
    TPowerCutFileSystem::WriteFolder(Folder, Before);  // a load may have written

    TPowerCutFileSystem Disk(Folder, Before);
    Case.Save(Folder);
    const size_t Count = Disk.Operations().size();  // a load may write again: not the save's
    const std::string New = Case.Load(Folder);
    ASSERT_NE(Old, New);
    ASSERT_GE(Count, 4u) << "create, write, sync, rename, folder sync";
    for (size_t Prefix = 0; Prefix <= Count; ++Prefix) {
      Disk.ForEachStateAfter(Prefix, [&](const TFiles& State) {
        ++StatesTried;
        TPowerCutFileSystem::WriteFolder(Check, State);
        const std::string Loaded = Case.Load(Check);
        if (Prefix == Count)
          EXPECT_EQ(Loaded, New) << "after the save reported success, " << Prefix << " operations";
        else
          EXPECT_TRUE(Loaded == Old || Loaded == New) << "after " << Prefix << " operations";
      });
    }
    if (std::getenv("PLOTSTEAD_POWERCUT_REPORT"))
      std::cout << Case.Name << ": " << Count << " operations\n";
    fs::remove_all(Folder);
  }
  std::cout << "power-cut states tried: " << StatesTried << "\n";
  RecordProperty("PowerCutStates", static_cast<int>(StatesTried));
}

// A save whose rename cannot be made durable is not reported as done.
TEST_F(PowerCut, AFolderThatCannotBeSyncedFailsTheSave) {
  const std::string Folder = Root + "saves/";
  fs::create_directories(Folder);
  TPowerCutFileSystem Disk(Folder, {});
  Disk.FolderSyncError = EIO;
  std::string Error;
  EXPECT_FALSE(WriteFileSafely(Folder + "Game.ini", "[AUDIO]\n", Error));
  EXPECT_NE(Error.find("Input/output error"), std::string::npos) << Error;
  SavesFolder = Folder;
  TPlayers P;
  P.Current->Name = "Anna";
  EXPECT_THROW(P.Save(), std::runtime_error);
  Disk.FolderSyncError = 0;
}

}  // namespace
