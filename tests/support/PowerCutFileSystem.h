// A layer under the safe-file unit that records what one save does to the disk, and from that
// record every state a power cut could leave behind.
//
// The model is the one a file system promises and no more: data written to a file is on the
// disk once the file has been synced, and until then may be lost or partly kept; a new entry
// in a folder, a rename and a removal are on the disk once the folder has been synced, and
// until then each may or may not have happened. A power cut after any prefix of the recorded
// operations therefore leaves the files as they were before the save, plus everything made
// durable in that prefix, plus any choice among the operations not yet made durable.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/SafeFile.h"

class TPowerCutFileSystem : public TFileSystemCalls {
 public:
  enum class TKind { Create, Write, SyncFile, Rename, Remove, SyncFolder };
  struct TOperation {
    TKind Kind;
    std::string Path, NewPath;  // NewPath: the rename's target
    int Inode = 0;
    std::string Data;  // what a write wrote
  };
  // The files of one folder, by name.
  using TFiles = std::map<std::string, std::string>;

  // Records the calls made in Folder, which holds Before when the recording starts.
  TPowerCutFileSystem(std::string Folder, TFiles Before)
      : Folder(WithSlash(std::move(Folder))), Before(std::move(Before)) {
    SetFileSystemCalls(this);
  }
  ~TPowerCutFileSystem() override { SetFileSystemCalls(nullptr); }

  const std::vector<TOperation>& Operations() const { return Recorded; }

  // Set to an errno value to make every sync of the folder fail with it.
  int FolderSyncError = 0;

  // Calls Visit with every state a power cut after the first Count operations may leave.
  void ForEachStateAfter(size_t Count, const std::function<void(const TFiles&)>& Visit) const {
    TReplay R = Replay(Count);
    std::vector<int> Choices(R.PendingNames.size(), 2);
    for (const auto& [Inode, Writes] : R.UnsyncedWrites) Choices.push_back(3);
    std::vector<int> Pick(Choices.size(), 0);
    do {
      Visit(StateFor(R, Pick));
    } while (Next(Pick, Choices));
  }

