#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "OrmelGuiFormTestWorld.h"
#include "engine/render/EngineRenderer.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

class MissionFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedMissionRandom(7);
    SetupMissionEffects();
    for (const char* Name : {"Select", "Gong", "Key"}) Audio->AddSample(Name, false, false, 0, 1);
  }

  // Scenario 1 on screen without its start text; Stages: keep the tutorial or drop it.
  TMission& OpenMission(bool Stages = false) {
    TPlayer* Player = Players->Current;
    Player->SelectScenario(1);
    Player->StartCampaignMission();
    Mission().StartTextId = 0;
    if (!Stages) Mission().Stages.clear();
    World.Open("Mission");
    return Mission();
  }
  TMission& Mission() { return *Players->Current->CurrentMission; }
  TGuiForm* Form() { return World.FormNamed("Mission"); }
  TGuiControl* Pane(int X, int Y) {
    return Form()->FindControl("Pane" + std::to_string(X) + std::to_string(Y));
  }
  void SetSelectable(int X, int Y, bool B) {
    static_cast<TGuiControlPane*>(Pane(X, Y))->Selectable = B;
  }

  TFrontEndWorld World;
};

struct TWalkCase {
  const char* Name;
  int FromX, FromY;
  TNavCommand Direction;
  std::vector<std::pair<int, int>> Unselectable;
  int ToX, ToY;
};

// Pane (X, Y) is drawn at (126 (X + Y), 63 (Y - X)) from the centre: (4, 0) at the top,
// (0, 4) at the bottom, (0, 0) at the left, (4, 4) at the right.
const TWalkCase kWalkCases[] = {
    {"up to the pane drawn above", 2, 2, ncUp, {}, 3, 1},
    {"down to the pane drawn below", 2, 2, ncDown, {}, 1, 3},
    {"right to the pane drawn right", 2, 2, ncRight, {}, 3, 3},
    {"left to the pane drawn left", 2, 2, ncLeft, {}, 1, 1},
    {"up over an unselectable pane", 2, 2, ncUp, {{3, 1}}, 4, 0},
    {"up from the left corner climbs the edge", 0, 0, ncUp, {}, 1, 0},
    {"down from the top corner goes down the middle", 4, 0, ncDown, {}, 3, 1},
    {"right past the unselectable neighbours", 0, 0, ncRight, {{1, 1}, {1, 0}, {0, 1}}, 2, 2},
};

TEST_F(MissionFocusTest, PanesAreWalkedAlongTheScreenSkippingUnselectableOnes) {
  OpenMission();
  for (const TWalkCase& Case : kWalkCases) {
    SCOPED_TRACE(Case.Name);
    for (const auto& [X, Y] : Case.Unselectable) SetSelectable(X, Y, false);
    const TGuiControl* To = Form()->FocusStep(Pane(Case.FromX, Case.FromY), Case.Direction);
    EXPECT_EQ(To ? To->Name : "nil", Pane(Case.ToX, Case.ToY)->Name);
    for (const auto& [X, Y] : Case.Unselectable) SetSelectable(X, Y, true);
  }
}

TEST_F(MissionFocusTest, EveryShownActionIconIsReachedFromTheMapAndLeadsBack) {
  OpenMission();
  Mission().SelectPane(2, 2);
  World.Frames(2);
  // Directions alone, from the selected pane.
  std::set<TGuiControl*> Reached = {Form()->FocusStart()};
  std::vector<TGuiControl*> Todo(Reached.begin(), Reached.end());
  while (!Todo.empty()) {
    TGuiControl* From = Todo.back();
    Todo.pop_back();
    for (TNavCommand D : {ncUp, ncDown, ncLeft, ncRight}) {
      TGuiControl* To = Form()->FocusStep(From, D);
      if (To && Reached.insert(To).second) Todo.push_back(To);
    }
  }
  int Icons = 0;
  for (int Slot = 0; Slot < kActionSlotCount; ++Slot) {
    TGuiControl* Icon = Form()->FindControl("Action" + std::to_string(Slot));
    if (!Icon->CanFocus()) continue;
    ++Icons;
    EXPECT_TRUE(Reached.count(Icon)) << Slot;
  }
  EXPECT_GE(Icons, 9);  // the screen-wide slots 13..21, and the selected pane's actions
}

int SlotOf(const TGuiControl* C) {
  const auto* Icon = dynamic_cast<const TGuiControlActionIcon*>(C);
  return Icon ? Icon->Slot : -1;
}

