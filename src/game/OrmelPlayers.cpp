// Player profiles: settings, campaign progress, mission slots and the end-of-mission awards.
#include "game/OrmelPlayers.h"

#include <algorithm>

#include "engine/audio/EngineAudio.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "game/OrmelMissionStream.h"
#include "platform/Platform.h"
#include "platform/Utf8Text.h"

TPlayers* Players = nullptr;

TProgress DefaultProgress(int32_t Scenario) {
  // Each of the 20 trophy pictures once, in scenario order from scenario 5.
  static const int8_t TrophyPictures[20] = {0,  12, 9, 5, 13, 8,  3, 18, 1,  4,
                                            17, 11, 2, 6, 14, 15, 7, 19, 16, 10};
  // Tutorials start with TrophyWon set and no picture, so TrophyCount counts them from the start,
  // and a gold medal there makes ComputeAwards skip them.
  if (Scenario >= 1 && Scenario <= 4) return TProgress{0, 0, 1, -1};  // tutorials: no trophy
  // The table starts at scenario 5: scenario 6 takes TrophyPictures[1], picture 12.
  if (Scenario >= 5 && Scenario <= CampaignScenarioCount)
    return TProgress{0, 0, 0, TrophyPictures[Scenario - 5]};
  // Any scenario outside 1..CampaignScenarioCount gets the all-zero record.
  return TProgress{};
}

// ---- TPlayer -------------------------------------------------------------------------------

TPlayer::TPlayer(const std::string& Name) : Name(Utf8OrWindows1252(Name)) {
  // CopySettings takes the display mode and volumes from the register. The two lines after it then
  // reset difficulty to normal and turn the deadline on.
  CopySettings();
  Difficulty = 0;
  DeadlineOn = 1;
  // Here Name is the constructor's parameter, not the converted member. An empty name, as
  // DecodePlayers passes before LoadFromStream fills the profile, leaves every record zero.
  if (!Name.empty())
    for (int N = 1; N <= CampaignScenarioCount; ++N) Progress[N] = DefaultProgress(N);
  // A profile of this exact name starts with every scenario completed but no medals or trophies.
  if (Name == "ZUK")  // the whole campaign open, medals and trophies still to win
    for (int N = 1; N <= CampaignScenarioCount; ++N) Progress[N].Completed = 1;
}

TPlayer::~TPlayer() = default;

// Copies the register's current settings into the profile; SelectIndex writes them back the other
// way.
void TPlayer::CopySettings() {
  Difficulty = Register.Difficulty;
  DeadlineOn = Register.Deadline ? 1 : 0;
  FullScreen = Register.FullScreen ? 1 : 0;
  SfxVolume = Register.SfxVolume;
  MusicVolume = Register.MusicVolume;
}

// A valid N is taken as given. Otherwise the first scenario not yet completed is chosen, with the
// last scenario as the default. Example: with 1 to 3 completed, scenario 4 is chosen.
void TPlayer::SelectScenario(int32_t N) {
  if (N >= 1 && N <= CampaignScenarioCount) {
    SelectedScenario = N;
    return;
  }
  SelectedScenario = CampaignScenarioCount;
  // The loop stops before the last scenario, because the last is already the default choice.
  for (int Scenario = 1; Scenario < CampaignScenarioCount; ++Scenario)
    if (!Progress[Scenario].Completed) {
      SelectedScenario = Scenario;
      return;
    }
}

bool TPlayer::IsScenarioOpen(int32_t N) const {
  if (N < 1 || N > CampaignScenarioCount) return false;
  // Example: with only 1 to 3 completed, scenario 4 is open and scenario 5 is not.
  return N == 1 || Progress[N].Completed || Progress[N - 1].Completed;
}

TProgress TPlayer::GetProgress(int32_t N) const {
  if (N < 1 || N > CampaignScenarioCount) return TProgress{};
  return Progress[N];
}

void TPlayer::SetProgress(int32_t N, const TProgress& Record) {
  if (N >= 1 && N <= CampaignScenarioCount) Progress[N] = Record;
}

int32_t TPlayer::GoldCount() const {
  // Counting starts at index 1, because slot 0 of Progress is unused.
  return static_cast<int32_t>(std::count_if(std::begin(Progress) + 1, std::end(Progress),
                                            [](const TProgress& P) { return P.Medal == 2; }));
}

