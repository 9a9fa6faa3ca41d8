#include "engine/render/EngineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "engine/core/EngineRegister.h"
#include "platform/Platform.h"
#include "platform/PlatformTiming.h"

TRenderer* Renderer = nullptr;

namespace {

const std::vector<TScissorRect> NoRects;

// The unit quad, centred on the origin with y up, drawn as a strip: top-left, top-right,
// bottom-left, bottom-right. The four buffers differ only in their texture coordinates.
const TVertex kQuads[4][4] = {
    {{-0.5f, 0.5f, 0, 0, 0},
     {0.5f, 0.5f, 0, 1, 0},
     {-0.5f, -0.5f, 0, 0, 1},
     {0.5f, -0.5f, 0, 1, 1}},
    {{-0.5f, 0.5f, 0, 1, 0},
     {0.5f, 0.5f, 0, 0, 0},
     {-0.5f, -0.5f, 0, 1, 1},
     {0.5f, -0.5f, 0, 0, 1}},
    {{-0.5f, 0.5f, 0, 0, 1},
     {0.5f, 0.5f, 0, 1, 1},
     {-0.5f, -0.5f, 0, 0, 0},
     {0.5f, -0.5f, 0, 1, 0}},
    {{-0.5f, 0.5f, 0, 1, 1},
     {0.5f, 0.5f, 0, 0, 1},
     {-0.5f, -0.5f, 0, 1, 0},
     {0.5f, -0.5f, 0, 0, 0}},
};

constexpr uint32_t kVertexStride = sizeof(TVertex);
constexpr float kLayoutWidth = 1280, kLayoutHeight = 800;

[[noreturn]] void FailVideo(const std::string& Message) {
  Register.RendererFailed = true;
  throw std::runtime_error(Message);
}

}  // namespace

TRenderer::TRenderer() {
  Create();
}

TRenderer::~TRenderer() {
  Release();
}

void TRenderer::Release() {
  Sprites.reset();
  Textures.reset();
  for (auto& Buffer : VertexBuffers) Buffer.reset();
  Device.reset();
  Direct3D.reset();
}

void TRenderer::Create() {
  Direct3D = CreateGraphicsSystem();
  if (!Direct3D) FailVideo("Failed to create graphics system");
  ChooseFullScreenFormat();
  UpdatePresentParameters();
  CreateDevice();
  if (!Device->GetDeviceCaps(Caps))
    FailVideo(WithReason("Failed to get graphics device capabilities", Device->LastError));
  NonPowerOfTwo = (Caps.TextureCaps & (kCapsPow2 | kCapsNonPow2Conditional)) == 0;
  CreateVertexBuffers();
  Textures = std::make_unique<TContainer>();
  Sprites =
      std::make_unique<TContainer>([this] { return new TSprite(this); }, Register.SpritePoolSize);
  ApplyStates();
}

void TRenderer::ChooseFullScreenFormat() {
  for (TDeviceFormat Format : {dfX8R8G8B8, dfR5G6B5, dfX1R5G5B5}) {
    if (Direct3D->CheckDeviceType(Format)) {
      FullScreenFormat = Format;
      return;
    }
  }
  FailVideo("Failed to determine backbuffer format");
}

void TRenderer::CreateDevice() {
  Device = Direct3D->CreateDevice(kCreateHardwareVertexProcessing, PresentParameters);
  if (!Device) Device = Direct3D->CreateDevice(kCreateSoftwareVertexProcessing, PresentParameters);
  if (!Device) FailVideo(WithReason("Failed to create graphics device", Direct3D->LastError));
}

void TRenderer::CreateVertexBuffers() {
  for (int i = 0; i < 4; ++i) {
    VertexBuffers[i] = Device->CreateVertexBuffer(sizeof(kQuads[i]), kFvfPositionTexture);
    if (!VertexBuffers[i]) throw std::runtime_error("Failed to create vertex buffer");
    uint8_t* Bits = nullptr;
    if (!VertexBuffers[i]->Lock(Bits)) continue;
    std::memcpy(Bits, kQuads[i], sizeof(kQuads[i]));
    VertexBuffers[i]->Unlock();
  }
}

void TRenderer::UpdatePresentParameters() {
  ComputeScreenSize(Register);
  PresentParameters = TPresentParameters();
  PresentParameters.Window = Platform ? Platform->NativeWindow() : nullptr;
  PresentParameters.BackBufferWidth = Register.ScreenWidth;
  PresentParameters.BackBufferHeight = Register.ScreenHeight;
  PresentParameters.PresentationInterval =
      Register.VSync ? kPresentIntervalDefault : kPresentIntervalImmediate;
  PresentParameters.Windowed = !Register.FullScreen;
  PresentParameters.BackBufferFormat = Register.FullScreen ? FullScreenFormat : dfUnknown;
}

