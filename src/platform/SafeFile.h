// Writing the player's files so that a crash, a full disk or a power cut never leaves a
// half-written file: the content goes to a temporary file in the same folder, is written and
// synced, renamed over the old file, and the folder is synced last, so that the rename itself
// is on the disk before the save counts as done.
#pragma once

#include <sys/types.h>

#include <string>

// Returns false and fills Error (the system's text) when any step fails, including the last
// sync of the folder: a save reported as done is on the disk. When a step before the rename
// fails the old file is untouched and the temporary file is removed.
bool WriteFileSafely(const std::string& Path, const std::string& Content, std::string& Error);

// Reads a whole file. Returns false when it cannot be opened or read; Missing tells whether it
// simply does not exist.
bool ReadWholeFile(const std::string& Path, std::string& Content, bool* Missing = nullptr);

// Creates Folder (and its parents) when missing and makes sure files can be written in it;
// false with Reason (the system's text) when it is not a folder, cannot be made or cannot be
// written to.
bool PrepareWritableFolder(const std::string& Folder, std::string& Reason);

// The system calls WriteFileSafely is made of, each returning what the system call returns
// (errno set on failure). The base class makes the calls themselves; tests put a layer of
// their own over it to record or break them.
class TFileSystemCalls {
 public:
  virtual ~TFileSystemCalls() = default;
  virtual int CreateTemporary(std::string& Template);  // mkstemp
  virtual ssize_t Write(int Fd, const char* Data, size_t Size);
  virtual int SetMode(int Fd, mode_t Mode);
  virtual int Sync(int Fd);
  virtual int Close(int Fd);
  virtual int Rename(const std::string& From, const std::string& To);
  virtual int Remove(const std::string& Path);
  virtual int OpenFolder(const std::string& Folder);
};

// The calls WriteFileSafely makes from now on; nullptr goes back to the system's own.
void SetFileSystemCalls(TFileSystemCalls* Calls);
