/*
 * Defines the process-wide Platform pointer and the POSIX helpers both backends share: home and
 * XDG folders, the documents folder from user-dirs.dirs, a private runtime folder, the
 * executable's folder, the account name and the filtering of typed text.
 */
#include "platform/Platform.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/Utf8Text.h"

TPlatform* Platform = nullptr;

namespace {

// An empty folder stays empty, keeping "" as the answer for "cannot tell".
std::string WithSlash(std::string Folder) {
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  return Folder;
}

// A null or relative value counts as unset.
bool IsAbsolute(const char* Path) { return Path && Path[0] == '/'; }

const passwd* AccountEntry() { return getpwuid(getuid()); }

// One line of user-dirs.dirs, e.g. XDG_DOCUMENTS_DIR="$HOME/Documents"; "" when it is not
// the documents line or not a form we understand.
std::string DocumentsFromLine(const std::string& Line, const std::string& Home) {
  const std::string Key = "XDG_DOCUMENTS_DIR=\"";
  if (Line.rfind(Key, 0) != 0) return "";
  size_t End = Line.find('"', Key.size());
  if (End == std::string::npos) return "";
  std::string Value = Line.substr(Key.size(), End - Key.size());
  // $HOME is replaced by the home folder without its slash: home "/home/u/" and "$HOME/Docs" give
  // "/home/u/Docs/". Any other value must be absolute.
  if (Value.rfind("$HOME", 0) == 0)
    Value = Home.substr(0, Home.size() - 1) + Value.substr(5);
  else if (Value.empty() || Value[0] != '/')
    return "";
  return WithSlash(Value);
}

}  // namespace

std::string HomeFolder() {
  const char* Home = std::getenv("HOME");
  // The HOME variable takes precedence over the password database.
  if (IsAbsolute(Home)) return WithSlash(Home);
  const passwd* Entry = AccountEntry();
  if (Entry && IsAbsolute(Entry->pw_dir)) return WithSlash(Entry->pw_dir);
  return "";
}

std::string XdgFolder(const char* EnvName, const char* HomeRelative) {
  const char* Value = std::getenv(EnvName);
  if (IsAbsolute(Value)) return WithSlash(Value);
  std::string Home = HomeFolder();
  return Home.empty() ? "" : Home + HomeRelative;
}

std::string XdgDocumentsFolder() {
  std::string Home = HomeFolder();
  std::string Config = XdgFolder("XDG_CONFIG_HOME", ".config/");
  // When the file cannot be opened, getline fails at once and the ~/Documents fallback applies.
  std::ifstream File(Config + "user-dirs.dirs");
  std::string Line;
  while (std::getline(File, Line)) {
    std::string Folder = DocumentsFromLine(Line, Home);
    if (!Folder.empty()) return Folder;
  }
  return Home.empty() ? "" : Home + "Documents/";
}

std::string XdgRuntimeFolder() {
  const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat Info;
  if (IsAbsolute(Runtime) && stat(Runtime, &Info) == 0 && S_ISDIR(Info.st_mode))
    return WithSlash(Runtime);
  // Without a session folder: a folder of our own in /tmp, usable only when this user owns it
  // and nobody else may enter it.
  std::string Folder = "/tmp/plotstead-" + std::to_string(getuid()) + "/";
  // The mkdir result is ignored; lstat below checks the folder whether it was just made or already
  // there.
  mkdir(Folder.c_str(), 0700);
  // lstat does not follow links, so a symlink fails the directory test. 077 selects the group and
  // other permission bits.
  if (lstat(Folder.c_str(), &Info) != 0 || !S_ISDIR(Info.st_mode) || Info.st_uid != getuid() ||
      (Info.st_mode & 077) != 0)
    return "";
  return Folder;
}

std::string ExecutableFolder() {
  char Path[4096];
  // readlink does not add a terminator, so the returned length bounds the copy.
  ssize_t Length = readlink("/proc/self/exe", Path, sizeof(Path) - 1);
  if (Length <= 0) return "";
  std::string Exe(Path, static_cast<size_t>(Length));
  size_t Slash = Exe.rfind('/');
  return Slash == std::string::npos ? "" : Exe.substr(0, Slash + 1);
}

std::string AccountName() {
  const passwd* Entry = AccountEntry();
  if (Entry && Entry->pw_name) return Entry->pw_name;
  const char* User = std::getenv("USER");
  return User ? User : "";
}

std::u32string TypedCharacters(const std::string& Utf8) {
  std::u32string Typed;
  for (char32_t Code : DecodeUtf8(Utf8)) {
    // Covers C0 controls, DEL and the C1 range 0x80 to 0x9F.
    const bool Control = Code < 32 || (Code >= 0x7F && Code < 0xA0);
    if (!Control || Code == 8) Typed += Code;
  }
  return Typed;
}
