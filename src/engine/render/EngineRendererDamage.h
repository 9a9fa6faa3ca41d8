// Where a frame differs from the last one drawn. Without a GPU the cost of a frame is the
// pixels filled, and most of a screen stays the same from frame to frame; a device that keeps
// its last frame redraws only the rectangles this finds, and presents nothing at all when
// there are none.
//
// Each frame the drawn sprites are listed with everything that decides their pixels (texture,
// segment, colour, quad variant, world matrix) and their placement in the draw list. A
// sprite keeps its place among the others as long as it stays in the list, so two lists
// with the same entries draw the same picture; where an entry is found in only one of them
// the picture may differ. Those places are the damage, collected on a grid of tiles and
// handed out as rectangles.
//
// Where many small things move above a still picture (sparks over a dialog), the damage
// spreads over much of the screen and everything under it is redrawn. Then only the sprites
// below the first one that changed since the last frame are kept; the rest are drawn over
// the kept frame's copy every frame, which costs only their own pixels.
//
// A change that a later sprite covers with opaque texels at full alpha cannot be seen (the
// selector breathing under a dialog): those tiles are not damage while the cover stays.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/PlatformGraphics.h"

class TContainer;
class TSprite;
class TTexture;

// How logical coordinates land on the back buffer, and where drawing is cut.
struct TScreenMapping {
  float LogicalWidth = 1280, LogicalHeight = 800;
  int32_t ScreenWidth = 1280, ScreenHeight = 800;
  TScissorRect Clip;
};

struct TDrawnSprite {
  TSprite* Sprite = nullptr;
  uint64_t Placement = 0;
  const TTexture* Texture = nullptr;
  uint32_t TextureRevision = 0;
  int32_t Segment = 0;
  int32_t VertexBuffer = 0;
  uint32_t Color = 0;
  TMatrix World;
  TMatrix SegmentTransform;
  TScissorRect Bounds;  // back-buffer pixels it may touch, cut to the clip
  double Fill = 0;      // back-buffer pixels its quad covers (a turned one less than Bounds)
  uint64_t Key = 0;     // hash of everything above but the bounds

  bool SamePicture(const TDrawnSprite& Other) const;
};

bool Overlap(const TScissorRect& A, const TScissorRect& B);

class TFrameDamage {
 public:
  static constexpr int32_t TileSize = 32;
  static constexpr size_t MostRects = 24;  // more are joined into spans of rows

  // Lists this frame's drawn sprites from the draw list (in its order), chooses which of them
  // are kept, and finds where the kept ones differ from those kept the frame before.
  void Collect(TContainer& Sprites, const TScreenMapping& Mapping);
  // The next frame compares with nothing: everything counts as changed.
  void Forget() {
    Previous.clear(), Current.clear(), Stale.clear(), KeptCount = 0, HasPrevious = false;
  }

  // False when the frame had nothing to compare with.
  bool Known() const { return Comparable; }
  const std::vector<TScissorRect>& Rects() const { return DamageRects; }
  const std::vector<TDrawnSprite>& Drawn() const { return Current; }
  // The first Kept() of Drawn() go into the kept frame; the others are drawn over its copy.
  size_t Kept() const { return KeptCount; }
  TFrameFill Fill() const;

 private:
  void List(TContainer& Sprites, const TScreenMapping& Mapping);
  static constexpr size_t None = size_t(-1);
  template <class TPair>
  void Match(const std::vector<TDrawnSprite>& A, size_t ACount,
             const std::vector<TDrawnSprite>& B, size_t BCount, TPair Pair);
  void MatchLastFrame();
  size_t ChooseKept();
  double SettledDamage(size_t Count);
  size_t LastCut() const;
  void FindDamage(size_t Count);
  double DamagedFill() const;
  double FillFrom(size_t First) const;
  void MarkTiles(const TScissorRect& Bounds);
  void MarkChange(const TScissorRect& Bounds, std::vector<int32_t>& Latest, int32_t Index);
  template <class TVisit>
  void ForTiles(const TScissorRect& Bounds, TVisit Visit) const;
  void ClearHiddenTiles(size_t Count);
  static bool Upright(const TDrawnSprite& D);
  bool Hides(const TDrawnSprite& D, const TScissorRect& Pixels) const;
  void MakeRects();
  std::vector<TScissorRect> RowSpans() const;

  std::vector<TDrawnSprite> Previous, Current;
  std::vector<TDrawnSprite> LastKept;  // what the kept frame holds: the last frame's kept part
  size_t KeptCount = 0;
  std::vector<size_t> PreviousOf;  // this frame's entries: the equal last-frame entry, or None
  std::vector<size_t> CurrentOf;   // the last frame's entries: the equal entry now, or None
  std::vector<const TDrawnSprite*> SortedPrevious, SortedCurrent;
  std::vector<std::pair<double, size_t>> CutPlaces;
  bool HasPrevious = false, Comparable = false;
  TScreenMapping LastMapping;
  int32_t Columns = 0, Rows = 0;
  std::vector<uint8_t> Tiles;
  // The last entry that changed each tile, in this frame's list and in the last kept one
  // (-1: none), and the equal entry of the last kept list for each one kept now (or None).
  std::vector<int32_t> LatestCurrent, LatestPrevious;
  std::vector<size_t> KeptPair;
  std::vector<uint8_t> Stale;  // tiles of the kept frame left out of date under an upper sprite
  std::vector<TScissorRect> DamageRects;
};
