// The level state: every table a level program keeps for its whole run, in one structure with
// one instance (`level()`), shared by the engine and the world code.
//
// Tables are arrays of records indexed by slot number from 1 (entry 0 exists and is never
// used); a capacity of n means slots 1..n. Fields are signed 16-bit words unless a comment
// says otherwise, so arithmetic wraps where the original's does: a compound assignment
// (`o.x += o.dx`, `++o.frame`) wraps by itself, and a `static_cast<int16_t>` where a wider int
// result is stored in a word says that the value is cut to the word on purpose. Everything starts as zeros
// and lives until the program ends; stage runners overwrite what they need before each stage
// and nothing is cleared between stages unless a runner clears it.
//
// The blitter's part (work and background buffers, the play window and wrap point) is the
// BlitterState base, bound to the blitter by reset_level_state().
#pragma once

#include <cstdint>

#include "common/blitter.h"
#include "common/progress_record.h"
#include "common/random_numbers.h"

namespace engine {

// The progress record and the game's random formula are shared by every program of the chain;
// the engine uses them as its own.
using namespace game;

constexpr int MAX_OBJECTS = 19;
// The screen's last column and row (mode 13h, 320 x 200).
constexpr int16_t SCREEN_LAST_X = 319;
constexpr int16_t SCREEN_LAST_Y = 199;

constexpr int MAX_OBJECT_FRAMES = 19;
constexpr int MAX_SCENERY_OBJECTS = 9;
constexpr int MAX_SCENERY_IMAGES = 9;
constexpr int MAX_BACKGROUND_OBJECTS = 9;
constexpr int MAX_BACKGROUND_IMAGES = 9;
constexpr int MAX_DOORS = 9;
constexpr int MAX_DOOR_IMAGES = 4;
constexpr int PLAYER_POSES = 18;
// Set capacities that hold the 16-colour edition's sets too: its object sets add a left-facing
// copy of every frame, the player's poses 19..36 face left, and the flame, the missile and the
// salt shots come with left twins (the 256-colour edition fills only the first part of each).
constexpr int MAX_OBJECT_IMAGES = 2 * MAX_OBJECT_FRAMES;
constexpr int MAX_PLAYER_IMAGES = 2 * PLAYER_POSES;
constexpr int MAX_JETS_IMAGES = 2;
constexpr int MAX_MISSILE_IMAGES = 2;
constexpr int MAX_SALT_IMAGES = 4;
constexpr int EXPLOSION_FRAMES = 4;
constexpr int BEAM_FRAMES = 9;
constexpr int IMAGE_NAME_MAX = 12;      // characters of a built image name
constexpr int16_t NO_ROOM = 999;        // a goal coordinate that is never reached
constexpr int MAX_LEVEL_SAMPLES = 15;   // the longest sample list (world 3)

// The `state` of a level object.
enum ObjectState : int16_t {
  OBJECT_ALIVE = 0,
  OBJECT_EXPLODING = 1,  // 1..3: explosion image 1..3
  PICKUP_ENERGY = 4,
  PICKUP_SALT_SHOTS = 5,
  PICKUP_BOMBS = 6,
  PICKUP_MISSILES = 7,
  PICKUP_SCREEN_CLEAR = 8,
  PICKUP_EXIT = 9,
  PICKUP_JETS = 10,
  PICKUP_ENERGY_REFILL = 11,
  PICKUP_AMMO_REFILL = 12,
  PICKUP_BOMB_WEAPON = 14,
  OBJECT_INTANGIBLE = 99,
};

// The player's `pose`, also his image number.
enum PlayerPose : int16_t {
  POSE_WALK = 1,  // 1..4
  POSE_CROUCH = 5,
  POSE_AIR = 6,
  POSE_AIR_FIRE = 7,
  POSE_FIRE_1 = 8,
  POSE_FIRE_2 = 9,
  POSE_STAND = 10,
  POSE_CROUCHED = 11,
  POSE_CROUCHED_FIRE = 12,
  POSE_HIT_1 = 13,
  POSE_HIT_2 = 14,
  POSE_DEAD = 15,
  POSE_TUMBLE = 16,
  POSE_SINK = 17,  // 17, 18
};

// Per scenery image: how the player's feet fare on it (only CONVEYOR is tested; 0 acts plain).
enum ScenerySurface : int16_t {
  SCENERY_PLAIN = 1,
  SCENERY_CONVEYOR = 2,
};

// What the demo autopilot holds (`scripted_key`): the letters act as Down, Left and Right, the
// others as Enter, Space, "*", "+", "-" and "/".
enum ScriptedKey : uint8_t {
  SCRIPT_NONE = 0,
  SCRIPT_DOWN = 'D',
  SCRIPT_LEFT = 'L',
  SCRIPT_RIGHT = 'R',
  SCRIPT_JUMP = 0x84,
  SCRIPT_FIRE = 0x85,
  SCRIPT_SALT = 0x86,
  SCRIPT_MISSILE = 0x87,
  SCRIPT_BOMB = 0x88,
  SCRIPT_JETS = 0x89,
};
// The autopilot's `demo_length` as the demo argument and typed code 200 set it: after so many
// frames it ends the stage.
constexpr int16_t DEMO_LENGTH_FRAMES = 500;

// Enemies, bosses, projectiles and pick-ups (slots 1..object_count).
struct LevelObject {
  int16_t first_frame;
  int16_t last_frame;
  int16_t dx;
  int16_t state;       // ObjectState
  int16_t x;           // horizontal centre
  int16_t y;           // top row of the frame; the picture's centre once the object has died
  int16_t host;        // scenery slot the object rides or walks on
  int16_t frame;       // image number in the object set
  int16_t kind;        // the world's own behaviour number
  int16_t facing;      // +2 or -2; drawn mirrored at 0 or below
  int16_t hit_points;  // free slots hold 1
  int16_t active;      // 1 in use, 0 free (world 7 part 3 marks its dead boss 99)
  int16_t dy;
  int16_t timer;
  const char* info_image;  // description picture in "./msgs.kvd", or null
};

// Platforms, floes and clouds the player stands on; scrolled 5 px a step.
struct SceneryObject {
  int16_t active;
  int16_t x;      // left
  int16_t y;      // top
  int16_t image;  // 1..scenery_images; the slot's size is that image's
};

// Backdrop pieces and parallax strips; scrolled 2 px a step.
struct BackgroundObject {
  int16_t active;
  int16_t image;  // 1..background_images
  int16_t x;      // left
  int16_t y;      // top
};

// Walk-in exits.
struct Door {
  int16_t present;  // 1: the door exists
  int16_t x;        // centre
  int16_t y;        // top
  int16_t shown;    // set the first time the player is in the door's room
  int16_t image;    // 1, the canvas, once placed
  int16_t room_column;
  int16_t room_row;
};

struct PlayerState {
  int16_t x, y;  // left column and top row of the current pose image
  int16_t pose;  // PlayerPose
  int16_t facing;  // +2 right, -2 left (mirrored below 1)
  int16_t walk_toggle;
  int16_t contact_counter;
  int16_t crouch_phase;
  int16_t fire_phase;
  int16_t jumping;
  int16_t on_ground;
  int16_t jets;  // 0 off, 1 flying, 2 the boost is spent
  int16_t jump_height;
  int16_t idle_counter;
  int16_t took_off, lifted, rising, falling;
  int16_t jump_steps;
  int16_t sink_counter;
  int16_t flame_toggle;  // +2 or -2
};

struct ShotState {
  int16_t active;
  int16_t started;
  int16_t x, y;
  int16_t speed;       // +25 or -25 px a frame
  int16_t salt;        // 1 a salt shot; 99 it has hit something in this frame
  int16_t missile;     // 1 a missile
  int16_t salt_image;  // 1 in flight, 2 at the impact
};

struct BombState {
  int16_t active;
  int16_t armed;
  int16_t fuse;   // 30 down to 0
  int16_t phase;  // 1 the bomb, 2..4 blast images
  int16_t x, y;   // top-left corner of the picture drawn
};

struct ScreenClearState {
  int16_t active;
  int16_t flashes;  // 10 down to 0
};

struct RoomGrid {
  int16_t column;       // 0..last_column
  int16_t row;          // 0..last_row, row 0 at the top
  int16_t last_column;
  int16_t last_row;     // 0: one row of rooms
  int16_t goal_column;  // NO_ROOM: none
  int16_t goal_row;
};

// What a stage runner sets before a stage (texts are the program's constant strings).
// An image of the 16-colour object set and the image drawn for it facing left.
struct TwinPair {
  int16_t image;
  int16_t twin;
};

struct StageConfig {
  const char* landscape_library;
  const char* background_image;
  const char* scenery_prefix;
  int16_t scenery_images;
  int16_t scenery_count;
  const char* background_prefix;
  int16_t background_images;
  int16_t background_count;
  const char* object_library;
  const char* object_prefix;
  int16_t object_frames;
  int16_t object_count;
  // The 16-colour object set's left-facing images when it is not its frames followed by their
  // mirrored copies: these pairs, out of object_frames images (null: the copies).
  const TwinPair* ega_object_twins;
  int16_t ega_object_twin_count;
  const char* door_library;
  const char* door_prefix;
  int16_t door_images;
  int16_t door_count;
  const char* end_image;  // in "./endmsg.kvd", or null
  const char* image_extension;
  int16_t floor_safe;
  int16_t ground_line;
  int16_t scenery_y_range, scenery_y_base;
  int16_t background_y_range, background_y_base;
};

// A numbered family of pictures: per image its buffer, its width (rounded up to even, the
// buffer's stride) and its height.
template <int N>
struct ImageSet {
  static constexpr int CAPACITY = N;
  uint8_t* image[N + 1];
  int16_t width[N + 1];
  int16_t height[N + 1];
};

struct LevelState : blit::BlitterState {
  ProgressRecord record;