// Page Down and Page Up step round the map, the selected plot's actions and the other icons,
// and enter each group at the same control wherever they come from.
TEST_F(MissionFocusTest, PagingStepsRoundTheMapThePlotsActionsAndTheOtherIcons) {
  OpenMission();
  // A plot that has actions of its own.
  TGuiControl* Map = nullptr;
  for (int X = 0; X < 5 && !Map; ++X)
    for (int Y = 0; Y < 5 && !Map; ++Y) {
      Mission().SelectPane(X, Y);
      World.Frames(2);
      for (TGuiControl* C : Form()->FocusableControls())
        if (SlotOf(C) >= 0 && SlotOf(C) < kPaneActionSlots) Map = Pane(X, Y);
    }
  ASSERT_NE(Map, nullptr);
  TGuiControl* Actions = Form()->FocusStep(Map, ncPageNext);
  ASSERT_GE(SlotOf(Actions), 0);
  EXPECT_LT(SlotOf(Actions), kPaneActionSlots);
  TGuiControl* Others = Form()->FocusStep(Actions, ncPageNext);
  EXPECT_GE(SlotOf(Others), kPaneActionSlots);
  EXPECT_EQ(Form()->FocusStep(Others, ncPageNext), Map);
  EXPECT_EQ(Form()->FocusStep(Map, ncPagePrevious), Others);
  EXPECT_EQ(Form()->FocusStep(Others, ncPagePrevious), Actions);
  EXPECT_EQ(Form()->FocusStep(Actions, ncPagePrevious), Map);
  for (TGuiControl* C : Form()->FocusableControls()) {
    const int Slot = SlotOf(C);
    if (dynamic_cast<TGuiControlPane*>(C)) {
      EXPECT_EQ(Form()->FocusStep(C, ncPageNext), Actions) << C->Name;
      EXPECT_EQ(Form()->FocusStep(C, ncPagePrevious), Others) << C->Name;
    } else if (Slot >= 0 && Slot < kPaneActionSlots) {
      EXPECT_EQ(Form()->FocusStep(C, ncPageNext), Others) << C->Name;
      EXPECT_EQ(Form()->FocusStep(C, ncPagePrevious), Map) << C->Name;
    } else {
      EXPECT_EQ(Form()->FocusStep(C, ncPageNext), Map) << C->Name;
      EXPECT_EQ(Form()->FocusStep(C, ncPagePrevious), Actions) << C->Name;
    }
  }
}

// When the advisor has finished the focus is on the plot, never left on an icon such as Pause
// that the next confirm would press.
TEST_F(MissionFocusTest, WhenTheAdvisorFinishesTheFocusIsOnThePlot) {
  TMission& M = OpenMission(true);
  World.Frames(60);
  World.Tap(kKeyDown);
  World.Frames(60);
  M.SkipStages();
  World.Frames(60);
  const TGuiControl* Focused = Gui->FocusedControl();
  ASSERT_NE(Focused, nullptr);
  EXPECT_NE(dynamic_cast<const TGuiControlPane*>(Focused), nullptr) << Focused->Name;
  World.Tap(kKeyEnter);
  EXPECT_EQ(M.Paused, 0) << "Enter never pauses while the highlight is up";
}

// The sprites of the focus highlight above the mission form.
std::vector<TSprite*> HighlightSprites(const TGuiForm* Form) {
  std::vector<TSprite*> Found;
  Renderer->Sprites->ForEach([&](TContainerItem* Item) {
    auto* S = static_cast<TSprite*>(Item);
    if (S->Layer == Form->Layer + kFocusLayer) Found.push_back(S);
  });
  return Found;
}

// A plot is framed by a diamond round its own outline, an icon by the box frame; Page Down and
// Page Up jump between the two.
TEST_F(MissionFocusTest, TheHighlightFollowsThePlotsDiamondAndFramesTheIcons) {
  OpenMission();
  World.Tap(kKeyDown);
  ASSERT_EQ(Gui->FocusedControl(), Pane(2, 2));
  std::vector<TSprite*> Sprites = HighlightSprites(Form());
  ASSERT_EQ(Sprites.size(), 1u);
  ASSERT_NE(Sprites[0]->Texture, nullptr);
  EXPECT_EQ(Sprites[0]->Texture->Name, "FocusDiamond");
  const TFocusBox Box = Pane(2, 2)->FocusBox();
  EXPECT_FLOAT_EQ(Sprites[0]->Position.X, Box.CenterX);
  EXPECT_FLOAT_EQ(Sprites[0]->Position.Y, Box.CenterY);
  // The picture's diamond (150 x 75 of 160 x 85 from its centre) lies outside the plot's.
  EXPECT_GT(Sprites[0]->Size.X * 150 / 320, Box.Width / 2);
  EXPECT_GT(Sprites[0]->Size.Y * 75 / 170, Box.Height / 2);
  EXPECT_NEAR(Sprites[0]->Size.X * 150 / 320, 2 * Sprites[0]->Size.Y * 75 / 170, 0.01f);

  World.Tap(kKeyPageDown);
  TGuiControl* Icon = Gui->FocusedControl();
  ASSERT_NE(Icon, nullptr);
  EXPECT_EQ(Icon->Name.rfind("Action", 0), 0u);
  Sprites = HighlightSprites(Form());
  ASSERT_EQ(Sprites.size(), 8u);
  EXPECT_EQ(Sprites[0]->Texture->Name, "Focus");
  World.Tap(kKeyPageUp);
  EXPECT_EQ(Gui->FocusedControl(), Pane(2, 2));
}