int32_t TPlayer::SilverCount() const {
  // The test is Medal >= 1, so gold medals are counted here too.
  return static_cast<int32_t>(std::count_if(std::begin(Progress) + 1, std::end(Progress),
                                            [](const TProgress& P) { return P.Medal >= 1; }));
}

int32_t TPlayer::TrophyCount() const {
  return static_cast<int32_t>(std::count_if(std::begin(Progress) + 1, std::end(Progress),
                                            [](const TProgress& P) { return P.TrophyWon != 0; }));
}

// ---- Mission slots -------------------------------------------------------------------------

namespace {

// Frees a mission slot; the screen's current mission never points at a freed mission.
void Release(std::unique_ptr<TMission>& Slot, TMission*& CurrentMission) {
  // CurrentMission is cleared only when it points at this slot's mission, so a mission in another
  // slot stays current.
  if (Slot && CurrentMission == Slot.get()) CurrentMission = nullptr;
  Slot.reset();
}

}  // namespace

void TPlayer::StartCampaignMission() {
  Release(CampaignMission, CurrentMission);
  CampaignMission = std::make_unique<TMission>(this);
  // The previous campaign mission is freed before the new one is set up.
  CampaignMission->Setup(SelectedScenario);
  CurrentMission = CampaignMission.get();
}

void TPlayer::ContinueCampaign() {
  CurrentMission = CampaignMission.get();
}

void TPlayer::RetireCampaignMission() {
  Release(SpareMission, CurrentMission);
  // The mission object does not move, so a CurrentMission pointing at it stays valid. The campaign
  // slot is left empty, and whatever was in the spare slot is freed.
  SpareMission = std::move(CampaignMission);
}

void TPlayer::NewSandboxMission() {
  Release(SpareMission, CurrentMission);
  // A sandbox mission is built in the spare slot. SetupSandboxMission gives it a scenario, and
  // CommitSandboxMission then makes it the sandbox mission.
  SpareMission = std::make_unique<TMission>(this);
  CurrentMission = SpareMission.get();
}

void TPlayer::SetupSandboxMission(int32_t Scenario) {
  if (SpareMission) SpareMission->Setup(Scenario);
}

void TPlayer::CommitSandboxMission() {
  if (!SpareMission) return;
  Release(SandboxMission, CurrentMission);
  // CurrentMission, if it points at the spare mission, keeps pointing at the same object, which is
  // now the sandbox mission.
  SandboxMission = std::move(SpareMission);
  SandboxMission->SelectPane(-1, -1);
}

void TPlayer::ContinueSandbox() {
  CurrentMission = SandboxMission.get();
}

void TPlayer::RetireSandboxMission() {
  Release(SpareMission, CurrentMission);
  SpareMission = std::move(SandboxMission);
}

// ---- Awards --------------------------------------------------------------------------------

TProgress TPlayer::ComputeAwards(const TMission& Mission) {
  const int32_t N = Mission.Scenario;
  TProgress Result = GetProgress(N);
  // The campaign text is set only the first time the last scenario is finished.
  if (N == CampaignScenarioCount && !Result.Completed) CampaignText = Strings[sidComletedCampaign];
  std::string Text, Text2;
  // A scenario that already has gold and its trophy earns nothing more, and both award texts are
  // cleared.
  if (!(Result.Medal >= 2 && Result.TrophyWon)) {
    const int32_t Medal = Mission.TimeAward();
    const bool Trophy = Mission.TrophyReached();
    // A replay can only improve a medal.
    if (Medal == 2) {
      Text = Strings[sidAwardGold];
      Result.Medal = 2;
      // GoldCount reads the stored records, which do not yet hold this result.
      if (GoldCount() > 22) Text2 = Strings[sidCompletedGoldStars];
    } else if (Medal == 1) {
      Text = Strings[sidAwardSilver];
      // std::max keeps a stored gold medal when the run earns only silver.
      Result.Medal = std::max<uint8_t>(Result.Medal, 1);
      if (SilverCount() > 22) Text2 = Strings[sidCompletedSilverStars];
    }
    if (Trophy) {
      // The texts are joined with a carriage return. A trophy on its own uses the first wording; a
      // trophy together with a medal uses the second.
      Text = Text.empty() ? Strings[sidAwardTrophy1] : Text + '\r' + Strings[sidAwardTrophy2];
      Result.TrophyWon = 1;
      if (TrophyCount() > 22)
        Text2 = Text2.empty() ? Strings[sidCompletedTrophies]
                              : Text2 + '\r' + Strings[sidCompletedTrophies];
    }
  }
  AwardText = Text;
  AwardText2 = Text2;
  return Result;
}

