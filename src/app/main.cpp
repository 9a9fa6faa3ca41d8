/*
 * Entry point: parses the arguments, answers --help, --version and --check-data without making a
 * platform, and otherwise runs the game on a headless or windowed platform, returning RunProgram's
 * exit code.
 */
#include <iostream>
#include <memory>

#include "app/CheckData.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/core/EngineRegister.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

std::unique_ptr<TPlatform> MakePlatform(const TCommandLine& Options) {
  if (Options.Headless)
    return std::make_unique<THeadlessPlatform>(THeadlessOptions{Options.UserDir, Options.Frames});
  // A separate user folder is a separate session: its copy of the game may run beside the
  // player's own.
  return std::make_unique<TSdlPlatform>(TSdlOptions{Options.UserDir, Options.Frames});
}

}  // namespace

int main(int argc, char** argv) {
  TCommandLine Options;
  std::string Error;
  if (!ParseCommandLine(argc, argv, Options, Error)) {
    std::cerr << "plotstead: " << Error << "\n\n" << UsageText;
    // Exits with 2, the status the usage text gives for a bad command line.
    return ecBadScript;
  }
  // Help is checked first, so with both --help and --version only the usage is printed.
  if (Options.Help) {
    std::cout << UsageText;
    return ecSuccess;
  }
  if (Options.Version) {
    std::cout << VersionText();
    return ecSuccess;
  }
  // Set before the data check and the platform, so both use the chosen folder and language.
  if (!Options.UserDir.empty()) SetUserDirOverride(Options.UserDir);
  if (!Options.Language.empty()) SetLanguageOverride(Options.Language);
  if (Options.CheckData) return RunCheckData();
  std::unique_ptr<TPlatform> Backend = MakePlatform(Options);
  Platform = Backend.get();
  const int ExitCode = RunProgram(TProgramOptions{Options.ScriptFile, Options.OpenMission, Options.Trace});
  // Cleared while Backend still lives, so the global never points at a destroyed platform.
  Platform = nullptr;
  return ExitCode;
}
