#include "engine/level_main.h"

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/progress_record.h"
#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_end.h"
#include "engine/level_state.h"
#include "engine/world_operations.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"

namespace engine {
namespace {

// The record from the progress file, which is then deleted, so that no progress file exists
// until the level writes it back; the 16-colour edition leaves the file where it is.
bool read_level_record(ProgressRecord& record) {
  return game::ega() ? read_progress_file(record) : read_and_delete_progress_file(record);
}

}  // namespace

int level_main(int argc, char** argv, LevelProgram program) {
  const LevelProgramInfo& info = level_program_info(program);
  reset_level_state();
  LevelState& l = level();

  // 1. Only the first character of the first argument counts. The 16-colour edition has no
  // demo mode: there "d" is ignored.
  if (argc > 1 && argv[1] && argv[1][0] == 'd' && !game::ega()) {
    svc::demo_mode = 1;
    l.demo_frames = 0;
    l.scripted_key = 0;
    l.demo_length = DEMO_LENGTH_FRAMES;
  } else {
    svc::demo_mode = 0;
  }

  // 2. Before anything is loaded.
  l.free_memory_at_start = draw::largest_free_block();

  // 3. The record.
  if (svc::demo_mode) {
    apply_demo_record(program, l.record);
  } else if (!read_level_record(l.record)) {
    end_level_program(0);  // silently: the launcher then writes its default record
  }

  // 4. World 3 draws its goal room before the stage loop seeds the generator.
  if (info.seeds_random_at_start) dos::srand(dos::clock_seconds());

  // 5. The driver counts as idle before the first sample.
  svc::busy_ptr->store(0);

  // 6. The program's samples, in the order of its list.
  load_program_samples(program);

  // 7, 8. The world's stages; then the last sample played out and every sample freed.
  run_world_stages();
  svc::wait_sample_end();
  free_level_samples();
  return 0;
}

void load_program_samples(LevelProgram program) {
  const LevelProgramInfo& info = level_program_info(program);
  LevelState& l = level();
  for (int i = 0; i < info.sample_count && i < MAX_LEVEL_SAMPLES; ++i) {
    l.sample_names[i + 1] = info.samples[i];
    l.samples[i + 1] = svc::load_whole_file(info.samples[i], info.file_error_message);
    l.sample_count = static_cast<int16_t>(i + 1);
  }
}

void free_level_samples() {
  LevelState& l = level();
  for (int i = 1; i <= l.sample_count; ++i) {
    dos::far_free(l.samples[i]);
    l.samples[i] = nullptr;
  }
}

void free_images_and_write_progress() {
  LevelState& l = level();
  // 1. The stage's own sets.
  free_stage_sets();
  // 2. The explosions, then salt shot k and refill k (as many as the edition loaded; each
  // with its mask in the 16-colour edition).
  for (int n = 1; n <= EXPLOSION_FRAMES; ++n) free_set_image(l.explosion_set, n);
  const int salt = shared_images(l.salt_set), refills = shared_images(l.refill_set);
  for (int k = 1; k <= salt || k <= refills; ++k) {
    if (k <= salt) free_set_image(l.salt_set, k);
    if (k <= refills) free_set_image(l.refill_set, k);
  }
  // 3. The single pictures (the flames and missiles) and the buffers.
  for (int n = 1; n <= shared_images(l.jets_set); ++n) free_set_image(l.jets_set, n);
  free_image(l.work_buffer);
  free_image(l.background_buffer);
  free_set_image(l.bomb_set, 1);
  for (int n = 1; n <= shared_images(l.missile_set); ++n) free_set_image(l.missile_set, n);
  free_set_image(l.shard_set, 1);
  free_set_image(l.exit_set, 1);
  // 4. A failed write is not reported. The 16-colour edition always writes the record.
  if (!svc::demo_mode || game::ega()) write_progress_file(l.record);
}

}  // namespace engine
