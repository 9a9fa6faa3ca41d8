// The controller side of input: how a pad's buttons, d-pad and left stick become the
// navigation commands of a frame. The pieces here hold no global state, so each is tested
// on its own on the virtual clock; TInput::HandlePadEvent and TInput::UpdatePad put them
// together for every attached pad.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Platform.h"

// A direction of the focus: 0 up, 1 down, 2 left, 3 right (the order of the first four
// navigation commands), or kNoDirection.
constexpr int kNoDirection = -1;

// The left stick as four directions. A stick resting inside the dead zone (30 % of its
// travel) never moves the focus; a direction engages once its axis passes 50 % and holds
// until the axis falls back inside the dead zone, so a stick held near one threshold does
// not chatter. When both axes are out, the larger one decides, and the held direction only
// gives way to the other axis once that one is engaged and larger.
class TPadStick {
 public:
  static constexpr int32_t kDeadZone = 9830;   // 0.3 of 32767
  static constexpr int32_t kEngage = 16384;    // 0.5 of 32767

  // Only the left stick's axes count; every other axis is ignored.
  void SetAxis(TPadAxis Axis, int16_t Value);
  int Direction() const { return Held; }
  void Reset();

 private:
  int32_t Along(int Direction) const;  // how far the stick points that way, 0 if not
  void Decide();

  int32_t X = 0, Y = 0;
  int Held = kNoDirection;
};

// A direction held down steps once when it goes down, and again after kFirstDelay and then
// every kInterval while it stays down, counted in frame time (the game's virtual clock).
class TPadRepeat {
 public:
  static constexpr float kFirstDelay = 0.4f;
  static constexpr float kInterval = 0.1f;

  // A press seen as an event: the step it makes is the caller's; the repeat starts over.
  void Press(int Direction);
  // Once per frame with the direction held now; returns the direction to step in this frame,
  // or kNoDirection.
  int Update(int HeldDirection, float FrameTime);

 private:
  int Current = kNoDirection;
  bool Fresh = false;  // pressed since the last update, which makes no time count yet
  float Elapsed = 0;
  float NextStep = kFirstDelay;
};

// What a button does in menus, by the conventions of each family: confirm and back are the
// south and east buttons on Xbox-style and PlayStation pads, and the buttons labelled A and B
// on Nintendo pads, which sit east and south. Buttons are positional (kPadA is south).
// The on-screen keyboard adds three of its own: delete on the west face button, shift on the
// north one, done on Start.
enum class TPadRole {
  None, Confirm, Back, Pause, Help, PageNext, PagePrevious, Up, Down, Left, Right,
  Delete, Shift, Done
};
TPadRole PadButtonRole(TPadFamily Family, TPadButton Button);
// The button that plays a role on a pad of that family; kPadButtonCount when none does.
TPadButton PadRoleButton(TPadFamily Family, TPadRole Role);

// Every attached pad's buttons and stick, and what came from them since the last frame.
// Events are taken as they arrive; Update turns them into the frame's presses and roles, so a
// press and release between two frames still counts once.
class TPadInput {
 public:
  struct TFrame {
    bool Pressed[kPadButtonCount] = {};  // buttons that went down since the last frame
    std::vector<TPadRole> Roles;         // what they and the held directions do in this frame
    bool Removed = false;                // a pad was taken away since the last frame
  };

  // True when the event is the player using a pad: a button pressed, or the stick pushed
  // out of its dead zone far enough to move the focus.
  bool Handle(const TPlatformEvent& Event);
  void Update(float FrameTime, TFrame& Frame);
  bool Empty() const { return Pads.empty(); }

  TPadFamily Family = TPadFamily::Unknown;  // of the pad used last

 private:
  struct TPad {
    int32_t Id = 0;
    TPadFamily Family = TPadFamily::Unknown;
    bool Held[kPadButtonCount] = {};
    int LastDPad = kNoDirection;  // the d-pad direction pressed last, while it is held
    TPadStick Stick;
    TPadRepeat DPadRepeat, StickRepeat;
  };
  TPad& Find(int32_t Id);
  int HeldDPad(const TPad& Pad) const;

  std::vector<TPad> Pads;
  std::vector<std::pair<int32_t, TPadButton>> Presses;  // pad id and button, in order
  bool RemovedSinceUpdate = false;
};
