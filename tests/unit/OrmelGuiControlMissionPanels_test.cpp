/*
 * Tests the seven mission-screen panels. Each panel is wrapped in Counted to tally its Refresh
 * calls and placed on a form of its own, over a campaign mission started with a fixed random seed.
 * Cases write mission fields directly and run frames through Frame, which advances the mission
 * unless asked not to. They then read the panels' text items, played sounds, refresh counts and
 * sprite states. One case swaps in the real renderer and checks a screenshot pixel by pixel
 * against the text boxes; the last case calls TownCaption alone.
 */
#include "screens/OrmelGuiControlMissionPanels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "OrmelGuiFormTestWorld.h"
#include "engine/render/EngineRenderer.h"
#include "game/OrmelMission.h"

namespace {

// A panel that counts how often it rewrote its texts.
template <typename TPanel>
class Counted : public TPanel {
 public:
  using TPanel::TPanel;
  // The count goes up before the panel's own Refresh runs, so every call is tallied, including one
  // that leaves the texts unchanged.
  void Refresh() override {
    ++Refreshes;
    TPanel::Refresh();
  }
  int Refreshes = 0;
};

// kLabels and kLabelTexts are parallel arrays and must keep the same length and order. SetUp
// writes each text over the loaded string so that the cases can spell the labels literally.
const TStringId kLabels[] = {sidLabelTime,  sidLabelPaused,   sidLabelGoal,   sidLabelGoals,
                             sidLabelMoney, sidLabelMaterial, sidLabelWorkers};
const char* const kLabelTexts[] = {
    "Time:", "PAUSED", "Goal:", "Goals:", "Money:", "Material:", "Workers:"};

// The seven panels on a form of their own, over a campaign mission of the current profile.
class MissionPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's own texts for panes and actions, with short labels the cases spell out.
    ASSERT_TRUE(LoadLanguageFile(PLOTSTEAD_SOURCE_DIR "/content/Languages/English/"));
    for (size_t i = 0; i < std::size(kLabels); ++i) Strings[kLabels[i]] = kLabelTexts[i];
    ThousandsSeparator = ',';
    CurrencySymbol = '$';
    Register.Deadline = true;
    // The samples the money, material and workers panels play are added under these names, so
    // TakeSounds can report them.
    for (const char* Name : {"Collected", "Delivered", "Trained"})
      Audio->AddSample(Name, false, false, 0, 1);
    Form = new TGuiForm("Panels");
    Form->AddControl(Time = new Counted<TGuiControlTime>(0));
    Form->AddControl(Goals = new Counted<TGuiControlGoals>(0));
    Form->AddControl(Stats = new Counted<TGuiControlStats>(0));
    Form->AddControl(Info = new Counted<TGuiControlInfo>(0));
    Form->AddControl(Money = new Counted<TGuiControlMoney>(0));
    Form->AddControl(Material = new Counted<TGuiControlMaterial>(0));
    Form->AddControl(Workers = new Counted<TGuiControlWorkers>(0));
    Gui->AddForm(Form);
    // A fixed seed makes the started mission the same on every run. The screenshot case relies on
    // this when it searches the panes for a building plot.
    SeedMissionRandom(5);
    Players->Current->SelectedScenario = 1;
    Players->Current->StartCampaignMission();
    M = Players->Current->CurrentMission;
    World.Open("Panels");
  }
  void TearDown() override {
    // The string table outlives the fixture, so it is emptied after each case and the next case
    // starts without these texts.
    for (std::string& S : Strings) S.clear();
  }

  // One game frame; the mission advances first, as the mission screen advances it, unless a
  // dialog holds it.
  void Frame(bool Advance = true) {
    // Each frame is 1/60 s of mission time, so 60 advancing frames move the mission clock by one
    // second.
    if (Advance && M) M->Update(1.0f / 60.0f);
    World.Frame();
  }

  // What every sprite in use draws, to see which ones a frame touched.
  static std::map<const TSprite*, std::string> SpriteStates() {
    std::map<const TSprite*, std::string> States;
    Renderer->Sprites->ForEach([&](TContainerItem* Item) {
      const auto* S = static_cast<TSprite*>(Item);
      std::ostringstream Out;
      // All drawn fields go into one string, so a change to any of them shows up as unequal
      // strings between frames.
      Out << S->Position.X << ',' << S->Position.Y << ',' << S->Size.X << ',' << S->Size.Y << ','
          << S->Scale << ',' << S->Angle << ',' << S->Color << ',' << S->Segment << ','
          << S->Visible << ',' << S->Layer << ',' << S->Texture;
      States[S] = Out.str();
    });
    return States;
  }

  // These are the sprites of the clock's characters. The idle case leaves them out because the
  // blinking clock text may replace them.
  std::set<const TSprite*> ClockSprites() const {
    std::set<const TSprite*> Sprites;
    for (const TCharacter& C : Time->ClockText->Characters) Sprites.insert(C.Sprite);
    return Sprites;
  }

  TFrontEndWorld World;
  TGuiForm* Form = nullptr;
  TMission* M = nullptr;
  Counted<TGuiControlTime>* Time;
  Counted<TGuiControlGoals>* Goals;
  Counted<TGuiControlStats>* Stats;
  Counted<TGuiControlInfo>* Info;
  Counted<TGuiControlMoney>* Money;
  Counted<TGuiControlMaterial>* Material;
  Counted<TGuiControlWorkers>* Workers;
};

