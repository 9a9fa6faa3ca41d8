/*
 * Shows a brief note after a screenshot: a dark, see-through box in the layout's bottom-left
 * corner with the saved text and the file name. Show creates the text and its backing sprite when
 * they are missing and restarts the clock. Update, called each frame, ages the note, fades it
 * after kShowTime over kFadeTime, and then frees both, so the next Show creates them again.
 * Nothing happens unless Texts and Renderer exist.
 */
#include "engine/EngineScreenshotNote.h"

#include <algorithm>

#include "engine/EngineLanguages.h"
#include "engine/EngineRenderer.h"
#include "engine/EngineTexts.h"

TScreenshotNote* ScreenshotNote = nullptr;

namespace {

// In layout units: the note's box, its margin from the layout's corner and the lettering's
// size.
constexpr float kWidth = 560, kHeight = 64, kMargin = 12, kPadding = 12;
constexpr float kTextSize = 0.75f;
constexpr float kBackingAlpha = 0.7f;

std::string FileNameOf(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

}  // namespace

TScreenshotNote::~TScreenshotNote() {
  Free();
}

// Calling Show again while the note is visible reuses its objects and brings it back to full
// opacity.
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
  // The carriage return puts the file name on a second line.
  Text->SetText(Strings[sidScreenshotSaved] + '\r' + FileNameOf(Path));
  Place();
  ApplyAlpha();
}

// The layout's bottom-left corner; y grows downwards from the layout's centre.
void TScreenshotNote::Place() {
  // With y growing downwards, -640 is the left edge and 400 the bottom edge; the centre comes to
  // -640 + 12 + 280 = -348 and 400 - 12 - 32 = 356.
  const TVector2 Centre{-640 + kMargin + kWidth / 2, 400 - kMargin - kHeight / 2};
  Backing->SetSize({kWidth, kHeight});
  Backing->SetPosition(Centre);
  Text->SetPosition(Centre);
}

void TScreenshotNote::Update(float FrameTime) {
  if (!Text) return;
  // Negative frame times are ignored, so the note never grows younger.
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
  // A linear fade: halfway through kFadeTime the alpha is 0.5.
  return std::max(0.0f, 1 - (Age - kShowTime) / kFadeTime);
}

void TScreenshotNote::ApplyAlpha() {
  Text->SetAlpha(Alpha());
  // The backing fades with the text while keeping its 0.7 share of the opacity.
  Backing->SetAlpha(kBackingAlpha * Alpha());
}

void TScreenshotNote::Free() {
  if (Texts) Texts->FreeText(Text);
  if (Renderer) Renderer->FreeSprite(Backing);
  // Nulling both pointers makes Update stop and makes Show create the note again.
  Text = nullptr;
  Backing = nullptr;
}
