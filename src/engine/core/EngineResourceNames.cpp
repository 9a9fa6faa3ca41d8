/*
 * Builds the one name table that the game and the content check share. It is a function-local
 * static, so it is built on the first call and every later call gets the same object. The fields
 * are filled in the order the structs declare them.
 */
#include "engine/core/EngineResourceNames.h"

const TResourceNames& ResourceNames() {
  // The outer braces fill Textures, Fonts, Paths and Samples in that order. Each sample's braces
  // fill Name, Looped, Streamed, Kind and Volume. For example, {"Theme1", true, true, skMusic,
  // 0.7f} is looped, streamed music at 0.7 volume, and {"Constructing", true, false, skEffect,
  // 1.0f} is a looped effect that is not streamed.
  static const TResourceNames Names{
      // Textures
      {"Blank",
       "FormMenu",
       "FormPanel",
       "FormMission",
       "FormSetup",
       "GameLogo",
       "Dialog66",
       "Dialog68",
       "Dialog100",
       "Talk",
       "Faces",
       "Arrows",
       "Buttons",
       "Dot",
       "Selector",
       "Focus",
       "Damage",
       "Progress",
       "Particles",
       "ActionButtonColors",
       "ActionButtonIcons",
       "LicenseIcons",
       "Trophies",
       "Chapters",
       "Splash1"},
      // Fonts
      {"DefaultFont", "IconsFont"},
      // Particle paths
      {"Final"},
      // Sound samples, in the order the preload registers them
      {
          {"ThemeMenu", true, true, skMusic, 1.0f},
          {"Theme1", true, true, skMusic, 0.7f},
          {"Theme2", true, true, skMusic, 0.7f},
          {"Focus", false, false, skEffect, 1.0f},
          {"Click", false, false, skEffect, 1.0f},
          {"Switch", false, false, skEffect, 1.0f},
          {"Key", false, false, skEffect, 1.0f},
          {"Select", false, false, skEffect, 1.0f},
          {"Collected", false, false, skEffect, 0.7f},
          {"Delivered", false, false, skEffect, 1.0f},
          {"Trained", false, false, skEffect, 1.0f},
          {"Damage", false, false, skEffect, 1.0f},
          {"Finish1", false, false, skEffect, 1.0f},
          {"Finish2", false, false, skEffect, 1.0f},
          {"Finish3", false, false, skEffect, 1.0f},
          {"Gong", false, false, skEffect, 1.0f},
          {"Demolish", false, false, skEffect, 1.0f},
          {"Constructing", true, false, skEffect, 1.0f},
          {"Demolishing", true, false, skEffect, 1.0f},
          {"Clearing1", true, false, skEffect, 1.0f},
          {"Clearing2", true, false, skEffect, 1.0f},
          {"Fireworks", true, false, skEffect, 1.0f},
      },
  };
  return Names;
}
