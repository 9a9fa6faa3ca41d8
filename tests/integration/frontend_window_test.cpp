// The game as a player starts it: a real SDL window on a private X server, the splash, then
// the menu with its music. SDL's "disk" sound driver writes what would have been heard to a
// file at the pace of a real device. In full screen on a 16:9 desktop the X screen itself is
// captured, so that the black bars beside the 16:10 picture are checked too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/render/EngineRenderer.h"
#include "frontend_support.h"
#include "frontend_pictures.h"

namespace {

// The loudest stretch of 0.1 s of 16-bit samples, as root mean square.
double LoudestRms(const std::string& Bytes, size_t Stretch) {
  std::vector<int16_t> Samples(Bytes.size() / 2);
  std::memcpy(Samples.data(), Bytes.data(), Samples.size() * 2);
  double Loudest = 0;
  for (size_t Start = 0; Start + Stretch <= Samples.size(); Start += Stretch) {
    double Sum = 0;
    for (size_t i = Start; i < Start + Stretch; ++i) Sum += double(Samples[i]) * Samples[i];
    Loudest = std::max(Loudest, std::sqrt(Sum / double(Stretch)));
  }
  return Loudest;
}

TEST(FrontEndWindow, SplashLeadsToTheMenuWithMusic) {
  ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0)
      << "Xvfb is missing: scripts/test installs xvfb";
  TFrontEndRun Run;
  Run.StartWindowed();
  const std::string Sound = Run.Folder + "sound.raw";
  const std::string Shot = Run.Folder + "menu.png";
  Run.Write(Run.Folder + "script.txt",
            "wait 60\nkey Space\nwait 150\nscreenshot " + Shot + "\nwait 120\n");
  const std::string Command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + Sound +
                              "' '" PLOTSTEAD_SOURCE_DIR "/tests/support/with-xvfb.sh' 1280x800 '" PLOTSTEAD_BIN_DIR
                              "/plotstead' --user-dir '" +
                              Run.UserDir() + "' --script '" + Run.Folder + "script.txt' >'" +
                              Run.Folder + "output.txt' 2>&1";
  const int Status = std::system(Command.c_str());
  const std::string Output = Run.Read(Run.Folder + "output.txt");
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0)
      << Output << "Error.log: " << Run.Read(Run.UserDir() + "Error.log");

  // The window drew a frame of the menu; the menu's music (only the menu plays any) below
  // shows that the splash led there.
  EXPECT_GT(ReadImageFile(Shot).Width, 0) << Output;

  // 16-bit samples; a stretch of 0.1 s at up to 48000 Hz in stereo is at most 9600 samples.
  const std::string Bytes = Run.Read(Sound);
  ASSERT_GT(Bytes.size(), 48000u) << Output;
  EXPECT_GT(LoudestRms(Bytes, 4410), 500.0) << "the menu's music was not heard";
}

// The largest channel value in the columns [Left, Right) of Image.
int BrightestIn(const TImagePixels& Image, int Left, int Right) {
  int Brightest = 0;
  for (int y = 0; y < Image.Height; ++y)
    for (int x = Left; x < Right; ++x)
      for (int Shift = 0; Shift <= 16; Shift += 8)
        Brightest =
            std::max(Brightest, int(Image.Pixels[size_t(y) * Image.Width + x] >> Shift) & 0xFF);
  return Brightest;
}

// The menu with the quit question on top (its dimming and the menu's background both reach
// past the layout area) in full screen at 1920 x 1080: the 1280 x 800 layout area is scaled
// to 1728 x 1080 and centred, and the 96 pixels on either side stay black.
TEST(FrontEndWindow, FullScreenAtSixteenToNineKeepsTheBarsBlack) {
  ASSERT_EQ(std::system("command -v Xvfb >/dev/null && command -v import >/dev/null"), 0)
      << "Xvfb or import is missing: scripts/test installs xvfb and imagemagick";
  TFrontEndRun Run;
  Run.WriteProfiles({"Bo"}, true);
  const std::string Marker = Run.Folder + "frame.png";
  const std::string Shot = Run.Folder + "screen.png";
  // The game saves the frame it shows and then holds it still until the X screen is taken.
  Run.Write(Run.Folder + "script.txt", std::string(FrontEndScript::ToMenu) + "key Escape\n" +
                                           FrontEndScript::DialogFade + "wait 10\nscreenshot " +
                                           Marker + "\nwait 3600\n");
  Run.Write(Run.Folder + "capture.sh", "'" PLOTSTEAD_BIN_DIR "/plotstead' --user-dir '" +
                                           Run.UserDir() + "' --script '" + Run.Folder +
                                           "script.txt' >'" + Run.Folder +
                                           "output.txt' 2>&1 &\n"
                                           "Game=$!\n"
                                           "while [ ! -s '" +
                                           Marker +
                                           "' ] && kill -0 $Game 2>/dev/null; do sleep 0.1; done\n"
                                           // The shown frame settles once two captures agree.
                                           "import -window root '" + Shot + "'\n"
                                           "End=$(($(date +%s) + 60))\n"
                                           "while [ $(date +%s) -lt $End ]; do\n"
                                           "  import -window root '" + Shot + ".next.png'\n"
                                           "  compare -metric AE '" + Shot + "' '" + Shot + ".next.png' null: 2>/dev/null && break\n"
                                           "  mv '" + Shot + ".next.png' '" + Shot + "'\n"
                                           "done\n"
                                           // A stopped game still ends normally.
                                           "kill $Game\n"
                                           "wait $Game\n");
  const std::string Command = "SDL_AUDIODRIVER=dummy '" PLOTSTEAD_SOURCE_DIR "/tests/support/with-xvfb.sh' 1920x1080 sh '" +
                              Run.Folder + "capture.sh'";
  const int Status = std::system(Command.c_str());
  const std::string Output = Run.Read(Run.Folder + "output.txt");
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0)
      << Output << "Error.log: " << Run.Read(Run.UserDir() + "Error.log");

  const TImagePixels Screen = ReadImageFile(Shot);
  ASSERT_EQ(Screen.Width, 1920) << Output;
  ASSERT_EQ(Screen.Height, 1080);
  EXPECT_EQ(BrightestIn(Screen, 0, 96), 0) << "the left bar shows something";
  EXPECT_EQ(BrightestIn(Screen, 1824, 1920), 0) << "the right bar shows something";
  EXPECT_GT(BrightestIn(Screen, 96, 98), 40) << "the picture reaches the left bar";
  EXPECT_GT(BrightestIn(Screen, 1822, 1824), 40) << "the picture reaches the right bar";

  const std::string Keep = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";
  std::filesystem::create_directories(Keep);
  std::filesystem::copy_file(Shot, Keep + "window_fullscreen_1920.png",
                             std::filesystem::copy_options::overwrite_existing);
  ExpectLooksAsExpected(Keep, "window_fullscreen_1920");
}

}  // namespace
