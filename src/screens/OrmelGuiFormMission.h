// The mission screen: the form "Mission" that shows and drives the current profile's current
// mission, and the particle emitters the mission screen, the cursor's click ring and the
// end-of-mission fireworks use.
#pragma once

#include <cstdint>

#include "engine/gui/EngineGui.h"

class TMission;

// The mission's pause state saved while a dialog has the input, given back when the form gets
// the input again.
extern uint8_t PausedBeforeDialog;

class TGuiFormMission : public TGuiForm {
 public:
  TGuiFormMission();

  void Prepare() override;
  void Show() override;
  void Hide() override;
  void Activate() override;
  void Deactivate() override;
  void UpdateControls() override;

  // The focus starts on the selected pane and walks the pane diamond along the screen's
  // directions; the page commands jump between the map and the action icons. While the
  // advisor waits for "Continue", confirming continues; otherwise Space keeps the pause while
  // Enter activates the focused control.
  TGuiControl* FocusStart() override;
  TGuiControl* FocusStep(TGuiControl* From, TNavCommand Command) override;
  TGuiControl* ConfirmTarget(TGuiControl* Focused, bool FromSpace) override;
  // The "Continue" button while the advisor's message waits for it, else nil.
  TGuiControl* WaitingContinue();

  // The handler of the tutorial's "StageContinue" and "StageSkipAll" buttons.
  void OnStageButton(TGuiControl* Sender, int32_t Kind);

 private:
  // Page Down / Page Up: the next or previous group of the map, the selected plot's actions
  // and the other icons that has a control to go to.
  TGuiControl* PageStep(TGuiControl* From, TNavCommand Command);

  void AddPanes();
  void AddActionIcons();
  void AddStageControls();
  void EndMission(TMission& Mission);
  void AdvanceMission(TMission& Mission);
  // The control the advisor points at takes the player's command now.
  bool StageTargetUsable() const;
};

// Confirming the sandbox success message: the finished sandbox mission is retired, the
// profiles saved, and the menu shown.
void SandboxDone(TGuiControl* Sender);
// Confirming the failure message: the mission starts again from its beginning.
void MissionFailed(TGuiControl* Sender);
// Confirming the question of the tutorial's skip link: the rest of the tutorial is skipped.
void SkipTutorial(TGuiControl* Sender);
// Starts the current mission again from the beginning, unpaused, and saves the profiles.
void RestartMission();

// The music theme of a scenario: campaign odd "Theme1", even "Theme2"; sandbox the reverse.
const char* MissionTheme(int32_t Scenario);

// Profiles are saved every minute of played mission time and when the window loses the
// focus, so a crash loses at most a minute. The form only asks during its update; the program
// saves between frames.
bool AutosaveRequested();
// Saves the profiles when a save was asked for (Force: whenever a mission is on screen);
// a failure is logged and the game goes on.
void RunAutosave(bool Force);

// Registers "ClickWave", "DustyJob", "Demolish", "Upgrade" and "Fireworks1" to "Fireworks5"
// with Particles. Called once at start-up, right after the particle system exists.
void SetupMissionEffects();
