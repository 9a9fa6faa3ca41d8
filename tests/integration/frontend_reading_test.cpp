// Reading the advisor is free: scenario 1 played through the game's screens by players who
// take a fixed time over every message before they do what it says. The mission clock must
// stand while a message is unread and run again once the player acts, so that a slow reader
// finishes within the gold time like a quick one.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend_player.h"
#include "game/OrmelMissionStream.h"

namespace {

struct TReading {
  float TutorialSeconds = -1;  // mission time when the tutorial was over
  float FinishSeconds = -1;    // mission time when the goals were met
  int32_t Award = -1;          // 2 gold, 1 silver, 0 none
  int32_t MessagesRead = 0;
  int32_t ClockMovedWhileUnread = 0;  // messages during whose reading the clock moved
  std::string Failure;
};

// Plays scenario 1 from its start dialog, waiting ReadingFrames over every message once it
// takes its click, then clicking what it points at; then lets the town grow to the win.
TReading PlayAsReader(int ReadingFrames) {
  TReading Result;
  TFrontEndWorld World;
  for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
  TScriptedPlayer Player(World, "");
  TPlayer& Profile = *Players->Current;
  Profile.SelectScenario(1);
  Profile.StartCampaignMission();
  TMission& Mission = *Profile.CampaignMission;
  Gui->SetForm("Mission");
  if (!Player.WaitFor([] { return DialogReady("Start"); }, 5)) {
    Result.Failure = "no start dialog";
    return Result;
  }
  Player.Click(kBubbleOkX, kBubbleOkY);
  TGuiForm& Form = *World.FormNamed("Mission");
  int Clicks = 0;
  Result.Failure = FollowTutorial(Player, Form, Mission, Clicks, [&](int32_t) {
    if (!Mission.StageShowsMessage()) return;
    const float Before = Mission.Time;
    Player.Wait(ReadingFrames);
    ++Result.MessagesRead;
    if (Mission.Time != Before) ++Result.ClockMovedWhileUnread;
  });
  if (!Result.Failure.empty()) return Result;
  Result.TutorialSeconds = Mission.Time;
  if (!Player.WaitFor([] { return DialogReady("End"); }, 600)) {
    Result.Failure = "never won";
    return Result;
  }
  Result.FinishSeconds = Mission.Time;
  Result.Award = Mission.TimeAward();
  for (std::string& Text : Strings) Text.clear();
  return Result;
}

TEST(ReadingTheAdvisor, ReaderAndSkimmerBothFinishWithGold) {
  struct TCase {
    const char* Who;
    int ReadingFrames;
  };
  for (const TCase& C : {TCase{"reader, 4 s a message", 4 * kFramesPerSecond},
                         TCase{"skimmer, 1.2 s a message", 72}}) {
    SCOPED_TRACE(C.Who);
    const TReading R = PlayAsReader(C.ReadingFrames);
    ASSERT_EQ(R.Failure, "");
    std::printf("%s: tutorial over at %.1f s, goals met at %.1f s (gold %d:%02d), %d messages\n",
                C.Who, R.TutorialSeconds, R.FinishSeconds, ScenarioInfos[1].GoldMinutes,
                ScenarioInfos[1].GoldSeconds, R.MessagesRead);
    EXPECT_EQ(R.MessagesRead, 14);
    EXPECT_EQ(R.ClockMovedWhileUnread, 0);
    EXPECT_EQ(R.Award, 2);
  }
}

// The clock stands under a new message, however long it stays unread, runs from the player's
// first command after it (a key that only moves the focus counts), and a saved and restored
// mission shows its message unread again.
TEST(ReadingTheAdvisor, ClockStandsUntilThePlayerActs) {
  TFrontEndWorld World;
  for (int Id = 1; Id < sidCount; ++Id) Strings[Id] = StringIdNames[Id];
  TScriptedPlayer Player(World, "");
  TPlayer& Profile = *Players->Current;
  Profile.SelectScenario(1);
  Profile.StartCampaignMission();
  TMission& Mission = *Profile.CampaignMission;
  Gui->SetForm("Mission");
  ASSERT_TRUE(Player.WaitFor([] { return DialogReady("Start"); }, 5));
  Player.Click(kBubbleOkX, kBubbleOkY);
  TGuiForm& Form = *World.FormNamed("Mission");
  // Stage 2 points at a plot: it waits for a click, not for Continue.
  ASSERT_TRUE(Player.WaitFor([&] { return ClickableTarget(Form) != nullptr; }, 10));
  Player.ClickCentreOf(*ClickableTarget(Form));
  ASSERT_TRUE(Player.WaitFor([&] { return ClickableTarget(Form) != nullptr; }, 10));
  ASSERT_FALSE(Mission.StageWaitsForContinue());
  ASSERT_TRUE(Mission.StageShowsMessage());
  const float Before = Mission.Time;
  Player.Wait(10 * kFramesPerSecond);
  EXPECT_EQ(Mission.Time, Before);
  EXPECT_TRUE(Mission.ClockStands());

  World.Tap(kKeyRight);  // a command that is not what the message asks for
  Player.Wait(kFramesPerSecond);
  EXPECT_FALSE(Mission.ClockStands());
  EXPECT_GT(Mission.Time, Before + 0.9f);

  TStreamWriter Saved;
  Mission.SaveToStream(Saved);
  TMission Restored(&Profile);
  TStreamReader Reader(Saved.Bytes);
  Restored.LoadFromStream(Reader);
  EXPECT_TRUE(Restored.ClockStands());
  for (std::string& Text : Strings) Text.clear();
}

}  // namespace
