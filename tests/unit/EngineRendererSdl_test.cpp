// The SDL device without a window: frames are drawn by SDL's software renderer only when a
// screenshot is asked for, and the PNG shows what the sprites should look like. One test gives
// it a window of SDL's dummy video driver, to see what a window's renderer keeps.
#include <SDL.h>
#include <gmock/gmock.h>

#include "EngineRendererFixture.h"
#include "support/FakePlatform.h"

namespace {

class SdlDeviceTest : public RendererTest {
 public:
  void SetUp() override {
    RendererTest::SetUp();
    GraphicsSystemFactory = nullptr;  // the real SDL system
    Register.WindowWidth = 320;       // 4 logical units per pixel
    Register.WindowHeight = 200;
    Platform = &Fake;
    auto Solid = [](uint32_t Color) { return std::vector<uint32_t>(64, Color); };
    std::vector<uint32_t> Halves(64);
    for (int i = 0; i < 64; ++i) Halves[i] = i % 8 < 4 ? 0xFFFF0000 : 0xFF0000FF;
    WriteFile("Textures/White.dds", TDdsFile::Argb(8, 8, Solid(0xFFFFFFFF)).Bytes());
    WriteFile("Textures/Faint.dds", TDdsFile::Argb(8, 8, Solid(0x01FFFFFF)).Bytes());
    WriteFile("Textures/Halves.dds", TDdsFile::Argb(8, 8, Halves).Bytes());
    // Red, blue and green from the top, taller than one band of rows that a window's device
    // takes at a time.
    std::vector<uint32_t> Stripes(8 * 72);
    for (int i = 0; i < 8 * 72; ++i)
      Stripes[i] = i < 8 * 32 ? 0xFFFF0000 : i < 8 * 64 ? 0xFF0000FF : 0xFF00FF00;
    WriteFile("Textures/Stripes.dds", TDdsFile::Argb(8, 72, Stripes).Bytes());
  }

  void TearDown() override {
    Platform = nullptr;
    RendererTest::TearDown();
  }

  TSprite* Put(const char* Texture, float X, float Y, uint32_t Color = 0xFFFFFFFF) {
    TSprite* S = Renderer->CreateSprite(0);
    S->SetTexture(Texture);
    S->SetPosition({X, Y});
    S->SetSize({80, 80});
    S->Color = Color;
    return S;
  }

  TImagePixels Shot() {
    Fake.Screenshot = Folder("User") + "shot.png";
    std::filesystem::create_directories(Folder("User"));
    Renderer->RenderFrame();
    Fake.Screenshot.clear();
    return ReadImageFile(Folder("User") + "shot.png");
  }

  TFakePlatform Fake;
};

uint32_t At(const TImagePixels& Image, int X, int Y) {
  return Image.Pixels[size_t(Y) * Image.Width + X] & 0xFFFFFF;
}

}  // namespace

TEST_F(SdlDeviceTest, ScreenshotShowsPlacedTintedFlippedAndFadedSprites) {
  TRenderer& R = MakeRenderer();
  EXPECT_TRUE(R.NonPowerOfTwo);
  Put("Halves", -400, -200);                        // pixel (60, 50)
  Put("Halves", 0, -200)->SetFlipHorizontal(true);  // pixel (160, 50)
  Put("Faint", 400, -200);                          // pixel (260, 50)
  Put("White", -400, 200, 0xFF00FF00);              // pixel (60, 150)
  Put("White", 0, 200, 0x80FFFFFF);                 // pixel (160, 150)
  Put("White", 400, 200, 0x01FFFFFF);               // pixel (260, 150)
  TSprite* Turned = Put("Halves", -400, 0);         // pixel (60, 100)
  Turned->SetAngle(90);                             // red half now on top

  R.RenderFrame();  // frames without a screenshot draw nothing and write nothing
  EXPECT_FALSE(std::filesystem::exists(Folder("User") + "shot.png"));

  const TImagePixels Image = Shot();
  ASSERT_EQ(Image.Width, 320);
  ASSERT_EQ(Image.Height, 200);
  struct TProbe {
    int X, Y;
    uint32_t Color;
  };
  const TProbe Probes[] = {
      {55, 50, 0xFF0000},   {65, 50, 0x0000FF},  {60, 35, 0x000000},  {60, 65, 0x000000},
      {155, 50, 0x0000FF},  {165, 50, 0xFF0000}, {260, 50, 0x000000}, {60, 150, 0x00FF00},
      {260, 150, 0x000000}, {60, 95, 0xFF0000},  {60, 105, 0x0000FF}, {5, 5, 0x000000},
  };
  for (const TProbe& P : Probes)
    EXPECT_EQ(At(Image, P.X, P.Y), P.Color)
        << P.X << "," << P.Y << std::hex << " got " << At(Image, P.X, P.Y);
  const uint32_t Grey = At(Image, 160, 150);
  EXPECT_NEAR(int(Grey & 255), 128, 2);
  EXPECT_EQ(Grey >> 16, Grey & 255);
  EXPECT_TRUE(Log().empty());
}

