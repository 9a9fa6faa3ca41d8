/*
 * Turns the program's arguments into a TCommandLine, and holds the texts printed for --help and
 * --version. ParseCommandLine walks the arguments once, from index 1. It sets a flag for each
 * switch and takes the next argument as the value of each option that has one. It stops at the
 * first argument it cannot use and leaves a one-line Error. After the walk it rejects the
 * combinations that cannot work, and ParseCount reads the numbers of both --frames and
 * --open-mission.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <string_view>

#include "screens/OrmelGuiDialogAbout.h"

const char* const UsageText =
    "Usage: plotstead [OPTION]...\n"
    "Plays Plotstead. Without options the game opens its window.\n"
    "\n"
    "  --headless        run without a window, on a virtual clock of 1/60 s per frame\n"
    "  --user-dir DIR    keep settings, saves and the error log in DIR\n"
    "  --frames N        end the run after N frames\n"
    "  --script FILE     play FILE instead of reading the keyboard and the mouse\n"
    "  --language NAME   play in the language of folder NAME (German, French, ...) for this\n"
    "                    run only; the language chosen in Options stays as it is\n"
    "  --check-data      load every texture, font, path and sound and report the failures\n"
    "  --open-mission N  (test runs with --script) start on scenario N (1..48) of the current\n"
    "                    profile, continuing its mission of that scenario when it has one\n"
    "  --trace           print each screen or dialog that takes the input, each move of the\n"
    "                    focus and each control the keyboard or a controller activates, one\n"
    "                    line each, on the standard output\n"
    "  --version         show the version and the licence\n"
    "  --help            show this text\n"
    "\n"
    "A headless run needs --frames or --script. Exit status: 0 when the game ended normally,\n"
    "1 when it failed (the reason is in Error.log; for --check-data, when any file failed to "
    "load),\n"
    "2 for a bad command line or script.\n";

std::string VersionText() {
  return std::string("plotstead ") + GameVersion +
         "\n"
         "Copyright (C) 2026 Hollowmere\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

namespace {

// Accepts only plain decimal digits, so a sign, a space or an empty value fails. At most 9 digits
// keeps std::stoi inside int: 999999999 fits, while "1234567890" is refused instead of
// overflowing. Value is left as it was on failure.
bool ParseCount(const std::string& Text, int& Value) {
  if (Text.empty() || Text.size() > 9) return false;
  for (char C : Text)
    if (!std::isdigit(static_cast<unsigned char>(C))) return false;
  Value = std::stoi(Text);
  return true;
}

}  // namespace

bool ParseCommandLine(int ArgumentCount, const char* const* Arguments, TCommandLine& Result,
                      std::string& Error) {
  // Starts from the defaults, so nothing Result held before survives and an option not given keeps
  // its default, such as Frames -1 or OpenMission 0.
  Result = TCommandLine();
  for (int i = 1; i < ArgumentCount; ++i) {
    const std::string_view Option = Arguments[i];
    const bool TakesValue = Option == "--user-dir" || Option == "--frames" ||
                            Option == "--script" || Option == "--open-mission" ||
                            Option == "--language";
    // Checked before any option is matched, so a value-taking option given last fails here and the
    // ++i below never reads past the end. A value may itself look like an option: "--frames
    // --trace" takes "--trace" as the count and fails in ParseCount.
    if (TakesValue && i + 1 >= ArgumentCount) {
      Error = std::string(Option) + " needs a value";
      return false;
    }
    if (Option == "--trace") {
      Result.Trace = true;
    } else if (Option == "--headless") {
      Result.Headless = true;
    } else if (Option == "--check-data") {
      Result.CheckData = true;
    } else if (Option == "--help" || Option == "-h") {
      Result.Help = true;
    } else if (Option == "--version") {
      Result.Version = true;
    } else if (Option == "--user-dir") {
      // A repeated option overwrites the earlier value, so the last one wins.
      Result.UserDir = Arguments[++i];
      if (Result.UserDir.empty()) {
        Error = "--user-dir needs a folder";
        return false;
      }
    } else if (Option == "--language") {
      Result.Language = Arguments[++i];
      if (Result.Language.empty()) {
        Error = "--language needs the name of a language folder";
        return false;
      }
    } else if (Option == "--script") {
      Result.ScriptFile = Arguments[++i];
    } else if (Option == "--frames") {
      if (!ParseCount(Arguments[++i], Result.Frames)) {
        Error =
            "--frames needs a whole number of frames, not \"" + std::string(Arguments[i]) + "\"";
        return false;
      }
    } else if (Option == "--open-mission") {
      // ParseCount alone would take 0 or 99; the range test keeps 1..48, and refusing 0 leaves 0
      // meaning the menu.
      if (!ParseCount(Arguments[++i], Result.OpenMission) || Result.OpenMission < 1 ||
          Result.OpenMission > 48) {
        Error = "--open-mission needs a scenario 1..48, not \"" + std::string(Arguments[i]) + "\"";
        return false;
      }
    } else {
      Error = "unknown option \"" + std::string(Option) + "\"";
      return false;
    }
  }
  // Help, Version and CheckData lift this rule because main acts on them before any frame runs:
  // "--headless --version" prints the version instead of failing.
  if (Result.Headless && Result.Frames < 0 && Result.ScriptFile.empty() && !Result.Help &&
      !Result.Version && !Result.CheckData) {
    Error = "--headless needs --frames N or --script FILE, or it would never end";
    return false;
  }
  // Starting on a mission skips the menus a player goes through; only scripted test runs may.
  if (Result.OpenMission != 0 && Result.ScriptFile.empty()) {
    Error = "--open-mission needs --script FILE";
    return false;
  }
  return true;
}
