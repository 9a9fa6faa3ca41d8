// The command line of the plotstead program.
#pragma once

#include <string>

struct TCommandLine {
  bool Headless = false;
  bool CheckData = false;
  bool Help = false;
  bool Version = false;
  std::string UserDir;
  std::string ScriptFile;
  std::string Language;  // a language folder for this run only, empty = the setting
  int Frames = -1;      // negative: no limit
  int OpenMission = 0;  // scenario 1..48 to open at once in a test run, 0 = the menu
  bool Trace = false;   // each focus move and activation on the standard output
};

// Fills Result from the arguments; false with Error set when they make no sense.
bool ParseCommandLine(int ArgumentCount, const char* const* Arguments, TCommandLine& Result,
                      std::string& Error);

extern const char* const UsageText;
// What --version prints: the program's name and version, its copyright and licence.
std::string VersionText();
