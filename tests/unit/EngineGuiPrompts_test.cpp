/*
 * Checks the button-prompt lookup: which picture segment is shown for a device, a pad family and a
 * role, and which for a raw pad button. Pad pictures form a block of ppPerFamily segments per
 * family, all below kPromptDPad. Keyboard pictures are offset from kPromptFirstKey, and
 * kPromptNone means no prompt. Table cases cover role mapping; a second test checks that pad
 * pictures never collide and that picture aspects differ.
 */
#include "engine/gui/EngineGuiPrompts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int32_t FamilyPicture(TPadFamily Family, TPromptPadPicture Picture) {
  // The family's index times ppPerFamily, plus the picture within the block; the family with index
  // 1 and picture p gives ppPerFamily + p.
  return static_cast<int32_t>(Family) * ppPerFamily + Picture;
}

struct TPromptCase {
  TPromptDevice Device;
  TPadFamily Family;
  TPadRole Role;
  // Segment is the RolePrompt result expected for the other three fields.
  int32_t Segment;
};

TEST(Prompts, TheFamilyInHandChoosesThePicture) {
  // Roles map to button positions that can differ by family: Confirm is south on Xbox and
  // PlayStation but east on Nintendo, and Back takes the other of the two. Unknown uses south for
  // Confirm. Up uses the single D-pad segment. The keyboard ignores the family, and a role with no
  // key, such as PageNext, gets kPromptNone, as does the None device.
  const TPromptCase Cases[] = {
      // Confirm: A on Xbox-style pads, the cross, and on Nintendo pads the A on the east.
      {TPromptDevice::Pad, TPadFamily::Xbox, TPadRole::Confirm, FamilyPicture(TPadFamily::Xbox, ppSouth)},
      {TPromptDevice::Pad, TPadFamily::PlayStation, TPadRole::Confirm,
       FamilyPicture(TPadFamily::PlayStation, ppSouth)},
      {TPromptDevice::Pad, TPadFamily::Nintendo, TPadRole::Confirm,
       FamilyPicture(TPadFamily::Nintendo, ppEast)},
      {TPromptDevice::Pad, TPadFamily::Nintendo, TPadRole::Back, FamilyPicture(TPadFamily::Nintendo, ppSouth)},
      {TPromptDevice::Pad, TPadFamily::PlayStation, TPadRole::Back,
       FamilyPicture(TPadFamily::PlayStation, ppEast)},
      {TPromptDevice::Pad, TPadFamily::Unknown, TPadRole::Confirm, FamilyPicture(TPadFamily::Unknown, ppSouth)},
      {TPromptDevice::Pad, TPadFamily::Xbox, TPadRole::Help, FamilyPicture(TPadFamily::Xbox, ppBack)},
      {TPromptDevice::Pad, TPadFamily::Nintendo, TPadRole::Pause, FamilyPicture(TPadFamily::Nintendo, ppStart)},
      {TPromptDevice::Pad, TPadFamily::PlayStation, TPadRole::PageNext,
       FamilyPicture(TPadFamily::PlayStation, ppRightShoulder)},
      {TPromptDevice::Pad, TPadFamily::Nintendo, TPadRole::Delete, FamilyPicture(TPadFamily::Nintendo, ppWest)},
      {TPromptDevice::Pad, TPadFamily::Xbox, TPadRole::Shift, FamilyPicture(TPadFamily::Xbox, ppNorth)},
      {TPromptDevice::Pad, TPadFamily::Xbox, TPadRole::Up, kPromptDPad},
      // The keyboard names its keys, whatever pad was used before.
      {TPromptDevice::Keyboard, TPadFamily::Nintendo, TPadRole::Confirm, kPromptFirstKey + pkEnter},
      {TPromptDevice::Keyboard, TPadFamily::Xbox, TPadRole::Back, kPromptFirstKey + pkEscape},
      {TPromptDevice::Keyboard, TPadFamily::Xbox, TPadRole::Help, kPromptFirstKey + pkF1},
      {TPromptDevice::Keyboard, TPadFamily::Xbox, TPadRole::Pause, kPromptFirstKey + pkPause},
      {TPromptDevice::Keyboard, TPadFamily::Xbox, TPadRole::PageNext, kPromptNone},
      // The mouse gets no prompts.
      {TPromptDevice::None, TPadFamily::Xbox, TPadRole::Confirm, kPromptNone},
  };
  for (const TPromptCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "device " << int(Case.Device) << " family " << int(Case.Family)
                                    << " role " << int(Case.Role));
    EXPECT_EQ(RolePrompt(Case.Device, Case.Family, Case.Role), Case.Segment);
  }
}

TEST(Prompts, EveryPadButtonOfEveryFamilyHasItsOwnPicture) {
  const TPadButton Buttons[] = {kPadA, kPadB, kPadX, kPadY, kPadStart, kPadBack, kPadLeftShoulder,
                                kPadRightShoulder};
  std::set<int32_t> Seen;
  for (int Family = 0; Family < kPromptFamilies; ++Family)
    for (TPadButton Button : Buttons) {
      // Each of the eight buttons in every family must map to its own segment inside [0,
      // kPromptDPad), so no two buttons or families share a picture.
      const int32_t Segment = PadButtonPrompt(TPadFamily(Family), Button);
      EXPECT_GE(Segment, 0);
      EXPECT_LT(Segment, kPromptDPad);
      EXPECT_TRUE(Seen.insert(Segment).second) << "family " << Family << " button " << Button;
    }
  // The guide button has no picture. The D-pad picture has aspect 1, and key pictures have an
  // aspect above 1.
  EXPECT_EQ(PadButtonPrompt(TPadFamily::Xbox, kPadGuide), kPromptNone);
  EXPECT_EQ(PromptAspect(kPromptDPad), 1.0f);
  EXPECT_GT(PromptAspect(kPromptFirstKey + pkEnter), 1.0f);
}

}  // namespace
