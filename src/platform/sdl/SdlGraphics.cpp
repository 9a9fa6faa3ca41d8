// The SDL graphics device. Every quad becomes four SDL vertices: positions go through
// World x View x Projection and the viewport, texture coordinates through the texture-0
// transform, and the texture factor becomes the vertex colour, which SDL multiplies with the
// texture. SDL queues consecutive geometry of one texture into one batch.
//
// Textures keep their data in the format they were written in (the managed copy); it is
// decoded to A8R8G8B8 and uploaded when unlocked, and again after the SDL renderer had to be
// made anew. A texture whose owner can write it again (ReleaseCopy) drops that copy once a
// window's renderer holds it; after the renderer is made anew it is marked lost instead. SDL has no
// alpha test, so it is applied to the texels at upload: a texel whose alpha is at or below 1/255
// can never pass the test and becomes fully transparent.
//
// Without a window the device draws into an off-screen surface with SDL's software renderer,
// and only in frames that are saved as screenshots; every other frame costs nothing.
//
// With a window the device keeps the last frame in a texture of the window's size and draws
// into that, then copies it to the window one to one: the next frame needs only the parts
// that changed redrawn (the renderer tells which), and a frame that did not change at all is
// not presented. The renderer may keep only the sprites below a cut and draw those above it
// over the copy, in the window, every frame. A frame that changed nearly everywhere is drawn
// straight into the window, which saves the copy. PLOTSTEAD_NO_FRAME_CACHE=1 draws every frame
// whole, for measuring.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/PlatformGraphics.h"
#include "platform/PlatformTiming.h"
#include "platform/SafeFile.h"
#include "platform/sdl/SdlTextureCells.h"
#include "platform/sdl/SdlTextureHulls.h"

namespace {

class TSdlDevice;

class TSdlTexture : public TDeviceTexture {
 public:
  ~TSdlTexture() override;
  bool LockRect(uint8_t*& Bits, int& Pitch) override;
  void UnlockRect() override;
  void ReleaseCopy() override;
  bool TakePixels(std::vector<uint32_t>& Pixels) override;
  bool BeginRows() override;
  void WriteRows(int FirstRow, int Count, uint32_t* Pixels) override;
  void EndRows() override;

  TSdlDevice* Device = nullptr;
  int Pitch = 0;
  size_t Words = 0;            // the size of Data when the texture holds its pixels
  std::vector<uint32_t> Data;  // Pitch bytes a row, in whole words; made when first written
  bool Locked = false;
  bool Released = false;  // the owner writes it again when needed; Data may be gone
  SDL_Texture* Handle = nullptr;
  uint32_t Generation = 0;  // the renderer generation Handle belongs to; 0 = none
  bool Dirty = true;        // Data changed since Handle was last filled
  SDL_BlendMode BlendMode = SDL_BLENDMODE_INVALID;
  int ScaleMode = -1;
  TTextureCells Cells;  // made at upload for drawing through geometry
  TTextureHulls Hulls;  // the same, for small pictures drawn turned
  bool Uniform = false;  // every texel is UniformColor (a dimmer, a plain cover)
  uint32_t UniformColor = 0;
};

class TSdlVertexBuffer : public TVertexBuffer {
 public:
  bool Lock(uint8_t*& Bits) override {
    Bits = Data.data();
    return true;
  }
  void Unlock() override {}
  std::vector<uint8_t> Data;
};

struct TDeviceStates {
  uint32_t TextureFactor = 0xFFFFFFFF;
  uint32_t ColorOp = kOpModulate;
  uint32_t AlphaOp = kOpSelectArg1;
  bool AlphaBlend = false;
  uint32_t SrcBlend = 2;   // one
  uint32_t DestBlend = 1;  // zero
  uint32_t MinFilter = kFilterPoint, MagFilter = kFilterPoint;
  uint32_t TextureTransformFlags = 0;
  TMatrix World, View, Projection, Texture0;
  TMatrix ViewProjection;  // kept up to date, so that a quad costs one matrix product
  TViewport Viewport;
  bool ScissorTest = false;
  TScissorRect Scissor;
};

class TSdlDevice : public TGraphicsDevice {
 public:
  static std::unique_ptr<TSdlDevice> Create(uint32_t BehaviorFlags,
                                            const TPresentParameters& Parameters);
  ~TSdlDevice() override;

  bool GetDeviceCaps(TDeviceCaps& Caps) override;
  std::unique_ptr<TVertexBuffer> CreateVertexBuffer(uint32_t Length, uint32_t Fvf) override;
  std::unique_ptr<TDeviceTexture> CreateTexture(int Width, int Height,
                                                TDeviceFormat Format) override;
  void SetRenderState(TRenderState State, uint32_t Value) override;
  void SetTextureStageState(uint32_t Stage, TStageState State, uint32_t Value) override;
  void SetSamplerState(uint32_t Sampler, TSamplerState State, uint32_t Value) override;
  void SetViewport(const TViewport& Viewport) override { States.Viewport = Viewport; }
  void SetScissorRect(const TScissorRect& Rect) override;
  void SetTransform(TTransformKind Kind, const TMatrix& Matrix) override;
  void Clear(uint32_t Color, float Z, uint32_t Stencil) override;
  void BeginScene() override;
  void EndScene() override {}
  void SetFVF(uint32_t) override {}
  void SetStreamSource(uint32_t Stream, TVertexBuffer* Buffer, uint32_t, uint32_t) override;
  void SetTexture(uint32_t Stage, TDeviceTexture* Texture) override;
  void DrawPrimitive(uint32_t PrimitiveType, uint32_t StartVertex,
                     uint32_t PrimitiveCount) override;
  TDeviceResult Present() override;
  TDeviceResult TestCooperativeLevel() override;
  TDeviceResult Reset(const TPresentParameters& Parameters) override;
  void RequestScreenshot(const std::string& Path) override { ScreenshotPath = Path; }
  bool KeepsFrames() const override { return KeepFrame && Parameters.Window && Renderer; }
  bool Settled() const override { return !KeepsFrames() || FirstFrame == ffDone; }
  TFramePlan PlanFrame(const std::vector<TScissorRect>* Damage, const TFrameFill& Fill,
                       bool Present) override;
  void BeginDamage(const TScissorRect& Rect) override;
  void ShowKeptFrame() override;
  void Flush() override;

