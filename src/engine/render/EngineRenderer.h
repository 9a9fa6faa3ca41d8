// The renderer: the logical screen, the draw list of sprites, the textures with their segment
// tables, and the graphics device they are drawn through. Nothing is drawn immediately; once
// per frame RenderFrame draws every visible sprite in layer order and presents the frame.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineClasses.h"
#include "engine/render/EngineRendererDamage.h"
#include "engine/core/EngineTimer.h"
#include "platform/PlatformGraphics.h"

class TRenderer;

struct TTextureSegment {
  float Width = 0, Height = 0;
  TMatrix Transform;
};

// One picture in the device with its segment table. Construction never fails: a picture
// that cannot be loaded leaves a 4 x 4 placeholder without device texture, which is never
// drawn, and one line in the error log.
class TTexture : public TContainerItem {
 public:
  TTexture(TRenderer* Owner, const std::string& Name);
  ~TTexture() override;

  // Reads the picture and its segment table from their files again; on failure the texture
  // becomes the placeholder, with a line in the error log.
  void Reload();
  TVector2 GetSegmentSize(int32_t Index) const;
  // A font's segment for a character: by its place in Characters, or the code itself when the
  // table lists no characters. A character the font lacks gets the segment of U+FFFD, else of
  // '?'; -1 when it has neither.
  int32_t SegmentOfCharacter(char32_t Code) const;
  bool HasCharacter(char32_t Code) const;
  void LoadDds(const std::string& FileName);
  // The same reader over an open stream (the fuzzer feeds it from memory).
  void LoadDds(std::FILE* File);
  void LoadImage(const std::string& FileName);
  void LoadSegments(const std::string& FileName);
  // The segment rules applied to the text of a segment table.
  void ApplySegments(const std::string& Content);

  int32_t Width = 4, Height = 4;
  uint32_t Revision = 0;  // counts the loads, so that a frame drawn with a picture is told apart
  std::vector<TTextureSegment> Segments;
  // The characters of a font in ascending order, segment i drawing Characters[i]: the
  // "CHARACTERS" line of its segment table, code points and ranges ("0-126, 160-383").
  std::vector<char32_t> Characters;
  std::unique_ptr<TDeviceTexture> DeviceTexture;

 private:
  void Load();
  void MakePlaceholder();
  // Sizes the device texture for a picture and makes segment 0 the whole picture.
  void PrepareDeviceTexture(int PictureWidth, int PictureHeight, TDeviceFormat Format);
  void ReadInBands(std::FILE* File, size_t RowSize);
  // Repeats the last column and row of the picture into the enlarged area, so that linear
  // filtering at its edges stays inside the picture; works in pixels or 4 x 4 blocks.
  void FillEdges(uint8_t* Bits, int Pitch, TDeviceFormat Format, int PictureWidth,
                 int PictureHeight);
  TRenderer* Owner;
};

// A PNG or JPEG picture as A8R8G8B8 pixels, rows top first.
struct TImagePixels {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
};
// Reads a PNG or JPEG file. A picture outside 4..2048 in either dimension comes back with its
// size and no pixels; a file of any other kind with size 0. Library errors raise their text.
TImagePixels ReadImageFile(const std::string& FileName);
// Starts decoding a picture file on a thread of its own; the next ReadImageFile of the same
// path takes the result (waiting for it if need be). A picture needed early, such as the first
// splash, is so decoded while the window and the devices are made.
void PrefetchImageFile(const std::string& FileName);
// Drops the pictures prefetched but never read.
void DiscardImagePrefetches();
// Prefetches the picture file a texture of this name will be read from, when it is a PNG or
// JPEG picture (DDS files are read straight into the device texture).
void PrefetchTexture(const std::string& Name);

// The characters of a font's "CHARACTERS" line: code points and ranges ("0-126, 160, 162-383"),
// strictly ascending; false for anything else.
bool ParseCharacterList(const std::string& Value, std::vector<char32_t>& Codes);
// The segment table a texture uses: plot pictures share one per size class.
std::string SegmentsName(const std::string& Name);
// The device texture size for a picture dimension (4..2048).
int32_t DeviceTextureSize(int32_t Size, bool NonPowerOfTwo);
// The transform that maps the unit square onto the rectangle (X, Y, W, H) of a texture.
TMatrix SegmentTransform(float X, float Y, float W, float H, int32_t TextureWidth,
                         int32_t TextureHeight);

class TSprite : public TContainerItem {
 public:
  explicit TSprite(TRenderer* Owner) : Owner(Owner) {}

  void Added(TContainer* Container, void* Data) override;
  void Removed(TContainer* Container) override;
  bool IsBefore(TContainerItem* Item) override;

  void SetPosition(const TVector2& P);
  void SetSize(const TVector2& S);
  void SetScale(float F);
  void SetAngle(float A);
  void SetFlipHorizontal(bool B);
  void SetFlipVertical(bool B);
  void SetColorRGB(uint32_t C);
  void SetAlpha(float A);
  void SetTexture(const std::string& Name);
  // Recomputes Matrix from the geometric fields (the renderer calls it for stale sprites).
  void UpdateMatrix();

