// The hub's state: the stage table (one row per hub stage) and the one HubState that every hub
// module works on, with the pictures it loads sized from their PCX headers. HubState is the
// blitter's state too: its work buffer and the clip window its sprites are cut to. The demo flag
// is svc::demo_mode.
//
// Tables are 1-based as the game counts its dots, slots and images; row 0 is never used.
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "common/progress_record.h"
#include "common/services.h"

namespace hub {

enum HubStage : int16_t {
  HUB_TO_WORLD1 = 0,
  HUB_TO_WORLD3 = 1,
  HUB_TO_WORLD4 = 2,
  HUB_TO_WORLD6 = 3,
  HUB_TO_WORLD8 = 4,
  HUB_TO_WORLD7 = 5,
};
constexpr int HUB_STAGE_COUNT = 6;

// The bridge picture, shown full screen at the start (its palette is the flight palette).
constexpr const char* BRIDGE_LIBRARY = "./bridge.kvd";
constexpr const char* BRIDGE_PICTURE = "brdg2v.pcx";

enum HazardBehaviour : int16_t {
  HAZARD_NONE = 0,
  HAZARD_APPROACH = 1,  // grows through its group of pictures and hits when the group is done
  HAZARD_BURST = 2,     // a discharge that swells in five steps and hits
  HAZARD_SWOOP = 3,     // dives at the ship, hits twice as hard and climbs away
};

// Demo letters. "U" steers down and "D" steers up, as the autopilot has always had them.
constexpr uint8_t DEMO_UP = 'U', DEMO_DOWN = 'D', DEMO_LEFT = 'L', DEMO_RIGHT = 'R',
                  DEMO_FIRE = 'F';

struct HubStageEntry {
  int16_t dot_colour_1;  // star dots 1..15
  int16_t dot_colour_2;  // star dots 16..30
  const char* hazard_library;
  const char* hazard_prefix;
  int16_t hazard_image_count;
  int16_t hazard_slot_count;
  HazardBehaviour hazard_behaviour;  // of every slot
  int16_t hazard_group;
  int16_t passing_star_max;
  const char* destination_library;
  const char* planet_prefix;
  int16_t planet_image_count;
  const char* spin_library;
  const char* spin_prefix;
  int16_t spin_image_count;
  const char* profile_image;  // in "./endmsg.kvd"
  const char* panel_image;    // in destination_library
  int16_t hyperspace_done;
  int16_t arrival_active;
  int16_t arrival_frame;
  int16_t next_stage_code;
  int16_t demo_limit;
};

const HubStageEntry& hub_stage_entry(int16_t stage);

// Capacities of the 1-based tables.
constexpr int STAR_DOTS = 30, DOTS_PER_LAYER = 15;
constexpr int PASSING_STAR_SLOTS = 30;
constexpr int STAR_IMAGES = 3;
constexpr int CONSOLE_LIGHTS = 6;
constexpr int HAZARD_SLOTS = 5;
constexpr int EXPLOSION_COUNTERS = 6;  // the set-up clears the counters of slots 1..6
constexpr int HAZARD_IMAGES = 20;
// The 16-colour edition's hazard libraries hold each picture's left-facing twin after the
// pictures: twice as many.
constexpr int HAZARD_PICTURES = 2 * HAZARD_IMAGES;
constexpr int EXPLOSION_IMAGES = 6;
constexpr int PLANET_IMAGES = 10;
constexpr int SPIN_IMAGES = 5;
constexpr int HOLE_IMAGES = 6;

// The samples, loaded in this order and freed in this order.
enum HubSample : int {
  SAMPLE_HOLE = 0,      // "sf1", entering the hyperspace hole
  SAMPLE_APPROACH = 1,  // "sf20", the planet approach
  SAMPLE_LASER = 2,     // "sf34"
  SAMPLE_HUM = 3,       // "sf13", the bridge hum, started every frame when the driver is idle
  SAMPLE_HIT = 4,       // "hit", a hazard hits the ship
  SAMPLE_COMPUTER = 5,  // "computer", the ship computer over the world profile
  HUB_SAMPLE_COUNT = 6,
};
extern const char* const HUB_SAMPLE_NAMES[HUB_SAMPLE_COUNT];

// A picture loaded into an image buffer of the size its PCX header gives, the width rounded up
// to even (the row stride and the drawing width).
struct HubImage {
  uint8_t* buffer = nullptr;
  int16_t width = 0;
  int16_t height = 0;
};

constexpr int NAME_BUFFER = 13;  // 12 characters and the end

struct HubState : blit::BlitterState {
  // Arguments and the record (argument 3 sets svc::demo_mode).
  int16_t stage = HUB_TO_WORLD1;
  int16_t armed = 0;
  game::ProgressRecord record{};

  // The stage row as applied (the hole rewrites the destination of stage 0).
  int16_t dot_colour_1 = 0, dot_colour_2 = 0;
  const char* hazard_library = nullptr;
  const char* hazard_prefix = nullptr;
  int16_t hazard_image_count = 0;
  int16_t hazard_slot_count = 0;
  int16_t hazard_group = 0;
  int16_t passing_star_max = 5;
  const char* destination_library = nullptr;
  const char* planet_prefix = nullptr;
  int16_t planet_image_count = 0;
  const char* spin_library = nullptr;
  const char* spin_prefix = nullptr;
  int16_t spin_image_count = 0;
  const char* profile_image = nullptr;
  const char* panel_image = nullptr;