  void Upload(TSdlTexture& Texture);
  bool BeginRows(TSdlTexture& Texture);
  void WriteRows(TSdlTexture& Texture, int FirstRow, int Count, uint32_t* Pixels);
  void EndRows(TSdlTexture& Texture);
  SDL_Texture* MakeHandle(int Width, int Height);
  void DropCopy(TSdlTexture& Texture);
  void Forget(TSdlTexture* Texture);

 private:
  TSdlDevice() = default;
  bool MakeRenderer();
  void DropRenderer();
  bool Drawing() const { return Parameters.Window || !ScreenshotPath.empty(); }
  void PrepareTexture(TSdlTexture& Texture);
  void PrepareHandle(TSdlTexture& Texture);
  static void ClearHiddenTexels(uint32_t* Pixels, size_t Count);
  bool PrepareDrawing(TSdlTexture& T);
  void ChooseFilter(TSdlTexture& T, const SDL_Vertex Corners[4]);
  void FillQuad(const TSdlTexture& T, SDL_Vertex Corners[4]);
  void MakeCorners(const TVertex In[4], SDL_Vertex Out[4]) const;
  void CopyQuad(TSdlTexture& T, const SDL_Vertex Corners[4]);
  bool DrawInCells(TSdlTexture& T, const SDL_Vertex Corners[4]);
  bool DrawHull(TSdlTexture& T, const SDL_Vertex Corners[4]);
  void SetBlendMode(TSdlTexture& T, SDL_BlendMode Mode);
  void ApplyClip();
  void SaveScreenshot();
  bool MakeFrame(int Width, int Height);
  TFramePlan DrawIntoFrame(TFramePlan Plan);
  TFramePlan DrawIntoWindow();
  void ShowFrame();
  SDL_Rect OutputRect(const TScissorRect& R) const;
  static int WatchEvents(void* Device, SDL_Event* Event);

