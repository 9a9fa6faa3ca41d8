#include "screens/OrmelGuiFormMission.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "screens/OrmelGuiControlMission.h"
#include "screens/OrmelGuiControlStage.h"

namespace {

// The screen point of a layout point given relative to the screen centre.
int ScreenX(float X) {
  return static_cast<int>(X + 640);
}
int ScreenY(float Y) {
  return static_cast<int>(Y + 400);
}

class MissionScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedMissionRandom(7);
    SetupMissionEffects();
    Strings[sidMsgFailed] = "Failed";
    Strings[sidMsgSandboxSuccess] = "Well done";
    Strings[sidQueryExit] = "Leave?";
    for (const char* Name : {"Select", "Gong"}) Audio->AddSample(Name, false, false, 0, 1);
  }
  void TearDown() override {
    for (int Id : {sidMsgFailed, sidMsgSandboxSuccess, sidQueryExit}) Strings[Id].clear();
  }

  // A campaign mission of Scenario on the current profile, without its start text, on screen.
  TMission& OpenMission(int32_t Scenario) {
    TPlayer* Player = Players->Current;
    Player->SelectScenario(Scenario);
    Player->StartCampaignMission();
    Mission().StartTextId = 0;
    Mission().Stages.clear();
    World.Open("Mission");
    return Mission();
  }
  TMission& Mission() { return *Players->Current->CurrentMission; }
  TGuiForm* Form() { return World.FormNamed("Mission"); }
  void ClickSlot(int Slot) { World.ClickControl(Form(), "Action" + std::to_string(Slot)); }
  void ClickPaneDiamond(int X, int Y) {
    const TVector2 C = PaneDiamondCenter(X, Y);
    World.Click(ScreenX(C.X), ScreenY(C.Y));
  }
  // A restarted scenario shows its start text again; the mission stands until it is closed.
  void CloseStartDialogAgain() {
    World.Settle();
    ASSERT_EQ(World.OpenDialog(), "Start");
    EXPECT_EQ(Mission().Paused, 1);
    World.Tap(kKeyEnter);
    World.Settle();
  }
  // A few frames of play must move the clock exactly when the mission is expected to run.
  void ExpectClockRuns(bool Runs) {
    const float Before = Mission().Time;
    World.Frames(10);
    if (Runs)
      EXPECT_GT(Mission().Time, Before);
    else
      EXPECT_EQ(Mission().Time, Before);
  }

  TFrontEndWorld World;
};

// The screen's frame and the mission's map are made in the covered frame before the screen
// shows, not together with everything else in the frame it comes in.
TEST_F(MissionScreenTest, FrameAndMapLoadInTheCoveredFrameBeforeTheScreen) {
  Players->Current->SelectScenario(2);
  Players->Current->StartCampaignMission();
  const std::string Map = Mission().MapPicture;
  Gui->ShowForm("Mission", "Splash");
  while (Gui->Transition && Gui->Transition->State < 2) {
    EXPECT_EQ(Renderer->Textures->Find("FormMission"), nullptr);
    World.Frame();
  }
  EXPECT_EQ(Gui->Form, nullptr);
  EXPECT_NE(Renderer->Textures->Find("FormMission"), nullptr);
  EXPECT_NE(Renderer->Textures->Find(Map), nullptr);
  World.Frame();
  EXPECT_EQ(Gui->Form, Form());
}

TEST_F(MissionScreenTest, OverlappingCornerSelectsThePaneWhoseDiamondHoldsThePoint) {
  OpenMission(1);
  // Pane (2, 3) lies below and right of (2, 2) and draws over it; its rectangle covers this
  // point, which lies inside the diamond of (2, 2) only.
  const TVector2 Centre = PaneDiamondCenter(2, 2);
  TGuiControl* Lower = Form()->FindControl("Pane23");
  ASSERT_GT(Lower->Layer, Form()->FindControl("Pane22")->Layer);
  const float PX = Centre.X + 60, PY = Centre.Y - 5;
  ASSERT_TRUE(Lower->TGuiControl::HitTest(PX, PY));
  EXPECT_FALSE(Lower->HitTest(PX, PY));

  World.Click(ScreenX(PX), ScreenY(PY));
  EXPECT_EQ(Mission().SelectedPane, Mission().Pane(2, 2));
  ClickPaneDiamond(2, 3);
  EXPECT_EQ(Mission().SelectedPane, Mission().Pane(2, 3));
  ClickPaneDiamond(2, 3);  // again: deselected
  EXPECT_EQ(Mission().SelectedPane, nullptr);
}

