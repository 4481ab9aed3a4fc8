// What the in-process tests of a single-row level world share (Lumorra, Kethmor): the engine
// fixture (a private virtual-clock machine, a scratch current directory, a fresh level state)
// with the program's sample files and the libraries its stages read copied from the built
// game directory, the samples loaded, and keys typed into the BIOS buffer.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_programs.h"
#include "engine/level_state.h"
#include "engine/stage_setup.h"
#include "platform/dos/keys.h"
#include "platform/kit/kit.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/inert_world.h"
#include "tests/support/test_support.h"

namespace world_test {

inline void type_key(uint16_t word) { ASSERT_TRUE(pc::key_push(word)); }

class LevelWorldTest : public engine_test::EngineTest {
 protected:
  LevelWorldTest(engine::LevelProgram program, std::initializer_list<const char*> libraries)
      : program_(program), libraries_(libraries) {}

  void SetUp() override {
    EngineTest::SetUp();
    const engine::LevelProgramInfo& info = engine::level_program_info(program_);
    for (int i = 0; i < info.sample_count; ++i)
      testkit::copy_from_game(info.samples[i], scratch_->path());
    engine::load_program_samples(program_);
    for (const char* library : {"misc.kvd", "dorin.kvd", "dorbd.kvd", "msgs.kvd", "endmsg.kvd"})
      testkit::copy_from_game(library, scratch_->path());
    for (const char* library : libraries_) testkit::copy_from_game(library, scratch_->path());
    engine::LevelState& l = engine::level();
    l.record.energy = l.record.energy_max = 150;
    l.record.difficulty = 1;
    l.bar_segment = pc::vga_memory();
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer})
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
    engine::load_player_images();
    engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT] = 0;
  }
  void TearDown() override {
    svc::wait_sample_end();
    while (pc::key_available()) pc::key_pop();
    engine::LevelState& l = engine::level();
    engine::free_stage_sets();
    for (int n = 1; n <= engine::PLAYER_POSES; ++n) engine::free_set_image(l.player_set, n);
    for (int i = 1; i <= l.sample_count; ++i) dos::far_free(l.samples[i]);
    l.sample_count = 0;
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer}) {
      if (*b) kit::pcx_free_buffer(*b);
      *b = nullptr;
    }
    svc::demo_mode = 0;
    EngineTest::TearDown();
  }

  // The player standing on the floor at x, his stand pose.
  static void place_player(int16_t x) {
    engine::LevelState& l = engine::level();
    l.player.pose = engine::POSE_STAND;
    l.player.x = x;
    l.player.y = static_cast<int16_t>(l.viewport.bottom - 2 - engine::pose_height(engine::POSE_STAND));
  }

 private:
  engine::LevelProgram program_;
  std::vector<const char*> libraries_;
};

}  // namespace world_test
