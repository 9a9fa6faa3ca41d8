/*
 * Tests the main menu screen through a TFrontEndWorld fixture, which opens screens, renders frames
 * and feeds clicks and keys, then checks shared globals such as Gui, Renderer, Players and Audio.
 * The tests cover which textures stay loaded across screen changes, when the Campaign and Sandbox
 * buttons are enabled or recommended, the one-time sandbox query, and routing to Preview when a
 * mission is in progress. They also cover the F1 and Escape dialogs, quitting with or without a
 * homepage shortcut file, and ShortcutUrl's filtering of shortcut contents.
 */
#include "screens/OrmelGuiFormMenu.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"
#include "screens/OrmelGuiFormPreview.h"

namespace {

class MenuTest : public ::testing::Test {
 protected:
  // Readable query texts let tests compare DialogText; TearDown clears them so later tests start
  // from empty strings.
  void SetUp() override {
    Strings[sidQueryEnterSandbox] = "Enter the sandbox?";
    Strings[sidQueryQuitGame] = "Quit?";
  }
  void TearDown() override {
    Strings[sidQueryEnterSandbox].clear();
    Strings[sidQueryQuitGame].clear();
  }

  // A game without the screens the two buttons lead to.
  void RemoveScreens(std::initializer_list<const char*> Names) {
    for (const char* Name : Names) Gui->Forms.Remove(Gui->Forms.Find(Name));
  }
  TGuiForm* Menu() { return World.FormNamed("Menu"); }
  TGuiControlButton* Button(const char* Name) { return Menu()->FindButton(Name); }
  // An empty name means no screen change is pending.
  std::string NextScreen() const { return Gui->NextForm ? Gui->NextForm->Name : ""; }