TEST_F(MissionScreenTest, RecommendedPaneGatesPanesAndOrdersButNotTheScreenButtons) {
  TMission& M = OpenMission(1);
  M.Money = 100000;
  M.Stages.assign(3, TStage());
  M.StageIndex = 0;
  Form()->Recommend("Pane13", 0);

  ClickPaneDiamond(2, 2);
  EXPECT_EQ(M.SelectedPane, nullptr);
  const int32_t MaterialOrders = M.MaterialOrders, WorkerOrders = M.WorkerOrders;
  ClickSlot(13);
  ClickSlot(14);
  EXPECT_EQ(M.MaterialOrders, MaterialOrders);
  EXPECT_EQ(M.WorkerOrders, WorkerOrders);
  ClickSlot(15);
  EXPECT_EQ(World.OpenDialog(), "");

  ClickPaneDiamond(1, 3);
  EXPECT_EQ(M.SelectedPane, M.Pane(1, 3));
  EXPECT_EQ(M.StageIndex, 1);  // the stage that pointed at the pane is done

  ClickSlot(16);
  EXPECT_EQ(M.Paused, 1);
  ClickSlot(16);
  EXPECT_EQ(M.Paused, 0);
  ClickSlot(17);
  EXPECT_EQ(World.OpenDialog(), "Query");
  EXPECT_EQ(DialogText, "Leave?");
  World.Settle();
  World.Tap(kKeyEscape);  // No
  World.Settle();
  ClickSlot(19);
  EXPECT_EQ(World.OpenDialog(), "Options");
}

TEST_F(MissionScreenTest, DialogFreezesTheMissionAndGivesBackItsPauseState) {
  OpenMission(1);
  for (const uint8_t Paused : {0, 1}) {
    SCOPED_TRACE(Paused);
    Mission().Paused = Paused;
    ExpectClockRuns(!Paused);
    ClickSlot(19);  // options
    World.Settle();
    EXPECT_EQ(Mission().Paused, 1);
    ExpectClockRuns(false);
    World.Tap(kKeyEscape);
    World.Settle();
    EXPECT_EQ(Mission().Paused, Paused);
    ExpectClockRuns(!Paused);
  }
}

TEST_F(MissionScreenTest, KeysPauseAndAskToLeave) {
  OpenMission(1);
  World.Tap(kKeySpace);
  EXPECT_EQ(Mission().Paused, 1);
  World.Tap(kKeySpace);
  EXPECT_EQ(Mission().Paused, 0);
  World.Tap(kKeyEscape);
  EXPECT_EQ(World.OpenDialog(), "Query");
}

