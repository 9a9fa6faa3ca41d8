/*
 * Implements the graphics device for tests and tools by logging calls instead of drawing. Each
 * device call goes through Record, which always bumps a per-kind count and, when Behavior.Logging
 * is set, also appends the arguments to Calls. A TRecordingBehavior scripts failing locks,
 * creations, caps and resets, the Present and cooperative-level results, and whether a reset loses
 * released textures. Textures and vertex buffers point at their device's Behavior. Textures also
 * register in the device's Textures list, which Reset walks and which each side clears of the
 * other when destroyed. The recording system logs each creation's flags and builds devices from
 * its own behavior.
 */
#include "platform/RecordingGraphics.h"

#include <algorithm>

// Unlinks the texture from the device's list so that Reset never walks a freed texture; Device is
// null once the device is gone.
TRecordingTexture::~TRecordingTexture() {
  if (!Device) return;
  auto& List = Device->Textures;
  List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

bool TRecordingTexture::LockRect(uint8_t*& Bits, int& OutPitch) {
  // Fails while a lock is open, once Released is set, or when the behavior asks for lock failures.
  if (Behavior->FailLockTexture || Locked || Released) return false;
  Locked = true;
  Bits = Data.data();
  OutPitch = Pitch;
  return true;
}

void TRecordingTexture::UnlockRect() {
  Locked = false;
  // With KeepFrames set, each unlock rebuilds the opaque-block map from the decoded pixels, as a
  // frame-keeping device does after taking pixels.
  if (Behavior->KeepFrames) OpaqueBlocks.Build(DecodedPixels().data(), Width, Height);
}

std::vector<uint32_t> TRecordingTexture::DecodedPixels() const {
  // Always Width x Height pixels whatever the format; DecodeToArgb steps through Data by Pitch, so
  // ExtraPitch padding is skipped.
  std::vector<uint32_t> Pixels(size_t(Width) * size_t(Height));
  DecodeToArgb(Format, Data.data(), Pitch, Width, Height, Pixels.data());
  return Pixels;
}

bool TRecordingVertexBuffer::Lock(uint8_t*& Bits) {
  if (Behavior->FailVertexBufferLock) return false;
  Bits = Data.data();
  return true;
}

TRecordingDevice::TRecordingDevice(const TRecordingBehavior& InitialBehavior,
                                   const TPresentParameters& InitialParameters)
    : Behavior(InitialBehavior), Parameters(InitialParameters) {}

TRecordingDevice::~TRecordingDevice() {
  for (TRecordingTexture* T : Textures) T->Device = nullptr;
}

void TRecordingDevice::Record(TRecordedCallKind Kind, uint32_t A, uint32_t B, uint32_t C,
                              const void* Object, const TMatrix* Matrix) {
  // Counts grow even with logging off, so call counts stay cheap; a call without a matrix stores
  // the identity.
  ++Counts[Kind];
  if (!Behavior.Logging) return;
  TRecordedCall Call{Kind, A, B, C, Object, Matrix ? *Matrix : TMatrix()};
  Calls.push_back(Call);
}

std::vector<TRecordedCall> TRecordingDevice::CallsOf(TRecordedCallKind Kind) const {
  std::vector<TRecordedCall> Result;
  std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(Result),
               [Kind](const TRecordedCall& Call) { return Call.Kind == Kind; });
  return Result;
}

void TRecordingDevice::ClearLog() {
  Calls.clear();
  std::fill(std::begin(Counts), std::end(Counts), 0);
}

bool TRecordingDevice::GetDeviceCaps(TDeviceCaps& Caps) {
  if (Behavior.FailCaps) {
    LastError = Behavior.FailureReason;
    return false;
  }
  Caps.TextureCaps = Behavior.TextureCaps;
  // Both texture limits are fixed at 4096; only the texture caps come from the behavior.
  Caps.MaxTextureWidth = Caps.MaxTextureHeight = 4096;
  return true;
}