  LevelObject objects[MAX_OBJECTS + 1];
  int16_t current_object;
  SceneryObject scenery[MAX_SCENERY_OBJECTS + 1];
  int16_t scenery_surface[MAX_SCENERY_IMAGES + 1];  // ScenerySurface per scenery image
  BackgroundObject background_objects[MAX_BACKGROUND_OBJECTS + 1];
  Door doors[MAX_DOORS + 1];

  PlayerState player;
  ShotState shot;
  BombState bomb;
  ScreenClearState screen_clear;
  RoomGrid rooms;
  StageConfig config;

  uint8_t* bar_segment;  // segment A000h, where the bars go (set with the window)

  // Image sets (the beam's lives only during one beam).
  ImageSet<EXPLOSION_FRAMES> explosion_set;
  ImageSet<2> refill_set;
  ImageSet<1> exit_set;
  ImageSet<1> bomb_set;
  ImageSet<MAX_JETS_IMAGES> jets_set;
  ImageSet<MAX_MISSILE_IMAGES> missile_set;
  ImageSet<1> shard_set;
  ImageSet<MAX_SALT_IMAGES> salt_set;
  ImageSet<MAX_SCENERY_IMAGES> scenery_set;
  ImageSet<MAX_OBJECT_IMAGES> object_set;
  ImageSet<MAX_BACKGROUND_IMAGES> background_set;
  ImageSet<MAX_DOOR_IMAGES> door_set;
  ImageSet<MAX_PLAYER_IMAGES> player_set;
  ImageSet<BEAM_FRAMES> beam_set;
  uint8_t header_buffer[blit::IMAGE_HEADER_BYTES];  // the last picture header read

