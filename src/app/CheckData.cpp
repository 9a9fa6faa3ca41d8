#include "app/CheckData.h"

#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <streambuf>

#include "app/CheckTextFit.h"
#include "engine/audio/EngineAudio.h"
#include "engine/text/EngineLanguages.h"
#include "engine/particles/EngineParticles.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/core/EngineResourceNames.h"
#include "game/OrmelMission.h"
#include "platform/Platform.h"
#include "platform/RecordingGraphics.h"
#include "platform/Utf8Text.h"
#include "platform/VirtualSound.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

class TNullBuffer : public std::streambuf {
 protected:
  int overflow(int C) override { return C; }
};

// The names the check loads: the fixed lists plus those the game's tables derive.
TResourceNames AllNames() {
  TResourceNames Names = ResourceNames();
  std::set<std::string> Seen(Names.Textures.begin(), Names.Textures.end());
  auto AddTexture = [&](const std::string& Name) {
    if (!Name.empty() && Seen.insert(Name).second) Names.Textures.push_back(Name);
  };
  for (const TPaneInfo& Info : PaneInfos) AddTexture(Info.Texture);
  for (int Scenario = 1; Scenario <= CampaignScenarioCount; ++Scenario)
    AddTexture(MapPictureName(Scenario));
  if (Languages)
    for (const TLanguage& Language : Languages->List)
      AddTexture("LanguageName" + std::to_string(Language.Index));
  std::set<std::string> Sounds;
  for (const TSampleName& Sample : Names.Samples) Sounds.insert(Sample.Name);
  for (const TActionInfo& Info : ActionInfos)
    if (Info.FinishSound && *Info.FinishSound && Sounds.insert(Info.FinishSound).second)
      Names.Samples.push_back({Info.FinishSound, false, false, skEffect, 1.0f});
  return Names;
}

std::string Counted(size_t Count, const std::string& Noun) {
  return std::to_string(Count) + " " + Noun + (Count == 1 ? "" : "s");
}

class TDataCheck {
 public:
  int Run();

 private:
  void Start();
  void Stop();
  void Load(const TResourceNames& Names);
  void CheckFont(const std::string& Name);
  void CheckFont(const std::string& Name, const TTexture& Font);
  // Lays out every text of every installed language in the boxes that show it.
  void CheckTexts();
  void CheckLanguageTexts(const TLanguage& Language, const TTexture& Font);
  // Lines the loaders logged since the last call, printed as failures.
  void Collect();

  size_t Seen = 0;
  int Failures = 0;
  size_t LanguagesChecked = 0;
};

void TDataCheck::Collect() {
  for (; Seen < ErrorLog->Lines.size(); ++Seen) {
    std::cout << ErrorLog->Lines[Seen] << '\n';
    ++Failures;
  }
}

void TDataCheck::Start() {
  try {
    Languages = new TLanguages();
  } catch (const std::exception& Error) {
    LogError(Error.what());
  }
  GraphicsSystemFactory = [] {
    auto System = std::make_unique<TRecordingSystem>();
    System->Behavior.Logging = false;
    return std::unique_ptr<TGraphicsSystem>(std::move(System));
  };
  Renderer = new TRenderer();
  SoundDeviceFactory = [] { return std::make_unique<TVirtualSoundDevice>(); };
  Audio = new TAudio();
  Particles = new TParticles();
}

void TDataCheck::Stop() {
  delete Particles;
  Particles = nullptr;
  delete Audio;
  Audio = nullptr;
  delete Renderer;
  Renderer = nullptr;
  delete Languages;
  Languages = nullptr;
  GraphicsSystemFactory = nullptr;
  SoundDeviceFactory = nullptr;
}

void TDataCheck::CheckFont(const std::string& Name) {
  const size_t Before = ErrorLog->Lines.size();
  const TTexture* Font = Renderer->GetTexture(Name);
  if (ErrorLog->Lines.size() == Before) CheckFont(Name, *Font);
}

// A font lists a segment for each of its characters, draws every code below
// FontBasicCharacters (the icons and ASCII) and has a line height.
void TDataCheck::CheckFont(const std::string& Name, const TTexture& Font) {
  if (!Font.Characters.empty() && Font.Segments.size() != Font.Characters.size()) {
    LogError("Font \"" + Name + "\" has " + std::to_string(Font.Segments.size()) +
             " segments for " + std::to_string(Font.Characters.size()) + " characters");
    return;
  }
  for (char32_t Code = 0; Code < FontBasicCharacters; ++Code)
    if (!Font.HasCharacter(Code)) {
      LogError("Font \"" + Name + "\" lacks character " + std::to_string(Code));
      return;
    }
  if (Font.GetSegmentSize(0).Y <= 0)
    LogError("Font \"" + Name + "\" has no line height (segment 0 is empty)");
}