// Reaching the goals in the step in which the deadline runs out wins.
TEST_F(MissionScreenTest, GoalsAreTestedBeforeTheDeadline) {
  Gui->AddDialog(new TGuiDialog("End", 0.3f, 0.3f));
  struct TCase {
    bool Sandbox;
    uint8_t Goals, Deadline;
    const char* Dialog;
    const char* Text;
  } Cases[] = {{false, 1, 1, "End", ""},
               {true, 1, 1, "Message", "Well done"},
               {false, 0, 1, "Message", "Failed"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    TMission& M = OpenMission(1);
    if (C.Sandbox) M.Scenario = 25;
    World.Frame();
    M.GoalsReached = C.Goals;
    M.DeadlineExpired = C.Deadline;
    const float Time = M.Time;
    World.Frame();
    EXPECT_EQ(World.OpenDialog(), C.Dialog);
    // The sandbox's message goes on with the finishing time.
    const std::string Finish = C.Sandbox ? "\r" + FinishText(Players->JudgeFinish(M), M) : "";
    EXPECT_EQ(DialogText, C.Text + Finish);
    EXPECT_EQ(M.Time, Time);  // not advanced in the frame the end is found
    Gui->CloseDialog();
    World.Settle();
    Gui->SetForm("Menu");
  }
}

TEST_F(MissionScreenTest, FailureRestartsTheScenarioUnpaused) {
  TMission& M = OpenMission(2);
  M.Money = 1;
  M.DeadlineExpired = 1;
  World.Frame();
  ASSERT_EQ(World.OpenDialog(), "Message");
  World.Settle();
  World.Tap(kKeyEnter);
  World.Settle();
  EXPECT_EQ(M.DeadlineExpired, 0);
  EXPECT_EQ(M.Money, ScenarioInfos[2].Money);
  CloseStartDialogAgain();
  EXPECT_EQ(M.Paused, 0);
  // Scenario 2's tutorial begins again; its first message holds the clock until it is read.
  ASSERT_TRUE(M.StageWaitsForContinue());
  ExpectClockRuns(false);
  M.SkipStages();
  ExpectClockRuns(true);
}

TEST_F(MissionScreenTest, ThemeAlternatesWithTheScenarioAndSandboxMapsReverseIt) {
  const std::pair<int32_t, const char*> Cases[] = {
      {1, "Theme1"}, {2, "Theme2"}, {24, "Theme2"}, {25, "Theme2"}, {26, "Theme1"}};
  for (const auto& [Scenario, Theme] : Cases) EXPECT_STREQ(MissionTheme(Scenario), Theme);
  OpenMission(2);
  EXPECT_EQ(Audio->MusicName, "Theme2");
}

// A press made while a dialog fades, or on a pane while the dialog closes over it, reaches no
// control below; only a press and release made on the form afterwards select a pane.
TEST_F(MissionScreenTest, ClicksDuringDialogFadesNeverReachThePanes) {
  TMission& M = OpenMission(1);
  ClickSlot(19);
  const TVector2 C = PaneDiamondCenter(2, 2);
  World.Click(ScreenX(C.X), ScreenY(C.Y));  // while the dialog fades in
  World.Settle();
  World.Tap(kKeyEscape);  // closing
  World.Move(ScreenX(C.X), ScreenY(C.Y));
  World.Button(true);
  World.Frames(5);
  World.Button(false);  // released after the dialog went away
  World.Settle();
  EXPECT_EQ(M.SelectedPane, nullptr);
  ClickPaneDiamond(2, 2);
  EXPECT_EQ(M.SelectedPane, M.Pane(2, 2));
}

TEST_F(MissionScreenTest, MinuteOfPlayAsksForASaveAndPausedTimeDoesNot) {
  TMission& M = OpenMission(1);
  M.Paused = 1;
  World.Frames(3700);
  EXPECT_FALSE(AutosaveRequested());
  M.Paused = 0;
  World.Frames(3590);
  EXPECT_FALSE(AutosaveRequested());
  World.Frames(20);
  EXPECT_TRUE(AutosaveRequested());
  RunAutosave(false);
  EXPECT_FALSE(AutosaveRequested());
  TPlayers Reloaded;
  ASSERT_NE(Reloaded.Current->CampaignMission, nullptr);
  EXPECT_GE(Reloaded.Current->CampaignMission->Time, 60.0f);
}

TEST_F(MissionScreenTest, PaneBadgeAndDamagePulse) {
  EXPECT_EQ(TGuiControlPane::BadgeCaption(3), "+3 \x09");
  EXPECT_EQ(TGuiControlPane::BadgeCaption(-2), "-2 \x0A");
  EXPECT_EQ(TGuiControlPane::BadgeCaption(0), "");
  const std::pair<float, float> Pulse[] = {
      {0, 1}, {0.2f, 1.125f}, {0.4f, 1.25f}, {0.7f, 1.125f}, {1, 1}};
  for (const auto& [Phase, Scale] : Pulse)
    EXPECT_NEAR(TGuiControlPane::DamageScale(Phase), Scale, 1e-5f) << Phase;
}

TEST_F(MissionScreenTest, WorkLoopsFadeOverASecondAndDustStopsWhilePaused) {
  TMission& M = OpenMission(1);
  M.Money = 100000;
  M.Material = 1000;
  M.FreeWorkers = M.Workers = 10;
  M.OwnedLicenses = ~0u;
  TPane& Plot = *M.Pane(1, 3);
  M.SelectPane(1, 3);
  World.Frame();  // the pane's action icons appear
  int Slot = 0;
  while (Slot < kPaneActionSlots && (Plot.IsActionHidden(Slot) || !Plot.CanStartAction(Slot)))
    ++Slot;
  ASSERT_LT(Slot, kPaneActionSlots);
  ClickSlot(Slot);
  ASSERT_NE(Plot.CurrentAction, 0);
  const int32_t Class = Plot.SoundClass() - 1;
  ASSERT_GE(Class, 0);
  TGuiControlPaneSounds* Sounds = nullptr;
  Form()->Controls.ForEach([&](TContainerItem* Item) {
    if (!Sounds) Sounds = dynamic_cast<TGuiControlPaneSounds*>(Item);
  });
  auto* Pane = static_cast<TGuiControlPane*>(Form()->FindControl("Pane13"));

  // The level moves by the frame's whole milliseconds (16 at 60 frames a second).
  World.Frames(30);
  EXPECT_GT(Sounds->Levels[Class], 400);
  EXPECT_LT(Sounds->Levels[Class], 600);
  World.Frames(34);
  EXPECT_EQ(Sounds->Levels[Class], 1000);
  if (!Plot.WorkEffect().empty()) {
    ASSERT_NE(Pane->LoopEffect, nullptr);
    EXPECT_TRUE(Pane->LoopEffect->Active);
  }

  World.Tap(kKeySpace);
  World.Frames(62);
  EXPECT_EQ(Sounds->Levels[Class], 0);
  if (Pane->LoopEffect) EXPECT_FALSE(Pane->LoopEffect->Active);
}

TEST_F(MissionScreenTest, HiddenCodeReachesTheMission) {
  TMission& M = OpenMission(1);
  const int32_t Money = M.Money;
  for (char Letter : {'G', 'K', 'A'}) World.Key(LetterKey(Letter), true);
  World.Frames(2);
  for (char Letter : {'G', 'K', 'A'}) World.Key(LetterKey(Letter), false);
  World.Frame();
  EXPECT_EQ(M.Money, Money + 150000);
}

TEST_F(MissionScreenTest, RestartFromThePausedScreenComesBackUnpaused) {
  Strings[sidQueryRestart] = "Again?";
  TMission& M = OpenMission(2);
  World.Frames(120);
  World.Tap(kKeySpace);
  ASSERT_EQ(M.Paused, 1);
  ClickSlot(18);
  EXPECT_EQ(DialogText, "Again?");
  World.Settle();
  World.Tap(kKeyEnter);  // yes
  World.Settle();
  EXPECT_LT(M.Time, 1.0f);
  CloseStartDialogAgain();
  EXPECT_EQ(M.Paused, 0);
  EXPECT_TRUE(std::filesystem::exists(PlayersFileName()));
  Strings[sidQueryRestart].clear();
}

TEST_F(MissionScreenTest, SandboxSuccessRetiresTheMissionAndShowsTheMenu) {
  TPlayer* Player = Players->Current;
  Player->NewSandboxMission();
  Player->SetupSandboxMission(25);
  Player->CommitSandboxMission();
  Player->ContinueSandbox();
  World.Open("Mission");
  EXPECT_EQ(Audio->MusicName, "Theme2");
  Mission().GoalsReached = 1;
  World.Frame();
  EXPECT_EQ(World.TakeSounds(Form()), std::vector<std::string>{"Gong"});
  World.Settle();
  World.Tap(kKeyEnter);
  EXPECT_EQ(Gui->Form, World.FormNamed("Menu"));
  EXPECT_EQ(Player->SandboxMission, nullptr);
  EXPECT_NE(Player->SpareMission, nullptr);
  EXPECT_TRUE(std::filesystem::exists(PlayersFileName()));
}

TEST_F(MissionScreenTest, ContinueButtonActsOnlyWhileRecommended) {
  TMission& M = OpenMission(1);
  auto* Continue = Form()->FindButton("StageContinue");
  ASSERT_NE(Continue, nullptr);
  M.Stages.assign(3, TStage());
  M.StageIndex = 0;
  Continue->OnClick(Continue, 2);
  EXPECT_EQ(M.StageIndex, 0);
  Form()->Recommend("StageContinue", 0);
  Continue->OnClick(Continue, 1);
  EXPECT_EQ(M.StageIndex, 0);
  Continue->OnClick(Continue, 2);
  EXPECT_EQ(M.StageIndex, 1);
}

// Stage 1 of a short tutorial: a message (with text) or a bare target, then one more stage.
void StartTutorial(TMission& M, int16_t TextId, const std::string& Target) {
  M.Stages.assign(3, TStage());
  M.Stages[1].TextId = TextId;
  M.Stages[1].Target = Target;
  M.StageIndex = 1;
}

TEST_F(MissionScreenTest, SelectorOutlineLiesOverEveryPlotPictureAndUnderEveryMark) {
  TMission& M = OpenMission(1);
  M.SelectPane(1, 3);
  World.Frame();
  TSprite* Outline = nullptr;
  Form()->Controls.ForEach([&](TContainerItem* Item) {
    if (auto* Selector = dynamic_cast<TGuiControlSelector*>(Item)) Outline = Selector->Sprite;
  });
  ASSERT_NE(Outline, nullptr);
  EXPECT_TRUE(Outline->Visible);
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y) {
      SCOPED_TRACE(testing::Message() << "pane " << X << ", " << Y);
      auto* Pane = static_cast<TGuiControlPane*>(
          Form()->FindControl("Pane" + std::to_string(X) + std::to_string(Y)));
      EXPECT_LT(Pane->PictureSprite->Layer, Outline->Layer);  // even a tall building
      for (int32_t Mark : {Pane->ColorSprite->Layer, Pane->IconSprite->Layer,
                           Pane->ProgressSprite->Layer, Pane->DamageSprite->Layer,
                           Pane->BadgeText->Layer, Pane->IconText->Layer})
        EXPECT_GT(Mark, Outline->Layer);
      // A running job shows its icon on its coloured disc, under the progress ring.
      EXPECT_GT(Pane->IconSprite->Layer, Pane->ColorSprite->Layer);
      EXPECT_GT(Pane->ProgressSprite->Layer, Pane->IconSprite->Layer);
    }
}

