// The prompt pictures a form shows beside the controls a button reaches directly: its
// escape, confirm, help and pause controls, and any control a screen gives a role of its own
// (the on-screen keyboard's Delete, Shift and Done). They show while the form has the input
// and the player's last input came from a controller (its family's buttons) or the keyboard
// (key caps); with the mouse there are none.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gui/EngineGuiPrompts.h"

class TGuiControl;
class TGuiForm;
class TSprite;

class TGuiPromptBadges {
 public:
  TGuiPromptBadges() = default;
  TGuiPromptBadges(const TGuiPromptBadges&) = delete;
  TGuiPromptBadges& operator=(const TGuiPromptBadges&) = delete;
  ~TGuiPromptBadges();

  void Add(TGuiControl* Control, TPadRole Role);
  // Once per frame for a shown form: places, changes or removes the pictures.
  void Refresh(TGuiForm& Form);
  void Clear();

  // The picture shown beside a control now, kPromptNone for none (for tests).
  int32_t SegmentOf(const TGuiControl* Control) const;

 private:
  struct TBadge {
    TGuiControl* Control = nullptr;
    TSprite* Sprite = nullptr;
    int32_t Segment = kPromptNone;
  };
  void Place(TBadge& Badge) const;
  std::vector<std::pair<TGuiControl*, TPadRole>> Roles;
  std::vector<TBadge> Badges;
  std::vector<TBadge> Scratch;
};

// The device whose prompts the player needs now.
TPromptDevice CurrentPromptDevice();