TEST_F(SdlDeviceTest, ResetToAnotherSizeKeepsTexturesAndDrawsAtTheNewSize) {
  TRenderer& R = MakeRenderer();
  Put("White", 0, 0, 0xFFFF0000);
  R.SetFullScreen(true);  // the 1920 x 1080 desktop of the settings
  ASSERT_FALSE(R.DeviceLost);
  const TImagePixels Image = Shot();
  ASSERT_EQ(Image.Width, 1920);
  EXPECT_EQ(At(Image, 960, 540), 0xFF0000u);
  EXPECT_EQ(At(Image, 960, 480), 0u);  // 80 logical units are 54 pixels high here
}

// With a window the device keeps no copy of a picture once the renderer holds it. When SDL
// reports that the renderer lost its textures, the device makes a new renderer and the
// renderer reads each picture from its file again, so the frame looks as before.
TEST_F(SdlDeviceTest, AWindowKeepsNoCopyAndReadsPicturesAgainAfterARendererReset) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Fake.Native = SDL_CreateWindow("test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
  ASSERT_NE(Fake.Native, nullptr) << SDL_GetError();
  Register.FullScreen = false;
  TRenderer& R = MakeRenderer();
  Put("Halves", -400, -200);  // pixel (60, 50)
  Put("Stripes", 0, 0);       // pixels 150 to 170 across, 90 to 110 down
  TTexture* Halves = R.GetTexture("Halves");
  uint8_t* Bits = nullptr;
  int Pitch = 0;
  EXPECT_FALSE(Halves->DeviceTexture->LockRect(Bits, Pitch)) << "no copy left to lock";
  const TImagePixels Before = Shot();
  ASSERT_EQ(At(Before, 55, 50), 0xFF0000u);
  ASSERT_EQ(At(Before, 65, 50), 0x0000FFu);
  EXPECT_EQ(At(Before, 160, 94), 0xFF0000u);
  EXPECT_EQ(At(Before, 160, 103), 0x0000FFu);
  EXPECT_EQ(At(Before, 160, 109), 0x00FF00u);

  SDL_Event Reset{};
  Reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&Reset);
  R.RenderFrame();
  EXPECT_TRUE(R.DeviceLost);
  R.RestoreDevice();
  ASSERT_FALSE(R.DeviceLost);
  EXPECT_FALSE(Halves->DeviceTexture->ContentLost);
  const TImagePixels After = Shot();
  EXPECT_EQ(After.Pixels, Before.Pixels);
  EXPECT_TRUE(Log().empty());

  delete Renderer;
  Renderer = nullptr;
  SDL_DestroyWindow(Fake.Native);
  Fake.Native = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlDeviceTest, AFailedScreenshotIsLogged) {
  TRenderer& R = MakeRenderer();
  Fake.Screenshot = Folder("NoSuchFolder") + "x/shot.png";
  R.RenderFrame();
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_THAT(Log()[0],
              ::testing::StartsWith("Failed to save screenshot \"" + Fake.Screenshot + "\" ("));
}
