// The content check over data folders made by the test: an empty one, and one where every
// name the game uses exists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/CheckData.h"
#include "engine/core/EngineRegister.h"
#include "engine/core/EngineResourceNames.h"
#include "game/OrmelMission.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Four bytes, lowest first, as the content files store their numbers: 0x1007 becomes 07 10 00 00.
std::string Le32(uint32_t V) {
  return {char(V), char(V >> 8), char(V >> 16), char(V >> 24)};
}

// A 128-byte header whose fields are each set as four little-endian bytes, followed by 64 bytes of
// 0x7F, which is 4 x 4 pixels at 4 bytes each.
std::string Dds4x4() {
  std::string H(128, '\0');
  auto Put = [&](size_t At, uint32_t V) { H.replace(At, 4, Le32(V)); };
  Put(0, 0x20534444), Put(4, 124), Put(8, 0x1007), Put(12, 4), Put(16, 4);
  Put(80, 0x41), Put(88, 32), Put(92, 0xFF0000), Put(96, 0xFF00), Put(100, 0xFF),
      Put(104, 0xFF000000), Put(108, 0x1000);
  return H + std::string(64, '\x7F');
}

// A minimal WAV file: 16-bit mono PCM at 22050 Hz, so the byte rate is 22050 x 2 = 44100 and a
// block is 2 bytes; the 400 zero bytes are 200 silent samples.
std::string Wav() {
  const std::string Samples(400, '\0');
  std::string Format =
      Le32(16) + std::string{1, 0, 1, 0} + Le32(22050) + Le32(44100) + std::string{2, 0, 16, 0};
  std::string Body = "WAVEfmt " + Format + "data" + Le32(uint32_t(Samples.size())) + Samples;
  // The RIFF size counts everything after itself: 4 + 4 + 4 + 16 + 4 + 4 + 400 = 436 bytes.
  return "RIFF" + Le32(uint32_t(Body.size())) + Body;
}

std::string Path() {  // two points and no marks
  return Le32(2) + Le32(0) + Le32(0) + Le32(100) + Le32(0x000A000A) + Le32(0);
}

class CheckDataTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The folder name carries the process id, so concurrent runs of this test binary use separate
    // folders.
    Root = fs::temp_directory_path() / ("plotstead-check-" + std::to_string(getpid()));
    fs::remove_all(Root);
    // The empty Data folders make every texture, path and sample a missing file in the first test.
    for (const char* Folder : {"Data/Textures", "Data/Branding", "Data/Paths", "Data/Samples",
                               "Data/Languages/English", "User"})
      fs::create_directories(Root / Folder);
    // An empty text file is enough to make English count as one language, the "texts of 1
    // language" in the summary.
    Write("Data/Languages/English/Language.txt", "");
    // Overwrites any PLOTSTEAD_DATA set by the environment, so the check sees only this folder.
    setenv("PLOTSTEAD_DATA", (Root / "Data").c_str(), 1);
    SetUserDirOverride((Root / "User").string());
  }

  void TearDown() override {
    unsetenv("PLOTSTEAD_DATA");
    // Clears the override so later tests in the same binary do not write into the removed folder.
    SetUserDirOverride("");
    fs::remove_all(Root);
  }

  void Write(const std::string& Path, const std::string& Content) {
    std::ofstream(Root / Path, std::ios::binary) << Content;
  }

  // RunCheckData prints its report to standard output; the capture hands it to the test as a
  // string.
  int Check(std::string& Output) {
    ::testing::internal::CaptureStdout();
    const int Result = RunCheckData();
    Output = ::testing::internal::GetCapturedStdout();
    return Result;
  }

  fs::path Root;
};

}  // namespace