  TFrontEndWorld World;
};

// A screen's own pictures are freed once it is gone, before the next frame is drawn; one
// that the screen shown instead uses too stays the same texture.
TEST_F(MenuTest, AScreensPicturesGoWithItUnlessTheNextScreenShowsThemToo) {
  // Yields nullptr once a texture is unloaded, so each check follows a rendered frame.
  auto Loaded = [](const char* Name) { return Renderer->Textures->Find(Name); };
  World.Open("Menu");
  Renderer->RenderFrame();
  ASSERT_NE(Loaded("FormMenu"), nullptr);
  ASSERT_NE(Loaded("GameLogo"), nullptr);

  World.Open("Profiles");
  Renderer->RenderFrame();
  EXPECT_EQ(Loaded("FormMenu"), nullptr);
  EXPECT_EQ(Loaded("GameLogo"), nullptr);
  TContainerItem* Panel = Loaded("FormPanel");
  ASSERT_NE(Panel, nullptr);
  EXPECT_NE(Loaded("Buttons"), nullptr);

  World.Open("Campaign");
  Renderer->RenderFrame();
  EXPECT_EQ(Loaded("FormPanel"), Panel) << "shared by both screens, never read again";

  World.Open("Menu");
  Renderer->RenderFrame();
  // FormPanel is used by neither Menu nor the screen just left, so only now is it freed, while
  // FormMenu is loaded again.
  EXPECT_EQ(Loaded("FormPanel"), nullptr);
  EXPECT_NE(Loaded("FormMenu"), nullptr);
}

TEST_F(MenuTest, CampaignAndSandboxStayDisabledWithoutTheirScreens) {
  // Only Preview is removed, yet both buttons end up disabled, and clicking them opens no dialog
  // and starts no transition.
  RemoveScreens({"Preview"});
  World.Open("Menu");
  EXPECT_EQ(Audio->MusicName, "ThemeMenu");
  EXPECT_FALSE(Button("Campaign")->Enabled);
  EXPECT_FALSE(Button("Sandbox")->Enabled);
  EXPECT_EQ(Menu()->RecommendedControl, nullptr);
  World.ClickControl(Menu(), "Sandbox");
  World.ClickControl(Menu(), "Campaign");
  EXPECT_EQ(World.OpenDialog(), "");
  EXPECT_EQ(Gui->Transition, nullptr);
}

TEST_F(MenuTest, NewPlayerIsPointedAtTheCampaignUntilScenarioFourIsWon) {
  World.Open("Menu");
  EXPECT_TRUE(Button("Campaign")->Enabled);
  EXPECT_EQ(Menu()->RecommendedControl, Button("Campaign"));
  // Opening Profiles and then Menu again rebuilds the menu, so the recommendation is worked out
  // from the changed progress.
  TProgress Won = Players->Current->GetProgress(4);
  Won.Completed = 1;
  Players->Current->SetProgress(4, Won);
  World.Open("Profiles");
  World.Open("Menu");
  EXPECT_EQ(Menu()->RecommendedControl, nullptr);
  World.ClickControl(Menu(), "Campaign");
  EXPECT_EQ(NextScreen(), "Campaign");
}

TEST_F(MenuTest, SandboxQueryIsAskedOnlyUntilAccepted) {
  World.Open("Menu");
  World.ClickControl(Menu(), "Sandbox");
  EXPECT_EQ(World.OpenDialog(), "Query");
  EXPECT_EQ(DialogText, "Enter the sandbox?");
  // Settle lets the dialog finish appearing before the key reaches it.
  World.Settle();
  World.Tap(kKeyEscape);  // No
  World.Settle();
  EXPECT_EQ(Players->Current->SandboxConfirmed, 0);
  EXPECT_EQ(NextScreen(), "");

  World.ClickControl(Menu(), "Sandbox");
  World.Settle();
  World.Tap(kKeyEnter);  // Yes
  EXPECT_EQ(Players->Current->SandboxConfirmed, 1);
  EXPECT_EQ(NextScreen(), "Sandbox");

  // SandboxConfirmed stays 1, so the next Sandbox click skips the query and goes straight on.
  World.Settle();
  World.Open("Menu");
  World.ClickControl(Menu(), "Sandbox");
  EXPECT_EQ(World.OpenDialog(), "");
  EXPECT_EQ(NextScreen(), "Sandbox");
}

TEST_F(MenuTest, MissionsInProgressAreShownInThePreviewFirst) {
  TPlayer* Player = Players->Current;
  // The confirmation is set first so that no query stops the Sandbox click; without a sandbox
  // mission it goes straight to Sandbox, while the started campaign mission sends Campaign through
  // Preview.
  Player->SandboxConfirmed = 1;
  Player->StartCampaignMission();
  World.Open("Menu");
  World.ClickControl(Menu(), "Sandbox");
  EXPECT_EQ(NextScreen(), "Sandbox");
  World.Open("Menu");
  World.ClickControl(Menu(), "Campaign");
  EXPECT_EQ(NextScreen(), "Preview");
  EXPECT_TRUE(PreviewCampaign);

  // Once a sandbox mission is committed, Sandbox also goes through Preview, with PreviewCampaign
  // false.
  Player->NewSandboxMission();
  Player->SetupSandboxMission(30);
  Player->CommitSandboxMission();
  World.Open("Menu");
  World.ClickControl(Menu(), "Sandbox");
  EXPECT_EQ(NextScreen(), "Preview");
  EXPECT_FALSE(PreviewCampaign);
}

TEST_F(MenuTest, HelpKeyOpensAboutAndEscapeAsksBeforeQuitting) {
  World.Open("Menu");
  World.Tap(kKeyF1);
  EXPECT_EQ(World.OpenDialog(), "About");
  World.Settle();
  World.Tap(kKeyEscape);
  World.Settle();
  EXPECT_EQ(World.OpenDialog(), "");

  World.Tap(kKeyEscape);
  EXPECT_EQ(World.OpenDialog(), "Query");
  EXPECT_EQ(DialogText, "Quit?");
  World.Settle();
  World.Tap(kKeyEscape);  // No
  World.Settle();
  EXPECT_FALSE(Quit);

  // With this file present, answering Yes to the quit query opens its URL through World.Fake.
  World.WriteFile("Homepage.url", "[InternetShortcut]\r\nURL=https://plotstead.example/\r\n");
  World.Tap(kKeyEscape);
  World.Settle();
  World.Tap(kKeyEnter);  // Yes
  EXPECT_TRUE(Quit);
  EXPECT_EQ(World.Fake.LastUrl, "https://plotstead.example/");
}

TEST_F(MenuTest, QuittingWithoutAHomepageFileOpensNothing) {
  World.Open("Menu");
  World.ClickControl(Menu(), "Quit");
  EXPECT_EQ(World.OpenDialog(), "Query");
  World.Settle();
  World.ClickControl(World.DialogNamed("Query"), "Yes");
  EXPECT_TRUE(Quit);
  EXPECT_EQ(World.Fake.LastUrl, "");
  // A missing homepage file is not reported in the error log.
  for (const std::string& Line : ErrorLog->Lines)
    EXPECT_EQ(Line.find("Homepage"), std::string::npos);
}

// The URL key matches regardless of case and surrounding spaces, and the scheme must be http or
// https in either case. Other schemes, option-like text, spaces, control characters, a missing URL
// line or empty content all give "".
TEST(ShortcutUrl, TakesOnlyAPlainWebAddress) {
  const struct {
    const char* Content;
    const char* Url;
  } Cases[] = {
      {"[InternetShortcut]\r\nURL=https://a.example/x?y=1\r\n", "https://a.example/x?y=1"},
      {"[InternetShortcut]\nIconIndex=0\n  url = http://a.example  \n", "http://a.example"},
      {"URL=HTTPS://A.EXAMPLE/", "HTTPS://A.EXAMPLE/"},
      {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
      {"URL=javascript:alert(1)", ""},
      {"URL=--help", ""},
      {"URL=https://a.example/ rm -rf", ""},
      {"URL=https://a.example/\x01", ""},
      {"[InternetShortcut]\nIconFile=x\n", ""},
      {"", ""},
  };
  for (const auto& Case : Cases) EXPECT_EQ(ShortcutUrl(Case.Content), Case.Url) << Case.Content;
}

}  // namespace