  TPresentParameters Parameters;
  bool Software = false;
  SDL_Renderer* Renderer = nullptr;
  SDL_Surface* Surface = nullptr;  // the off-screen target without a window
  bool SoftwareRenderer = false;
  uint32_t Generation = 1;
  bool ResetPending = false;
  TDeviceStates States;
  TSdlVertexBuffer* Stream = nullptr;
  TSdlTexture* Texture = nullptr;
  std::vector<TSdlTexture*> Textures;
  std::vector<uint32_t> Scratch;
  SDL_Texture* BindingScratch = nullptr;  // written to make SDL forget the bound texture
  TQuadPieces Pieces;
  // PLOTSTEAD_WHOLE_QUADS=1 draws every quad whole, for measuring what the cells save.
  const bool DrawCells = !SDL_getenv("PLOTSTEAD_WHOLE_QUADS");
  float OutputScaleX = 1, OutputScaleY = 1;
  std::string ScreenshotPath;
  uint64_t Presented = 0;
  // The kept frame (see the top of the file).
  bool KeepFrame = !SDL_getenv("PLOTSTEAD_NO_FRAME_CACHE");
  SDL_Texture* Frame = nullptr;
  int FrameWidth = 0, FrameHeight = 0;
  bool FrameValid = false;      // Frame holds the frame last presented
  bool DrawingToFrame = false;  // the frame being drawn goes into Frame
  bool Damaging = false;        // draws are cut to DamageRect
  TScissorRect DamageRect;
  bool Shown = false;  // the window shows the frame last presented
  // The first frame of a new renderer makes llvmpipe compile its drawing functions, and the
  // kept frame's memory is touched for the first time: together 50 to 80 ms. That work is
  // spread over frames of its own while the window keeps its last picture: the first leaves
  // the program's start-up that fell into it alone, the next makes the kept frame, the next
  // draws into it, and the one after shows it.
  enum TFirstFrame { ffWait, ffMake, ffDraw, ffHeld, ffShow, ffDone } FirstFrame = ffWait;
  TFramePlan StageFirstFrame(int Width, int Height, bool Asked);
  void HoldFrame();
};

// A pixel drawn from a picture (filtered, mostly blended) costs llvmpipe about twice a pixel
// of the kept frame's opaque copy.
constexpr double kDrawCost = 2.0;

TSdlTexture::~TSdlTexture() {
  if (Device) Device->Forget(this);
}

bool TSdlTexture::LockRect(uint8_t*& Bits, int& OutPitch) {
  if (Locked || (Data.empty() && Released)) return false;
  if (Data.empty()) Data.assign(Words, 0);
  Locked = true;
  Bits = reinterpret_cast<uint8_t*>(Data.data());
  OutPitch = Pitch;
  return true;
}

void TSdlTexture::UnlockRect() {
  if (!Locked) return;
  Locked = false;
  Dirty = true;
  if (Device) Device->Upload(*this);
}

bool TSdlTexture::TakePixels(std::vector<uint32_t>& Pixels) {
  if (Locked || Released || Format != dfA8R8G8B8 || size_t(Pitch) != size_t(Width) * 4 ||
      Pixels.size() != Words)
    return false;
  Data.swap(Pixels);
  std::vector<uint32_t>().swap(Pixels);
  Dirty = true;
  if (Device) Device->Upload(*this);
  return true;
}

bool TSdlTexture::BeginRows() {
  if (Locked || !Device || Format != dfA8R8G8B8 || size_t(Pitch) != size_t(Width) * 4) return false;
  return Device->BeginRows(*this);
}

void TSdlTexture::WriteRows(int FirstRow, int Count, uint32_t* Pixels) {
  if (Device) Device->WriteRows(*this, FirstRow, Count, Pixels);
}

void TSdlTexture::EndRows() {
  if (Device) Device->EndRows(*this);
}

void TSdlTexture::ReleaseCopy() {
  Released = true;
  if (Device) Device->DropCopy(*this);
}

std::unique_ptr<TSdlDevice> TSdlDevice::Create(uint32_t BehaviorFlags,
                                               const TPresentParameters& Parameters) {
  std::unique_ptr<TSdlDevice> Device(new TSdlDevice);
  Device->Parameters = Parameters;
  Device->Software = BehaviorFlags != kCreateHardwareVertexProcessing;
  if (!Device->MakeRenderer()) return nullptr;
  if (Parameters.Window) SDL_AddEventWatch(WatchEvents, Device.get());
  return Device;
}

TSdlDevice::~TSdlDevice() {
  if (Parameters.Window) SDL_DelEventWatch(WatchEvents, this);
  for (TSdlTexture* T : Textures) T->Device = nullptr;
  DropRenderer();
}

// SDL reports from the thread that found it that the renderer lost its textures (the device)
// or only what was drawn into target textures; the kept frame is drawn anew either way.
int TSdlDevice::WatchEvents(void* Device, SDL_Event* Event) {
  auto* Self = static_cast<TSdlDevice*>(Device);
  if (Event->type == SDL_RENDER_DEVICE_RESET) Self->ResetPending = true;
  if (Event->type == SDL_RENDER_DEVICE_RESET || Event->type == SDL_RENDER_TARGETS_RESET)
    Self->FrameValid = false;
  return 0;
}

bool TSdlDevice::MakeRenderer() {
  const bool VSync = Parameters.PresentationInterval == kPresentIntervalDefault;
  if (Parameters.Window) {
    // SDL stops batching when a driver is named through a hint; keep it on in every case.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 Flags = Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (VSync) Flags |= SDL_RENDERER_PRESENTVSYNC;
    Renderer = SDL_CreateRenderer(Parameters.Window, -1, Flags);
  } else {
    Surface = SDL_CreateRGBSurfaceWithFormat(
        0, Parameters.BackBufferWidth, Parameters.BackBufferHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (Surface) Renderer = SDL_CreateSoftwareRenderer(Surface);
  }
  if (!Renderer) {
    DropRenderer();
    return false;
  }
  SDL_RendererInfo Info;
  SoftwareRenderer =
      SDL_GetRendererInfo(Renderer, &Info) != 0 || (Info.flags & SDL_RENDERER_SOFTWARE) != 0;
  FirstFrame = ffWait;
  ++Generation;
  return true;
}

void TSdlDevice::DropRenderer() {
  for (TSdlTexture* T : Textures) {
    T->Handle = nullptr;  // destroyed together with the renderer
    T->Generation = 0;
  }
  if (Renderer) SDL_DestroyRenderer(Renderer);  // Frame goes with it
  if (Surface) SDL_FreeSurface(Surface);
  Frame = BindingScratch = nullptr;
  FrameValid = DrawingToFrame = Damaging = Shown = false;
  Renderer = nullptr;
  Surface = nullptr;
}

bool TSdlDevice::GetDeviceCaps(TDeviceCaps& Caps) {
  SDL_RendererInfo Info;
  if (SDL_GetRendererInfo(Renderer, &Info) != 0) {
    LastError = SDL_GetError();
    return false;
  }
  Caps.TextureCaps = 0;  // SDL takes any texture size
  Caps.MaxTextureWidth = Info.max_texture_width;
  Caps.MaxTextureHeight = Info.max_texture_height;
  return true;
}

std::unique_ptr<TVertexBuffer> TSdlDevice::CreateVertexBuffer(uint32_t Length, uint32_t) {
  auto Buffer = std::make_unique<TSdlVertexBuffer>();
  Buffer->Data.assign(Length, 0);
  return Buffer;
}

std::unique_ptr<TDeviceTexture> TSdlDevice::CreateTexture(int Width, int Height,
                                                          TDeviceFormat Format) {
  const bool Block = IsBlockFormat(Format);
  if (BytesPerUnit(Format) == 0 || Width <= 0 || Height <= 0 ||
      (Block && (Width % 4 != 0 || Height % 4 != 0))) {
    LastError = "unsupported size or format " + std::to_string(Width) + " x " +
                std::to_string(Height) + " (" + std::to_string(Format) + ")";
    return nullptr;
  }
  SDL_RendererInfo Info;
  if (SDL_GetRendererInfo(Renderer, &Info) == 0 && Info.max_texture_width > 0 &&
      (Width > Info.max_texture_width || Height > Info.max_texture_height)) {
    LastError = std::to_string(Width) + " x " + std::to_string(Height) +
                " is larger than the renderer allows (" + std::to_string(Info.max_texture_width) +
                " x " + std::to_string(Info.max_texture_height) + ")";
    return nullptr;
  }
  // With a window the SDL texture is made now, so that a renderer that refuses it is told
  // apart from a picture that is merely missing.
  SDL_Texture* Handle = nullptr;
  if (Parameters.Window) {
    Handle = MakeHandle(Width, Height);
    if (!Handle) {
      LastError = SDL_GetError();
      return nullptr;
    }
  }
  auto Texture = std::make_unique<TSdlTexture>();
  Texture->Handle = Handle;
  Texture->ScaleMode = Handle ? SDL_ScaleModeLinear : -1;
  Texture->Generation = Handle ? Generation : 0;
  Texture->Device = this;
  Texture->Width = Width;
  Texture->Height = Height;
  Texture->Format = Format;
  Texture->Pitch = (Block ? Width / 4 : Width) * BytesPerUnit(Format);
  const size_t Bytes = size_t(Texture->Pitch) * size_t(Block ? Height / 4 : Height);
  Texture->Words = (Bytes + 3) / 4;
  Textures.push_back(Texture.get());
  return Texture;
}

// The filter the renderer draws with is set while the texture is new, before its pixels are
// written: SDL's OpenGL backend binds a texture to change its filter without updating its own
// record of the bound texture, so a later change could make a queued draw use the wrong
// texture, while writing pixels makes it drop that record.
SDL_Texture* TSdlDevice::MakeHandle(int Width, int Height) {
  SDL_Texture* Handle = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, Width, Height);
  if (Handle) SDL_SetTextureScaleMode(Handle, SDL_ScaleModeLinear);
  return Handle;
}

void TSdlDevice::Forget(TSdlTexture* T) {
  if (T->Handle) SDL_DestroyTexture(T->Handle);
  T->Handle = nullptr;
  if (Texture == T) Texture = nullptr;
  Textures.erase(std::remove(Textures.begin(), Textures.end(), T), Textures.end());
}

void TSdlDevice::Upload(TSdlTexture& T) {
  if (!Parameters.Window) return;  // off-screen: uploaded when a screenshot frame needs it
  PrepareTexture(T);
  if (T.Released) DropCopy(T);
}

// Only a window's renderer holds the pixels for good; the off-screen device uploads in
// screenshot frames, from the copy. The decoding buffer goes too: uploads are rare and the
// largest picture's worth of it would otherwise stay for the whole run.
void TSdlDevice::DropCopy(TSdlTexture& T) {
  if (!Parameters.Window || !T.Handle || T.Dirty || T.Locked) return;
  std::vector<uint32_t>().swap(T.Data);
  std::vector<uint32_t>().swap(Scratch);
}

void TSdlDevice::PrepareHandle(TSdlTexture& T) {
  if (T.Generation == Generation && T.Handle) return;
  if (T.Handle) SDL_DestroyTexture(T.Handle);
  T.Handle = MakeHandle(T.Width, T.Height);
  T.Generation = Generation;
  T.BlendMode = SDL_BLENDMODE_INVALID;
  T.ScaleMode = T.Handle ? SDL_ScaleModeLinear : -1;
  T.Dirty = true;
}

// SDL has no alpha test (see the top of the file).
void TSdlDevice::ClearHiddenTexels(uint32_t* Pixels, size_t Count) {
  for (uint32_t* Pixel = Pixels; Pixel != Pixels + Count; ++Pixel)
    if ((*Pixel >> 24) <= 1) *Pixel &= 0x00FFFFFF;
}

void TSdlDevice::PrepareTexture(TSdlTexture& T) {
  PrepareHandle(T);
  if (!T.Handle || !T.Dirty || T.Data.empty()) return;
  T.Dirty = false;
  // 32-bit pixels go up from the copy itself (no second picture-sized buffer while a large
  // picture loads); other formats are decoded into Scratch first.
  const size_t Count = size_t(T.Width) * size_t(T.Height);
  uint32_t* Pixels = T.Data.data();
  if (T.Format != dfA8R8G8B8 || std::endian::native != std::endian::little) {
    Scratch.resize(Count);
    DecodeToArgb(T.Format, reinterpret_cast<const uint8_t*>(T.Data.data()), T.Pitch, T.Width,
                 T.Height, Scratch.data());
    Pixels = Scratch.data();
  }
  ClearHiddenTexels(Pixels, Count);
  SDL_UpdateTexture(T.Handle, nullptr, Pixels, T.Width * 4);
  if (!SoftwareRenderer) T.Cells.Build(Pixels, T.Width, T.Height);
  if (!SoftwareRenderer) T.Hulls.Build(Pixels, T.Width, T.Height);
  if (KeepsFrames()) T.OpaqueBlocks.Build(Pixels, T.Width, T.Height);
  T.UniformColor = Pixels[0];
  T.Uniform = std::all_of(Pixels, Pixels + Count, [&](uint32_t P) { return P == Pixels[0]; });
}

// A window's renderer takes a picture a band at a time; the texture keeps no copy and is
// written again by its owner after a reset, like one whose copy was released.
bool TSdlDevice::BeginRows(TSdlTexture& T) {
  if (!Parameters.Window || !Renderer || std::endian::native != std::endian::little) return false;
  PrepareHandle(T);
  if (!T.Handle) return false;
  std::vector<uint32_t>().swap(T.Data);
  T.Released = true;
  T.Dirty = true;
  T.Uniform = true;
  if (!SoftwareRenderer) T.Cells.Begin(T.Width, T.Height);
  return true;
}

void TSdlDevice::WriteRows(TSdlTexture& T, int FirstRow, int Count, uint32_t* Pixels) {
  if (!T.Handle || FirstRow < 0 || Count <= 0 || FirstRow + Count > T.Height) return;
  const size_t N = size_t(T.Width) * size_t(Count);
  ClearHiddenTexels(Pixels, N);
  if (FirstRow == 0) T.UniformColor = Pixels[0];
  T.Uniform = T.Uniform &&
              std::all_of(Pixels, Pixels + N, [&](uint32_t P) { return P == T.UniformColor; });
  const SDL_Rect Band{0, FirstRow, T.Width, Count};
  SDL_UpdateTexture(T.Handle, &Band, Pixels, T.Width * 4);
  if (!SoftwareRenderer) T.Cells.AddRows(Pixels, FirstRow, Count);
}

void TSdlDevice::EndRows(TSdlTexture& T) {
  if (!SoftwareRenderer) T.Cells.Finish();
  T.Dirty = false;
}

void TSdlDevice::SetRenderState(TRenderState State, uint32_t Value) {
  switch (State) {
    case rsTextureFactor:
      States.TextureFactor = Value;
      break;
    case rsAlphaBlendEnable:
      States.AlphaBlend = Value != 0;
      break;
    case rsSrcBlend:
      States.SrcBlend = Value;
      break;
    case rsDestBlend:
      States.DestBlend = Value;
      break;
    case rsScissorTestEnable:
      States.ScissorTest = Value != 0;
      ApplyClip();
      break;
    default:
      break;  // culling, shading, depth and lighting do not apply to flat quads
  }
}

void TSdlDevice::SetScissorRect(const TScissorRect& Rect) {
  States.Scissor = Rect;
  ApplyClip();
}

// SDL's clip rectangle is in output pixels, which differ from the back buffer's on a scaled
// display; it holds for every later draw of the renderer (a clear still fills everything).
void TSdlDevice::ApplyClip() {
  if (!Renderer || !Drawing()) return;
  if (!States.ScissorTest && !Damaging) {
    SDL_RenderSetClipRect(Renderer, nullptr);
    return;
  }
  TScissorRect R = States.ScissorTest ? States.Scissor : DamageRect;
  if (Damaging)
    R = TScissorRect{std::max(R.Left, DamageRect.Left), std::max(R.Top, DamageRect.Top),
                     std::min(R.Right, DamageRect.Right), std::min(R.Bottom, DamageRect.Bottom)};
  const SDL_Rect Clip = OutputRect(R);
  SDL_RenderSetClipRect(Renderer, &Clip);
}

SDL_Rect TSdlDevice::OutputRect(const TScissorRect& R) const {
  const int Left = int(std::lround(R.Left * OutputScaleX));
  const int Top = int(std::lround(R.Top * OutputScaleY));
  return SDL_Rect{Left, Top, std::max(0, int(std::lround(R.Right * OutputScaleX)) - Left),
                  std::max(0, int(std::lround(R.Bottom * OutputScaleY)) - Top)};
}

// An unchanged frame needs nothing while the window shows the last one. A changed one is
// redrawn where its kept part changed, the rest drawn over the copy, when that costs less
// than drawing it whole; a frame drawn whole goes into the kept frame when keeping would have
// paid for this one (or nothing is known yet), and straight into the window otherwise.
TFramePlan TSdlDevice::PlanFrame(const std::vector<TScissorRect>* Damage, const TFrameFill& Fill,
                                 bool Present) {
  Damaging = false;
  int Width = 0, Height = 0;
  if (!KeepsFrames() || SDL_GetRendererOutputSize(Renderer, &Width, &Height) != 0)
    return DrawIntoWindow();
  const bool Asked = Present || !ScreenshotPath.empty();
  if (FirstFrame < ffHeld) return StageFirstFrame(Width, Height, !ScreenshotPath.empty());
  if (Damage && Damage->empty() && !Fill.HasOver && !Asked && Shown && !ResetPending)
    return fpUnchanged;
  const bool Kept = FrameValid && Frame && Width == FrameWidth && Height == FrameHeight &&
                    !ResetPending && !DrawingToFrame;
  const double Copy = double(Parameters.BackBufferWidth) * double(Parameters.BackBufferHeight);
  const bool Pays = (Fill.Damaged + Fill.Over) * kDrawCost + Copy < Fill.Whole * kDrawCost;
  if (Kept && Damage && (Pays || (Damage->empty() && !Fill.HasOver)))
    return DrawIntoFrame(fpDamaged);
  if ((Pays || !Damage) && MakeFrame(Width, Height)) return DrawIntoFrame(fpWhole);
  return DrawIntoWindow();
}

// A frame asked for as a screenshot is drawn and shown at once.
TFramePlan TSdlDevice::StageFirstFrame(int Width, int Height, bool Asked) {
  FrameValid = Shown = false;
  if (FirstFrame == ffWait && !Asked) {
    FirstFrame = ffMake;
    return fpUnchanged;
  }
  if (!MakeFrame(Width, Height)) {
    FirstFrame = ffDone;
    return DrawIntoWindow();
  }
  if (FirstFrame == ffMake && !Asked) {
    FirstFrame = ffDraw;
    return fpUnchanged;
  }
  if (Asked) FirstFrame = ffDone;
  return DrawIntoFrame(fpWhole);
}

// A target texture of the window's size; a renderer that cannot make one draws every frame
// straight into the window from then on.
bool TSdlDevice::MakeFrame(int Width, int Height) {
  if (Frame && Width == FrameWidth && Height == FrameHeight) return true;
  if (Frame) SDL_DestroyTexture(Frame);
  Frame = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width,
                            Height);
  FrameValid = false;
  if (!Frame) {
    KeepFrame = false;
    return false;
  }
  SDL_SetTextureBlendMode(Frame, SDL_BLENDMODE_NONE);
  FrameWidth = Width;
  FrameHeight = Height;
  return true;
}