// The end dialog opens one frame after the step that met the goal, and that frame does not
// advance the mission; the finish of the last house must still sound and show once.
TEST_F(MissionScreenTest, FinishSoundAndEffectComeOnceOnTheFrameTheGoalIsMet) {
  Audio->AddSample("Finish3", false, false, 0, 1);
  TMission& M = OpenMission(1);  // the goal: 3 small houses
  M.Pane(1, 2)->SetKind(pkHouse1);
  M.Pane(2, 3)->SetKind(pkHouse1);
  M.Material = 1000;
  M.FreeWorkers = M.Workers = 10;
  TPane& Plot = *M.Pane(1, 3);
  int Slot = 0;
  while (Slot < kPaneActionSlots && ActionInfos[Plot.Actions[Slot]].Kind != akConstructHouse1)
    ++Slot;
  ASSERT_LT(Slot, kPaneActionSlots);
  Plot.StartAction(Slot);
  Plot.Progress = Plot.WorkAmount - 0.01f;
  auto* Pane = static_cast<TGuiControlPane*>(Form()->FindControl("Pane13"));
  World.TakeSounds(Pane);
  World.Frames(5);
  ASSERT_EQ(World.OpenDialog(), "End");
  EXPECT_EQ(World.TakeSounds(Pane), std::vector<std::string>{"Finish3"});
  int Effects = 0;
  Particles->Effects.ForEach([&](TContainerItem* Item) {
    const auto* Effect = static_cast<TEffect*>(Item);
    if (Effect->Owner == Pane && !Effect->Parent) ++Effects;
  });
  EXPECT_EQ(Effects, 1);
}

