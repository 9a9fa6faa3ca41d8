/*
 * Tests TSdlPlatform against SDL itself, using the dummy video driver and virtual joysticks, so no
 * display or device is needed. The fixture starts video through the platform and joysticks
 * directly, and it collects pad events by polling the platform until the queue is empty. The tests
 * attach, move and detach a virtual controller, feed a mappings path that may be missing or
 * unreadable, and push a raw text-input event to check that UTF-8 becomes one Char event per
 * character.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class SdlPadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver lets video start on a machine with no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Folder = std::filesystem::temp_directory_path() / ("plotstead-pads-" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
    int Width, Height;
    Made.DesktopSize(Width, Height);  // starts the video part, which delivers the events
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    std::filesystem::remove_all(Folder);
  }
  std::vector<TPlatformEvent> Events() {
    std::vector<TPlatformEvent> Taken;
    TPlatformEvent Event;
    while (Made.PollEvent(Event))
      if (Event.Kind >= TPlatformEventKind::PadAdded) Taken.push_back(Event);
    return Taken;
  }
  std::filesystem::path Folder;
  TSdlPlatform Made{TSdlOptions{}};
};

// A controller attached before the start arrives, presses and goes as events, by position.
TEST_F(SdlPadsTest, ControllersArrivePressAndGo) {
  // The virtual controller has 6 axes, 15 buttons and no hats; the call returns a device index,
  // which is not the instance id that events carry.
  const int Index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(Index, 0) << SDL_GetError();
  const std::string Mappings = (Folder / "gamecontrollerdb.txt").string();  // none there

  // A mappings file that does not exist still lets the controllers start, and the pad's family
  // then stays Unknown.
  ASSERT_TRUE(Made.StartControllers(Mappings)) << Made.LastError;
  std::vector<TPlatformEvent> Got = Events();
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].Kind, TPlatformEventKind::PadAdded);
  EXPECT_EQ(Got[0].Family, TPadFamily::Unknown);
  const int32_t Pad = Got[0].Pad;

  // The event's Pad value is the SDL instance id, so it finds the joystick again for driving its
  // inputs.
  SDL_Joystick* Stick = SDL_JoystickFromInstanceID(Pad);
  ASSERT_NE(Stick, nullptr);
  SDL_JoystickSetVirtualButton(Stick, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(Stick, 1, -32768);  // the left stick's y
  Got = Events();
  // The axis was set first and arrives first: axis 1 maps to kPadLeftY, and button 0 maps to
  // kPadA.
  ASSERT_EQ(Got.size(), 2u);
  EXPECT_EQ(Got[0].Kind, TPlatformEventKind::PadAxisMoved);
  EXPECT_EQ(Got[0].Axis, kPadLeftY);
  EXPECT_EQ(Got[0].AxisValue, -32768);
  EXPECT_EQ(Got[1].Kind, TPlatformEventKind::PadButtonPressed);
  EXPECT_EQ(Got[1].PadButton, kPadA);
  EXPECT_EQ(Got[1].Pad, Pad);

  SDL_JoystickDetachVirtual(Index);
  Got = Events();
  // Other pad events may come before the removal, so only the last one is checked.
  ASSERT_FALSE(Got.empty());
  EXPECT_EQ(Got.back().Kind, TPlatformEventKind::PadRemoved);
  EXPECT_EQ(Got.back().Pad, Pad);
}

TEST_F(SdlPadsTest, AMappingsFileThatCannotBeReadIsReported) {
  EXPECT_TRUE(Made.StartControllers((Folder / "missing.txt").string()));
  TSdlPlatform Other{TSdlOptions{}};
  std::filesystem::create_directories(Folder / "gamecontrollerdb.txt");
  // A directory in place of the mappings file cannot be read, so starting fails and says why in
  // LastError.
  EXPECT_FALSE(Other.StartControllers((Folder / "gamecontrollerdb.txt").string()));
  EXPECT_FALSE(Other.LastError.empty());
}

}  // namespace

// Typed text arrives from SDL as UTF-8 and reaches the game one whole character at a time.
using SdlTextTest = SdlPadsTest;

TEST_F(SdlTextTest, TypedTextArrivesAsWholeCharacters) {
  Made.SetTextInput(true);
  SDL_Event Typed{};
  Typed.type = SDL_TEXTINPUT;
  // snprintf keeps the copy within SDL's fixed text buffer; the expected result is four Char
  // events, one for each character.
  std::snprintf(Typed.text.text, sizeof Typed.text.text, "%s", "\xD0\x96\xC3\xAB\xE5\xB0\x8F!");
  ASSERT_EQ(SDL_PushEvent(&Typed), 1) << SDL_GetError();
  std::u32string Chars;
  TPlatformEvent Event;
  while (Made.PollEvent(Event))
    if (Event.Kind == TPlatformEventKind::Char) Chars += Event.Char;
  EXPECT_EQ(Chars, U"\u0416\u00EB\u5C0F!");
  Made.SetTextInput(false);
}