std::unique_ptr<TVertexBuffer> TRecordingDevice::CreateVertexBuffer(uint32_t Length, uint32_t Fvf) {
  Record(rcCreateVertexBuffer, Length, Fvf);
  // VertexBuffersCreated counts every attempt, so an index of 0 fails the first creation and 2 the
  // third; the call is logged even when it fails.
  if (VertexBuffersCreated++ == Behavior.FailVertexBufferIndex) return nullptr;
  auto Buffer = std::make_unique<TRecordingVertexBuffer>();
  Buffer->Behavior = &Behavior;
  Buffer->Data.assign(Length, 0);
  return Buffer;
}

std::unique_ptr<TDeviceTexture> TRecordingDevice::CreateTexture(int Width, int Height,
                                                                TDeviceFormat Format) {
  Record(rcCreateTexture, uint32_t(Width), uint32_t(Height), Format);
  const bool Block = IsBlockFormat(Format);
  // Rejects unknown formats (BytesPerUnit 0), empty or negative sizes, and block formats whose
  // sides are not multiples of 4, which DecodeToArgb needs.
  if (Behavior.FailCreateTexture || BytesPerUnit(Format) == 0 || Width <= 0 || Height <= 0 ||
      (Block && (Width % 4 != 0 || Height % 4 != 0))) {
    LastError = Behavior.FailCreateTexture ? Behavior.FailureReason : "unsupported size or format";
    return nullptr;
  }
  auto Texture = std::make_unique<TRecordingTexture>();
  Texture->Behavior = &Behavior;
  Texture->Device = this;
  Textures.push_back(Texture.get());
  Texture->Width = Width;
  Texture->Height = Height;
  Texture->Format = Format;
  // Rows are counted in units: a 64 x 32 block texture has 16 units across and 8 rows, so Pitch is
  // 16 units' bytes plus ExtraPitch.
  const int UnitsAcross = Block ? Width / 4 : Width;
  const int UnitsDown = Block ? Height / 4 : Height;
  Texture->Pitch = UnitsAcross * BytesPerUnit(Format) + Behavior.ExtraPitch;
  Texture->Data.assign(size_t(Texture->Pitch) * size_t(UnitsDown), 0);
  return Texture;
}

void TRecordingDevice::SetRenderState(TRenderState State, uint32_t Value) {
  Record(rcSetRenderState, State, Value);
}

void TRecordingDevice::SetTextureStageState(uint32_t Stage, TStageState State, uint32_t Value) {
  Record(rcSetTextureStageState, Stage, State, Value);
}

void TRecordingDevice::SetSamplerState(uint32_t Sampler, TSamplerState State, uint32_t Value) {
  Record(rcSetSamplerState, Sampler, State, Value);
}

void TRecordingDevice::SetViewport(const TViewport& Viewport) {
  Record(rcSetViewport, Viewport.Width, Viewport.Height);
}

void TRecordingDevice::SetScissorRect(const TScissorRect& Rect) {
  // Only the width and height are logged; the whole rectangle is kept in Scissor.
  Record(rcSetScissorRect, uint32_t(Rect.Right - Rect.Left), uint32_t(Rect.Bottom - Rect.Top));
  Scissor = Rect;
}

void TRecordingDevice::SetTransform(TTransformKind Kind, const TMatrix& Matrix) {
  // The matrix is stored by value in the log entry, with the kind in A.
  Record(rcSetTransform, Kind, 0, 0, nullptr, &Matrix);
}

// Z is not recorded.
void TRecordingDevice::Clear(uint32_t Color, float, uint32_t Stencil) {
  Record(rcClear, Color, Stencil);
}

void TRecordingDevice::BeginScene() {
  Record(rcBeginScene);
}

void TRecordingDevice::EndScene() {
  Record(rcEndScene);
}

void TRecordingDevice::SetFVF(uint32_t Fvf) {
  Record(rcSetFVF, Fvf);
}