  // The frame loop.
  int16_t frame_counter = 0;
  int16_t hyperspace_done = 0;
  int16_t arrival_active = 0;
  int16_t arrival_frame = 0;
  int16_t next_stage_code = 0;
  int16_t demo_limit = 0;
  int16_t hub_done = 0;
  uint8_t raw_key = 0;
  uint8_t demo_key = 0;
  int16_t demo_frames = 0;
  int16_t fire_flag = 0;
  int16_t bolt_frame = 0;
  uint8_t hit_palette[svc::PALETTE_BYTES] = {};
  // current_palette is svc::palette_buffer: what set_mode_and_palette last read and applied.

  uint8_t* samples[HUB_SAMPLE_COUNT] = {};
  // work_buffer (the blitter's) is 320 x 200.
  uint8_t* sights = nullptr;  // 45 x 27, stride 46

  // Starfield and steering.
  int16_t aim_x = 165, aim_y = 85;
  int16_t turn_x = 0, turn_y = 0;
  int16_t star_speed = 3;
  int16_t dot_x[STAR_DOTS + 1] = {}, dot_y[STAR_DOTS + 1] = {};
  int16_t passing_star_count = 0;
  int16_t star_x[PASSING_STAR_SLOTS + 1] = {}, star_y[PASSING_STAR_SLOTS + 1] = {};
  int16_t star_dx[PASSING_STAR_SLOTS + 1] = {}, star_dy[PASSING_STAR_SLOTS + 1] = {};
  int16_t star_size[PASSING_STAR_SLOTS + 1] = {};
  HubImage star_images[STAR_IMAGES + 1];

  // Console and gauges.
  uint8_t* console_light[CONSOLE_LIGHTS + 1] = {};
  uint8_t* black_bar = nullptr;
  uint8_t* bolt_left = nullptr;
  uint8_t* bolt_right = nullptr;
  int16_t moving_light_x[3] = {}, moving_light_y[3] = {};
  int16_t fuel = 250, fuel_ticks = 0;
  int16_t shield = 10;

  // Hazards and laser fire.
  int16_t hazard_behaviour[HAZARD_SLOTS + 1] = {};
  int16_t hazard_active[HAZARD_SLOTS + 1] = {};
  int16_t hazard_x[HAZARD_SLOTS + 1] = {}, hazard_y[HAZARD_SLOTS + 1] = {};
  int16_t hazard_dx[HAZARD_SLOTS + 1] = {}, hazard_dy[HAZARD_SLOTS + 1] = {};
  int16_t hazard_image[HAZARD_SLOTS + 1] = {};
  int16_t hazard_stage[HAZARD_SLOTS + 1] = {};
  int16_t hazard_ticks[HAZARD_SLOTS + 1] = {};
  int16_t hazard_timer[HAZARD_SLOTS + 1] = {};
  int16_t hazard_direction[HAZARD_SLOTS + 1] = {};
  int16_t hazard_explosion[EXPLOSION_COUNTERS + 1] = {};
  HubImage hazard_images[HAZARD_PICTURES + 1];
  HubImage explosion_images[EXPLOSION_IMAGES + 1];
  int16_t left_bolt_x = 0, left_bolt_y = 0, right_bolt_x = 0, right_bolt_y = 0;

  // Arrival.
  int16_t approach_step = 0;
  int16_t spin_frame = 1;
  int16_t ticks_left = 0;
  HubImage planet_images[PLANET_IMAGES + 1];
  HubImage spin_images[SPIN_IMAGES + 1];

  // Hyperspace hole.
  int16_t hyperspace_frame = 1;
  HubImage hole_images[HOLE_IMAGES + 1];
  uint8_t* hyperspace_picture = nullptr;  // 320 x 74
};

HubState& hub();
// A fresh state and the demo flag cleared (the tests start every case with one).
void reset_hub();

// Twice half of a picture's size, rounded toward zero: what a picture drawn from half its size
// before a centre to half its size after it spans (an odd size loses its last row or column).
constexpr int16_t centred_span(int16_t size) { return static_cast<int16_t>(size / 2 * 2); }

// prefix + number in decimal + suffix, in the 12-character name buffer.
void image_name(char (&out)[NAME_BUFFER], const char* prefix, int number, const char* suffix);
// Creates the image's buffer at its header's size (width rounded up to even) and loads it; in
// the 16-colour edition with its mask unless it is shown only opaque (`masked` false).
void load_hub_image(HubImage& image, const char* library, const char* name, bool masked = true);
void free_hub_image(HubImage& image);
// A buffer of a fixed size, loaded with the picture; in the 16-colour edition with its mask
// when `masked` (the sprites among them: the sights and the bolts).
uint8_t* load_fixed_image(const char* library, const char* name, int16_t width, int16_t height,
                          bool masked = false);
void free_fixed_image(uint8_t*& buffer);

// The view: work-buffer rows 45..117, full width, copied to the same place on the screen.
constexpr int16_t VIEW_TOP = 45, VIEW_BOTTOM = 117;
void present_view();

}  // namespace hub