void TPlayer::RecordAwards(int32_t Scenario, TProgress Result) {
  Result.Completed = 1;
  // The result is stored as completed, which also opens the next scenario through IsScenarioOpen.
  SetProgress(Scenario, Result);
  RetireCampaignMission();
}

// ---- TPlayers ------------------------------------------------------------------------------

TPlayers::TPlayers() {
  Load();
  Records.Load();
}

TPlayers::~TPlayers() {
  // A destructor must not throw: a failed save at exit is logged instead.
  try {
    Save();
  } catch (const std::exception& Error) {
    LogError(Error.what());
  }
}

bool TPlayers::Exists(const std::string& Name) const {
  return std::any_of(List.begin(), List.end(), [&](const auto& P) { return P->Name == Name; });
}

int32_t TPlayers::IndexOf(const TPlayer* Player) const {
  // Returns -1 when Player is not in the list; Save writes that value as the current index.
  for (size_t I = 0; I < List.size(); ++I)
    if (List[I].get() == Player) return static_cast<int32_t>(I);
  return -1;
}

void TPlayers::SelectIndex(int32_t I) {
  if (List.empty()) {
    Current = nullptr;
    return;
  }
  // The index is clamped: -1 selects profile 0, and 7 with three profiles selects profile 2.
  Current = List[std::clamp<int32_t>(I, 0, Count() - 1)].get();
  // Choosing a profile applies its settings at once. This and the damage stage's sound are
  // the model's only reach into the engine's devices: the renderer's display mode and the
  // audio volumes, both behind null checks so the model runs without them (tests, playtester).
  Register.Difficulty = Current->Difficulty;
  Register.Deadline = Current->DeadlineOn != 0;
  if (Renderer) Renderer->SetFullScreen(Current->FullScreen != 0);
  if (Audio) {
    Audio->SetVolume(0, Current->SfxVolume);
    Audio->SetVolume(1, Current->MusicVolume);
  }
}

void TPlayers::AddOrSelect(const std::string& Name) {
  // If the name already exists, that profile is selected. Otherwise a new profile is added at the
  // end and becomes current.
  for (int32_t I = Count() - 1; I >= 0; --I)
    if (List[I]->Name == Name) {
      SelectIndex(I);
      return;
    }
  List.push_back(std::make_unique<TPlayer>(Name));
  SelectIndex(Count() - 1);
}

void TPlayers::DeleteCurrent() {
  // The last profile stays: the game always has a current profile.
  if (Count() <= 1 || !Current) return;
  // The records file is written only when RemoveProfile reports that something changed.
  if (Records.RemoveProfile(Current->Name)) SaveRecords();
  List.erase(List.begin() + IndexOf(Current));
  // Current is cleared because erase has just freed the profile it pointed to; profile 0 is
  // selected next.
  Current = nullptr;
  SelectIndex(0);
}

void TPlayers::AddFallbackProfile() {
  std::string Name = Platform ? Platform->UserName() : "";
  // An empty name, or one of 260 bytes or more, is replaced by the localized default name.
  if (Name.empty() || Name.size() >= 260) Name = Strings[sidDefaultPlayerName];
  AddOrSelect(Name);
}

TFinish TPlayers::JudgeFinish(const TMission& Mission) const {
  // With no current profile, the finish is judged under an empty name.
  const std::string Name = Current ? Current->Name : std::string();
  return Records.Judge(Name, TRecords::MissionKey(Mission), Mission.ElapsedSeconds());
}

void TPlayers::KeepFinish(const TMission& Mission) {
  if (!Current) return;
  if (Records.Keep(Current->Name, TRecords::MissionKey(Mission), Mission.ElapsedSeconds()))
    SaveRecords();
}

void TPlayers::SaveRecords() {
  // A failed records save is logged rather than thrown, so play goes on.
  try {
    Records.Save();
  } catch (const std::exception& Error) {
    LogError(Error.what());
  }
}