void TRecordingDevice::SetStreamSource(uint32_t Stream, TVertexBuffer* Buffer, uint32_t Offset,
                                       uint32_t Stride) {
  Record(rcSetStreamSource, Stream, Offset, Stride, Buffer);
}

void TRecordingDevice::SetTexture(uint32_t Stage, TDeviceTexture* Texture) {
  Record(rcSetTexture, Stage, 0, 0, Texture);
}

void TRecordingDevice::DrawPrimitive(uint32_t PrimitiveType, uint32_t StartVertex,
                                     uint32_t PrimitiveCount) {
  Record(rcDrawPrimitive, PrimitiveType, StartVertex, PrimitiveCount);
}

TFramePlan TRecordingDevice::PlanFrame(const std::vector<TScissorRect>* NewDamage,
                                       const TFrameFill& NewFill, bool Present) {
  // Keeps the last damage and fill for inspection; null damage means unknown and always gives a
  // whole frame.
  Damage = NewDamage ? *NewDamage : std::vector<TScissorRect>();
  Fill = NewFill;
  if (!NewDamage) return fpWhole;
  // Unchanged only with no damage, no sprites drawn over the copy and no present asked for; empty
  // damage with Present true still gives fpDamaged.
  return NewDamage->empty() && !NewFill.HasOver && !Present ? fpUnchanged : fpDamaged;
}

void TRecordingDevice::BeginDamage(const TScissorRect& Rect) {
  // Only the rectangle's top-left corner is logged.
  Record(rcBeginDamage, uint32_t(Rect.Left), uint32_t(Rect.Top));
}

void TRecordingDevice::ShowKeptFrame() {
  Record(rcShowKeptFrame);
}

TDeviceResult TRecordingDevice::Present() {
  Record(rcPresent);
  // The scripted result stays until a successful Reset sets it back to drOk.
  return Behavior.PresentResult;
}

TDeviceResult TRecordingDevice::TestCooperativeLevel() {
  Record(rcTestCooperativeLevel);
  return Behavior.CooperativeLevel;
}

TDeviceResult TRecordingDevice::Reset(const TPresentParameters& NewParameters) {
  Record(rcReset, uint32_t(NewParameters.BackBufferWidth), uint32_t(NewParameters.BackBufferHeight),
         NewParameters.Windowed);
  // A failed reset leaves the parameters, results and textures as they were.
  if (Behavior.FailReset) return drInvalidCall;
  Parameters = NewParameters;
  Behavior.PresentResult = drOk;
  Behavior.CooperativeLevel = drOk;
  // Each texture whose copy was released is marked ContentLost; flags already set stay set.
  if (Behavior.LoseReleasedTextures)
    for (TRecordingTexture* T : Textures) T->ContentLost = T->ContentLost || T->Released;
  return drOk;
}

void TRecordingDevice::RequestScreenshot(const std::string& Path) {
  Record(rcRequestScreenshot);
  ScreenshotPaths.push_back(Path);
}

bool TRecordingSystem::CheckDeviceType(TDeviceFormat Format) {
  // Only formats listed in FullScreenFormats pass.
  return std::find(FullScreenFormats.begin(), FullScreenFormats.end(), Format) !=
         FullScreenFormats.end();
}

std::unique_ptr<TGraphicsDevice> TRecordingSystem::CreateDevice(
    uint32_t BehaviorFlags, const TPresentParameters& Parameters) {
  // Flags are recorded before any failure, so every attempt is seen.
  CreateDeviceFlags.push_back(BehaviorFlags);
  // Counts down: with 2, the first two calls fail and the third succeeds.
  if (Behavior.FailCreateDevice > 0) {
    --Behavior.FailCreateDevice;
    LastError = Behavior.FailureReason;
    return nullptr;
  }
  // Each device starts from the system's behavior as it is at this call.
  return std::make_unique<TRecordingDevice>(Behavior, Parameters);
}
