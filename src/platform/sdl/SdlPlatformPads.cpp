// Game controllers through SDL's game-controller layer: every attached controller is opened,
// whatever its number, and its buttons and axes arrive as positional events.
#include <SDL.h>

#include <filesystem>

#include "platform/sdl/SdlPlatform.h"

namespace {

TPadFamily FamilyOf(SDL_GameController* Controller) {
  switch (SDL_GameControllerGetType(Controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return TPadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return TPadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return TPadFamily::Nintendo;
    default:
      return TPadFamily::Unknown;
  }
}

// SDL's buttons and axes come in the same order as the game's.
static_assert(int(SDL_CONTROLLER_BUTTON_A) == int(kPadA) &&
              int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) == int(kPadDpRight));
static_assert(int(SDL_CONTROLLER_AXIS_LEFTX) == int(kPadLeftX) &&
              int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) == int(kPadRightTrigger));

}  // namespace

bool TSdlPlatform::StartControllers(const std::string& MappingsFile) {
  if (PadsStarted) return true;
  // The controller layer reads SDL_GAMECONTROLLERCONFIG itself as it starts. A machine
  // without controller support plays on with the keyboard and the mouse.
  // Buttons by position on every pad (south is A), also on Nintendo pads, where SDL would
  // otherwise report the labels; the game chooses confirm and back by the pad's family.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return true;
  PadsStarted = true;
  std::error_code Error;
  if (MappingsFile.empty() || !std::filesystem::exists(MappingsFile, Error)) return true;
  // SDL would take a folder's size for the file's and ask for an impossible buffer.
  if (!std::filesystem::is_regular_file(MappingsFile, Error)) {
    LastError = "not a file";
    return false;
  }
  // Controllers already attached announce themselves afterwards, so they are opened with
  // these mappings too.
  if (SDL_GameControllerAddMappingsFromFile(MappingsFile.c_str()) >= 0) return true;
  LastError = SDL_GetError();
  return false;
}

void TSdlPlatform::OpenPad(int DeviceIndex) {
  SDL_GameController* Controller = SDL_GameControllerOpen(DeviceIndex);
  if (!Controller) return;
  const int32_t Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
  // A controller that SDL announces twice (a new mapping for it) stays open once.
  if (Pads.count(Id)) {
    SDL_GameControllerClose(Controller);
    return;
  }
  Pads[Id] = {Controller, FamilyOf(Controller)};
  TPlatformEvent Event;
  Event.Kind = TPlatformEventKind::PadAdded;
  Event.Pad = Id;
  Event.Family = Pads[Id].Family;
  PushEvent(Event);
}

void TSdlPlatform::ClosePad(int32_t InstanceId) {
  auto Found = Pads.find(InstanceId);
  if (Found == Pads.end()) return;
  TPlatformEvent Event;
  Event.Kind = TPlatformEventKind::PadRemoved;
  Event.Pad = InstanceId;
  Event.Family = Found->second.Family;
  SDL_GameControllerClose(Found->second.Controller);
  Pads.erase(Found);
  PushEvent(Event);
}

void TSdlPlatform::CloseAllPads() {
  for (auto& [Id, Open] : Pads) SDL_GameControllerClose(Open.Controller);
  Pads.clear();
  if (PadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  PadsStarted = false;
}

void TSdlPlatform::TranslatePad(const SDL_Event& Native) {
  TPlatformEvent Event;
  switch (Native.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(Native.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(Native.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!Pads.count(Native.cbutton.which) || Native.cbutton.button >= kPadButtonCount) return;
      Event.Kind = Native.type == SDL_CONTROLLERBUTTONDOWN ? TPlatformEventKind::PadButtonPressed
                                                           : TPlatformEventKind::PadButtonReleased;
      Event.Pad = Native.cbutton.which;
      Event.PadButton = TPadButton(Native.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (!Pads.count(Native.caxis.which) || Native.caxis.axis >= kPadAxisCount) return;
      Event.Kind = TPlatformEventKind::PadAxisMoved;
      Event.Pad = Native.caxis.which;
      Event.Axis = TPadAxis(Native.caxis.axis);
      Event.AxisValue = Native.caxis.value;
      break;
    default:
      return;
  }
  Event.Family = Pads[Event.Pad].Family;
  PushEvent(Event);
}
