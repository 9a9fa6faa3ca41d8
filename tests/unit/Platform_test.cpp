/*
 * Tests the platform helpers: decoding typed UTF-8 into characters, choosing XDG data and
 * documents folders from the environment and user-dirs.dirs, finding the executable's folder, and
 * the single-instance guard. EnvironmentTest points HOME at a fresh temporary folder for each test
 * and restores HOME and both XDG variables afterwards, so every fallback path is known in advance.
 * InstanceGuardTest gives the guards a scratch folder that holds their lock and socket files. When
 * a second copy is refused, the first copy runs its raise callback, and the tests watch for this
 * through an atomic counter polled by Reaches.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/InstanceGuard.h"

namespace {

namespace fs = std::filesystem;

// Typed text reaches the game as characters: any script, Backspace kept, other controls
// dropped, a malformed sequence one replacement character.
TEST(TypedCharacters, KeepsEveryCharacterButControls) {
  EXPECT_EQ(TypedCharacters("Zo\xC3\xAB \xE5\xB0\x8F\xD0\xAF"), U"Zo\u00EB \u5C0F\u042F");
  EXPECT_EQ(TypedCharacters("a\tb\x7F\n\xC2\x85\b"), U"ab\b");
  // A lead byte followed by a plain ASCII letter is malformed: it becomes one U+FFFD, and the
  // letter after it is still kept.
  EXPECT_EQ(TypedCharacters("\xC3x"), U"\uFFFDx");
}

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so parallel runs and consecutive
    // tests never share a HOME.
    Root = fs::temp_directory_path() /
           ("plotstead-platform-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Root);
    Saved[0] = Get("HOME");
    Saved[1] = Get("XDG_CONFIG_HOME");
    Saved[2] = Get("XDG_DATA_HOME");
    setenv("HOME", Root.c_str(), 1);
  }
  void TearDown() override {
    Restore("HOME", Saved[0]);
    Restore("XDG_CONFIG_HOME", Saved[1]);
    Restore("XDG_DATA_HOME", Saved[2]);
    fs::remove_all(Root);
  }
  static std::string Get(const char* Name) {
    const char* Value = getenv(Name);
    // An environment value can never contain a NUL, so a one-NUL string marks an unset variable
    // apart from one set to an empty value.
    return Value ? Value : std::string(1, '\0');
  }
  static void Restore(const char* Name, const std::string& Value) {
    if (Value == std::string(1, '\0'))
      unsetenv(Name);
    else
      setenv(Name, Value.c_str(), 1);
  }
  std::string Home() const { return Root.string() + "/"; }

  fs::path Root;
  std::string Saved[3];
};

TEST_F(EnvironmentTest, XdgFoldersIgnoreRelativeValues) {
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(XdgFolder("XDG_DATA_HOME", ".local/share/"), "/srv/data/");
  setenv("XDG_DATA_HOME", "relative/data", 1);
  // A relative value is ignored, just like an unset one, and the path falls back to HOME plus the
  // default suffix.
  EXPECT_EQ(XdgFolder("XDG_DATA_HOME", ".local/share/"), Home() + ".local/share/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(XdgFolder("XDG_DATA_HOME", ".local/share/"), Home() + ".local/share/");
}

TEST_F(EnvironmentTest, DocumentsFolderFromUserDirs) {
  unsetenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME is unset, so the file is looked for under HOME/.config, which does not exist
  // yet.
  EXPECT_EQ(XdgDocumentsFolder(), Home() + "Documents/") << "no user-dirs.dirs";
  fs::create_directories(Root / ".config");
  const std::pair<const char*, std::string> kCases[] = {
      {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", Home() + "Dokumente/"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"/data/docs\"\n", "/data/docs/"},
      {"XDG_DOCUMENTS_DIR=\"docs\"\n", Home() + "Documents/"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", Home() + "Documents/"},
  };
  for (const auto& [Content, Expected] : kCases) {
    // The temporary stream truncates the file and closes at the end of the statement, so the whole
    // content is on disk before the next read.
    std::ofstream(Root / ".config/user-dirs.dirs") << Content;
    EXPECT_EQ(XdgDocumentsFolder(), Expected) << Content;
  }
}

TEST(PlatformFolders, ExecutableFolderHoldsThisProgram) {
  std::string Folder = ExecutableFolder();
  ASSERT_FALSE(Folder.empty());
  EXPECT_EQ(Folder.back(), '/');
  // The test binary must be named Platform_test for this check to pass.
  EXPECT_TRUE(fs::exists(Folder + "Platform_test"));
}

// Waits up to two seconds for Count to reach Expected.
bool Reaches(const std::atomic<int>& Count, int Expected) {
  // At most 200 sleeps of 10 ms give the two seconds; a count that overshoots Expected still
  // fails.
  for (int i = 0; i < 200 && Count < Expected; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return Count == Expected;
}

class InstanceGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("plotstead-guard-" + std::to_string(getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  fs::path Folder;
};

TEST_F(InstanceGuardTest, SecondCopyAsksTheFirstToRaise) {
  std::atomic<int> Raises = 0;
  auto First = std::make_unique<TInstanceGuard>(Folder.string());
  ASSERT_TRUE(First->Claim([&] { ++Raises; }));
  for (int Copy = 1; Copy <= 2; ++Copy) {
    TInstanceGuard Second(Folder.string());
    EXPECT_FALSE(Second.Claim([] {}));
    // Each loop pass builds a new refused copy, so the counter must climb to 1 and then to 2.
    EXPECT_TRUE(Reaches(Raises, Copy));
  }
  // Destroying the owner must remove its socket and free the lock for Third.
  First.reset();
  EXPECT_FALSE(fs::exists(Folder / "plotstead.sock")) << "the socket goes with its owner";
  TInstanceGuard Third(Folder.string());
  EXPECT_TRUE(Third.Claim([] {})) << "the lock is free again";
}

TEST_F(InstanceGuardTest, LeftoversOfACrashedCopyDoNotBlock) {
  // A lock file that already exists and a plain file at the socket path must not block the claim,
  // and the raise must still get through afterwards.
  std::ofstream(Folder / "plotstead.lock") << "old";
  std::ofstream(Folder / "plotstead.sock") << "not a socket";
  std::atomic<int> Raises = 0;
  TInstanceGuard First(Folder.string());
  ASSERT_TRUE(First.Claim([&] { ++Raises; }));
  TInstanceGuard Second(Folder.string());
  EXPECT_FALSE(Second.Claim([] {}));
  EXPECT_TRUE(Reaches(Raises, 1));
}

TEST_F(InstanceGuardTest, UnusableFoldersDoNotKeepThePlayerOut) {
  TInstanceGuard Missing((Folder / "missing").string());
  // A folder that does not exist, or an empty path, lets the guard claim anyway instead of
  // refusing to start.
  EXPECT_TRUE(Missing.Claim([] {}));
  TInstanceGuard NoFolder("");
  EXPECT_TRUE(NoFolder.Claim([] {}));
  // A folder too deep for a socket address still guards through its lock.
  fs::path Deep = Folder / std::string(120, 'd');
  fs::create_directories(Deep);
  TInstanceGuard First(Deep.string());
  ASSERT_TRUE(First.Claim([] {}));
  TInstanceGuard Second(Deep.string());
  EXPECT_FALSE(Second.Claim([] {}));
}

}  // namespace
