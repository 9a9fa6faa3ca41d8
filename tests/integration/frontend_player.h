// A scripted player for the real program: it plays the game's screens in the test's own
// process, where it can see when a dialog or a tutorial stage is ready, and writes every step
// it takes as a script line, for the real program to play the same steps headless.
#pragma once

#include <functional>
#include <string>

#include "engine/render/EngineTexts.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "screens/OrmelGuiControlStage.h"
#include "unit/OrmelGuiFormTestWorld.h"

// Frames the player waits after something is ready before it acts, so that the real run,
// which reaches the mission by its own route, acts at the same moments of the mission.
constexpr int kMargin = 10;
constexpr int kFramesPerSecond = 60;
// The advisor bubble's OK link and the mission screen's help icon.
constexpr int kBubbleOkX = 880, kBubbleOkY = 485;
constexpr int kHelpIconX = 190, kHelpIconY = 540;

// Plays in the test's own copy of the screens and writes each step as a script line.
class TScriptedPlayer {
 public:
  TScriptedPlayer(TFrontEndWorld& World, const std::string& ShotFolder)
      : World(World), ShotFolder(ShotFolder) {}

  void Wait(int Frames) {
    if (Frames <= 0) return;
    World.Frames(Frames);
    Script += "wait " + std::to_string(Frames) + "\n";
  }
  void Click(int X, int Y) {
    World.Click(X, Y);
    Script += "click " + std::to_string(X) + " " + std::to_string(Y) + "\n";
  }
  void ClickCentreOf(const TGuiControl& Control) {
    Click(static_cast<int>(Control.CenterX + 640), static_cast<int>(Control.CenterY + 400));
  }
  // The cursor where it points at nothing, so that no control is drawn hovered.
  void MoveAway() {
    World.Move(1275, 795);
    Script += "move 1275 795\n";
    Wait(2);
  }
  void Escape() {
    World.Tap(kKeyEscape);
    Script += "key Escape\n";
  }
  // Letters held down together for one frame, as a developer code is entered.
  void Chord(const std::string& Letters) {
    for (char Letter : Letters) World.Key(LetterKey(Letter), true);
    World.Frame();
    for (char Letter : Letters) World.Key(LetterKey(Letter), false);
    World.Frame();
    std::string Keys;
    for (char Letter : Letters) Keys += (Keys.empty() ? "" : "+") + std::string(1, Letter);
    Script += "key " + Keys + "\n";
  }
  void Screenshot(const std::string& Name) {
    World.Frame();
    Script += "screenshot " + ShotFolder + Name + ".png\n";
  }
  // Waits until Ready holds, then kMargin frames more; false when it did not within Seconds.
  bool WaitFor(const std::function<bool()>& Ready, int Seconds) {
    int Frames = 0;
    while (!Ready() && Frames < Seconds * kFramesPerSecond) {
      World.Frame();
      ++Frames;
    }
    if (Frames > 0) Script += "wait " + std::to_string(Frames) + "\n";
    if (!Ready()) return false;
    Wait(kMargin);
    return true;
  }

  TFrontEndWorld& World;
  std::string ShotFolder;
  std::string Script;
};

inline bool DialogReady(const char* Name) {
  return Gui->Dialog && Gui->Dialog->Name == Name && Gui->Dialog->Ready;
}

// What the tutorial points at, once it takes a click: on the mission form or on the dialog
// over it (the licenses dialog), shown, and enabled if it is a button.
inline TGuiControl* ClickableTarget(TGuiForm& Form) {
  TGuiForm& Top = Gui->Dialog ? *Gui->Dialog : Form;
  if (Gui->Dialog && !Gui->Dialog->Ready) return nullptr;
  const auto* Driver = dynamic_cast<const TGuiControlStage*>(Top.FindControl("Stage"));
  if (!Driver || Driver->Phase != 3) return nullptr;
  TGuiControl* Target = Top.RecommendedControl;
  if (!Top.Active || !Target || !Target->Displayed || Target->Name == "Stage") return nullptr;
  const auto* Button = dynamic_cast<TGuiControlButton*>(Target);
  return Button && !Button->Enabled ? nullptr : Target;
}

// Follows the current mission's tutorial to its end, clicking whatever each stage points at as
// soon as it takes the click; OnStage runs once each stage is ready, before its click. Returns
// "" or the stage that never took a click.
inline std::string FollowTutorial(TScriptedPlayer& Player, TGuiForm& Form, const TMission& Mission,
                                  int& Clicks, const std::function<void(int32_t)>& OnStage = {}) {
  while (Mission.StageIndex != 0) {
    const int32_t Stage = Mission.StageIndex;
    if (!Player.WaitFor([&] { return ClickableTarget(Form) != nullptr; }, 600))
      return "stage " + std::to_string(Stage) + " never took a click";
    if (OnStage) OnStage(Stage);
    Player.ClickCentreOf(*ClickableTarget(Form));
    ++Clicks;
  }
  return "";
}

// The tutorial's skip link clicked on its words, and the question it asks answered "Yes".
inline bool SkipTutorial(TScriptedPlayer& Player, TGuiForm& Form) {
  auto* Link = dynamic_cast<TGuiControlButtonLink*>(Form.FindControl("StageSkipAll"));
  TVector2 Min, Max;
  if (!Link || !Link->TextItem || !Link->TextItem->DrawnExtent(Min, Max)) return false;
  // A third along the words: the real program's words may be a little longer or shorter.
  Player.Click(static_cast<int>(Min.X + (Max.X - Min.X) / 3 + 640),
               static_cast<int>(0.5f * (Min.Y + Max.Y) + 400));
  if (!Player.WaitFor([] { return Gui->Dialog && Gui->Dialog->Name == "Query" &&
                                  Gui->Dialog->Ready; },
                      5))
    return false;
  Player.ClickCentreOf(*Gui->Dialog->FindControl("Yes"));
  return true;
}