  // The files of Folder on the disk now.
  static TFiles ReadFolder(const std::string& Folder) {
    TFiles Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
      if (!Entry.is_regular_file()) continue;
      std::ifstream In(Entry.path(), std::ios::binary);
      Files[Entry.path().filename().string()].assign(std::istreambuf_iterator<char>(In), {});
    }
    return Files;
  }

  // Replaces what Folder (ending with '/') holds with Files.
  static void WriteFolder(const std::string& Folder, const TFiles& Files) {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    for (const auto& [Name, Content] : Files)
      std::ofstream(Folder + Name, std::ios::binary) << Content;
  }

  int CreateTemporary(std::string& Template) override {
    const int Fd = TFileSystemCalls::CreateTemporary(Template);
    if (Fd >= 0 && InFolder(Template)) {
      InodeOfFd[Fd] = ++LastInode;
      Record({TKind::Create, NameOf(Template), "", LastInode, ""});
    }
    return Fd;
  }
  ssize_t Write(int Fd, const char* Data, size_t Size) override {
    const ssize_t Written = TFileSystemCalls::Write(Fd, Data, Size);
    if (Written > 0 && InodeOfFd.count(Fd))
      Record({TKind::Write, "", "", InodeOfFd[Fd], std::string(Data, size_t(Written))});
    return Written;
  }
  int Sync(int Fd) override {
    if (Fd == FolderFd && FolderSyncError) {
      errno = FolderSyncError;
      return -1;
    }
    const int Result = TFileSystemCalls::Sync(Fd);
    if (Result == 0 && InodeOfFd.count(Fd)) Record({TKind::SyncFile, "", "", InodeOfFd[Fd], ""});
    if (Result == 0 && Fd == FolderFd) Record({TKind::SyncFolder, "", "", 0, ""});
    return Result;
  }
  int Close(int Fd) override {
    InodeOfFd.erase(Fd);
    if (Fd == FolderFd) FolderFd = -1;
    return TFileSystemCalls::Close(Fd);
  }
  int Rename(const std::string& From, const std::string& To) override {
    const int Result = TFileSystemCalls::Rename(From, To);
    if (Result == 0 && InFolder(From) && InFolder(To))
      Record({TKind::Rename, NameOf(From), NameOf(To), InodeOfName[NameOf(From)], ""});
    return Result;
  }
  int Remove(const std::string& Path) override {
    const int Result = TFileSystemCalls::Remove(Path);
    if (Result == 0 && InFolder(Path))
      Record({TKind::Remove, NameOf(Path), "", InodeOfName[NameOf(Path)], ""});
    return Result;
  }
  int OpenFolder(const std::string& Path) override {
    const int Fd = TFileSystemCalls::OpenFolder(Path);
    if (Fd >= 0 && WithSlash(Path) == Folder) FolderFd = Fd;
    return Fd;
  }

 private:
  // The disk as the first Count operations leave it: what is durable, and what is not yet.
  struct TReplay {
    std::map<int, std::string> DurableData, Data;            // by inode
    std::map<std::string, int> DurableNames;                 // name -> inode
    std::vector<TOperation> PendingNames;                    // creates, renames, removals
    std::map<int, std::vector<std::string>> UnsyncedWrites;  // by inode
  };

  TReplay Replay(size_t Count) const {
    TReplay R;
    int Inode = 0;
    for (const auto& [Name, Content] : Before) {
      R.DurableNames[Name] = --Inode;  // files from before the save: negative inodes
      R.DurableData[Inode] = R.Data[Inode] = Content;
    }
    for (size_t I = 0; I < Count; ++I) Apply(R, Recorded[I]);
    return R;
  }

  void Apply(TReplay& R, const TOperation& Op) const {
    switch (Op.Kind) {
      case TKind::Write:
        R.Data[Op.Inode] += Op.Data;
        R.UnsyncedWrites[Op.Inode].push_back(Op.Data);
        break;
      case TKind::SyncFile:
        R.DurableData[Op.Inode] = R.Data[Op.Inode];
        R.UnsyncedWrites.erase(Op.Inode);
        break;
      case TKind::SyncFolder:
        for (const TOperation& Name : R.PendingNames) ApplyName(R.DurableNames, Name);
        R.PendingNames.clear();
        break;
      default:
        R.PendingNames.push_back(Op);
        break;
    }
  }

  static void ApplyName(std::map<std::string, int>& Names, const TOperation& Op) {
    auto Found = Names.find(Op.Path);
    const bool Holds = Found != Names.end() && Found->second == Op.Inode;
    if (Op.Kind == TKind::Create) Names[Op.Path] = Op.Inode;
    if (Op.Kind == TKind::Remove && Holds) Names.erase(Found);
    if (Op.Kind == TKind::Rename) {
      if (Holds) Names.erase(Found);
      Names[Op.NewPath] = Op.Inode;
    }
  }

  // Pick: for each pending name operation 0 (not done) or 1 (done); then for each file with
  // unsynced data 0 (lost), 1 (the first half of it kept) or 2 (all kept).
  TFiles StateFor(const TReplay& R, const std::vector<int>& Pick) const {
    std::map<std::string, int> Names = R.DurableNames;
    size_t Choice = 0;
    for (const TOperation& Op : R.PendingNames)
      if (Pick[Choice++]) ApplyName(Names, Op);
    std::map<int, std::string> Data = R.DurableData;
    for (const auto& [Inode, Writes] : R.UnsyncedWrites) {
      std::string Unsynced;
      for (const std::string& W : Writes) Unsynced += W;
      const int Kept = Pick[Choice++];
      Data[Inode] += Unsynced.substr(0, Kept == 2 ? Unsynced.size() : Unsynced.size() / 2);
    }
    TFiles Files;
    for (const auto& [Name, Inode] : Names) Files[Name] = Data[Inode];
    return Files;
  }

  static bool Next(std::vector<int>& Pick, const std::vector<int>& Choices) {
    for (size_t I = 0; I < Pick.size(); ++I) {
      if (++Pick[I] < Choices[I]) return true;
      Pick[I] = 0;
    }
    return false;
  }

  void Record(TOperation Op) {
    if (Op.Kind == TKind::Create) InodeOfName[Op.Path] = Op.Inode;
    if (Op.Kind == TKind::Rename) InodeOfName[Op.NewPath] = Op.Inode;
    Recorded.push_back(std::move(Op));
  }

  static std::string WithSlash(std::string Path) {
    if (!Path.empty() && Path.back() != '/') Path += '/';
    return Path;
  }
  bool InFolder(const std::string& Path) const {
    return Path.rfind(Folder, 0) == 0 && Path.find('/', Folder.size()) == std::string::npos;
  }
  std::string NameOf(const std::string& Path) const { return Path.substr(Folder.size()); }

  std::string Folder;
  TFiles Before;
  std::vector<TOperation> Recorded;
  std::map<int, int> InodeOfFd;
  std::map<std::string, int> InodeOfName;
  int LastInode = 0;
  int FolderFd = -1;
};
