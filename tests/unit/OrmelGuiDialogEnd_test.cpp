/*
 * Checks the End dialog shown after a campaign win: the award texts it sets at opening, the
 * progress that OK stores and saves, the fireworks and their looping sound, where OK leads, a
 * failed save, and the finishing-time line. The fixture replaces the audio system with one on a
 * virtual device. It gives the "Final" particle path two points so burst positions can be checked.
 * Each case goes through Win, which prepares and opens the dialog, and then ConfirmEnd, which
 * presses OK.
 */
#include "screens/OrmelGuiDialogEnd.h"

#include <gtest/gtest.h>

#include "EngineAudioTestFiles.h"
#include "OrmelGuiFormTestWorld.h"
#include "platform/VirtualSound.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

class EndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Deadline is on in every case.
    Register.Deadline = true;
    // Each award string is set to its own id name, so the expected texts can be built from
    // StringIdNames.
    for (TStringId Id :
         {sidAwardGold, sidAwardSilver, sidAwardTrophy1, sidAwardTrophy2, sidCompletedGoldStars,
          sidCompletedSilverStars, sidCompletedTrophies, sidComletedCampaign})
      Strings[Id] = StringIdNames[Id];
    UseSoundDevice();
    Audio->AddSample("Gong", false, false, 0, 1);
    Audio->AddSample("Fireworks", true, false, 0, 1);
    SetupMissionEffects();
    TPath* Final = Particles->GetPath("Final");
    // Burst positions are checked against these two points further down.
    Final->Points = {{0, 10, -20}, {1, -30, 40}};
  }
  void TearDown() override {
    for (std::string& Text : Strings) Text.clear();
    SamplesFolder.clear();
  }

  // An audio system on a virtual device, with a real looping "Fireworks" sample to stop.
  void UseSoundDevice() {
    // The audio system is rebuilt so that it picks up the virtual device factory set below. The
    // factory must be assigned before the new TAudio is constructed.
    delete Audio;
    SamplesFolder = World.Folder;
    audiotest::TWavFields Wav;
    Wav.Rate = 8000;
    // 800 samples at 8000 Hz make a clip of one tenth of a second. "Fireworks" is added as looping
    // in SetUp, so it keeps playing until it is stopped.
    Wav.Data = audiotest::Pcm16(std::vector<int16_t>(800, 1000));
    audiotest::WriteFile(SamplesFolder + "Fireworks.wav", audiotest::MakeWav(Wav));
    SoundDeviceFactory = [] { return std::make_unique<TVirtualSoundDevice>(); };
    Audio = new TAudio();
  }

  TPlayer& Player() { return *Players->Current; }
  TGuiDialogEnd* End() { return static_cast<TGuiDialogEnd*>(World.DialogNamed("End")); }
  std::string Content() { return End()->FindControl("Content")->GetCaption(); }

  // Scenario won at Time (seconds), with or without its trophy goal; the End dialog opens.
  void Win(int Scenario, float Time, bool Trophy) {
    Player().SelectScenario(Scenario);
    Player().StartCampaignMission();
    TMission& M = *Player().CampaignMission;
    M.Time = Time;
    // Scenarios whose first goal has kind gkNone have no trophy to reach.
    if (M.Goals[0].Kind != gkNone) M.Goals[0].Reached = Trophy;
    M.GoalsReached = 1;
    // Clears texts left over from earlier cases, so the checks see only what this win's End dialog
    // sets.
    Player().AwardText = Player().AwardText2 = Player().CampaignText = "";
    World.Open("Menu");
    Gui->ShowDialog("End");
    World.Settle();
  }
  void ConfirmEnd() {
    World.ClickControl(End(), "OK");
    World.Settle();
  }
  // The saved profile, read back through the game's own loader.
  TProgress SavedProgress(int Scenario) {
    TPlayers Saved;
    // A new TPlayers loads the profile from the save file, so this reads what was written to disk
    // and not what is held in memory.
    return Saved.Current->GetProgress(Scenario);
  }

  TFrontEndWorld World;
};

