// Kethmor's scenery layer: the world's engine::update_scenery. The background objects are three
// strips of the landscape (the far ridges, the dunes, the near ground) at fixed heights, each
// wrapped round the play window: its picture from its first column at x, and the picture's
// right end filling the window from its left edge up to x. They move only in a frame whose last
// key is a walking key (the real arrows or the autopilot's letters), the nearer strip the
// faster; the view's scroll steps move them 2 px a step besides. Then the scenery objects as
// every layer has them.
#include "worlds/kethmor/scenery.h"

#include "common/blitter.h"
#include "common/drawing.h"
#include "engine/level_state.h"
#include "engine/scenery_passes.h"
#include "engine/sprites.h"
#include "engine/stage_loop.h"
#include "engine/world_operations.h"
#include "platform/dos/keys.h"

namespace kethmor {
namespace {

constexpr int16_t STRIP_STEP_BASE_PX = 8;  // strip i moves 8 - 2i px: 6, 4, 2

void update_strip(engine::BackgroundObject& b, int16_t i) {
  engine::LevelState& l = engine::level();
  const blit::Viewport& v = l.viewport;
  // 1. A free row becomes strip i; it is first drawn in the next frame.
  if (!b.active) {
    b.active = 1;
    b.image = i;
    b.x = v.left;
    return;
  }
  // 2. Moved by the walking keys.
  b.x += strip_step(i, l.last_key);
  // 3. Wrapped into the window.
  if (b.x < v.left) b.x = v.right;
  if (b.x > v.right) b.x = v.left;
  // A picture that is not loaded, or has no size, draws nothing.
  const int16_t w = engine::set_width(l.background_set, b.image);
  const int16_t h = engine::set_height(l.background_set, b.image);
  if (w <= 0 || h <= 0 || !l.background_set.image[b.image]) return;
  const uint8_t* image = l.background_set.image[b.image];
  const int16_t bottom = static_cast<int16_t>(b.y + h - 1);
  // 4. The main piece, opaque, cut at the window's right edge.
  draw::opaque(image, 0, 0, b.x, b.y, v.right, bottom, w);
  // 5. The wrap piece: the picture's right end from the window's left edge up to the main
  // piece. Its rows run a few bytes past the picture's row into the start of the next (the
  // strips' first columns are drawn to hide it). A strip narrower than the span it must fill
  // starts the piece at its first column instead of before the picture.
  if (b.x > v.left) {
    int16_t source_x = static_cast<int16_t>(w - (b.x - v.left));
    if (source_x < 0) source_x = 0;
    const auto wrap_right = static_cast<int16_t>(b.x + 2);
    draw::opaque(image, source_x, 0, v.left, b.y, wrap_right, bottom, w);
  }
}

}  // namespace

int16_t strip_step(int16_t strip, uint8_t last_key) {
  const auto step = static_cast<int16_t>(STRIP_STEP_BASE_PX - 2 * strip);
  if (last_key == dos::SCAN_LEFT || last_key == engine::SCRIPT_LEFT) return step;
  if (last_key == dos::SCAN_RIGHT || last_key == engine::SCRIPT_RIGHT) {
    return static_cast<int16_t>(-step);
  }
  return 0;
}

}  // namespace kethmor

void engine::update_scenery() {
  engine::LevelState& l = engine::level();
  const int strips = l.config.background_count < engine::MAX_BACKGROUND_OBJECTS
                         ? l.config.background_count
                         : engine::MAX_BACKGROUND_OBJECTS;
  for (int16_t i = 1; i <= strips; ++i) kethmor::update_strip(l.background_objects[i], i);
  engine::scenery_object_pass();
}
