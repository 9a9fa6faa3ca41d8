// The pad's parts that keep no global state: the stick's directions, the repeat of a held
// direction and the role of each button by family.
#include "engine/input/EngineInputPad.h"

#include <algorithm>

namespace {

// Direction numbers shared by the stick, the repeat and the d-pad. DirectionRole and HeldDPad
// index four-entry tables with them, so the order here must match those tables.
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

}  // namespace

// Each accepted axis change runs Decide at once, so Direction already reflects the new pair of
// values when Handle compares it with the direction held before the event.
void TPadStick::SetAxis(TPadAxis Axis, int16_t Value) {
  if (Axis == kPadLeftX)
    X = Value;
  else if (Axis == kPadLeftY)
    Y = Value;
  else
    return;
  Decide();
}

void TPadStick::Reset() {
  X = Y = 0;
  Held = kNoDirection;
}

// The stick's y grows downwards, as the screen's does.
int32_t TPadStick::Along(int Direction) const {
  switch (Direction) {
    case kUp: return Y < 0 ? -Y : 0;
    case kDown: return Y > 0 ? Y : 0;
    case kLeft: return X < 0 ? -X : 0;
    case kRight: return X > 0 ? X : 0;
    default: return 0;
  }
}

void TPadStick::Decide() {
  // Ties go vertical: with X = 12000 and Y = -12000 the magnitudes are equal, Horizontal is false
  // and Strongest is up.
  const bool Horizontal = (X < 0 ? -X : X) > (Y < 0 ? -Y : Y);
  const int Strongest = Horizontal ? (X < 0 ? kLeft : kRight) : (Y < 0 ? kUp : kDown);
  const bool StrongestEngaged = Along(Strongest) >= kEngage;
  // A held direction survives while its own axis stays beyond the dead zone, even below kEngage.
  // For example, held right with X = 12000 stays right. It gives way only to a different, engaged
  // and larger direction: X = 12000 with Y = 20000 turns it to down.
  if (Held != kNoDirection && Along(Held) > kDeadZone) {
    if (Strongest != Held && StrongestEngaged && Along(Strongest) > Along(Held)) Held = Strongest;
    return;
  }
  // Reached when nothing is held or the held axis is back inside the dead zone. A new direction
  // needs kEngage here, not just the dead zone.
  Held = StrongestEngaged ? Strongest : kNoDirection;
}

// Fresh makes the next Update return nothing, because the caller has already stepped for this
// press. The first delay counts from the update after that.
void TPadRepeat::Press(int Direction) {
  Current = Direction;
  Fresh = true;
  Elapsed = 0;
  NextStep = kFirstDelay;
}

// Frame times add up with rounding errors (24 frames of 1/60 s come to a hair under 0.4 s in
// single precision), so a step falls due a tenth of a millisecond early rather than one
// frame late.
int TPadRepeat::Update(int HeldDirection, float FrameTime) {
  // Any change of held direction, including a release to kNoDirection, restarts the timer and
  // steps at once in the new direction. Fresh is cleared because the step is returned here rather
  // than by the caller.
  if (HeldDirection != Current) {
    Press(HeldDirection);
    Fresh = false;
    return HeldDirection;
  }
  if (Current == kNoDirection) return kNoDirection;
  if (Fresh) {
    Fresh = false;
    return kNoDirection;
  }
  Elapsed += FrameTime;
  // With 1/60 s frames, Elapsed reaches a hair under 0.4 on the 24th frame. The 1e-4 slack lets
  // the first repeat fire on that frame.
  if (Elapsed + 1e-4f < NextStep) return kNoDirection;
  // Steps fall due at 0.4, 0.5, 0.6 ... seconds after the press, not after the previous step.
  NextStep += kInterval;
  // After a long frame the repeat goes on from now, instead of catching up with a burst.
  if (NextStep < Elapsed) NextStep = Elapsed + kInterval;
  return Current;
}

// A Nintendo family only swaps the roles of the two lower face buttons. Every other family,
// Unknown included, confirms with the south button.
TPadRole PadButtonRole(TPadFamily Family, TPadButton Button) {
  const bool Nintendo = Family == TPadFamily::Nintendo;
  switch (Button) {
    case kPadA: return Nintendo ? TPadRole::Back : TPadRole::Confirm;
    case kPadB: return Nintendo ? TPadRole::Confirm : TPadRole::Back;
    case kPadStart: return TPadRole::Pause;
    case kPadBack: return TPadRole::Help;
    case kPadLeftShoulder: return TPadRole::PagePrevious;
    case kPadRightShoulder: return TPadRole::PageNext;
    case kPadDpUp: return TPadRole::Up;
    case kPadDpDown: return TPadRole::Down;
    case kPadDpLeft: return TPadRole::Left;
    case kPadDpRight: return TPadRole::Right;
    default: return TPadRole::None;
  }
}

// The on-screen keyboard roles use fixed buttons whatever the family. Any other role searches
// PadButtonRole and returns the lowest-numbered match; for example, Confirm on a Nintendo pad
// gives kPadB.
TPadButton PadRoleButton(TPadFamily Family, TPadRole Role) {
  switch (Role) {
    case TPadRole::Delete: return kPadX;
    case TPadRole::Shift: return kPadY;
    case TPadRole::Done: return kPadStart;
    case TPadRole::None: return kPadButtonCount;
    default: break;
  }
  for (int Button = 0; Button < kPadButtonCount; ++Button)
    if (PadButtonRole(Family, TPadButton(Button)) == Role) return TPadButton(Button);
  return kPadButtonCount;
}