  // Stage-loop variables (raw_key, kit_result and demo_mode are the services').
  int16_t stage_result;  // 0 running or Esc; 1 goal, door 1, code 199, demo time-out; n door n
  uint8_t last_key;      // the key of the last dispatch, kept through the next frame
  uint8_t scripted_key;  // what the demo autopilot holds (ScriptedKey), SCRIPT_NONE = none
  int16_t demo_length;
  int16_t demo_frames;
  int16_t wander_direction;
  char name_buffer[IMAGE_NAME_MAX + 1];
  char number_buffer[IMAGE_NAME_MAX + 1];

  int32_t free_memory_at_start;  // the largest free block before anything was loaded

  // The program's samples in load order (slots 1..sample_count).
  uint8_t* samples[MAX_LEVEL_SAMPLES + 1];
  const char* sample_names[MAX_LEVEL_SAMPLES + 1];
  int16_t sample_count;
};

// The program's one instance.
LevelState& level();

// Back to the all-zero start of a program run (the blitter bound to it); for tests and entry.
void reset_level_state();

// Player pose image p's width and height; 0 for a number beyond the set (the walk step takes a
// sinking pose past 18 until the drawing brings it back).
inline int16_t pose_width(int16_t p) {
  return (p >= 0 && p <= PLAYER_POSES) ? level().player_set.width[p] : 0;
}
inline int16_t pose_height(int16_t p) {
  return (p >= 0 && p <= PLAYER_POSES) ? level().player_set.height[p] : 0;
}

// The loaded sample of that name; the program must have it in its list.
const uint8_t* sample_named(const char* name);
// That sample played, unless one is playing already.
void play_sample_named(const char* name);

// The game's difficulty as the level reads it, the record's clamped to its range.
int16_t level_difficulty();

// The ground-line inputs of draw_background, from the room grid, the configuration, the
// background objects and the background set.
blit::GroundLineInputs ground_line_inputs();

// The background into the work buffer (the blitter's draw_background for this level).
void draw_background();

}  // namespace engine