// SDL gives every target its own clip rectangle; the device's is set again after a switch.
TFramePlan TSdlDevice::DrawIntoFrame(TFramePlan Plan) {
  SDL_SetRenderTarget(Renderer, Frame);
  DrawingToFrame = true;
  FrameValid = false;
  ApplyClip();
  return Plan;
}

TFramePlan TSdlDevice::DrawIntoWindow() {
  FrameValid = false;
  return fpWhole;
}

void TSdlDevice::BeginDamage(const TScissorRect& Rect) {
  if (!DrawingToFrame) return;
  Damaging = true;
  DamageRect = Rect;
  ApplyClip();
  const SDL_Rect Fill = OutputRect(Rect);
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 0);
  SDL_RenderFillRect(Renderer, &Fill);
}

void TSdlDevice::ShowKeptFrame() {
  if (!DrawingToFrame) return;
  if (FirstFrame == ffDraw)
    HoldFrame();
  else
    ShowFrame();
}

// The kept frame is drawn (switching the target runs SDL's queue) but not shown until the next
// frame; what is drawn over it goes to the window, which is not presented in this frame.
void TSdlDevice::HoldFrame() {
  SDL_SetRenderTarget(Renderer, nullptr);
  SDL_RenderSetClipRect(Renderer, nullptr);
  DrawingToFrame = Damaging = false;
  FrameValid = true;
  FirstFrame = ffHeld;
  ApplyClip();
}

