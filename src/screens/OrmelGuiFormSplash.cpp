#include "screens/OrmelGuiFormSplash.h"

#include <filesystem>

#include "engine/audio/EngineAudio.h"
#include "engine/input/EngineInput.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"

std::string SplashNames[kSplashCount];
std::string SplashName;
bool ResourcesPreloaded = false;

namespace {

int NextPreload = 0;  // the next sound or texture PreloadNextResource loads

bool SplashFileExists(const std::string& Name) {
  for (const char* Extension : {".png", ".jpg", ".dds"}) {
    std::error_code Error;
    if (std::filesystem::is_regular_file(BrandingFolder + Name + Extension, Error)) return true;
  }
  return false;
}

}  // namespace

bool PrepareSplashes() {
  bool Any = false;
  for (int i = 0; i < kSplashCount; ++i) {
    SplashNames[i] = "Splash" + std::to_string(i + 1);
    if (SplashFileExists(SplashNames[i]))
      Any = true;
    else
      SplashNames[i].clear();
  }
  NextSplash();
  return Any;
}

void NextSplash() {
  SplashName.clear();
  for (std::string& Name : SplashNames) {
    if (Name.empty()) continue;
    SplashName = Name;
    Name.clear();
    return;
  }
}

void PreloadResources() {
  while (!PreloadNextResource()) {
  }
}

// Sounds first, then textures.
bool PreloadNextResource() {
  if (ResourcesPreloaded) return true;
  const int Samples = PreloadSampleCount();
  if (NextPreload < Samples)
    PreloadSample(NextPreload);
  else
    PreloadTexture(NextPreload - Samples);
  ++NextPreload;
  ResourcesPreloaded = NextPreload >= Samples + PreloadTextureCount();
  return ResourcesPreloaded;
}

void RestartPreload() {
  ResourcesPreloaded = false;
  NextPreload = 0;
}

TGuiFormSplash::TGuiFormSplash() : TGuiForm("Splash") {}

TGuiFormSplash::~TGuiFormSplash() {
  if (Sprite && Renderer) Renderer->FreeSprite(Sprite);
}

// Making a picture's texture costs llvmpipe about as much as a frame; done in the covered
// frame before, it leaves the first frame that shows the picture only the drawing.
void TGuiFormSplash::Prepare() {
  if (Renderer && !SplashName.empty()) Renderer->GetTexture(SplashName);
}

void TGuiFormSplash::Show() {
  TGuiForm::Show();
  if (Renderer && !SplashName.empty()) {
    Sprite = Renderer->CreateSprite(Layer);
    Sprite->SetPosition({0, 0});
    Sprite->SetTexture(SplashName);
  }
  TimeLeft = kSplashTime;
}

void TGuiFormSplash::Hide() {
  if (Sprite && Renderer) {
    const std::string Picture = Sprite->Texture ? Sprite->Texture->Name : std::string();
    Renderer->FreeSprite(Sprite);
    Renderer->ReleaseTexture(Picture);  // no other screen shows it
  }
  Sprite = nullptr;
  DiscardImagePrefetches();
  TGuiForm::Hide();
}

void TGuiFormSplash::UpdateControls() {
  TGuiForm::UpdateControls();
  if (Visible && (!Renderer || Renderer->Settled())) PreloadNextResource();
  if (!Active || !Input || !Gui) return;
  TimeLeft -= Input->FrameTime;
  const bool Skipped = Input->EscapePressed || Input->ConfirmPressed || Input->MouseClicked;
  if (TimeLeft > 0 && !Skipped) return;
  NextSplash();
  if (SplashName.empty()) PreloadResources();  // the player skipped before it was done
  Gui->ShowForm(SplashName.empty() ? "Menu" : "Splash", "Splash");
}

// The picture fills as much of the visible screen as it can without changing its shape.
void TGuiFormSplash::RefreshControls() {
  TGuiForm::RefreshControls();
  if (!Sprite || !Sprite->Texture) return;
  const TVector2 Picture = Sprite->Texture->GetSegmentSize(0);
  if (Picture.X <= 0 || Picture.Y <= 0) return;
  const float Ratio = Picture.X / Picture.Y;
  if (Ratio >= Register.AspectRatio)
    Sprite->SetSize({Register.LogicalWidth, Register.LogicalWidth / Ratio});
  else
    Sprite->SetSize({Ratio * Register.LogicalHeight, Register.LogicalHeight});
}
