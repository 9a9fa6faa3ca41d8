/*
 * Tests the on-screen keyboard in two ways. First the layout table alone: its keys must tile the
 * row and column grid with no gap or overlap, and must type every letter in both cases, the digits
 * and the marks a name needs. Then a fixture builds the keyboard on a form, opens text input, and
 * drives it by clicking key controls and by pressing pad buttons. It checks the typed text, the
 * case toggle and how often the done callback fires.
 */
#include "engine/gui/OrmelGuiControlKeyboard.h"

#include <gtest/gtest.h>

#include <set>

#include "unit/EngineGuiTestWorld.h"

namespace {

TEST(ScreenKeyboard, LayoutFillsTheGridOnceAndHoldsWhatANameNeeds) {
  int Cells[kKeyboardRows][kKeyboardColumns] = {};
  std::set<char> Typed;
  int Specials = 0;
  for (const TScreenKey& Key : ScreenKeyboardLayout()) {
    ASSERT_GE(Key.Row, 0);
    ASSERT_LT(Key.Row, kKeyboardRows);
    // Each key covers Span cells from Column in its row. Counting every cell lets the later loop
    // catch a gap (count 0) and an overlap (count 2 or more).
    for (int Column = Key.Column; Column < Key.Column + Key.Span; ++Column) {
      ASSERT_LT(Column, kKeyboardColumns);
      ++Cells[Key.Row][Column];
    }
    if (Key.Action == TKeyAction::Character || Key.Action == TKeyAction::Space) {
      // set::insert returns false in .second for a character already present, so two keys that
      // type the same character fail here.
      EXPECT_TRUE(Typed.insert(Key.Lower).second) << Key.Lower;
      // Keys whose Upper equals Lower, such as digits or space, are inserted only once, so they
      // are not reported as duplicates of themselves.
      if (Key.Upper != Key.Lower) EXPECT_TRUE(Typed.insert(Key.Upper).second) << Key.Upper;
    } else {
      ++Specials;
    }
  }
  for (int Row = 0; Row < kKeyboardRows; ++Row)
    for (int Column = 0; Column < kKeyboardColumns; ++Column)
      EXPECT_EQ(Cells[Row][Column], 1) << "row " << Row << " column " << Column;
  // Ch + 32 is the ASCII lower case of the letter, for example 'A' (65) gives 'a' (97).
  for (char Ch = 'A'; Ch <= 'Z'; ++Ch) EXPECT_TRUE(Typed.count(Ch) && Typed.count(char(Ch + 32))) << Ch;
  for (char Ch : std::string("0123456789 -.'")) EXPECT_TRUE(Typed.count(Ch)) << Ch;
  EXPECT_EQ(Specials, 3);  // shift, delete, done
}

class ScreenKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TGuiForm("Keys");
    Gui->AddForm(Form);
    // The last argument is the done callback; DoneCount lets the cases see how many times Done
    // fired.
    Keyboard.Build(*Form, 240, 400, 0, [this] { ++DoneCount; });
    Keyboard.SetVisible(true);
    Keyboard.Reset();
    Gui->SetForm("Keys");
    World.Frames(2);
    Input->BeginTextInput(20);
  }

  TGuiControlKey* KeyOf(TKeyAction Action, char Upper = 0) {
    // Controls are looked up as Key0, Key1 and so on until a name is missing, so key names must
    // run without gaps. A Character key must also match Upper; any other action returns the first
    // key with that action.
    for (int i = 0;; ++i) {
      auto* Key = static_cast<TGuiControlKey*>(Form->FindControl("Key" + std::to_string(i)));
      if (!Key) return nullptr;
      if (Key->Key.Action == Action && (Action != TKeyAction::Character || Key->Key.Upper == Upper))
        return Key;
    }
  }
  void Tap(TKeyAction Action, char Upper = 0) {
    TGuiControlKey* Key = KeyOf(Action, Upper);
    // An ASSERT in a void helper leaves only Tap, so a missing key fails the test but the caller's
    // following lines still run.
    ASSERT_NE(Key, nullptr);
    Key->Click();
  }

  TGuiTestWorld World;
  TGuiForm* Form = nullptr;
  TScreenKeyboard Keyboard;
  int DoneCount = 0;
};

TEST_F(ScreenKeyboardTest, KeysTypeOneCharacterEachAndShiftChangesTheCase) {
  EXPECT_EQ(KeyOf(TKeyAction::Character, 'D')->GetCaption(), "D");
  EXPECT_TRUE(KeyOf(TKeyAction::Shift)->Lit);
  // Shift starts lit with upper-case captions, so this tap types 'D'. Tapping shift then switches
  // the captions to lower case and unlights it.
  Tap(TKeyAction::Character, 'D');
  Tap(TKeyAction::Shift);
  EXPECT_EQ(KeyOf(TKeyAction::Character, 'E')->GetCaption(), "e");
  EXPECT_FALSE(KeyOf(TKeyAction::Shift)->Lit);
  Tap(TKeyAction::Character, 'E');
  Tap(TKeyAction::Character, 'C');
  Tap(TKeyAction::Character, 'K');
  Tap(TKeyAction::Space);
  Tap(TKeyAction::Character, '1');
  // Traced: "D", then "e", "c", "k", a space and "1" give "Deck 1"; the two deletes then remove
  // the "1" and the space.
  EXPECT_EQ(Input->Text, "Deck 1");
  Tap(TKeyAction::Delete);
  Tap(TKeyAction::Delete);
  EXPECT_EQ(Input->Text, "Deck");
  EXPECT_EQ(DoneCount, 0);
  Tap(TKeyAction::Done);
  EXPECT_EQ(DoneCount, 1);
  EXPECT_EQ(Input->Text, "Deck");
}

TEST_F(ScreenKeyboardTest, FaceButtonsAndStartReachDeleteShiftAndDoneByFamily) {
  Input->Text = "Ab";
  Input->PadFamily = TPadFamily::Nintendo;
  Input->PadPressed[kPadX] = true;  // the west button, labelled Y on this pad: delete
  // Update reads the pad state on each call, so each press here is seen by exactly one Update.
  Keyboard.Update();
  EXPECT_EQ(Input->Text, "A");
  Input->PadPressed[kPadX] = false;
  Input->PadPressed[kPadY] = true;  // north: shift
  Keyboard.Update();
  // After Reset the keyboard is in upper case, as the lit shift in the case above shows, so one
  // north press leaves Upper false.
  EXPECT_FALSE(Keyboard.Upper);
  Input->PadPressed[kPadY] = false;
  Input->PadPressed[kPadStart] = true;
  Keyboard.Update();
  EXPECT_EQ(DoneCount, 1);
  // Hidden, it leaves the buttons alone.
  Keyboard.SetVisible(false);
  Keyboard.Update();
  EXPECT_EQ(DoneCount, 1);
}

}  // namespace
