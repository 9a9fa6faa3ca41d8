// Saving frames: F12 in the game window, and the frames a headless script asks for.
#include <ctime>
#include <filesystem>

#include "engine/input/EngineInput.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "platform/Platform.h"

// Creates the folder, ignoring failure through the error code, and names the file after the local
// time to the second. If that name exists, " (2)", " (3)" and so on are tried until one is free.
std::string NextScreenshotPath() {
  const std::string Folder = UserFolder + "Screenshots/";
  std::error_code Error;
  std::filesystem::create_directories(Folder, Error);
  std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  char Stamp[32];
  std::strftime(Stamp, sizeof(Stamp), "%Y-%m-%d %H-%M-%S", &Local);
  std::string Path = Folder + "Plotstead " + Stamp + ".png";
  for (int Copy = 2; std::filesystem::exists(Path, Error); ++Copy)
    Path = Folder + "Plotstead " + Stamp + " (" + std::to_string(Copy) + ").png";
  return Path;
}

// F12 counts each press once, however short, from the input of this frame.
void TRenderer::TakeScreenshotIfAsked() {
  // Cleared every frame, so ReportScreenshot only speaks of a request made in this frame.
  ScreenshotPath.clear();
  ScreenshotByKey = false;
  if (!Platform) return;
  // A script's pending path comes first; an F12 press outside headless mode replaces it.
  ScreenshotPath = Platform->PendingScreenshot();
  if (!Platform->IsHeadless() && Input && Input->KeyWentDown(kKeyF12)) {
    ScreenshotPath = NextScreenshotPath();
    ScreenshotByKey = true;
  }
  if (!ScreenshotPath.empty()) Device->RequestScreenshot(ScreenshotPath);
}

void TRenderer::ReportScreenshot() {
  if (ScreenshotPath.empty()) return;
  // Only an F12 picture that saved without error is kept for TakeSavedScreenshot, and the device's
  // error is cleared either way.
  if (!Device->LastScreenshotError.empty())
    LogError("Failed to save screenshot \"" + ScreenshotPath + "\" (" +
             Device->LastScreenshotError + ")");
  else if (ScreenshotByKey)
    SavedByKey = ScreenshotPath;
  Device->LastScreenshotError.clear();
  ScreenshotPath.clear();
}

std::string TRenderer::TakeSavedScreenshot() {
  std::string Saved;
  // Swapping hands the path out once and leaves it empty for the next call.
  Saved.swap(SavedByKey);
  return Saved;
}
