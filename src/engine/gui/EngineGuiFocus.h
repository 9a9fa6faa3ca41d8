// Where the focus goes: the nearest control in a direction on screen, and the reading order
// that Tab and Shift+Tab follow. Pure geometry on control boxes, so forms with walks of their
// own (the mission's pane diamond) use the same rules on their own centres.
#pragma once

#include <vector>

#include "engine/input/EngineInput.h"
#include "engine/core/EngineTimer.h"

struct TFocusBox {
  float CenterX = 0, CenterY = 0;
  float Width = 0, Height = 0;
  // The control is a diamond whose corners touch the middle of each side of the box (a plot
  // of the map); the highlight follows its outline.
  bool Diamond = false;
};

// The index of the box the focus moves to from Boxes[From] in Direction (ncUp .. ncRight).
// The nearest centre that way wins, and one lying straight that way beats one off to the
// side; when nothing lies that way the focus wraps round to the far side (or, without Wrap,
// goes nowhere). -1 when there is no box to go to.
int ChooseInDirection(const std::vector<TFocusBox>& Boxes, int From, TNavCommand Direction,
                      bool Wrap = true);

// Indexes of the boxes in reading order: rows from the top, each row from the left. A row
// starts at its highest box and takes every box whose centre lies less than half the smaller
// of the two heights below that box's centre.
std::vector<int> ReadingOrder(const std::vector<TFocusBox>& Boxes);
