// A controller on the real SDL path. The test runs the whole game in its own process, in a real
// window on a private X server, and plugs a virtual controller into SDL while the menu shows.
// SDL knows the controller only from the gamecontrollerdb.txt in the settings folder, as a
// player would add a mapping for a pad SDL has never seen. Its buttons are worked between
// frames as the screens react: the d-pad moves the focus, the south button opens the options
// and later the profiles screen, the east button closes the options, and pulling the
// controller out is noticed. The events are watched as the SDL backend delivers them.
#include <gtest/gtest.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/core/EngineRegister.h"
#include "frontend_support.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr int kFrameLimit = 60 * 30;  // the run closes itself after this, should it get stuck
constexpr int kPressGap = 12;         // frames between presses, time for the screens to answer

// A DualShock 4's ids, so that SDL calls the pad a PlayStation controller. The joystick type
// says nothing of a game controller: only the mapping file makes it one.
SDL_VirtualJoystickDesc PadDescription() {
  SDL_VirtualJoystickDesc Desc;
  SDL_zero(Desc);
  Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  Desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  Desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  Desc.vendor_id = 0x054c;
  Desc.product_id = 0x05c4;
  Desc.name = "Plotstead test pad";
  return Desc;
}

// Button n of the virtual device is the game controller's button n, axis n its axis n.
std::string MappingFor(const std::string& Guid) {
  return Guid +
         ",Plotstead test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
         "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,"
         "dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,"
         "platform:Linux,\n";
}

// The GUID SDL gives the virtual pad, found by plugging it in once before the game starts.
std::string PadGuid() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return "";
  SDL_VirtualJoystickDesc Desc = PadDescription();
  const int Index = SDL_JoystickAttachVirtualEx(&Desc);
  char Guid[64] = "";
  if (Index >= 0) {
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(Index), Guid, sizeof Guid);
    SDL_JoystickDetachVirtual(Index);
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return Guid;
}

std::string FormName() {
  return Gui && Gui->ActiveForm ? Gui->ActiveForm->Name : "";
}

std::string FocusName() {
  TGuiControl* Focus = Gui ? Gui->FocusedControl() : nullptr;
  return Focus ? Focus->Name : "";
}

// The screens are still: a form has the input, no transition runs and no dialog fades.
bool Settled() {
  return Gui && Gui->ActiveForm && !Gui->Transition && (!Gui->Dialog || Gui->Dialog->Ready);
}

// What the player does with the controller, one step after another. A step waits until its
// condition holds, then acts; a step that presses a button until its condition holds gives up
// after a few presses, and the run stops where it stuck.
class TPadPlayer {
 public:
  struct TStep {
    std::string What;                // for the failure message
    std::function<bool()> Done;      // the step is over
    std::function<void()> Act;       // done once when the step begins, may be empty
    int Button = -1;                 // pressed again and again until Done, -1 for none
  };

  void Add(TStep Step) { Steps.push_back(std::move(Step)); }

  // Called once at the end of every frame.
  void Frame() {
    ++Frames;
    if (Held >= 0) {
      SDL_JoystickSetVirtualButton(Pad, Held, SDL_RELEASED);
      Held = -1;
      LastPress = Frames;
    }
    if (Current >= Steps.size() || Frames < LastPress + kPressGap || !Settled()) return;
    Note(FormName() + ":" + FocusName());
    TStep& Step = Steps[Current];
    if (!Begun) {
      Begun = true;
      if (Step.Act) Step.Act();
    }
    if (Step.Done()) {
      ++Current;
      Begun = false;
      Presses = 0;
    } else if (Step.Button >= 0 && Pad && Presses++ < 6) {
      // Down in this frame's end, up at the next: the game sees one press.
      SDL_JoystickSetVirtualButton(Pad, Step.Button, SDL_PRESSED);
      Held = Step.Button;
    }
  }

  bool Finished() const { return Current >= Steps.size(); }
  std::string StuckAt() const { return Finished() ? "" : Steps[Current].What; }

