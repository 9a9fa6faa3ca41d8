// Arbitrary text as "Game.ini": the game reads its three settings, writes them back into the
// file's own lines and reads the result again. The settings written must read back, no line
// of the player's may be lost, and rewriting unchanged settings must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/EngineRegisterIni.h"

namespace {

size_t CountLines(const std::string& Text) {
  size_t Lines = 0;
  for (char C : Text) Lines += C == '\n';
  return Lines + (!Text.empty() && Text.back() != '\n');
}

void WriteSettings(TIniFile& Ini, bool FullScreen, int Sfx, int Music) {
  Ini.WriteBool("RENDERER", "FullScreen", FullScreen);
  Ini.WriteInteger("AUDIO", "SfxVolume", Sfx);
  Ini.WriteInteger("AUDIO", "MusicVolume", Music);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Content(reinterpret_cast<const char*>(Data), Size);
  TIniFile Ini;
  Ini.Parse(Content);
  const bool FullScreen = !Ini.ReadBool("RENDERER", "FullScreen", true);
  const int Sfx = Ini.ReadInteger("AUDIO", "SfxVolume", 10) % 11;
  const int Music = Ini.ReadInteger("AUDIO", "MusicVolume", 8) % 11;
  for (int Line : Ini.MalformedLines)
    if (Line < 1 || static_cast<size_t>(Line) > CountLines(Content)) std::abort();

  WriteSettings(Ini, FullScreen, Sfx, Music);
  const std::string Written = Ini.Text();
  if (CountLines(Written) < CountLines(Content)) std::abort();

  TIniFile Again;
  Again.Parse(Written);
  if (Again.ReadBool("RENDERER", "FullScreen", !FullScreen) != FullScreen ||
      Again.ReadInteger("AUDIO", "SfxVolume", -1) != Sfx ||
      Again.ReadInteger("AUDIO", "MusicVolume", -1) != Music)
    std::abort();
  WriteSettings(Again, FullScreen, Sfx, Music);
  if (Again.Text() != Written) std::abort();
  return 0;
}
