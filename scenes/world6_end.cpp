// "zenfin", the world-6 end scene: between world 6 and the next flight of the hub it shows
// the witch's farewell while four samples play in turn, round after round, until the player
// presses a key; then it moves the game on to the hub's flight to world 8 in the progress file.
// It is the only scene that reads and writes the record; it runs without arguments.
//
// A missing progress file ends it at once with nothing shown or written; a missing sample ends
// it with the loader's "File Error!! - Aborting..." before anything is written, so the file
// keeps code 11. A short progress file fills only its own bytes (the rest read as 0), and the
// file is replaced whole, so a failed write never leaves it cut short.
#include <cstdint>

#include "common/picture_files.h"
#include "common/progress_record.h"
#include "common/services.h"
#include "platform/dos/console.h"
#include "platform/dos/memory.h"
#include "scenes/page_steps.h"
#include "scenes/world6_end.h"

namespace scenes {
namespace {

// Opened by these names, without "./".
constexpr const char* PICTURE_LIBRARY = "w6-boss1.kvd";
constexpr const char* PICTURE = "witend.pcx";
constexpr const char* SAMPLE_NAMES[] = {"open4", "open5", "open6", "open7"};
constexpr int SAMPLE_COUNT = 4;

// The scene's one state.
struct EndSceneState {
  game::ProgressRecord record;
  uint8_t* samples[SAMPLE_COUNT];
};
EndSceneState scene;

}  // namespace

int world6_end_main() {
  // The record; the file stays.
  scene.record = game::ProgressRecord{};
  if (!game::read_progress_file(scene.record)) return 0;
  // A sample that cannot be loaded ends the program here.
  for (int i = 0; i < SAMPLE_COUNT; ++i) scene.samples[i] = svc::load_whole_file(SAMPLE_NAMES[i]);
  // The screen cleared, the picture under its own palette (all 256 entries, or the 16 of
  // the 16-colour edition).
  svc::set_mode_and_palette(scene_display_type(), PICTURE_LIBRARY, PICTURE);
  draw::show_picture(PICTURE_LIBRARY, PICTURE, 0, 0);
  // No sample has started yet.
  svc::busy_ptr->store(0);
  // The four in turn until a key waits; the test comes after the fourth, so a round always
  // finishes.
  do {
    for (const uint8_t* sample : scene.samples) {
      svc::wait_sample_end();
      svc::play_sample_if_idle(sample);
      svc::wait_sample_end();
    }
  } while (!con::key_waiting());
  // One key byte: of an extended key the scan code stays waiting for the next program.
  svc::raw_key = con::read_key();
  // The samples freed.
  for (uint8_t*& sample : scene.samples) {
    dos::far_free(sample);
    sample = nullptr;
  }
  // On to the hub's flight to world 8; the picture stays.
  scene.record.stage_code = game::STAGE_HUB_TO_WORLD8;
  game::write_progress_file(scene.record);
  return 0;
}

}  // namespace scenes