void TDataCheck::Load(const TResourceNames& Names) {
  for (const std::string& Name : Names.Textures) Renderer->GetTexture(Name);
  for (const std::string& Name : Names.Fonts) CheckFont(Name);
  for (const std::string& Name : Names.Paths) Particles->GetPath(Name);
  for (const TSampleName& Sample : Names.Samples)
    Audio->AddSample(Sample.Name, Sample.Looped, Sample.Streamed, Sample.Kind, Sample.Volume);
}

// One line per misfit: the language, the box, the text id, how far it would be squeezed and
// the text with its line breaks shown as " | ".
std::string MisfitLine(const std::string& Language, const TTextMisfit& Misfit) {
  const TTextPlacement& P = Misfit.Placement;
  char Squeeze[16];
  std::snprintf(Squeeze, sizeof Squeeze, "%.2f", Misfit.Squeeze);
  std::string Text;
  for (char C : P.Text) Text += C == '\r' ? std::string(" | ") : std::string(1, C);
  return "Text does not fit (" + Language + ", " + P.Where +
         (P.Id > 0 ? std::string(", ") + StringIdNames[P.Id] : std::string()) + ", squeezed to " +
         Squeeze + "): " + Text;
}

// One line per text that holds a character the font cannot draw, naming the first such one.
void CheckCharactersDrawn(const std::string& Language, const TTexture& Font) {
  for (int Id = 1; Id < sidCount; ++Id)
    for (char32_t Code : DecodeUtf8(Strings[Id]))
      if (Code != 13 && !Font.HasCharacter(Code)) {
        char Hex[16];
        std::snprintf(Hex, sizeof Hex, "U+%04X", unsigned(Code));
        LogError("Text has a character its font lacks (" + Language + ", " + StringIdNames[Id] +
                 "): " + Hex);
        break;
      }
}

void TDataCheck::CheckLanguageTexts(const TLanguage& Language, const TTexture& Font) {
  if (!LoadLanguageFile(Language.Folder)) {
    LogError("Failed to read \"" + Language.Folder + "Language.txt\"");
    return;
  }
  ApplyNumberSymbols();
  // A font that failed to load is reported as such, not once for every text.
  if (Font.DeviceTexture) CheckCharactersDrawn(Language.Name, Font);
  for (const TTextMisfit& Misfit : FindTextMisfits(FontMetricsOf(Font)))
    LogError(MisfitLine(Language.Name, Misfit));
  ++LanguagesChecked;
}

bool HasOwnFont(const TLanguage& Language) {
  struct stat Info;
  for (const char* File : {"DefaultFont.dds", "DefaultFont.png"})
    if (stat((Language.Folder + File).c_str(), &Info) == 0) return true;
  return false;
}

// Each language with the font the game loads for it: its own folder's, else the common one.
void TDataCheck::CheckTexts() {
  if (!Languages || !Renderer) return;
  const TLanguage InUse = Languages->Language;
  for (const TLanguage& Language : Languages->List) {
    Languages->Language = Language;
    std::unique_ptr<TTexture> Own;
    if (HasOwnFont(Language) || HasOwnFont(InUse))
      Own = std::make_unique<TTexture>(Renderer, "DefaultFont");
    const TTexture& Font = Own ? *Own : *Renderer->GetTexture("DefaultFont");
    if (Own) CheckFont("DefaultFont", Font);
    CheckLanguageTexts(Language, Font);
  }
  // The language in use again, as the rest of the program expects it.
  Languages->Language = InUse;
  if (LoadLanguageFile(Languages->Language.Folder)) ApplyNumberSymbols();
}

int TDataCheck::Run() {
  Seen = ErrorLog->Lines.size();  // settings trouble is not a content failure
  TResourceNames Names;
  try {
    Start();
    Names = AllNames();
    Load(Names);
    CheckTexts();
  } catch (const std::exception& Error) {
    LogError(Error.what());
  }
  Stop();
  Collect();
  std::cout << "Checked " << Counted(Names.Textures.size(), "texture") << ", "
            << Counted(Names.Fonts.size(), "font") << ", " << Counted(Names.Paths.size(), "path")
            << ", " << Counted(Names.Samples.size(), "sample") << " and the texts of "
            << Counted(LanguagesChecked, "language") << ": "
            << (Failures == 0 ? "no failures" : Counted(size_t(Failures), "failure")) << '\n';
  return Failures == 0 ? 0 : 1;
}

}  // namespace

int RunCheckData() {
  std::unique_ptr<TPlatform> OwnPlatform;
  if (!Platform) {
    OwnPlatform = std::make_unique<THeadlessPlatform>(THeadlessOptions{});
    Platform = OwnPlatform.get();
  }
  // The loaders echo every log line on standard error; the check prints them itself.
  TNullBuffer Silence;
  std::streambuf* Errors = std::cerr.rdbuf(&Silence);
  int Result = 1;
  try {
    LoadRegister();
    Result = TDataCheck().Run();
  } catch (const std::exception& Error) {
    std::cout << Error.what() << '\n';
  }
  ErrorLog.reset();
  std::cerr.rdbuf(Errors);
  if (OwnPlatform) Platform = nullptr;
  return Result;
}
