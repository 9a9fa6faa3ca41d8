// The process-wide settings record, the folders every loader uses, "Game.ini" and the error
// log. LoadRegister runs first at start-up, SaveRegister last at exit.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct TRegister {
  std::string Language;         // the language folder in use
  std::string LanguageSetting;  // "GAME"/"Language" of Game.ini; empty until first chosen
  int Difficulty = 0;  // 1 easy, 0 normal, -1 hard
  bool Deadline = false;
  bool RendererFailed = false;
  bool VSync = false;
  bool FullScreen = false;
  int ScreenWidth = 0, ScreenHeight = 0;
  int DesktopWidth = 0, DesktopHeight = 0;
  int WindowWidth = 0, WindowHeight = 0;
  float AspectRatio = 0;
  float LogicalWidth = 0, LogicalHeight = 0;
  int SpritePoolSize = 0;
  int EffectPoolSize = 0;
  int ParticlePoolSize = 0;
  int TextPoolSize = 0;
  int SourcePoolSize = 0;
  int SfxVolume = 0;    // 0..10
  int MusicVolume = 0;  // 0..10
  bool Window = false;  // the game window exists
};

extern TRegister Register;

// Folders, each ending with '/'.
extern std::string ExeFolder;
extern std::string DataFolder;  // root of the read-only data folders
extern std::string UserFolder;
extern std::string BrandingFolder;
extern std::string LanguagesFolder;
extern std::string TexturesFolder;
extern std::string PathsFolder;
extern std::string SamplesFolder;
extern std::string SettingsFolder;
extern std::string SavesFolder;
extern std::string LogFolder;
extern bool SettingsLoaded;

class TErrorLog {
 public:
  // Appends one line and echoes it on standard error.
  void Add(const std::string& Line);
  std::vector<std::string> Lines;
};

// Exists from the start of LoadRegister to the end of SaveRegister.
extern std::unique_ptr<TErrorLog> ErrorLog;
// Appends to ErrorLog when it exists; a no-op otherwise (tools and tests without a log).
void LogError(const std::string& Line);
// "Failure: reason", or the failure alone when the system gave no reason.
std::string WithReason(const std::string& Failure, const std::string& Reason);

// Redirects every per-user folder under Dir (headless runs and tests); call before
// LoadRegister.
void SetUserDirOverride(const std::string& Dir);

// Uses the language folder Name for this run instead of the one Game.ini names (a command
// line choice for screenshots and tests; the setting stays as it is). Call before LoadRegister.
void SetLanguageOverride(const std::string& Name);

// The start cannot go on: the folder the profiles are saved in cannot be used. Its message is
// the log line; Folder and Reason are for the player's message box.
struct TUnusableSaveFolder : std::runtime_error {
  TUnusableSaveFolder(const std::string& Folder, const std::string& Reason)
      : std::runtime_error("Cannot use the save folder \"" + Folder + "\" (" + Reason + ")"),
        Folder(Folder),
        Reason(Reason) {}
  std::string Folder, Reason;
};

// Fails with TUnusableSaveFolder, after reading the settings, when the save folder is not a
// folder, cannot be created or cannot be written to: nothing has been played yet that could be
// lost.
void LoadRegister();
void SaveRegister();
// Writes Game.ini at once (as SaveRegister does at exit), for a setting that must survive
// even an exit that never reaches SaveRegister.
void SaveSettings();

// The window, back-buffer and logical screen sizes for the given desktop and mode.
void ComputeWindowSize(int DesktopWidth, int DesktopHeight, int& WindowWidth, int& WindowHeight);
void ComputeScreenSize(TRegister& R);