TEST_F(MissionPanelsTest, CountersGroupDigitsInTheLanguagesWay) {
  struct TRow {
    int32_t Money, Material, Free, Total;
    const char *MoneyText, *MaterialText, *WorkersText;
  };
  // The rows pin down the grouping. Money takes up to two separators, so 1234567890 keeps 1234 in
  // front, and a negative amount gets none. Material takes only one separator, so 1234567 reads
  // 1234,567, yet a negative value such as -2500 still gets its separator.
  const TRow Rows[] = {
      {0, 0, 0, 0, "Money: $0", "Material: 0", "Workers: 0 / 0"},
      {999, 999, 1, 2, "Money: $999", "Material: 999", "Workers: 1 / 2"},
      {1000, 1000, 0, 12, "Money: $1,000", "Material: 1,000", "Workers: 0 / 12"},
      {999999, 12345, 7, 7, "Money: $999,999", "Material: 12,345", "Workers: 7 / 7"},
      {1000000, 1234567, 3, 5, "Money: $1,000,000", "Material: 1234,567", "Workers: 3 / 5"},
      {1234567890, 100000000, 0, 1000, "Money: $1234,567,890", "Material: 100000,000",
       "Workers: 0 / 1000"},
      {-5000, -2500, 0, 0, "Money: $-5000", "Material: -2,500", "Workers: 0 / 0"},
      {-999, -999, 0, 0, "Money: $-999", "Material: -999", "Workers: 0 / 0"},
  };
  for (const TRow& Row : Rows) {
    M->Money = Row.Money;
    M->Material = Row.Material;
    M->FreeWorkers = Row.Free;
    M->Workers = Row.Total;
    // Frame(false) keeps the mission still, so the panels show exactly the values just written.
    Frame(false);
    EXPECT_EQ(Money->ValueText->Text, Row.MoneyText);
    EXPECT_EQ(Material->ValueText->Text, Row.MaterialText);
    EXPECT_EQ(Workers->ValueText->Text, Row.WorkersText);
  }

  ThousandsSeparator = '.';
  CurrencySymbol = "\xE2\x82\xAC";  // the euro sign
  // Changing the separator and the symbol does not touch the mission, so the controls are
  // invalidated to make them write their texts again.
  Form->InvalidateControls();
  M->Money = M->Material = 2500000;
  Frame(false);
  EXPECT_EQ(Money->ValueText->Text,
            "Money: \xE2\x82\xAC"
            "2.500.000");
  // With '.' as separator, material still takes only one separator: 2500000 reads 2500.000.
  EXPECT_EQ(Material->ValueText->Text, "Material: 2500.000");

  // With no current mission, all three counters fall back to zero, still with the current symbol.
  Players->Current->CurrentMission = nullptr;
  Frame(false);
  EXPECT_EQ(Money->ValueText->Text,
            "Money: \xE2\x82\xAC"
            "0");
  EXPECT_EQ(Material->ValueText->Text, "Material: 0");
  EXPECT_EQ(Workers->ValueText->Text, "Workers: 0 / 0");
}