void TRenderer::ApplyStates() {
  TGraphicsDevice& D = *Device;
  D.SetRenderState(rsCullMode, kCullNone);
  D.SetRenderState(rsShadeMode, kShadeFlat);
  D.SetRenderState(rsZEnable, 0);
  D.SetRenderState(rsZWriteEnable, 0);
  D.SetRenderState(rsLighting, 0);
  D.SetRenderState(rsColorVertex, 0);
  D.SetTextureStageState(0, tsColorOp, kOpModulate);
  D.SetTextureStageState(0, tsColorArg1, kArgTexture);
  D.SetTextureStageState(0, tsColorArg2, kArgTextureFactor);
  D.SetTextureStageState(0, tsAlphaOp, kOpModulate);
  D.SetTextureStageState(0, tsAlphaArg1, kArgTexture);
  D.SetTextureStageState(0, tsAlphaArg2, kArgTextureFactor);
  D.SetTextureStageState(1, tsColorOp, kOpDisable);
  D.SetSamplerState(0, ssAddressU, kAddressClamp);
  D.SetSamplerState(0, ssAddressV, kAddressClamp);
  D.SetSamplerState(0, ssAddressW, kAddressClamp);
  D.SetSamplerState(0, ssMinFilter, kFilterLinear);
  D.SetSamplerState(0, ssMagFilter, kFilterLinear);
  D.SetRenderState(rsAlphaBlendEnable, 1);
  D.SetRenderState(rsSrcBlend, kBlendSourceAlpha);
  D.SetRenderState(rsDestBlend, kBlendInverseSourceAlpha);
  D.SetRenderState(rsAlphaTestEnable, 1);
  D.SetRenderState(rsAlphaFunc, kCompareGreater);
  D.SetRenderState(rsAlphaRef, 1);
  Viewport =
      TViewport{0, 0, uint32_t(Register.ScreenWidth), uint32_t(Register.ScreenHeight), 0.0f, 1.0f};
  D.SetViewport(Viewport);
  LayoutClip = LayoutArea();
  D.SetScissorRect(LayoutClip);
  D.SetRenderState(rsScissorTestEnable, 1);
  D.SetTransform(tkView, TMatrix::Identity());
  CurrentColor = 0xFFFFFFFF;  // the device's texture factor after creation or reset
  Damage.Forget();             // the device's picture is gone, or its size changed
}

// The screens lay everything out in the central 1280 x 800 of the logical screen and place
// some pictures a little beyond it (backgrounds and dimming overlap the edges); on a screen
// of another shape the rest of the logical screen must stay black, so drawing is cut at the
// layout area's edges, rounded to whole pixels of the back buffer.
TScissorRect TRenderer::LayoutArea() const {
  const float PixelsX = float(Register.ScreenWidth) / Register.LogicalWidth;
  const float PixelsY = float(Register.ScreenHeight) / Register.LogicalHeight;
  const float CentreX = float(Register.ScreenWidth) * 0.5f;
  const float CentreY = float(Register.ScreenHeight) * 0.5f;
  TScissorRect Area;
  Area.Left = std::max(0, int32_t(std::lround(CentreX - kLayoutWidth * 0.5f * PixelsX)));
  Area.Right =
      std::min(Register.ScreenWidth, int32_t(std::lround(CentreX + kLayoutWidth * 0.5f * PixelsX)));
  Area.Top = std::max(0, int32_t(std::lround(CentreY - kLayoutHeight * 0.5f * PixelsY)));
  Area.Bottom = std::min(Register.ScreenHeight,
                         int32_t(std::lround(CentreY + kLayoutHeight * 0.5f * PixelsY)));
  return Area;
}

void TRenderer::RenderFrame() {
  ReleaseUnusedTextures();
  TakeScreenshotIfAsked();
  DrawFrame();
}

void TRenderer::Expose(bool Now) {
  Exposed = true;
  if (Now && !DeviceLost) DrawFrame();
}

