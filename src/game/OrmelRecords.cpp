/*
 * Keeps each profile's best finishing time per mission key in a map from (profile, key) to whole
 * seconds. Judge reports what a win would do without changing anything, and Keep stores the win
 * only when it is the first or a faster one. Encode and Decode turn the map into bytes and back:
 * the magic, the version, a count, then for each entry a length-prefixed profile, a
 * length-prefixed key and the seconds. Load decodes the records file; on any failure it clears the
 * map and renames the file aside. Save writes the encoded bytes with WriteFileSafely.
 */
#include "game/OrmelRecords.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/core/EngineRegister.h"
#include "engine/core/EngineTimer.h"
#include "engine/text/EngineLanguages.h"
#include "game/OrmelMission.h"
#include "game/OrmelMissionStream.h"
#include "platform/SafeFile.h"

namespace {

// Every records file starts with these four bytes; Decode refuses any other start.
constexpr char Magic[4] = {'P', 'S', 'R', 'C'};
constexpr int32_t FormatVersion = 1;
constexpr int32_t MaxTextBytes = 1024;
// 100 days in seconds (8,640,000). Keep clamps into [0, this] and Decode rejects anything outside
// it, so a file Save wrote always passes Decode's check.
constexpr int32_t MaxRecordSeconds = 100 * 24 * 3600;
// 16 MiB, compared with the size stat reports before the whole file is read into memory.
constexpr off_t MaxFileBytes = 16 << 20;
// The smallest entry: two empty texts and a time.
constexpr size_t MinEntryBytes = 4 + 4 + 4;

// Turns a failed condition into an exception that Load catches, which then sets the file aside.
void Check(bool Condition) {
  if (!Condition) throw std::runtime_error(StreamReadError);
}

void WriteText(TStreamWriter& S, const std::string& Text) {
  S.WriteInt32(static_cast<int32_t>(Text.size()));
  S.WriteBytes(Text.data(), Text.size());
}

std::string ReadText(TStreamReader& S) {
  const int32_t Length = S.ReadInt32();
  // The bound stops a damaged length from making ReadString ask for a huge string.
  Check(Length >= 0 && Length <= MaxTextBytes);
  return S.ReadString(static_cast<size_t>(Length));
}

// Year, month, day, 'T', hours, minutes, seconds, 'Z', always in UTC, so the aside names of one
// file sort by time.
std::string UtcStamp() {
  const std::time_t Now = std::time(nullptr);
  std::tm Utc{};
  gmtime_r(&Now, &Utc);
  char Text[32];
  std::strftime(Text, sizeof Text, "%Y%m%dT%H%M%SZ", &Utc);
  return Text;
}

}  // namespace

// Renames a file that cannot be read to "<name>.damaged-<UTC time>" and logs it; the game goes
// on without what it held either way.
void KeepDamagedFileAside(const std::string& Path, const std::string& What,
                          const std::string& Reason) {
  namespace fs = std::filesystem;
  std::string Aside = Path + ".damaged-" + UtcStamp();
  std::error_code Ignored;
  // When the dated name is taken, tries "-2", "-3", and so on until a free name turns up. The
  // stamp is taken again on each pass.
  for (int Suffix = 2; fs::exists(Aside, Ignored); ++Suffix)
    Aside = Path + ".damaged-" + UtcStamp() + "-" + std::to_string(Suffix);
  // If the rename fails, only the failure and the errno text are logged, and the file stays where
  // it was.
  if (::rename(Path.c_str(), Aside.c_str()) != 0) {
    LogError("Failed to load " + What + " \"" + Path + "\" (" + Reason +
             "); could not keep it aside (" + std::strerror(errno) + ")");
    return;
  }
  LogError("Failed to load " + What + " \"" + Path + "\" (" + Reason + "); kept as \"" + Aside +
           "\"");
}

