#include "screens/OrmelGuiFormSplash.h"

#include <gtest/gtest.h>

#include "OrmelGuiFormTestWorld.h"

namespace {

TEST(Splashes, PicturesAreFoundInTheBrandingFolderInOrder) {
  const struct {
    std::vector<std::string> Files;
    std::vector<std::string> Shown;
  } Cases[] = {
      {{}, {}},
      {{"Splash2.jpg"}, {"Splash2"}},
      {{"Splash3.png", "Splash1.dds", "Splash4.jpg"}, {"Splash1", "Splash3", "Splash4"}},
      {{"Splash1.bmp", "splash2.png", "Splash5.png"}, {}},
  };
  for (const auto& Case : Cases) {
    TFrontEndWorld World;
    for (const std::string& File : Case.Files) World.WriteFile("Branding/" + File, "x");
    EXPECT_EQ(PrepareSplashes(), !Case.Shown.empty());
    std::vector<std::string> Shown;
    for (; !SplashName.empty(); NextSplash()) Shown.push_back(SplashName);
    EXPECT_EQ(Shown, Case.Shown);
  }
}

// A broken picture file shows nothing but still takes its turn.
TEST(Splashes, EachPictureEndsAfterTwoSecondsOrWhenSkipped) {
  TFrontEndWorld World;
  for (const char* File : {"Branding/Splash1.png", "Branding/Splash2.png"})
    World.WriteFile(File, "x");
  ASSERT_TRUE(PrepareSplashes());
  World.Open("Splash");
  World.Frames(100);
  EXPECT_EQ(Gui->NextForm, nullptr);
  World.Frames(30);
  ASSERT_NE(Gui->Transition, nullptr);
  EXPECT_EQ(Gui->NextForm->Name, "Splash");
  EXPECT_EQ(SplashName, "Splash2");
  EXPECT_TRUE(ResourcesPreloaded);

  World.Open("Splash");
  World.Tap(kKeySpace);
  EXPECT_EQ(Gui->NextForm->Name, "Menu");
  EXPECT_EQ(SplashName, "");
}

// The shared sounds and textures load one in each splash frame; a player who skips the
// splash before they are all loaded gets the rest before the menu.
TEST(Splashes, SharedResourcesLoadOneInEachFrameAndAllBeforeTheMenu) {
  TFrontEndWorld World;
  World.WriteFile("Branding/Splash1.png", "x");
  ASSERT_TRUE(PrepareSplashes());
  RestartPreload();
  World.Open("Splash");
  const int Textures = Renderer->Textures->Count;
  World.Frames(2);
  EXPECT_FALSE(ResourcesPreloaded);
  EXPECT_LE(Renderer->Textures->Count, Textures + 2) << "at most one a frame";

  World.Tap(kKeySpace);
  EXPECT_EQ(Gui->NextForm->Name, "Menu");
  EXPECT_TRUE(ResourcesPreloaded);
  for (const char* Name : {"DefaultFont", "Buttons"})
    EXPECT_NE(Renderer->Textures->Find(Name), nullptr);
  EXPECT_EQ(Renderer->Textures->Find("FormMission"), nullptr) << "loads with its own screen";
}

// The picture's texture is made in the covered frame before its screen shows, so that the
// frame that first shows it only draws it.
TEST(Splashes, APictureLoadsInTheCoveredFrameBeforeItsScreen) {
  TFrontEndWorld World;
  World.WriteFile("Branding/Splash1.png", "x");
  ASSERT_TRUE(PrepareSplashes());
  Gui->ShowForm("Splash", "Splash");
  while (Gui->Transition && Gui->Transition->State < 2) {
    EXPECT_EQ(Renderer->Textures->Find("Splash1"), nullptr);
    World.Frame();
  }
  EXPECT_NE(Gui->Form ? Gui->Form->Name : "", "Splash");
  EXPECT_NE(Renderer->Textures->Find("Splash1"), nullptr);
  World.Frame();
  EXPECT_EQ(Gui->Form->Name, "Splash");
}

// No other screen shows a splash picture: it is freed when its screen is gone.
TEST(Splashes, APictureIsFreedWithItsScreen) {
  TFrontEndWorld World;
  World.WriteFile("Branding/Splash1.png", "x");
  ASSERT_TRUE(PrepareSplashes());
  World.Open("Splash");
  World.Frames(1);
  ASSERT_NE(Renderer->Textures->Find("Splash1"), nullptr);
  World.Tap(kKeySpace);
  World.Frames(120);
  EXPECT_EQ(Gui->ActiveForm->Name, "Menu");
  EXPECT_EQ(Renderer->Textures->Find("Splash1"), nullptr);
}

}  // namespace
