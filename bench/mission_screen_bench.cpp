// The frame logic of the mission screen, everything but the device's drawing: input-free
// timer, GUI (every mission control and panel), particles, the renderer's frame on the
// recording device without its log, and the silent audio. Busy: scenario 24 with work started
// on every pane that allows it, dust on every working pane, a pane selected so the selector
// breathes, and the mouse on an action icon. Idle: the same town paused with nothing selected
// and the mouse still. "allocs" counts heap allocations per frame after a first second of
// play; "rewritten_per_frame" the sprites (texts' included) the idle screen writes per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/Program.h"
#include "engine/audio/EngineAudio.h"
#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/particles/EngineParticles.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/core/EngineTimer.h"
#include "game/OrmelMissionStream.h"
#include "game/OrmelPlayers.h"
#include "platform/PlatformSound.h"
#include "platform/RecordingGraphics.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/OrmelGuiFormMission.h"
#include "support/BenchAllocations.h"
#include "support/BenchTown.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60;

// The program's singletons on the headless platform, the recording device without its log and
// no sound device, with the screens registered as the program registers them.
class TMissionWorld {
 public:
  TMissionWorld() {
    Folder = fs::temp_directory_path() / ("plotstead-bench-" + std::to_string(getpid()));
    fs::create_directories(Folder);
    SavesFolder = Folder.string() + "/";
    Platform = new THeadlessPlatform(THeadlessOptions{});
    Register = TRegister();
    UseBenchScreen();
    GraphicsSystemFactory = CreateQuietRecordingSystem;
    SoundDeviceFactory = [] { return std::unique_ptr<TSoundDevice>(); };
    // The real texts and pictures, so the panels and panes measure what players see.
    const fs::path Bin = fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin";
    if (!LoadLanguageFile((Bin / "Languages" / "English").string() + "/"))
      throw std::runtime_error("build the content first: no " + Bin.string() + "/Languages");
    TexturesFolder = (Bin / "Textures").string() + "/";
    PathsFolder = (Bin / "Paths").string() + "/";
    ThousandsSeparator = Strings[sidThousandsSeparator];
    CurrencySymbol = Strings[sidCurrencySymbol];
    Input = new TInput();
    Timer = new TTimer();
    Audio = new TAudio();
    Renderer = new TRenderer();
    Particles = new TParticles(Register.EffectPoolSize, Register.ParticlePoolSize);
    Texts = new TTexts();
    SetupMissionEffects();
    Players = new TPlayers();
    Gui = new TGui();
    CreateForms();
    Input->FrameTime = kFrameTime;
    Input->FrameTimeMs = 16;
    Input->MouseInside = true;
  }
  ~TMissionWorld() {
    Free(Gui);
    Free(Players);
    Free(Texts);
    Free(Particles);
    Free(Renderer);
    Free(Audio);
    Free(Timer);
    Free(Input);
    Free(Platform);
    GraphicsSystemFactory = nullptr;
    SoundDeviceFactory = nullptr;
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
  }

  // One frame as the program runs it, without sampling the devices.
  void Frame() {
    // The pulse the input derives from its clock: the selector breathes, the paused word
    // blinks.
    const float OldPhase = Input->PulsePhase;
    Input->PulsePhase = std::fmod(Input->PulsePhase + kFrameTime, 1.0f);
    Input->Pulse = Input->PulsePhase < 0.5f ? 2 * Input->PulsePhase : 2 * (1 - Input->PulsePhase);
    Input->SecondTick = Input->PulsePhase < OldPhase;
    Timer->Update(kFrameTime);
    Gui->Update();
    Particles->Update(kFrameTime);
    Renderer->RenderFrame();
    Audio->Update(kFrameTime);
  }
  void MoveTo(float X, float Y) {
    Input->MouseX = X / 1280;
    Input->MouseY = Y / 800;
  }

  fs::path Folder;

 private:
  template <typename T>
  static void Free(T*& Singleton) {
    delete Singleton;
    Singleton = nullptr;
  }
};

// Scenario 24 with plenty of everything and work started on every pane that offers some.
TMission& OpenBusyTown() {
  TPlayer* Player = Players->Current;
  Player->SelectScenario(24);
  Player->StartCampaignMission();
  TMission& M = *Player->CurrentMission;
  M.StartTextId = 0;
  M.Stages.clear();
  StartWorkOnEveryPane(M);
  M.OrderMaterial();
  M.TrainWorker();
  Gui->SetForm("Mission");
  return M;
}

// What a frame may write into a sprite.
struct TSpriteState {
  const TSprite* Sprite;
  float X, Y, Scale;
  uint32_t Color;
  int32_t Segment;
  const TTexture* Texture;
  bool Visible;
  bool operator==(const TSpriteState&) const = default;
};

