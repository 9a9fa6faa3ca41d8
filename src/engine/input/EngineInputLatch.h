// Presses and releases in the order they arrived, played back at most one change per key or
// button and update: a press and its release between two updates still show as down in one
// update and as up in the next, and a second press waits for an update of its own.
//
// The events alone decide what is down. A window system's polled state runs ahead of the
// events still queued (it changes when the system reads its input, not when the game takes the
// event), and mixing the two counts one press twice or loses it.
#pragma once

#include <deque>

#include "platform/Platform.h"

class TInputLatch {
 public:
  // The keys by TKey, then the mouse buttons.
  static constexpr int kMouseSource = kKeyCount;
  static constexpr int kSourceCount = kKeyCount + 2;
  static int MouseSource(TMouseButton Button) { return kMouseSource + Button; }

  // X and Y are where a mouse button changed, in client pixels.
  void Add(int Source, bool Down, int X = 0, int Y = 0);
  // Forgets what has not been played back yet and lets everything go up without a release
  // showing: the events of what was held meanwhile went elsewhere (the window lost the input).
  void Clear();

  // One update: each source takes its next pending change, if any, and keeps its state else.
  void Step();

  bool Down(int Source) const { return State[Source]; }
  bool WentDown(int Source) const { return State[Source] && !Previous[Source]; }
  // Where the mouse button change of this update happened; false when there was none.
  bool MousePoint(int& X, int& Y) const;

 private:
  struct TChange {
    int Source;
    bool Down;
    int X, Y;
  };
  void BeginStep();
  void PlayPending(bool (&Changed)[kSourceCount]);
  bool Apply(const TChange& Change, bool (&Changed)[kSourceCount]);

  std::deque<TChange> Pending;
  bool State[kSourceCount] = {};
  bool Previous[kSourceCount] = {};
  bool HasPoint = false;
  int PointX = 0, PointY = 0;
};