// Reading the advisor is not playing: the clock stands while a message waits for Continue.
TEST_F(MissionScreenTest, AdvisorMessageStopsTheClockUntilThePlayerMovesOn) {
  TMission& M = OpenMission(1);
  StartTutorial(M, 0, "");
  M.Stages[2].Target = "Pane13";
  World.Frames(30);
  ASSERT_EQ(Form()->RecommendedControl, Form()->FindControl("StageContinue"));
  ExpectClockRuns(false);
  World.ClickControl(Form(), "StageContinue");
  EXPECT_EQ(M.StageIndex, 2);
  ExpectClockRuns(true);  // the next stage waits for the player to act on the town
}

// A stage may point at any icon of the screen; clicking it does the icon's work and finishes
// the stage. The rent clock takes a click only while a stage points at it.
TEST_F(MissionScreenTest, RecommendedScreenIconsFinishTheirStage) {
  const std::pair<int, const char*> Cases[] = {
      {kSlotPause, ""}, {kSlotOptions, "Options"}, {kSlotHelp, "Help"}, {kSlotCollecting, ""}};
  for (const auto& [Slot, Dialog] : Cases) {
    SCOPED_TRACE(Slot);
    TMission& M = OpenMission(1);
    EXPECT_FALSE(Form()->FindButton("Action21")->Enabled);
    StartTutorial(M, 0, "Action" + std::to_string(Slot));
    World.Frames(2);
    ClickSlot(Slot);
    EXPECT_EQ(M.StageIndex, 2);
    EXPECT_EQ(World.OpenDialog(), Dialog);
    if (Slot == kSlotPause) EXPECT_EQ(M.Paused, 1);
    Gui->CloseDialog();
    World.Settle();
    Gui->SetForm("Menu");
  }
}

