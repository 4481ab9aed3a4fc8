// What the movement, scenery and drawing tests share: a landscape stage in the middle of world
// 3's 41 x 21 room grid (window 30..290 x 30..170, margin 20, jumps of 7), hero poses of known
// sizes whose pixels name their pose, column and row, a work buffer and seeds for the random
// generator that give chosen draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/level_state.h"
#include "platform/dos/timing.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/seeds.h"

namespace movement_test {

constexpr int16_t POSE_W = 24;
constexpr uint8_t WORK_FILL = 0xE0;    // the work buffer before anything is drawn
constexpr uint8_t SCREEN_FILL = 0xE1;  // video memory before anything is presented
constexpr uint8_t POSE_KEY = 0xFD;     // transparent in every pose image (its pixel (1, 0))

// Pose p is POSE_W wide and 40 + p high, so a wrong pose's height shows.
inline int16_t pose_h(int p) { return static_cast<int16_t>(40 + p); }

// Pose p's pixel (x, y): its key at (1, 0) and down column 3, else a value naming all three.
inline uint8_t pose_pixel(int p, int x, int y) {
  if ((x == 1 && y == 0) || x == 3) return POSE_KEY;
  return static_cast<uint8_t>(1 + (p * 37 + x + 5 * y) % 200);
}

class MovementTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LevelState& l = engine::level();
    l.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                                .wrap_x = 100, .wrap_y = 100, .scroll_margin = 20};
    l.rooms = {20, 10, 40, 20, engine::NO_ROOM, engine::NO_ROOM};
    l.bar_segment = pc::vga_memory();
    l.work_buffer = keep(engine_test::make_work_buffer(WORK_FILL));
    for (int p = 1; p <= engine::PLAYER_POSES; ++p) {
      l.player_set.image[p] = keep(engine_test::make_image(
          POSE_W, pose_h(p), [p](int x, int y) { return pose_pixel(p, x, y); }));
      l.player_set.width[p] = POSE_W;
      l.player_set.height[p] = pose_h(p);
    }
    engine::PlayerState& pl = l.player;
    pl.x = 135, pl.y = 50, pl.pose = engine::POSE_STAND, pl.facing = 2;
    pl.jump_height = 7;
    l.record.energy = 100;
    l.record.energy_max = 250;
  }
  // A picture in far memory for a set: pixel (1, 0) is its key.
  uint8_t* picture(int w, int h, uint8_t key, uint8_t fill) {
    return keep(engine_test::make_image(
        w, h, [=](int x, int y) { return (x == 1 && y == 0) ? key : fill; }));
  }
  static uint8_t work_at(int x, int y) {
    return engine_test::pixel(engine::level().work_buffer, x, y);
  }
  static uint8_t screen_at(int x, int y) { return pc::vga_memory()[y * 320 + x]; }
};

// The first seed from 1 up whose first draws after srand satisfy the tests in order.
inline unsigned seed_where(const std::vector<std::function<bool(int)>>& draws) {
  return testkit::seed_where_draws(draws);
}

// The first n draws after srand(seed).
inline std::vector<int> draws_of(unsigned seed, int n) {
  dos::srand(seed);
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(dos::rand());
  return v;
}

// The layer's random number 0..n from a draw r (32-bit product, truncated).
inline int upto(int r, int n) { return static_cast<int>(static_cast<int32_t>(r) * n / 32767); }

}  // namespace movement_test
