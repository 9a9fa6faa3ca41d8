// plotstead-screens [--frames N] [--software] [--window-only | --full-only] [--only SCREEN]
// [--screenshots DIR]
//
// Runs the game's real screens in a real window through the SDL renderer, without waiting for
// the display, and prints the mean and worst wall time of a frame on each: the menu, the
// profiles, the campaign (half the scenarios won), the preview and the sandbox set-up, the
// mission screen at its busiest (scenario 24 with work on every pane, dust and a selected
// pane) and the End dialog with its fireworks. Each screen runs first in the 1280 x 800
// window, then in full screen at the desktop's size. --software makes the device use SDL's
// software renderer instead of OpenGL. Run it under Xvfb for a machine without a display:
//   xvfb-run -s "-screen 0 1920x1080x24" build/bin/plotstead-screens
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/EngineGui.h"
#include "engine/EngineLanguages.h"
#include "engine/EngineRegister.h"
#include "engine/EngineRenderer.h"
#include "game/OrmelPlayers.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "screens/OrmelGuiFormSplash.h"
#include "support/BenchTown.h"
#include "support/SoftwareOnly.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TOptions {
  int Frames = 300;
  bool Software = false;
  bool Window = true, Full = true;
  std::string Only;         // one screen by name, or all when empty
  std::string Screenshots;  // a folder for one picture of each screen, or none when empty
};

bool ParseOptions(int Argc, char** Argv, TOptions& Options) {
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    if (A == "--frames" && I + 1 < Argc) {
      Options.Frames = std::max(1, std::atoi(Argv[++I]));
    } else if (A == "--only" && I + 1 < Argc) {
      Options.Only = Argv[++I];
    } else if (A == "--screenshots" && I + 1 < Argc) {
      Options.Screenshots = Argv[++I];
    } else if (A == "--software") {
      Options.Software = true;
    } else if (A == "--window-only") {
      Options.Full = false;
    } else if (A == "--full-only") {
      Options.Window = false;
    } else {
      return false;
    }
  }
  return true;
}

// One pass of the program's loop: the window's events, then a frame.
void Step() {
  TPlatformEvent Event;
  while (Platform->PollEvent(Event)) {
  }
  RunFrame();
  Platform->EndFrame();
}

struct TTiming {
  double MeanMs = 0, WorstMs = 0;
  double CpuMs = 0;  // of every thread of the process, the driver's own included
};

double CpuSeconds() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
         double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
}

TTiming Measure(int Frames) {
  for (int I = 0; I < 30; ++I) Step();  // pictures loaded, fades done
  TTiming T;
  const double CpuStart = CpuSeconds();
  const Clock::time_point Start = Clock::now();
  Clock::time_point Last = Start;
  for (int I = 0; I < Frames; ++I) {
    Step();
    const Clock::time_point Now = Clock::now();
    T.WorstMs = std::max(T.WorstMs, std::chrono::duration<double, std::milli>(Now - Last).count());
    Last = Now;
  }
  T.MeanMs = std::chrono::duration<double, std::milli>(Last - Start).count() / Frames;
  T.CpuMs = (CpuSeconds() - CpuStart) * 1000.0 / Frames;
  return T;
}

TPlayer& Player() {
  return *Players->Current;
}

// Scenario 24 with plenty of everything and work started on every pane that offers some.
void OpenBusyMission() {
  Player().SelectScenario(24);
  Player().StartCampaignMission();
  TMission& M = *Player().CurrentMission;
  M.StartTextId = 0;
  M.Stages.clear();
  StartWorkOnEveryPane(M);
  M.SelectPane(2, 2);
  Gui->SetForm("Mission");
}

// The busy mission won: the End dialog opens with its fireworks.
void OpenEndDialog() {
  OpenBusyMission();
  Player().CurrentMission->ApplyCheat(2);
  for (int I = 0; I < 600 && !(Gui->Dialog && Gui->Dialog->Name == "End"); ++I) Step();
}

