/*
 * Holds the process-wide settings record and the folder paths. LoadRegister seeds the random
 * generator, creates the error log and reads the desktop size. It then resolves the per-user and
 * data folders, reads Game.ini and checks last that the save folder is writable. SaveRegister
 * writes Game.ini back only when it was read at start-up; a missing file counts as read. It then
 * writes the error log, or deletes it when nothing was logged. Game.ini is edited line by line
 * through TIniFile, so lines this code does not write survive a rewrite.
 */
#include "engine/core/EngineRegister.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "engine/core/EngineRegisterIni.h"
#include "engine/core/EngineTimer.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"

namespace fs = std::filesystem;

TRegister Register;

std::string ExeFolder;
std::string DataFolder;
std::string UserFolder;
std::string BrandingFolder;
std::string LanguagesFolder;
std::string TexturesFolder;
std::string PathsFolder;
std::string SamplesFolder;
std::string SettingsFolder;
std::string SavesFolder;
std::string LogFolder;
bool SettingsLoaded = false;
std::unique_ptr<TErrorLog> ErrorLog;

namespace {

const char* const kStudioFolder = "Hollowmere/";
const char* const kGameFolder = "Plotstead/";
std::string UserDirOverride;
std::string LanguageOverride;

// A failed check, for example one refused for permissions, counts as absent instead of throwing.
bool Exists(const std::string& Path) {
  std::error_code Error;
  return fs::exists(Path, Error);
}

// Creates Folder and its parents; failures show up later when a file in it is written.
void EnsureFolder(const std::string& Folder) {
  std::error_code Error;
  fs::create_directories(Folder, Error);
}

std::string WithSlash(std::string Folder) {
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  return Folder;
}

// Moves an old per-user folder into its new place once; rename first, copy when the two
// lie on different file systems.
void MoveFolder(const std::string& From, const std::string& To) {
  // To ends with '/', so with To "A/B/C/" the rename target is "A/B/C" and the folder created
  // first is "A/B".
  std::error_code Error;
  fs::create_directories(fs::path(To).parent_path().parent_path(), Error);
  fs::rename(fs::path(From), fs::path(To).parent_path(), Error);
  if (!Error) return;
  Error.clear();
  // Copy runs only when rename failed, and the source is removed only after the whole copy
  // succeeded.
  fs::copy(From, To, fs::copy_options::recursive, Error);
  if (!Error) fs::remove_all(From, Error);
}

void ResolveUserFolders() {
  // An override puts settings, log and saves into the one folder and skips the migration.
  if (!UserDirOverride.empty()) {
    UserFolder = SettingsFolder = LogFolder = UserDirOverride;
    EnsureFolder(UserFolder);
    return;
  }
  std::string DataHome = Platform->DataHome();
  // Without a per-user data home, everything is kept beside the executable.
  if (DataHome.empty()) {
    UserFolder = SettingsFolder = LogFolder = ExeFolder;
    return;
  }
  UserFolder = DataHome + kStudioFolder + kGameFolder;
  // The move from the documents folder runs only while the new folder is absent, so it happens
  // once.
  if (!Exists(UserFolder)) {
    std::string Documents = Platform->DocumentsFolder();
    std::string OldFolder = Documents + "My Games/" + kGameFolder;
    if (!Documents.empty() && Exists(OldFolder)) MoveFolder(OldFolder, UserFolder);
    EnsureFolder(UserFolder);
  }
  std::string ConfigHome = Platform->ConfigHome();
  std::string StateHome = Platform->StateHome();
  // Settings and log use the platform's config and state homes when it has them, else UserFolder.
  SettingsFolder = ConfigHome.empty() ? UserFolder : ConfigHome + kStudioFolder + kGameFolder;
  LogFolder = StateHome.empty() ? UserFolder : StateHome + kStudioFolder + kGameFolder;
  EnsureFolder(SettingsFolder);
  EnsureFolder(LogFolder);
}

void ResolveDataFolders() {
  // Order: a non-empty environment value, then the executable's folder when it holds Languages,
  // else a share folder beside it.
  const char* Env = std::getenv("PLOTSTEAD_DATA");
  if (Env && *Env)
    DataFolder = WithSlash(Env);
  else if (Exists(ExeFolder + "Languages"))
    DataFolder = ExeFolder;
  else
    DataFolder = ExeFolder + "../share/plotstead/";
  BrandingFolder = DataFolder + "Branding/";
  LanguagesFolder = DataFolder + "Languages/";
  TexturesFolder = DataFolder + "Textures/";
  PathsFolder = DataFolder + "Paths/";
  SamplesFolder = DataFolder + "Samples/";
}

// The window opens at the size the player last gave it, while that still fits the desktop;
// otherwise at the size made for the desktop.
void ReadWindowSize(const TIniFile& Ini) {
  // Missing keys read as 0, which is below the minimum, so the computed default stays.
  const int Width = Ini.ReadInteger("RENDERER", "WindowWidth", 0);
  const int Height = Ini.ReadInteger("RENDERER", "WindowHeight", 0);
  if (Width < TPlatform::kMinimumClientWidth || Height < TPlatform::kMinimumClientHeight ||
      Width > Register.DesktopWidth || Height > Register.DesktopHeight)
    return;
  Register.WindowWidth = Width;
  Register.WindowHeight = Height;
}

// Written once the player has given the window a size of their own.
void WriteWindowSize(TIniFile& Ini) {
  int DefaultWidth = 0, DefaultHeight = 0;
  ComputeWindowSize(Register.DesktopWidth, Register.DesktopHeight, DefaultWidth, DefaultHeight);
  std::string Saved;
  // The size is skipped only while it equals the default and no width was ever saved. Once saved,
  // it is written on every save, even after it returns to the default.
  if (Register.WindowWidth == DefaultWidth && Register.WindowHeight == DefaultHeight &&
      !Ini.ReadString("RENDERER", "WindowWidth", Saved))
    return;
  Ini.WriteInteger("RENDERER", "WindowWidth", Register.WindowWidth);
  Ini.WriteInteger("RENDERER", "WindowHeight", Register.WindowHeight);
}

void ReadSettings() {
  TIniFile Ini;
  bool ReadWhole = Ini.Load(SettingsFolder + "Game.ini");
  // Cleared first so a missing key leaves it empty, and WriteSettings then writes no language.
  Register.LanguageSetting.clear();
  Ini.ReadString("GAME", "Language", Register.LanguageSetting);
  Register.Language = LanguageOverride.empty() ? Register.LanguageSetting : LanguageOverride;
  Register.VSync = true;
  Register.FullScreen = Ini.ReadBool("RENDERER", "FullScreen", true);
  // The default size comes first and ReadWindowSize may replace it. ComputeScreenSize must run
  // after both.
  ComputeWindowSize(Register.DesktopWidth, Register.DesktopHeight, Register.WindowWidth,
                    Register.WindowHeight);
  ReadWindowSize(Ini);
  ComputeScreenSize(Register);
  Register.SpritePoolSize = 3072;
  Register.EffectPoolSize = 96;
  Register.ParticlePoolSize = 1536;
  Register.TextPoolSize = 128;
  Register.SourcePoolSize = 24;
  Register.SfxVolume = EnsureRange(Ini.ReadInteger("AUDIO", "SfxVolume", 10), 0, 10);
  Register.MusicVolume = EnsureRange(Ini.ReadInteger("AUDIO", "MusicVolume", 8), 0, 10);
  // An existing file that could not be read leaves SettingsLoaded false, so SaveSettings never
  // overwrites it.
  SettingsLoaded = ReadWhole;
  if (!ReadWhole)
    LogError("Failed to read \"" + SettingsFolder + "Game.ini\"; it is kept as it is");
  for (int Line : Ini.MalformedLines)
    LogError("Ignored malformed line " + std::to_string(Line) + " of \"" + SettingsFolder +
             "Game.ini\"");
}

void WriteSettings() {
  TIniFile Ini;
  std::string Path = SettingsFolder + "Game.ini";
  // Reads the file on disk again, so every line not written below is kept as it stands there.
  if (!Ini.Load(Path)) return;  // never replace a file we could not read back
  Ini.WriteBool("RENDERER", "FullScreen", Register.FullScreen);
  WriteWindowSize(Ini);
  Ini.WriteInteger("AUDIO", "SfxVolume", Register.SfxVolume);
  Ini.WriteInteger("AUDIO", "MusicVolume", Register.MusicVolume);
  if (!Register.LanguageSetting.empty())
    Ini.WriteString("GAME", "Language", Register.LanguageSetting);
  std::string Error;
  if (!WriteFileSafely(Path, Ini.Text(), Error))
    std::cerr << "Failed to write \"" << Path << "\" (" << Error << ")\n";
}

void WriteErrorLog() {
  std::string Path = LogFolder + "Error.log";
  // An empty log removes any Error.log from an earlier run.
  if (ErrorLog->Lines.empty()) {
    std::remove(Path.c_str());
    return;
  }
  std::string Content;
  for (const std::string& Line : ErrorLog->Lines) Content += Line + "\r\n";
  std::string Error;
  if (!WriteFileSafely(Path, Content, Error))
    std::cerr << "Failed to write \"" << Path << "\" (" << Error << ")\n";
}

}  // namespace

