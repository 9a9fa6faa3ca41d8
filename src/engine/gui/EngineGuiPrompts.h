// Button prompts: the one table that says which picture tells the player to press something,
// by the device in hand. A controller shows its family's own button (Xbox-style letters,
// PlayStation symbols, Nintendo letters at their own places, a neutral set for a pad the
// system cannot tell); the keyboard shows a key cap with the key's name; the mouse shows
// nothing. The pictures are the segments of the texture "Prompts", laid out as below; the
// content generator draws them in this order.
#pragma once

#include <cstdint>

#include "engine/input/EngineInputPad.h"

enum class TPromptDevice { None, Keyboard, Pad };

// Segments of "Prompts": eight per family in the order of TPadFamily, then the d-pad, then
// the key caps.
enum TPromptPadPicture : int32_t {
  ppSouth, ppEast, ppWest, ppNorth, ppStart, ppBack, ppLeftShoulder, ppRightShoulder,
  ppPerFamily
};
constexpr int32_t kPromptFamilies = 4;
constexpr int32_t kPromptDPad = ppPerFamily * kPromptFamilies;
enum TPromptKey : int32_t { pkEscape, pkEnter, pkF1, pkPause, pkCount };
constexpr int32_t kPromptFirstKey = kPromptDPad + 1;
constexpr int32_t kPromptCount = kPromptFirstKey + pkCount;
constexpr int32_t kPromptNone = -1;

// Pad pictures are square; key caps are this much wider than high.
constexpr float kPromptKeyAspect = 104.0f / 64.0f;
float PromptAspect(int32_t Segment);

// The segment of a pad button's picture on a pad of that family; kPromptNone for a button
// without one (guide, stick presses).
int32_t PadButtonPrompt(TPadFamily Family, TPadButton Button);
// The picture telling the player to do Role with Device; kPromptNone when there is none
// (the mouse, or a role the device has no button for).
int32_t RolePrompt(TPromptDevice Device, TPadFamily Family, TPadRole Role);
