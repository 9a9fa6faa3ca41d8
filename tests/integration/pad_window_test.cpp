// A controller on the real SDL path: the test attaches a virtual game controller to SDL (with
// a mapping in the settings folder's gamecontrollerdb.txt, as a player would add one), runs
// the whole game in its own process in a real window on a private X server, and works the
// controller's buttons from SDL's joystick update as the screens react: the d-pad moves the
// focus on the menu, the south button opens the options, the east button closes them, and
// the quit question is answered with the south button, which ends the game.
#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/EngineGui.h"
#include "engine/EngineRegister.h"
#include "frontend_support.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr int kFrameLimit = 60 * 60;  // a minute at most; the run ends itself much sooner

// What the controller does next, decided from what the screens show at each joystick update.
class TPadDriver {
 public:
  explicit TPadDriver(SDL_Joystick* Pad) : Pad(Pad) {}

  // SDL updates the joystick whenever it looks for events, several times a frame; a press is
  // held for 50 ms and the next one comes 300 ms after it, time for the screens to answer.
  void Step() {
    const uint64_t Now = SDL_GetTicks64();
    if (Held >= 0 && Now >= Since + 50) {
      SDL_JoystickSetVirtualButton(Pad, Held, 0);
      Held = -1;
    }
    if (Held >= 0 || Now < Since + 300) return;
    if (!Gui || !Gui->ActiveForm) return;
    const std::string Screen = Gui->ActiveForm->Name;
    TGuiControl* Focus = Gui->FocusedControl();
    const std::string Focused = Focus ? Focus->Name : "";
    Note(Screen + ":" + Focused);
    // Down until the options have the focus, open them, close them with back, then down to
    // Quit and yes to the question.
    if (Screen == "Menu" && (Stage == 0 || Stage == 2)) {
      const bool There = Focused == (Stage == 0 ? "Options" : "Quit");
      if (There) ++Stage;
      Press(There ? kPadA : kPadDpDown);
    } else if ((Screen == "Options" && Stage == 1) || (Screen == "Query" && Stage == 3)) {
      Press(Stage++ == 1 ? kPadB : kPadA);
    }
  }

  std::vector<std::string> Seen;  // each screen and focus in the order they first showed
  int Stage = 0;
  int Presses = 0;

 private:
  void Note(const std::string& What) {
    if (Seen.empty() || Seen.back() != What) Seen.push_back(What);
  }
  void Press(int Button) {
    if (++Presses > 40) return;  // a focus that never arrives fails below, not here
    SDL_JoystickSetVirtualButton(Pad, Button, 1);
    Held = Button;
    Since = SDL_GetTicks64();
  }

  SDL_Joystick* Pad;
  int Held = -1;
  uint64_t Since = 0;
};

TPadDriver* Driver = nullptr;

void UpdatePad(void*) {
  if (Driver) Driver->Step();
}

// The game in this process, in a real window, with a virtual Xbox-style controller attached
// before it starts. Runs inside xvfb-run; returns a failure text, empty when all went well.
std::string PlayWithVirtualPad(const std::string& UserDir, std::vector<std::string>& Seen) {
  if (SDL_Init(SDL_INIT_JOYSTICK) != 0) return std::string("SDL_Init: ") + SDL_GetError();
  SDL_VirtualJoystickDesc Desc;
  SDL_zero(Desc);
  Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  Desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  Desc.vendor_id = 0x045e;  // an Xbox 360 pad's ids, so SDL calls it an Xbox controller
  Desc.product_id = 0x028e;
  Desc.name = "Plotstead test pad";
  Desc.Update = UpdatePad;
  const int Index = SDL_JoystickAttachVirtualEx(&Desc);
  if (Index < 0) return std::string("SDL_JoystickAttachVirtualEx: ") + SDL_GetError();
  char Guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(Index), Guid, sizeof Guid);
  // Button n of the virtual device is the game controller's button n, axis n its axis n.
  std::ofstream(UserDir + "gamecontrollerdb.txt")
      << Guid << ",Plotstead test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,"
      << "leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,"
      << "dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,"
      << "righttrigger:a5,platform:Linux,\n";
  SDL_Joystick* Pad = SDL_JoystickOpen(Index);
  if (!Pad) return std::string("SDL_JoystickOpen: ") + SDL_GetError();
  TPadDriver Steps(Pad);
  Driver = &Steps;

  SetUserDirOverride(UserDir);
  TSdlPlatform Backend(TSdlOptions{UserDir, kFrameLimit});
  Platform = &Backend;
  const int Exit = RunProgram(TProgramOptions{});
  Platform = nullptr;
  Driver = nullptr;
  Seen = Steps.Seen;
  if (Exit != ecSuccess) return "the game ended with " + std::to_string(Exit);
  if (Steps.Stage != 4) return "the controller got no further than step " + std::to_string(Steps.Stage);
  return "";
}

TEST(PadWindow, VirtualControllerMovesTheFocusAndActivatesControls) {
  if (const char* Folder = std::getenv("PLOTSTEAD_PAD_CHILD")) {
    std::vector<std::string> Seen;
    const std::string Failure = PlayWithVirtualPad(Folder, Seen);
    std::string Trail;
    for (const std::string& S : Seen) Trail += " " + S;
    ASSERT_EQ(Failure, "") << "seen:" << Trail;
    return;
  }
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null"), 0)
      << "xvfb-run is missing: scripts/test installs xvfb";
  TFrontEndRun Run;
  Run.StartWindowed();
  const std::string Command =
      "PLOTSTEAD_PAD_CHILD='" + Run.UserDir() + "' PLOTSTEAD_DATA='" PLOTSTEAD_BIN_DIR
      "/' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x800x24' /proc/" +
      std::to_string(getpid()) + "/exe --gtest_filter='PadWindow.*' >'" + Run.Folder +
      "output.txt' 2>&1";
  const int Status = std::system(Command.c_str());
  const std::string Output = Run.Read(Run.Folder + "output.txt");
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Output;
}

}  // namespace