// A reason from the system may span lines; the log keeps one line per failure.
void TErrorLog::Add(const std::string& Line) {
  std::string OneLine = Line;
  std::replace_if(OneLine.begin(), OneLine.end(), [](char C) { return C == '\r' || C == '\n'; },
                  ' ');
  Lines.push_back(OneLine);
  std::cerr << OneLine << '\n';
}

std::string WithReason(const std::string& Failure, const std::string& Reason) {
  return Reason.empty() ? Failure : Failure + ": " + Reason;
}

void LogError(const std::string& Line) {
  if (ErrorLog)
    ErrorLog->Add(Line);
  else
    std::cerr << Line << '\n';
}

void SetUserDirOverride(const std::string& Dir) {
  UserDirOverride = WithSlash(Dir);
}

void SetLanguageOverride(const std::string& Name) {
  LanguageOverride = Name;
}

void ComputeWindowSize(int DesktopWidth, int DesktopHeight, int& WindowWidth, int& WindowHeight) {
  const float W = static_cast<float>(DesktopWidth), H = static_cast<float>(DesktopHeight);
  // Fits a window whose width is 1.6 times its height into 85% of the desktop. At 1920x1080 (ratio
  // 1.78) the height is 918 and the width Floor(1468.8) = 1468. At 1280x1024 (ratio 1.25) it is
  // 1088x680.
  if (1.6f >= W / H) {
    const float Width = W * 0.85f;
    WindowWidth = Floor(Width);
    WindowHeight = Floor(Width * 0.625f);
  } else {
    const float Height = H * 0.85f;
    WindowWidth = Floor(Height * 1.6f);
    WindowHeight = Floor(Height);
  }
}

