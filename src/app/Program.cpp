#include "app/Program.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "engine/audio/EngineAudio.h"
#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/particles/EngineParticles.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineScreenshotNote.h"
#include "engine/render/EngineTexts.h"
#include "engine/core/EngineTimer.h"
#include "engine/gui/OrmelGuiCursors.h"
#include "engine/gui/OrmelGuiTransitionImage.h"
#include "engine/gui/OrmelGuiTransitionSplash.h"
#include "game/OrmelPlayers.h"
#include "platform/Platform.h"
#include "platform/PlatformSound.h"
#include "platform/PlatformTiming.h"
#include "platform/headless/HeadlessScript.h"
#include "screens/OrmelGuiDialogAbout.h"
#include "screens/OrmelGuiDialogCongratulations.h"
#include "screens/OrmelGuiDialogEnd.h"
#include "screens/OrmelGuiDialogGoal.h"
#include "screens/OrmelGuiDialogHelp.h"
#include "screens/OrmelGuiDialogInput.h"
#include "screens/OrmelGuiDialogLicenses.h"
#include "screens/OrmelGuiDialogMessage.h"
#include "screens/OrmelGuiDialogOptions.h"
#include "screens/OrmelGuiDialogQuery.h"
#include "screens/OrmelGuiDialogStart.h"
#include "screens/OrmelGuiFormCampaign.h"
#include "screens/OrmelGuiFormMenu.h"
#include "screens/OrmelGuiFormMission.h"
#include "screens/OrmelGuiFormPreview.h"
#include "screens/OrmelGuiFormProfiles.h"
#include "screens/OrmelGuiFormSandbox.h"
#include "screens/OrmelGuiFormSplash.h"

bool Running = false;
bool Quit = false;
bool Active = true;

namespace {

bool FrameFailed = false;

// The house mark the desktop shows for the window. Without the picture the window keeps the
// desktop's default icon: nothing the player does depends on it.
void SetWindowIconFromData() {
  try {
    const TImagePixels Icon = ReadImageFile(BrandingFolder + "Icon.png");
    Platform->SetWindowIcon(Icon.Width, Icon.Height, Icon.Pixels);
  } catch (const std::exception&) {
  }
}

template <typename T>
void Free(T*& Singleton) {
  delete Singleton;
  Singleton = nullptr;
}

std::string MessageOf(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    return E.what();
  } catch (...) {
    return "Unknown error";
  }
}

// An error raised inside a frame or by a window event: the rest of the frame is skipped and
// the program ends normally at the next loop pass, with the message in the log.
void FailFrame(std::exception_ptr Error) {
  LogError(MessageOf(Error));
  FrameFailed = true;
  Quit = true;
}

void HandleEvent(const TPlatformEvent& Event) {
  switch (Event.Kind) {
    case TPlatformEventKind::Close:
      NoteTiming("close");
      Quit = true;
      break;
    case TPlatformEventKind::Activated:
      Active = true;
      break;
    case TPlatformEventKind::Deactivated:
      if (Active && Input) Input->Suspend();
      if (Active) RunAutosave(true);
      Active = false;
      break;
    case TPlatformEventKind::Exposed:
      // Another window may have drawn over ours; no frame runs while inactive, so the
      // picture is shown again now.
      if (Renderer) Renderer->Expose(!Active);
      break;
    case TPlatformEventKind::Resized:
      if (Renderer) Renderer->ResizeWindow(Event.X, Event.Y);
      break;
    default:
      if (Input) Input->HandleEvent(Event);
      break;
  }
}

// F11 and Alt+Enter switch between the window and desktop full screen; the current profile
// remembers the choice.
void ToggleFullScreen() {
  Renderer->SetFullScreen(!Register.FullScreen);
  if (Players && Players->Current) Players->Current->CopySettings();
}

// Takes every pending event, then runs one frame while the window is active; while it is
// not, the loop sleeps in the system until something happens.
void RunMessageLoop() {
  while (Running) {
    if (Quit) {
      Running = false;
      ShutDown();
      break;
    }
    try {
      if (!Active) Platform->WaitEvent();
      Platform->SetTextInput(Input && Input->TextInput);
      TPlatformEvent Event;
      while (!Quit && Platform->PollEvent(Event)) HandleEvent(Event);
    } catch (...) {
      FailFrame(std::current_exception());
    }
    if (Quit || !Active) continue;
    try {
      RunFrame();
    } catch (...) {
      FailFrame(std::current_exception());
    }
    Platform->EndFrame();
  }
}