void TRenderer::DrawFrame() {
  // A screenshot leaves out the overlay (the screenshot note); that frame and the next are
  // drawn whole, so the kept picture never mixes the two.
  Capturing = !ScreenshotPath.empty();
  if (Capturing || CapturedLastFrame) Damage.Forget();
  CapturedLastFrame = Capturing;
  TMatrix Projection;
  Projection.M[0][0] = 2.0f / Register.LogicalWidth;
  Projection.M[1][1] = 2.0f / Register.LogicalHeight;
  Device->SetTransform(tkProjection, Projection);
  LastPlan = PlanFrame();
  if (LastPlan == fpUnchanged) {
    if (Platform) Platform->PaceFrame(LastFrameCalm(), false);
    NoteTiming("unchanged");  // a frame all the same, for the frame-time measurements
    return;
  }
  if (LastPlan == fpWhole) Device->Clear(0x00000000, 1.0f, 0);
  Device->BeginScene();
  Device->SetFVF(kFvfPositionTexture);
  CurrentVertexBuffer = -1;
  Device->SetTextureStageState(0, tsTextureTransformFlags, kTextureTransformCount2);
  if (!Device->KeepsFrames()) {
    DrawAllSprites();
  } else {
    const size_t Kept = Damage.Kept(), All = Damage.Drawn().size();
    if (LastPlan == fpWhole) DrawSprites(0, Kept, nullptr);
    for (const TScissorRect& Rect : LastPlan == fpDamaged ? Damage.Rects() : NoRects) {
      Device->BeginDamage(Rect);
      DrawSprites(0, Kept, &Rect);
    }
    Device->ShowKeptFrame();
    DrawSprites(Kept, All, nullptr);
  }
  CurrentTexture = nullptr;
  Device->SetTexture(0, nullptr);
  Device->EndScene();
  // The frame's drawing runs first, then it waits for its turn on the screen.
  Device->Flush();
  if (Platform) Platform->PaceFrame(LastFrameCalm(), true);
  DeviceLost = Device->Present() == drDeviceLost;
  ReportScreenshot();
}

// A device that keeps its last frame is told where this one differs from it.
TFramePlan TRenderer::PlanFrame() {
  if (!Device->KeepsFrames()) {
    LastChangedShare = 1;
    return fpWhole;
  }
  Damage.Collect(*Sprites, TScreenMapping{Register.LogicalWidth, Register.LogicalHeight,
                                          Register.ScreenWidth, Register.ScreenHeight, LayoutClip});
  const bool Present = Exposed;
  Exposed = false;
  const TFrameFill Fill = Damage.Fill();
  const TFramePlan Plan =
      Device->PlanFrame(Damage.Known() ? &Damage.Rects() : nullptr, Fill, Present);
  LastChangedShare = Plan == fpUnchanged ? 0 : Plan == fpWhole ? 1 : ChangedShare(Fill);
  return Plan;
}

// The damaged rectangles and what is drawn over the kept frame's copy, as a share of the
// back buffer.
double TRenderer::ChangedShare(const TFrameFill& Fill) const {
  double Changed = Fill.Over;
  for (const TScissorRect& R : Damage.Rects())
    Changed += double(R.Right - R.Left) * double(R.Bottom - R.Top);
  const double Screen = double(Register.ScreenWidth) * double(Register.ScreenHeight);
  return Screen > 0 ? std::min(1.0, Changed / Screen) : 1.0;
}

// Without damage tracking the draw list is walked as it stands: it is only read here, so a
// plain walk is safe and costs no enumerator.
void TRenderer::DrawAllSprites() {
  for (TContainerItem* Node = Sprites->Head->Next; !Sprites->IsEnd(Node); Node = Node->Next) {
    TSprite& Sprite = *static_cast<TSprite*>(Node);
    if (!Sprite.Visible || !Sprite.Texture || !Sprite.Texture->DeviceTexture ||
        (Sprite.Color & 0xFE000000u) == 0 || LeftOutOfCapture(Sprite))
      continue;
    DrawSprite(Sprite);
  }
}

// The listed sprites First to Last, or those of them reaching Within.
void TRenderer::DrawSprites(size_t First, size_t Last, const TScissorRect* Within) {
  const std::vector<TDrawnSprite>& Drawn = Damage.Drawn();
  for (size_t I = First; I < Last; ++I)
    if ((!Within || Overlap(Drawn[I].Bounds, *Within)) && !LeftOutOfCapture(*Drawn[I].Sprite))
      DrawSprite(*Drawn[I].Sprite);
}

void TRenderer::DrawSprite(TSprite& Sprite) {
  if (!Sprite.MatrixValid) Sprite.UpdateMatrix();
  Device->SetTransform(tkWorld, Sprite.Matrix);
  const int32_t Buffer = Sprite.VertexBuffer & 3;
  if (Buffer != CurrentVertexBuffer) {
    Device->SetStreamSource(0, VertexBuffers[Buffer].get(), 0, kVertexStride);
    CurrentVertexBuffer = Buffer;
  }
  if (Sprite.Color != CurrentColor) {
    Device->SetRenderState(rsTextureFactor, Sprite.Color);
    CurrentColor = Sprite.Color;
  }
  if (Sprite.Texture != CurrentTexture) {
    CurrentTexture = Sprite.Texture;
    Device->SetTexture(0, CurrentTexture->DeviceTexture.get());
    BindSegment(Sprite);
  } else if (Sprite.Segment != CurrentSegment) {
    BindSegment(Sprite);
  }
  Device->DrawPrimitive(kPrimitiveTriangleStrip, 0, 2);
}