  SDL_Joystick* Pad = nullptr;
  int DeviceIndex = -1;
  std::vector<std::string> Seen;  // form and focus, in the order they first showed

 private:
  void Note(const std::string& What) {
    if (Seen.empty() || Seen.back() != What) Seen.push_back(What);
  }

  std::vector<TStep> Steps;
  size_t Current = 0;
  bool Begun = false;
  int Presses = 0;
  int Held = -1;
  int Frames = 0, LastPress = 0;
};

// LeakSanitizer reports at exit what outside libraries still hold. SDL unloads the system's
// OpenGL driver before that, and what the driver held then shows without a library name, as if
// the game had leaked it. Every library loaded by the first frame is kept loaded to the end,
// so that only the game's own leaks are reported.
void KeepLoadedLibraries() {
  std::vector<std::string> Names;
  dl_iterate_phdr(
      [](dl_phdr_info* Info, size_t, void* Found) {
        if (Info->dlpi_name && Info->dlpi_name[0])
          static_cast<std::vector<std::string>*>(Found)->push_back(Info->dlpi_name);
        return 0;
      },
      &Names);
  for (const std::string& Name : Names) dlopen(Name.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

// The real SDL backend, watched: the controller events it delivers are kept, and the player
// acts between frames on the game's own thread.
class TWatchedSdlPlatform : public TSdlPlatform {
 public:
  TWatchedSdlPlatform(const TSdlOptions& Options, TPadPlayer& Player)
      : TSdlPlatform(Options), Player(Player) {}

  bool PollEvent(TPlatformEvent& Event) override {
    if (!TSdlPlatform::PollEvent(Event)) return false;
    if (Event.Kind >= TPlatformEventKind::PadAdded && Event.Kind <= TPlatformEventKind::PadAxisMoved)
      Delivered.push_back(Event);
    return true;
  }
  void EndFrame() override {
    TSdlPlatform::EndFrame();
    if (!LibrariesKept) KeepLoadedLibraries();
    LibrariesKept = true;
    Player.Frame();
  }

  bool Got(TPlatformEventKind Kind) const {
    for (const TPlatformEvent& Event : Delivered)
      if (Event.Kind == Kind) return true;
    return false;
  }

  std::vector<TPlatformEvent> Delivered;

 private:
  TPadPlayer& Player;
  bool LibrariesKept = false;
};

void PlugIn(TPadPlayer& Player) {
  SDL_VirtualJoystickDesc Desc = PadDescription();
  Player.DeviceIndex = SDL_JoystickAttachVirtualEx(&Desc);
  // The virtual device's buttons are set through a joystick handle of the test's own.
  if (Player.DeviceIndex >= 0) Player.Pad = SDL_JoystickOpen(Player.DeviceIndex);
}

void PullOut(TPadPlayer& Player) {
  if (Player.Pad) SDL_JoystickClose(Player.Pad);
  Player.Pad = nullptr;
  SDL_JoystickDetachVirtual(Player.DeviceIndex);
}

// Runs on the private X server, in the child process the test starts.
void PlayWithVirtualPad(const std::string& UserDir) {
  const std::string Guid = PadGuid();
  ASSERT_FALSE(Guid.empty()) << SDL_GetError();
  std::ofstream(UserDir + "gamecontrollerdb.txt") << MappingFor(Guid);

  TPadPlayer Player;
  SetUserDirOverride(UserDir);
  TWatchedSdlPlatform Backend(TSdlOptions{UserDir, kFrameLimit}, Player);
  TInputDevice DeviceAfterPress = TInputDevice::Mouse;
  TPadFamily FamilyAfterPress = TPadFamily::Unknown;
  bool FocusHiddenBeforePad = true;
  Player.Add({"reach the menu", [] { return FormName() == "Menu"; }, nullptr});
  Player.Add({"plug the pad in", [&] { return Backend.Got(TPlatformEventKind::PadAdded); },
              [&] {
                FocusHiddenBeforePad = FocusName().empty();
                PlugIn(Player);
              }});
  Player.Add({"move the focus down to Options", [] { return FocusName() == "Options"; }, nullptr,
              SDL_CONTROLLER_BUTTON_DPAD_DOWN});
  Player.Add({"open the options", [] { return Gui->Dialog && Gui->Dialog->Name == "Options"; },
              [&] {
                DeviceAfterPress = Input->LastDevice;
                FamilyAfterPress = Input->PadFamily;
              },
              SDL_CONTROLLER_BUTTON_A});
  Player.Add({"close the options", [] { return !Gui->Dialog && FormName() == "Menu"; }, nullptr,
              SDL_CONTROLLER_BUTTON_B});
  Player.Add({"move the focus up to the profiles link",
              [] { return FocusName() == "ToProfiles"; }, nullptr, SDL_CONTROLLER_BUTTON_DPAD_UP});
  Player.Add({"open the profiles screen", [] { return FormName() == "Profiles"; }, nullptr,
              SDL_CONTROLLER_BUTTON_A});
  Player.Add({"pull the pad out", [&] { return Backend.Got(TPlatformEventKind::PadRemoved); },
              [&] { PullOut(Player); }});
  Player.Add({"quit", [] { return true; }, [] { Quit = true; }});

  Platform = &Backend;
  const int Exit = RunProgram(TProgramOptions{});
  Platform = nullptr;

  std::string Trail;
  for (const std::string& S : Player.Seen) Trail += " " + S;
  EXPECT_EQ(Exit, ecSuccess);
  ASSERT_TRUE(Player.Finished()) << "stuck at: " << Player.StuckAt() << "\nseen:" << Trail;
  EXPECT_TRUE(FocusHiddenBeforePad) << "the highlight showed before any key or button";
  EXPECT_EQ(DeviceAfterPress, TInputDevice::Pad);
  EXPECT_EQ(FamilyAfterPress, TPadFamily::PlayStation);
  // The pad's first press shows the highlight on the menu's first button; each press after
  // it moves one button down.
  EXPECT_NE(Trail.find(" Menu:Campaign Menu:Sandbox Menu:Options"), std::string::npos) << Trail;

  ASSERT_FALSE(Backend.Delivered.empty());
  const TPlatformEvent& Added = Backend.Delivered.front();
  EXPECT_EQ(Added.Kind, TPlatformEventKind::PadAdded);
  EXPECT_EQ(Added.Family, TPadFamily::PlayStation);
  const TPlatformEvent& Removed = Backend.Delivered.back();
  EXPECT_EQ(Removed.Kind, TPlatformEventKind::PadRemoved);
  EXPECT_EQ(Removed.Pad, Added.Pad);
}

TEST(PadWindow, VirtualControllerMovesTheFocusAndActivatesControls) {
  if (const char* Folder = std::getenv("PLOTSTEAD_PAD_CHILD")) {
    PlayWithVirtualPad(Folder);
    return;
  }
  ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0)
      << "Xvfb is missing: scripts/test installs xvfb";
  TFrontEndRun Run;
  Run.WriteProfiles({"Bo"});
  Run.StartWindowed();
  const std::string Command =
      "PLOTSTEAD_PAD_CHILD='" + Run.UserDir() + "' PLOTSTEAD_DATA='" PLOTSTEAD_BIN_DIR
      "/' SDL_AUDIODRIVER=dummy '" PLOTSTEAD_SOURCE_DIR "/tests/support/with-xvfb.sh' 1280x800 /proc/" +
      std::to_string(getpid()) + "/exe --gtest_filter='PadWindow.*' </dev/null >'" +
      Run.Folder + "output.txt' 2>&1";
  const int Status = std::system(Command.c_str());
  const std::string Output = Run.Read(Run.Folder + "output.txt");
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Output;
  EXPECT_FALSE(std::filesystem::exists(Run.UserDir() + "Error.log"))
      << Run.Read(Run.UserDir() + "Error.log");
}

}  // namespace
