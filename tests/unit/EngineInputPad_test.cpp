#include "engine/input/EngineInputPad.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;
constexpr float kFrame = 1.0f / 60.0f;

struct TStickStep {
  TPadAxis Axis;
  int16_t Value;
  int Expected;
};

struct TStickCase {
  const char* Name;
  std::vector<TStickStep> Steps;
};

// Each case starts from a stick at rest; every step moves one axis and names the direction
// the stick must give afterwards.
const TStickCase kStickCases[] = {
    {"InsideTheDeadZoneNothing", {{kPadLeftX, 9000, kNoDirection}, {kPadLeftY, -9800, kNoDirection}}},
    {"BetweenDeadZoneAndEngageNothingYet", {{kPadLeftX, 15000, kNoDirection}}},
    {"EngagesAtHalfTravel", {{kPadLeftX, 16384, kRight}}},
    {"HoldsUntilBackInTheDeadZone",
     {{kPadLeftX, -20000, kLeft}, {kPadLeftX, -12000, kLeft}, {kPadLeftX, -9000, kNoDirection},
      {kPadLeftX, -15000, kNoDirection}}},
    {"DownIsPositiveY", {{kPadLeftY, 30000, kDown}, {kPadLeftY, -32768, kUp}}},
    {"TheLargerAxisDecides", {{kPadLeftY, -15000, kNoDirection}, {kPadLeftX, 20000, kRight}}},
    {"HeldDirectionGivesWayOnlyToALargerEngagedAxis",
     {{kPadLeftX, 20000, kRight}, {kPadLeftY, -18000, kRight}, {kPadLeftY, -25000, kUp}}},
    {"OtherAxesAreIgnored",
     {{kPadRightX, 32767, kNoDirection}, {kPadLeftTrigger, 32767, kNoDirection}}},
};

TEST(PadStick, DeadZoneAndHysteresis) {
  for (const TStickCase& Case : kStickCases) {
    SCOPED_TRACE(Case.Name);
    TPadStick Stick;
    for (size_t i = 0; i < Case.Steps.size(); ++i) {
      Stick.SetAxis(Case.Steps[i].Axis, Case.Steps[i].Value);
      EXPECT_EQ(Stick.Direction(), Case.Steps[i].Expected) << "after step " << i;
    }
  }
}

// The frames (counted from 0) in which Repeat steps while Held says what is held.
std::vector<int> StepFrames(TPadRepeat& Repeat, int Frames, int (*Held)(int Frame)) {
  std::vector<int> Steps;
  for (int Frame = 0; Frame < Frames; ++Frame)
    if (Repeat.Update(Held(Frame), kFrame) != kNoDirection) Steps.push_back(Frame);
  return Steps;
}

TEST(PadRepeat, StepsOnceThenAfterFourTenthsEveryTenthOnTheVirtualClock) {
  TPadRepeat Repeat;
  EXPECT_EQ(StepFrames(Repeat, 60, [](int) { return kRight; }),
            (std::vector<int>{0, 24, 30, 36, 42, 48, 54}));
  // Short taps step once each; a tap shorter than the delay never repeats.
  TPadRepeat Taps;
  EXPECT_EQ(StepFrames(Taps, 40, [](int F) { return F % 20 < 10 ? kUp : kNoDirection; }),
            (std::vector<int>{0, 20}));
  // Turning to another direction steps at once and starts the delay over.
  TPadRepeat Turn;
  EXPECT_EQ(StepFrames(Turn, 40, [](int F) { return F < 10 ? kUp : kLeft; }),
            (std::vector<int>{0, 10, 34}));
}

TEST(PadRepeat, APressBetweenFramesStepsOnceAndALongFrameDoesNotBurst) {
  TPadRepeat Repeat;
  Repeat.Press(kDown);  // the caller made this step; released before the frame
  EXPECT_EQ(Repeat.Update(kNoDirection, kFrame), kNoDirection);
  Repeat.Press(kDown);  // pressed and still held: no second step in the same frame
  EXPECT_EQ(Repeat.Update(kDown, kFrame), kNoDirection);
  EXPECT_EQ(Repeat.Update(kDown, 2.0f), kDown);
  EXPECT_EQ(Repeat.Update(kDown, kFrame), kNoDirection);
  float Held = 0;
  while (Repeat.Update(kDown, kFrame) == kNoDirection) Held += kFrame;
  EXPECT_NEAR(Held, 0.1f - 2 * kFrame, 1e-3f);
}

struct TRoleCase {
  TPadFamily Family;
  TPadButton Button;
  TPadRole Role;
};