TEST_F(MissionPanelsTest, PausedClockBlinksItsWordOnceASecondWhileTheLimitsStay) {
  M->Time = 65.4f;
  M->GoldTime = 600;
  // This is the fixed prefix the clock text carries before its time or word.
  const std::string Clock = std::string(1, '\x15') + " Time: ";
  M->Paused = 1;
  Frame();
  // The limits text is read once and must stay unchanged while the word blinks.
  const std::string Limits = Time->LimitsText->Text;
  ASSERT_FALSE(Limits.empty());
  int Shown = 0, Changes = 0;
  std::string Last = Time->ClockText->Text;
  for (int i = 0; i < 120; ++i) {
    Frame();
    const std::string& Text = Time->ClockText->Text;
    // Only two texts may appear. The time stays at 1:05 (65.4 s is 1 minute 5 s) because a paused
    // mission's clock does not move, even though Frame advances the mission.
    EXPECT_TRUE(Text == Clock + "PAUSED" || Text == Clock + "1:05") << Text;
    Shown += Text == Clock + "PAUSED";
    Changes += Text != Last;
    Last = Text;
    EXPECT_EQ(Time->LimitsText->Text, Limits);
  }
  // About half of the 120 frames show the word, which means half a second on and half a second
  // off.
  EXPECT_NEAR(Shown, 60, 2);
  EXPECT_GE(Changes, 3);  // on and off twice in two seconds
  EXPECT_LE(Changes, 4);

  M->Paused = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_EQ(Time->ClockText->Text.find("PAUSED"), std::string::npos);
  }
  // Unpaused, 60 frames add one second: 65.4 + 1 = 66.4 s, which reads 1:06.
  EXPECT_EQ(Time->ClockText->Text, Clock + "1:06");

  // A won mission stands behind the news of its win with its finishing time on the clock.
  M->Paused = 1;
  // While WinShown is set, the paused clock does not blink. It keeps the finishing time over the
  // next 60 frames.
  M->WinShown = 1;
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_EQ(Time->ClockText->Text, Clock + "1:06");
  }
}

TEST_F(MissionPanelsTest, PayoutDeliveryAndTrainingSoundOncePerEvent) {
  // Each timer or progress value is set just short of completion, so the single 1/60 s step of the
  // next frame completes all three, as the ASSERT then checks.
  M->Paused = 0;
  M->PayoutTimer = 9.99f;
  M->MaterialOrders = 0;
  M->MaterialProgress = 4.99f;
  M->WorkerOrders = 0;
  M->WorkerProgress = 14.99f;
  Frame();
  ASSERT_TRUE(M->IncomePaid && M->MaterialDelivered && M->WorkerTrained);
  EXPECT_EQ(World.TakeSounds(Money), std::vector<std::string>{"Collected"});
  EXPECT_EQ(World.TakeSounds(Material), std::vector<std::string>{"Delivered"});
  EXPECT_EQ(World.TakeSounds(Workers), std::vector<std::string>{"Trained"});

  // A dialog holds the mission with its flags still set; the panels go on updating.
  for (int i = 0; i < 30; ++i) Frame(false);
  // The flags are still set during these frames, yet no panel plays a sound again. Each panel
  // sounds only once per event, not while a flag stays raised.
  for (int i = 0; i < 30; ++i) Frame();
  for (const TGuiControl* Panel :
       {static_cast<TGuiControl*>(Money), static_cast<TGuiControl*>(Material),
        static_cast<TGuiControl*>(Workers)})
    EXPECT_TRUE(World.TakeSounds(Panel).empty());

  // A fresh training event plays the sound once more.
  M->WorkerOrders = 0;
  M->WorkerProgress = 14.99f;
  Frame();
  EXPECT_EQ(World.TakeSounds(Workers), std::vector<std::string>{"Trained"});
}

