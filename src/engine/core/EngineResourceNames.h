// The pictures, fonts, particle paths and sound samples the game asks for by name, kept in
// one place so that the content check loads exactly what the game will. A screen that starts
// using a new name adds it here. Names that follow from the game's own tables (plot and map
// pictures, the sounds that end an action) are read from those tables by the check itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether a sample is an effect or music: the two have their own volume.
enum TSampleKind : uint8_t { skEffect = 0, skMusic = 1 };

// A sound sample with the way the game plays it; the preload registers exactly these.
struct TSampleName {
  std::string Name;
  bool Looped = false;
  bool Streamed = false;
  uint8_t Kind = 0;  // skEffect or skMusic
  float Volume = 1.0f;
};

struct TResourceNames {
  std::vector<std::string> Textures;
  std::vector<std::string> Fonts;
  std::vector<std::string> Paths;
  std::vector<TSampleName> Samples;
};

const TResourceNames& ResourceNames();

// Every font draws the codes below this one: the icon glyphs (below 32) and ASCII. Beyond them
// a font holds whatever characters its segment table lists.
constexpr char32_t FontBasicCharacters = 127;
