/*
 * Drives the GUI toolkit through the shared test world. Before every test, SetUp builds two forms
 * and a dialog holding 200 x 60 push buttons. The tests then feed scripted cursor moves, button
 * presses and key taps frame by frame. They check which handlers fired, with what kind, and the
 * toolkit's hot, down, visible, ready and active state. Handler calls are appended to Calls in
 * order and drained by TakeCalls, so each expectation sees only what happened since the last
 * drain. Dialog and transition tests count frames, which works because each world Frame advances
 * 1/60 s.
 */
#include "engine/gui/EngineGui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineGuiTestWorld.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiCursors.h"
#include "engine/gui/OrmelGuiTransitionImage.h"

namespace {

// One recorded handler call: the sender's name and the kind the toolkit passed. In these tests
// kind 2 comes with a push-button click and kind 1 with a radio selection. The defaulted equality
// lets whole call vectors be compared in one EXPECT_EQ.
struct TCall {
  std::string Name;
  int32_t Kind;
  bool operator==(const TCall&) const = default;
};

// Prints a call as Name/Kind, so that gtest can show a mismatching call vector readably.
std::ostream& operator<<(std::ostream& Out, const TCall& Call) {
  return Out << Call.Name << "/" << Call.Kind;
}

// Two forms and a dialog of plain buttons (they draw nothing) on the default cursor.
class GuiTest : public ::testing::Test {
 protected:
  // World is a member, so its singletons exist before SetUp runs. Forms and the dialog are
  // registered before their buttons are added and before SetForm. The final Frame lets the toolkit
  // settle with the cursor at -100,-100, where the world's constructor put it.
  void SetUp() override {
    Main = new TGuiForm("Main");
    Other = new TGuiForm("Other");
    // As the dialog tests measure, the two numbers act as the open and close times in seconds: the
    // dialog is ready after about 12 frames and gone after about 18.
    Ask = new TGuiDialog("Ask", 0.2f, 0.3f);
    Gui->AddForm(Main);
    Gui->AddForm(Other);
    Gui->AddDialog(Ask);
    Gui->AddTransition(new TGuiTransitionImage("Image"));
    Gui->AddCursor(new TGuiCursorStandard("Default"));
    A = AddButton(Main, "A", 100, 100);
    B = AddButton(Main, "B", 400, 100);
    Yes = AddButton(Ask, "Yes", 100, 100);  // right over A
    Gui->SetCursor("Default");
    Gui->SetForm("Main");
    World.Frame();
  }

  // The handler captures this, so it writes into the current test's Calls. A non-empty Group gives
  // radio behaviour in the tests below, and Layer orders controls that overlap.
  TGuiControlButton* AddButton(TGuiForm* Form, const std::string& Name, float Left, float Top,
                               const std::string& Group = "", int32_t Layer = 0) {
    auto Handler = [this](TGuiControl* Sender, int32_t Kind) {
      Calls.push_back({Sender->Name, Kind});
    };
    auto* Button = new TGuiControlButton(Name, Group, Handler, Left, Top, 200, 60, Layer);
    Form->AddControl(Button);
    return Button;
  }

  // Returns every call recorded so far and leaves Calls empty.
  std::vector<TCall> TakeCalls() { return std::exchange(Calls, {}); }