namespace {

// The sandbox goals in a fixed order, so that the same goals give the same key.
std::string GoalsKey(const TMission& Mission) {
  std::vector<std::pair<int32_t, int32_t>> Goals;
  // Index 0 is skipped and empty (gkNone) goals are left out, so only real goals shape the key.
  for (int I = 1; I < static_cast<int>(Mission.Goals.size()); ++I)
    if (Mission.Goals[I].Kind != gkNone)
      Goals.emplace_back(Mission.Goals[I].Kind, Mission.Goals[I].Target);
  // Sorting by kind, then target, makes the key independent of the order goals were added in:
  // goals (3,50) and (1,10) give " 1=10 3=50".
  std::sort(Goals.begin(), Goals.end());
  std::string Key;
  for (const auto& [Kind, Target] : Goals)
    Key += " " + std::to_string(Kind) + "=" + std::to_string(Target);
  return Key;
}

}  // namespace

std::string RecordsFileName() {
  return SavesFolder + "Records.sav";
}

std::string TRecords::MissionKey(const TMission& Mission) {
  if (Mission.IsCampaign()) return "C" + std::to_string(Mission.Scenario);
  // Sandbox maps count from 0 after the campaign scenarios: if CampaignScenarioCount were 20,
  // scenario 23 with one goal (1,10) gives "S3 1=10".
  return "S" + std::to_string(Mission.Scenario - CampaignScenarioCount) + GoalsKey(Mission);
}

int32_t TRecords::Best(const std::string& Profile, const std::string& Key) const {
  const auto Found = Best_.find({Profile, Key});
  // -1 cannot collide with a stored time, because Keep never stores a negative one.
  return Found == Best_.end() ? -1 : Found->second;
}

TFinish TRecords::Judge(const std::string& Profile, const std::string& Key,
                        int32_t Seconds) const {
  TFinish Finish;
  Finish.Seconds = Seconds;
  Finish.PreviousBest = Best(Profile, Key);
  // A first win is never a NewBest, because PreviousBest is -1. A tie is not one either, since the
  // comparison is strict.
  Finish.NewBest = Finish.PreviousBest >= 0 && Seconds < Finish.PreviousBest;
  return Finish;
}

bool TRecords::Keep(const std::string& Profile, const std::string& Key, int32_t Seconds) {
  // Clamped before comparing, so the stored value is the one that was compared.
  Seconds = std::clamp(Seconds, 0, MaxRecordSeconds);
  const int32_t Previous = Best(Profile, Key);
  // An equal time leaves the old record in place and reports no change. A first win returns true
  // even though Judge calls it no new best.
  if (Previous >= 0 && Previous <= Seconds) return false;
  Best_[{Profile, Key}] = Seconds;
  return true;
}

bool TRecords::RemoveProfile(const std::string& Profile) {
  const size_t Before = Best_.size();
  std::erase_if(Best_, [&](const auto& Entry) { return Entry.first.first == Profile; });
  return Best_.size() != Before;
}

std::vector<uint8_t> TRecords::Encode() const {
  TStreamWriter S;
  S.WriteBytes(Magic, sizeof Magic);
  S.WriteInt32(FormatVersion);
  // The map iterates in key order, so the same records always encode to the same bytes.
  S.WriteInt32(static_cast<int32_t>(Best_.size()));
  for (const auto& [Names, Seconds] : Best_) {
    WriteText(S, Names.first);
    WriteText(S, Names.second);
    S.WriteInt32(Seconds);
  }
  return std::move(S.Bytes);
}

