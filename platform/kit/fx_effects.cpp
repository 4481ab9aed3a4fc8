/*
 * Turns an effect number, a mode, a step size and a picture size into a list of rectangles grouped
 * into steps. plan_transition checks the arguments, folds the mode into range and hands a
 * PlanBuilder to one generator, which adds the rectangles of a step and then closes it with
 * end_step. Generators may run past the picture's edges or close a step with nothing in it, since
 * the builder clips and drops. Sand and random squares also draw from the caller's FxRandom and
 * advance it, so the same seed and arguments give the same plan.
 */
#include "platform/kit/fx_effects.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kit {

namespace {

constexpr int SAND_MAX_LAG_STEPS = 8;  // a column of sand starts 0..7 steps late
constexpr int DRIP_SPEEDS = 3;         // drips run 1, 2 or 3 strips a step

// Rounds up, so a partial strip at the edge still counts: 320 columns in strips of 50 make 7.
// Expects a >= 0 and b > 0.
int ceil_div(int a, int b) { return (a + b - 1) / b; }

// Builds a plan: rectangles are clipped to the picture and empty steps are dropped.
class PlanBuilder {
 public:
  PlanBuilder(int width, int height) : width_(width), height_(height) {}

  // Works on corner coordinates, so a start left of or above the picture also shortens the
  // rectangle: x = -30, w = 50 leaves columns 0..19. A zero or negative size adds nothing.
  void add(int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x0 < x1 && y0 < y1) plan_.rects.push_back({x0, y0, x1 - x0, y1 - y0});
  }

  // The frame of `outer` around `inner` (x0, y0, x1, y1, inner within outer; an empty inner
  // leaves the whole outer).
  void add_ring(int ox0, int oy0, int ox1, int oy1, int ix0, int iy0, int ix1, int iy1) {
    if (ix0 >= ix1 || iy0 >= iy1) {
      add(ox0, oy0, ox1 - ox0, oy1 - oy0);
      return;
    }
    // The bands take the full outer width and the sides only the inner rows, so the corners are
    // not copied twice.
    add(ox0, oy0, ox1 - ox0, iy0 - oy0);  // top band
    add(ox0, iy1, ox1 - ox0, oy1 - iy1);  // bottom band
    add(ox0, iy0, ix0 - ox0, iy1 - iy0);  // left side
    add(ix1, iy0, ox1 - ix1, iy1 - iy0);  // right side
  }

  // step_end holds running totals of rects. An unchanged total means nothing survived clipping,
  // and storing it again would create a step that draws nothing.
  void end_step() {
    const size_t previous = plan_.step_end.empty() ? 0 : plan_.step_end.back();
    if (plan_.rects.size() > previous) plan_.step_end.push_back(plan_.rects.size());
  }

