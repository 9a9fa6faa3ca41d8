// Arbitrary text as a headless script: it either fails with the line it stopped at, or plays
// to its end within the frame limit, holding only the keys and characters the script names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  std::vector<TScriptCommand> Commands;
  try {
    Commands = ParseScript(Text);
  } catch (const TScriptError& Error) {
    if (Error.Line < 1) std::abort();  // a script's errors always name a line
    return 0;
  }
  constexpr int FrameLimit = 5000;
  TScriptPlayer Player;
  Player.LimitFrames(FrameLimit);
  Player.Start(Commands);
  while (!Player.QuitRequested()) {
    Player.BeginFrame();
    int X = 0, Y = 0;
    LayoutToClient(Player.CursorX(), Player.CursorY(), 1468, 918, X, Y);
    for (char C : Player.TakeTypedText())
      if (C == '\0') std::abort();  // the line editor never receives a zero byte
    Player.EndFrame();
    if (Player.FramesRun() > FrameLimit + 1) std::abort();
  }
  return 0;
}
