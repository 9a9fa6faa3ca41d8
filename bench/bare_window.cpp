// The smallest SDL2 program that opens the window the game opens: the same size rule, flags,
// class hints, full screen or not, and the same accelerated OpenGL renderer with vsync. It
// presents black frames and ends, so the game's start-up time, exit and memory can be set
// against what SDL itself costs (bench/startup.py runs the two side by side).
//
//   bare-window [--fullscreen] [--frames N] [--timing] [--picture]
//
// --frames N presents N frames (1 by default), paced to the display's refresh rate like the
// game's loop; --timing prints the same "plotstead-timing" lines to standard error as the
// game does when PLOTSTEAD_TIMING=1 is set. --picture copies one opaque 1280 x 800 picture
// into the window in each frame instead of only clearing it: the least a program that shows a
// picture costs. With a software renderer that is more than the black frames' cost, since the
// first textured drawing loads the shader compiler's code.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineRegister.h"
#include "platform/PlatformTiming.h"

namespace {

struct TOptions {
  bool FullScreen = false;
  bool Picture = false;
  long Frames = 1;
};

bool ParseOptions(int argc, char** argv, TOptions& Options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) {
      Options.FullScreen = true;
    } else if (std::strcmp(argv[i], "--picture") == 0) {
      Options.Picture = true;
    } else if (std::strcmp(argv[i], "--timing") == 0) {
      setenv("PLOTSTEAD_TIMING", "1", 1);
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      Options.Frames = std::strtol(argv[++i], nullptr, 10);
      if (Options.Frames < 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

// An opaque 1280 x 800 picture of varied pixels, and where it fills the output at the
// picture's own proportions.
SDL_Texture* MakePicture(SDL_Renderer* Renderer, SDL_FRect& Area) {
  SDL_Texture* Picture =
      SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1280, 800);
  if (!Picture) return nullptr;
  std::vector<uint32_t> Pixels(1280 * 800);
  for (size_t I = 0; I < Pixels.size(); ++I)
    Pixels[I] = 0xFF000000u | uint32_t(I * 2654435761u >> 8);
  SDL_UpdateTexture(Picture, nullptr, Pixels.data(), 1280 * 4);
  int Width = 0, Height = 0;
  SDL_GetRendererOutputSize(Renderer, &Width, &Height);
  const float Scale = std::min(Width / 1280.0f, Height / 800.0f);
  Area = SDL_FRect{(Width - 1280 * Scale) / 2, (Height - 800 * Scale) / 2, 1280 * Scale,
                   800 * Scale};
  return Picture;
}

void SleepToRefreshRate(int RefreshRate, uint64_t& NextDue) {
  const uint64_t Frequency = SDL_GetPerformanceFrequency();
  const uint64_t Period = Frequency / uint64_t(RefreshRate > 0 ? RefreshRate : 60);
  const uint64_t Now = SDL_GetPerformanceCounter();
  if (NextDue == 0 || Now > NextDue + Period) {
    NextDue = Now;
    return;
  }
  NextDue += Period;
  if (Now < NextDue)
    std::this_thread::sleep_for(std::chrono::duration<double>(double(NextDue - Now) / Frequency));
}

}  // namespace

int main(int argc, char** argv) {
  TOptions Options;
  if (!ParseOptions(argc, argv, Options)) {
    std::fprintf(stderr, "usage: bare-window [--fullscreen] [--frames N] [--timing] [--picture]\n");
    return 2;
  }
  setenv("SDL_VIDEO_X11_WMCLASS", PLOTSTEAD_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Plotstead");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_DisplayMode Desktop;
  if (SDL_GetDesktopDisplayMode(0, &Desktop) != 0) return 1;
  int Width = 0, Height = 0;
  ComputeWindowSize(Desktop.w, Desktop.h, Width, Height);
  SDL_Window* Window =
      SDL_CreateWindow("Plotstead", (Desktop.w - Width) / 2, (Desktop.h - Height) / 2, Width,
                       Height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!Window) return 1;
  if (Options.FullScreen) {
    SDL_SetWindowPosition(Window, 0, 0);
    SDL_SetWindowSize(Window, Desktop.w, Desktop.h);
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_ShowWindow(Window);
  SDL_RaiseWindow(Window);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Renderer* Renderer =
      SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!Renderer) return 1;
  SDL_FRect Area{};
  SDL_Texture* Picture = Options.Picture ? MakePicture(Renderer, Area) : nullptr;
  if (Options.Picture && !Picture) return 1;
  uint64_t NextDue = 0;
  for (long Frame = 0; Frame < Options.Frames; ++Frame) {
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) {
    }
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    if (Picture) SDL_RenderCopyF(Renderer, Picture, nullptr, &Area);
    SDL_RenderPresent(Renderer);
    NoteTiming(Frame == 0 ? "first-present" : "present");
    SleepToRefreshRate(Desktop.refresh_rate, NextDue);
  }
  NoteTiming("close");
  if (Picture) SDL_DestroyTexture(Picture);
  SDL_DestroyRenderer(Renderer);
  SDL_DestroyWindow(Window);
  NoteTiming("window-gone");
  SDL_Quit();
  return 0;
}
