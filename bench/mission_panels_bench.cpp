// The per-frame cost of the seven status panels of the mission screen over a busy town
// (scenario 24 with work on every pane, orders running, a pane selected and an action
// hovered), running and paused. Counts the heap allocations inside the measured loop
// ("allocs" per frame, 0 once warmed up) and the panels that rewrote their texts ("refreshed"
// per frame; paused, only the clock's blinking word, twice a second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/gui/EngineGui.h"
#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/core/EngineTimer.h"
#include "game/OrmelMission.h"
#include "game/OrmelPlayers.h"
#include "platform/RecordingGraphics.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/BenchAllocations.h"
#include "support/BenchTown.h"
#include "screens/OrmelGuiControlMissionPanels.h"

namespace {

namespace fs = std::filesystem;

// The singletons the panels need, on the recording device without its log, with a profile
// list in a temporary saves folder and the game's English texts.
class TPanelsWorld {
 public:
  TPanelsWorld() {
    Folder = fs::temp_directory_path() / ("plotstead-panels-bench-" + std::to_string(getpid()));
    fs::create_directories(Folder);
    SavesFolder = Folder.string() + "/";
    Platform = new THeadlessPlatform(THeadlessOptions{});
    Register = TRegister();
    UseBenchScreen();
    Register.Deadline = true;
    GraphicsSystemFactory = CreateQuietRecordingSystem;
    const fs::path Bin = fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin";
    if (!LoadLanguageFile((Bin / "Languages" / "English").string() + "/"))
      throw std::runtime_error("build the content first: no " + Bin.string() + "/Languages");
    TexturesFolder = (Bin / "Textures").string() + "/";
    ThousandsSeparator = Strings[sidThousandsSeparator];
    CurrencySymbol = Strings[sidCurrencySymbol];
    Input = new TInput();
    Timer = new TTimer();
    Renderer = new TRenderer();
    Texts = new TTexts();
    Players = new TPlayers();
    Input->FrameTime = 1.0f / 60;
  }
  ~TPanelsWorld() {
    delete Form;
    delete Players;
    Players = nullptr;
    delete Texts;
    Texts = nullptr;
    delete Renderer;
    Renderer = nullptr;
    delete Timer;
    Timer = nullptr;
    delete Input;
    Input = nullptr;
    delete Platform;
    Platform = nullptr;
    GraphicsSystemFactory = nullptr;
    fs::remove_all(Folder);
  }

  // Scenario 24 with extra resources and an action started on every pane that offers one.
  TMission& BusyTown() {
    SeedMissionRandom(1);
    TPlayer& Player = *Players->Current;
    Player.SelectedScenario = 24;
    Player.StartCampaignMission();
    TMission& M = *Player.CurrentMission;
    StartWorkOnEveryPane(M);
    for (int I = 0; I < 5; ++I) {
      M.OrderMaterial();
      M.TrainWorker();
    }
    M.SelectPane(2, 2);
    M.HoveredAction = 13;  // the material order: its price changes nothing while it runs
    return M;
  }

  void ShowPanels() {
    Form = new TGuiForm("Panels");
    Form->AddControl(new TGuiControlTime(0));
    Form->AddControl(new TGuiControlGoals(0));
    Form->AddControl(new TGuiControlStats(0));
    Form->AddControl(new TGuiControlInfo(0));
    Form->AddControl(new TGuiControlMoney(0));
    Form->AddControl(new TGuiControlMaterial(0));
    Form->AddControl(new TGuiControlWorkers(0));
    Form->ShowAt(0);
  }

  // One frame of the panels as the mission screen runs them; returns the panels refreshed.
  int Frame(TMission& M) {
    M.Update(Input->FrameTime);
    Input->PulsePhase = Frac(Input->PulsePhase + Input->FrameTime);
    Form->UpdateControls();
    int Dirty = 0;
    Form->Controls.ForEach(
        [&](TContainerItem* Item) { Dirty += static_cast<TGuiControl*>(Item)->Dirty; });
    Form->RefreshControls();
    return Dirty;
  }

  fs::path Folder;
  TGuiForm* Form = nullptr;
};

void RunPanels(benchmark::State& State, bool Paused) {
  TPanelsWorld World;
  TMission& M = World.BusyTown();
  World.ShowPanels();
  for (int I = 0; I < 60; ++I) World.Frame(M);  // the first second
  M.Paused = Paused;
  for (int I = 0; I < 60; ++I) World.Frame(M);
  long Refreshed = 0;
  const long Before = AllocationCount();
  for (auto _ : State) Refreshed += World.Frame(M);
  const long Made = AllocationCount() - Before;  // read before the counters map allocates
  State.counters["allocs"] = benchmark::Counter(double(Made), benchmark::Counter::kAvgIterations);
  State.counters["refreshed"] =
      benchmark::Counter(double(Refreshed), benchmark::Counter::kAvgIterations);
}

void BM_MissionPanelsRunning(benchmark::State& State) {
  RunPanels(State, false);
}
BENCHMARK(BM_MissionPanelsRunning);

void BM_MissionPanelsPaused(benchmark::State& State) {
  RunPanels(State, true);
}
BENCHMARK(BM_MissionPanelsPaused);

}  // namespace
