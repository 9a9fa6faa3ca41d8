// Best finishing times: for each profile, the fastest win of each campaign scenario and of each
// sandbox map with the same goals. They live in "Records.sav" beside "Players.sav", written
// the same safe way; a file that cannot be read is kept aside and the game goes on without
// records.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TMission;

// What a win did to the records: the best time before it (-1 when there was none) and
// whether it is a new best.
struct TFinish {
  int32_t Seconds = 0;
  int32_t PreviousBest = -1;
  bool NewBest = false;
};

class TRecords {
 public:
  // The record a mission's win counts for: "C<n>" for campaign scenario n, "S<map>" and its
  // goals (in a fixed order, whatever order they were added in) for a sandbox mission.
  static std::string MissionKey(const TMission& Mission);

  // The best time of Profile under Key in whole seconds, -1 when there is none.
  int32_t Best(const std::string& Profile, const std::string& Key) const;
  // What a win in Seconds would do, without keeping it.
  TFinish Judge(const std::string& Profile, const std::string& Key, int32_t Seconds) const;
  // Keeps a win in Seconds when it is the profile's first or fastest; true when it changed
  // the records.
  bool Keep(const std::string& Profile, const std::string& Key, int32_t Seconds);
  // Forgets every record of a profile; true when it had any.
  bool RemoveProfile(const std::string& Profile);
  size_t Count() const { return Best_.size(); }

  // The file: reads it (a missing file means no records; a damaged one is kept aside under a
  // dated name and logged), and writes it through a synced temporary file. Save fails with an
  // exception and leaves the old file in place.
  void Load();
  void Save() const;

  std::vector<uint8_t> Encode() const;
  // Fails with "Stream read error" for any file no save can have written.
  void Decode(const std::vector<uint8_t>& Bytes);

 private:
  std::map<std::pair<std::string, std::string>, int32_t> Best_;
};

// Renames a player's file that cannot be read to "<name>.damaged-<UTC time>" and logs
// "Failed to load <What> ..."; the game goes on without it.
void KeepDamagedFileAside(const std::string& Path, const std::string& What,
                          const std::string& Reason);

// "Records.sav" in the saves folder.
std::string RecordsFileName();

// The result of a win for the player: "Finished in 0:52 · gold 1:00 · silver 1:30" (the times
// a mission has), then on a second line the best time before and whether this is a new best.
std::string FinishText(const TFinish& Finish, int32_t GoldTime, int32_t SilverTime);
// The same for a won mission: a campaign scenario's own medal times (also once its medals are
// earned and the mission no longer shows them), a sandbox mission's times when it has any.
std::string FinishText(const TFinish& Finish, const TMission& Mission);
