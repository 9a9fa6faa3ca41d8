#include "engine/render/EngineScreenshotNote.h"

#include <algorithm>
#include <cstdlib>

#include "engine/text/EngineLanguages.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"

TScreenshotNote* ScreenshotNote = nullptr;

namespace {

// In layout units: the widest the note gets, its height, its margin from the layout's corner,
// the room around the lettering and the lettering's size.
constexpr float kWidth = 560, kHeight = 88, kMargin = 12, kPadding = 12;
constexpr float kTextSize = 0.75f;
constexpr float kBackingAlpha = 0.7f;

std::string FileNameOf(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The folder the picture went into, with the home folder written as "~" as a shell shows it.
std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  if (Slash == std::string::npos) return "./";
  std::string Folder = Path.substr(0, Slash + 1);
  const char* Home = std::getenv("HOME");
  const std::string HomeFolder = Home && *Home ? std::string(Home) + "/" : std::string();
  if (!HomeFolder.empty() && Folder.rfind(HomeFolder, 0) == 0)
    Folder = "~/" + Folder.substr(HomeFolder.size());
  return Folder;
}

}  // namespace

TScreenshotNote::~TScreenshotNote() {
  Free();
}

void TScreenshotNote::Show(const std::string& Path) {
  if (!Texts || !Renderer) return;
  Age = 0;
  if (!Text) {
    Texts->CreateText(Text, kOverlayLayer + 1, {kWidth - 2 * kPadding, kHeight - kPadding},
                      kTextSize, 3);
    Backing = Renderer->CreateSprite(kOverlayLayer);
    Backing->SetTexture("Blank");
    Backing->SetColorRGB(0x000000);
  }
  Text->SetText(Strings[sidScreenshotSaved] + '\r' + FolderOf(Path) + '\r' + FileNameOf(Path));
  Place();
  ApplyAlpha();
}

// The layout's bottom-left corner, as narrow as the lettering allows, so that it covers as
// little of the screen as it can; y grows downwards from the layout's centre.
void TScreenshotNote::Place() {
  const float Left = -640 + kMargin, CentreY = 400 - kMargin - kHeight / 2;
  const float BoxWidth = Text->BoxSize.X;
  float Right = -BoxWidth / 2;
  for (const TCharacter& C : Text->Characters)
    Right = std::max(Right, C.Offset.X + C.Sprite->Size.X / 2);
  const float Width = std::min(kWidth, Right + BoxWidth / 2 + 2 * kPadding);
  Backing->SetSize({Width, kHeight});
  Backing->SetPosition({Left + Width / 2, CentreY});
  Text->SetPosition({Left + kPadding + BoxWidth / 2, CentreY});
}

void TScreenshotNote::Update(float FrameTime) {
  if (!Text) return;
  Age += std::max(FrameTime, 0.0f);
  if (Age >= kShowTime + kFadeTime) {
    Free();
    return;
  }
  ApplyAlpha();
}

float TScreenshotNote::Alpha() const {
  if (!Text) return 0;
  if (Age <= kShowTime) return 1;
  return std::max(0.0f, 1 - (Age - kShowTime) / kFadeTime);
}

void TScreenshotNote::ApplyAlpha() {
  Text->SetAlpha(Alpha());
  Backing->SetAlpha(kBackingAlpha * Alpha());
}

void TScreenshotNote::Free() {
  if (Texts) Texts->FreeText(Text);
  if (Renderer) Renderer->FreeSprite(Backing);
  Text = nullptr;
  Backing = nullptr;
}
