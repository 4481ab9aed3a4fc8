// The door-and-conveyor scenery layer (worlds 1 and 7, see scenery_doors.h): the background
// objects, the doors, then the scenery objects with their conveyor step.
//
// Everything drawn into the door canvas uses the canvas's own row width as its destination
// stride: the canvas is a picture of its own, not the 320-wide work buffer.
#include "engine/variants/scenery_doors.h"

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/services.h"
#include "engine/player_movement.h"
#include "engine/scenery_passes.h"
#include "engine/sprites.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "platform/dos/keys.h"
#include "platform/dos/timing.h"

namespace engine {
namespace {

constexpr const char* DOOR_SAMPLE = "door";
constexpr int16_t DRAWN_AS_STORED = 1;
constexpr uint8_t UNKEYED = 0, KEYED = 1;  // unkeyed: colour 0 is skipped
constexpr int16_t DOOR_RIGHT_BOUND_SLACK_PX = 2;

const ImageSet<MAX_DOOR_IMAGES>& doors_set() { return level().door_set; }
int16_t canvas_width() { return set_width(doors_set(), DOOR_CANVAS); }

int doors_in_stage() {
  const int n = level().config.door_count;
  return n < MAX_DOORS ? n : MAX_DOORS;
}

bool in_current_room(const Door& d) {
  const RoomGrid& g = level().rooms;
  return d.room_column == g.column && d.room_row == g.row;
}

// A picture of the door set into the canvas over x1..x2, y1..y2 (blit bounds), read from its
// top-left pixel, with colour 0 skipped and no clipping.
void door_picture_into_canvas(int16_t n, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const ImageSet<MAX_DOOR_IMAGES>& set = doors_set();
  uint8_t* canvas = set.image[DOOR_CANVAS];
  if (canvas == nullptr || set.image[n] == nullptr || set.width[n] <= 0) return;
  draw::into_picture({canvas, canvas_width()}, set.image[n], x2 - x1, y2 - y1, x1, y1, set.width[n],
                     UNKEYED, DRAWN_AS_STORED, blit::Clip::NONE);
}

// The panel with its left edge at canvas column `edge`, cut off at the doorway's right side.
void panel_into_canvas(int16_t edge) {
  door_picture_into_canvas(DOOR_PANEL, edge, DOORWAY_TOP, DOORWAY_RIGHT, DOORWAY_BOTTOM);
}

// The backdrop whole at the canvas's top-left corner.
void backdrop_into_canvas() {
  door_picture_into_canvas(DOOR_BACKDROP, 0, 0, set_width(doors_set(), DOOR_BACKDROP),
                           set_height(doors_set(), DOOR_BACKDROP));
}

// The hero's current pose into the canvas, standing in the doorway: keyed, mirrored when he
// faces left, unclipped.
void player_into_canvas() {
  const LevelState& l = level();
  const int16_t pose = l.player.pose;
  uint8_t* canvas = doors_set().image[DOOR_CANVAS];
  if (canvas == nullptr || pose < 1 || pose > PLAYER_POSES) return;
  const uint8_t* picture = l.player_set.image[pose];
  const int16_t w = pose_width(pose), h = pose_height(pose);
  if (picture == nullptr || w <= 0 || h <= 0) return;
  draw::into_picture({canvas, canvas_width()}, picture, w, h, DOOR_PLAYER_LEFT,
                     DOOR_PLAYER_FEET - h, w, KEYED, l.player.facing, blit::Clip::NONE);
}

void play_door_sound_if_idle() { svc::play_sample_if_idle(sample_named(DOOR_SAMPLE)); }

}  // namespace

void place_door(int16_t n) {
  LevelState& l = level();
  Door& d = l.doors[n];
  d.shown = 1;
  d.image = DOOR_CANVAS;
  d.x = l.viewport.wrap_x >= DOOR_RIGHT_SIDE_FROM_WRAP_X
            ? game::by_edition(DOOR_RIGHT_X, EGA_DOOR_RIGHT_X)
            : game::by_edition(DOOR_LEFT_X, EGA_DOOR_LEFT_X);
  d.y = static_cast<int16_t>(l.viewport.wrap_y - set_height(l.door_set, d.image) -
                             DOOR_ABOVE_WRAP_PX);
  // The closed door: the panel over the whole doorway (the 16-colour door is one picture).
  if (!game::ega()) panel_into_canvas(DOORWAY_LEFT);
}

bool player_enters_door(const Door& d) {
  const LevelState& l = level();
  const int16_t half = static_cast<int16_t>(set_width(l.door_set, d.image) / 2);
  return l.last_key == dos::SCAN_UP && d.x - half < l.player.x && l.player.x < d.x + half &&
         l.player.contact_counter == 0;
}

void draw_door(const Door& d) {
  const LevelState& l = level();
  const int16_t w = set_width(l.door_set, d.image), h = set_height(l.door_set, d.image);
  const uint8_t* picture = (d.image >= 1 && d.image <= MAX_DOOR_IMAGES) ? l.door_set.image[d.image]
                                                                        : nullptr;
  if (picture == nullptr || w <= 0 || h <= 0) return;
  const int16_t half = static_cast<int16_t>(w / 2);
  draw::sprite(picture, 2 * half + DOOR_RIGHT_BOUND_SLACK_PX, h, d.x - half, d.y, w, KEYED,
               DRAWN_AS_STORED);
}

void play_door_entry(int16_t n) {
  LevelState& l = level();
  PlayerState& p = l.player;
  const Door& d = l.doors[n];
  const blit::Viewport& v = l.viewport;
  // 1, 2. The hero in the middle of the doorway.
  p.x = static_cast<int16_t>(d.x - pose_width(p.pose) / 2);
  svc::flush_keyboard();
  // The 16-colour edition's door opens no panel: the stage ends through it at once.
  if (game::ega()) {
    svc::wait_sample_end();
    l.stage_result = n;
    return;
  }
  // 3. The panel slides to the right and uncovers the doorway.
  for (int16_t step = 0; step < DOOR_OPENING_STEPS; ++step) {
    draw_background();
    play_door_sound_if_idle();
    backdrop_into_canvas();
    panel_into_canvas(static_cast<int16_t>(DOORWAY_LEFT + PANEL_STEP_PX * step));
    draw_door(d);
    draw_player_and_present();
  }
  // 4, 5. He rises into it, tumbling.
  svc::flush_keyboard();
  for (int16_t step = 0; step < DOOR_RISE_STEPS; ++step) {
    draw_background();
    lift_player_step();
    draw_door(d);
    draw_player_and_present();
    dos::pause_seconds(0);
  }
  // 6, 7. The panel slides back over him; he is drawn only inside the door, where the
  // backdrop leaves the doorway open.
  svc::flush_keyboard();
  p.pose = POSE_STAND;
  for (int16_t step = 0; step < DOOR_CLOSING_STEPS; ++step) {
    draw_background();
    play_door_sound_if_idle();
    player_into_canvas();
    backdrop_into_canvas();
    panel_into_canvas(static_cast<int16_t>(DOORWAY_RIGHT - PANEL_STEP_PX * step));
    draw_door(d);
    draw::present(v.left, v.top, v.left, v.top, v.right, v.bottom);
  }
  // 8. The door stays shut a moment and its sound plays out; the stage ends through door n.
  svc::flush_keyboard();
  dos::pause_seconds(DOOR_CLOSED_PAUSE_S);
  svc::wait_sample_end();
  l.stage_result = n;
}

void door_pass() {
  LevelState& l = level();
  for (int16_t n = 1; n <= doors_in_stage(); ++n) {
    Door& d = l.doors[n];
    if (d.present == 1 && in_current_room(d)) {
      if (d.shown == 0) place_door(n);
      if (player_enters_door(d)) {
        play_door_entry(n);
        l.stage_result = n;
      }
    }
    if (d.shown) draw_door(d);
  }
}

int16_t conveyor_partner(int16_t image) {
  const int16_t partner = static_cast<int16_t>(image % 2 == 0 ? image - 1 : image + 1);
  const int16_t images = level().config.scenery_images;
  if (partner < 1 || partner > images || partner > MAX_SCENERY_IMAGES) return image;
  return partner;
}

const ConveyorRules& conveyor_rules() { return game::edition_row(CONVEYOR_RULES); }

void step_conveyor(SceneryObject& s) {
  LevelState& l = level();
  if (s.image < 1 || s.image > MAX_SCENERY_IMAGES || l.scenery_surface[s.image] != SCENERY_CONVEYOR)
    return;
  const ConveyorRules& rules = conveyor_rules();
  if (rules.alternates) s.image = conveyor_partner(s.image);
  PlayerState& p = l.player;
  const blit::Viewport& v = l.viewport;
  const int16_t w = pose_width(p.pose);
  const int feet = p.y + pose_height(p.pose);
  const bool over = p.x + w > s.x && s.x + set_width(l.scenery_set, s.image) > p.x;
  const bool at_top = s.y - rules.feet_above_px < feet && feet < s.y + rules.feet_below_px;
  if (!over || !at_top) return;
  p.x -= CONVEYOR_CARRY_PX;
  if (p.x < v.left + v.scroll_margin) {
    scroll_view_left();
    p.x = static_cast<int16_t>(v.left + v.scroll_margin);
  }
  if (p.x + w > v.right - v.scroll_margin) {
    scroll_view_right();
    p.x = static_cast<int16_t>(v.right - w - v.scroll_margin);
  }
}

void update_scenery() {
  background_object_pass();
  door_pass();
  scenery_object_pass(step_conveyor);
}

}  // namespace engine