TEST_F(EndTest, AwardsAndWhatOkStores) {
  const std::string Gold = StringIdNames[sidAwardGold], Silver = StringIdNames[sidAwardSilver],
                    Trophy2 = StringIdNames[sidAwardTrophy2],
                    GoldStars = StringIdNames[sidCompletedGoldStars],
                    Campaign = StringIdNames[sidComletedCampaign];
  // Before and After are compared field by field below: Completed, Medal, TrophyWon and
  // TrophyIndex.
  struct Case {
    const char* Name;
    int Scenario;
    TProgress Before;
    int OtherGolds;  // scenarios 1.. with gold before this one
    float Time;
    bool Trophy;
    std::string Award, Award2, CampaignText;
    TProgress After;
  };
  const Case Cases[] = {
      {"first gold and trophy",
       5,
       {0, 0, 0, 0},
       0,
       30,
       true,
       Gold + '\r' + Trophy2,
       "",
       "",
       {1, 2, 1, 0}},
      {"silver only", 7, {0, 0, 0, 12}, 0, 600, false, Silver, "", "", {1, 1, 0, 12}},
      {"replay with nothing new", 5, {1, 2, 1, 0}, 0, 30, true, "", "", "", {1, 2, 1, 0}},
      {"the 24th gold", 23, {0, 0, 0, 16}, 23, 10, false, Gold, GoldStars, "", {1, 2, 0, 16}},
      {"scenario 24 first done, too slow",
       24,
       {0, 0, 0, 10},
       0,
       100000,
       false,
       "",
       "",
       Campaign,
       {1, 0, 0, 10}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Every scenario is reset first, so gold counts do not carry over from one case to the next.
    for (int N = 1; N <= 24; ++N) Player().SetProgress(N, DefaultProgress(N));
    // Gives OtherGolds scenarios other than the one played a gold. In "the 24th gold" case, 23
    // others plus this win make 24, and that adds GoldStars as Award2.
    for (int N = 1, Given = 0; N <= 24 && Given < C.OtherGolds; ++N)
      if (N != C.Scenario) Player().SetProgress(N, {1, 2, 1, -1}), ++Given;
    Player().SetProgress(C.Scenario, C.Before);
    Win(C.Scenario, C.Time, C.Trophy);
    EXPECT_EQ(Player().AwardText, C.Award);
    EXPECT_EQ(Player().AwardText2, C.Award2);
    EXPECT_EQ(Player().CampaignText, C.CampaignText);
    // Nothing is stored before OK.
    EXPECT_EQ(Player().GetProgress(C.Scenario).Completed, C.Before.Completed);
    // OK is the step that stores and saves the result.
    ConfirmEnd();
    const TProgress Stored = SavedProgress(C.Scenario);
    EXPECT_EQ(Stored.Completed, C.After.Completed);
    EXPECT_EQ(Stored.Medal, C.After.Medal);
    EXPECT_EQ(Stored.TrophyWon, C.After.TrophyWon);
    EXPECT_EQ(Stored.TrophyIndex, C.After.TrophyIndex);
    // OK also ends the campaign mission.
    EXPECT_FALSE(Player().HasCampaignMission());
  }
}

TEST_F(EndTest, FireworksBurstOverTheCoverWhileOpenAndTheirSoundStopsWithTheDialog) {
  Win(5, 30, false);
  EXPECT_EQ(End()->FindControl("Face")->Frame, Player().CampaignMission->Face);
  EXPECT_EQ(End()->FindControl("Content")->CaptionId, Player().CampaignMission->EndTextId);
  // Sixty frames are enough for at least three bursts to be created.
  World.Frames(60);
  int Bursts = 0;
  Particles->Effects.ForEach([&](TContainerItem* Item) {
    const auto* Effect = static_cast<TEffect*>(Item);
    if (Effect->Owner != End()) return;
    ++Bursts;
    EXPECT_EQ(Effect->Layer, kDialogLayer - 1100);
    // Each burst sits at one of the path points scaled by four: (10,-20) becomes (40,-80) and
    // (-30,40) becomes (-120,160).
    const bool OnPath = (Effect->Position.X == 40 && Effect->Position.Y == -80) ||
                        (Effect->Position.X == -120 && Effect->Position.Y == 160);
    EXPECT_TRUE(OnPath) << Effect->Position.X << ", " << Effect->Position.Y;
  });
  EXPECT_GE(Bursts, 3);
  const auto FireworksPlaying = [&] {
    bool Playing = false;
    Audio->Sources.ForEach([&](TContainerItem* Item) {
      const auto* Source = static_cast<TSource*>(Item);
      Playing |= Source->Owner == End() && Source->Sample && Source->Sample->Name == "Fireworks" &&
                 Source->Playing;
    });
    return Playing;
  };
  EXPECT_TRUE(FireworksPlaying());
  ConfirmEnd();
  EXPECT_FALSE(End()->Visible);
  // Closing the dialog stops the looping sample it owns.
  EXPECT_FALSE(FireworksPlaying());
}

// OK changes the screen under the "Image" cover like every other change of screen: the old
// screen stays until the cover is opaque.
TEST_F(EndTest, OkGoesToTheCampaignWhileAnythingIsLeftToShowOrWin) {
  Win(5, 30, true);
  World.ClickControl(End(), "OK");
  // The form does not change at the click. It changes only after the cover transition has settled.
  ASSERT_NE(Gui->Transition, nullptr);
  EXPECT_EQ(Gui->Transition->Name, "Image");
  EXPECT_EQ(Gui->Form->Name, "Menu");
  World.Settle();
  EXPECT_EQ(Gui->Form->Name, "Campaign");

  // Scenario 24 done before, nothing new: back to the menu.
  for (int N = 1; N <= 24; ++N) Player().SetProgress(N, {1, 2, 1, -1});
  Win(24, 10, true);
  ConfirmEnd();
  EXPECT_EQ(Gui->Form->Name, "Menu");
}

// Without the campaign screen in the game the menu takes over instead of an empty screen.
TEST_F(EndTest, WithoutACampaignScreenOkReturnsToTheMenu) {
  // Only the Campaign form is removed; the Menu form stays.
  Gui->Forms.Remove(Gui->Forms.Find("Campaign"));
  Win(5, 30, true);
  ConfirmEnd();
  ASSERT_NE(Gui->Form, nullptr);
  EXPECT_EQ(Gui->Form->Name, "Menu");
}

// The won scenario stays in the profile when the file cannot be written, and the game goes on.
TEST_F(EndTest, FailedSaveIsLoggedAndTheResultKept) {
  // A plain file named "blocked" stands where the saves folder should be, so writing Players.sav
  // inside it fails.
  World.WriteFile("blocked", "");
  SavesFolder = World.Folder + "blocked/";
  Win(5, 30, true);
  // Only log lines added after this point are searched, so earlier errors cannot satisfy the
  // check.
  const size_t Logged = ErrorLog->Lines.size();
  ConfirmEnd();
  EXPECT_EQ(Player().GetProgress(5).Completed, 1);
  EXPECT_EQ(Player().GetProgress(5).Medal, 2);
  bool SaveLogged = false;
  for (size_t I = Logged; I < ErrorLog->Lines.size(); ++I)
    SaveLogged |= ErrorLog->Lines[I].find("blocked/Players.sav") != std::string::npos;
  EXPECT_TRUE(SaveLogged);
  EXPECT_EQ(Gui->Form->Name, "Campaign");
  // Restores the saves folder so later tests can write again.
  SavesFolder = World.Folder;
}

}  // namespace

