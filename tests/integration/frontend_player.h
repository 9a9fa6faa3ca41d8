// A scripted player for the real program: it plays the game's screens in the test's own
// process, where it can see when a dialog or a tutorial stage is ready, and writes every step
// it takes as a script line, for the real program to play the same steps headless.
#pragma once

#include <functional>
#include <string>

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

// What the tutorial points at, once it takes a click: shown, and enabled if it is a button.
inline TGuiControl* ClickableTarget(TGuiForm& Form) {
  TGuiControl* Target = Form.RecommendedControl;
  if (!Form.Active || !Target || !Target->Displayed || Target->Name == "Stage") return nullptr;
  const auto* Button = dynamic_cast<TGuiControlButton*>(Target);
  return Button && !Button->Enabled ? nullptr : Target;
}