  TGuiTestWorld World;
  TGuiForm* Main = nullptr;
  TGuiForm* Other = nullptr;
  TGuiDialog* Ask = nullptr;
  TGuiControlButton *A = nullptr, *B = nullptr, *Yes = nullptr;
  std::vector<TCall> Calls;
};

// The point 150,120 lies inside A, which spans 100..300 by 100..160. A full click there reports
// kind 2. A press on A released on B reports nothing. Leaving A and coming back before the release
// also reports nothing, so leaving cancels the press.
TEST_F(GuiTest, ClickNeedsPressAndReleaseOnTheSameControl) {
  World.Click(150, 120);
  EXPECT_EQ(TakeCalls(), (std::vector<TCall>{{"A", 2}}));

  World.Move(150, 120);
  World.Button(true);
  World.Frame();
  EXPECT_TRUE(A->Down);
  // The point 450,120 is inside B, which becomes hot even though the button is still held.
  World.Move(450, 120);
  World.Frame();
  EXPECT_FALSE(A->Down) << "leaving releases a push button";
  EXPECT_EQ(Gui->HotControl, B);
  World.Button(false);
  World.Frame();
  EXPECT_TRUE(TakeCalls().empty()) << "released on another control";

  World.Move(150, 120);
  World.Button(true);
  World.Frame();
  World.Move(700, 500);
  World.Frame();
  World.Move(150, 120);
  World.Frame();
  World.Button(false);
  World.Frame();
  EXPECT_TRUE(TakeCalls().empty()) << "came back before the release";
}

// The press starts on empty space at 700,500. Dragging onto A makes A hot but never down, so the
// release calls nothing.
TEST_F(GuiTest, HoldingTheButtonOntoAControlDoesNotPressIt) {
  World.Move(700, 500);
  World.Button(true);
  World.Frame();
  World.Move(150, 120);
  World.Frame();
  EXPECT_EQ(Gui->HotControl, A);
  EXPECT_FALSE(A->Down);
  World.Button(false);
  World.Frame();
  EXPECT_TRUE(TakeCalls().empty());
}

// y = -5 is above the 800-high window, so the cursor is outside it.
TEST_F(GuiTest, MouseOutsideTheWindowHidesTheCursorAndLeavesNothingHot) {
  World.Move(150, 120);
  World.Frame();
  EXPECT_TRUE(Gui->Cursor->Visible);
  EXPECT_TRUE(A->Hot);
  World.Move(150, -5);
  World.Frame();
  EXPECT_FALSE(Gui->Cursor->Visible);
  EXPECT_FALSE(A->Hot);
  EXPECT_EQ(Gui->HotControl, nullptr);
}

// Three controls are stacked at 150,110 over part of A: Later on layer 0, a plain control on layer
// 5, and Lower on layer -1. The point 200,130 hits all of them and A.
TEST_F(GuiTest, OverlappingControls) {
  auto* Later = AddButton(Main, "Later", 150, 110);
  auto* Plain = new TGuiControl("Plain", 150, 110, 200, 60, 5);
  Main->AddControl(Plain);
  AddButton(Main, "Lower", 150, 110, "", -1);
  Gui->SetForm("Main");
  World.Move(200, 130);
  World.Frame();
  EXPECT_EQ(Gui->HotControl, Later) << "same layer: the one added later";
  EXPECT_FALSE(Plain->Hot) << "a plain control is never hot, even on top";
  Later->SetVisible(false);
  World.Frame();
  // With Later hidden, A and Lower remain; A's layer 0 is above Lower's -1.
  EXPECT_EQ(Gui->HotControl, A) << "a lower layer loses";
  // Layer -2 puts A below Lower's -1, so Lower now wins.
  A->Layer = -2;
  World.Frame();
  EXPECT_EQ(Gui->HotControl->Name, "Lower");
}

// R1 and R2 share group G. Selecting one reports kind 1 at the press, and a click on the button
// already selected reports nothing. Selecting R2 clears R1's Down.
TEST_F(GuiTest, RadioGroupSelectsAtMouseDownOnce) {
  auto* R1 = AddButton(Main, "R1", 100, 300, "G");
  auto* R2 = AddButton(Main, "R2", 400, 300, "G");
  Gui->SetForm("Main");
  World.Move(150, 320);
  World.Button(true);
  World.Frame();
  EXPECT_EQ(TakeCalls(), (std::vector<TCall>{{"R1", 1}})) << "at the press, not the release";
  World.Button(false);
  World.Frame();
  EXPECT_TRUE(TakeCalls().empty());
  World.Click(150, 320);
  EXPECT_TRUE(TakeCalls().empty()) << "already selected";
  EXPECT_TRUE(R1->Down);
  World.Click(450, 320);
  EXPECT_EQ(TakeCalls(), (std::vector<TCall>{{"R2", 1}}));
  EXPECT_FALSE(R1->Down);
  EXPECT_TRUE(R2->Down);
  World.Move(700, 600);
  World.Frame();
  EXPECT_TRUE(R2->Down) << "leaving keeps the selection";
}

// The disabled button still shows Down while the mouse holds it, but its handler never runs.
TEST_F(GuiTest, DisabledPushButtonShowsThePressButCallsNothing) {
  A->SetEnabled(false);
  World.Move(150, 120);
  World.Button(true);
  World.Frame();
  EXPECT_TRUE(A->Down);
  World.Button(false);
  World.Frame();
  EXPECT_FALSE(A->Down);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(GuiTest, KeyShortcutsClickOnlyVisibleInteractiveEnabledPushButtons) {
  struct TCase {
    const char* Name;
    TKey Key;
    TGuiControl* TGuiForm::*Slot;
    bool Visible, Enabled;
    const char* Group;
    bool Expected;
  } const Cases[] = {
      {"escape", kKeyEscape, &TGuiForm::EscapeControl, true, true, "", true},
      {"enter", kKeyEnter, &TGuiForm::ConfirmControl, true, true, "", true},
      {"space", kKeySpace, &TGuiForm::ConfirmControl, true, true, "", true},
      {"f1", kKeyF1, &TGuiForm::HelpControl, true, true, "", true},
      {"pause", kKeyPause, &TGuiForm::PauseControl, true, true, "", true},
      {"hidden", kKeyEscape, &TGuiForm::EscapeControl, false, true, "", false},
      {"disabled", kKeyEscape, &TGuiForm::EscapeControl, true, false, "", false},
      {"radio", kKeyEscape, &TGuiForm::EscapeControl, true, true, "G", false},
      {"other key", kKeyPause, &TGuiForm::EscapeControl, true, true, "", false},
  };
  // Every case sets A's visibility, enabled state and group, so state left by an earlier case
  // cannot carry over. The last case puts A under Escape but taps Pause, so the tapped key must
  // match the slot.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Clearing all four slots stops a slot set in an earlier case from answering this case's key.
    Main->EscapeControl = Main->ConfirmControl = Main->HelpControl = Main->PauseControl = nullptr;
    // The pointer to member selects the form slot the case names.
    Main->*Case.Slot = A;
    A->SetVisible(Case.Visible);
    A->SetEnabled(Case.Enabled);
    A->Group = Case.Group;
    World.Tap(Case.Key);
    EXPECT_EQ(TakeCalls().size(), Case.Expected ? 1u : 0u);
  }
}

TEST_F(GuiTest, DialogTakesInputOnlyOnceFullyOpen) {
  Main->EscapeControl = A;
  Ask->EscapeControl = Yes;
  Gui->ShowDialog("Ask");
  World.Move(150, 120);
  int ReadyFrame = 0;
  // Button and Escape both flip down or up every frame, so an input edge arrives in each frame of
  // the opening. None may reach Yes or A, and no form is active, until Ask->Ready. 0.2 s is 12
  // frames of 1/60 s; 13 is allowed for rounding of the summed time. The 20-frame cap ends the
  // loop if the dialog never becomes ready.
  for (int Frame = 1; Frame <= 20 && !ReadyFrame; ++Frame) {
    World.Button(Frame % 2 == 1);
    World.Key(kKeyEscape, Frame % 2 == 1);
    World.Frame();
    if (Ask->Ready) {
      ReadyFrame = Frame;
      EXPECT_EQ(Gui->ActiveForm, Ask) << "input from the frame the opening ends";
      EXPECT_FLOAT_EQ(Ask->Alpha, 1);
    } else {
      EXPECT_EQ(Gui->ActiveForm, nullptr);
      EXPECT_TRUE(TakeCalls().empty()) << "frame " << Frame;
      EXPECT_FALSE(Main->Active);
    }
  }
  EXPECT_GE(ReadyFrame, 12);  // 0.2 s at 60 frames a second
  EXPECT_LE(ReadyFrame, 13);
  // Puts both inputs up and drains whatever the ready frame produced, so the Click and Tap below
  // start clean.
  World.Button(false);
  World.Key(kKeyEscape, false);
  World.Frame();
  TakeCalls();
  // Yes lies over A and is Ask's escape control, so both the click and the Escape tap land on Yes.
  World.Click(150, 120);
  World.Tap(kKeyEscape);
  EXPECT_EQ(TakeCalls(), (std::vector<TCall>{{"Yes", 2}, {"Yes", 2}})) << "nothing reaches A";
}

TEST_F(GuiTest, ClosingDialogFadesWithoutInputThenGivesTheFormBack) {
  Gui->ShowDialog("Ask");
  // 14 frames is past the 12-frame opening, so the dialog is ready.
  World.Frames(14);
  ASSERT_TRUE(Ask->Ready);
  Gui->CloseDialog();
  int Frames = 0;
  // Each Click spends two frames, so Frames counts frames until Ask is hidden: 0.3 s is 18 frames,
  // allowed ±2. The 40 cap stops the loop if the dialog never hides. Clicks during the fade reach
  // neither Yes nor A.
  while (Ask->Visible && Frames < 40) {
    World.Click(150, 120);
    Frames += 2;
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_NE(Gui->ActiveForm, Ask);
  }
  EXPECT_NEAR(Frames, 18, 2) << "visible for its 0.3 s close time";
  // One more frame after the fade clears Gui->Dialog and hands input back to Main.
  World.Frame();
  EXPECT_EQ(Gui->Dialog, nullptr);
  EXPECT_EQ(Gui->ActiveForm, Main);
  World.Click(150, 120);
  EXPECT_EQ(TakeCalls(), (std::vector<TCall>{{"A", 2}}));

  Gui->ShowDialog("Ask");
  World.Frames(14);
  // Close(true) hides the dialog and its buttons at once, without waiting for another frame.
  Ask->Close(true);
  EXPECT_FALSE(Ask->Visible) << "an immediate close hides it in the same frame";
  EXPECT_FALSE(Yes->Displayed);
}

TEST_F(GuiTest, DialogClosedWhileOpeningNeverBecomesReady) {
  Gui->ShowDialog("Ask");
  // Three frames is well inside the 12-frame opening. Closing now must end the opening, so Ready
  // stays off for the next 30 frames.
  World.Frames(3);
  Gui->CloseDialog();
  for (int Frame = 0; Frame < 30; ++Frame) {
    World.Frame();
    EXPECT_FALSE(Ask->Ready) << "frame " << Frame;
  }
  EXPECT_FALSE(Ask->Visible);
  EXPECT_EQ(Gui->ActiveForm, Main);
}

TEST_F(GuiTest, NoInputReachesFormsDuringATransition) {
  Main->EscapeControl = A;
  Gui->ShowForm("Other", "Image");
  bool OtherShownEarly = false;
  World.Move(150, 120);
  // The loop ends when Gui->Transition clears; the 100-frame cap stops it if the transition never
  // ends. Until then no form may be active and no press may reach a handler. OtherShownEarly notes
  // any frame in which both forms were visible.
  for (int Frame = 1; Gui->Transition && Frame < 100; ++Frame) {
    World.Button(Frame % 2 == 1);
    World.Key(kKeyEscape, Frame % 2 == 1);
    World.Frame();
    OtherShownEarly = OtherShownEarly || (Other->Visible && Main->Visible);
    if (Gui->Transition) EXPECT_EQ(Gui->ActiveForm, nullptr) << "frame " << Frame;
  }
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_FALSE(OtherShownEarly) << "the forms swap in one step";
  // The form switches when the transition ends, but Other becomes the active form only after one
  // more frame.
  EXPECT_EQ(Gui->Form, Other);
  World.Frame();
  EXPECT_EQ(Gui->ActiveForm, Other);
}

TEST_F(GuiTest, ShowFormDuringATransitionStartsOverFromTheCurrentForm) {
  Gui->ShowForm("Other", "Image");
  World.Frames(5);
  // Five frames in, the transition is in state 1, the covering phase. Asking for Main then
  // restarts it in state 1, so Other is never shown during the next 60 frames.
  ASSERT_EQ(Gui->Transition->State, 1);
  Gui->ShowForm("Main", "Image");
  World.Frame();
  EXPECT_EQ(Gui->Transition->State, 1) << "begins again with the cover";
  bool OtherShown = false;
  for (int Frame = 0; Frame < 60; ++Frame) {
    World.Frame();
    OtherShown = OtherShown || Other->Visible;
  }
  EXPECT_FALSE(OtherShown);
  EXPECT_EQ(Gui->Transition, nullptr);
  EXPECT_EQ(Gui->Form, Main);
  EXPECT_TRUE(Main->Visible);

  // An unknown transition name starts no transition. An unknown form name still runs the
  // transition and ends with no form at all and Main hidden.
  Gui->ShowForm("Other", "Nope");
  EXPECT_EQ(Gui->Transition, nullptr) << "unknown transitions switch nothing";
  Gui->ShowForm("Nope", "Image");
  World.Frames(60);
  EXPECT_EQ(Gui->Form, nullptr) << "an unknown form leaves an empty screen";
  EXPECT_FALSE(Main->Visible);
}

// Displayed combines the control's own Visible flag with its form being shown. Visible keeps what
// was set even while the form is hidden.
TEST_F(GuiTest, ControlVisibilityFollowsItsForm) {
  auto* C = AddButton(Other, "C", 100, 100);
  C->SetVisible(false);
  Gui->SetForm("Other");
  EXPECT_FALSE(C->Displayed) << "made invisible while its form was hidden";
  C->SetVisible(true);
  EXPECT_TRUE(C->Displayed) << "shown at once on a shown form";
  Gui->SetForm("Main");
  EXPECT_FALSE(C->Displayed);
  EXPECT_TRUE(C->Visible);
}

TEST_F(GuiTest, CaptionSettersOnlyInvalidateOnChange) {
  // Gives sidButtonOK the text "OK". The frame then clears A's Dirty flag.
  Strings[sidButtonOK] = "OK";
  World.Frame();
  ASSERT_FALSE(A->Dirty);
  struct TStep {
    const char* Name;
    void (*Apply)(TGuiControl*);
    bool Dirty;
    int32_t CaptionId;
    const char* Caption;
  } const Steps[] = {
      {"literal", [](TGuiControl* C) { C->SetCaption("Go"); }, true, 0, "Go"},
      {"same literal", [](TGuiControl* C) { C->SetCaption("Go"); }, false, 0, "Go"},
      {"id", [](TGuiControl* C) { C->SetCaptionId(sidButtonOK); }, true, sidButtonOK, "OK"},
      {"same id", [](TGuiControl* C) { C->SetCaptionId(sidButtonOK); }, false, sidButtonOK, "OK"},
      {"empty literal keeps id", [](TGuiControl* C) { C->SetCaption(""); }, false, sidButtonOK,
       "OK"},
      {"id 0", [](TGuiControl* C) { C->SetCaptionId(0); }, true, 0, ""},
      {"same centre", [](TGuiControl* C) { C->SetCenter(C->CenterX, C->CenterY); }, false, 0, ""},
      {"scale", [](TGuiControl* C) { C->SetScale(2); }, true, 0, ""},
  };
  // The steps run in order on the same button, so each "same" step repeats the value the step
  // before it set. Dirty is reset before every setter, which shows that an unchanged value, an
  // empty literal over an id, and the same centre cause no invalidation.
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.Name);
    A->Dirty = false;
    Step.Apply(A);
    EXPECT_EQ(A->Dirty, Step.Dirty);
    EXPECT_EQ(A->CaptionId, Step.CaptionId);
    EXPECT_EQ(A->GetCaption(), Step.Caption);
  }
  A->SetCaptionId(100000);
  EXPECT_EQ(A->GetCaption(), "") << "an id outside the table reads as empty";
}

