/*
 * Checks that each opening of the Congratulations dialog shows the first non-empty pending text
 * with face frame 7, and that Enter clears that text, so repeated openings step through AwardText,
 * AwardText2 and CampaignText in that order.
 */
#include "screens/OrmelGuiDialogCongratulations.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

TEST(CongratulationsTest, EachOpeningShowsAndClearsTheFirstPendingText) {
  TFrontEndWorld World;
  TPlayer& Player = *Players->Current;
  Player.AwardText = "Gold";
  Player.AwardText2 = "";
  Player.CampaignText = "Campaign done";
  World.Open("Menu");
  TGuiForm* Dialog = World.DialogNamed("Congratulations");
  std::vector<std::string> Shown;
  while (FirstPendingAward(Player)) {
    Gui->ShowDialog("Congratulations");
    World.Settle();
    EXPECT_EQ(Dialog->FindControl("Face")->Frame, 7);
    Shown.push_back(Dialog->FindControl("Content")->GetCaption());
    World.Tap(kKeyEnter);
    World.Settle();
    // Guards against a text never being cleared: at most three texts exist, so a fourth pass would
    // mean the loop cannot end.
    ASSERT_LE(Shown.size(), 3u);
  }
  EXPECT_EQ(Shown, (std::vector<std::string>{"Gold", "Campaign done"}));
  EXPECT_EQ(World.OpenDialog(), "");

  Player.AwardText2 = "All golds";
  Player.CampaignText = "Campaign done";
  // With AwardText already cleared by the loop, AwardText2 is returned before CampaignText.
  EXPECT_EQ(FirstPendingAward(Player), &Player.AwardText2);
}

}  // namespace