int OpenMissionAtStart = 0;
bool TraceRequested = false;

// A scripted test run may start right on a mission of the current profile: its own mission of
// that scenario is continued, any other scenario starts afresh.
void OpenTestMission(int32_t Scenario) {
  TPlayer* Player = Players->Current;
  PreloadResources();
  if (!Player) throw std::runtime_error("No profile to open a mission on");
  if (Scenario <= CampaignScenarioCount) {
    if (Player->CampaignMission && Player->CampaignMission->Scenario == Scenario) {
      Player->ContinueCampaign();
    } else {
      Player->SelectScenario(Scenario);
      Player->StartCampaignMission();
    }
  } else if (Player->SandboxMission && Player->SandboxMission->Scenario == Scenario) {
    Player->ContinueSandbox();
  } else {
    Player->NewSandboxMission();
    Player->SetupSandboxMission(Scenario);
    Player->CommitSandboxMission();
    Player->ContinueSandbox();
  }
  Gui->ShowForm("Mission", "Splash");
}

// The splash pictures come first when there are any; otherwise the shared resources load now
// and the menu fades in at once.
void ShowFirstScreen() {
  RestartPreload();
  if (OpenMissionAtStart != 0) {
    OpenTestMission(OpenMissionAtStart);
    return;
  }
  if (PrepareSplashes()) {
    Gui->ShowForm("Splash", "Splash");
    return;
  }
  PreloadResources();
  Gui->ShowForm("Menu", "Splash");
}

// Texts break their lines with character 13; a message box with line feeds.
std::string MessageBoxText(std::string Text) {
  std::replace(Text.begin(), Text.end(), '\r', '\n');
  return Text;
}

// The player's own language is not loaded yet when the save folder fails; without any, the
// folder and the reason still show.
std::string UnusableSaveFolderText(const TUnusableSaveFolder& Failure) {
  if (!Languages) {
    try {
      Languages = new TLanguages();
    } catch (const std::exception&) {
    }
  }
  const std::string& Text = Strings[sidMsgUnusableSaveFolder];
  return MessageBoxText((Text.empty() ? "" : Text + "\r\r") + Failure.Folder + "\r(" +
                        Failure.Reason + ")");
}

// A failed start ends without a window; a renderer that cannot work with the machine's
// graphics, and a save folder that cannot keep the player's progress, tell the player so on
// screen.
int FailStart(std::exception_ptr Error) {
  bool BadScript = false;
  std::string Message;
  try {
    std::rethrow_exception(Error);
  } catch (const TScriptError&) {
    BadScript = true;
  } catch (const TUnusableSaveFolder& Failure) {
    Message = UnusableSaveFolderText(Failure);
  } catch (...) {
  }
  LogError(MessageOf(Error));
  ShutDown();
  if (Register.RendererFailed) Message = MessageBoxText(Strings[sidMsgUnsupportedVideo]);
  if (!Message.empty()) Platform->ShowMessageBox(Message);
  return BadScript ? ecBadScript : ecFailure;
}

}  // namespace

void CreateGameWindow() {
  const int X = (Register.DesktopWidth - Register.WindowWidth) / 2;
  const int Y = (Register.DesktopHeight - Register.WindowHeight) / 2;
  Platform->LastError.clear();
  if (!Platform->CreateWindow(X, Y, Register.WindowWidth, Register.WindowHeight))
    throw std::runtime_error(WithReason("Failed to create window", Platform->LastError));
  Register.Window = true;
  SetWindowIconFromData();
  if (Register.FullScreen)
    Platform->SetWindowMode(true, Register.WindowWidth, Register.WindowHeight);
  Platform->ShowAndFocusWindow();
  if (!Platform->StartControllers(SettingsFolder + "gamecontrollerdb.txt"))
    LogError(WithReason("Failed to read controller mappings", Platform->LastError));

  // Each singleton may use the ones made before it. The window shows its first frame, black
  // like the first screen's start, as soon as the renderer can draw it: opening the sound
  // device and making the screens come after.
  Languages = new TLanguages();
  Input = new TInput();
  Timer = new TTimer();
  Renderer = new TRenderer();
  if (Platform->HasWindow()) Renderer->PresentBlank();
  Audio = new TAudio();
  Particles = new TParticles(Register.EffectPoolSize, Register.ParticlePoolSize);
  Texts = new TTexts();
  ScreenshotNote = new TScreenshotNote();
  SetupMissionEffects();
  Players = new TPlayers();
  Gui = new TGui();
  // Flushed line by line: a test reads the lines while the game runs.
  if (TraceRequested) Gui->Trace = [](const std::string& Line) { std::cout << Line << std::endl; };
  CreateForms();
  ShowFirstScreen();
}