TEST_F(MissionFocusTest, WithTheHighlightEnterActivatesAndSpaceAndPauseKeepThePause) {
  OpenMission();
  World.Tap(kKeyEnter);
  EXPECT_EQ(Mission().Paused, 1) << "without the highlight Enter pauses, as designed";
  World.Tap(kKeyEnter);
  ASSERT_EQ(Mission().Paused, 0);

  World.Tap(kKeyDown);  // shows the highlight on the start: the centre pane, none selected
  ASSERT_EQ(Gui->FocusedControl(), Pane(2, 2));
  World.Tap(kKeyEnter);
  EXPECT_EQ(Mission().SelectedPane, Mission().Pane(2, 2)) << "Enter selects as a click does";
  EXPECT_EQ(Mission().Paused, 0);
  World.Tap(kKeySpace);
  EXPECT_EQ(Mission().Paused, 1);
  World.Tap(kKeyPause);
  EXPECT_EQ(Mission().Paused, 0);
  EXPECT_EQ(Mission().SelectedPane, Mission().Pane(2, 2));
}

TEST_F(MissionFocusTest, WhileTheAdvisorWaitsEnterAndSpaceContinueAndDoNothingElse) {
  TMission& M = OpenMission(true);
  M.Stages.assign(4, TStage());  // after the empty stage 0, three messages that wait
  for (TStage& S : M.Stages) S.TextId = sidButtonOK;
  M.StageIndex = 1;
  for (TKey K : {kKeyEnter, kKeySpace}) {
    SCOPED_TRACE(K);
    const int32_t Stage = M.StageIndex;
    World.Frames(60);  // the bubble fades in
    ASSERT_EQ(Form()->RecommendedControl, Form()->FindControl("StageContinue"));
    World.Tap(K);
    EXPECT_EQ(M.StageIndex, Stage + 1);
    EXPECT_EQ(M.Paused, 0);
    World.Tap(K);  // while the bubble fades out nothing takes the key
    EXPECT_EQ(M.StageIndex, Stage + 1);
    EXPECT_EQ(M.Paused, 0);
  }
}

// With the highlight shown, the focus follows the advisor: on its Continue, then on the pane
// the next stage points at, and Enter there finishes that stage.
TEST_F(MissionFocusTest, TheFocusGoesWhereTheAdvisorPoints) {
  TMission& M = OpenMission(true);
  M.Stages.assign(4, TStage());
  M.Stages[1].TextId = sidButtonOK;
  M.Stages[2].TextId = sidButtonOK;
  M.Stages[2].Target = "Pane13";
  M.StageIndex = 1;
  World.Frames(60);
  World.Tap(kKeyDown);
  EXPECT_EQ(Gui->FocusedControl(), Form()->FindControl("StageContinue"));
  World.Tap(kKeyEnter);
  ASSERT_EQ(M.StageIndex, 2);
  World.Frames(60);
  EXPECT_EQ(Gui->FocusedControl(), Pane(1, 3));
  World.Tap(kKeyEnter);
  EXPECT_EQ(M.StageIndex, 3);
  EXPECT_EQ(M.SelectedPane, M.Pane(1, 3));
}

TEST_F(MissionFocusTest, OneKeyPressThroughADialogLeavesThePauseAlone) {
  for (TKey K : {kKeyEnter, kKeySpace, kKeyEscape}) {
    SCOPED_TRACE(K);
    TMission& M = OpenMission();
    M.StartTextId = sidButtonOK;
    M.StartShown = 0;
    Gui->DeactivateForm(Form());  // the form takes the input again and opens "Start"
    World.Settle();
    ASSERT_EQ(World.OpenDialog(), "Start");
    World.Key(K, true);  // held well past the dialog's close
    World.Frames(60);
    World.Key(K, false);
    World.Settle();
    EXPECT_EQ(World.OpenDialog(), "");
    EXPECT_EQ(M.Paused, 0);
  }
}

}  // namespace
