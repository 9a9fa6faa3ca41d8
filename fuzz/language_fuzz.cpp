// Arbitrary text as "Language.txt": the game takes its texts and number symbols from it, builds
// every panel text of a mission with them and lays texts out in the bitmap font.
#include <cstdint>
#include <string>

#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "game/OrmelMission.h"
#include "game/OrmelPlayers.h"
#include "platform/RecordingGraphics.h"
#include "platform/Utf8Text.h"

namespace {

// A renderer on the recording device and a font of the codes below 256, a few Han characters
// and the replacement character, each glyph (C % 23 + 1) wide.
TTexts& FuzzTexts() {
  static TTexts* Made = [] {
    Register.WindowWidth = 320;
    Register.WindowHeight = 200;
    Register.SpritePoolSize = 64;
    Register.TextPoolSize = 4;
    GraphicsSystemFactory = [] {
      auto System = std::make_unique<TRecordingSystem>();
      System->Behavior.Logging = false;
      return std::unique_ptr<TGraphicsSystem>(std::move(System));
    };
    auto* Owner = new TRenderer();
    TTexture* Font = Owner->GetTexture("DefaultFont");
    Font->Segments.clear();
    Font->Characters.clear();
    for (char32_t C = 0; C <= 0xFFFD; C = C == 255 ? 0x4E00 : C == 0x4E20 ? 0xFFFD : C + 1) {
      Font->Characters.push_back(C);
      Font->Segments.push_back(TTextureSegment{float(C % 23 + 1), 24, TMatrix()});
    }
    return new TTexts(Owner);
  }();
  return *Made;
}

void LayOut(const std::string& Text) {
  TText* Shown = nullptr;
  FuzzTexts().CreateText(Shown, 0, TVector2{300, 60}, 0.5f, static_cast<uint8_t>(Text.size() % 9));
  Shown->SetText(Text.substr(0, 400));
  FuzzTexts().FreeText(Shown);
}

void BuildMissionTexts(int32_t Scenario) {
  TPlayer Player("Fuzz");
  Player.SelectScenario(Scenario);
  Player.StartCampaignMission();
  TMission& M = *Player.CampaignMission;
  M.SelectPane(2, 2);
  for (int Frame = 0; Frame < 4; ++Frame) M.Update(0.5f);
  TStats Stats;
  TInfoStrings Info;
  M.GetStatsTexts(Stats);
  for (const std::string& Line : Stats) LayOut(Line);
  LayOut(M.GetTimeText());
  LayOut(M.GetGoalsText());
  for (int Hovered = -1; Hovered <= 21; ++Hovered) {
    M.HoveredAction = Hovered;
    M.GetInfoTexts(Info);
  }
  for (const std::string& Line : Info) LayOut(Line);
  M.HoveredLicense = 3;
  LayOut(M.GetLicenseText());
  LayOut(M.NeedsText(3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  ParseLanguageText(Utf8OrWindows1252(std::string(reinterpret_cast<const char*>(Data), Size)));
  ApplyNumberSymbols();
  SeedMissionRandom(Size);
  BuildMissionTexts(1 + static_cast<int32_t>(Size % 24));
  LayOut(FormatMoney(-1234567));
  LayOut(Strings[sidGameTitle]);
  return 0;
}
