#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

TFileSystemCalls SystemCalls;
TFileSystemCalls* Calls = &SystemCalls;

std::string FolderOf(const std::string& Path) {
  size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? "." : Path.substr(0, Slash + 1);
}

bool WriteAll(int Fd, const std::string& Content) {
  size_t Done = 0;
  while (Done < Content.size()) {
    ssize_t Written = Calls->Write(Fd, Content.data() + Done, Content.size() - Done);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Done += static_cast<size_t>(Written);
  }
  return true;
}

// The content in a synced temporary file beside Path; false with errno set when a step fails
// (the temporary file is then gone).
bool WriteTemporary(const std::string& Path, const std::string& Content, std::string& Temp) {
  Temp = Path + ".tmp-XXXXXX";
  int Fd = Calls->CreateTemporary(Temp);
  if (Fd < 0) return false;
  // The mode is set before the sync, so that it is on the disk with the content.
  bool Ok = Calls->SetMode(Fd, 0644) == 0 && WriteAll(Fd, Content) && Calls->Sync(Fd) == 0;
  int SavedErrno = errno;
  if (Calls->Close(Fd) != 0 && Ok) {
    Ok = false;
    SavedErrno = errno;
  }
  if (!Ok) {
    Calls->Remove(Temp);
    errno = SavedErrno ? SavedErrno : EIO;
  }
  return Ok;
}

// Puts the folder's entries (the rename) on the disk. A file system that cannot sync a folder
// (EINVAL) keeps its entries another way.
bool SyncFolder(const std::string& Folder) {
  int Fd = Calls->OpenFolder(Folder);
  if (Fd < 0) return false;
  bool Ok = Calls->Sync(Fd) == 0 || errno == EINVAL;
  int SavedErrno = errno;
  Calls->Close(Fd);
  errno = SavedErrno;
  return Ok;
}

}  // namespace

int TFileSystemCalls::CreateTemporary(std::string& Template) {
  return ::mkstemp(Template.data());
}

ssize_t TFileSystemCalls::Write(int Fd, const char* Data, size_t Size) {
  return ::write(Fd, Data, Size);
}

int TFileSystemCalls::SetMode(int Fd, mode_t Mode) {
  return ::fchmod(Fd, Mode);
}

int TFileSystemCalls::Sync(int Fd) {
  return ::fsync(Fd);
}

int TFileSystemCalls::Close(int Fd) {
  return ::close(Fd);
}

int TFileSystemCalls::Rename(const std::string& From, const std::string& To) {
  return ::rename(From.c_str(), To.c_str());
}

int TFileSystemCalls::Remove(const std::string& Path) {
  return ::unlink(Path.c_str());
}

int TFileSystemCalls::OpenFolder(const std::string& Folder) {
  return ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void SetFileSystemCalls(TFileSystemCalls* NewCalls) {
  Calls = NewCalls ? NewCalls : &SystemCalls;
}

bool WriteFileSafely(const std::string& Path, const std::string& Content, std::string& Error) {
  std::string Temp;
  if (!WriteTemporary(Path, Content, Temp)) {
    Error = std::strerror(errno);
    return false;
  }
  if (Calls->Rename(Temp, Path) != 0) {
    Error = std::strerror(errno);
    Calls->Remove(Temp);
    return false;
  }
  // Until the folder is synced a power cut may still bring the old file back.
  if (!SyncFolder(FolderOf(Path))) {
    Error = std::string("the folder could not be synced: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool PrepareWritableFolder(const std::string& Folder, std::string& Reason) {
  std::error_code Ignored;  // the checks below name what went wrong
  std::filesystem::create_directories(Folder, Ignored);
  struct stat Info {};
  if (::stat(Folder.c_str(), &Info) != 0) {
    Reason = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(Info.st_mode)) {
    Reason = std::strerror(ENOTDIR);
    return false;
  }
  if (::access(Folder.c_str(), W_OK | X_OK) != 0) {
    Reason = std::strerror(errno);
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& Path, std::string& Content, bool* Missing) {
  Content.clear();
  if (Missing) *Missing = false;
  int Fd = ::open(Path.c_str(), O_RDONLY);
  if (Fd < 0) {
    if (Missing) *Missing = (errno == ENOENT);
    return false;
  }
  char Buffer[65536];
  for (;;) {
    ssize_t Got = ::read(Fd, Buffer, sizeof Buffer);
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) {
      ::close(Fd);
      return false;
    }
    if (Got == 0) break;
    Content.append(Buffer, static_cast<size_t>(Got));
  }
  ::close(Fd);
  return true;
}
