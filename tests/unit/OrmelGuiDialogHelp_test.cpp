/*
 * Checks how help texts are split into pages and how the Help dialog shows them. SetHelpPages
 * fills the global HelpCaptions and HelpTexts and resets HelpPage. The dialog reads HelpPage for
 * its caption, its counter and its arrow buttons, and keeps it across closing and reopening. Page
 * keys change the page without moving the focus.
 */
#include "screens/OrmelGuiDialogHelp.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

TEST(HelpPagesTest, CaptionIsTheTextUpToTheFirstLineBreak) {
  const std::string Texts[] = {"Rules\r\r  Build houses.\rEarn rent.", "No caption", "Only\r",
                               "\rStarts with a break"};
  SetHelpPages(Texts, 3);
  HelpPage = 2;
  // HelpPage is set to 2 and then set again, so the check shows that SetHelpPages resets it to 0.
  SetHelpPages(Texts, 3);
  EXPECT_EQ(HelpPage, 0);
  // The caption runs up to the first line break. The text drops the line breaks and blanks that
  // follow, so "\r  Build houses." becomes "Build houses.". A text without a break has an empty
  // caption.
  EXPECT_EQ(HelpCaptions, (std::vector<std::string>{"Rules", "", "Only", ""}));
  EXPECT_EQ(HelpTexts, (std::vector<std::string>{"Build houses.\rEarn rent.", "No caption", "",
                                                 "Starts with a break"}));
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override { Strings[sidLabelPage] = "Page"; }
  void TearDown() override { Strings[sidLabelPage].clear(); }
  TGuiForm* Help() { return World.DialogNamed("Help"); }
  void OpenHelp() {
    World.Open("Menu");
    Gui->ShowDialog("Help");
    World.Settle();
  }
  void CloseHelp() {
    World.Tap(kKeyEscape);
    World.Settle();
  }
  std::string Caption(const char* Name) { return Help()->FindControl(Name)->GetCaption(); }

  TFrontEndWorld World;
};

TEST_F(HelpTest, CounterAndArrowsFollowThePageAndThePageIsKept) {
  std::vector<std::string> Texts;
  for (int I = 1; I <= 9; ++I) Texts.push_back("Rule " + std::to_string(I) + "\rText");
  SetHelpPages(Texts);
  OpenHelp();
  EXPECT_EQ(Caption("Caption"), "Rule 1");
  EXPECT_EQ(Caption("Pages"), "Page 1/9");
  // The previous arrow is greyed on the first page, and the next arrow on the last.
  EXPECT_FALSE(Help()->FindButton("PrevPage")->Enabled);
  EXPECT_TRUE(Help()->FindButton("NextPage")->Enabled);
  World.ClickControl(Help(), "NextPage");
  EXPECT_EQ(Caption("Pages"), "Page 2/9");
  CloseHelp();
  OpenHelp();
  // Reopening shows page 2 again because HelpPage is not reset on closing.
  EXPECT_EQ(Caption("Caption"), "Rule 2");
  for (int I = 0; I < 8; ++I) World.ClickControl(Help(), "NextPage");
  EXPECT_EQ(Caption("Pages"), "Page 9/9");
  EXPECT_FALSE(Help()->FindButton("NextPage")->Enabled);
  EXPECT_TRUE(Help()->FindButton("PrevPage")->Enabled);
  CloseHelp();

  // A count of 0 shows the first page and hides the counter and both arrows.
  SetHelpPages(Texts.data(), 0);
  OpenHelp();
  EXPECT_EQ(Caption("Caption"), "Rule 1");
  for (const char* Name : {"Pages", "PrevPage", "NextPage"}) {
    EXPECT_FALSE(Help()->FindControl(Name)->Visible) << Name;
    EXPECT_FALSE(Help()->FindControl(Name)->Displayed) << Name;
  }
}

// Page Down and Page Up (the shoulder buttons' commands) turn the pages and stop at either end,
// leaving the focus where it was.
TEST_F(HelpTest, PageKeysTurnThePages) {
  std::vector<std::string> Texts;
  for (int I = 1; I <= 3; ++I) Texts.push_back("Rule " + std::to_string(I) + "\rText");
  SetHelpPages(Texts);
  OpenHelp();
  // The first key press only shows the focus. It is recorded so the check at the end can tell that
  // the page keys left it alone.
  World.Tap(kKeyDown);
  TGuiControl* Focused = Gui->FocusedControl();
  // The third Page Down is already on the last page and stays at 3/3.
  const std::pair<TKey, const char*> Steps[] = {{kKeyPageDown, "Page 2/3"},
                                                {kKeyPageDown, "Page 3/3"},
                                                {kKeyPageDown, "Page 3/3"},
                                                {kKeyPageUp, "Page 2/3"}};
  for (const auto& [Key, Expected] : Steps) {
    World.Tap(Key);
    EXPECT_EQ(Caption("Pages"), Expected);
  }
  EXPECT_EQ(Gui->FocusedControl(), Focused);
  CloseHelp();
}

}  // namespace
