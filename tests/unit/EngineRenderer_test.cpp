/*
 * Tests the renderer against a recording graphics device. The cases cover start-up failures,
 * device creation fallbacks, how the logical screen and the scissor area are sized, sprite
 * matrices, render states, draw batching, loss and restoration of the device, reloading of
 * textures, switching to full screen, window resizing, sprite ordering and reuse, setters,
 * preloading and screenshots. Each test builds a renderer with MakeRenderer from the fixture's
 * Register and Behavior. It then drives RenderFrame, RestoreDevice or the setters and checks the
 * device's call log through CallsOf and Count. ClearLog runs first when only one frame's calls
 * should be counted. Tests that build several renderers delete Renderer and set it to null between
 * cases, and tests that install Platform or Input set them back to null at the end.
 */
#include "engine/render/EngineRenderer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "EngineRendererFixture.h"
#include "engine/input/EngineInput.h"
#include "support/FakePlatform.h"

namespace {

using ::testing::ElementsAre;

// A picture of 8 x 8 with a segment table of three pieces.
void WriteTiles(RendererTest& T) {
  // Every one of the 64 texels has all bits set, so the picture is opaque white and sprite colours
  // come only from the texture factor.
  T.WriteFile("Textures/Tiles.dds", TDdsFile::Argb(8, 8, std::vector<uint32_t>(64, ~0u)).Bytes());
  // The table declares three segments but gives rectangles only for 1 and 2. The tests use segment
  // indices 0 to 2 and out-of-range values that the renderer clamps.
  T.WriteFile("Textures/Tiles.tsg", "SEGMENTS = 3\nSEGMENT1 = 0, 0, 4, 4\nSEGMENT2 = 4, 4, 4, 4\n");
}

// The 10 x 10 size gives each sprite a non-empty quad. The returned pointer stays with the
// renderer, and the tests release it with FreeSprite.
TSprite* Sprite(TRenderer& R, int32_t Layer, const char* Texture, int32_t Segment = 0) {
  TSprite* S = R.CreateSprite(Layer);
  S->SetTexture(Texture);
  S->Segment = Segment;
  S->SetSize({10, 10});
  return S;
}

// Where a point of the unit quad lands in clip space for a sprite drawn now.
TVector2 ToClip(const TSprite& S, float X, float Y) {
  // This is an orthographic projection with no offset, so logical (0, 0) maps to the clip-space
  // centre. For example, with a logical width of 1280, x = 640 gives 640 * 2 / 1280 = 1.
  TMatrix P;
  P.M[0][0] = 2.0f / Register.LogicalWidth;
  P.M[1][1] = 2.0f / Register.LogicalHeight;
  TMatrix Point;
  Point.M[0][0] = X;
  Point.M[0][1] = Y;
  // The point is a row vector (X, Y, 0, 1). The 1 in the last column lets the translation row of
  // the sprite's matrix apply.
  Point.M[0][3] = 1;
  // The row-vector order means the world matrix applies first and the projection second. The
  // matrix must be current, so callers run UpdateMatrix beforehand.
  TMatrix R = Point * S.Matrix * P;
  return {R.M[0][0], R.M[0][1]};
}

// The same point in logical coordinates (origin at the centre, y down).
TVector2 ToLogical(TSprite& S, float X, float Y) {
  // Refreshes the matrix so that any setter calls made since the last update take effect.
  S.UpdateMatrix();
  TVector2 C = ToClip(S, X, Y);
  // Halving the logical size undoes the projection's 2 / size, and the sign flip turns clip y (up)
  // into logical y (down). For example, clip (-1, 1) on a 1280 x 800 screen gives (-640, -400).
  return {C.X * Register.LogicalWidth / 2, -C.Y * Register.LogicalHeight / 2};
}

}  // namespace

