// What the renderer tells a device that keeps its last frame: where the next frame differs,
// which sprites it draws there, and that an unchanged frame is neither drawn nor presented.
#include "engine/render/EngineRendererDamage.h"

#include <gtest/gtest.h>

#include <functional>

#include "EngineRendererFixture.h"
#include "engine/render/EngineRenderer.h"
#include "support/FakePlatform.h"

namespace {

struct TPoint {
  float X, Y;  // logical, origin at the centre of the 1280 x 800 window
};

bool Damaged(const std::vector<TScissorRect>& Rects, TPoint P) {
  const int32_t X = int32_t(P.X + 640), Y = int32_t(P.Y + 400);
  for (const TScissorRect& R : Rects)
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return true;
  return false;
}

class DamageTest : public RendererTest {
 public:
  void SetUp() override {
    RendererTest::SetUp();
    WriteFile("Textures/Tiles.dds", TDdsFile::Argb(8, 8, std::vector<uint32_t>(64, ~0u)).Bytes());
    WriteFile("Textures/Tiles.tsg", "SEGMENTS = 2\nSEGMENT1 = 0, 0, 4, 4\n");
    Behavior.KeepFrames = true;
    R = &MakeRenderer();
    Left = Make(0, {-300, 0});
    Right = Make(0, {300, 0});
    R->RenderFrame();
  }

  TSprite* Make(int32_t Layer, TPoint At) {
    TSprite* S = R->CreateSprite(Layer);
    S->SetTexture("Tiles");
    S->SetSize({40, 40});
    S->SetPosition({At.X, At.Y});
    return S;
  }

  TRenderer* R = nullptr;
  TSprite* Left = nullptr;
  TSprite* Right = nullptr;
};

}  // namespace

TEST_F(DamageTest, FirstFrameIsWholeAndAnUnchangedOneIsNeitherDrawnNorPresented) {
  EXPECT_EQ(R->LastPlan, fpWhole);  // nothing to compare the first frame with
  Device->ClearLog();
  R->RenderFrame();
  EXPECT_EQ(R->LastPlan, fpUnchanged);
  EXPECT_EQ(Device->Count(rcClear) + Device->Count(rcDrawPrimitive) + Device->Count(rcPresent), 0);

  // An uncovered window gets the kept picture again without anything drawn.
  R->Expose(false);
  R->RenderFrame();
  EXPECT_EQ(R->LastPlan, fpDamaged);
  EXPECT_EQ(Device->Count(rcDrawPrimitive), 0);
  EXPECT_EQ(Device->Count(rcPresent), 1);
}