// The mission is paused with a pane selected, and two frames let every panel settle, so none is
// left dirty. Over the next two seconds only the clock may change: no sprite outside the clock is
// taken, freed or altered, and no other panel refreshes.
TEST_F(MissionPanelsTest, IdleScreenRewritesNothingButTheBlinkingWord) {
  M->Paused = 1;
  M->SelectPane(2, 2);
  Frame();
  Frame();
  ASSERT_TRUE(Info->Displayed);
  ASSERT_TRUE(Stats->Displayed);
  for (TGuiControl* Panel :
       std::initializer_list<TGuiControl*>{Time, Goals, Stats, Info, Money, Material, Workers})
    ASSERT_FALSE(Panel->Dirty);
  const int TimeBefore = Time->Refreshes;
  const std::vector<int> Before = {Goals->Refreshes, Stats->Refreshes,    Info->Refreshes,
                                   Money->Refreshes, Material->Refreshes, Workers->Refreshes};
  int ClockFlips = 0;
  std::string LastClock = Time->ClockText->Text;
  std::map<const TSprite*, std::string> Last = SpriteStates(), Now;
  std::set<const TSprite*> LastClockSprites = ClockSprites(), NowClockSprites;
  for (int i = 0; i < 120; ++i) {
    Frame();
    Now = SpriteStates();
    NowClockSprites = ClockSprites();
    // Sprites taken, freed or changed in this frame, outside the clock's own text.
    int Changed = 0;
    // This loop counts sprites that are new or changed since the last frame. The second loop
    // counts sprites freed since then. Clock sprites are excluded by the set of the frame in which
    // each sprite exists.
    for (const auto& [Sprite, State] : Now)
      Changed += !NowClockSprites.count(Sprite) && (!Last.count(Sprite) || Last[Sprite] != State);
    for (const auto& [Sprite, State] : Last)
      Changed += !LastClockSprites.count(Sprite) && !Now.count(Sprite);
    EXPECT_EQ(Changed, 0) << "frame " << i;
    // Moving leaves Now empty, and it is refilled at the start of the next pass.
    Last = std::move(Now);
    LastClockSprites = std::move(NowClockSprites);
    ClockFlips += Time->ClockText->Text != LastClock;
    LastClock = Time->ClockText->Text;
  }
  EXPECT_EQ(std::vector<int>({Goals->Refreshes, Stats->Refreshes, Info->Refreshes, Money->Refreshes,
                              Material->Refreshes, Workers->Refreshes}),
            Before);
  // The time panel refreshes exactly once for each change of the clock text, and never in between.
  EXPECT_EQ(Time->Refreshes - TimeBefore, ClockFlips);
  EXPECT_LE(ClockFlips, 4);
}

TEST_F(MissionPanelsTest, EmptyStatesWithoutGoalsDescriptionOrMission) {
  const std::string Flag = std::string(1, '\x19') + " ";
  M->ClearGoals();
  Frame(false);
  // With no goals, both the caption and the goal list are empty.
  EXPECT_EQ(Goals->CaptionText->Text, "");
  EXPECT_EQ(Goals->GoalsText->Text, "");
  M->AddGoal(true, gkMoney, 5000);
  Frame(false);
  // One goal takes the singular label; the second goal added below switches it to the plural.
  EXPECT_EQ(Goals->CaptionText->Text, Flag + "Goal:");
  EXPECT_NE(Goals->GoalsText->Text, "");
  M->AddGoal(true, gkResidents, 50);
  Frame(false);
  EXPECT_EQ(Goals->CaptionText->Text, Flag + "Goals:");

  // With no pane selected and nothing hovered, the info panel hides while the stats panel stays.
  M->SelectedPane = nullptr;
  M->HoveredAction = M->HoveredLicense = -1;
  Frame(false);
  EXPECT_FALSE(Info->Displayed);
  EXPECT_TRUE(Stats->Displayed);
  M->SelectPane(0, 0);
  Frame(false);
  EXPECT_TRUE(Info->Displayed);
  EXPECT_NE(Info->LineTexts[0]->Text, "");

  // Without a current mission, both side panels hide, the goals empty, and the clock reads 0:00
  // with no limits.
  Players->Current->CurrentMission = nullptr;
  Frame(false);
  EXPECT_FALSE(Info->Displayed);
  EXPECT_FALSE(Stats->Displayed);
  EXPECT_EQ(Goals->CaptionText->Text, "");
  EXPECT_EQ(Goals->GoalsText->Text, "");
  EXPECT_EQ(Time->ClockText->Text, std::string(1, '\x15') + " Time: 0:00");
  EXPECT_EQ(Time->LimitsText->Text, "");
}