TEST_F(RendererTest, StartUpFailuresCarryTheirMessageAndMarkUnusableVideo) {
  struct TCase {
    std::function<void(RendererTest&)> Arrange;
    const char* Message;
    bool VideoUnusable;
  };
  const TCase Cases[] = {
      {[](RendererTest& T) { T.NoSystem = true; }, "Failed to create graphics system", true},
      {[](RendererTest& T) { T.NoFullScreenFormat = true; },
       "Failed to determine backbuffer format", true},
      {[](RendererTest& T) { T.Behavior.FailCreateDevice = 2; },
       "Failed to create graphics device: no such renderer", true},
      {[](RendererTest& T) { T.Behavior.FailCaps = true; },
       "Failed to get graphics device capabilities: no such renderer", true},
      {[](RendererTest& T) { T.Behavior.FailVertexBufferIndex = 2; },
       "Failed to create vertex buffer", false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    // The cases share one fixture, so each switch and the failed flag are reset here to stop one
    // case from leaking into the next.
    NoSystem = NoFullScreenFormat = false;
    Behavior = TRecordingBehavior();
    // In the cases whose expected message ends in ": no such renderer", the device's reason text
    // is appended to the message.
    Behavior.FailureReason = "no such renderer";
    Register.RendererFailed = false;
    Case.Arrange(*this);
    try {
      MakeRenderer();
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
    // Only the vertex buffer failure leaves RendererFailed false. It still throws, but it does not
    // mark the video as unusable.
    EXPECT_EQ(Register.RendererFailed, Case.VideoUnusable);
    // A failed construction leaves no renderer behind for the fixture to use or delete.
    EXPECT_EQ(Renderer, nullptr);
  }
}

TEST_F(RendererTest, CreationFallsBackToSoftwareProcessingAndTheFirstUsableFormat) {
  // One failed creation makes the renderer try again. The recorded flag list below holds both
  // attempts in order.
  Behavior.FailCreateDevice = 1;
  Behavior.FailVertexBufferLock = true;  // unfilled buffers are not an error
  // The factory replaces the fixture's system so that this case can offer its own list of
  // full-screen formats. It copies Behavior so the device-creation failure and the buffer-lock
  // failure still apply.
  GraphicsSystemFactory = [this]() -> std::unique_ptr<TGraphicsSystem> {
    auto Made = std::make_unique<TRecordingSystem>();
    Made->Behavior = Behavior;
    Made->FullScreenFormats = {dfX1R5G5B5, dfR5G6B5};
    // Keeps a pointer to the system it made so the test can read CreateDeviceFlags after
    // construction.
    System = Made.get();
    return Made;
  };
  Register.FullScreen = true;
  TRenderer& R = MakeRenderer();
  EXPECT_THAT(System->CreateDeviceFlags, ElementsAre(0x50u, 0x20u));
  // The second format in the list is chosen, and the back buffer uses the same format.
  EXPECT_EQ(R.FullScreenFormat, dfR5G6B5);
  EXPECT_EQ(R.PresentParameters.BackBufferFormat, dfR5G6B5);
  EXPECT_FALSE(R.PresentParameters.Windowed);
  // In full screen the back buffer takes a width of 1920, not the window's width.
  EXPECT_EQ(R.PresentParameters.BackBufferWidth, 1920);
  EXPECT_FALSE(Register.RendererFailed);
}

TEST_F(RendererTest, TextureCapabilitiesDecideNonPowerOfTwo) {
  const std::pair<uint32_t, bool> Cases[] = {
      {0, true}, {0x2, false}, {0x100, false}, {0x102, false}};
  for (auto [Caps, Expected] : Cases) {
    Behavior.TextureCaps = Caps;
    EXPECT_EQ(MakeRenderer().NonPowerOfTwo, Expected) << Caps;
    // MakeRenderer runs on every pass, so the previous renderer is deleted and the pointer cleared
    // first.
    delete Renderer;
    Renderer = nullptr;
  }
}

TEST_F(RendererTest, LogicalScreenKeepsTheCentralAreaVisible) {
  struct TCase {
    int Width, Height;
    float LogicalWidth, LogicalHeight;
    TScissorRect Clip;  // only the 1280 x 800 layout area is ever drawn
  };
  // The logical size keeps the 1280 x 800 area whole and extends the axis that has spare room. For
  // 1920 x 1080 the aspect is 1.78, which is above 1.6, so the height stays 800 and the width
  // becomes 800 * 1920 / 1080 = 1422.22. The layout then covers 1920 * 1280 / 1422.22 = 1728
  // pixels, which leaves bars of 96 pixels. For 1024 x 768 the width stays 1280 and the height
  // becomes 960. The layout covers 640 rows, which leaves 64-row bars.
  const TCase Cases[] = {{1680, 1050, 1280, 800, {0, 0, 1680, 1050}},
                         {1280, 1024, 1280, 1024, {0, 112, 1280, 912}},
                         {2560, 1080, 1896.2963f, 800, {416, 0, 2144, 1080}},
                         {1024, 768, 1280, 960, {0, 64, 1024, 704}},
                         {1920, 1080, 1422.2222f, 800, {96, 0, 1824, 1080}},
                         {1468, 918, 1280, 800.4359f, {0, 0, 1468, 918}}};
  for (const TCase& Case : Cases) {
    Register.WindowWidth = Case.Width;
    Register.WindowHeight = Case.Height;
    TRenderer& R = MakeRenderer();
    EXPECT_NEAR(Register.LogicalWidth, Case.LogicalWidth, 0.001f) << Case.Width;
    EXPECT_NEAR(Register.LogicalHeight, Case.LogicalHeight, 0.001f) << Case.Width;
    EXPECT_EQ(R.Viewport.Width, uint32_t(Case.Width));
    EXPECT_EQ(Device->Scissor, Case.Clip) << Case.Width;
    R.RenderFrame();
    // Starts from the last transform recorded and then keeps the last one of projection kind, so a
    // world or texture transform sent later does not hide it.
    TMatrix Projection = Device->CallsOf(rcSetTransform).back().Matrix;
    for (auto& Call : Device->CallsOf(rcSetTransform))
      if (Call.A == tkProjection) Projection = Call.Matrix;
    // The projection must map half the logical size to the clip edge, matching ToClip.
    EXPECT_FLOAT_EQ(Projection.M[0][0], 2.0f / Register.LogicalWidth);
    EXPECT_FLOAT_EQ(Projection.M[1][1], 2.0f / Register.LogicalHeight);
    delete Renderer;
    Renderer = nullptr;
  }
}

TEST_F(RendererTest, SpritePositionsMapOntoTheScreen) {
  WriteTiles(*this);
  TRenderer& R = MakeRenderer();
  TSprite* S = Sprite(R, 0, "Tiles");
  S->SetSize({100, 50});
  // The comma expression updates the matrix before ToClip reads it. A new sprite sits at the
  // logical centre.
  TVector2 Centre = ToClip((S->UpdateMatrix(), *S), 0, 0);
  EXPECT_FLOAT_EQ(Centre.X, 0);
  EXPECT_FLOAT_EQ(Centre.Y, 0);
  // The fixture's screen is 1280 x 800 logical, so (-640, -400) is the top-left corner of the
  // layout area.
  S->SetPosition({-640, -400});
  S->UpdateMatrix();
  TVector2 Corner = ToClip(*S, 0, 0);
  EXPECT_FLOAT_EQ(Corner.X, -1);  // left edge
  EXPECT_FLOAT_EQ(Corner.Y, 1);   // top edge: clip y points up
  // The quad's corner (-0.5, 0.5) is scaled by 100 x 50, so it lies 50 left of and 25 above the
  // position: (-690, -425).
  TVector2 TopLeft = ToLogical(*S, -0.5f, 0.5f);
  EXPECT_FLOAT_EQ(TopLeft.X, -690);
  EXPECT_FLOAT_EQ(TopLeft.Y, -425);
}

TEST_F(RendererTest, StatesGiveModulationBlendingAndTheAlphaTest) {
  MakeRenderer();
  auto Value = [&](TRecordedCallKind Kind, uint32_t A, uint32_t B) -> int64_t {
    // -1 marks a value that was never sent. Later calls overwrite earlier ones, so the last value
    // sent wins.
    int64_t Found = -1;
    for (const TRecordedCall& Call : Device->CallsOf(Kind)) {
      // Render states are matched by state alone and give their value in B. Stage and sampler
      // calls are matched by stage and kind, and give their value in C.
      if (Kind == rcSetRenderState && Call.A == A) Found = Call.B;
      if (Kind != rcSetRenderState && Call.A == A && Call.B == B) Found = Call.C;
    }
    return Found;
  };
  EXPECT_EQ(Value(rcSetRenderState, rsAlphaTestEnable, 0), 1);
  EXPECT_EQ(Value(rcSetRenderState, rsScissorTestEnable, 0), 1);
  EXPECT_EQ(Value(rcSetRenderState, rsAlphaFunc, 0), kCompareGreater);
  EXPECT_EQ(Value(rcSetRenderState, rsAlphaRef, 0), 1);
  EXPECT_EQ(Value(rcSetRenderState, rsAlphaBlendEnable, 0), 1);
  EXPECT_EQ(Value(rcSetRenderState, rsSrcBlend, 0), kBlendSourceAlpha);
  EXPECT_EQ(Value(rcSetRenderState, rsDestBlend, 0), kBlendInverseSourceAlpha);
  EXPECT_EQ(Value(rcSetRenderState, rsTextureFactor, 0), -1);  // the device starts at white
  EXPECT_EQ(Value(rcSetTextureStageState, 0, tsColorOp), kOpModulate);
  EXPECT_EQ(Value(rcSetTextureStageState, 0, tsColorArg2), kArgTextureFactor);
  EXPECT_EQ(Value(rcSetTextureStageState, 0, tsAlphaOp), kOpModulate);
  EXPECT_EQ(Value(rcSetTextureStageState, 0, tsAlphaArg2), kArgTextureFactor);
  EXPECT_EQ(Value(rcSetTextureStageState, 1, tsColorOp), kOpDisable);
  EXPECT_EQ(Value(rcSetSamplerState, 0, ssMinFilter), kFilterLinear);
  EXPECT_EQ(Value(rcSetSamplerState, 0, ssAddressU), kAddressClamp);
}

TEST_F(RendererTest, OneBindAndTwoSegmentTransformsForTwoPiecesOfOneTexture) {
  WriteTiles(*this);
  TRenderer& R = MakeRenderer();
  // Two layers hold two pieces of the same picture, so one texture bind serves both sprites.
  Sprite(R, 0, "Tiles", 1);
  Sprite(R, 1, "Tiles", 2);
  // Clears the calls made during construction so that only this frame's calls are counted.
  Device->ClearLog();
  R.RenderFrame();
  auto Transforms = [&](TTransformKind Kind) {
    int Count = 0;
    for (auto& Call : Device->CallsOf(rcSetTransform)) Count += Call.A == Kind;
    return Count;
  };
  EXPECT_EQ(Device->CallsOf(rcSetTexture).size(), 2u);  // the bind and the unbind at the end
  EXPECT_NE(Device->CallsOf(rcSetTexture)[0].Object, nullptr);
  EXPECT_EQ(Device->CallsOf(rcSetTexture)[1].Object, nullptr);
  // Each sprite sends its own segment transform and world transform, even though they share the
  // bind and the single stream source.
  EXPECT_EQ(Transforms(tkTexture0), 2);
  EXPECT_EQ(Transforms(tkWorld), 2);
  EXPECT_EQ(Device->Count(rcSetStreamSource), 1);
  EXPECT_EQ(Device->Count(rcSetRenderState), 0);  // white is the device's factor already
  EXPECT_EQ(Device->Count(rcDrawPrimitive), 2);
  EXPECT_EQ(Device->Count(rcPresent), 1);

  Device->ClearLog();
  // The renderer must remember the factor across frames, or the second frame would send it again.
  R.RenderFrame();  // the texture is bound again each frame, the colour is not
  EXPECT_EQ(Device->Count(rcSetRenderState), 0);
  EXPECT_EQ(Device->CallsOf(rcSetTexture).size(), 2u);
  EXPECT_EQ(Device->Count(rcSetStreamSource), 1);
}

TEST_F(RendererTest, OnlyVisibleTexturedSpritesWithAlphaAboveOneAreDrawn) {
  WriteTiles(*this);
  TRenderer& R = MakeRenderer();
  // An alpha of 1 fails the alpha-greater-than-1 rule, so this sprite is skipped even though it is
  // visible and textured.
  Sprite(R, 0, "Tiles")->Color = 0x01FFFFFF;
  Sprite(R, 0, "Tiles")->Visible = false;
  Sprite(R, 0, "");               // no texture
  Sprite(R, 0, "NoSuchPicture");  // a placeholder without device texture
  TSprite* Drawn = Sprite(R, 0, "Tiles");
  Drawn->Color = 0x02FFFFFF;
  Device->ClearLog();
  R.RenderFrame();
  ASSERT_EQ(Device->Count(rcDrawPrimitive), 1);
  auto Factor = Device->CallsOf(rcSetRenderState);
  // Only the drawn sprite's colour is sent. It differs from the device's white, and the skipped
  // sprites send nothing.
  ASSERT_EQ(Factor.size(), 1u);
  EXPECT_EQ(Factor[0].A, rsTextureFactor);
  EXPECT_EQ(Factor[0].B, 0x02FFFFFFu);
  // Drawing brings the sprite's matrix up to date.
  EXPECT_TRUE(Drawn->MatrixValid);
}

TEST_F(RendererTest, OutOfRangeSegmentsAreClampedWhenDrawn) {
  WriteTiles(*this);
  TRenderer& R = MakeRenderer();
  // Drawn in the order created last first: 99, 2, 99, -5.
  Sprite(R, 0, "Tiles", -5);
  Sprite(R, 0, "Tiles", 99);
  Sprite(R, 0, "Tiles", 2);
  Sprite(R, 0, "Tiles", 99);
  Device->ClearLog();
  R.RenderFrame();
  // Collects the segment transforms in the order they were sent.
  std::vector<TMatrix> Segments;
  for (auto& Call : Device->CallsOf(rcSetTransform))
    if (Call.A == tkTexture0) Segments.push_back(Call.Matrix);
  TTexture* Tiles = R.GetTexture("Tiles");
  // 99 is clamped to 2, so the following 2 costs nothing; the next 99 differs from the
  // remembered clamped index and sends the same transform again.
  ASSERT_EQ(Segments.size(), 3u);
  EXPECT_EQ(Segments[0], Tiles->Segments[2].Transform);
  EXPECT_EQ(Segments[1], Tiles->Segments[2].Transform);
  // -5 is clamped to segment 0, which differs from the remembered 2, so its transform is sent.
  EXPECT_EQ(Segments[2], Tiles->Segments[0].Transform);
}

TEST_F(RendererTest, LostDeviceIsRestoredOnlyWhenItCanBeReset) {
  TRenderer& R = MakeRenderer();
  struct TStep {
    const char* What;
    std::function<void()> Act;
    bool Lost;
    int Resets;
  };
  // The steps run in order on one device, and each one depends on the lost flag and reset count
  // left by the step before.
  const TStep Steps[] = {
      {"present fails otherwise",
       [&] {
         Device->Behavior.PresentResult = drInvalidCall;
         R.RenderFrame();
       },
       false, 0},
      {"present reports lost",
       [&] {
         Device->Behavior.PresentResult = drDeviceLost;
         R.RenderFrame();
       },
       true, 0},
      {"not resettable yet",
       [&] {
         Device->Behavior.CooperativeLevel = drDeviceLost;
         R.RestoreDevice();
       },
       true, 0},
      {"reset fails",
       [&] {
         Device->Behavior.CooperativeLevel = drDeviceNotReset;
         Device->Behavior.FailReset = true;
         R.RestoreDevice();
       },
       true, 1},
      {"reset succeeds",
       [&] {
         Device->Behavior.FailReset = false;
         R.RestoreDevice();
       },
       false, 2},
      {"frames go on", [&] { R.RenderFrame(); }, false, 2},
  };
  for (const TStep& Step : Steps) {
    // Taken before each step so that a successful reset can be shown to send the render states
    // again.
    const int StatesBefore = Device->Count(rcSetRenderState);
    Step.Act();
    EXPECT_EQ(R.DeviceLost, Step.Lost) << Step.What;
    EXPECT_EQ(Device->Count(rcReset), Step.Resets) << Step.What;
    // A reset clears device state, so the renderer must apply its states again after a successful
    // reset.
    if (std::string(Step.What) == "reset succeeds")
      EXPECT_GT(Device->Count(rcSetRenderState), StatesBefore) << "states applied again";
  }
}

// The device keeps no copy of a picture read from a file; when a reset loses its pixels the
// renderer reads the file again, and a picture that is gone by then becomes the placeholder.
TEST_F(RendererTest, TexturesLostWithTheDeviceAreReadAgainFromTheirFiles) {
  const std::vector<uint32_t> Red(64, 0xFFFF0000), Blue(64, 0xFF0000FF);
  WriteFile("Textures/Kept.dds", TDdsFile::Argb(8, 8, Red).Bytes());
  // Kept has a segment table, and its segment 1 is the right half, 4 pixels wide. Gone has no
  // table.
  WriteFile("Textures/Kept.tsg", "SEGMENTS = 2\nSEGMENT1 = 4, 0, 4, 8");
  WriteFile("Textures/Gone.dds", TDdsFile::Argb(8, 8, Red).Bytes());
  TRenderer& R = MakeRenderer();
  TTexture* Kept = R.GetTexture("Kept");
  TTexture* Gone = R.GetTexture("Gone");
  // After loading, the recorded device copy is marked released.
  ASSERT_TRUE(RecordedTexture(Kept).Released) << "the device may drop its copy";
  uint8_t* Bits = nullptr;
  int Pitch = 0;
  // Locking fails because no pixels remain that the test could lock.
  EXPECT_FALSE(Kept->DeviceTexture->LockRect(Bits, Pitch)) << "nothing left to lock";
  // The baseline count of texture creations, used to show which resets read files again.
  const int Created = Device->Count(rcCreateTexture);

  // A reset that keeps the pixels reads nothing again.
  Device->Behavior.CooperativeLevel = drDeviceNotReset;
  R.RestoreDevice();
  EXPECT_EQ(Device->Count(rcCreateTexture), Created);

  // Before the lossy reset, Kept's file is changed to blue and Gone's file is deleted, so the
  // reread must use the files as they are now.
  WriteFile("Textures/Kept.dds", TDdsFile::Argb(8, 8, Blue).Bytes());
  std::filesystem::remove(Root / "Textures" / "Gone.dds");
  Device->Behavior.LoseReleasedTextures = true;
  Device->Behavior.CooperativeLevel = drDeviceNotReset;
  R.RestoreDevice();
  EXPECT_FALSE(R.DeviceLost);
  // Only Kept is created again. Gone's read fails, so Gone becomes a placeholder and no texture is
  // created for it.
  EXPECT_EQ(Device->Count(rcCreateTexture), Created + 1);
  ASSERT_NE(Kept->DeviceTexture, nullptr);
  EXPECT_FALSE(Kept->DeviceTexture->ContentLost);
  EXPECT_EQ(RecordedTexture(Kept).DecodedPixels(), Blue) << "read from the file as it is now";
  // The segment table is read again along with the pixels.
  ASSERT_EQ(Kept->Segments.size(), 2u);
  EXPECT_EQ(Kept->Segments[1].Width, 4);
  EXPECT_EQ(Gone->DeviceTexture, nullptr) << "a placeholder, never drawn";
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back(), "Failed to create texture \"Gone\" (Missing file)");
}

TEST_F(RendererTest, FullScreenSwitchResetsTheDeviceAndMovesTheWindow) {
  TFakePlatform Fake;
  Fake.Window = true;
  Platform = &Fake;
  TRenderer& R = MakeRenderer();
  // The renderer is already windowed here, so asking for windowed mode resets nothing.
  R.SetFullScreen(false);
  EXPECT_EQ(Device->Count(rcReset), 0);

  R.SetFullScreen(true);
  EXPECT_TRUE(Fake.IsFullScreen);
  EXPECT_EQ(Device->Parameters.BackBufferWidth, 1920);
  EXPECT_FALSE(Device->Parameters.Windowed);
  // Full screen uses a 1920 x 1080 back buffer, so the logical width and the 96-pixel bars match
  // the 1920 case in the logical screen test.
  EXPECT_NEAR(Register.LogicalWidth, 1422.2222f, 0.001f);
  EXPECT_EQ(R.Viewport.Height, 1080u);
  EXPECT_EQ(Device->Scissor, (TScissorRect{96, 0, 1824, 1080})) << "the bars stay black";
  EXPECT_FALSE(R.DeviceLost);

  Device->Behavior.FailReset = true;
  R.SetFullScreen(false);
  EXPECT_TRUE(R.DeviceLost);
  // The windowed size is recorded before the reset runs, so the later restore resets with 1280 x
  // 800.
  EXPECT_EQ(Register.ScreenWidth, 1280);
  Device->Behavior.FailReset = false;
  Device->Behavior.CooperativeLevel = drDeviceNotReset;
  R.RestoreDevice();
  EXPECT_FALSE(R.DeviceLost);
  EXPECT_EQ(Device->Parameters.BackBufferWidth, 1280);
  // 1280 x 800 fits the layout exactly, so the scissor covers the whole back buffer.
  EXPECT_EQ(Device->Scissor, (TScissorRect{0, 0, 1280, 800}));
  // Clears the global so no later test uses this local fake after it is destroyed.
  Platform = nullptr;
}

// A window the player resized: the back buffer takes its size and the layout area scales to
// fit between bars, where the input's cursor lands too; full screen keeps the desktop's size.
TEST_F(RendererTest, AResizedWindowScalesTheLayoutWithBars) {
  TFakePlatform Fake;
  Fake.Window = true;
  Platform = &Fake;
  TRenderer& R = MakeRenderer();
  struct TCase {
    int Width, Height;
    TScissorRect Layout;
  };
  // For 1600 x 800 the logical size is 1600 x 800, so the 1280-wide layout leaves 160-pixel bars.
  // For 800 x 800 the logical size is 1280 x 1280, so the 800 layout rows take 500 pixels and
  // leave 150-pixel bars.
  const TCase kCases[] = {
      {1600, 800, {160, 0, 1440, 800}},  // wider: bars left and right
      {800, 800, {0, 150, 800, 650}},    // taller: bars above and below
      {640, 400, {0, 0, 640, 400}},
  };
  for (const TCase& Case : kCases) {
    R.ResizeWindow(Case.Width, Case.Height);
    EXPECT_EQ(Device->Parameters.BackBufferWidth, Case.Width);
    EXPECT_EQ(Device->Parameters.BackBufferHeight, Case.Height);
    EXPECT_EQ(Register.WindowWidth, Case.Width);
    EXPECT_EQ(Device->Scissor, Case.Layout);
    // The layout's left edge, in the window's pixels, is where the cursor reads -640.
    const float MouseX = float(Case.Layout.Left) / float(Register.ScreenWidth);
    EXPECT_NEAR((MouseX - 0.5f) * Register.LogicalWidth, -640.0f, 0.5f);
  }
  const int Resets = Device->Count(rcReset);
  // This is the size of the last case, so no reset is recorded.
  R.ResizeWindow(640, 400);
  EXPECT_EQ(Device->Count(rcReset), Resets) << "the same size again resets nothing";
  R.SetFullScreen(true);
  // In full screen a resize leaves the back buffer at the desktop size and does not record the new
  // window size.
  R.ResizeWindow(1000, 700);
  EXPECT_EQ(Device->Parameters.BackBufferWidth, 1920);
  EXPECT_EQ(Register.WindowWidth, 640) << "the window's own size is kept for later";
  Platform = nullptr;
}

TEST_F(RendererTest, SpritesAreDrawnByLayerWithTheNewestBeneath) {
  TRenderer& R = MakeRenderer();
  TSprite* First10 = R.CreateSprite(10);
  TSprite* Second10 = R.CreateSprite(10);
  TSprite* Eleven = R.CreateSprite(11);
  TSprite* Five = R.CreateSprite(5);
  std::vector<TContainerItem*> Order;
  R.Sprites->ForEach([&](TContainerItem* Item) { Order.push_back(Item); });
  // Sprites are ordered by ascending layer. Within a layer, the newest sprite comes first.
  EXPECT_THAT(Order, ElementsAre(Five, Second10, First10, Eleven));
  R.FreeSprite(Second10);
  // FreeSprite takes the pointer by reference and sets it to null.
  EXPECT_EQ(Second10, nullptr);
  R.FreeSprite(Second10);  // nothing for null
  EXPECT_EQ(R.Sprites->Count, 3);
}

TEST_F(RendererTest, WorldMatrixScalesTurnsClockwiseAndMoves) {
  TRenderer& R = MakeRenderer();
  TSprite* S = R.CreateSprite(0);
  // With a scale of 2 the quad becomes 80 x 40, so the top centre lies 20 units from the position.
  S->SetSize({40, 20});
  S->SetPosition({100, 50});
  S->SetScale(2);
  struct TCase {
    float Angle;
    TVector2 TopCentre;  // where the middle of the picture's top edge lands
  };
  // Positive angles are degrees clockwise on screen. At 90 the top points right, to (120, 50). At
  // -90 it points left, to (80, 50).
  const TCase Cases[] = {{0, {100, 30}}, {90, {120, 50}}, {180, {100, 70}}, {-90, {80, 50}}};
  for (const TCase& Case : Cases) {
    S->SetAngle(Case.Angle);
    TVector2 P = ToLogical(*S, 0, 0.5f);
    EXPECT_NEAR(P.X, Case.TopCentre.X, 1e-3) << Case.Angle;
    EXPECT_NEAR(P.Y, Case.TopCentre.Y, 1e-3) << Case.Angle;
  }
}

TEST_F(RendererTest, FlipsChooseTheQuadVariant) {
  TRenderer& R = MakeRenderer();
  TSprite* S = R.CreateSprite(0);
  struct TCase {
    bool Horizontal, Vertical;
    int32_t Variant;
    float TopLeftU, TopLeftV;
  };
  // The variant index is the horizontal flip plus twice the vertical flip. Each variant has its
  // own vertex buffer with flipped texture coordinates.
  const TCase Cases[] = {{false, false, 0, 0, 0},
                         {true, false, 1, 1, 0},
                         {false, true, 2, 0, 1},
                         {true, true, 3, 1, 1}};
  for (const TCase& Case : Cases) {
    S->SetFlipHorizontal(Case.Horizontal);
    S->SetFlipVertical(Case.Vertical);
    EXPECT_EQ(S->VertexBuffer, Case.Variant);
    // The buffer's raw bytes are read as vertices. Vertex 0 is the top-left corner of the unit
    // quad.
    auto& Buffer = dynamic_cast<TRecordingVertexBuffer&>(*R.VertexBuffers[Case.Variant]);
    const TVertex* V = reinterpret_cast<const TVertex*>(Buffer.Data.data());
    EXPECT_EQ(V[0].X, -0.5f);
    EXPECT_EQ(V[0].Y, 0.5f);
    EXPECT_EQ(V[0].U, Case.TopLeftU) << Case.Variant;
    EXPECT_EQ(V[0].V, Case.TopLeftV) << Case.Variant;
    EXPECT_EQ(V[3].U, 1 - Case.TopLeftU);  // the opposite corner shows the opposite texel
  }
}

TEST_F(RendererTest, ReusedSpriteStartsClean) {
  WriteTiles(*this);
  TRenderer& R = MakeRenderer();
  // Every property is set away from its default so the checks after reuse can show each one reset.
  TSprite* S = R.CreateSprite(3);
  S->SetTexture("Tiles");
  S->Segment = 2;
  S->SetPosition({10, 20});
  S->SetSize({30, 40});
  S->SetScale(2);
  S->SetAngle(30);
  S->SetFlipVertical(true);
  S->SetAlpha(0.25f);
  S->Visible = false;
  S->UpdateMatrix();
  TSprite* Old = S;
  R.FreeSprite(S);
  TSprite* Again = R.CreateSprite(7);
  // The freed sprite's storage is handed out again by the next CreateSprite.
  ASSERT_EQ(Again, Old);
  EXPECT_EQ(Again->Layer, 7);
  EXPECT_EQ(Again->Scale, 1);
  EXPECT_EQ(Again->Angle, 0);
  EXPECT_EQ(Again->Color, 0xFFFFFFFFu);
  EXPECT_EQ(Again->Texture, nullptr);
  EXPECT_EQ(Again->Segment, 0);
  EXPECT_EQ(Again->VertexBuffer, 0);
  EXPECT_FALSE(Again->FlipVertical);
  EXPECT_TRUE(Again->Visible);
  Again->SetPosition({10, 20});
  Again->SetSize({30, 40});
  // Setters compare against the reset values, not the old ones, so the same position and size
  // still mark the matrix stale.
  EXPECT_FALSE(Again->MatrixValid) << "the old matrix must not be reused";
}

TEST_F(RendererTest, SettersKeepACurrentMatrixWhenNothingChanges) {
  TRenderer& R = MakeRenderer();
  TSprite* S = R.CreateSprite(0);
  S->SetPosition({1, 2});
  S->SetSize({3, 4});
  S->UpdateMatrix();
  S->SetPosition({1, 2});
  S->SetSize({3, 4});
  S->SetScale(1);
  S->SetAngle(0);
  EXPECT_TRUE(S->MatrixValid);
  // Any change of value marks the matrix stale until the next UpdateMatrix.
  S->SetAngle(1);
  EXPECT_FALSE(S->MatrixValid);
}

TEST_F(RendererTest, ColourAlphaAndTextureSetters) {
  WriteTiles(*this);
  TRenderer& R = MakeRenderer();
  TSprite* S = R.CreateSprite(0);
  // Alpha is scaled to 0 to 255 and rounded to the nearest value. For example, 0.5 gives 127.5,
  // which rounds to 128, and 0.002 gives 0.51, which rounds to 1.
  const std::pair<float, uint32_t> Alphas[] = {{0.5f, 128}, {0.002f, 1}, {1, 255}, {0, 0}};
  for (auto [Alpha, Byte] : Alphas) {
    S->SetColorRGB(0x123456);
    S->SetAlpha(Alpha);
    EXPECT_EQ(S->Color, (Byte << 24) | 0x123456u) << Alpha;
  }
  S->SetColorRGB(0xFFABCDEF);
  // The argument's top byte does not reach the alpha byte.
  EXPECT_EQ(S->Color, 0x00ABCDEFu);

  S->SetTexture("Tiles");
  S->Segment = 2;
  TTexture* Tiles = S->Texture;
  // Setting the same name again keeps the texture and the segment. An empty name clears only the
  // texture.
  S->SetTexture("Tiles");
  EXPECT_EQ(S->Texture, Tiles);
  EXPECT_EQ(S->Segment, 2);
  S->SetTexture("");
  EXPECT_EQ(S->Texture, nullptr);
  EXPECT_EQ(S->Segment, 2);
  // None of the setters create sprites.
  EXPECT_EQ(R.Sprites->Count, 1);
}

TEST_F(RendererTest, PreloadedTexturesAreLoadedOnceEach) {
  TRenderer& R = MakeRenderer();
  PreloadCommonTextures();
  PreloadCommonTextures();
  EXPECT_EQ(R.Textures->Count, PreloadTextureCount());
  // A missing file is logged once when it is first loaded. The second preload finds every texture
  // already registered.
  EXPECT_EQ(Log().size(), size_t(PreloadTextureCount()));  // none exists here: one line each, not one per call
  EXPECT_EQ(Log()[0], "Failed to create texture \"Blank\" (Missing file)");
  // The empty name resolves to one shared texture object.
  EXPECT_EQ(R.GetTexture(""), R.GetTexture(""));
}

namespace {

class WindowedPlatform : public TFakePlatform {
 public:
  // Makes this fake report that it is not headless.
  bool IsHeadless() const override { return false; }
};

}  // namespace

// F12 saves one picture per press, a quick press included; the notes on the overlay layer
// stay out of every saved picture; only F12's picture is reported for the on-screen note.
TEST_F(RendererTest, ScreenshotsOnF12AndWhenTheScriptAsks) {
  WindowedPlatform Fake;
  Platform = &Fake;
  TRenderer& R = MakeRenderer();
  TInput Keys;
  Input = &Keys;
  Keys.Resume();
  WriteTiles(*this);
  Sprite(R, 0, "Tiles");
  Sprite(R, kOverlayLayer, "Tiles");
  std::vector<int> Drawn;
  // Each frame ends the fake's frame, delivers its events to the input and updates the input. It
  // then clears the log, renders and stores the number of draws.
  const auto Frame = [&] {
    Fake.EndFrame();
    Fake.Deliver([&](const TPlatformEvent& Event) { Keys.HandleEvent(Event); });
    Keys.Update();
    Device->ClearLog();
    R.RenderFrame();
    Drawn.push_back(Device->Count(rcDrawPrimitive));
  };
  Fake.SetKey(kKeyF12, true);
  Frame();
  Frame();  // held down: still one
  Fake.SetKey(kKeyF12, false);
  Frame();
  ASSERT_EQ(Device->ScreenshotPaths.size(), 1u);
  const std::string Path = Device->ScreenshotPaths[0];
  // The file is saved under the user folder's Screenshots directory with a fixed name prefix and a
  // .png ending, and the directory is created if needed.
  EXPECT_EQ(Path.rfind(UserFolder + "Screenshots/Plotstead ", 0), 0u) << Path;
  EXPECT_EQ(Path.substr(Path.size() - 4), ".png");
  EXPECT_TRUE(std::filesystem::is_directory(UserFolder + "Screenshots"));
  EXPECT_EQ(R.TakeSavedScreenshot(), Path);
  EXPECT_EQ(R.TakeSavedScreenshot(), "") << "reported once";
  // The first frame saves the picture and draws only the layer-0 sprite. Later frames draw both
  // sprites.
  EXPECT_EQ(Drawn, (std::vector<int>{1, 2, 2})) << "the overlay is left out of the picture";

  // The press and the release both arrive before the input updates, and the renderer must still
  // see a press.
  TPlatformEvent Event;
  Event.Key = kKeyF12;
  for (auto Kind : {TPlatformEventKind::KeyPressed, TPlatformEventKind::KeyReleased}) {
    Event.Kind = Kind;
    Keys.HandleEvent(Event);
  }
  Frame();
  EXPECT_EQ(Device->ScreenshotPaths.size(), 2u) << "a press and release within one frame";

  // A screenshot path set on the platform makes the next frame save to exactly that path.
  Fake.Screenshot = Folder("Shots") + "frame.png";
  Frame();
  EXPECT_EQ(Device->ScreenshotPaths.back(), Fake.Screenshot);
  // Discards whatever is currently reported so that the next check sees only the script's picture.
  R.TakeSavedScreenshot();
  Frame();
  EXPECT_EQ(R.TakeSavedScreenshot(), "") << "a script's picture gets no note";
  Input = nullptr;
  Platform = nullptr;
}