  // Moves the plan out, so it is the last call on a builder.
  FxPlan take() { return std::move(plan_); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  FxPlan plan_;
};

// Strips of `step` columns (modes 0, 1) or rows (modes 2, 3) from one edge to the other.
void wipe(PlanBuilder& b, int mode, int s) {
  const bool columns = mode < 2;
  const bool backwards = mode % 2 == 1;
  const int length = columns ? b.width() : b.height();
  for (int k = 0; k * s < length; ++k) {
    // Going backwards, the strips are measured from the far edge and the partial one comes last
    // with a negative start: length 320, s = 50, k = 6 gives -30, which add clips to 20 lines.
    const int start = backwards ? length - (k + 1) * s : k * s;
    if (columns) b.add(start, 0, s, b.height());
    else b.add(0, start, b.width(), s);
    b.end_step();
  }
}

// Strips outward from the centre line (split) or inward from both edges (crush), along columns
// or rows.
void strips_about_centre(PlanBuilder& b, bool columns, bool outward, int s) {
  const int length = columns ? b.width() : b.height();
  const int c = length / 2;
  auto strip = [&](int start, int end) {  // lines [start, end)
    if (columns) b.add(start, 0, end - start, b.height());
    else b.add(0, start, b.width(), end - start);
  };
  for (int k = 0;; ++k) {
    bool any = false;
    if (outward) {
      // The halves are tested separately because an odd length leaves the second one line longer:
      // with length 5 and s = 1, c is 2 and the second half needs a third step.
      if (c - k * s > 0) { strip(std::max(0, c - (k + 1) * s), c - k * s); any = true; }
      if (c + k * s < length) { strip(c + k * s, std::min(length, c + (k + 1) * s)); any = true; }
    } else {
      if (k * s < c) { strip(k * s, std::min(c, (k + 1) * s)); any = true; }
      if (length - k * s > c) { strip(std::max(c, length - (k + 1) * s), length - k * s); any = true; }
    }
    if (!any) break;
    b.end_step();
  }
}

void rings_outward(PlanBuilder& b, int s) {
  const int w = b.width(), h = b.height(), cx = w / 2, cy = h / 2;
  for (int r = s;; r += s) {
    // In the first round q is 0, so the inner rectangle is empty and add_ring fills the whole
    // centre block.
    const int q = r - s;  // the previous ring's reach
    b.add_ring(std::max(0, cx - r), std::max(0, cy - r), std::min(w, cx + r), std::min(h, cy + r),
               std::max(0, cx - q), std::max(0, cy - q), std::min(w, cx + q), std::min(h, cy + q));
    b.end_step();
    // Waits for all four edges, since the shorter dimension is filled first: 320 x 200 with s = 50
    // ends at r = 200, although the rows are covered at r = 100.
    if (cx - r <= 0 && cy - r <= 0 && cx + r >= w && cy + r >= h) break;
  }
}

void rings_inward(PlanBuilder& b, int s) {
  const int w = b.width(), h = b.height();
  for (int k = 0;; ++k) {
    const int ox0 = k * s, oy0 = k * s, ox1 = w - k * s, oy1 = h - k * s;
    if (ox0 >= ox1 || oy0 >= oy1) break;
    // The clamps keep the inner rectangle from turning inside out when less than two ring widths
    // remain. For height 200 and s = 30, the ring at 90..110 gets iy0 = iy1 = 110, and add_ring
    // fills it whole.
    const int ix0 = std::min(ox0 + s, ox1), iy0 = std::min(oy0 + s, oy1);
    const int ix1 = std::max(ox1 - s, ix0), iy1 = std::max(oy1 - s, iy0);
    b.add_ring(ox0, oy0, ox1, oy1, ix0, iy0, ix1, iy1);
    b.end_step();
  }
}

void slide(PlanBuilder& b, int mode, int s) {
  const bool rows = mode == 0;  // bands of rows uncovered sideways
  const int across = rows ? b.width() : b.height();
  const int bands = ceil_div(rows ? b.height() : b.width(), s);
  for (int k = 0; k * s < across; ++k) {
    for (int band = 0; band < bands; ++band) {
      // Odd bands run from the far end, yet both directions finish at the same k.
      const int along = band % 2 == 0 ? k * s : across - (k + 1) * s;
      if (rows) b.add(along, band * s, s, s);
      else b.add(band * s, along, s, s);
    }
    b.end_step();
  }
}

void sand(PlanBuilder& b, int s, FxRandom& random) {
  const int columns = ceil_div(b.width(), s), cells = ceil_div(b.height(), s);
  std::vector<int> lag(static_cast<size_t>(columns));
  for (int& l : lag) l = random.below(SAND_MAX_LAG_STEPS);
  // The largest lag is 7, so the top cell of the latest column falls at t = cells + 6 and the
  // bound leaves no cell out. Rounds in which no column moves make no step.
  for (int t = 0; t < cells + SAND_MAX_LAG_STEPS; ++t) {
    for (int c = 0; c < columns; ++c) {
      const int j = t - lag[static_cast<size_t>(c)];
      if (j >= 0 && j < cells) b.add(c * s, b.height() - (j + 1) * s, s, s);
    }
    b.end_step();
  }
}

void drip(PlanBuilder& b, int mode, int s) {
  const int columns = ceil_div(b.width(), s), h = b.height();
  std::vector<int> reach(static_cast<size_t>(columns), 0);
  for (bool any = true; any;) {
    any = false;
    for (int c = 0; c < columns; ++c) {
      int& r = reach[static_cast<size_t>(c)];
      if (r >= h) continue;
      // A fixed pattern, not a random one: columns 0..5 get speeds 1, 2, 3, 2, 3, 1.
      const int speed = 1 + (c * 7 + c / 3) % DRIP_SPEEDS;
      const int next = std::min(h, r + speed * s);
      if (mode == 0) b.add(c * s, r, s, next - r);
      else b.add(c * s, h - next, s, next - r);
      r = next;
      any = true;
    }
    // The round that finds every column full adds nothing; it ends the loop and is dropped here.
    b.end_step();
  }
}

// The squares of a grid of side `side`, as (column, row) pairs.
struct Grid {
  // side must stay declared first: members are initialised in declaration order, and columns and
  // rows are computed from it.
  int side, columns, rows;
  Grid(int step, int w, int h)
      : side(fx_square_side(step, w, h)), columns(ceil_div(w, side)), rows(ceil_div(h, side)) {}
  int count() const { return columns * rows; }
  void add(PlanBuilder& b, int i, int j) const { b.add(i * side, j * side, side, side); }
};

void explode(PlanBuilder& b, int mode, int step) {
  const Grid g(step, b.width(), b.height());
  const double cx = b.width() / 2.0, cy = b.height() / 2.0;
  std::vector<std::vector<int>> bands;
  for (int n = 0; n < g.count(); ++n) {
    const int i = n % g.columns, j = n / g.columns;
    const double dx = i * g.side + g.side / 2.0 - cx, dy = j * g.side + g.side / 2.0 - cy;
    // Distance from the picture's centre to the square's centre, in whole sides. With 320 x 200
    // and side 20, the corner square is about 174.9 away and lands in band 8.
    const size_t band = static_cast<size_t>(std::sqrt(dx * dx + dy * dy) / g.side);
    if (bands.size() <= band) bands.resize(band + 1);
    bands[band].push_back(n);
  }
  if (mode == 1) std::reverse(bands.begin(), bands.end());
  for (const auto& band : bands) {
    for (int n : band) g.add(b, n % g.columns, n / g.columns);
    b.end_step();
  }
}

void diagonal(PlanBuilder& b, int mode, int step) {
  const Grid g(step, b.width(), b.height());
  const bool flip_x = mode == 1 || mode == 3, flip_y = mode >= 2;
  for (int k = 0; k <= g.columns + g.rows - 2; ++k) {
    // The bounds keep i = k - j inside the grid: for 16 x 10 squares and k = 20, j runs 5..9 and i
    // runs 15..11.
    for (int j = std::max(0, k - g.columns + 1); j <= std::min(k, g.rows - 1); ++j) {
      const int i = k - j;
      g.add(b, flip_x ? g.columns - 1 - i : i, flip_y ? g.rows - 1 - j : j);
    }
    b.end_step();
  }
}

void spiral(PlanBuilder& b, int mode, int step) {
  const Grid g(step, b.width(), b.height());
  std::vector<int> order;
  int left = 0, top = 0, right = g.columns - 1, bottom = g.rows - 1;
  while (left <= right && top <= bottom) {
    for (int i = left; i <= right; ++i) order.push_back(top * g.columns + i);
    for (int j = top + 1; j <= bottom; ++j) order.push_back(j * g.columns + right);
    // This test and the next keep a ring of one row or one column from being walked back over,
    // which would list its squares twice.
    if (top < bottom)
      for (int i = right - 1; i >= left; --i) order.push_back(bottom * g.columns + i);
    if (left < right)
      for (int j = bottom - 1; j > top; --j) order.push_back(j * g.columns + left);
    ++left, ++top, --right, --bottom;
  }
  if (mode == 1) std::reverse(order.begin(), order.end());
  for (int n : order) {
    g.add(b, n % g.columns, n / g.columns);
    b.end_step();
  }
}

void random_squares(PlanBuilder& b, int step, FxRandom& random) {
  const Grid g(step, b.width(), b.height());
  std::vector<int> order(static_cast<size_t>(g.count()));
  std::iota(order.begin(), order.end(), 0);
  // Fisher-Yates shuffle: each round fixes position n - 1 with a pick from the first n entries,
  // itself included.
  for (size_t n = order.size(); n > 1; --n) {
    std::swap(order[n - 1], order[static_cast<size_t>(random.below(static_cast<int>(n)))]);
  }
  for (int n : order) {
    g.add(b, n % g.columns, n / g.columns);
    b.end_step();
  }
}

// Number of modes of each effect.
constexpr int MODES[FX_EFFECT_COUNT] = {4, 3, 3, 2, 1, 2, 2, 4, 2, 1};

}  // namespace

