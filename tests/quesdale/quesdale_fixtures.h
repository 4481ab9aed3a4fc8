// What world 3's in-process tests share: the engine fixture (a private virtual-clock machine,
// a scratch current directory, a fresh level state) with world 3's sample files and the
// libraries a stage reads copied from the built game directory, the samples loaded, and a
// landscape-like stage window with its buffers; keys typed into the BIOS buffer; random seeds
// picked for the numbers a case needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_programs.h"
#include "engine/level_state.h"
#include "platform/dos/keys.h"
#include "platform/dos/timing.h"
#include "platform/kit/kit.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/seeds.h"
#include "tests/support/test_support.h"
#include "worlds/quesdale/stages.h"

namespace quesdale_test {

// BIOS key words.
namespace words = dos::words;
constexpr uint16_t KEY_RIGHT = words::RIGHT, KEY_LEFT = words::LEFT, KEY_UP = words::UP,
                   KEY_DOWN = words::DOWN;
constexpr uint16_t KEY_SPACE = words::SPACE, KEY_ENTER = words::ENTER, KEY_ESC = words::ESC;
constexpr uint16_t KEY_STAR = words::KEYPAD_STAR, KEY_BACKSPACE = words::BACKSPACE;
constexpr uint16_t KEY_F5 = words::F5, KEY_F8 = words::F8, KEY_F9 = words::F9;
inline uint16_t key_char(uint8_t c) { return dos::typed_char_word(c); }

inline void type_key(uint16_t word) { ASSERT_TRUE(pc::key_push(word)); }
inline void type_text(const char* text) {
  for (const char* c = text; *c; ++c) type_key(static_cast<uint8_t>(*c));
}

using testkit::seed_where;

class QuesdaleTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const engine::LevelProgramInfo& info =
        engine::level_program_info(engine::LevelProgram::QUESDALE);
    engine::LevelState& l = engine::level();
    for (int i = 0; i < info.sample_count; ++i)
      testkit::copy_from_game(info.samples[i], scratch_->path());
    engine::load_program_samples(engine::LevelProgram::QUESDALE);
    for (const char* library : {"misc.kvd", "dorin.kvd", "dorbd.kvd", "msgs.kvd", "w3-lscp.kvd",
                                "w3-enem1.kvd", "w3-boss.kvd"}) {
      testkit::copy_from_game(library, scratch_->path());
    }
    l.record.energy = l.record.energy_max = 100;
    l.record.difficulty = 1;
    l.record.stage_code = game::STAGE_WORLD3;
  }
  void TearDown() override {
    svc::wait_sample_end();
    while (pc::key_available()) pc::key_pop();
    engine::LevelState& l = engine::level();
    for (int i = 1; i <= l.sample_count; ++i) dos::far_free(l.samples[i]);
    l.sample_count = 0;
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer}) {
      if (*b) kit::pcx_free_buffer(*b);
      *b = nullptr;
    }
    for (int n = 1; n <= engine::PLAYER_POSES; ++n) engine::free_set_image(l.player_set, n);
    svc::demo_mode = 0;
    EngineTest::TearDown();
  }

  // The landscape stage's window, room grid (no goal) and buffers; the player stands on the
  // floor of the bottom room row.
  void set_up_landscape_window() {
    engine::LevelState& l = engine::level();
    l.viewport = quesdale::LANDSCAPE_WINDOW;
    l.bar_segment = pc::vga_memory();
    l.rooms = {20, 20, 40, 20, engine::NO_ROOM, engine::NO_ROOM};
    l.config.image_extension = ".pcx";
    l.config.floor_safe = 1;
    l.player.jump_height = 7;
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer}) {
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
    }
    l.player.x = 135;
    l.player.y = 100;
    l.player.facing = 2;
  }
};

}  // namespace quesdale_test