namespace {

int DPadDirection(TPadButton Button) {
  switch (Button) {
    case kPadDpUp: return kUp;
    case kPadDpDown: return kDown;
    case kPadDpLeft: return kLeft;
    case kPadDpRight: return kRight;
    default: return kNoDirection;
  }
}

TPadRole DirectionRole(int Direction) {
  static const TPadRole Roles[4] = {TPadRole::Up, TPadRole::Down, TPadRole::Left, TPadRole::Right};
  return Direction == kNoDirection ? TPadRole::None : Roles[Direction];
}

// Keeps each role once per frame, so two pads pushing up, or a d-pad and a stick both pushing up,
// add a single Up.
void AddRole(std::vector<TPadRole>& Roles, TPadRole Role) {
  if (Role == TPadRole::None) return;
  for (TPadRole Existing : Roles)
    if (Existing == Role) return;
  Roles.push_back(Role);
}

}  // namespace

// A pad the platform never announced (its added event came before the game listened) is
// taken as one of unknown family.
TPadInput::TPad& TPadInput::Find(int32_t Id) {
  // An unknown id appends a pad. This may reallocate Pads, so a TPad reference must not be held
  // across another call that can add one.
  for (TPad& Pad : Pads)
    if (Pad.Id == Id) return Pad;
  Pads.emplace_back();
  Pads.back().Id = Id;
  return Pads.back();
}

bool TPadInput::Handle(const TPlatformEvent& Event) {
  switch (Event.Kind) {
    case TPlatformEventKind::PadAdded:
      // An added event for a pad already known only updates its family.
      Find(Event.Pad).Family = Event.Family;
      return false;
    case TPlatformEventKind::PadRemoved: {
      const auto Gone = std::find_if(Pads.begin(), Pads.end(),
                                     [&](const TPad& Pad) { return Pad.Id == Event.Pad; });
      // A removal for an id not in Pads is ignored and does not report Removed.
      if (Gone != Pads.end()) {
        Pads.erase(Gone);
        RemovedSinceUpdate = true;
      }
      return false;
    }
    case TPlatformEventKind::PadButtonPressed: {
      // Out-of-range buttons are dropped before they can index Held.
      if (Event.PadButton < 0 || Event.PadButton >= kPadButtonCount) return false;
      TPad& Pad = Find(Event.Pad);
      Pad.Held[Event.PadButton] = true;
      if (DPadDirection(Event.PadButton) != kNoDirection) Pad.LastDPad = DPadDirection(Event.PadButton);
      // Queued rather than acted on, so a press released before the next Update still counts once
      // there.
      Presses.emplace_back(Pad.Id, Event.PadButton);
      Family = Pad.Family;
      return true;
    }
    case TPlatformEventKind::PadButtonReleased:
      if (Event.PadButton < 0 || Event.PadButton >= kPadButtonCount) return false;
      Find(Event.Pad).Held[Event.PadButton] = false;
      return false;
    case TPlatformEventKind::PadAxisMoved: {
      TPad& Pad = Find(Event.Pad);
      const int Before = Pad.Stick.Direction();
      Pad.Stick.SetAxis(Event.Axis, Event.AxisValue);
      // Only a newly engaged direction counts as use. Movement inside the dead zone, holding
      // steady, or returning to centre all give false.
      const bool Pushed = Pad.Stick.Direction() != kNoDirection && Pad.Stick.Direction() != Before;
      if (Pushed) Family = Pad.Family;
      return Pushed;
    }
    default:
      return false;
  }
}

// The d-pad direction pressed last while it is still held, else any other one held.
int TPadInput::HeldDPad(const TPad& Pad) const {
  static const TPadButton Buttons[4] = {kPadDpUp, kPadDpDown, kPadDpLeft, kPadDpRight};
  if (Pad.LastDPad != kNoDirection && Pad.Held[Buttons[Pad.LastDPad]]) return Pad.LastDPad;
  for (int Direction = 0; Direction < 4; ++Direction)
    if (Pad.Held[Buttons[Direction]]) return Direction;
  return kNoDirection;
}

void TPadInput::Update(float FrameTime, TFrame& Frame) {
  Frame = TFrame();
  // If the pad was removed after pressing, the last-used Family picks the role and no repeat is
  // restarted.
  for (const auto& [Id, Button] : Presses) {
    Frame.Pressed[Button] = true;
    TPad* Pad = nullptr;
    for (TPad& Each : Pads)
      if (Each.Id == Id) Pad = &Each;
    const TPadFamily PadFamily = Pad ? Pad->Family : Family;
    const int Direction = DPadDirection(Button);
    // The restarted repeat is Fresh, so its Update below adds nothing for this press. If the
    // button was already released, it resets to kNoDirection instead.
    if (Direction != kNoDirection && Pad) Pad->DPadRepeat.Press(Direction);
    AddRole(Frame.Roles, PadButtonRole(PadFamily, Button));
  }
  Presses.clear();
  for (TPad& Pad : Pads) {
    // The d-pad and the stick repeat independently, on each pad.
    AddRole(Frame.Roles, DirectionRole(Pad.DPadRepeat.Update(HeldDPad(Pad), FrameTime)));
    AddRole(Frame.Roles, DirectionRole(Pad.StickRepeat.Update(Pad.Stick.Direction(), FrameTime)));
  }
  Frame.Removed = RemovedSinceUpdate;
  RemovedSinceUpdate = false;
}