int FxRandom::next() {
  // The unsigned state wraps modulo 2^32 by design. The result comes from bits 16..30, as the low
  // bits of such a generator repeat after short periods. State 1 yields 16838.
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int FxRandom::below(int n) {
  // Returns without a draw, so the state does not advance. Above 32768 one draw is too narrow, and
  // two are joined into 30 bits.
  if (n <= 1) return 0;
  if (n <= 0x8000) return next() % n;
  return static_cast<int>(((static_cast<uint32_t>(next()) << 15) | static_cast<uint32_t>(next())) %
                          static_cast<uint32_t>(n));
}

int fx_square_side(int step, int width, int height) {
  int side = std::max(step, 1);
  // For 320 x 200 and step 1 the counts are 64000, 16000, 4000 and 1000, so the side becomes 8.
  // The product is taken in 64 bits to avoid overflow.
  while (static_cast<int64_t>(ceil_div(width, side)) * ceil_div(height, side) >= FX_MAX_SQUARES) {
    side *= 2;
  }
  return side;
}

FxPlan plan_transition(int effect, int mode, int step, int width, int height, FxRandom& random) {
  PlanBuilder b(width, height);
  // Must come before MODES[effect] is read, which an effect out of range would index outside the
  // table. The plan returned has no steps.
  if (width <= 0 || height <= 0 || step <= 0 || effect < 0 || effect >= FX_EFFECT_COUNT) {
    return b.take();
  }
  // C++ remainders keep the sign, hence the second one: mode -1 of a wipe becomes -1, then 3.
  const int m = ((mode % MODES[effect]) + MODES[effect]) % MODES[effect];
  switch (effect) {
    case FX_WIPE: wipe(b, m, step); break;
    case FX_SPLIT:
      if (m == 1) rings_outward(b, step);
      else strips_about_centre(b, m == 2, true, step);
      break;
    case FX_CRUSH:
      if (m == 1) rings_inward(b, step);
      else strips_about_centre(b, m == 2, false, step);
      break;
    case FX_SLIDE: slide(b, m, step); break;
    case FX_SAND: sand(b, step, random); break;
    case FX_DRIP: drip(b, m, step); break;
    case FX_EXPLODE: explode(b, m, step); break;
    case FX_DIAGONAL: diagonal(b, m, step); break;
    case FX_SPIRAL: spiral(b, m, step); break;
    case FX_RANDOM: random_squares(b, step, random); break;
    default: break;
  }
  return b.take();
}

}  // namespace kit