TEST_F(GuiTest, HitTestIncludesTheEdgesAndFollowsFormScaleAndOffset) {
  // HitTest takes coordinates centred on the 1280 x 800 screen, so A's layout corner 100,100
  // becomes -540,-300. Both the top-left corner and the corner 200 right and 60 down count as
  // inside, while 0.01 further left does not.
  const float L = 100 - 640, T = 100 - 400;  // A's top-left corner on the screen
  EXPECT_TRUE(A->HitTest(L, T));
  EXPECT_TRUE(A->HitTest(L + 200, T + 60));
  EXPECT_FALSE(A->HitTest(L - 0.01f, T));
  // At scale 0.5 with OffsetX 10, the 200-wide button is 100 wide around its scaled centre. A
  // point 50 to the right of the centre is inside; 51 is not.
  Main->Scale = 0.5f;
  Main->OffsetX = 10;
  const float CX = 0.5f * A->CenterX + 10;
  EXPECT_TRUE(A->HitTest(CX + 50, 0.5f * A->CenterY));
  EXPECT_FALSE(A->HitTest(CX + 51, 0.5f * A->CenterY));
}

TEST_F(GuiTest, HintShowsAfterItsDelayAndGoesAtOnce) {
  auto* Hint = new TGuiControlHint("Hint", 0, 0, 100, 20, 0);
  // 0.25 s is 15 frames: after 10 frames the hint is still waiting, and after 20 it shows.
  Hint->Delay = 0.25f;
  Main->AddControl(Hint);
  Main->HintControl = Hint;
  Main->SetHint("Tip");
  World.Frames(10);
  EXPECT_FALSE(Hint->HintShown) << "still waiting";
  World.Frames(10);
  EXPECT_TRUE(Hint->HintShown);
  EXPECT_EQ(Hint->GetCaption(), "Tip");

  // Clearing the hint hides it at once, before any frame runs.
  Main->SetHint("");
  EXPECT_FALSE(Hint->HintShown) << "an empty hint hides at once";
  Main->SetHint("Late");
  World.Move(150, 120);  // entering a control asks for an empty hint and cancels the wait
  World.Frames(20);
  EXPECT_FALSE(Hint->HintShown);
}

}  // namespace