// The kept frame goes to the window one to one, replacing what was there.
void TSdlDevice::ShowFrame() {
  SDL_SetRenderTarget(Renderer, nullptr);
  SDL_RenderSetClipRect(Renderer, nullptr);
  SDL_RenderCopy(Renderer, Frame, nullptr, nullptr);
  DrawingToFrame = Damaging = false;
  FrameValid = true;
  ApplyClip();
}

void TSdlDevice::SetTextureStageState(uint32_t Stage, TStageState State, uint32_t Value) {
  if (Stage != 0) return;
  if (State == tsColorOp) States.ColorOp = Value;
  if (State == tsAlphaOp) States.AlphaOp = Value;
  if (State == tsTextureTransformFlags) States.TextureTransformFlags = Value;
}

void TSdlDevice::SetSamplerState(uint32_t Sampler, TSamplerState State, uint32_t Value) {
  if (Sampler != 0) return;
  if (State == ssMinFilter) States.MinFilter = Value;
  if (State == ssMagFilter) States.MagFilter = Value;
}

void TSdlDevice::SetTransform(TTransformKind Kind, const TMatrix& Matrix) {
  switch (Kind) {
    case tkWorld:
      States.World = Matrix;
      break;
    case tkView:
      States.View = Matrix;
      States.ViewProjection = States.View * States.Projection;
      break;
    case tkProjection:
      States.Projection = Matrix;
      States.ViewProjection = States.View * States.Projection;
      break;
    case tkTexture0:
      States.Texture0 = Matrix;
      break;
  }
}

