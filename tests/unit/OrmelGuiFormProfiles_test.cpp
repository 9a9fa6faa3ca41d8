/*
 * Checks the profile screen and the name trimming it uses. TrimProfileName is tested as a plain
 * function. The fixture drives the screen through the front-end world, whose player list starts
 * with one profile named "tester". EnterName feeds typed text to the input dialog one decoded
 * character at a time and confirms with OK. ProfileButton finds the buttons, which are named by
 * profile index.
 */
#include "screens/OrmelGuiFormProfiles.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"
#include "platform/Utf8Text.h"
#include "screens/OrmelGuiDialogInput.h"

namespace {

// Bytes at or below the blank, tabs and control bytes alike, are cut from both ends only. A blank
// inside the name stays, and a name of only blanks becomes empty.
TEST(TrimProfileName, DropsBlanksAndControlCharactersAroundTheName) {
  const struct {
    std::string Typed, Name;
  } Cases[] = {
      {"  Anna  ", "Anna"},
      {"\t\x01"
       "Anna B\x1F",
       "Anna B"},
      {"   ", ""},
      {"", ""},
      {"\xC3\x89mile \xC3\xA9", "\xC3\x89mile \xC3\xA9"},  // UTF-8 bytes are above every blank
      {"!", "!"},
  };
  // Any failure prints the typed text, so the case can be told apart.
  for (const auto& Case : Cases) EXPECT_EQ(TrimProfileName(Case.Typed), Case.Name) << Case.Typed;
}

class ProfilesTest : public ::testing::Test {
 protected:
  // Types into the open name dialog the way the window hands over characters, and confirms.
  void EnterName(const std::string& Typed) {
    SCOPED_TRACE(Typed);
    ASSERT_EQ(World.OpenDialog(), "Input");
    World.Settle();
    // DecodeUtf8 turns the bytes into code points, so a multi-byte character arrives as one
    // KeyChar call.
    for (char32_t C : DecodeUtf8(Typed)) Input->KeyChar(C);
    World.ClickControl(World.DialogNamed("Input"), "OK");
    World.Settle();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> Result;
    for (int I = 0; I < Players->Count(); ++I) Result.push_back(Players->Items(I)->Name);
    return Result;
  }

  TGuiForm* Profiles() { return World.FormNamed("Profiles"); }
  TGuiControlButton* ProfileButton(int I) { return Profiles()->FindButton(std::to_string(I)); }