TEST(PadButtonRole, ConfirmAndBackFollowEachFamily) {
  const TRoleCase Cases[] = {
      {TPadFamily::Xbox, kPadA, TPadRole::Confirm},
      {TPadFamily::Xbox, kPadB, TPadRole::Back},
      {TPadFamily::PlayStation, kPadA, TPadRole::Confirm},
      {TPadFamily::PlayStation, kPadB, TPadRole::Back},
      {TPadFamily::Nintendo, kPadB, TPadRole::Confirm},  // labelled A, on the east
      {TPadFamily::Nintendo, kPadA, TPadRole::Back},     // labelled B, on the south
      {TPadFamily::Unknown, kPadA, TPadRole::Confirm},
      {TPadFamily::Xbox, kPadStart, TPadRole::Pause},
      {TPadFamily::Nintendo, kPadBack, TPadRole::Help},
      {TPadFamily::PlayStation, kPadLeftShoulder, TPadRole::PagePrevious},
      {TPadFamily::PlayStation, kPadRightShoulder, TPadRole::PageNext},
      {TPadFamily::Xbox, kPadDpLeft, TPadRole::Left},
      {TPadFamily::Xbox, kPadX, TPadRole::None},
      {TPadFamily::Xbox, kPadGuide, TPadRole::None},
  };
  for (const TRoleCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "family " << int(Case.Family) << " button " << Case.Button);
    EXPECT_EQ(PadButtonRole(Case.Family, Case.Button), Case.Role);
    if (Case.Role != TPadRole::None) {
      EXPECT_EQ(PadRoleButton(Case.Family, Case.Role), Case.Button);
    }
  }
  EXPECT_EQ(PadRoleButton(TPadFamily::Nintendo, TPadRole::Delete), kPadX);
  EXPECT_EQ(PadRoleButton(TPadFamily::Xbox, TPadRole::Done), kPadStart);
  EXPECT_EQ(PadRoleButton(TPadFamily::Xbox, TPadRole::None), kPadButtonCount);
}

TPlatformEvent PadEvent(TPlatformEventKind Kind, int32_t Pad) {
  TPlatformEvent Event;
  Event.Kind = Kind;
  Event.Pad = Pad;
  return Event;
}
TPlatformEvent Added(int32_t Pad, TPadFamily Family) {
  TPlatformEvent Event = PadEvent(TPlatformEventKind::PadAdded, Pad);
  Event.Family = Family;
  return Event;
}
TPlatformEvent Button(int32_t Pad, TPadButton Which, bool Down) {
  TPlatformEvent Event =
      PadEvent(Down ? TPlatformEventKind::PadButtonPressed : TPlatformEventKind::PadButtonReleased, Pad);
  Event.PadButton = Which;
  return Event;
}
TPlatformEvent Axis(int32_t Pad, TPadAxis Which, int16_t Value) {
  TPlatformEvent Event = PadEvent(TPlatformEventKind::PadAxisMoved, Pad);
  Event.Axis = Which;
  Event.AxisValue = Value;
  return Event;
}

std::vector<TPadRole> Frame(TPadInput& Pads, TPadInput::TFrame& Out) {
  Pads.Update(kFrame, Out);
  return Out.Roles;
}

TEST(PadInput, PressesBetweenFramesCountOnceByThePadsOwnFamily) {
  TPadInput Pads;
  TPadInput::TFrame Out;
  Pads.Handle(Added(7, TPadFamily::Xbox));
  Pads.Handle(Added(9, TPadFamily::Nintendo));
  // A tap on the Nintendo pad's A (east) and one on the Xbox pad's A (south), each released
  // before the frame: confirm once, both buttons seen pressed.
  EXPECT_TRUE(Pads.Handle(Button(9, kPadB, true)));
  EXPECT_FALSE(Pads.Handle(Button(9, kPadB, false)));
  EXPECT_EQ(Pads.Family, TPadFamily::Nintendo);
  EXPECT_TRUE(Pads.Handle(Button(7, kPadA, true)));
  Pads.Handle(Button(7, kPadA, false));
  EXPECT_EQ(Pads.Family, TPadFamily::Xbox);
  EXPECT_EQ(Frame(Pads, Out), std::vector<TPadRole>{TPadRole::Confirm});
  EXPECT_TRUE(Out.Pressed[kPadA] && Out.Pressed[kPadB]);
  EXPECT_TRUE(Frame(Pads, Out).empty());
  EXPECT_FALSE(Out.Pressed[kPadA]);
  // The Nintendo pad's south button goes back.
  Pads.Handle(Button(9, kPadA, true));
  EXPECT_EQ(Frame(Pads, Out), std::vector<TPadRole>{TPadRole::Back});
}

TEST(PadInput, HeldDPadAndStickRepeatAndARemovedPadIsReportedOnce) {
  TPadInput Pads;
  TPadInput::TFrame Out;
  Pads.Handle(Added(1, TPadFamily::PlayStation));
  Pads.Handle(Button(1, kPadDpDown, true));
  std::vector<int> Steps;
  for (int F = 0; F < 40; ++F)
    if (Frame(Pads, Out) == std::vector<TPadRole>{TPadRole::Down}) Steps.push_back(F);
  EXPECT_EQ(Steps, (std::vector<int>{0, 24, 30, 36}));
  Pads.Handle(Button(1, kPadDpDown, false));
  EXPECT_TRUE(Frame(Pads, Out).empty());
  // Small stick drift is no use of the pad; a push is, and steps at once.
  EXPECT_FALSE(Pads.Handle(Axis(1, kPadLeftX, 5000)));
  EXPECT_TRUE(Pads.Handle(Axis(1, kPadLeftX, -30000)));
  EXPECT_EQ(Frame(Pads, Out), std::vector<TPadRole>{TPadRole::Left});
  EXPECT_TRUE(Frame(Pads, Out).empty());
  Pads.Handle(PadEvent(TPlatformEventKind::PadRemoved, 1));
  Frame(Pads, Out);
  EXPECT_TRUE(Out.Removed);
  EXPECT_TRUE(Out.Roles.empty()) << "a pad taken away while its stick was pushed keeps no direction";
  Frame(Pads, Out);
  EXPECT_FALSE(Out.Removed);
  EXPECT_TRUE(Pads.Empty());
}

}  // namespace