void TSdlDevice::Clear(uint32_t Color, float, uint32_t) {
  if (!Drawing()) return;
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, Uint8(Color >> 16), Uint8(Color >> 8), Uint8(Color),
                         Uint8(Color >> 24));
  SDL_RenderClear(Renderer);
}

void TSdlDevice::BeginScene() {
  int Width = 0, Height = 0;
  if (!Drawing() || SDL_GetRendererOutputSize(Renderer, &Width, &Height) != 0) return;
  OutputScaleX = Parameters.BackBufferWidth > 0 ? float(Width) / Parameters.BackBufferWidth : 1;
  OutputScaleY = Parameters.BackBufferHeight > 0 ? float(Height) / Parameters.BackBufferHeight : 1;
  ApplyClip();
}

void TSdlDevice::SetStreamSource(uint32_t StreamIndex, TVertexBuffer* Buffer, uint32_t, uint32_t) {
  if (StreamIndex == 0) Stream = static_cast<TSdlVertexBuffer*>(Buffer);
}

void TSdlDevice::SetTexture(uint32_t Stage, TDeviceTexture* T) {
  if (Stage == 0) Texture = static_cast<TSdlTexture*>(T);
}

void TSdlDevice::DrawPrimitive(uint32_t PrimitiveType, uint32_t StartVertex,
                               uint32_t PrimitiveCount) {
  if (!Drawing() || !Stream || PrimitiveType != kPrimitiveTriangleStrip || PrimitiveCount != 2)
    return;
  if (Stream->Data.size() < (StartVertex + 4) * sizeof(TVertex)) return;
  if (Texture && !PrepareDrawing(*Texture)) return;
  TVertex In[4];
  std::memcpy(In, Stream->Data.data() + StartVertex * sizeof(TVertex), sizeof(In));
  SDL_Vertex Out[4];
  MakeCorners(In, Out);
  if (SoftwareRenderer && Texture) return CopyQuad(*Texture, Out);
  if (Texture && Texture->Uniform) return FillQuad(*Texture, Out);
  if (Texture) ChooseFilter(*Texture, Out);
  if (Texture && States.AlphaBlend && DrawCells && DrawInCells(*Texture, Out)) return;
  if (Texture && States.AlphaBlend && DrawCells && DrawHull(*Texture, Out)) return;
  static const int Indices[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(Renderer, Texture ? Texture->Handle : nullptr, Out, 4, Indices, 6);
}

bool TSdlDevice::PrepareDrawing(TSdlTexture& T) {
  if (T.ContentLost) return false;
  PrepareTexture(T);
  if (!T.Handle) return false;
  SetBlendMode(T, States.AlphaBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return true;
}

namespace {

bool Whole(float Value) {
  return std::fabs(Value - std::round(Value)) < 0.01f;
}

// Texel for pixel: the quad runs along the axes, as large as the part of the texture it shows,
// and its corner and that part's corner fall on whole pixels and texels. Each pixel's centre
// then samples a texel's centre, where a linear filter gives that texel alone.
bool OneToOne(const TSdlTexture& T, const SDL_Vertex C[4]) {
  const SDL_FPoint &P0 = C[0].position, &P1 = C[1].position, &P2 = C[2].position;
  if (P0.y != P1.y || P0.x != P2.x) return false;
  const float U = C[0].tex_coord.x * T.Width, V = C[0].tex_coord.y * T.Height;
  const float Width = (C[1].tex_coord.x - C[0].tex_coord.x) * T.Width;
  const float Height = (C[2].tex_coord.y - C[0].tex_coord.y) * T.Height;
  return std::fabs(std::fabs(P1.x - P0.x) - std::fabs(Width)) < 0.01f &&
         std::fabs(std::fabs(P2.y - P0.y) - std::fabs(Height)) < 0.01f && Whole(P0.x) &&
         Whole(P0.y) && Whole(U) && Whole(V);
}

}  // namespace

// A quad drawn texel for pixel samples nearest, which gives the same pixels as the linear
// filter there for much less work without a GPU; any other quad samples as the states say.
// SDL sets the filter per texture, at once rather than in its queue, and its OpenGL backend
// binds the texture to do so without updating its own record of the bound one: the queue is
// run first, and writing the small scratch texture makes the backend drop that record.
void TSdlDevice::ChooseFilter(TSdlTexture& T, const SDL_Vertex Corners[4]) {
  const bool Linear = States.MinFilter == kFilterLinear || States.MagFilter == kFilterLinear;
  const int Mode =
      Linear && !OneToOne(T, Corners) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  if (T.ScaleMode == Mode) return;
  SDL_RenderFlush(Renderer);
  SDL_SetTextureScaleMode(T.Handle, SDL_ScaleMode(T.ScaleMode = Mode));
  if (!BindingScratch)
    BindingScratch =
        SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const uint32_t Black = 0;
  if (BindingScratch) SDL_UpdateTexture(BindingScratch, nullptr, &Black, 4);
}

// A texture of one colour gives the same pixels drawn as plain coloured triangles, which
// costs no texture reads: the colour is the texel's times the texture factor.
void TSdlDevice::FillQuad(const TSdlTexture& T, SDL_Vertex Corners[4]) {
  auto Times = [](Uint8 A, uint32_t B) { return Uint8((A * (B & 255) + 127) / 255); };
  const uint32_t C = T.UniformColor;
  for (int I = 0; I < 4; ++I) {
    SDL_Color& V = Corners[I].color;
    V = SDL_Color{Times(V.r, C >> 16), Times(V.g, C >> 8), Times(V.b, C), Times(V.a, C >> 24)};
  }
  const bool Blend = States.AlphaBlend && Corners[0].color.a < 255;
  SDL_SetRenderDrawBlendMode(Renderer, Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  static const int Indices[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(Renderer, nullptr, Corners, 4, Indices, 6);
}

void TSdlDevice::SetBlendMode(TSdlTexture& T, SDL_BlendMode Mode) {
  if (T.BlendMode != Mode) SDL_SetTextureBlendMode(T.Handle, T.BlendMode = Mode);
}

// A blended quad drawn cell by cell: empty cells are left out, opaque ones drawn without
// blending when the quad's alpha is full. SDL records the blend mode with each draw.
bool TSdlDevice::DrawInCells(TSdlTexture& T, const SDL_Vertex Corners[4]) {
  SDL_FRect Clip{};
  if (Damaging) {
    SDL_Rect Cut;
    SDL_RenderGetClipRect(Renderer, &Cut);
    Clip = SDL_FRect{float(Cut.x), float(Cut.y), float(Cut.w), float(Cut.h)};
  }
  if (!SplitQuad(T.Cells, Corners, Corners[0].color.a == 255, Pieces, Damaging ? &Clip : nullptr))
    return false;
  if (!Pieces.OpaqueIndices.empty()) {
    SetBlendMode(T, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(Renderer, T.Handle, Pieces.OpaqueVertices.data(),
                       int(Pieces.OpaqueVertices.size()), Pieces.OpaqueIndices.data(),
                       int(Pieces.OpaqueIndices.size()));
  }
  if (!Pieces.MixedIndices.empty()) {
    SetBlendMode(T, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(Renderer, T.Handle, Pieces.MixedVertices.data(),
                       int(Pieces.MixedVertices.size()), Pieces.MixedIndices.data(),
                       int(Pieces.MixedIndices.size()));
  }
  return true;
}

// A blended quad of a small picture drawn as the polygon around what its piece shows.
bool TSdlDevice::DrawHull(TSdlTexture& T, const SDL_Vertex Corners[4]) {
  if (!T.Hulls.Outline(Corners, Pieces.MixedVertices, Pieces.MixedIndices)) return false;
  if (Pieces.MixedIndices.empty()) return true;
  SDL_RenderGeometry(Renderer, T.Handle, Pieces.MixedVertices.data(),
                     int(Pieces.MixedVertices.size()), Pieces.MixedIndices.data(),
                     int(Pieces.MixedIndices.size()));
  return true;
}

// Positions through World x View x Projection and the viewport into output pixels, texture
// coordinates (u, v, 1) through the texture-0 transform, the texture factor as colour.
void TSdlDevice::MakeCorners(const TVertex In[4], SDL_Vertex Out[4]) const {
  const TMatrix M = States.World * States.ViewProjection;
  const TMatrix& T0 = States.Texture0;
  const bool TransformUv = States.TextureTransformFlags == kTextureTransformCount2;
  const uint32_t F = States.TextureFactor;
  SDL_Color Color{255, 255, 255, 255};
  if (States.ColorOp == kOpModulate) Color = {Uint8(F >> 16), Uint8(F >> 8), Uint8(F), 255};
  if (States.AlphaOp == kOpModulate) Color.a = Uint8(F >> 24);
  const TViewport& Vp = States.Viewport;
  for (int i = 0; i < 4; ++i) {
    const TVertex& P = In[i];
    float X = P.X * M.M[0][0] + P.Y * M.M[1][0] + P.Z * M.M[2][0] + M.M[3][0];
    float Y = P.X * M.M[0][1] + P.Y * M.M[1][1] + P.Z * M.M[2][1] + M.M[3][1];
    const float W = P.X * M.M[0][3] + P.Y * M.M[1][3] + P.Z * M.M[2][3] + M.M[3][3];
    if (W != 0 && W != 1) {
      X /= W;
      Y /= W;
    }
    Out[i].position.x = (Vp.X + (X + 1) * 0.5f * Vp.Width) * OutputScaleX;
    Out[i].position.y = (Vp.Y + (1 - Y) * 0.5f * Vp.Height) * OutputScaleY;
    Out[i].color = Color;
    Out[i].tex_coord = {P.U, P.V};
    if (TransformUv)
      Out[i].tex_coord = {P.U * T0.M[0][0] + P.V * T0.M[1][0] + T0.M[2][0],
                          P.U * T0.M[0][1] + P.V * T0.M[1][1] + T0.M[2][1]};
  }
}

// SDL's software renderer fails on large textured triangles (it can crash), and draws an
// axis-aligned quad as a blit that knows mirroring but not quarter turns. Every quad the
// renderer makes is a rectangle, turned and mirrored, showing an axis-aligned piece of its
// texture, so the software renderer gets it as one rotated, flipped copy instead.
void TSdlDevice::CopyQuad(TSdlTexture& T, const SDL_Vertex Corners[4]) {
  const SDL_FPoint& P0 = Corners[0].position;  // top-left, top-right, bottom-left
  const SDL_FPoint& P1 = Corners[1].position;
  const SDL_FPoint& P2 = Corners[2].position;
  const float Ex = P1.x - P0.x, Ey = P1.y - P0.y, Fx = P2.x - P0.x, Fy = P2.y - P0.y;
  const float Width = std::hypot(Ex, Ey), Height = std::hypot(Fx, Fy);
  if (Width <= 0 || Height <= 0) return;
  const SDL_FPoint& U0 = Corners[0].tex_coord;
  const SDL_FPoint& U1 = Corners[1].tex_coord;
  const SDL_FPoint& U2 = Corners[2].tex_coord;
  int Flip = SDL_FLIP_NONE;
  if (U1.x < U0.x) Flip ^= SDL_FLIP_HORIZONTAL;
  if (U2.y < U0.y) Flip ^= SDL_FLIP_VERTICAL;
  if (Ex * Fy - Ey * Fx < 0) Flip ^= SDL_FLIP_VERTICAL;  // the quad itself is mirrored
  const SDL_Rect Source{int(std::lround(std::fmin(U0.x, U1.x) * T.Width)),
                        int(std::lround(std::fmin(U0.y, U2.y) * T.Height)),
                        int(std::lround(std::fabs(U1.x - U0.x) * T.Width)),
                        int(std::lround(std::fabs(U2.y - U0.y) * T.Height))};
  if (Source.w <= 0 || Source.h <= 0) return;
  const float CentreX = (P1.x + P2.x) * 0.5f, CentreY = (P1.y + P2.y) * 0.5f;
  const SDL_FRect Target{CentreX - Width * 0.5f, CentreY - Height * 0.5f, Width, Height};
  const SDL_Color& C = Corners[0].color;
  SDL_SetTextureColorMod(T.Handle, C.r, C.g, C.b);
  SDL_SetTextureAlphaMod(T.Handle, C.a);
  const double Angle = std::atan2(Ey, Ex) * 180.0 / M_PI;
  SDL_RenderCopyExF(Renderer, T.Handle, &Source, &Target, Angle, nullptr, SDL_RendererFlip(Flip));
}

void TSdlDevice::SaveScreenshot() {
  int Width = 0, Height = 0;
  LastScreenshotError.clear();
  if (SDL_GetRendererOutputSize(Renderer, &Width, &Height) != 0) {
    LastScreenshotError = SDL_GetError();
    return;
  }
  std::vector<uint32_t> Pixels(size_t(Width) * size_t(Height));
  if (SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, Pixels.data(), Width * 4) !=
      0) {
    LastScreenshotError = SDL_GetError();
    return;
  }
  std::string Png, Error;
  if (!EncodePng(Pixels.data(), Width, Height, Png, Error) ||
      !WriteFileSafely(ScreenshotPath, Png, Error))
    LastScreenshotError = Error;
}

void TSdlDevice::Flush() {
  if (DrawingToFrame) ShowFrame();
  SDL_RenderFlush(Renderer);
}

TDeviceResult TSdlDevice::Present() {
  if (DrawingToFrame) ShowFrame();
  if (FirstFrame == ffHeld) {
    FirstFrame = ffShow;
    Shown = false;
    NoteTiming("unchanged");
    return ResetPending ? drDeviceLost : drOk;
  }
  if (!ScreenshotPath.empty()) {
    SaveScreenshot();
    ScreenshotPath.clear();
  }
  if (Parameters.Window) {
    SDL_RenderPresent(Renderer);
    Shown = !ResetPending;
    if (FirstFrame == ffShow) FirstFrame = ffDone;
    NoteTiming(Presented++ == 0 ? "first-present" : "present");
  }
  return ResetPending ? drDeviceLost : drOk;
}

TDeviceResult TSdlDevice::TestCooperativeLevel() {
  return ResetPending ? drDeviceNotReset : drOk;
}

TDeviceResult TSdlDevice::Reset(const TPresentParameters& NewParameters) {
  const bool SizeChanged = NewParameters.BackBufferWidth != Parameters.BackBufferWidth ||
                           NewParameters.BackBufferHeight != Parameters.BackBufferHeight;
  Parameters = NewParameters;
  if (DrawingToFrame) SDL_SetRenderTarget(Renderer, nullptr);
  FrameValid = DrawingToFrame = Damaging = Shown = false;
  States = TDeviceStates();
  Stream = nullptr;
  Texture = nullptr;
  if (ResetPending || (!Parameters.Window && SizeChanged)) {
    DropRenderer();
    if (!MakeRenderer()) return drDeviceLost;
    ResetPending = false;
    for (TSdlTexture* T : Textures) {
      if (T->Data.empty())
        T->ContentLost = true;  // its owner writes it again
      else if (Parameters.Window)
        PrepareTexture(*T);
    }
  } else if (Parameters.Window) {
    SDL_RenderSetVSync(Renderer, Parameters.PresentationInterval == kPresentIntervalDefault);
  }
  return drOk;
}

class TSdlSystem : public TGraphicsSystem {
 public:
  bool CheckDeviceType(TDeviceFormat Format) override {
    SDL_DisplayMode Mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &Mode) != 0)
      return Format == dfX8R8G8B8;  // the off-screen surface
    const int Bits = int(SDL_BITSPERPIXEL(Mode.format));
    switch (Format) {
      case dfX8R8G8B8:
        return Bits >= 24;
      case dfR5G6B5:
        return Bits == 16;
      case dfX1R5G5B5:
        return Bits == 15;
      default:
        return false;
    }
  }

  std::unique_ptr<TGraphicsDevice> CreateDevice(uint32_t BehaviorFlags,
                                                const TPresentParameters& Parameters) override {
    std::unique_ptr<TGraphicsDevice> Device = TSdlDevice::Create(BehaviorFlags, Parameters);
    if (!Device) LastError = SDL_GetError();
    return Device;
  }
};

}  // namespace

std::unique_ptr<TGraphicsSystem> CreateSdlGraphicsSystem() {
  return std::make_unique<TSdlSystem>();
}