TEST_F(DamageTest, ChangesDamageTheirOldAndNewPlacesOnly) {
  struct TCase {
    const char* What;
    std::function<void(DamageTest&)> Change;
    std::vector<TPoint> Changed;
  };
  const std::vector<TCase> Cases = {
      {"moved", [](DamageTest& T) { T.Left->SetPosition({-300, 150}); }, {{-300, 0}, {-300, 150}}},
      {"recoloured", [](DamageTest& T) { T.Right->SetColorRGB(0x804020); }, {{300, 0}}},
      {"faded", [](DamageTest& T) { T.Right->SetAlpha(0.5f); }, {{300, 0}}},
      {"turned", [](DamageTest& T) { T.Left->SetAngle(10); }, {{-300, 0}}},
      {"flipped", [](DamageTest& T) { T.Left->SetFlipVertical(true); }, {{-300, 0}}},
      {"other segment", [](DamageTest& T) { T.Right->Segment = 1; }, {{300, 0}}},
      {"hidden", [](DamageTest& T) { T.Left->Visible = false; }, {{-300, 0}}},
      {"freed", [](DamageTest& T) { T.R->FreeSprite(T.Right); }, {{300, 0}}},
      {"added", [](DamageTest& T) { T.Make(5, {0, -200}); }, {{0, -200}}},
      // Taken again at the same place, it is now drawn beneath the other sprite of its layer.
      {"redrawn beneath",
       [](DamageTest& T) {
         T.Make(0, {300, 0});
         T.R->RenderFrame();
         T.R->FreeSprite(T.Right);
         T.Right = T.Make(0, {300, 0});
       },
       {{300, 0}}},
      {"picture read again", [](DamageTest& T) { T.R->GetTexture("Tiles")->Reload(); },
       {{-300, 0}, {300, 0}}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TearDown();
    SetUp();
    Case.Change(*this);
    R->RenderFrame();
    ASSERT_EQ(R->LastPlan, fpDamaged);
    for (TPoint P : Case.Changed) EXPECT_TRUE(Damaged(Device->Damage, P)) << P.X << ", " << P.Y;
    for (TPoint Still : {TPoint{300, 0}, TPoint{-300, 0}, TPoint{0, 300}}) {
      bool Expected = false;
      for (TPoint P : Case.Changed) Expected |= P.X == Still.X && P.Y == Still.Y;
      EXPECT_EQ(Damaged(Device->Damage, Still), Expected) << Still.X << ", " << Still.Y;
    }
  }
}

TEST_F(DamageTest, OnlySpritesReachingTheDamageAreDrawnAndResetsRedrawWhole) {
  Make(-1, {300, 0});  // a background under the right sprite
  R->RenderFrame();
  Device->ClearLog();
  Left->SetColorRGB(0x102030);
  R->RenderFrame();
  EXPECT_EQ(Device->Count(rcBeginDamage), 1);
  EXPECT_EQ(Device->Count(rcDrawPrimitive), 1);  // the left sprite alone
  EXPECT_EQ(Device->Count(rcClear), 0);

  Right->SetColorRGB(0x102030);
  R->RenderFrame();
  EXPECT_EQ(Device->Count(rcDrawPrimitive), 3);  // and the right one with its background

  // A full-screen switch or a reset leaves nothing to compare with.
  R->SetFullScreen(true);
  R->RenderFrame();
  EXPECT_EQ(R->LastPlan, fpWhole);
  EXPECT_EQ(Device->Count(rcClear), 1);
}

// Sparks moving all over a still picture: once settled, the picture stays in the kept frame
// without damage and only the sparks are drawn, over its copy.
TEST_F(DamageTest, SparksAboveAStillPictureAreDrawnOverTheKeptFrame) {
  TSprite* Picture = Make(-1, {0, 0});
  Picture->SetSize({1280, 800});
  std::vector<TSprite*> Sparks;
  for (int I = 0; I < 12; ++I) Sparks.push_back(Make(1, {-550.0f + I * 100, -300.0f + I * 50}));
  R->RenderFrame();
  for (int Frame = 1; Frame <= 3; ++Frame) {
    Device->ClearLog();
    for (TSprite* S : Sparks) S->SetPosition({S->Position.X + 3, S->Position.Y + 2});
    R->RenderFrame();
  }
  EXPECT_EQ(R->LastPlan, fpDamaged);
  EXPECT_TRUE(Device->Damage.empty());
  EXPECT_TRUE(Device->Fill.HasOver);
  EXPECT_EQ(Device->Count(rcShowKeptFrame), 1);
  EXPECT_EQ(Device->Count(rcDrawPrimitive), int(Sparks.size()));

  // Once they stop, they go into the kept frame, and then nothing is drawn at all.
  Device->ClearLog();
  R->RenderFrame();
  EXPECT_FALSE(Device->Fill.HasOver);
  EXPECT_FALSE(Device->Damage.empty());
  R->RenderFrame();
  EXPECT_EQ(R->LastPlan, fpUnchanged);
}

// A change under a later sprite that covers it with opaque texels at full alpha cannot be
// seen: it damages nothing while that sprite stays. Any doubt about the cover damages.
TEST_F(DamageTest, AChangeHiddenUnderAnOpaqueSpriteDamagesNothingUntilTheCoverGoes) {
  std::vector<uint32_t> Glass(64, 0xFFFFFFFF);
  Glass[27] = 0x80FFFFFF;  // one see-through texel in the middle
  struct TCase {
    const char* What;
    std::function<void(TSprite&)> Cover;
    bool Hidden;
  };
  const std::vector<TCase> Cases = {
      {"opaque cover", [](TSprite&) {}, true},
      {"mirrored cover", [](TSprite& C) { C.SetFlipHorizontal(true); }, true},
      {"faded cover", [](TSprite& C) { C.SetAlpha(0.99f); }, false},
      {"turned cover", [](TSprite& C) { C.SetAngle(10); }, false},
      {"cover as small as the change", [](TSprite& C) { C.SetSize({40, 40}); }, false},
      {"cover beneath", [](TSprite& C) { C.Layer = -1; }, false},
      {"see-through cover", [](TSprite& C) { C.SetTexture("Glass"); }, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TearDown();
    SetUp();
    WriteFile("Textures/Glass.dds", TDdsFile::Argb(8, 8, Glass).Bytes());
    TSprite* Cover = Make(5, {-300, 0});
    Cover->SetSize({160, 160});
    Case.Cover(*Cover);
    if (Cover->Layer != 5) {  // taken again beneath
      R->FreeSprite(Cover);
      Cover = Make(-1, {-300, 0});
      Cover->SetSize({160, 160});
    }
    for (int Frame = 0; Frame < 3; ++Frame) R->RenderFrame();  // settled
    ASSERT_EQ(R->LastPlan, fpUnchanged);
    ASSERT_TRUE(Log().empty());
    Left->SetColorRGB(0x204060);
    R->RenderFrame();
    if (Case.Hidden) {
      EXPECT_EQ(R->LastPlan, fpUnchanged);
      R->FreeSprite(Cover);
      R->RenderFrame();
    }
    ASSERT_EQ(R->LastPlan, fpDamaged);
    EXPECT_TRUE(Damaged(Device->Damage, {-300, 0}));
  }
}

// Under a cover drawn over the kept frame's copy (above moving sparks) the kept frame is
// left out of date; it is redrawn there as soon as the cover no longer hides it.
TEST_F(DamageTest, AKeptFrameLeftStaleUnderAnUpperCoverIsRedrawnWhenTheCoverGoes) {
  TSprite* Picture = Make(-1, {0, 0});
  Picture->SetSize({1280, 800});
  std::vector<TSprite*> Sparks;
  for (int I = 0; I < 12; ++I) Sparks.push_back(Make(1, {-550.0f + I * 100, 300.0f - I * 50}));
  TSprite* Cover = Make(2, {-300, 0});
  Cover->SetSize({160, 160});
  auto Step = [&] {
    for (TSprite* S : Sparks) S->SetPosition({S->Position.X + 3, S->Position.Y + 2});
    R->RenderFrame();
  };
  for (int Frame = 0; Frame < 3; ++Frame) Step();
  ASSERT_TRUE(Device->Fill.HasOver);
  for (int Frame = 0; Frame < 3; ++Frame) {
    Left->SetColorRGB(0x102030u * uint32_t(Frame + 1));
    Step();
    EXPECT_FALSE(Damaged(Device->Damage, {-300, 0}));
  }
  Step();  // nothing changed beneath, and the tile stays out of date
  EXPECT_FALSE(Damaged(Device->Damage, {-300, 0}));
  Cover->Visible = false;
  Step();
  EXPECT_TRUE(Damaged(Device->Damage, {-300, 0}));
  Step();
  EXPECT_FALSE(Damaged(Device->Damage, {-300, 0}));
}

// A frame that changed a small part of the screen, or nothing, is calm: the loop may slow
// down. A frame drawn whole, or one where much changed, is not.
TEST_F(DamageTest, OnlyFramesThatChangeLittleAreCalm) {
  EXPECT_FALSE(R->LastFrameCalm());  // the first frame is drawn whole
  R->RenderFrame();
  EXPECT_TRUE(R->LastFrameCalm());  // unchanged

  Left->SetPosition({-290, 0});
  R->RenderFrame();
  EXPECT_TRUE(R->LastFrameCalm());

  TSprite* Cover = Make(1, {0, 0});
  Cover->SetSize({900, 600});
  R->RenderFrame();
  EXPECT_FALSE(R->LastFrameCalm());
  R->RenderFrame();
  EXPECT_TRUE(R->LastFrameCalm());
}

// The loop keeps its pace inside the frame: a drawn frame waits for its turn after its drawing
// and before its present, and an unchanged one waits too, saying that it shows nothing.
TEST_F(DamageTest, EachFrameIsPacedOnceBetweenItsDrawingAndItsPresent) {
  struct TPace {
    bool Calm, Shows;
    int DrawsBefore, PresentsBefore;
  };
  class TPacingPlatform : public TFakePlatform {
   public:
    void PaceFrame(bool Calm, bool Shows) override {
      Paces.push_back({Calm, Shows, Device->Count(rcDrawPrimitive), Device->Count(rcPresent)});
    }
    TRecordingDevice* Device = nullptr;
    std::vector<TPace> Paces;
  } Pacer;
  Pacer.Device = Device;
  Platform = &Pacer;
  Device->ClearLog();
  Left->SetPosition({-290, 0});
  R->RenderFrame();
  R->RenderFrame();
  Platform = nullptr;

  ASSERT_EQ(Pacer.Paces.size(), 2u);
  EXPECT_TRUE(Pacer.Paces[0].Calm);
  EXPECT_TRUE(Pacer.Paces[0].Shows);
  EXPECT_GT(Pacer.Paces[0].DrawsBefore, 0);
  EXPECT_EQ(Pacer.Paces[0].PresentsBefore, 0);
  EXPECT_EQ(Device->Count(rcPresent), 1);
  EXPECT_TRUE(Pacer.Paces[1].Calm);
  EXPECT_FALSE(Pacer.Paces[1].Shows);
}
