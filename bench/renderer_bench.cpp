// CPU cost of the renderer's frame (recording device, no pixels) per sprite, and of
// re-laying out a changed 40-character text. The "allocs" counter is the number of heap
// allocations per iteration, which must stay 0 on these paths.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "platform/RecordingGraphics.h"
#include "support/BenchAllocations.h"
#include "support/BenchTown.h"

namespace {

// Put writes each 32-bit value low byte first at the given offset, after a 128-byte header come W
// x H four-byte pixels with every byte 0x7F, so Dds(64, 64) is 128 + 16384 bytes long.
std::string Dds(uint32_t W, uint32_t H) {
  std::string Out(128, '\0');
  auto Put = [&](size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) Out[At + i] = char(V >> (8 * i));
  };
  Put(0, 0x20534444), Put(4, 124), Put(8, 0x1007), Put(12, H), Put(16, W), Put(80, 0x41),
      Put(88, 32), Put(92, 0xFF0000), Put(96, 0xFF00), Put(100, 0xFF), Put(104, 0xFF000000),
      Put(108, 0x1000);
  return Out + std::string(size_t(W) * H * 4, '\x7F');
}

// A renderer over the recording device, with two pictures and a font in a scratch folder.
struct TScene {
  TScene() {
    // The process id in the folder name keeps two benchmark processes running at once from sharing
    // or removing each other's files.
    Folder =
        std::filesystem::temp_directory_path() / ("plotstead-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
    TexturesFolder = Folder.string() + "/";
    std::ofstream(Folder / "A.dds", std::ios::binary) << Dds(64, 64);
    std::ofstream(Folder / "A.tsg")
        << "SEGMENTS = 4\nSEGMENT1 = 0, 0, 32, 32\nSEGMENT2 = 32, 0, 32, 32\n";
    std::ofstream(Folder / "B.dds", std::ios::binary) << Dds(32, 32);
    std::ofstream(Folder / "DefaultFont.dds", std::ios::binary) << Dds(256, 256);
    std::ofstream Font(Folder / "DefaultFont.tsg");
    Font << "SEGMENTS = 256\n";
    // Lays the 256 codes out 16 per row in 16-pixel cells of the 256 x 256 font picture, each 14
    // wide and 16 high; code 65 lands at 16, 64.
    for (int Code = 0; Code < 256; ++Code)
      Font << "SEGMENT" << Code << " = " << (Code % 16) * 16 << ", " << (Code / 16) * 16
           << ", 14, 16\n";
    // Closed here so the font file is complete on disk before TTexts is created below.
    Font.close();
    Register.WindowWidth = 1280;
    Register.WindowHeight = 800;
    // Room for the largest benchmark argument, 10000 sprites.
    Register.SpritePoolSize = 12000;
    Register.TextPoolSize = 16;
    GraphicsSystemFactory = CreateQuietRecordingSystem;
    Renderer = new TRenderer();
    Texts = new TTexts();
  }
  // Deletes in the reverse order of creation and clears the globals, so no later scene sees a
  // deleted object.
  ~TScene() {
    delete Texts;
    Texts = nullptr;
    delete Renderer;
    Renderer = nullptr;
    std::filesystem::remove_all(Folder);
  }
  std::filesystem::path Folder;
};

// Sprite i passes i % 7 to CreateSprite and takes B when i % 3 is 0, otherwise A with segment i %
// 3; i = 3 gets B with segment 0, i = 4 gets A with segment 1.
void RenderFrame(benchmark::State& State, bool Moving) {
  TScene Scene;
  const int Count = int(State.range(0));
  std::vector<TSprite*> Sprites;
  for (int i = 0; i < Count; ++i) {
    TSprite* S = Renderer->CreateSprite(i % 7);
    S->SetTexture(i % 3 ? "A" : "B");
    S->Segment = i % 3;
    S->SetSize({32, 32});
    S->SetPosition({float(i % 1200) - 600, float(i % 700) - 350});
    S->SetColorRGB(0x102030u * uint32_t(i % 5));
    S->SetAlpha(0.75f);
    Sprites.push_back(S);
  }
  // One frame before the count is read, so first-frame work stays out of both the timing and the
  // allocation figure.
  Renderer->RenderFrame();
  float Step = 0;
  const long Before = AllocationCount();
  for (auto _ : State) {
    // Y grows by 1 per iteration while Step is 1 to 50 and shrinks by 1 from 51 to 101, after
    // which Step returns to 0.
    if (Moving) {
      Step += 1;
      for (TSprite* S : Sprites)
        S->SetPosition({S->Position.X, S->Position.Y + (Step > 50 ? -1.0f : 1.0f)});
      if (Step > 100) Step = 0;
    }
    Renderer->RenderFrame();
  }
  // Counts one item per sprite per frame, so the reported rate is sprites drawn per second.
  State.SetItemsProcessed(State.iterations() * Count);
  State.counters["allocs"] = double(AllocationCount() - Before) / double(State.iterations());
}

void BM_RenderFrameStatic(benchmark::State& State) {
  RenderFrame(State, false);
}
void BM_RenderFrameMoving(benchmark::State& State) {
  RenderFrame(State, true);
}

BENCHMARK(BM_RenderFrameStatic)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_RenderFrameMoving)->Arg(1000)->Arg(3000)->Arg(10000);

// CreateText fills Text through its reference argument.
void BM_SetTextChanged(benchmark::State& State) {
  TScene Scene;
  TText* Text = nullptr;
  Texts->CreateText(Text, 0, {600, 40}, 1, 4);
  const std::string Strings[2] = {"Income this month: 12,345 coins (+7%) ok",
                                  "Residents 1,204 of 1,500, happiness 87 %"};
  // Both 40-character strings are set once before the count is read, so the timed loop only swaps
  // between texts already laid out, and each call changes the text.
  Text->SetText(Strings[1]);
  Text->SetText(Strings[0]);
  int Which = 1;
  const long Before = AllocationCount();
  for (auto _ : State) {
    Text->SetText(Strings[Which]);
    Which ^= 1;
  }
  State.counters["allocs"] = double(AllocationCount() - Before) / double(State.iterations());
}

BENCHMARK(BM_SetTextChanged);

}  // namespace
