/*
 * Tests the engine's GUI controls and form transitions on a test world with fake input and
 * rendering. The controls covered are bump, selectable and link buttons, the recommended-control
 * arrow, the text input field, pictures and labels, and the click ring. ControlsTest gives a Main
 * form, a default cursor and a Recorder handler that logs each click as "Name/Kind". Cases add
 * controls, show Main, move and press the pointer through World, and read sprites, text items,
 * sounds and logged calls. TransitionTest adds a Next form with the image and splash transitions
 * and records the cover's alpha after every frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EngineGuiTestWorld.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "engine/gui/OrmelGuiCursors.h"
#include "engine/gui/OrmelGuiTransitionImage.h"
#include "engine/gui/OrmelGuiTransitionSplash.h"
#include "screens/OrmelGuiFormMission.h"

namespace {

// The alpha is the top byte of Color, for example 0x80FFFFFF gives 128.
int AlphaByte(const TSprite* Sprite) {
  return static_cast<int>(Sprite->Color >> 24);
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Strings[sidButtonOK] = "OK";
    Main = new TGuiForm("Main");
    Gui->AddForm(Main);
    Gui->AddCursor(new TGuiCursorStandard("Default"));
    Gui->SetCursor("Default");
  }

  // Shows Main with what was added to it and lets one frame run.
  void ShowMain() {
    Gui->SetForm("Main");
    World.Frame();
  }

  TGuiClickHandler Recorder() {
    return [this](TGuiControl* Sender, int32_t Kind) {
      // A click of kind 1 on "Second" is logged as "Second/1".
      Calls.push_back(Sender->Name + "/" + std::to_string(Kind));
    };
  }

  TGuiTestWorld World;
  TGuiForm* Main = nullptr;
  std::vector<std::string> Calls;
};

TEST_F(ControlsTest, BumpButtonLooksAndSoundsByEnabledState) {
  struct TCase {
    bool Enabled;
    std::vector<std::string> Sounds;
    float HotScale, PressedShift;
    int32_t Segment;
    float TextAlpha;
    size_t Calls;
  } const Cases[] = {
      {true, {"Focus", "Click"}, 1.05f, 2, 3, 1.0f, 1},
      {false, {}, 1.0f, 0, 2, 0.5f, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Enabled ? "enabled" : "disabled");
    // Main is taken off screen before its controls are cleared, and each case starts with no
    // logged calls.
    Gui->SetForm("");
    Main->Controls.Clear();
    Calls.clear();
    auto* Button = static_cast<TGuiControlButtonBump*>(Main->AddControl(
        new TGuiControlButtonBump("Go", 0, sidButtonOK, Recorder(), 100, 100, 10)));
    Button->SetEnabled(Case.Enabled);
    ShowMain();
    // Sounds from showing the form are discarded, so only the press's sounds are compared.
    World.TakeSounds(Button);
    const TVector2 Centre = Button->ScreenPosition();

    World.Move(250, 130);
    World.Button(true);
    World.Frame();
    EXPECT_TRUE(Button->Down) << "the press shows even when disabled";
    ASSERT_NE(Button->Sprite, nullptr);
    // Both cases show the press: a pressed button moves 2 units right and down, and enabled it
    // also grows to 1.05. It uses segment 3 when enabled and 2 when disabled, and its text is
    // drawn at half alpha when disabled.
    EXPECT_FLOAT_EQ(Button->Sprite->Scale, Case.HotScale);
    EXPECT_FLOAT_EQ(Button->Sprite->Position.X, Centre.X + Case.PressedShift);
    EXPECT_FLOAT_EQ(Button->Sprite->Position.Y, Centre.Y + Case.PressedShift);
    EXPECT_EQ(Button->Sprite->Segment, Case.Segment);
    EXPECT_EQ(Button->Sprite->Layer, 10);
    EXPECT_EQ(AlphaByte(Button->Sprite), 255);
    EXPECT_FLOAT_EQ(Button->TextItem->Alpha, Case.TextAlpha);
    EXPECT_EQ(Button->TextItem->Layer, 11);
    EXPECT_EQ(Button->TextItem->Text, "OK");
    EXPECT_EQ(World.TakeSounds(Button), Case.Sounds);

    World.Button(false);
    World.Frame();
    // The handler runs on release: once when enabled, never when disabled.
    EXPECT_EQ(Calls.size(), Case.Calls);
  }
}

TEST_F(ControlsTest, ButtonStyles) {
  struct TCase {
    TGuiControlButtonBump* Button;
    float Width, Height, FontSize;
    int32_t Frame;
  } const Cases[] = {
      {new TGuiControlButtonBump("B2", 2, 0, nullptr, 0, 0, 0), 200, 40, 0.78125f, 7},
      {new TGuiControlButtonBump("B5", 5, 0, nullptr, 0, 0, 0), 300, 60, 0.9375f, 1},
      {new TGuiControlButtonBump("B9", 9, 0, nullptr, 0, 0, 0), 0, 0, 0, 0},
      {new TGuiControlButtonBumpSel("S2", 2, "G", 0, nullptr, 0, 0, 0), 200, 60, 0.9375f, 5},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Button->Name);
    EXPECT_EQ(Case.Button->Width, Case.Width);
    EXPECT_EQ(Case.Button->Height, Case.Height);
    EXPECT_EQ(Case.Button->FontSize, Case.FontSize);
    EXPECT_EQ(Case.Button->Frame, Case.Frame);
    // Alignment is 4 exactly when the style sets a font size. Style 9 sets no size, font or frame,
    // so all of these stay zero.
    EXPECT_EQ(Case.Button->Alignment, Case.FontSize > 0 ? 4 : 0);
    delete Case.Button;
  }
  TGuiControlButtonLink Link("L", 3, 0, nullptr, 0, 0, 100, 25, 0);
  EXPECT_EQ(Link.Alignment, 3);
  // For a link, the style argument becomes the alignment, here 3.
  EXPECT_EQ(Link.FontSize, 0.78125f);
}

TEST_F(ControlsTest, LinkTextMovesWhileHeldAndComesBackWhenLeft) {
  auto* Link = static_cast<TGuiControlButtonLink*>(Main->AddControl(
      new TGuiControlButtonLink("Link", 0, sidButtonOK, Recorder(), 100, 100, 200, 40, 0)));
  ShowMain();
  const TVector2 Centre = Link->ScreenPosition();
  World.Move(150, 120);
  World.Button(true);
  World.Frame();
  // While held, the link's text shifts 2 units and turns yellow. Moving off restores both, and
  // releasing away from the link calls nothing.
  EXPECT_FLOAT_EQ(Link->TextItem->Position.X, Centre.X + 2);
  EXPECT_FLOAT_EQ(Link->TextItem->Position.Y, Centre.Y + 2);
  EXPECT_EQ(Link->TextItem->Color, 0xFFFF00u) << "hot";
  World.Move(700, 600);
  World.Frame();
  EXPECT_FLOAT_EQ(Link->TextItem->Position.X, Centre.X);
  EXPECT_EQ(Link->TextItem->Color, 0xFFFFFFu);
  World.Button(false);
  World.Frame();
  EXPECT_TRUE(Calls.empty());
}

TEST_F(ControlsTest, RadioOptionSwitchesOnceAndWearsMarkers) {
  auto* First = static_cast<TGuiControlButtonBumpSel*>(Main->AddControl(
      new TGuiControlButtonBumpSel("First", 0, "G", sidButtonOK, Recorder(), 100, 100, 0)));
  auto* Second = static_cast<TGuiControlButtonBumpSel*>(Main->AddControl(
      new TGuiControlButtonBumpSel("Second", 0, "G", sidButtonOK, Recorder(), 100, 200, 0)));
  Main->SelectInGroup("First", "G");
  ShowMain();
  // The selected option wears markers around its caption; the other shows the plain text.
  EXPECT_EQ(First->TextItem->Text, "\x1C OK \x1D");
  EXPECT_EQ(Second->TextItem->Text, "OK");

  World.Move(250, 130);
  World.Frame();
  World.TakeSounds(First);
  World.Click(250, 130);
  EXPECT_TRUE(Calls.empty()) << "the selected option does nothing";
  EXPECT_EQ(World.TakeSounds(First), std::vector<std::string>{});

  World.Move(250, 230);
  World.Button(true);
  World.Frame();
  // Unlike the bump button, a switch fires on the press itself, with no release needed.
  EXPECT_EQ(Calls, std::vector<std::string>{"Second/1"});
  EXPECT_EQ(World.TakeSounds(Second), (std::vector<std::string>{"Focus", "Switch"}));
  EXPECT_FALSE(First->Down);
  EXPECT_EQ(First->TextItem->Text, "OK");
  // A selectable button's sprite stays at its screen position even while pressed.
  EXPECT_FLOAT_EQ(Second->Sprite->Position.Y, Second->ScreenPosition().Y) << "never moves";
}

TEST_F(ControlsTest, RecommendedArrowBobsOffTheTargetCorner) {
  Main->AddControl(
      new TGuiControlPicture("Target", "Buttons", 0, false, false, 590, 370, 100, 60, 0));
  auto* Arrow = static_cast<TGuiControlRecommendedArrow*>(
      Main->AddControl(new TGuiControlRecommendedArrow(5)));
  ShowMain();
  struct TCase {
    int32_t Side;
    float Pulse, X, Y;
    int32_t Frame;
  } const Cases[] = {
      {0, 0.0f, -40, -40, 0}, {0, 1.0f, -30, -30, 0}, {1, 0.0f, 40, -40, 1},
      {2, 0.5f, 35, 35, 2},   {3, 1.0f, -30, 30, 3},  {9, 0.0f, -40, 40, 3},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Side << " at " << Case.Pulse);
    Main->Recommend("Target", Case.Side);
    Input->Pulse = Case.Pulse;
    Arrow->Update();
    EXPECT_TRUE(Arrow->Displayed);
    EXPECT_FLOAT_EQ(Arrow->CenterX, Case.X);  // the target's centre is the screen centre
    EXPECT_FLOAT_EQ(Arrow->CenterY, Case.Y);
    EXPECT_EQ(Arrow->Frame, Case.Frame);
  }
}

TEST_F(ControlsTest, RecommendedArrowHidesWithoutAnActiveRecommendation) {
  auto* Ask = new TGuiDialog("Ask", 0.1f, 0.1f);
  Gui->AddDialog(Ask);
  Main->AddControl(new TGuiControlPicture("Stage", "", 0, false, false, 0, 0, 10, 10, 0));
  Main->AddControl(new TGuiControlPicture("Target", "", 0, false, false, 200, 0, 10, 10, 0));
  auto* Arrow = Main->AddControl(new TGuiControlRecommendedArrow(5));
  ShowMain();
  EXPECT_FALSE(Arrow->Displayed) << "no recommendation";
  Main->Recommend("Target", 1);
  World.Frame();
  EXPECT_TRUE(Arrow->Displayed);
  Gui->ShowDialog("Ask");
  World.Frame();
  EXPECT_FALSE(Arrow->Displayed) << "hidden under a dialog";
  Gui->CloseDialog();
  // The arrow comes back within 20 frames after the dialog closes.
  World.Frames(20);
  EXPECT_TRUE(Arrow->Displayed) << "back when the dialog is gone";
  Main->Recommend("Stage", 1);
  World.Frame();
  EXPECT_FALSE(Arrow->Displayed) << "the stage panel is never pointed at";
  Main->Recommend("Nothing", 1);
  // An unknown name leaves no recommended control at all.
  EXPECT_EQ(Main->RecommendedControl, nullptr);
}

TEST_F(ControlsTest, InputFieldShowsTheTypedTextWithABlinkingCaret) {
  auto* Field =
      static_cast<TGuiControlInput*>(Main->AddControl(new TGuiControlInput("Name", 490, 370, 0)));
  ShowMain();
  Input->PulsePhase = 0.2f;
  Field->Update();
  // At phase 0.2 the caret shows even before text input begins.
  EXPECT_EQ(Field->GetCaption(), "_") << "the caret even without text input";
  Input->BeginTextInput(10);
  Input->KeyChar('A');
  Input->KeyChar('n');
  Input->PulsePhase = 0.7f;
  Field->Update();
  Main->RefreshControls();
  // At phase 0.7 a space takes the caret's place, so the text keeps its width.
  EXPECT_EQ(Field->TextItem->Text, "An ");
  EXPECT_EQ(Field->Width, 300);
  EXPECT_EQ(Field->Sprite->Segment, 0);
  EXPECT_EQ(Field->TextItem->BoxSize.X, 285);
}

TEST_F(ControlsTest, PicturesAndLabels) {
  auto* Picture = static_cast<TGuiControlPicture*>(
      Main->AddControl(new TGuiControlPicture("P", "Buttons", 4, true, true, 0, 0, 64, 32, 3)));
  auto* Empty = static_cast<TGuiControlLabel*>(
      Main->AddControl(new TGuiControlLabel("Empty", 0, 0xFF0000, 4, 1.0f, 0, 0, 100, 20, 0)));
  auto* Label = static_cast<TGuiControlLabel*>(Main->AddControl(
      new TGuiControlLabel("L", sidButtonOK, 0x00FF00, 4, 1.0f, 0, 0, 100, 20, 0)));
  Main->SetAlpha(0.5f);
  ShowMain();
  EXPECT_EQ(Picture->Sprite->Segment, 4);
  EXPECT_EQ(Picture->Sprite->VertexBuffer, 3) << "both flips";
  EXPECT_EQ(Picture->Sprite->Size.X, 64);
  // The form's 0.5 alpha reaches the sprite as 128, since 0.5 * 255 = 127.5.
  EXPECT_EQ(AlphaByte(Picture->Sprite), 128);
  EXPECT_NE(Empty->TextItem, nullptr) << "an empty label keeps its text";
  EXPECT_EQ(Empty->TextItem->Text, "");
  EXPECT_EQ(Label->TextItem->Text, "OK");
  EXPECT_EQ(Label->TextItem->Color, 0x00FF00u);
  EXPECT_FLOAT_EQ(Label->TextItem->Alpha, 0.5f);
  EXPECT_FALSE(Picture->Interactive);

  const int Sprites = World.SpritesInUse();
  Gui->SetForm("");
  // Hiding Main gives back the sprites and clears the picture's pointer.
  EXPECT_LT(World.SpritesInUse(), Sprites) << "hiding gives the sprites back";
  EXPECT_EQ(Picture->Sprite, nullptr);
}

TEST_F(ControlsTest, EveryPressStartsOneClickRingAtThePointer) {
  SetupMissionEffects();
  ShowMain();
  World.Move(640, 400);
  World.Button(true);
  World.Frame();
  ASSERT_EQ(Particles->Effects.Count, 1);
  auto* Effect = static_cast<TEffect*>(Particles->Effects.First());
  EXPECT_EQ(Effect->Emiter->Name, "ClickWave");
  EXPECT_EQ(Effect->Layer, INT32_MAX - 10);
  // The pointer at pixel 640,400 is the screen centre, so the effect sits at 0,0.
  EXPECT_FLOAT_EQ(Effect->Position.X, 0);
  EXPECT_FLOAT_EQ(Effect->Position.Y, 0);
  World.Frames(5);
  EXPECT_EQ(Particles->Effects.Count, 1) << "holding the button starts no more";
  World.Button(false);
  World.Frame();
  World.Click(100, 100);
  // After the release, the next click starts a second ring.
  EXPECT_EQ(Particles->Effects.Count, 2);
}

// ---- transitions ----

class TransitionTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Next = new TGuiForm("Next");
    Gui->AddForm(Next);
    Image = new TGuiTransitionImage("Image");
    Splash = new TGuiTransitionSplash("Splash");
    Gui->AddTransition(Image);
    Gui->AddTransition(Splash);
  }

  struct TTrace {
    std::vector<int> Alpha;  // cover alpha byte after each frame, -1 when no cover
    int SwapFrame = 0;       // frame in which Next was shown
    int EndFrame = 0;        // frame in which the transition ended
  };

  // Cover is taken by reference so each frame sees the transition's current sprite, which the
  // transition creates and frees. The loop stops after 120 frames or when no transition remains,
  // and EndFrame stays 0 if it never ended.
  TTrace Run(TSprite* const& Cover) {
    TTrace Trace;
    for (int Frame = 1; Frame <= 120 && Gui->Transition; ++Frame) {
      World.Frame();
      Trace.Alpha.push_back(Cover ? AlphaByte(Cover) : -1);
      if (!Trace.SwapFrame && Gui->Form == Next) Trace.SwapFrame = Frame;
      if (!Gui->Transition) Trace.EndFrame = Frame;
    }
    return Trace;
  }

  TGuiForm* Next = nullptr;
  TGuiTransitionImage* Image = nullptr;
  TGuiTransitionSplash* Splash = nullptr;
};

TEST_F(TransitionTest, ImageCoversInAThirdOfASecondSwapsThenReveals) {
  ShowMain();
  const int Sprites = World.SpritesInUse();
  Gui->ShowForm("Next", "Image");
  TTrace Trace = Run(Image->Sprite);
  EXPECT_EQ(Trace.Alpha[0], 0) << "the opaque start is never drawn";
  // Alpha[k] belongs to frame k + 1, so Alpha[Covered - 1] is the frame in which the cover reached
  // 255.
  const int Covered = Trace.SwapFrame - 1;  // the frame the cover became opaque
  // The cover takes one start frame plus 18 frames, 0.3 s at 60 frames a second, to become opaque.
  EXPECT_NEAR(Covered, 1 + 18, 1);
  EXPECT_EQ(Trace.Alpha[Covered - 1], 255);
  EXPECT_LT(Trace.Alpha[Covered - 2], 255);
  EXPECT_EQ(Trace.Alpha[Trace.SwapFrame - 1], 255) << "forms swap under the full cover";
  for (int i = 1; i < Covered; ++i) EXPECT_GE(Trace.Alpha[i], Trace.Alpha[i - 1]);
  // After the swap, the reveal takes about 21 frames: 2, then 18 of fading, then 1.
  EXPECT_NEAR(Trace.EndFrame - Trace.SwapFrame, 2 + 18 + 1, 1);
  EXPECT_EQ(Image->Sprite, nullptr);
  EXPECT_EQ(World.SpritesInUse(), Sprites);
  EXPECT_FALSE(Main->Visible);
  EXPECT_TRUE(Next->Visible);
}

TEST_F(TransitionTest, FirstSplashFadesInFromAnOpaqueCover) {
  Gui->ShowForm("Next", "Splash");
  TTrace Trace = Run(Splash->Sprite);
  ASSERT_GT(Trace.SwapFrame, 0);
  EXPECT_LE(Trace.SwapFrame, 3) << "no covering half";
  for (int i = 0; i < Trace.SwapFrame + 1; ++i) EXPECT_EQ(Trace.Alpha[i], 255) << i;
  // With no form shown before it, the splash starts opaque, swaps within three frames and then
  // fades in over 45 frames.
  EXPECT_NEAR(Trace.EndFrame - Trace.SwapFrame, 2 + 45 + 1, 1) << "0.75 s fade in";
}

TEST_F(TransitionTest, SplashCoverFollowsTheLogicalScreenAndFadesOutWhenAFormIsShown) {
  ShowMain();
  Gui->ShowForm("Next", "Splash");
  World.Frame();
  // Once a form is on screen, the splash cover starts transparent, as the image transition does.
  EXPECT_EQ(AlphaByte(Splash->Sprite), 0) << "a later splash covers like Image";
  Register.LogicalWidth = 1422;
  Register.LogicalHeight = 800;
  World.Frame();
  // The cover's width follows the logical screen width set just before the frame.
  EXPECT_FLOAT_EQ(Splash->Sprite->Size.X, 1422);
  TTrace Trace = Run(Splash->Sprite);
  // The swap comes about 45 frames in, after the 0.75 s cover.
  EXPECT_NEAR(Trace.SwapFrame, 45, 2);
}

}  // namespace
