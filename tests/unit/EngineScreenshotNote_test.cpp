/*
 * Checks the screenshot note. Show puts up three lines of lettering naming the saved file over a
 * backing sprite on the overlay layer, writing the home folder as ~. Update counts the note's
 * time. After two seconds its alpha falls to zero over half a second, and the letters fade with
 * it. Then the note hides and leaves no overlay sprites and no texts in the pool.
 */
#include "engine/render/EngineScreenshotNote.h"

#include <gtest/gtest.h>

#include "EngineRendererFixture.h"
#include "engine/text/EngineLanguages.h"
#include "engine/render/EngineTexts.h"

namespace {

class ScreenshotNoteTest : public RendererTest {
 public:
  void SetUp() override {
    RendererTest::SetUp();
    // One all-white 8 by 8 texture serves as both the font and the blank backing. The glyph table
    // gives segment 0 a 10 by 20 cell.
    const std::string Font = TDdsFile::Argb(8, 8, std::vector<uint32_t>(64, ~0u)).Bytes();
    WriteFile("Textures/DefaultFont.dds", Font);
    WriteFile("Textures/DefaultFont.tsg", "SEGMENTS = 256\nSEGMENT0 = 0, 0, 10, 20\n");
    WriteFile("Textures/Blank.dds", Font);
    MakeRenderer();
    Texts = new TTexts();
    Strings[sidScreenshotSaved] = "Screenshot saved in";
  }
  void TearDown() override {
    // The note goes before Texts is deleted, so it is torn down while the pool holding its
    // lettering still exists.
    Note.reset();
    delete Texts;
    Texts = nullptr;
    RendererTest::TearDown();
  }
  // The note's sprites, each with its alpha byte.
  std::vector<uint32_t> OverlayAlphas() {
    std::vector<uint32_t> Alphas;
    Renderer->Sprites->ForEach([&](TContainerItem* Item) {
      const TSprite* Sprite = static_cast<TSprite*>(Item);
      if (Sprite->Layer >= kOverlayLayer) Alphas.push_back(Sprite->Color >> 24);
    });
    return Alphas;
  }
  // Built with the fixture, before SetUp has made the renderer.
  std::unique_ptr<TScreenshotNote> Note = std::make_unique<TScreenshotNote>();
};

}  // namespace

TEST_F(ScreenshotNoteTest, ShowsTheFileForTwoSecondsThenFadesAndGoes) {
  setenv("HOME", "/home/anna", 1);
  Note->Show("/home/anna/.local/share/Hollowmere/Plotstead/Screenshots/Plotstead 1.png");
  ASSERT_TRUE(Note->Showing());
  EXPECT_EQ(Note->Lettering()->Text,
            "Screenshot saved in\r~/.local/share/Hollowmere/Plotstead/Screenshots/\rPlotstead 1.png");
  const size_t Sprites = OverlayAlphas().size();
  // The count includes the two \r line breaks, since each character of the text gets a sprite.
  EXPECT_EQ(Sprites, 1 + Note->Lettering()->Text.size()) << "a backing and the letters";

  struct TStep {
    float Seconds, Alpha;
  };
  // Elapsed times are 1, 2, 2.25 and 2.45 s. Alpha stays full up to 2 s and then falls linearly
  // over 0.5 s, so 0.25 s in gives 0.5 and 0.45 s in gives 0.1.
  const TStep kSteps[] = {{1.0f, 1.0f}, {1.0f, 1.0f}, {0.25f, 0.5f}, {0.2f, 0.1f}};
  for (const TStep& Step : kSteps) {
    Note->Update(Step.Seconds);
    EXPECT_NEAR(Note->Alpha(), Step.Alpha, 1e-4);
  }
  // The last sprite is a letter, and an alpha of 0.1 is about 25 of 255.
  EXPECT_NEAR(double(OverlayAlphas().back()), 0.1 * 255, 1) << "the letters fade with the note";
  Note->Show("/tmp/shots/Plotstead 2.png");
  EXPECT_EQ(Note->Lettering()->Text, "Screenshot saved in\r/tmp/shots/\rPlotstead 2.png")
      << "a folder outside the home folder is named in full";
  EXPECT_EQ(Note->Alpha(), 1.0f) << "a new picture shows the note afresh";
  Note->Update(2.5f);
  EXPECT_FALSE(Note->Showing());
  EXPECT_TRUE(OverlayAlphas().empty());
  EXPECT_EQ(Texts->Items->Count, 0);
}
