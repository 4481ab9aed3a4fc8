// The walk-in door of "misc.kvd" (worlds 1 and 7): a hatch of the ship's landing craft that
// hangs above the ground, in three pictures the engine composes.
//
//   "spec1.pcx"  96 x 93, the canvas drawn for every door: the steel frame round the doorway
//                (x 22..69, y 11..87) with its sill, the doorway dark inside
//   "spec2.pcx"  96 x 93, the backdrop: the same frame, transparent (0) inside the doorway and
//                round the frame, so the hero shows through the doorway while the panel closes
//   "spec3.pcx"  52 x 78, the sliding panel: its first four columns are the doorway's dark
//                inside (the panel slides 4 px a step and leaves them behind as the open doorway),
//                then the plate with its porthole; no pixel is 0
//
// The door stands with its top 113 rows above the window's bottom, so canvas row 90 (where the
// hero's feet are set inside the door) lies 21 rows above the floor: he rises into it.
#include <cmath>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"
#include "data/gen/recipes.h"
#include "data/gen/sprite.h"
#include "data/palettes/level/level.h"

namespace {

using datagen::Canvas;

constexpr int CANVAS_W = 96, CANVAS_H = 93;
constexpr int PANEL_W = 52, PANEL_H = 78;
// The doorway as the blits uncover it: canvas columns 22..69, rows 11..87.
constexpr int DOORWAY_X = 22, DOORWAY_Y = 11, DOORWAY_W = 48, DOORWAY_H = 77;
// The frame round it, and the sill under it.
constexpr int FRAME_X = 14, FRAME_Y = 3, FRAME_W = 64, FRAME_H = 90;
constexpr int SILL_Y = DOORWAY_Y + DOORWAY_H;  // 88
constexpr int TRAIL_COLUMNS = 4;

// The dark inside of the doorway at row y of the doorway (0 at its top): a faint light from
// the ceiling fading into the dark.
uint8_t inside_colour(int x, int y) {
  const double level = 0.30 * std::exp(-y / 18.0);
  return datagen::ramp_pick(level::steel(), level, x, y);
}

void draw_frame(Canvas& c) {
  const auto& steel = level::steel();
  // The frame's plate, bevelled, then the notches and rivets on it.
  datagen::shaded_polygon(c, {{FRAME_X + 4.0, FRAME_Y + 0.0}, {FRAME_X + FRAME_W - 4.0, FRAME_Y + 0.0},
                              {FRAME_X + FRAME_W + 0.0, FRAME_Y + 4.0}, {FRAME_X + FRAME_W + 0.0, SILL_Y + 0.0},
                              {FRAME_X + 0.0, SILL_Y + 0.0}, {FRAME_X + 0.0, FRAME_Y + 4.0}},
                          steel, 2.5, datagen::bias(0.05));
  for (int y = FRAME_Y + 10; y < SILL_Y - 4; y += 12) {
    c.set(FRAME_X + 3, y, steel[10]);
    c.set(FRAME_X + 3, y + 1, steel[3]);
    c.set(FRAME_X + FRAME_W - 4, y, steel[9]);
    c.set(FRAME_X + FRAME_W - 4, y + 1, steel[2]);
  }
  // A warning light over the doorway, and a cyan guide light down each side.
  datagen::shaded_ellipse(c, DOORWAY_X + DOORWAY_W / 2.0, FRAME_Y + 4.0, 5, 2.5, level::gold(), datagen::bias(0.2));
  for (int y = DOORWAY_Y + 6; y < SILL_Y - 6; y += 9) {
    c.fill_rect(FRAME_X + 2, y, 2, 4, level::visor()[5]);
    c.fill_rect(FRAME_X + FRAME_W - 4, y, 2, 4, level::visor()[5]);
  }
  // The doorway's edge: a dark groove round it.
  c.frame_rect(DOORWAY_X - 1, DOORWAY_Y - 1, DOORWAY_W + 2, DOORWAY_H + 1, steel[1]);
  // The sill: a ledge under the doorway with its lights underneath.
  datagen::shaded_polygon(c, {{FRAME_X - 6.0, SILL_Y + 0.0}, {FRAME_X + FRAME_W + 6.0, SILL_Y + 0.0},
                              {FRAME_X + FRAME_W + 2.0, CANVAS_H - 1.0}, {FRAME_X - 2.0, CANVAS_H - 1.0}},
                          steel, 1.5, datagen::bias(0.15));
  for (int x = FRAME_X + 2; x < FRAME_X + FRAME_W - 1; x += 8) c.fill_rect(x, CANVAS_H - 2, 3, 1, level::visor()[7]);
}

Canvas door_canvas() {
  Canvas c(CANVAS_W, CANVAS_H);
  draw_frame(c);
  for (int y = 0; y < DOORWAY_H; ++y)
    for (int x = 0; x < DOORWAY_W; ++x) c.set(DOORWAY_X + x, DOORWAY_Y + y, inside_colour(x, y));
  datagen::outline(c, level::OUTLINE);
  datagen::check_sprite(c, "spec1.pcx");
  return c;
}

Canvas door_backdrop() {
  Canvas c(CANVAS_W, CANVAS_H);
  draw_frame(c);
  c.fill_rect(DOORWAY_X, DOORWAY_Y, DOORWAY_W, DOORWAY_H, datagen::CLEAR);
  datagen::outline(c, level::OUTLINE);
  // The outline must not creep into the doorway, where the hero shows through.
  c.fill_rect(DOORWAY_X, DOORWAY_Y, DOORWAY_W, DOORWAY_H, datagen::CLEAR);
  datagen::check_sprite(c, "spec2.pcx");
  return c;
}

Canvas door_panel() {
  Canvas c(PANEL_W, PANEL_H);
  const auto& steel = level::steel();
  for (int y = 0; y < PANEL_H; ++y)
    for (int x = 0; x < TRAIL_COLUMNS; ++x) c.set(x, y, inside_colour(x, y));
  // The plate: brushed steel, light at the top left, with a bevel and a row of ribs.
  const int plate_w = DOORWAY_W - TRAIL_COLUMNS;  // the columns the doorway shows
  for (int y = 0; y < PANEL_H; ++y)
    for (int x = TRAIL_COLUMNS; x < PANEL_W; ++x) {
      const int u = x - TRAIL_COLUMNS;
      double level = 0.55 - 0.25 * y / PANEL_H - 0.1 * u / plate_w + 0.04 * std::sin(y * 1.7);
      if (u == 0 || y == 0) level = 0.9;
      if (u == plate_w - 1 || y == DOORWAY_H - 1) level = 0.12;
      c.set(x, y, datagen::ramp_pick(steel, level, x, y));
    }
  c.line(TRAIL_COLUMNS, 0, TRAIL_COLUMNS, DOORWAY_H - 1, steel[1]);  // the panel's leading edge
  for (int y = 46; y < 72; y += 5) {
    c.line(TRAIL_COLUMNS + 6, y, TRAIL_COLUMNS + plate_w - 7, y, steel[3]);
    c.line(TRAIL_COLUMNS + 6, y + 1, TRAIL_COLUMNS + plate_w - 7, y + 1, steel[9]);
  }
  // The porthole with the ship's cyan glass, and the gold hand grip at the leading edge.
  const double cx = TRAIL_COLUMNS + plate_w / 2.0, cy = 22;
  datagen::shaded_ellipse(c, cx, cy, 12, 12, steel, datagen::bias(-0.1));
  datagen::shaded_ellipse(c, cx, cy, 9, 9, level::visor(), datagen::bias(-0.15));
  c.line(static_cast<int>(cx) - 4, static_cast<int>(cy) - 6, static_cast<int>(cx) - 7, static_cast<int>(cy) - 2,
         level::visor()[7]);
  datagen::shaded_polygon(c, {{TRAIL_COLUMNS + 3.0, 36}, {TRAIL_COLUMNS + 6.0, 36}, {TRAIL_COLUMNS + 6.0, 50},
                              {TRAIL_COLUMNS + 3.0, 50}},
                          level::gold(), 1.0);
  // Nothing of the panel may be 0: a 0 would let the doorway through it.
  c.replace(datagen::CLEAR, steel[0]);
  return c;
}

std::vector<datagen::NamedPicture> door_pictures() {
  const datagen::Palette p = level::base_palette();
  return {datagen::checked_sprite_picture("spec1.pcx", door_canvas(), p),
          datagen::checked_sprite_picture("spec2.pcx", door_backdrop(), p),
          datagen::picture("spec3.pcx", door_panel(), p)};
}

KVD_LIBRARY_PART("misc.kvd", datagen::PART_LEVEL + 3, door_pictures);

}  // namespace
