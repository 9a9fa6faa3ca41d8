#include "platform/sdl/SdlAudioDrivers.h"

#include <SDL.h>

#include <vector>

namespace {

void SDLCALL Silence(void*, Uint8* Stream, int Length) {
  SDL_memset(Stream, 0, size_t(Length));
}

// SDL_AUDIODRIVER may name one driver or several, separated by commas.
std::vector<std::string> NamedDrivers(const std::string& List) {
  std::vector<std::string> Names;
  size_t Start = 0;
  while (Start <= List.size()) {
    size_t End = List.find(',', Start);
    if (End == std::string::npos) End = List.size();
    if (End > Start) Names.push_back(List.substr(Start, End - Start));
    Start = End + 1;
  }
  return Names;
}

std::vector<std::string> DriversSdlTries() {
  const char* Chosen = SDL_getenv("SDL_AUDIODRIVER");
  if (Chosen && *Chosen) return NamedDrivers(Chosen);
  std::vector<std::string> Names;
  for (int I = 0; I < SDL_GetNumAudioDrivers(); ++I) {
    const std::string Name = SDL_GetAudioDriver(I);
    // SDL uses these two only when asked for by name: the file writer and the silent sink.
    if (Name != "disk" && Name != "dummy") Names.push_back(Name);
  }
  return Names;
}

// The driver's own reason for failing, or "opened" when it works now.
std::string TryDriver(const std::string& Name) {
  if (SDL_AudioInit(Name.c_str()) != 0) return SDL_GetError();
  SDL_AudioSpec Wanted{};
  Wanted.freq = 44100;
  Wanted.format = AUDIO_S16SYS;
  Wanted.channels = 2;
  Wanted.samples = 1024;
  Wanted.callback = Silence;
  SDL_AudioDeviceID Id = SDL_OpenAudioDevice(nullptr, 0, &Wanted, nullptr, 0);
  std::string Result = Id != 0 ? "opened" : SDL_GetError();
  if (Id != 0) SDL_CloseAudioDevice(Id);
  SDL_AudioQuit();
  return Result;
}

}  // namespace

std::string DescribeAudioDriverFailures() {
  std::string Text;
  for (const std::string& Name : DriversSdlTries()) {
    if (!Text.empty()) Text += "; ";
    Text += Name + ": " + TryDriver(Name);
  }
  return Text.empty() ? "SDL has no audio driver" : Text;
}