std::vector<TSpriteState> SpriteStates() {
  std::vector<TSpriteState> States;
  Renderer->Sprites->ForEach([&](TContainerItem* Item) {
    const auto* S = static_cast<const TSprite*>(Item);
    States.push_back(
        {S, S->Position.X, S->Position.Y, S->Scale, S->Color, S->Segment, S->Texture, S->Visible});
  });
  return States;
}

// The sprites (those of texts included) a frame created, freed or wrote, over Frames frames.
// Frames that wrote anything are listed in Frames.
long CountRewrittenSprites(TMissionWorld& World, int Frames, std::vector<int>& Writing) {
  long Rewritten = 0;
  std::vector<TSpriteState> Before = SpriteStates();
  for (int I = 0; I < Frames; ++I) {
    World.Frame();
    std::vector<TSpriteState> After = SpriteStates();
    const long Was = Rewritten;
    if (After.size() != Before.size()) {
      Rewritten += long(After.size() > Before.size() ? After.size() - Before.size()
                                                     : Before.size() - After.size());
    } else {
      for (size_t J = 0; J < After.size(); ++J) Rewritten += After[J] == Before[J] ? 0 : 1;
    }
    if (Rewritten != Was) Writing.push_back(I);
    Before = std::move(After);
  }
  return Rewritten;
}

int CountWorkingPanes(const TMission& M) {
  int Working = 0;
  for (int X = 0; X < 5; ++X)
    for (int Y = 0; Y < 5; ++Y) Working += M.Pane(X, Y)->IsBusy() ? 1 : 0;
  return Working;
}

void BM_MissionScreenBusyFrame(benchmark::State& State) {
  TMissionWorld World;
  TMission& M = OpenBusyTown();
  M.SelectPane(2, 2);
  World.MoveTo(880, 645);                      // on the icon of action slot 1
  for (int I = 0; I < 60; ++I) World.Frame();  // the first second
  auto* Form = static_cast<TGuiForm*>(Gui->Forms.Find("Mission"));
  if (!Form->Active || M.Paused) throw std::logic_error("the mission must be running");

  TStreamWriter Snapshot;
  M.SaveToStream(Snapshot);
  // With PLOTSTEAD_TRAP_ALLOCATIONS set, each allocation of a measured frame calls
  // AllocationInFrame: a breakpoint there shows where it came from.
  const bool Trap = std::getenv("PLOTSTEAD_TRAP_ALLOCATIONS") != nullptr;
  long Restoring = 0;
  int Frame = 0;
  const long Before = AllocationCount();
  for (auto _ : State) {
    TrapAllocations(Trap);
    World.Frame();
    TrapAllocations(false);
    // Every 10 s of play the town goes back to its busy start, before any work is done.
    if (++Frame == 600) {
      State.PauseTiming();
      const long Start = AllocationCount();
      TStreamReader In(Snapshot.Bytes);
      M.LoadFromStream(In);
      Frame = 0;
      Restoring += AllocationCount() - Start;
      State.ResumeTiming();
    }
  }
  const long Made = AllocationCount() - Before - Restoring;
  State.counters["allocs"] = benchmark::Counter(double(Made), benchmark::Counter::kAvgIterations);
  State.counters["working"] = CountWorkingPanes(M);
  State.counters["particles"] = Particles->Instances.Count;
  State.counters["sprites"] = Renderer->Sprites->Count;
  int Drawn = 0;
  Renderer->Sprites->ForEach([&](TContainerItem* Item) {
    const auto* S = static_cast<const TSprite*>(Item);
    Drawn += S->Visible && S->Texture ? 1 : 0;
  });
  State.counters["drawn"] = Drawn;
}
BENCHMARK(BM_MissionScreenBusyFrame)->MinTime(2.0);

void BM_MissionScreenIdleFrame(benchmark::State& State) {
  TMissionWorld World;
  TMission& M = OpenBusyTown();
  World.MoveTo(640, 250);
  for (int I = 0; I < 60; ++I) World.Frame();
  M.Paused = 1;
  for (int I = 0; I < 120; ++I) World.Frame();  // the dust and the sound loops fade out

  const long Before = AllocationCount();
  for (auto _ : State) World.Frame();
  const long Made = AllocationCount() - Before;
  State.counters["allocs"] = benchmark::Counter(double(Made), benchmark::Counter::kAvgIterations);
  // Measured apart from the timed frames: ten seconds of the idle screen.
  std::vector<int> Rewrites;
  State.counters["rewritten_per_frame"] = double(CountRewrittenSprites(World, 600, Rewrites)) / 600;
  State.counters["frames_with_rewrites"] = double(Rewrites.size());
  if (std::getenv("PLOTSTEAD_SHOW_REWRITES"))
    for (int F : Rewrites) std::fprintf(stderr, "frame %d rewrote sprites\n", F);
}
BENCHMARK(BM_MissionScreenIdleFrame)->MinTime(2.0);

}  // namespace
