// How each transition of the add-on builds a picture: the rectangles of the picture that each
// step copies to their final place. Pure geometry; fx.cpp draws the steps and waits between
// them. The plans together cover every pixel of the picture, so a finished transition shows
// the same as a plain display.
//
//   0 Wipe      mode 0 strips of `step` columns left to right, 1 right to left,
//               2 strips of `step` rows top to bottom, 3 bottom to top
//   1 Split     mode 0 strips of rows from the horizontal centre line up and down, 1 rings from
//               the centre outward, 2 strips of columns from the vertical centre line outward
//   2 Crush     mode 0 strips of rows from the top and bottom edges toward the centre, 1 rings
//               from the border inward, 2 strips of columns from the left and right edges
//   3 Slide     mode 0 bands of `step` rows uncovered sideways, even bands from the left and
//               odd bands from the right, 1 the same turned by 90 degrees
//   4 Sand      columns `step` wide pile up from the bottom, each late by a random 0..7 steps
//   5 Drip      columns `step` wide run down from the top at three speeds; mode 1 from the bottom
//   6 Explode   squares of side `step` in rings of distance from the centre outward; mode 1 inward
//   7 Diagonal  squares along diagonals from the top-left corner (mode 0), top right (1),
//               bottom left (2), bottom right (3)
//   8 Spiral    squares one a step, clockwise from the top-left corner inward; mode 1 outward
//   9 Random    squares one a step in random order
// Effects with squares double the side while there would be 2048 squares or more. A mode an
// effect does not have counts modulo its number of modes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

constexpr int FX_EFFECT_COUNT = 10;
constexpr int FX_MAX_SQUARES = 2048;  // square sides double while there would be this many

enum TransitionEffect : int16_t {
  FX_WIPE = 0,
  FX_SPLIT = 1,
  FX_CRUSH = 2,
  FX_SLIDE = 3,
  FX_SAND = 4,
  FX_DRIP = 5,
  FX_EXPLODE = 6,
  FX_DIAGONAL = 7,
  FX_SPIRAL = 8,
  FX_RANDOM = 9,
};

// The add-on's own random generator (a 32-bit linear congruential one, 15 bits a draw).
class FxRandom {
 public:
  void seed(uint32_t value) { state_ = value; }
  int next();  // 0..32767
  int below(int n);  // 0..n-1
 private:
  uint32_t state_ = 1;
};

// A rectangle of the picture, in picture coordinates.
struct FxRect {
  int x, y, w, h;
};

struct FxPlan {
  std::vector<FxRect> rects;
  std::vector<size_t> step_end;  // step i copies rects [step_end[i-1], step_end[i])
  size_t steps() const { return step_end.size(); }
};

// The side of the squares for a picture: `step`, doubled while there would be 2048 or more.
int fx_square_side(int step, int width, int height);

// The plan of an effect for a width x height picture. Nothing for an empty picture.
FxPlan plan_transition(int effect, int mode, int step, int width, int height, FxRandom& random);

}  // namespace kit