// The link's words drawn with the game's font, so they have their true extent.
class SkipLinkTest : private TGameTextures, public MissionScreenTest {};

// "Skip the tutorial" sits left in a box that reaches far into the bubble: only its words
// (and a few pixels around them) ask, and only a "Yes" skips.
TEST_F(SkipLinkTest, OnlyTheWordsAskAndOnlyYesSkips) {
  Strings[sidSkipTutorial] = "Skip the tutorial";
  Strings[sidQuerySkipTutorial] = "Skip?";
  TMission& M = OpenMission(1);
  StartTutorial(M, sidSkipTutorial, "");
  World.Frames(30);
  auto* Link = static_cast<TGuiControlButtonLink*>(Form()->FindControl("StageSkipAll"));
  ASSERT_TRUE(Link->Displayed);
  TVector2 Min, Max;
  ASSERT_TRUE(Link->TextItem->DrawnExtent(Min, Max));
  ASSERT_GT(Max.X - Min.X, 40);
  ASSERT_LT(Max.X - Min.X, Link->Width / 2);  // far narrower than its box
  const float Mid = 0.5f * (Min.Y + Max.Y), BoxRight = Link->CenterX + Link->Width / 2;
  struct TCase {
    const char* Where;
    float X, Y;
    bool Asks;
  } Cases[] = {{"first letter", Min.X + 3, Mid, true},
               {"middle", 0.5f * (Min.X + Max.X), Mid, true},
               {"just after the words", Max.X + 2, Mid, true},
               {"just above the words", Min.X + 20, Min.Y - 2, true},
               {"empty box beside the words", Max.X + 30, Mid, false},
               {"far end of the box", BoxRight - 4, Mid, false},
               {"under the words", Min.X + 20, Max.Y + 12, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Where);
    World.Click(ScreenX(C.X), ScreenY(C.Y));
    EXPECT_EQ(World.OpenDialog(), C.Asks ? "Query" : "");
    if (C.Asks) {
      EXPECT_EQ(DialogText, "Skip?");
      World.Settle();
      World.Tap(kKeyEscape);  // No
      World.Settle();
    }
    EXPECT_EQ(M.StageIndex, 1);
  }
  World.Click(ScreenX(Min.X + 3), ScreenY(Mid));
  World.Settle();
  World.Tap(kKeyEnter);  // Yes
  World.Settle();
  EXPECT_EQ(M.StageIndex, 0);
  Strings[sidSkipTutorial].clear();
  Strings[sidQuerySkipTutorial].clear();
}

}  // namespace
