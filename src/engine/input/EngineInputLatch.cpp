#include "engine/input/EngineInputLatch.h"

void TInputLatch::Add(int Source, bool Down, int X, int Y) {
  if (Source < 0 || Source >= kSourceCount) return;
  Pending.push_back({Source, Down, X, Y});
}

void TInputLatch::Clear() {
  Pending.clear();
  for (int Source = 0; Source < kSourceCount; ++Source) State[Source] = Previous[Source] = false;
  HasPoint = false;
}

void TInputLatch::Step() {
  bool Changed[kSourceCount] = {};
  BeginStep();
  PlayPending(Changed);
}

void TInputLatch::BeginStep() {
  for (int Source = 0; Source < kSourceCount; ++Source) Previous[Source] = State[Source];
  HasPoint = false;
}

// Changes of a source that already changed in this update stay for the next one, in order.
void TInputLatch::PlayPending(bool (&Changed)[kSourceCount]) {
  std::deque<TChange> Later;
  for (const TChange& Change : Pending)
    if (Changed[Change.Source] || !Apply(Change, Changed)) Later.push_back(Change);
  Pending.swap(Later);
}

// False when the change must wait for the next update.
bool TInputLatch::Apply(const TChange& Change, bool (&Changed)[kSourceCount]) {
  const int Source = Change.Source;
  if (Change.Down == Previous[Source]) {
    // A release of what already shows as up changes nothing. A press of what shows as down
    // (its release never came) first shows the release, so that it still counts as a press.
    if (!Change.Down) return true;
    State[Source] = false;
    Changed[Source] = true;
    return false;
  }
  State[Source] = Change.Down;
  Changed[Source] = true;
  if (Source >= kMouseSource) {
    HasPoint = true;
    PointX = Change.X;
    PointY = Change.Y;
  }
  return true;
}

bool TInputLatch::MousePoint(int& X, int& Y) const {
  if (!HasPoint) return false;
  X = PointX;
  Y = PointY;
  return true;
}
