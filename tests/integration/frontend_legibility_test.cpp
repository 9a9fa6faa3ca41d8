// How tall the letters of every screen and dialog stand at 1280 x 800, the layout's own size,
// where one layout unit is one pixel. The height of a lower-case ascender (the "l") from its
// top to the baseline is measured once in the drawn picture of the game's font, then every
// text shown on a screen is scaled by the size its characters are drawn at (after any
// squeezing into their box). The smallest height of each screen is printed; none may fall
// under 12 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "picture_compare.h"
#include "screens/OrmelGuiFormMission.h"
#include "screens/OrmelGuiFormPreview.h"
#include "unit/OrmelGuiFormTestWorld.h"

namespace {

constexpr float kLeastAscender = 12.0f;

bool HasLetterOrDigit(const std::string& Text) {
  return std::any_of(Text.begin(), Text.end(),
                     [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; });
}

class Legibility : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadLanguageFile(PLOTSTEAD_SOURCE_DIR "/content/Languages/English/"));
    ApplyNumberSymbols();
    SetupMissionEffects();
    // The real font, drawn by the real device.
    delete Texts;
    delete Renderer;
    GraphicsSystemFactory = nullptr;
    TexturesFolder = PLOTSTEAD_BIN_DIR "/Textures/";
    PathsFolder = PLOTSTEAD_BIN_DIR "/Paths/";
    Renderer = new TRenderer();
    Texts = new TTexts();
    Players->Current->SandboxHelpShown = 1;
  }
  void TearDown() override {
    for (std::string& Text : Strings) Text.clear();
    TexturesFolder.clear();
    PathsFolder.clear();
  }

  // Rows of the white fill of a row of "l" drawn at size 1 with nothing else on the screen.
  float AscenderAtSizeOne() {
    TText* Probe = nullptr;
    Texts->CreateText(Probe, 0, {400, 100}, 1.0f, 4);
    Probe->SetPosition({0, 0});
    Probe->SetText("llllllll");
    const std::string Shot = PLOTSTEAD_BIN_DIR "/../test-shots/legibility_l.png";
    std::filesystem::create_directories(std::filesystem::path(Shot).parent_path());
    World.Fake.Screenshot = Shot;
    Renderer->RenderFrame();
    World.Fake.Screenshot.clear();
    Texts->FreeText(Probe);
    const TImagePixels Picture = ReadImageFile(Shot);
    int Top = Picture.Height, Bottom = -1;
    for (int Y = 0; Y < Picture.Height; ++Y)
      for (int X = 0; X < Picture.Width; ++X) {
        const uint32_t P = Picture.Pixels[size_t(Y) * Picture.Width + X];
        const int Level = ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF);
        if (Level < 3 * 128) continue;
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
      }
    return float(Bottom - Top + 1);
  }

  // The smallest ascender among the texts with letters or digits between the two layers.
  float SmallestAscender(int32_t FromLayer, int32_t ToLayer, std::string& Which) {
    const float LineHeight = Renderer->GetTexture("DefaultFont")->GetSegmentSize(0).Y;
    float Least = 1e9f;
    Texts->Items->ForEach([&](TContainerItem* Item) {
      const auto* T = static_cast<TText*>(Item);
      if (T->Layer < FromLayer || T->Layer >= ToLayer || T->Alpha <= 0) return;
      if (!HasLetterOrDigit(T->Text) || T->Characters.empty()) return;
      const TSprite* Glyph = T->Characters.front().Sprite;
      const float Height = Ascender * Glyph->Size.Y * Glyph->Scale / LineHeight;
      if (Height < Least) {
        Least = Height;
        Which = T->Text;
      }
    });
    return Least;
  }

  void Measure(const std::string& Screen, int32_t FromLayer, int32_t ToLayer) {
    World.Settle();
    std::string Which;
    const float Least = SmallestAscender(FromLayer, ToLayer, Which);
    std::replace(Which.begin(), Which.end(), '\r', ' ');
    std::printf("%-16s %5.1f px  \"%s\"\n", Screen.c_str(), Least, Which.substr(0, 50).c_str());
    EXPECT_GE(Least, kLeastAscender) << Screen << ": " << Which;
  }
  void MeasureForm(const std::string& Name) {
    World.Open(Name);
    Measure(Name, 0, kTransitionLayer);
  }
  void MeasureDialog(const std::string& Name, const std::string& Shown = "") {
    if (!Shown.empty()) DialogText = Shown;
    Gui->ShowDialog(Name);
    Measure(Name, kDialogLayer, kDialogLayer * 2);
    Gui->CloseDialog();
    World.Settle();
  }

  TFrontEndWorld World;
  float Ascender = 0;
};

TEST_F(Legibility, EveryScreenReadsAtLeastTwelvePixelsTall) {
  Ascender = AscenderAtSizeOne();
  std::printf("ascender of \"l\" at size 1: %.0f px\n", Ascender);
  ASSERT_GT(Ascender, 10);

  TPlayer* Player = Players->Current;
  MeasureForm("Menu");
  MeasureDialog("About");
  MeasureDialog("Options");
  MeasureDialog("Query", Strings[sidQueryQuitGame]);
  MeasureForm("Profiles");
  MeasureDialog("Input", Strings[sidInputName]);
  MeasureDialog("Message", Strings[sidMsgProfileAlreadyExists]);
  MeasureForm("Campaign");
  Player->AwardText = Strings[sidAwardGold];
  MeasureDialog("Congratulations");

  Player->NewSandboxMission();
  MeasureForm("Sandbox");
  MeasureDialog("Goal");
  MeasureDialog("Help");

  Player->SelectScenario(1);
  Player->StartCampaignMission();
  PreviewCampaign = true;
  MeasureForm("Preview");
  // Scenario 1 on the mission screen: its start text, then the tutorial's first message with a
  // plot described in the information panel.
  Player->CurrentMission->SelectPane(2, 2);
  World.Open("Mission");
  Measure("Start", kDialogLayer, kDialogLayer * 2);
  World.Tap(kKeyEnter);
  Measure("Mission", 0, kTransitionLayer);
  MeasureDialog("Licenses");
  MeasureDialog("End");
}

}  // namespace
