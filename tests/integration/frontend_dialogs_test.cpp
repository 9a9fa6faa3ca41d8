// The licenses dialog in the real program, headless: a campaign mission short of money shows
// owned, locked and unaffordable licenses.
#include <gtest/gtest.h>

#include "frontend_pictures.h"
#include "frontend_support.h"

namespace {

namespace fs = std::filesystem;
using namespace FrontEndScript;

const std::string ShotFolder = PLOTSTEAD_BIN_DIR "/../frontend-screenshots/";

// A profile that has won scenarios 1..6 and plays scenario 7 with almost no money left.
void WriteProfile(const TFrontEndRun& Run) {
  std::vector<std::unique_ptr<TPlayer>> List;
  auto Player = std::make_unique<TPlayer>("Anna");
  for (int N = 1; N <= 6; ++N) Player->SetProgress(N, {1, 2, 1, -1});
  Player->SelectScenario(7);
  Player->StartCampaignMission();
  Player->CampaignMission->StartShown = 1;
  Player->CampaignMission->Money = 100;
  List.push_back(std::move(Player));
  const std::vector<uint8_t> Bytes = EncodePlayers(List, 0);
  Run.Write(Run.UserDir() + "Saves/Players.sav", std::string(Bytes.begin(), Bytes.end()));
}

TEST(FrontEndDialogs, LicensesShowOwnedLockedAndUnaffordable) {
  fs::remove(ShotFolder + "licenses.png");
  TFrontEndRun Run;
  Run.StartWindowed();
  WriteProfile(Run);
  const std::string Script =
      std::string(ToMenu) + "click 640 535\n" + ScreenChange +  // Campaign: the preview
      "key Enter\n" + ScreenChange +                            // Continue: the mission
      "click 400 645\n" + DialogFade +                          // the licenses icon
      "move 390 450\nwait 2\n" +                                // over license 13
      "screenshot " + ShotFolder + "licenses.png\n" + "key Escape\n" + DialogFade + "quit\n";
  ASSERT_EQ(Run.Play(Script), 0) << Run.Output;
  EXPECT_FALSE(fs::exists(Run.UserDir() + "Error.log")) << Run.Output;
  ExpectLooksAsExpected(ShotFolder, "licenses");
}

}  // namespace
