#include "screens/OrmelGuiDialogLicenses.h"

#include <gtest/gtest.h>

#include <set>

#include "OrmelGuiFormTestWorld.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

// Scenario 2's tutorial sends the player into the licenses dialog: stage 7 points at the
// medium house license, stage 8 at the close button.
class LicensesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupMissionEffects();
    for (const char* Name : {"Gong", "Click", "Key"}) Audio->AddSample(Name, false, false, 0, 1);
    for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
    TPlayer& Player = *Players->Current;
    Player.SetProgress(1, {1, 2, 1, -1});
    Player.SelectScenario(2);
    Player.StartCampaignMission();
    Mission().StartShown = 1;
  }
  void TearDown() override {
    for (std::string& Text : Strings) Text.clear();
  }
  TMission& Mission() { return *Players->Current->CurrentMission; }
  TGuiForm* Licenses() { return World.DialogNamed("Licenses"); }
  std::string Recommended() {
    return Licenses()->RecommendedControl ? Licenses()->RecommendedControl->Name : "(none)";
  }
  void Click(const std::string& Name) { World.ClickControl(Licenses(), Name); }
  // The mission screen with the tutorial at Stage; that stage opens the dialog.
  void OpenAtStage(int32_t Stage) {
    Mission().StageIndex = Stage;
    World.Open("Mission");
    World.Settle();
  }

  TFrontEndWorld World;
};

TEST_F(LicensesTest, TutorialLeadsThroughBuyingAndClosing) {
  OpenAtStage(7);
  ASSERT_EQ(World.OpenDialog(), "Licenses");
  World.Settle();
  EXPECT_EQ(Recommended(), "License2");
  EXPECT_EQ(Licenses()->RecommendedSide, 0);

  // Only the license the tutorial points at takes a click, not even the close button.
  Click("Close");
  World.Tap(kKeyEscape);
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "Licenses");
  EXPECT_EQ(Mission().StageIndex, 7);

  const int32_t Money = Mission().Money;
  Click("License2");
  EXPECT_EQ(Mission().Money, Money - LicenseInfos[2].Price);
  EXPECT_TRUE(Mission().OwnsLicense(2));
  const std::vector<std::string> Sounds = World.TakeSounds(Licenses()->FindControl("License2"));
  ASSERT_GE(Sounds.size(), 2u);
  EXPECT_EQ(Sounds[Sounds.size() - 2], "Click");
  EXPECT_EQ(Sounds.back(), "Gong");
  EXPECT_EQ(Mission().StageIndex, 8);
  World.Settle();
  EXPECT_EQ(Recommended(), "Close");

  World.Tap(kKeyEscape);
  World.Settle();
  EXPECT_NE(World.OpenDialog(), "Licenses");
  EXPECT_EQ(Mission().StageIndex, 9);
}

// With the keyboard the focus goes where the advisor points, once each: the license to buy,
// then Close.
TEST_F(LicensesTest, TheFocusFollowsTheAdvisorToTheLicenseAndThenToClose) {
  OpenAtStage(7);
  ASSERT_EQ(World.OpenDialog(), "Licenses");
  World.Settle();
  World.Tap(kKeyDown);  // shows the focus
  ASSERT_NE(Gui->FocusedControl(), nullptr);
  EXPECT_EQ(Gui->FocusedControl()->Name, "License2");
  World.Tap(kKeyEnter);
  EXPECT_TRUE(Mission().OwnsLicense(2));
  World.Settle();
  ASSERT_NE(Gui->FocusedControl(), nullptr);
  EXPECT_EQ(Gui->FocusedControl()->Name, "Close");
  World.Tap(kKeyEnter);
  World.Settle();
  EXPECT_NE(World.OpenDialog(), "Licenses");
  EXPECT_EQ(Mission().StageIndex, 9);
}

TEST_F(LicensesTest, InfoDescribesTheHoveredLicenseAndCloseWorksWithoutATutorial) {
  Mission().Stages.resize(1);
  OpenAtStage(0);
  Gui->ShowDialog("Licenses");
  World.Settle();
  EXPECT_EQ(Recommended(), "(none)");
  const TGuiControl* Icon = Licenses()->FindControl("License3");
  World.Move(static_cast<int>(Icon->CenterX + 640), static_cast<int>(Icon->CenterY + 400));
  World.Frames(2);
  EXPECT_EQ(Mission().HoveredLicense, 3);
  EXPECT_EQ(Licenses()->FindControl("Info")->GetCaption(), Mission().GetLicenseText());
  EXPECT_NE(Licenses()->FindControl("Info")->GetCaption(), "");
  Click("Close");
  World.Settle();
  EXPECT_NE(World.OpenDialog(), "Licenses");
  EXPECT_EQ(Mission().StageIndex, 0);
}

// Without a mouse, Tab reaches every licence, those that cannot be bought too, and each one
// tells what it costs and needs as the hover does.
TEST_F(LicensesTest, EveryLicenceTakesTheFocusAndShowsItsInfo) {
  Mission().Stages.resize(1);
  OpenAtStage(0);
  Gui->ShowDialog("Licenses");
  World.Settle();
  std::set<int32_t> Told;
  bool AnyDisabled = false;
  for (int Step = 0; Step < 40; ++Step) {
    World.Tap(kKeyTab);
    const auto* Icon = dynamic_cast<const TGuiControlLicenseIcon*>(Gui->FocusedControl());
    if (!Icon) continue;
    AnyDisabled |= !Icon->Enabled;
    EXPECT_EQ(Mission().HoveredLicense, Icon->License);
    EXPECT_EQ(Licenses()->FindControl("Info")->GetCaption(), Mission().GetLicenseText());
    Told.insert(Icon->License);
  }
  int Icons = 0;
  Licenses()->Controls.ForEach([&](TContainerItem* Item) {
    Icons += dynamic_cast<TGuiControlLicenseIcon*>(Item) != nullptr;
  });
  EXPECT_EQ(static_cast<int>(Told.size()), Icons);
  EXPECT_TRUE(AnyDisabled) << "scenario 2 has licences it cannot buy yet";
}

}  // namespace
