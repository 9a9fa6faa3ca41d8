/*
 * Stores the chart samples of every player's campaign and sandbox missions in their own binary
 * file. EncodeSamples writes the magic, the version, the number of missions present, then for each
 * mission the player name, a slot byte, the scenario and its samples. DecodeSamples reads the same
 * layout and hands each sample list to the player's mission in the same slot, only when the
 * scenario matches and Belong accepts the times. LoadSamples and SaveSamples wrap the file. On a
 * failed load, every mission's samples are cleared and the file is set aside.
 */
#include "game/OrmelSamples.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/EngineRegister.h"
#include "game/OrmelMissionStream.h"
#include "game/OrmelPlayers.h"
#include "game/OrmelRecords.h"
#include "platform/SafeFile.h"

namespace {

constexpr char Magic[4] = {'P', 'S', 'S', 'M'};
constexpr int32_t FormatVersion = 1;
constexpr int32_t MaxNameBytes = 1024;
constexpr off_t MaxFileBytes = 64 << 20;
// A float time and four int32 values, 4 bytes each.
constexpr size_t SampleBytes = 4 * 5;
// Tolerance, in seconds, that Belong allows a sample past the mission time.
constexpr float TimeSlack = 0.001f;

void Check(bool Condition) {
  if (!Condition) throw std::runtime_error(StreamReadError);
}

// Slot byte 0 is the campaign mission and 1 the sandbox one; the result is null when that slot has
// no mission.
TMission* Slot(const TPlayer& Player, uint8_t Sandbox) {
  return Sandbox ? Player.SandboxMission.get() : Player.CampaignMission.get();
}

TTownSample ReadSample(TStreamReader& S) {
  TTownSample Sample;
  Sample.Time = S.ReadSingle();
  Sample.Money = S.ReadInt32();
  Sample.Income = S.ReadInt32();
  Sample.Residents = S.ReadInt32();
  Sample.Happiness = S.ReadInt32();
  // A NaN, infinite or negative time rejects the whole file.
  Check(std::isfinite(Sample.Time) && Sample.Time >= 0);
  return Sample;
}

// The samples fit the mission: in time order and none after its present time.
bool Belong(const std::vector<TTownSample>& Samples, const TMission& Mission) {
  float Last = 0;
  for (const TTownSample& Sample : Samples) {
    // Equal times in a row are allowed. With the mission at 120.0, a sample at 120.0005 fits but
    // one at 120.01 does not.
    if (Sample.Time < Last || Sample.Time > Mission.Time + TimeSlack) return false;
    Last = Sample.Time;
  }
  return true;
}

}  // namespace

std::string SamplesFileName() {
  return SavesFolder + "Samples.sav";
}

std::vector<uint8_t> EncodeSamples(const std::vector<std::unique_ptr<TPlayer>>& List) {
  TStreamWriter S;
  S.WriteBytes(Magic, sizeof Magic);
  S.WriteInt32(FormatVersion);
  int32_t Count = 0;
  for (const auto& Player : List)
    for (uint8_t Sandbox : {0, 1}) Count += Slot(*Player, Sandbox) != nullptr;
  S.WriteInt32(Count);
  for (const auto& Player : List)
    for (uint8_t Sandbox : {0, 1}) {
      const TMission* Mission = Slot(*Player, Sandbox);
      if (!Mission) continue;
      S.WriteInt32(static_cast<int32_t>(Player->Name.size()));
      S.WriteBytes(Player->Name.data(), Player->Name.size());
      S.WriteByte(Sandbox);
      S.WriteInt32(Mission->Scenario);
      S.WriteInt32(static_cast<int32_t>(Mission->Samples.size()));
      for (const TTownSample& Sample : Mission->Samples) {
        S.WriteSingle(Sample.Time);
        S.WriteInt32(Sample.Money);
        S.WriteInt32(Sample.Income);
        S.WriteInt32(Sample.Residents);
        S.WriteInt32(Sample.Happiness);
      }
    }
  return std::move(S.Bytes);
}

