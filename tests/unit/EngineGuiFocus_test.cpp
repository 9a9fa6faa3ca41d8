/*
 * Tests keyboard focus in the GUI at two levels. The functions ChooseInDirection and ReadingOrder
 * take lists of boxes and return indices, so their spatial rules are checked with table cases. The
 * FocusTest fixture builds a form and a dialog on the global Gui and drives them through a
 * TGuiTestWorld with key taps, mouse moves and frames. Each test then checks which control holds
 * focus, which button handlers fired, and how many highlight sprites the renderer holds. Focus
 * appears on the first navigation key, follows directions, Tab and Shift+Tab, and is dropped when
 * the mouse moves.
 */
#include "engine/gui/EngineGuiFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineGuiTestWorld.h"
#include "engine/gui/EngineGui.h"
#include "engine/gui/OrmelGuiCursors.h"
#include "engine/render/EngineRenderer.h"

namespace {

// ---- The spatial choice ----

TFocusBox At(float X, float Y) {
  // Every case box has the same size, so only position decides; a smaller Y is further up, as the
  // column cases show.
  return {X, Y, 100, 40};
}

struct TDirectionCase {
  const char* Name;
  std::vector<TFocusBox> Boxes;
  // From and Expected are indices into Boxes, and Expected is -1 when there is nowhere to move.
  int From;
  TNavCommand Direction;
  int Expected;
};

const std::vector<TFocusBox> kColumn = {At(0, -100), At(0, 0), At(0, 100)};
const std::vector<TFocusBox> kGrid = {At(-100, -50), At(100, -50), At(-100, 50), At(100, 50)};

// Moving right from (0,0), the box at (100,0) lies straight ahead at distance 100, while (60,50)
// is nearer at about 78 but off to the side, and the straight one wins. Against (300,0), the
// nearer, slightly offset (100,40) wins. Moving up, (200,-50) is nearer than (0,-300) but outside
// the cone, so it is chosen only when nothing else lies above.
const TDirectionCase kDirectionCases[] = {
    {"column down", kColumn, 0, ncDown, 1},
    {"column up", kColumn, 2, ncUp, 1},
    {"nothing below wraps to the top", kColumn, 2, ncDown, 0},
    {"nothing above wraps to the bottom", kColumn, 0, ncUp, 2},
    {"nothing left in a column: the straightest other", kColumn, 1, ncLeft, 0},
    {"grid right", kGrid, 0, ncRight, 1},
    {"grid down", kGrid, 0, ncDown, 2},
    {"grid left wraps along the row", kGrid, 0, ncLeft, 1},
    {"straight beats a nearer one off to the side",
     {At(0, 0), At(100, 0), At(60, 50)}, 0, ncRight, 1},
    {"a near one slightly off beats a far straight one",
     {At(0, 0), At(300, 0), At(100, 40)}, 0, ncRight, 2},
    {"inside the cone beats nearer outside it",
     {At(0, 0), At(200, -50), At(0, -300)}, 0, ncUp, 2},
    {"outside the cone when nothing is inside",
     {At(0, 0), At(200, -50), At(0, 300)}, 0, ncUp, 1},
    {"no other box", {At(0, 0)}, 0, ncRight, -1},
};

TEST(FocusChoice, NearestThatWayPreferringAlignment) {
  for (const TDirectionCase& Case : kDirectionCases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(ChooseInDirection(Case.Boxes, Case.From, Case.Direction), Case.Expected);
  }
}

TEST(FocusChoice, ReadingOrderIsRowsFromTheTopEachFromTheLeft) {
  // Two rows whose boxes are not quite level, given out of order; a tall box to the right
  // belongs to the first row.
  const std::vector<TFocusBox> Boxes = {At(200, 108), At(0, 5), At(-200, 100), At(-100, -3),
                                        {300, 10, 60, 200}};
  // The first row holds box 3 (Y -3), box 1 (Y 5) and the tall box 4 (Y 10), ordered by X as -100,
  // 0, 300. The second row holds box 2 at X -200 and box 0 at X 200, which gives 3, 1, 4, 2, 0.
  EXPECT_EQ(ReadingOrder(Boxes), (std::vector<int>{3, 1, 4, 2, 0}));
}

// ---- The focus in the manager ----

// A form of three buttons in a row with a fourth below, and a dialog of two, on the default
// cursor.
class FocusTest : public ::testing::Test {
 protected:
  // Below is both the pause and the confirm control of Main. The mouse is parked at (10, 790),
  // away from every button, so no control starts hot.
  void SetUp() override {
    Main = new TGuiForm("Main");
    Ask = new TGuiDialog("Ask", 0.2f, 0.3f);
    Gui->AddForm(Main);
    Gui->AddDialog(Ask);
    Gui->AddCursor(new TGuiCursorStandard("Default"));
    Left = AddButton(Main, "Left", 100, 100);
    Middle = AddButton(Main, "Middle", 400, 100);
    Right = AddButton(Main, "Right", 700, 100);
    Below = AddButton(Main, "Below", 400, 400);
    Main->PauseControl = Main->ConfirmControl = Below;
    Yes = AddButton(Ask, "Yes", 300, 300);
    No = AddButton(Ask, "No", 600, 300);
    Ask->ConfirmControl = Yes;
    Ask->EscapeControl = No;
    Gui->SetCursor("Default");
    Gui->SetForm("Main");
    World.Move(10, 790);
    World.Frame();
  }