  TFrontEndWorld World;
};

// With tester, Anna and Bob there are three profiles. Buttons 0 to 2 show their names, the rest up
// to kMaxProfiles are hidden, and only the current profile's button is down.
TEST_F(ProfilesTest, ButtonsShowTheProfilesAndChoosingOneMakesItCurrent) {
  for (const char* Name : {"Anna", "Bob"}) Players->AddOrSelect(Name);
  // Bob, added last, is current here, so the volume belongs to Bob; the world starts the register
  // at 10.
  Players->Current->SfxVolume = 3;
  Players->SelectIndex(0);
  World.Open("Profiles");
  for (int I = 0; I < kMaxProfiles; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(ProfileButton(I)->Displayed, I < 3);
    if (I < 3) EXPECT_EQ(ProfileButton(I)->GetCaption(), Players->Items(I)->Name);
    EXPECT_EQ(ProfileButton(I)->Down, I == 0);
  }
  World.ClickControl(Profiles(), "2");
  EXPECT_EQ(Players->Current->Name, "Bob");
  // Choosing Bob copies his volume of 3 into the register.
  EXPECT_EQ(Register.SfxVolume, 3);
  EXPECT_TRUE(ProfileButton(2)->Down);
  EXPECT_FALSE(ProfileButton(0)->Down);
  EXPECT_EQ(Profiles()->RecommendedControl, Profiles()->FindControl("OK"));
}

// Deleting asks a Query first and Enter confirms it. Afterwards the first profile, tester, is
// current and the second button is hidden.
TEST_F(ProfilesTest, DeletingTheCurrentProfileSelectsTheFirst) {
  Players->AddOrSelect("Anna");
  World.Open("Profiles");
  World.ClickControl(Profiles(), "Delete");
  EXPECT_EQ(World.OpenDialog(), "Query");
  World.Settle();
  World.Tap(kKeyEnter);
  World.Settle();
  ASSERT_EQ(Players->Count(), 1);
  EXPECT_EQ(Players->Current, Players->Items(0));
  EXPECT_FALSE(ProfileButton(1)->Displayed);
  EXPECT_TRUE(ProfileButton(0)->Down);

  // The last profile stays, with a message instead of the question.
  World.ClickControl(Profiles(), "Delete");
  EXPECT_EQ(World.OpenDialog(), "Message");
  World.Settle();
  World.Tap(kKeyEnter);
  World.Settle();
  EXPECT_EQ(Players->Count(), 1);
}

TEST_F(ProfilesTest, NewNameIsTrimmedAndATakenNameIsAskedAgain) {
  World.Open("Profiles");
  World.ClickControl(Profiles(), "New");
  EnterName(" \t Anna Lee  ");
  // The blanks and tab around the name are gone, and the new profile goes last and becomes
  // current.
  EXPECT_EQ(Names(), (std::vector<std::string>{"tester", "Anna Lee"}));
  EXPECT_EQ(Players->Current->Name, "Anna Lee");
  EXPECT_TRUE(ProfileButton(1)->Down);
  EXPECT_EQ(Profiles()->RecommendedControl, Profiles()->FindControl("OK"));

  // A taken name: the message, then the name dialog again until a free name is given.
  World.ClickControl(Profiles(), "New");
  EnterName("  tester");
  // "  tester" trims to a name already taken, so a message comes instead of a new profile.
  // Dismissing it with Enter or Escape opens the name dialog again, as the next EnterName asserts.
  EXPECT_EQ(World.OpenDialog(), "Message");
  World.Settle();
  World.Tap(kKeyEnter);
  World.Settle();
  EnterName("Anna Lee");
  EXPECT_EQ(World.OpenDialog(), "Message");
  World.Settle();
  World.Tap(kKeyEscape);
  World.Settle();
  EnterName("Bo");
  EXPECT_EQ(World.OpenDialog(), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"tester", "Anna Lee", "Bo"}));

  // An empty name backs out without a profile.
  World.ClickControl(Profiles(), "New");
  EnterName("   ");
  // Three blanks trim to an empty name, so no dialog follows and the count stays at 3.
  EXPECT_EQ(World.OpenDialog(), "");
  EXPECT_EQ(Players->Count(), 3);
}

// A name in any script is typed whole, its limit counting characters, and shows as typed.
TEST_F(ProfilesTest, ANameInAnyScriptIsTypedWhole) {
  World.Open("Profiles");
  World.ClickControl(Profiles(), "New");
  std::string Long;
  // Each piece is one 3-byte character, and the limit counts characters, not bytes.
  for (int I = 0; I < kInputDialogMaxLength + 3; ++I) Long += "\xE5\xB0\x8F";  // 23 Han characters
  EnterName("\xD0\x90\xD0\xBD\xD1\x8F " + Long);
  ASSERT_EQ(Names().size(), 2u);
  // The first 4 characters (3 plus the blank) and 3 × (20 − 4) = 48 bytes, which is 16 whole
  // characters, give the 20 kept. Of the 27 typed, the last 7 are dropped.
  const std::string Expected = "\xD0\x90\xD0\xBD\xD1\x8F " + Long.substr(0, 3 * (kInputDialogMaxLength - 4));
  EXPECT_EQ(Players->Current->Name, Expected) << "20 characters: 3 Cyrillic, a blank, 16 Han";
  EXPECT_EQ(ProfileButton(1)->GetCaption(), Expected);
}

TEST_F(ProfilesTest, SixProfilesAreTheMost) {
  // Five added to tester make kMaxProfiles, six. The sixth button shows, and New gives the
  // too-many message instead of the name dialog.
  for (const char* Name : {"A", "B", "C", "D", "E"}) Players->AddOrSelect(Name);
  World.Open("Profiles");
  EXPECT_TRUE(ProfileButton(5)->Displayed);
  World.ClickControl(Profiles(), "New");
  EXPECT_EQ(World.OpenDialog(), "Message");
  EXPECT_EQ(DialogText, Strings[sidMsgTooManyProfiles]);
  World.Settle();
  World.Tap(kKeyEnter);
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");
  EXPECT_EQ(Players->Count(), kMaxProfiles);
}

}  // namespace