// Drawn by the real device with the game's font, every lit pixel of the panels lies inside
// the box of the text it belongs to. The picture stays in the build folder for a look.
TEST_F(MissionPanelsTest, DrawnTextStaysInsideItsBoxes) {
  LoadLanguageFile(PLOTSTEAD_SOURCE_DIR "/content/Languages/English/");
  // The form is hidden first so its controls let go of their sprites and texts before those
  // objects are deleted. World.Open then shows the form again over the new renderer and texts.
  Form->HideForm();
  delete Texts;
  delete Renderer;
  GraphicsSystemFactory = nullptr;
  TexturesFolder = PLOTSTEAD_BIN_DIR "/Textures/";
  Renderer = new TRenderer();
  Texts = new TTexts();
  World.Open("Panels");

  M->Time = 3907;
  M->Money = 1234567;
  M->Material = 12345;
  M->Workers = 14;
  M->FreeWorkers = 3;
  M->HappinessOn = M->ResidentsOn = 1;
  M->AddGoal(true, gkMoney, 50000);
  M->AddGoal(true, gkResidents, 1200);
  M->AddGoal(false, gkBlocksClass3, 2);
  M->SetTimes(90, 100, 120, 0, 0, 0);
  // The widest description: a construction hovered on a building plot.
  for (int I = 0; I < 25 && !M->SelectedPane; ++I)
    if (M->Pane(I % 5, I / 5)->Kind == pkBuildingPlot) M->SelectPane(I % 5, I / 5);
  ASSERT_TRUE(M->SelectedPane);
  M->HoveredAction = 0;
  // Counting down from slot 12 leaves HoveredAction at the lowest slot whose action completes by
  // construction. If no slot does, it stays 0.
  for (int Slot = 12; Slot >= 0; --Slot)
    if (ActionInfos[M->SelectedPane->Actions[Slot]].Completion == cpConstruct)
      M->HoveredAction = Slot;
  Frame(false);
  ASSERT_TRUE(Info->Displayed);
  const std::filesystem::path Shot = PLOTSTEAD_BIN_DIR "/../test-shots/mission_panels.png";
  std::filesystem::create_directories(Shot.parent_path());
  std::filesystem::remove(Shot);
  World.Fake.Screenshot = Shot.string();
  Renderer->RenderFrame();
  ASSERT_TRUE(std::filesystem::exists(Shot));
  const TImagePixels Picture = ReadImageFile(Shot.string());
  ASSERT_EQ(Picture.Width, 1280);
  ASSERT_EQ(Picture.Height, 800);

  struct TBox {
    float Left, Top, Right, Bottom;
  };
  std::vector<TBox> Boxes;
  Texts->Items->ForEach([&](TContainerItem* Item) {
    const auto* T = static_cast<TText*>(Item);
    if (T->Text.empty()) return;
    // The box is the text's BoxSize times its Scale, centred on its position.
    const float W = T->BoxSize.X * T->Scale, H = T->BoxSize.Y * T->Scale;
    // Text positions are measured from the screen centre; adding 640 and 400 turns them into pixel
    // coordinates of the 1280 by 800 shot.
    const float X = T->Position.X + 640, Y = T->Position.Y + 400;
    Boxes.push_back({X - W / 2, Y - H / 2, X + W / 2, Y + H / 2});
    EXPECT_GE(X - W / 2, 0);
    EXPECT_LE(X + W / 2, 1280);
  });
  EXPECT_GE(Boxes.size(), 12u);
  const float Margin = 1.5f;  // the filtered edge of a glyph
  int Outside = 0, Lit = 0;
  for (int Y = 0; Y < Picture.Height; ++Y)
    for (int X = 0; X < Picture.Width; ++X) {
      // Pixels are stored row by row, Width to a row.
      const uint32_t P = Picture.Pixels[size_t(Y) * Picture.Width + X];
      // Only the low 24 colour bits are tested, so a pure black pixel counts as unlit whatever its
      // top byte.
      if ((P & 0xFFFFFF) == 0) continue;
      ++Lit;
      bool Inside = false;
      for (const TBox& B : Boxes)
        Inside |= X + 0.5f >= B.Left - Margin && X + 0.5f <= B.Right + Margin &&
                  Y + 0.5f >= B.Top - Margin && Y + 0.5f <= B.Bottom + Margin;
      Outside += !Inside;
    }
  // Requiring more than 2000 lit pixels keeps a blank picture from passing with zero outside.
  EXPECT_GT(Lit, 2000);
  EXPECT_EQ(Outside, 0);
}

// Campaign scenarios are named by number and their chapter's town, sandbox maps by number.
TEST_F(MissionPanelsTest, TownCaptionNamesTheScenarioOrTheMap) {
  // Scenarios 1 to 24 are campaign ones, named with their town: 4 is still Willow Lake and 5
  // already Pinewood. Scenarios 25 to 48 are maps numbered from 1, so 25 gives Map 1. Both 0 and
  // 49 give an empty caption.
  const std::pair<int32_t, const char*> Cases[] = {
      {1, "Scenario 1 of 24: Willow Lake"},
      {4, "Scenario 4 of 24: Willow Lake"},
      {5, "Scenario 5 of 24: Pinewood"},
      {24, "Scenario 24 of 24: Brightwater"},
      {25, "Map 1 of 24"},
      {48, "Map 24 of 24"},
      {0, ""},
      {49, ""},
  };
  for (const auto& [Scenario, Caption] : Cases) EXPECT_EQ(TownCaption(Scenario), Caption);
}

}  // namespace