void TRenderer::BindSegment(TSprite& Sprite) {
  const auto& Segments = CurrentTexture->Segments;
  CurrentSegment = EnsureRange(Sprite.Segment, 0, int32_t(Segments.size()) - 1);
  Device->SetTransform(tkTexture0, Segments[CurrentSegment].Transform);
}

void TRenderer::RestoreDevice() {
  const TDeviceResult Level = Device->TestCooperativeLevel();
  DeviceLost = Level != drOk;
  if (Level != drDeviceNotReset) return;
  if (Device->Reset(PresentParameters) != drOk) return;
  DeviceLost = false;
  ApplyStates();
  ReloadLostTextures();
}

void TRenderer::ReloadLostTextures() {
  for (TContainerItem* Node = Textures->Head->Next; !Textures->IsEnd(Node); Node = Node->Next) {
    TTexture& Texture = *static_cast<TTexture*>(Node);
    if (Texture.DeviceTexture && Texture.DeviceTexture->ContentLost) Texture.Reload();
  }
}

void TRenderer::PresentBlank() {
  Device->Clear(0x00000000, 1.0f, 0);
  Device->BeginScene();
  Device->EndScene();
  DeviceLost = Device->Present() == drDeviceLost;
}

void TRenderer::SetFullScreen(bool Value) {
  if (Value == Register.FullScreen) return;
  Register.FullScreen = Value;
  UpdatePresentParameters();
  // The window changes first: the SDL back buffer follows the window's size.
  if (Platform && Platform->HasWindow())
    Platform->SetWindowMode(Value, Register.WindowWidth, Register.WindowHeight);
  ResetDevice();
}

void TRenderer::ResizeWindow(int Width, int Height) {
  if (Register.FullScreen || Width <= 0 || Height <= 0) return;
  if (Width == Register.WindowWidth && Height == Register.WindowHeight) return;
  Register.WindowWidth = Width;
  Register.WindowHeight = Height;
  UpdatePresentParameters();
  ResetDevice();
}

void TRenderer::ResetDevice() {
  if (Device->Reset(PresentParameters) != drOk) {
    DeviceLost = true;
    return;
  }
  ApplyStates();
  ReloadLostTextures();
}

TTexture* TRenderer::GetTexture(const std::string& Name) {
  TContainerItem* Found = Textures->Find(Name);
  if (!Found && Name.empty()) {
    // Find never matches an empty name; look it up by hand so it is made only once.
    for (TContainerItem* Node = Textures->Head->Next; !Textures->IsEnd(Node); Node = Node->Next)
      if (Node->Name.empty()) Found = Node;
  }
  if (Found) return static_cast<TTexture*>(Found);
  auto* Texture = new TTexture(this, Name);
  Textures->Add(Texture, nullptr, ipFirst);
  return Texture;
}

void TRenderer::ReleaseWhenUnused(const std::string& Name) {
  if (!Name.empty()) ReleaseCandidates.push_back(Name);
}

void TRenderer::ReleaseUnusedTextures() {
  for (const std::string& Name : ReleaseCandidates) ReleaseTexture(Name);
  ReleaseCandidates.clear();
}

void TRenderer::ReleaseTexture(const std::string& Name) {
  TContainerItem* Found = Name.empty() ? nullptr : Textures->Find(Name);
  if (!Found) return;
  for (TContainerItem* Node = Sprites->Head->Next; !Sprites->IsEnd(Node); Node = Node->Next)
    if (static_cast<TSprite*>(Node)->Texture == Found) return;
  if (CurrentTexture == Found) CurrentTexture = nullptr;
  Textures->Remove(Found);
}

TSprite* TRenderer::CreateSprite(int32_t Layer) {
  return static_cast<TSprite*>(Sprites->AddNew("", &Layer, ipSorted));
}

void TRenderer::FreeSprite(TSprite*& Sprite) {
  if (!Sprite) return;
  Sprites->Remove(Sprite);
  Sprite = nullptr;
}

namespace {

// Small pictures that nearly every screen shows. A screen's own pictures (its backdrop, a
// dialog's frame, the town's pieces) load when that screen comes, in the frame the transition
// covers, and go when it is gone: on a machine that draws in software they live in the
// process's memory.
const char* const kCommonTextures[] = {"Blank", "DefaultFont", "Buttons"};

}  // namespace

void PreloadCommonTextures() {
  for (int i = 0; i < PreloadTextureCount(); ++i) PreloadTexture(i);
}

int PreloadTextureCount() {
  return int(std::size(kCommonTextures));
}

void PreloadTexture(int Index) {
  if (Renderer && Index >= 0 && Index < PreloadTextureCount())
    Renderer->GetTexture(kCommonTextures[Index]);
}