  TGuiControlButton* AddButton(TGuiForm* Form, const std::string& Name, float X, float Y) {
    // Only Kind 2 counts as a click. A click on a dialog button also closes the dialog, so the
    // dialog tests can watch focus return to the form.
    auto Handler = [this](TGuiControl* Sender, int32_t Kind) {
      if (Kind != 2) return;
      Clicks.push_back(Sender->Name);
      if (Sender->Form == Ask) Gui->CloseDialog();
    };
    auto* Button = new TGuiControlButton(Name, "", Handler, X, Y, 200, 60, 0);
    Form->AddControl(Button);
    return Button;
  }

  void OpenDialog() {
    Gui->ShowDialog("Ask");
    // Tests let 30 frames pass after opening or closing a dialog before they check focus.
    World.Frames(30);
  }

  // Returns the clicks so far and empties the list, so each check sees only the clicks since the
  // previous one.
  std::vector<std::string> TakeClicks() { return std::exchange(Clicks, {}); }

  TGuiTestWorld World;
  TGuiForm* Main = nullptr;
  TGuiDialog* Ask = nullptr;
  TGuiControlButton *Left = nullptr, *Middle = nullptr, *Right = nullptr, *Below = nullptr;
  TGuiControlButton *Yes = nullptr, *No = nullptr;
  std::vector<std::string> Clicks;
};

TEST_F(FocusTest, ADirectionShowsTheHighlightThenMovesItAndTheMouseTakesOver) {
  EXPECT_EQ(Gui->FocusedControl(), nullptr);
  World.Tap(kKeyRight);
  // With nothing focused, the first direction press does not move anything; it shows focus on the
  // form's start control.
  EXPECT_EQ(Gui->FocusedControl(), Below) << "the first press shows the form's start";
  EXPECT_FALSE(Gui->Cursor->Visible);
  EXPECT_TRUE(Below->Hot) << "the focus shows what hover shows";
  World.Tap(kKeyUp);
  EXPECT_EQ(Gui->FocusedControl(), Middle);
  World.Tap(kKeyRight);
  EXPECT_EQ(Gui->FocusedControl(), Right);
  EXPECT_TRUE(Right->Hot);
  EXPECT_FALSE(Below->Hot);

  // Any mouse movement drops the focus, clears the hot state and brings the cursor back.
  World.Move(20, 780);
  World.Frame();
  EXPECT_EQ(Gui->FocusedControl(), nullptr);
  EXPECT_TRUE(Gui->Cursor->Visible);
  EXPECT_FALSE(Right->Hot);

  World.Move(150, 120);  // over Left
  World.Frame();
  // Tab with the mouse over Left starts the focus from Left.
  World.Tap(kKeyTab);
  EXPECT_EQ(Gui->FocusedControl(), Left) << "shown again from the control under the cursor";
  World.Tap(kKeyTab);
  EXPECT_EQ(Gui->FocusedControl(), Middle);
  World.Key(kKeyShift, true);
  // The reading order is Left, Middle, Right, Below, so two steps back from Middle pass Left and
  // wrap round to Below.
  World.Tap(kKeyTab);
  World.Tap(kKeyTab);
  World.Key(kKeyShift, false);
  EXPECT_EQ(Gui->FocusedControl(), Below) << "Shift+Tab steps back round the reading order";
}

TEST_F(FocusTest, EnterActivatesTheFocusedControlOnlyWhileTheHighlightIsShown) {
  // With no highlight shown, Enter reaches the confirm control, Below. Once the highlight is
  // shown, Enter reaches the focused control, while Pause still reaches Below.
  World.Tap(kKeyEnter);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Below"})) << "the designed confirm role";
  // The first Up only shows the highlight on Below; the second moves it to Middle.
  World.Tap(kKeyUp);
  World.Tap(kKeyUp);
  World.Tap(kKeyEnter);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Middle"}));
  World.Tap(kKeyPause);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Below"})) << "Pause keeps its control";
}

// On a form where Enter has no work of its own, the first press answers by showing the
// highlight; the next one activates the focused control.
TEST_F(FocusTest, EnterOnAFormWithNothingToConfirmShowsTheHighlightFirst) {
  Main->PauseControl = Main->ConfirmControl = nullptr;
  World.Tap(kKeyEnter);
  EXPECT_TRUE(TakeClicks().empty());
  // With no confirm control set, the highlight starts on Left.
  EXPECT_EQ(Gui->FocusedControl(), Left);
  World.Tap(kKeyEnter);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Left"}));
}

TEST_F(FocusTest, AnOpenDialogKeepsTheFocusAndTheFormRemembersItsOwn) {
  World.Tap(kKeyUp);
  // Up shows the highlight on Below, then Left moves it to Left.
  World.Tap(kKeyLeft);
  ASSERT_EQ(Gui->FocusedControl(), Left);
  OpenDialog();
  EXPECT_EQ(Gui->FocusedControl(), Yes) << "a dialog starts on its confirming button";
  // While the dialog is open, no navigation key, wrapping Tab included, may move focus onto a
  // control of Main.
  for (TKey K : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyTab, kKeyTab, kKeyTab}) {
    World.Tap(K);
    EXPECT_EQ(Gui->FocusedControl()->Form, Ask);
  }
  World.Tap(kKeyEscape);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"No"}));
  World.Frames(30);
  EXPECT_EQ(Gui->ActiveForm, Main);
  // Main keeps its own focused control while the dialog is open and gets it back when the dialog
  // closes.
  EXPECT_EQ(Gui->FocusedControl(), Left);
}

