/*
 * Turns a device, pad family and role into a segment index of the prompt texture. A pad role goes
 * through the button its family binds to that role, a keyboard role goes to a fixed key cap, and
 * any other device gets none.
 */
#include "engine/gui/EngineGuiPrompts.h"

float PromptAspect(int32_t Segment) {
  // Every segment from the first key cap upward is wide, while pad pictures, the d-pad and
  // kPromptNone all count as square.
  return Segment >= kPromptFirstKey ? kPromptKeyAspect : 1.0f;
}

int32_t PadButtonPrompt(TPadFamily Family, TPadButton Button) {
  int32_t Picture;
  switch (Button) {
    case kPadA: Picture = ppSouth; break;
    case kPadB: Picture = ppEast; break;
    case kPadX: Picture = ppWest; break;
    case kPadY: Picture = ppNorth; break;
    case kPadStart: Picture = ppStart; break;
    case kPadBack: Picture = ppBack; break;
    case kPadLeftShoulder: Picture = ppLeftShoulder; break;
    case kPadRightShoulder: Picture = ppRightShoulder; break;
    case kPadDpUp:
    case kPadDpDown:
    case kPadDpLeft:
    case kPadDpRight: return kPromptDPad;
    default: return kPromptNone;
  }
  // Each family owns a block of eight, so Y on family 2 gives 2 * 8 + 3 = 19.
  return static_cast<int32_t>(Family) * ppPerFamily + Picture;
}

namespace {

int32_t KeyPrompt(TPadRole Role) {
  switch (Role) {
    case TPadRole::Confirm:
    case TPadRole::Done: return kPromptFirstKey + pkEnter;
    case TPadRole::Back: return kPromptFirstKey + pkEscape;
    case TPadRole::Help: return kPromptFirstKey + pkF1;
    case TPadRole::Pause: return kPromptFirstKey + pkPause;
    default: return kPromptNone;
  }
}

}  // namespace

int32_t RolePrompt(TPromptDevice Device, TPadFamily Family, TPadRole Role) {
  switch (Device) {
    case TPromptDevice::Keyboard: return KeyPrompt(Role);
    case TPromptDevice::Pad: {
      const TPadButton Button = PadRoleButton(Family, Role);
      return Button == kPadButtonCount ? kPromptNone : PadButtonPrompt(Family, Button);
    }
    default: return kPromptNone;
  }
}