void TRecords::Decode(const std::vector<uint8_t>& Bytes) {
  // Entries go into Read and replace Best_ only at the end, so a throw part-way leaves Best_ empty
  // rather than half-filled.
  Best_.clear();
  TStreamReader S(Bytes);
  char Found[sizeof Magic];
  S.ReadBytes(Found, sizeof Found);
  Check(std::memcmp(Found, Magic, sizeof Magic) == 0);
  Check(S.ReadInt32() == FormatVersion);
  const int32_t Count = S.ReadInt32();
  // Each entry takes at least 12 bytes, so 120 remaining bytes allow at most 10 entries. This
  // stops a damaged count from driving a long loop.
  Check(Count >= 0 && static_cast<size_t>(Count) <= S.Remaining() / MinEntryBytes);
  std::map<std::pair<std::string, std::string>, int32_t> Read;
  for (int32_t I = 0; I < Count; ++I) {
    std::string Profile = ReadText(S);
    std::string Key = ReadText(S);
    const int32_t Seconds = S.ReadInt32();
    Check(Seconds >= 0 && Seconds <= MaxRecordSeconds);
    // A repeated (profile, key) pair makes emplace return false, and the file is rejected.
    Check(Read.emplace(std::make_pair(std::move(Profile), std::move(Key)), Seconds).second);
  }
  // Trailing bytes after the last entry also mark the file as one no save wrote.
  Check(S.Remaining() == 0);
  Best_ = std::move(Read);
}

void TRecords::Load() {
  Best_.clear();
  const std::string Path = RecordsFileName();
  struct stat Info {};
  // Only a missing file returns quietly. Other stat failures go on to the read, with Info still
  // zeroed, so the size test passes.
  if (::stat(Path.c_str(), &Info) != 0 && errno == ENOENT) return;
  try {
    if (Info.st_size > MaxFileBytes) throw std::runtime_error("file too large");
    std::string Content;
    bool Missing = false;
    if (!ReadWholeFile(Path, Content, &Missing)) {
      // The file disappeared between stat and the read; this is treated as having no records.
      if (Missing) return;
      // If errno is 0, EIO stands in so the logged reason still names a failure.
      throw std::runtime_error(std::strerror(errno ? errno : EIO));
    }
    Decode(std::vector<uint8_t>(Content.begin(), Content.end()));
  } catch (const std::exception& Error) {
    Best_.clear();
    KeepDamagedFileAside(Path, "records", Error.what());
  }
}

void TRecords::Save() const {
  std::error_code Ignored;
  // Errors here are ignored; if the folder cannot be made, WriteFileSafely fails and the throw
  // below reports it.
  std::filesystem::create_directories(SavesFolder, Ignored);
  const std::vector<uint8_t> Bytes = Encode();
  const std::string Path = RecordsFileName();
  std::string Error;
  if (!WriteFileSafely(Path, std::string(Bytes.begin(), Bytes.end()), Error))
    throw std::runtime_error("Cannot write file \"" + Path + "\": " + Error);
}

std::string FinishText(const TFinish& Finish, int32_t GoldTime, int32_t SilverTime) {
  const std::string Separator = " " + Strings[sidResultSeparator] + " ";
  std::string Text = Strings[sidResultFinished] + " " + FormatTime(Finish.Seconds);
  // Medal times of 0 or less are left out of the text.
  if (GoldTime > 0) Text += Separator + Strings[sidResultGold] + " " + FormatTime(GoldTime);
  if (SilverTime > 0) Text += Separator + Strings[sidResultSilver] + " " + FormatTime(SilverTime);
  if (Finish.PreviousBest < 0) return Text;
  // The carriage return starts the second line, which holds the previous best and, when earned,
  // the new-best note.
  Text += "\r" + Strings[sidResultBestBefore] + " " + FormatTime(Finish.PreviousBest);
  if (Finish.NewBest) Text += Separator + Strings[sidResultNewBest];
  return Text;
}

std::string FinishText(const TFinish& Finish, const TMission& Mission) {
  if (!Mission.IsCampaign()) return FinishText(Finish, Mission.GoldTime, Mission.SilverTime);
  const TScenarioInfo& S = ScenarioInfos[Mission.Scenario];
  // The campaign's medal times are stored as minutes and seconds: 1 minute 30 seconds becomes 90.
  return FinishText(Finish, S.GoldMinutes * 60 + S.GoldSeconds,
                    S.SilverMinutes * 60 + S.SilverSeconds);
}
