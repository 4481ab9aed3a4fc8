#include "hub/hub_main.h"

#include <cstdio>

#include "common/blitter.h"
#include "common/drawing.h"
#include "common/edition.h"
#include "common/library_names.h"
#include "common/picture_files.h"
#include "common/progress_record.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "hub/arrival.h"
#include "hub/console.h"
#include "hub/hazards.h"
#include "hub/hub_state.h"
#include "hub/hyperspace.h"
#include "hub/starfield.h"
#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/keys.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"

namespace hub {
namespace {

constexpr int16_t HOLE_AFTER_FRAMES = 350;
constexpr int16_t SIGHTS_WIDTH = 45, SIGHTS_HEIGHT = 27, SIGHTS_STRIDE = 46;
// The sights' top-left corner from the aim point.
constexpr int16_t SIGHTS_LEFT_OF_AIM = 22, SIGHTS_ABOVE_AIM = 13;
constexpr const char* WRITE_NAME = "./misc2.kvd";
constexpr const char* WRITE_FAILURE_MESSAGE = "Error Opening Flag File!";

// The first character of argument n, or 0 when it is missing.
char first_char(int argc, char** argv, int n) {
  if (n >= argc || !argv || !argv[n]) return 0;
  return argv[n][0];
}

void draw_sights() {
  HubState& h = hub();
  if (!h.sights) return;
  // Not clipped, and its last row is left out; not keyed (its colour 0 is left out), in the
  // 16-colour edition through its mask "sights.msk".
  const uint8_t keyed = game::by_edition<uint8_t>(0, 1);
  draw::sprite_unclipped(h.sights, SIGHTS_WIDTH, SIGHTS_HEIGHT - 1, h.aim_x - SIGHTS_LEFT_OF_AIM,
                         h.aim_y - SIGHTS_ABOVE_AIM, SIGHTS_STRIDE, keyed, 1);
}

void arrive() {
  HubState& h = hub();
  svc::wait_sample_end();
  if (h.hazard_image_count > 0) {
    free_hazard_images();
    h.hazard_image_count = 0;
  }
  load_planet_images();
  play_planet_approach();
  svc::wait_sample_end();
  show_world_profile();
  await_key_after_arrival();
  h.hub_done = 1;
}

}  // namespace

void read_hub_arguments(int argc, char** argv) {
  HubState& h = hub();
  const char stage = first_char(argc, argv, 1);
  h.stage = stage >= '1' && stage <= '5' ? static_cast<int16_t>(stage - '0') : static_cast<int16_t>(HUB_TO_WORLD1);
  h.armed = first_char(argc, argv, 2) == '1';
  // The 16-colour edition has no demo flight: its third argument is ignored.
  svc::demo_mode = !game::ega() && first_char(argc, argv, 3) == 'd';
}

void set_demo_record() {
  game::ProgressRecord& r = hub().record;
  r = game::ProgressRecord{};
  r.energy = 100;
  r.energy_max = 100;
  r.stage_code = game::STAGE_HUB_TO_WORLD1;
  r.difficulty = 1;
  r.pod(1) = 1;
}

void reset_hub_state() {
  HubState& h = hub();
  h.clip_window = blit::ClipWindow{0, 316, 0, 199};
  h.sprite_clip = blit::SpriteClip::CLIP_WINDOW;
  blit::bind(&h);
  h.passing_star_count = 0;
  h.passing_star_max = 5;
  h.frame_counter = 0;
  h.hyperspace_done = 0;
  h.arrival_active = 0;
  h.approach_step = 0;
  h.hazard_image_count = 0;
  // The driver counts as idle before the first sample.
  svc::busy_ptr = &svc::idle_byte;
  svc::idle_byte.store(0);
}

void apply_stage_row() {
  HubState& h = hub();
  const HubStageEntry& e = hub_stage_entry(h.stage);
  h.dot_colour_1 = e.dot_colour_1;
  h.dot_colour_2 = e.dot_colour_2;
  h.hazard_library = e.hazard_library;
  h.hazard_prefix = e.hazard_prefix;
  h.hazard_image_count = e.hazard_image_count;
  h.hazard_slot_count = e.hazard_slot_count;
  h.hazard_group = e.hazard_group;
  for (int i = 1; i <= e.hazard_slot_count && i <= HAZARD_SLOTS; ++i)
    h.hazard_behaviour[i] = e.hazard_behaviour;
  h.destination_library = e.destination_library;
  h.planet_prefix = e.planet_prefix;
  h.planet_image_count = e.planet_image_count;
  h.spin_library = e.spin_library;
  h.spin_prefix = e.spin_prefix;
  h.spin_image_count = e.spin_image_count;
  h.profile_image = e.profile_image;
  h.panel_image = e.panel_image;
  h.passing_star_max = e.passing_star_max;
  h.arrival_frame = e.arrival_frame;
  h.next_stage_code = e.next_stage_code;
  h.demo_limit = e.demo_limit;
  h.hyperspace_done = e.hyperspace_done;
  h.arrival_active = e.arrival_active;
}

void flush_keyboard() {
  HubState& h = hub();
  h.raw_key = con::key_waiting();
  while (h.raw_key != 0) {
    h.raw_key = con::read_key();
    h.raw_key = con::key_waiting();
  }
}

void run_hub_frame() {
  HubState& h = hub();
  svc::play_sample_if_idle(h.samples[SAMPLE_HUM]);
  if (h.armed) draw_sights();
  if (h.fire_flag) animate_laser_bolts();
  // The screen shows last frame's stars and hazards with this frame's sights and bolts.
  present_view();
  update_starfield();
  update_hazards();
  animate_console_lights();
  tick_fuel();
  update_shield_gauge();
  draw_energy_gauge();
  if (h.hyperspace_done == 0) {
    ++h.frame_counter;
    if (h.frame_counter > HOLE_AFTER_FRAMES) {
      svc::wait_sample_end();
      svc::play_sample_if_idle(h.samples[SAMPLE_HOLE]);
      enter_hyperspace_hole();
      svc::wait_sample_end();
    }
    if (h.frame_counter == 1) show_destination_panels("./hyphole.kvd", "hyprof.pcx");
  }
  if (h.arrival_active == 1) {
    if (h.frame_counter == 1) show_destination_panels(h.destination_library, h.panel_image);
    ++h.frame_counter;
    if (h.frame_counter > h.arrival_frame) arrive();
  }
  if (svc::demo_mode) step_hub_demo_autopilot();
}

void fire_burst() {
  HubState& h = hub();
  h.fire_flag = 1;
  flush_keyboard();
  update_starfield();
  flush_keyboard();
  // The laser waits for the playing sample (usually the hum): the flight pauses meanwhile.
  svc::wait_sample_end();
  flush_keyboard();
  svc::play_sample_if_idle(h.samples[SAMPLE_LASER]);
  flush_keyboard();
  update_hazards();
  flush_keyboard();
  present_view();
  flush_keyboard();
}

void dispatch_hub_key() {
  HubState& h = hub();
  if (h.raw_key == 0) {
    if (h.demo_key == 0) h.raw_key = con::read_key();  // an extended key's scan code
    if (h.raw_key == dos::SCAN_UP || h.demo_key == DEMO_DOWN) steer_up();
    if (h.raw_key == dos::SCAN_DOWN || h.demo_key == DEMO_UP) steer_down();
    if (h.raw_key == dos::SCAN_LEFT || h.demo_key == DEMO_LEFT) steer_left();
    if (h.raw_key == dos::SCAN_RIGHT || h.demo_key == DEMO_RIGHT) steer_right();
    if (h.raw_key == dos::SCAN_F10) {
      h.record.stage_code = game::STAGE_QUIT;
      h.hub_done = 1;
    }
  }
  // A byte test: an extended key whose scan code is 32 fires too.
  if ((h.raw_key == dos::KEY_SPACE || h.demo_key == DEMO_FIRE) && h.bolt_frame == 0 && h.armed)
    fire_burst();
}

void run_frame_loop() {
  HubState& h = hub();
  do {
    flush_keyboard();
    // The test comes after each frame, so every pass flies at least one frame (with a demo
    // letter set, a test before the frame would never let the flight go on).
    do {
      run_hub_frame();
    } while (!con::key_waiting() && h.hub_done == 0 && h.demo_key == 0);
    if (h.hub_done) break;
    if (h.demo_key == 0) h.raw_key = con::read_key();
    dispatch_hub_key();
  } while (h.raw_key != dos::KEY_ESC && h.hub_done == 0);
}

void step_hub_demo_autopilot() {
  HubState& h = hub();
  static constexpr uint8_t LETTERS[] = {0, DEMO_UP, DEMO_DOWN, DEMO_LEFT, DEMO_RIGHT, DEMO_FIRE, 0};
  const int16_t pick = game::random_upto(6);
  if (LETTERS[pick] != 0) h.demo_key = LETTERS[pick];  // 0 and 6 keep the last letter
  if (++h.demo_frames > h.demo_limit) {
    h.arrival_frame = 0;  // the approach starts in the next frame that counts towards it
    h.demo_frames = 0;
    h.demo_key = 0;
  }
}

void free_hub_samples() {
  HubState& h = hub();
  for (int s = 0; s < HUB_SAMPLE_COUNT; ++s) {
    dos::far_free(h.samples[s]);
    h.samples[s] = nullptr;
  }
}

void free_hub_images_and_write_progress() {
  HubState& h = hub();
  free_star_images();
  free_console_images();
  free_fixed_image(h.work_buffer);
  free_fixed_image(h.sights);
  if (h.hazard_image_count > 0) free_hazard_images();
  if (!svc::demo_mode) write_hub_progress();
}

bool write_hub_progress() {
  HubState& h = hub();
  if (!game::ega()) {
    // The old file is replaced whole: a crash or a full disk never leaves a short one. A failed
    // write is not reported.
    game::write_progress_file(h.record, WRITE_NAME);
    return true;
  }
  // The 16-colour edition opens the file with "w+b" and says so in text mode when it cannot;
  // the program then ends as always, with status 0.
  std::FILE* file = dos::open_stream(WRITE_NAME, "w+b");
  if (!file) {
    draw::text_mode();
    con::print("%s", WRITE_FAILURE_MESSAGE);
    return false;
  }
  uint8_t bytes[game::PROGRESS_RECORD_SIZE];
  game::record_to_bytes(h.record, bytes);
  std::fwrite(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  return true;
}

bool read_hub_progress() {
  // The 16-colour edition leaves the file where it is.
  if (game::ega()) return game::read_progress_file(hub().record);
  return game::read_and_delete_progress_file(hub().record);
}

int hub_main(int argc, char** argv) {
  reset_hub();
  HubState& h = hub();
  // The arguments, and the record: the demo's own, or the progress file's, read and deleted.
  read_hub_arguments(argc, argv);
  if (svc::demo_mode) {
    h.demo_frames = 0;
    h.demo_key = 0;
    set_demo_record();
  } else if (!read_hub_progress()) {
    return 0;  // silently, before anything is shown
  }
  // The flash palette, and the loading picture.
  read_hit_palette();
  svc::set_mode_and_palette(game::MISC_LIBRARY, "loading.pcx", draw::display_type());
  draw::show_picture(game::MISC_LIBRARY, "loading.pcx", 0, 0);
  // The random numbers seeded from the clock; the flight's counters and the blitter set up.
  dos::srand(dos::clock_seconds());
  reset_hub_state();
  // A missing sample ends the program here ("File Error!! - Aborting...").
  for (int s = 0; s < HUB_SAMPLE_COUNT; ++s) h.samples[s] = svc::load_whole_file(HUB_SAMPLE_NAMES[s]);
  // The stage's row, and its hazards' or the hyperspace hole's pictures.
  apply_stage_row();
  if (h.hazard_image_count > 0) load_hazard_images();
  if (h.stage == HUB_TO_WORLD1) load_hole_images();
  // The passing stars' and the console's pictures.
  load_star_images();
  load_console_images();
  // A cleared screen under the flight palette, and the bridge.
  svc::set_mode_and_palette(BRIDGE_LIBRARY, BRIDGE_PICTURE, draw::display_type());
  draw::show_picture(BRIDGE_LIBRARY, BRIDGE_PICTURE, 0, 0);
  // The work buffer, starting as the empty view, and the sights (with "sights.msk").
  h.work_buffer =
      load_fixed_image(BRIDGE_LIBRARY, "blankv.pcx", blit::WORK_WIDTH, blit::WORK_HEIGHT);
  h.sights = load_fixed_image(BRIDGE_LIBRARY, "sights.pcx", SIGHTS_WIDTH, SIGHTS_HEIGHT, true);
  // The three gauges at their starting values.
  draw_fuel_gauge();
  update_shield_gauge();
  draw_energy_gauge();

  run_frame_loop();

  // The exit path of Esc, F10, the arrival and used-up energy alike.
  svc::wait_sample_end();
  free_hub_samples();
  free_hub_images_and_write_progress();
  return 0;
}

}  // namespace hub