TEST_F(CheckDataTest, MissingContentIsListedAndFails) {
  std::string Output;
  // A result of 1 means at least one failure; the log file stays unwritten, since the failures go
  // only to the report.
  EXPECT_EQ(Check(Output), 1);
  EXPECT_THAT(Output, HasSubstr("Failed to create texture \"Blank\" (Missing file)\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to create texture \"Pane2Market\" (Missing file)\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to create texture \"Map24\" (Missing file)\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to create texture \"LanguageName0\" (Missing file)\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to create texture \"DefaultFont\" (Missing file)\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to create path \"Final\" (Missing file)\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to load audio sample \"Click\" (Missing file)\n"));
  EXPECT_THAT(Output, ::testing::MatchesRegex("(.*\n)*Checked [0-9]+ textures, 2 fonts, 1 path, [0-9]+ "
                                              "samples and the texts of 1 language: [0-9]+ "
                                              "failures\n"));
  EXPECT_FALSE(fs::exists(Root / "User" / "Error.log"));
}

TEST_F(CheckDataTest, CompleteContentPassesAndFontsNeedAllTheirGlyphs) {
  const TResourceNames& Names = ResourceNames();
  auto Texture = [&](const std::string& Name) {
    Write("Data/Textures/" + Name + ".dds", Dds4x4());
  };
  // Writes a texture for every name the check asks for, so that all of them load.
  for (const std::string& Name : Names.Textures) Texture(Name);
  for (const TPaneInfo& Info : PaneInfos)
    if (*Info.Texture) Texture(Info.Texture);
  for (int Map = 1; Map <= CampaignScenarioCount; ++Map) Texture(MapPictureName(Map));
  Write("Data/Languages/English/LanguageName.dds", Dds4x4());
  for (const std::string& Name : Names.Fonts) {
    Texture(Name);
    // 256 segments with one defined segment passes this check.
    Write("Data/Textures/" + Name + ".tsg", "SEGMENTS = 256\nSEGMENT0 = 0, 0, 2, 4\n");
  }
  for (const std::string& Name : Names.Paths) Write("Data/Paths/" + Name + ".pth", Path());
  for (const TSampleName& Sample : Names.Samples)
    Write("Data/Samples/" + Sample.Name + ".wav", Wav());
  for (const TActionInfo& Info : ActionInfos)
    if (Info.FinishSound && *Info.FinishSound)
      Write(std::string("Data/Samples/") + Info.FinishSound + ".wav", Wav());

  std::string Output;
  EXPECT_EQ(Check(Output), 0) << Output;
  EXPECT_THAT(Output, ::testing::EndsWith(": no failures\n"));

  // 200 segments against the characters 0 to 126, which is 127, is reported as a mismatch.
  Write("Data/Textures/IconsFont.tsg", "SEGMENTS = 200\nCHARACTERS = 0-126\nSEGMENT0 = 0, 0, 2, 4\n");
  Write("Data/Textures/DefaultFont.tsg", "SEGMENTS = 256\n");
  // Four bytes, shorter than the header, give a read error rather than a missing file.
  Write("Data/Textures/DefaultFont.dds", Dds4x4().substr(0, 4));
  EXPECT_EQ(Check(Output), 1);
  EXPECT_THAT(Output, HasSubstr("Font \"IconsFont\" has 200 segments for 127 characters\n"));
  EXPECT_THAT(Output, HasSubstr("Failed to create texture \"DefaultFont\" (Stream read error)\n"));
  // The IconsFont mismatch and the DefaultFont read error make exactly two failures.
  EXPECT_THAT(Output, ::testing::EndsWith(": 2 failures\n"));

  // A text with a character the font lacks (this font holds the codes below 256).
  for (const std::string& Name : Names.Fonts) {
    Texture(Name);
    Write("Data/Textures/" + Name + ".tsg", "SEGMENTS = 256\nSEGMENT0 = 0, 0, 2, 4\n");
  }
  // The text holds characters beyond code 255; the report must name U+0416, and the summary must
  // still count the whole text as a single failure.
  Write("Data/Languages/English/Language.txt", "[sidGameTitle]\nPlot\xC3\xA9 \xD0\x96\xE5\xB0\x8F\n");
  EXPECT_EQ(Check(Output), 1);
  EXPECT_THAT(Output, HasSubstr("Text has a character its font lacks (English, sidGameTitle): "
                                "U+0416\n"));
  EXPECT_THAT(Output, ::testing::EndsWith(": 1 failure\n"));
}