// The result under the closing words: the finishing time beside the medal times, then the best
// time before and whether this win beats it; OK keeps the best time.
TEST_F(EndTest, ShowsTheFinishingTimeAndKeepsTheBest) {
  for (TStringId Id : {sidResultFinished, sidResultGold, sidResultSilver, sidResultBestBefore,
                       sidResultNewBest})
    Strings[Id] = StringIdNames[Id];
  Strings[sidResultSeparator] = "|";
  // Scenario 1 shows its gold and silver times after the finishing time.
  const std::string Times = " | sidResultGold 1:00 | sidResultSilver 3:00";
  struct TCase {
    float Time;
    std::string Result;
  };
  // Times are shown truncated to whole seconds, so 52.4 reads 0:52 and 40.9 reads 0:40. The first
  // win has no best time before it. 40.9 beats 0:52 and is marked as a new best. 41 does not beat
  // the stored 0:40.
  const TCase Cases[] = {
      {52.4f, "sidResultFinished 0:52" + Times},
      {75.0f, "sidResultFinished 1:15" + Times + "\rsidResultBestBefore 0:52"},
      {40.9f, "sidResultFinished 0:40" + Times + "\rsidResultBestBefore 0:52 | sidResultNewBest"},
      {41.0f, "sidResultFinished 0:41" + Times + "\rsidResultBestBefore 0:40"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Result);
    Win(1, C.Time, false);
    EXPECT_EQ(End()->FindControl("Result")->GetCaption(), C.Result);
    ConfirmEnd();
  }
  // The record is kept in whole seconds, so 40.9 is stored as 40.
  EXPECT_EQ(Players->Records.Best(Player().Name, "C1"), 40);
}