struct TScreen {
  const char* Name;
  std::function<void()> Open;
};

std::vector<TScreen> Screens() {
  return {
      {"Menu", [] { Gui->SetForm("Menu"); }},
      {"Profiles", [] { Gui->SetForm("Profiles"); }},
      {"Campaign",
       [] {
         for (int N = 1; N <= 12; ++N) Player().SetProgress(N, TProgress{1, 2, 1, 0});
         Gui->SetForm("Campaign");
       }},
      {"Preview",
       [] {
         Player().SelectScenario(13);
         Player().StartCampaignMission();
         Gui->SetForm("Preview");
       }},
      {"Sandbox", [] { Gui->SetForm("Sandbox"); }},
      {"Mission (busiest)", OpenBusyMission},
      {"End (fireworks)", OpenEndDialog},
  };
}

std::string ScreenSize() {
  return std::to_string(Register.ScreenWidth) + "x" + std::to_string(Register.ScreenHeight);
}

// The next frame of the screen as a PNG, named after the screen, size and renderer.
void SaveScreenshot(const TOptions& Options, std::string Name, const char* Size) {
  Name = Name.substr(0, Name.find(' '));
  const std::string Path = Options.Screenshots + "/" + Name + "-" + Size +
                           (Options.Software ? "-software" : "-opengl") + ".png";
  Renderer->Device->RequestScreenshot(Path);
  Step();
}

void RunScreens(const TOptions& Options, const char* Size) {
  for (const TScreen& S : Screens()) {
    if (!Options.Only.empty() && std::string(S.Name).find(Options.Only) != 0) continue;
    if (Gui->Dialog) Gui->CloseDialog();
    S.Open();
    const TTiming T = Measure(Options.Frames);
    std::printf("| %-18s | %-9s | %-8s | %7.2f | %7.1f | %7.2f | %7.2f |\n", S.Name, Size,
                Options.Software ? "software" : "OpenGL", T.MeanMs, 1000.0 / T.MeanMs, T.WorstMs,
                T.CpuMs);
    std::fflush(stdout);
    if (!Options.Screenshots.empty()) SaveScreenshot(Options, S.Name, Size);
  }
}

}  // namespace

int main(int Argc, char** Argv) {
  TOptions Options;
  if (!ParseOptions(Argc, Argv, Options)) {
    std::fprintf(stderr,
                 "usage: plotstead-screens [--frames N] [--software] [--window-only | --full-only] "
                 "[--only SCREEN] [--screenshots DIR]\n");
    return 2;
  }
  const fs::path UserDir =
      fs::temp_directory_path() / ("plotstead-screens-" + std::to_string(getpid()));
  fs::create_directories(UserDir);
  SetUserDirOverride(UserDir.string());
  if (Options.Software) GraphicsSystemFactory = [] { return std::make_unique<TSoftwareOnly>(); };

  {
    TSdlPlatform Backend(TSdlOptions{UserDir.string(), -1, false});
    Platform = &Backend;
    LoadRegister();
    Register.VSync = false;
    Register.FullScreen = false;
    Register.WindowWidth = 1280;  // the design size, whatever the desktop
    Register.WindowHeight = 800;
    ComputeScreenSize(Register);
    BuildCreditTexts();
    CreateGameWindow();
    PreloadResources();
    Players->AddOrSelect("Bench");
    std::printf(
        "| Screen | Size | Renderer | ms per frame | fps | worst ms | CPU ms per frame "
        "|\n|---|---|---|---|---|---|---|\n");
    if (Options.Window) RunScreens(Options, ScreenSize().c_str());
    if (Options.Full) {
      Renderer->SetFullScreen(true);
      RunScreens(Options, ScreenSize().c_str());
    }
    ShutDown();
    Platform = nullptr;
  }
  std::error_code Ignored;
  fs::remove_all(UserDir, Ignored);
  return 0;  // what went wrong (no sound device under Xvfb, say) is on standard error
}