// Each registration goes to the front of its list.
void CreateForms() {
  Gui->AddCursor(new TGuiCursorStandard("Default"));
  Gui->AddDialog(new TGuiDialogQuery());
  Gui->AddDialog(new TGuiDialogMessage());
  Gui->AddDialog(new TGuiDialogInput());
  Gui->AddDialog(new TGuiDialogOptions());
  Gui->AddDialog(new TGuiDialogAbout());
  Gui->AddDialog(new TGuiDialogStart());
  Gui->AddDialog(new TGuiDialogEnd());
  Gui->AddDialog(new TGuiDialogCongratulations());
  Gui->AddDialog(new TGuiDialogGoal());
  Gui->AddDialog(new TGuiDialogHelp());
  Gui->AddDialog(new TGuiDialogLicenses());
  Gui->AddTransition(new TGuiTransitionSplash("Splash"));
  Gui->AddTransition(new TGuiTransitionImage("Image"));
  Gui->AddForm(new TGuiFormSplash());
  Gui->AddForm(new TGuiFormMenu());
  Gui->AddForm(new TGuiFormProfiles());
  Gui->AddForm(new TGuiFormCampaign());
  Gui->AddForm(new TGuiFormPreview());
  Gui->AddForm(new TGuiFormSandbox());
  Gui->AddForm(new TGuiFormMission());
  EndProgram = [] { Quit = true; };
}

void RunFrame() {
  // A lost graphics device skips whole frames until it comes back.
  if (Renderer->DeviceLost) {
    Renderer->RestoreDevice();
    if (Renderer->DeviceLost) return;
  }
  if (Input->Suspended) Input->Resume();
  Input->Update();
  Timer->Update(Input->FrameTime);
  Gui->Update();
  Particles->Update();
  ScreenshotNote->Update(Input->FrameTime);
  Platform->AllowCalmPace(!Gui->WantsEveryFrame());
  Renderer->RenderFrame();
  const std::string Saved = Renderer->TakeSavedScreenshot();
  if (!Saved.empty()) ScreenshotNote->Show(Saved);
  Audio->Update(Input->FrameTime);
  if (Input->FullScreenPressed) ToggleFullScreen();
  // Saved here, after the frame's update, so a save never sees a half-updated town.
  if (AutosaveRequested()) RunAutosave(false);
}

// The window leaves the screen first; what remains (saving, freeing the devices, closing the
// sound device) happens without keeping it there.
void ShutDown() {
  if (Register.Window) Platform->HideWindow();
  Free(Gui);
  Free(Players);
  Free(ScreenshotNote);
  Free(Texts);
  Free(Particles);
  Free(Renderer);
  Free(Audio);
  DiscardPreparedSoundDevice();
  Free(Timer);
  Free(Input);
  Free(Languages);
  if (Register.Window) {
    Platform->DestroyWindow();
    Register.Window = false;
  }
}

int RunProgram(const TProgramOptions& Options) {
  Running = false;
  Quit = false;
  Active = true;
  FrameFailed = false;
  // Another copy runs and has been asked to come to the front; this one leaves every file
  // alone.
  if (!Platform->ClaimSingleInstance()) return ecSuccess;

  int ExitCode = ecSuccess;
  try {
    LoadRegister();
    if (!Options.ScriptFile.empty()) Platform->StartScript(LoadScriptFile(Options.ScriptFile));
    OpenMissionAtStart = Options.ScriptFile.empty() ? 0 : Options.OpenMission;
    TraceRequested = Options.Trace;
    // The sound device opens and the first splash picture decodes while the window and the
    // renderer are made.
    PrepareDefaultSoundDevice();
    if (OpenMissionAtStart == 0 && PrepareSplashes()) PrefetchTexture(SplashName);
    BuildCreditTexts();
    CreateGameWindow();
    Running = true;
  } catch (...) {
    ExitCode = FailStart(std::current_exception());
  }
  RunMessageLoop();
  SaveRegister();
  return FrameFailed ? ecFailure : ExitCode;
}