void DecodeSamples(const std::vector<uint8_t>& Bytes,
                   const std::vector<std::unique_ptr<TPlayer>>& List) {
  TStreamReader S(Bytes);
  char Found[sizeof Magic];
  S.ReadBytes(Found, sizeof Found);
  Check(std::memcmp(Found, Magic, sizeof Magic) == 0);
  Check(S.ReadInt32() == FormatVersion);
  const int32_t Count = S.ReadInt32();
  // 13 bytes is the smallest entry: name length 4, slot byte 1, scenario 4, sample count 4.
  Check(Count >= 0 && static_cast<size_t>(Count) <= S.Remaining() / 13);
  std::vector<TTownSample> Samples;
  // One buffer is reused for every entry.
  Samples.reserve(MaxTownSamples);
  for (int32_t I = 0; I < Count; ++I) {
    const int32_t Length = S.ReadInt32();
    Check(Length >= 0 && Length <= MaxNameBytes);
    const std::string Name = S.ReadString(static_cast<size_t>(Length));
    const uint8_t Sandbox = S.ReadByte();
    Check(Sandbox <= 1);
    const int32_t Scenario = S.ReadInt32();
    const int32_t SampleCount = S.ReadInt32();
    // The count is bounded both by MaxTownSamples and by the bytes left at 20 bytes per sample.
    Check(SampleCount >= 0 && static_cast<size_t>(SampleCount) <= MaxTownSamples &&
          static_cast<size_t>(SampleCount) <= S.Remaining() / SampleBytes);
    Samples.clear();
    // The samples are read even when no player matches, so the stream stays at the next entry.
    for (int32_t K = 0; K < SampleCount; ++K) Samples.push_back(ReadSample(S));
    for (const auto& Player : List) {
      TMission* Mission = Player->Name == Name ? Slot(*Player, Sandbox) : nullptr;
      // Entries whose name, slot or scenario matches no mission are dropped without failing the
      // file.
      if (Mission && Mission->Scenario == Scenario && Belong(Samples, *Mission))
        Mission->Samples.assign(Samples.begin(), Samples.end());
    }
  }
  Check(S.Remaining() == 0);
}

void SaveSamples(const std::vector<std::unique_ptr<TPlayer>>& List) {
  const std::vector<uint8_t> Bytes = EncodeSamples(List);
  const std::string Content(Bytes.begin(), Bytes.end());
  const std::string Path = SamplesFileName();
  std::string Old, Error;
  // Bytes identical to the file's are not written again. A failed read of the old file falls
  // through to the write.
  if (ReadWholeFile(Path, Old) && Old == Content) return;
  if (!WriteFileSafely(Path, Content, Error))
    throw std::runtime_error("Cannot write file \"" + Path + "\": " + Error);
}

void LoadSamples(const std::vector<std::unique_ptr<TPlayer>>& List) {
  const std::string Path = SamplesFileName();
  struct stat Info {};
  // Only a missing file counts as having no samples; other stat failures go on to the read.
  if (::stat(Path.c_str(), &Info) != 0 && errno == ENOENT) return;
  try {
    if (Info.st_size > MaxFileBytes) throw std::runtime_error("file too large");
    std::string Content;
    bool Missing = false;
    if (!ReadWholeFile(Path, Content, &Missing)) {
      if (Missing) return;
      throw std::runtime_error(std::strerror(errno ? errno : EIO));
    }
    DecodeSamples(std::vector<uint8_t>(Content.begin(), Content.end()), List);
  } catch (const std::exception& Error) {
    // Decode may have filled some missions before it threw, so every slot is cleared to leave no
    // mix of old and new samples.
    for (const auto& Player : List)
      for (uint8_t Sandbox : {0, 1})
        if (TMission* Mission = Slot(*Player, Sandbox)) Mission->Samples.clear();
    KeepDamagedFileAside(Path, "chart samples", Error.what());
  }
}
