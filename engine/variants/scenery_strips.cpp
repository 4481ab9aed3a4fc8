// The drifting parallax strips (worlds 4 and 6): each background object is one strip, a picture
// at a fixed height that fills the play window from its left edge to its right edge and wraps
// round inside it. With the stage's floor unsafe (floor_safe clear) the strips drift left on
// their own, the nearer (lower-numbered) ones faster, and are copied opaque; with floor_safe set
// they move only in the frame after an arrow key, against the hero's walk, and are drawn keyed.
// Then the scenery objects (the platforms), as in every scenery layer.
//
// A strip at x shows picture column (s - x) mod (w - 2) at screen column s: the main piece from
// the picture's first column at x, the wrap piece from its right end over left .. x. So a strip
// loops with a period of w - 2 and its last two columns repeat its first two.
#include "common/blitter.h"
#include "common/drawing.h"
#include "engine/level_state.h"
#include "engine/scenery_passes.h"
#include "engine/world_operations.h"
#include "platform/dos/keys.h"

namespace engine {
namespace {

constexpr int16_t DRIFT_BASE_PX = 8;      // strip i drifts 8 - 2i px a frame: 6, 4, 2
constexpr int16_t KEY_STEP_PX = 2;        // strip i follows an arrow key by 2i px
constexpr int16_t OPAQUE_WRAP_GAP_PX = 2; // the opaque wrap piece ends 2 px before x
constexpr int16_t KEYED_OVERLAP_PX = 2;   // the keyed wrap piece runs 2 px past x
constexpr int16_t KEYED_RIGHT_REACH_PX = 4;
constexpr int16_t NOT_MIRRORED = 2;

bool keyed_strips() { return level().config.floor_safe != 0; }

void move_strip(BackgroundObject& b, int16_t i) {
  const LevelState& l = level();
  if (!keyed_strips()) {
    b.x -= (DRIFT_BASE_PX - 2 * i);
  } else if (l.last_key == dos::SCAN_LEFT) {
    b.x += KEY_STEP_PX * i;
  } else if (l.last_key == dos::SCAN_RIGHT) {
    b.x -= KEY_STEP_PX * i;
  }
  // The demo autopilot's walking letters and every other key leave it where it is.
  const blit::Viewport& v = l.viewport;
  if (b.x < v.left) b.x = v.right;
  if (b.x > v.right) b.x = v.left;
}

// The strip's picture, or null when the image is outside the stage's set or was not loaded,
// or is too narrow for both pieces to read inside it (then it is not drawn at all).
const uint8_t* strip_picture(const BackgroundObject& b, int16_t& w, int16_t& h) {
  const LevelState& l = level();
  if (b.image < 1 || b.image > l.config.background_images || b.image > MAX_BACKGROUND_IMAGES)
    return nullptr;
  w = l.background_set.width[b.image];
  h = l.background_set.height[b.image];
  const int16_t needed = static_cast<int16_t>(l.viewport.right - l.viewport.left +
                                              (keyed_strips() ? KEYED_RIGHT_REACH_PX : 2));
  if (w < needed || h < 1) return nullptr;
  return l.background_set.image[b.image];
}

void draw_strip(const BackgroundObject& b) {
  int16_t w = 0, h = 0;
  const uint8_t* pic = strip_picture(b, w, h);
  if (!pic) return;
  LevelState& l = level();
  const blit::Viewport& v = l.viewport;
  const int16_t bottom = static_cast<int16_t>(b.y + h - 1);
  if (keyed_strips()) {
    // The keyed blit's bottom row is exclusive: the picture's last row is never drawn.
    draw::sprite(pic, v.right + KEYED_RIGHT_REACH_PX - b.x, h - 1, b.x, b.y, w, 1, NOT_MIRRORED);
    if (b.x > v.left) {
      const int16_t end = static_cast<int16_t>(b.x + KEYED_OVERLAP_PX);
      draw::sprite_from_column(pic, end - v.left, h - 1, v.left, b.y, w, w - (end - v.left), 1,
                               NOT_MIRRORED);
    }
  } else {
    draw::opaque(pic, 0, 0, b.x, b.y, v.right, bottom, w);
    if (b.x > v.left) {
      draw::opaque(pic, static_cast<int16_t>(w - (b.x - v.left) - OPAQUE_WRAP_GAP_PX), 0, v.left,
                   b.y, static_cast<int16_t>(b.x - OPAQUE_WRAP_GAP_PX), bottom, w);
    }
  }
}

void strip_pass() {
  LevelState& l = level();
  const int16_t count = l.config.background_count < MAX_BACKGROUND_OBJECTS
                            ? l.config.background_count
                            : static_cast<int16_t>(MAX_BACKGROUND_OBJECTS);
  for (int16_t i = 1; i <= count; ++i) {
    BackgroundObject& b = l.background_objects[i];
    if (!b.active) {
      // Placed on the window's left edge; first moved and drawn in the next frame.
      b.active = 1;
      b.image = i;
      b.x = l.viewport.left;
      continue;
    }
    move_strip(b, i);
    draw_strip(b);
  }
}

}  // namespace

void update_scenery() {
  strip_pass();
  scenery_object_pass();
}

}  // namespace engine
