#include "engine/scenery_passes.h"

#include "common/random_numbers.h"
#include "engine/level_state.h"
#include "engine/sprites.h"
#include "platform/dos/keys.h"

namespace engine {
namespace {

// A free slot is filled when a random number 0..100 lies above these: about one chance in 25
// a frame for a background object, one in 33 for a scenery object.
constexpr int16_t BACKGROUND_ENTRY_ABOVE = 95;
constexpr int16_t SCENERY_ENTRY_ABOVE = 96;
constexpr int16_t BACKGROUND_SPREAD_LEFT_X = 5;  // a background object entering in the air:
constexpr int16_t BACKGROUND_SPREAD_X = 315;     // x = 5 + a random number 0..315

bool several_room_rows() { return level().rooms.last_row != 0; }
bool faces_right() { return level().player.facing > 0; }

}  // namespace

void enter_background_object(BackgroundObject& b) {
  LevelState& l = level();
  const PlayerState& p = l.player;
  const StageConfig& c = l.config;
  b.active = 1;
  b.image = random_image(c.background_images);
  const bool standing = p.on_ground && !p.jumping;
  if (standing) {
    b.x = faces_right() ? SCREEN_LAST_X
                        : static_cast<int16_t>(1 - set_width(l.background_set, b.image));
  } else if (several_room_rows()) {
    b.x = static_cast<int16_t>(BACKGROUND_SPREAD_LEFT_X + random_upto(BACKGROUND_SPREAD_X));
  } else {
    b.active = 0;  // nothing enters in the air in a world of one room row
    return;
  }
  if (standing) {
    b.y = static_cast<int16_t>(c.background_y_base + random_upto(c.background_y_range));
  } else if (p.jumping) {
    b.y = c.background_y_base;
  } else {
    b.y = c.background_y_range;
  }
}

void enter_scenery_object(SceneryObject& s) {
  LevelState& l = level();
  const PlayerState& p = l.player;
  const StageConfig& c = l.config;
  s.active = 1;
  s.image = random_image(c.scenery_images);
  const int16_t w = set_width(l.scenery_set, s.image), h = set_height(l.scenery_set, s.image);
  const bool up_key = l.last_key == dos::SCAN_UP;
  const bool walking = p.on_ground && !p.jumping && p.jets == 0 && !up_key;
  if (walking) {
    // Its bottom edge lies between the base and base + range.
    s.x = faces_right() ? SCREEN_LAST_X : static_cast<int16_t>(1 - w);
    s.y = static_cast<int16_t>(c.scenery_y_base + random_upto(c.scenery_y_range) - h);
  } else if (several_room_rows()) {
    s.x = random_upto(SCREEN_LAST_X);
    const bool going_up = p.jets != 0 || p.jumping || up_key;
    s.y = going_up ? static_cast<int16_t>(1 - h) : SCREEN_LAST_Y;
  } else {
    s.active = 0;
  }
}

void background_object_pass() {
  LevelState& l = level();
  const int backgrounds = l.config.background_count < MAX_BACKGROUND_OBJECTS
                              ? l.config.background_count
                              : MAX_BACKGROUND_OBJECTS;
  for (int i = 1; i <= backgrounds; ++i) {
    BackgroundObject& b = l.background_objects[i];
    if (b.active) {
      draw_set_image(l.background_set, b.image, b.x, b.y, AS_STORED);
    } else if (random_upto(100) > BACKGROUND_ENTRY_ABOVE) {
      enter_background_object(b);  // first drawn in the next frame
    }
  }
}

void scenery_object_pass(void (*before_drawing)(SceneryObject& s)) {
  LevelState& l = level();
  const int sceneries =
      l.config.scenery_count < MAX_SCENERY_OBJECTS ? l.config.scenery_count : MAX_SCENERY_OBJECTS;
  for (int i = 1; i <= sceneries; ++i) {
    SceneryObject& s = l.scenery[i];
    if (s.active) {
      if (before_drawing) before_drawing(s);
      draw_set_image(l.scenery_set, s.image, s.x, s.y, AS_STORED);
    } else if (random_upto(100) > SCENERY_ENTRY_ABOVE) {
      enter_scenery_object(s);  // first drawn in the next frame
    }
  }
}

}  // namespace engine
