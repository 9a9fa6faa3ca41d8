// plotstead-screens [--frames N] [--software] [--window-only | --full-only] [--only SCREEN]
// [--screenshots DIR] [--floor] [--idle SECONDS]
//
// Runs the game's real screens in a real window through the SDL renderer, without waiting for
// the display, and prints the mean and worst wall time of a frame on each: the menu, the
// profiles, the campaign (half the scenarios won), the preview and the sandbox set-up, the
// mission screen at its busiest (scenario 24 with work on every pane, dust and a selected
// pane) and the End dialog with its fireworks. Each screen runs first in the 1280 x 800
// window, then in full screen at the desktop's size. --software makes the device use SDL's
// software renderer instead of OpenGL. --floor measures, before and after the screens of each
// size, the least a frame costs on this machine (a window of the same kind presenting one
// opaque 1280 x 800 picture a frame, scaled to the game's layout area) and ends with a table
// of each screen's time as a multiple of it. --idle SECONDS measures instead the processor time
// the whole process (the driver's threads included) spends in that many seconds on a still
// screen, paced to the display as the game is: the menu, and scenario 1 paused with the mouse
// still. Run it under Xvfb for a machine without a display:
//   xvfb-run -s "-screen 0 1920x1080x24" build/bin/plotstead-screens
#include <SDL.h>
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
#include "engine/gui/EngineGui.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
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
  bool Floor = false;
  double IdleSeconds = 0;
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
    } else if (A == "--idle" && I + 1 < Argc) {
      Options.IdleSeconds = std::atof(Argv[++I]);
    } else if (A == "--floor") {
      Options.Floor = true;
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

TTiming MeasureSteps(int Frames, const std::function<void()>& Step) {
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

TTiming Measure(int Frames) {
  return MeasureSteps(Frames, Step);
}

// The floor: a window like the game's (a borderless desktop-sized one in full screen) whose
// renderer copies one opaque 1280 x 800 picture into the layout area and presents, a frame.
TTiming MeasureFloor(const TOptions& Options, bool FullScreen, int Frames) {
  TTiming T;
  SDL_DisplayMode Desktop;
  if (SDL_GetDesktopDisplayMode(0, &Desktop) != 0) return T;
  const int Width = FullScreen ? Desktop.w : 1280, Height = FullScreen ? Desktop.h : 800;
  SDL_Window* Window = SDL_CreateWindow(
      "Floor", (Desktop.w - Width) / 2, (Desktop.h - Height) / 2, Width, Height,
      SDL_WINDOW_OPENGL | (FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  SDL_Renderer* Renderer = Window ? SDL_CreateRenderer(Window, -1,
                                                       Options.Software ? SDL_RENDERER_SOFTWARE
                                                                        : SDL_RENDERER_ACCELERATED)
                                  : nullptr;
  SDL_Texture* Picture = Renderer ? SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, 1280, 800)
                                  : nullptr;
  if (Picture) {
    std::vector<uint32_t> Pixels(1280 * 800);
    for (size_t I = 0; I < Pixels.size(); ++I) Pixels[I] = 0xFF000000u | uint32_t(I * 2654435761u >> 8);
    SDL_UpdateTexture(Picture, nullptr, Pixels.data(), 1280 * 4);
    int OutW = 0, OutH = 0;
    SDL_GetRendererOutputSize(Renderer, &OutW, &OutH);
    const float Scale = std::min(OutW / 1280.0f, OutH / 800.0f);
    const SDL_FRect Area{(OutW - 1280 * Scale) / 2, (OutH - 800 * Scale) / 2, 1280 * Scale,
                         800 * Scale};
    auto Frame = [&] {
      SDL_Event Event;
      while (SDL_PollEvent(&Event)) {
      }
      SDL_RenderClear(Renderer);
      SDL_RenderCopyF(Renderer, Picture, nullptr, &Area);
      SDL_RenderPresent(Renderer);
    };
    T = MeasureSteps(Frames, Frame);
  }
  if (Renderer) SDL_DestroyRenderer(Renderer);
  if (Window) SDL_DestroyWindow(Window);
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

// Each size starts with a new player, so that what the last size won (the End dialog wins the
// campaign) does not change what the screens show: the menu's arrow, the open scenarios.
void NewPlayer() {
  // Choosing a profile applies its display mode: each keeps the one this pass measures, or
  // the profile chosen while the old one goes would take the window back.
  for (const auto& Profile : Players->List) Profile->FullScreen = Register.FullScreen ? 1 : 0;
  if (Players->Current) Players->DeleteCurrent();
  Players->AddOrSelect("Bench");
}

// A dialog closes with a fade; the next screen opens once it is gone, so that a closing End
// dialog is not taken for the next one.
void CloseDialog() {
  if (Gui->Dialog) Gui->CloseDialog();
  for (int I = 0; I < 120 && Gui->Dialog; ++I) Step();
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
      // The help the sandbox opens on a first visit only is closed, so that both sizes show
      // the same picture.
      {"Sandbox",
       [] {
         Gui->SetForm("Sandbox");
         for (int I = 0; I < 5; ++I) Step();
         if (Gui->Dialog) Gui->CloseDialog();
       }},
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

// Processor seconds spent while the screen stands still for the given wall time.
double IdleCpuSeconds(double Seconds) {
  for (int I = 0; I < 60; ++I) Step();
  const double CpuStart = CpuSeconds();
  const Clock::time_point Start = Clock::now();
  while (std::chrono::duration<double>(Clock::now() - Start).count() < Seconds) Step();
  return CpuSeconds() - CpuStart;
}

void RunIdle(const TOptions& Options, const char* Size) {
  NewPlayer();
  const std::vector<TScreen> Still = {
      {"Menu", [] { Gui->SetForm("Menu"); }},
      {"Mission 1, paused",
       [] {
         Player().SelectScenario(1);
         Player().StartCampaignMission();
         TMission& M = *Player().CurrentMission;
         M.StartTextId = 0;
         M.Stages.clear();
         Gui->SetForm("Mission");
         for (int I = 0; I < 30; ++I) Step();
         M.Paused = 1;
       }},
      {"Mission 1, paused, a plot selected",
       [] {
         TMission& M = *Player().CurrentMission;
         M.SelectPane(2, 2);
         for (int I = 0; I < 30; ++I) Step();
       }},
  };
  for (const TScreen& S : Still) {
    CloseDialog();
    S.Open();
    std::printf("| %-34s | %-9s | %5.2f CPU s in %.0f s |\n", S.Name, Size,
                IdleCpuSeconds(Options.IdleSeconds), Options.IdleSeconds);
    std::fflush(stdout);
  }
}

struct TResult {
  std::string Screen;
  double MeanMs;
};

void PrintRow(const char* Name, const char* Size, const TOptions& Options, const TTiming& T) {
  std::printf("| %-18s | %-9s | %-8s | %7.2f | %7.1f | %7.2f | %7.2f |\n", Name, Size,
              Options.Software ? "software" : "OpenGL", T.MeanMs, 1000.0 / T.MeanMs, T.WorstMs,
              T.CpuMs);
  std::fflush(stdout);
}

std::vector<TResult> RunScreens(const TOptions& Options, const char* Size) {
  std::vector<TResult> Results;
  NewPlayer();
  for (const TScreen& S : Screens()) {
    if (!Options.Only.empty() && std::string(S.Name).find(Options.Only) != 0) continue;
    CloseDialog();
    S.Open();
    const TTiming T = Measure(Options.Frames);
    PrintRow(S.Name, Size, Options, T);
    Results.push_back(TResult{S.Name, T.MeanMs});
    if (!Options.Screenshots.empty()) SaveScreenshot(Options, S.Name, Size);
  }
  return Results;
}

// The screens of one size between two measurements of the floor; each screen's time is
// divided by the mean of the two floors.
std::vector<TResult> RunSize(const TOptions& Options, bool FullScreen) {
  const std::string Size = ScreenSize();
  double Floor = 0;
  if (Options.Floor) {
    const TTiming Before = MeasureFloor(Options, FullScreen, Options.Frames);
    PrintRow("Floor (before)", Size.c_str(), Options, Before);
    Floor += Before.MeanMs / 2;
  }
  std::vector<TResult> Results = RunScreens(Options, Size.c_str());
  if (Options.Floor) {
    const TTiming After = MeasureFloor(Options, FullScreen, Options.Frames);
    PrintRow("Floor (after)", Size.c_str(), Options, After);
    Floor += After.MeanMs / 2;
    for (TResult& R : Results) R.MeanMs /= Floor;
    Results.insert(Results.begin(), TResult{"Floor ms", Floor});
  }
  return Results;
}

void PrintRatios(const std::vector<TResult>& Window, const std::vector<TResult>& Full) {
  std::printf("\n| Screen | Window: x floor | Full screen: x floor |\n|---|---:|---:|\n");
  for (size_t I = 0; I < std::max(Window.size(), Full.size()); ++I) {
    const TResult* W = I < Window.size() ? &Window[I] : nullptr;
    const TResult* F = I < Full.size() ? &Full[I] : nullptr;
    std::printf("| %s | %s | %s |\n", (W ? W : F)->Screen.c_str(),
                W ? std::to_string(W->MeanMs).substr(0, 5).c_str() : "",
                F ? std::to_string(F->MeanMs).substr(0, 5).c_str() : "");
  }
}

}  // namespace

int main(int Argc, char** Argv) {
  TOptions Options;
  if (!ParseOptions(Argc, Argv, Options)) {
    std::fprintf(stderr,
                 "usage: plotstead-screens [--frames N] [--software] [--window-only | --full-only] "
                 "[--only SCREEN] [--screenshots DIR] [--floor] [--idle SECONDS]\n");
    return 2;
  }
  const fs::path UserDir =
      fs::temp_directory_path() / ("plotstead-screens-" + std::to_string(getpid()));
  fs::create_directories(UserDir);
  SetUserDirOverride(UserDir.string());
  if (Options.Software) GraphicsSystemFactory = [] { return std::make_unique<TSoftwareOnly>(); };

  {
    TSdlPlatform Backend(TSdlOptions{UserDir.string(), -1, Options.IdleSeconds > 0});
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
    std::vector<TResult> Window, Full;
    if (Options.IdleSeconds > 0) {
      if (Options.Window) RunIdle(Options, ScreenSize().c_str());
      Renderer->SetFullScreen(true);
      if (Options.Full) RunIdle(Options, ScreenSize().c_str());
      Options.Window = Options.Full = false;
    }
    if (Options.Window) Window = RunSize(Options, false);
    if (Options.Full) {
      Renderer->SetFullScreen(true);
      Full = RunSize(Options, true);
    }
    if (Options.Floor) PrintRatios(Window, Full);
    ShutDown();
    Platform = nullptr;
  }
  std::error_code Ignored;
  fs::remove_all(UserDir, Ignored);
  return 0;  // what went wrong (no sound device under Xvfb, say) is on standard error
}
