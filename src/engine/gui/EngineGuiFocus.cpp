#include "engine/gui/EngineGuiFocus.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

TVector2 DirectionVector(TNavCommand Direction) {
  switch (Direction) {
    case ncUp:
      return {0, -1};
    case ncDown:
      return {0, 1};
    case ncLeft:
      return {-1, 0};
    default:
      return {1, 0};
  }
}

// How far a box lies along the direction, and how far off to the side.
struct TOffset {
  float Along = 0, Aside = 0;
};

TOffset OffsetOf(const TFocusBox& From, const TFocusBox& To, TVector2 U) {
  const float Dx = To.CenterX - From.CenterX;
  const float Dy = To.CenterY - From.CenterY;
  return {Dx * U.X + Dy * U.Y, std::fabs(Dx * U.Y - Dy * U.X)};
}

// The rank of a box lying that way: inside the 45-degree cone first, then the distance along
// with the sideways distance weighing double, then the straighter one.
std::tuple<int, float, float> RankAhead(const TOffset& O) {
  return {O.Aside <= O.Along ? 0 : 1, O.Along + 2 * O.Aside, O.Aside};
}

// Wrapping round: the farthest box the other way, straight across preferred.
std::tuple<int, float, float> RankWrapped(const TOffset& O) {
  return {0, O.Along + 2 * O.Aside, O.Aside};
}

}  // namespace

int ChooseInDirection(const std::vector<TFocusBox>& Boxes, int From, TNavCommand Direction,
                      bool Wrap) {
  const TVector2 U = DirectionVector(Direction);
  int Best = -1;
  bool BestAhead = false;
  std::tuple<int, float, float> BestRank;
  for (int i = 0; i < static_cast<int>(Boxes.size()); ++i) {
    if (i == From) continue;
    const TOffset O = OffsetOf(Boxes[From], Boxes[i], U);
    const bool Ahead = O.Along > 0.5f;
    if ((BestAhead || !Wrap) && !Ahead) continue;
    const auto Rank = Ahead ? RankAhead(O) : RankWrapped(O);
    if (Best < 0 || (Ahead && !BestAhead) || Rank < BestRank) {
      Best = i;
      BestAhead = Ahead;
      BestRank = Rank;
    }
  }
  return Best;
}

std::vector<int> ReadingOrder(const std::vector<TFocusBox>& Boxes) {
  std::vector<int> ByHeight(Boxes.size());
  for (size_t i = 0; i < Boxes.size(); ++i) ByHeight[i] = static_cast<int>(i);
  std::stable_sort(ByHeight.begin(), ByHeight.end(),
                   [&](int A, int B) { return Boxes[A].CenterY < Boxes[B].CenterY; });
  std::vector<int> Order;
  size_t RowStart = 0;
  while (RowStart < ByHeight.size()) {
    const TFocusBox& Top = Boxes[ByHeight[RowStart]];
    size_t RowEnd = RowStart + 1;
    while (RowEnd < ByHeight.size()) {
      const TFocusBox& B = Boxes[ByHeight[RowEnd]];
      if (B.CenterY - Top.CenterY >= 0.5f * std::min(Top.Height, B.Height)) break;
      ++RowEnd;
    }
    std::stable_sort(ByHeight.begin() + RowStart, ByHeight.begin() + RowEnd,
                     [&](int A, int B) { return Boxes[A].CenterX < Boxes[B].CenterX; });
    Order.insert(Order.end(), ByHeight.begin() + RowStart, ByHeight.begin() + RowEnd);
    RowStart = RowEnd;
  }
  return Order;
}
