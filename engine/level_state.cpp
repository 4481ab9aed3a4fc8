/*
 * Holds the single level state and the helpers that read it. A reset clears it and binds the
 * blitter to it, which has to happen before drawing; samples are then found by name in its table.
 */
#include "engine/level_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/drawing.h"
#include "common/picture_files.h"
#include "common/services.h"

namespace engine {
namespace {

LevelState g_level{};

}  // namespace

LevelState& level() { return g_level; }

void reset_level_state() {
  // Overwrites the image and sample pointers without freeing them, so whatever was loaded must be
  // released beforehand.
  g_level = LevelState{};
  blit::bind(&g_level);
  draw::forget_pictures();
}

// Compares the text, not the pointers, and never returns for an unlisted name.
const uint8_t* sample_named(const char* name) {
  for (int i = 1; i <= g_level.sample_count; ++i) {
    if (std::strcmp(g_level.sample_names[i], name) == 0) return g_level.samples[i];
  }
  // Every sample a program plays is in its list; anything else is a fault of the program.
  std::fprintf(stderr, "no sample \"%s\" in this program's list\n", name);
  std::abort();
}

void play_sample_named(const char* name) { svc::play_sample_if_idle(sample_named(name)); }

int16_t level_difficulty() { return clamped_difficulty(g_level.record); }

blit::GroundLineInputs ground_line_inputs() {
  const LevelState& l = g_level;
  return {l.rooms.last_row,         l.config.ground_line,      l.config.floor_safe,
          l.background_objects[1].y, l.background_objects[3].y, l.background_set.height[3]};
}

void draw_background() { draw::background(ground_line_inputs()); }

}  // namespace engine
