/*
 * Checks how the Goal dialog turns typed text into a target and how it adds goals to the current
 * mission. GoalCountFromText strips the separator, the currency symbol and surrounding blanks, and
 * clamps the result to the goal's range. The dialog greys the buttons of goals the mission already
 * has. Ranged goals open the Input dialog, whose OK or Enter adds the goal, and Escape or Cancel
 * adds nothing.
 */
#include "screens/OrmelGuiDialogGoal.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

class GoalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The separator and currency symbol set here are what GoalCountFromText strips.
    Strings[sidThousandsSeparator] = ",";
    Strings[sidCurrencySymbol] = "$";
    Strings[sidInputGoalCount] = "How many?";
  }
  void TearDown() override {
    for (std::string& Text : Strings) Text.clear();
  }
  TGuiForm* Goal() { return World.DialogNamed("Goal"); }
  TMission& Mission() { return *Players->Current->CurrentMission; }
  void OpenGoals() {
    World.Open("Menu");
    Gui->ShowDialog("Goal");
    World.Settle();
  }

  TFrontEndWorld World;
};

TEST_F(GoalTest, TypedTargetsAreCleanedAndKeptInRange) {
  // Material goals run from 1000 to 100000.
  const std::pair<const char*, int32_t> Cases[] = {
      {"1,234", 1234}, {" $5,000 ", 5000},  {"\t12000\r", 12000}, {"abc", 1000},
      {"", 1000},      {"-5", 1000},        {"250000", 100000},   {"99999999999999", 100000},
      {"12 34", 1000}, {"$$1,2,0,0", 1200}, {"+2500", 2500},
      // Blanks grouping the digits by three, as many people write numbers in any language.
      {"1 234", 1234}, {"12\xC2\xA0" "345", 12345}, {"1 2345", 1000}, {" 1 234 ", 1234},
  };
  for (const auto& [Text, Want] : Cases)
    EXPECT_EQ(GoalCountFromText(Text, gkMaterial), Want) << Text;
  // A blank as thousands separator, as some languages write numbers.
  Strings[sidThousandsSeparator] = " ";
  EXPECT_EQ(GoalCountFromText("1 234", gkResidents), 1234);
}

TEST_F(GoalTest, ButtonsOfferOnlyGoalsTheMissionLacks) {
  Players->Current->NewSandboxMission();
  Mission().AddGoal(true, gkMoney, 200000);
  OpenGoals();
  EXPECT_FALSE(Goal()->FindButton("1")->Enabled);
  EXPECT_TRUE(Goal()->FindButton("36")->Enabled);
  EXPECT_EQ(Goal()->FindControl("36")->GetCaption(), FormatGoal(gkSquareAttraction, 0));
  // Control centres are stored relative to the screen centre: 650 + 235 - 640 = 245 across and 160
  // + 12.5 - 400 = -227.5 down.
  EXPECT_EQ(Goal()->FindControl("19")->CenterX, 650 + 235 - 640.0f);
  EXPECT_EQ(Goal()->FindControl("19")->CenterY, 160 + 12.5f - 400);
}

TEST_F(GoalTest, RangedGoalAsksForItsTargetAndOthersAreAddedAtOnce) {
  Players->Current->NewSandboxMission();
  OpenGoals();
  World.ClickControl(Goal(), std::to_string(gkPark));
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  // The first goal added lands at index 1, and a goal kind without a range is added at once with
  // target 1.
  EXPECT_EQ(Mission().Goals[1].Kind, gkPark);
  EXPECT_EQ(Mission().Goals[1].Target, 1);

  OpenGoals();
  World.ClickControl(Goal(), std::to_string(gkMaterial));
  World.Settle();
  ASSERT_EQ(World.OpenDialog(), "Input");
  // The prompt is the goal's name followed by a line break and the input label.
  EXPECT_EQ(DialogText, FormatGoal(gkMaterial, 0) + "\rHow many?");
  Input->Text = " $5,000 ";
  World.ClickControl(World.DialogNamed("Input"), "OK");
  World.Settle();
  EXPECT_EQ(Mission().Goals[2].Kind, gkMaterial);
  EXPECT_EQ(Mission().Goals[2].Target, 5000);
  // The park goal from before counts too, which makes two goals.
  EXPECT_EQ(Mission().GoalCount(), 2);
}

TEST_F(GoalTest, EscapeAndCancelAddNoGoalAndEnterConfirms) {
  Players->Current->NewSandboxMission();
  const auto AskForMaterial = [&] {
    OpenGoals();
    World.ClickControl(Goal(), std::to_string(gkMaterial));
    World.Settle();
    ASSERT_EQ(World.OpenDialog(), "Input");
    Input->Text = "1,234";
  };
  AskForMaterial();
  World.Tap(kKeyEscape);
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  AskForMaterial();
  World.ClickControl(World.DialogNamed("Input"), "Cancel");
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  // Both ways of leaving the Input dialog are checked before Enter, so a goal added by either
  // would show up here.
  EXPECT_EQ(Mission().GoalCount(), 0) << "neither added a goal";

  AskForMaterial();
  World.Tap(kKeyEnter);
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  ASSERT_EQ(Mission().GoalCount(), 1);
  EXPECT_EQ(Mission().Goals[1].Kind, gkMaterial);
  EXPECT_EQ(Mission().Goals[1].Target, 1234);
}

TEST_F(GoalTest, WithoutAMissionEveryGoalIsGreyedAndCancelCloses) {
  // With no current mission, every goal button is greyed, whatever the mission would have lacked.
  Players->Current->CurrentMission = nullptr;
  OpenGoals();
  for (int K = 1; K <= 36; ++K) EXPECT_FALSE(Goal()->FindButton(std::to_string(K))->Enabled);
  World.Tap(kKeyEscape);
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
}

}  // namespace