TEST_F(FocusTest, TheKeyThatClosesADialogNeverReachesTheFormBelow) {
  for (TKey K : {kKeyEnter, kKeySpace, kKeyEscape}) {
    SCOPED_TRACE(K);
    OpenDialog();
    // Held across the close and a whole second after it, then let go.
    World.Key(K, true);
    // The held key must give exactly one click: Escape reaches the dialog's escape control No,
    // Enter and Space reach its confirm control Yes, and none of them reaches Main's Below.
    World.Frames(60);
    World.Key(K, false);
    World.Frames(5);
    const std::vector<std::string> Expected = {K == kKeyEscape ? "No" : "Yes"};
    EXPECT_EQ(TakeClicks(), Expected);
  }
  // The same with the highlight shown: Enter on No closes the dialog and nothing else.
  World.Tap(kKeyDown);
  OpenDialog();
  World.Tap(kKeyRight);
  World.Tap(kKeyEnter);
  World.Frames(30);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"No"}));
}

// Counts the sprites the renderer currently holds on one layer; the highlight test uses it.
int SpritesAtLayer(int32_t Layer) {
  int Count = 0;
  Renderer->Sprites->ForEach([&](TContainerItem* Item) {
    if (static_cast<TSprite*>(Item)->Layer == Layer) ++Count;
  });
  return Count;
}

TEST_F(FocusTest, TheHighlightIsDrawnAboveTheFormThatHasTheFocus) {
  // The highlight is eight sprites on the focus offset above the layer of the form that has focus.
  // Opening the dialog moves all eight to the dialog's layer, and a mouse move removes them.
  EXPECT_EQ(SpritesAtLayer(kFormLayer + kFocusLayer), 0);
  World.Tap(kKeyUp);
  EXPECT_EQ(SpritesAtLayer(kFormLayer + kFocusLayer), 8);
  OpenDialog();
  EXPECT_EQ(SpritesAtLayer(kFormLayer + kFocusLayer), 0);
  EXPECT_EQ(SpritesAtLayer(kDialogLayer + kFocusLayer), 8);
  World.Move(5, 5);
  World.Frame();
  EXPECT_EQ(SpritesAtLayer(kDialogLayer + kFocusLayer), 0);
}

}  // namespace