  bool Visible = true;
  bool FlipHorizontal = false;
  bool FlipVertical = false;
  int32_t VertexBuffer = 0;
  int32_t Layer = 0;
  TVector2 Position;
  TVector2 Size;
  float Scale = 1;
  float Angle = 0;
  uint32_t Color = 0xFFFFFFFF;
  TTexture* Texture = nullptr;
  int32_t Segment = 0;
  bool MatrixValid = false;
  TMatrix Matrix;
  // New each time the sprite enters the draw list: its place in the list is fixed until it
  // leaves, so a sprite taken again is told apart from its last use.
  uint64_t Placement = 0;

 private:
  TRenderer* Owner;
};

// Sprites on this layer or above show on the screen but are left out of every saved picture
// (notes about the game itself, such as the one that a screenshot was saved).
constexpr int32_t kOverlayLayer = INT32_MAX - 4;

class TRenderer {
 public:
  // Creates the device; fails with the start-up messages (RendererFailed set where the
  // failure means the video hardware is unusable).
  TRenderer();
  ~TRenderer();
  TRenderer(const TRenderer&) = delete;
  TRenderer& operator=(const TRenderer&) = delete;

  void RestoreDevice();
  // Clears the back buffer to black and presents it, outside the frame loop.
  void PresentBlank();
  void RenderFrame();
  // The window was uncovered: the picture goes to the screen again with the next frame, or at
  // once when Now (no frames run while the window is inactive).
  void Expose(bool Now);
  void SetFullScreen(bool Value);
  // The player resized the window to this client size: the back buffer follows it and the
  // layout scales to fit with bars, as in full screen. Full screen keeps the desktop's size.
  void ResizeWindow(int Width, int Height);
  // The file the player's last screenshot key saved, once; empty when there is none new.
  std::string TakeSavedScreenshot();
  TTexture* GetTexture(const std::string& Name);
  // Frees a picture that only one screen shows (a splash) once that screen is gone; one that
  // a sprite still shows stays.
  void ReleaseTexture(const std::string& Name);
  // Frees a picture before the next frame is drawn when no sprite shows it by then: a screen's
  // pictures once the screen is gone, unless the screen that came instead shows them too.
  void ReleaseWhenUnused(const std::string& Name);
  TSprite* CreateSprite(int32_t Layer);
  void FreeSprite(TSprite*& Sprite);

  bool DeviceLost = false;
  std::unique_ptr<TGraphicsSystem> Direct3D;  // the graphics system the device came from
  TDeviceFormat FullScreenFormat = dfUnknown;
  TPresentParameters PresentParameters;
  std::unique_ptr<TGraphicsDevice> Device;
  TDeviceCaps Caps;
  bool NonPowerOfTwo = false;
  std::unique_ptr<TVertexBuffer> VertexBuffers[4];
  int32_t CurrentVertexBuffer = -1;
  TViewport Viewport;
  TScissorRect LayoutClip;  // back-buffer pixels of the 1280 x 800 layout area
  std::unique_ptr<TContainer> Textures;
  std::unique_ptr<TContainer> Sprites;
  TTexture* CurrentTexture = nullptr;
  int32_t CurrentSegment = 0;
  uint32_t CurrentColor = 0xFFFFFFFF;
  TFramePlan LastPlan = fpWhole;  // what the last frame drew
  // The last frame changed little of the screen (a breathing selector, a moving arrow, a
  // blinking word) or nothing; a frame drawn whole never counts as calm.
  bool LastFrameCalm() const { return LastChangedShare <= kCalmShare; }
  // The device shows its first frame; until then those frames carry the device's own work.
  bool Settled() const { return !Device || Device->Settled(); }
  static constexpr double kCalmShare = 0.06;

 private:
  void Create();
  void ChooseFullScreenFormat();
  void CreateDevice();
  void CreateVertexBuffers();
  void UpdatePresentParameters();
  void ResetDevice();
  void ApplyStates();
  void ReloadLostTextures();
  TScissorRect LayoutArea() const;
  void DrawFrame();
  TFramePlan PlanFrame();
  void DrawAllSprites();
  void DrawSprites(size_t First, size_t Last, const TScissorRect* Within);
  void DrawSprite(TSprite& Sprite);
  void BindSegment(TSprite& Sprite);
  void TakeScreenshotIfAsked();
  void ReportScreenshot();
  void Release();
  void ReleaseUnusedTextures();

  double ChangedShare(const TFrameFill& Fill) const;

  TFrameDamage Damage;
  std::vector<std::string> ReleaseCandidates;
  double LastChangedShare = 1;  // of the back buffer's pixels, by the last frame
  bool Exposed = false;
  bool Capturing = false;          // this frame is saved as a screenshot
  bool CapturedLastFrame = false;
  bool LeftOutOfCapture(const TSprite& Sprite) const {
    return Capturing && Sprite.Layer >= kOverlayLayer;
  }
  std::string ScreenshotPath;
  bool ScreenshotByKey = false;  // ScreenshotPath came from the screenshot key
  std::string SavedByKey;
};

extern TRenderer* Renderer;

// Loads the small textures nearly every screen needs, so that later frames do not pay for them.
void PreloadCommonTextures();
// Loads the Index-th of them (0 .. PreloadTextureCount() - 1), so the work can be spread.
int PreloadTextureCount();
void PreloadTexture(int Index);

// The file a screenshot taken now is saved to: a new name in UserFolder + "Screenshots/".
std::string NextScreenshotPath();