void ComputeScreenSize(TRegister& R) {
  if (R.FullScreen) {
    R.ScreenWidth = R.DesktopWidth;
    R.ScreenHeight = R.DesktopHeight;
  } else {
    R.ScreenWidth = R.WindowWidth;
    R.ScreenHeight = R.WindowHeight;
  }
  R.AspectRatio = static_cast<float>(R.ScreenWidth) / static_cast<float>(R.ScreenHeight);
  // The logical screen is 1280 wide up to a 1.6 ratio and wider beyond it. At 1.78 it is about
  // 1422x800, so its height is 800 for every wider screen. At 1.25 it is 1280x1024.
  R.LogicalWidth = 1.6f >= R.AspectRatio ? 1280.0f : R.AspectRatio / 1.6f * 1280.0f;
  R.LogicalHeight = R.LogicalWidth / R.AspectRatio;
}

void LoadRegister() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  ErrorLog = std::make_unique<TErrorLog>();
  // Cleared first so that only a failure of DesktopSize gets logged.
  Platform->LastError.clear();
  Platform->DesktopSize(Register.DesktopWidth, Register.DesktopHeight);
  if (!Platform->LastError.empty())
    LogError(WithReason("Failed to read the display mode", Platform->LastError));
  ExeFolder = Platform->ExeFolder();
  // Without the program's folder, neither the data path nor the fallback user path can be built.
  if (ExeFolder.empty()) throw std::runtime_error("Failed to determine the program's folder");
  ResolveUserFolders();
  ResolveDataFolders();
  SavesFolder = UserFolder + "Saves/";
  ReadSettings();
  std::string Reason;
  // Checked after the settings are read and with the log in place, so the failure can be logged
  // and shown.
  if (!PrepareWritableFolder(SavesFolder, Reason)) throw TUnusableSaveFolder(SavesFolder, Reason);
}

void SaveSettings() {
  // Skipped before LoadRegister has set ExeFolder, and when Game.ini could not be read.
  if (!ExeFolder.empty() && SettingsLoaded) WriteSettings();
}

void SaveRegister() {
  SaveSettings();
  // Without LoadRegister, or on a second call, nothing beyond SaveSettings happens.
  if (!ErrorLog) return;
  if (!ExeFolder.empty()) WriteErrorLog();
  ErrorLog.reset();
}
