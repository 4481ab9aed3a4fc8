// What the weapon and contact tests share: a stage's tables with a 30..290 x 30..170 window,
// a work buffer, small pictures whose left half has one colour and right half another (so the
// work buffer tells which picture went where and whether it was mirrored), player pose sizes,
// and the common samples, sample k lasting k tenths of a second so a wait tells what played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/services.h"
#include "engine/level_state.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"
#include "platform/machine/clock.h"
#include "tests/support/engine_fixture.h"

namespace weapons_test {

using engine::level;

// The pictures' colours: the left half, the right half is | MIRROR_BIT.
constexpr uint8_t MIRROR_BIT = 0x80;
constexpr uint8_t EXPLOSION = 0x40;  // + n
constexpr uint8_t SALT = 0x50;       // + n
constexpr uint8_t BOMB = 0x60;
constexpr uint8_t MISSILE = 0x61;
constexpr uint8_t SHARD = 0x62;
constexpr uint8_t EXIT = 0x63;
constexpr uint8_t REFILL = 0x70;     // + n
constexpr uint8_t FRAME = 0x30;      // + n
constexpr uint8_t DASH = 0x0E;

// Sizes (width even, as the image sets store them).
constexpr int EXP_W = 16, EXP_H = 12;
constexpr int SALT_W = 10, SALT_H = 6;
constexpr int BOMB_W = 12, BOMB_H = 10;
constexpr int MISSILE_W = 14, MISSILE_H = 6;
constexpr int SHARD_W = 8, SHARD_H = 8;
constexpr int EXIT_W = 16, EXIT_H = 20;
constexpr int REFILL1_W = 12, REFILL1_H = 14;
constexpr int REFILL2_W = 12, REFILL2_H = 16;
constexpr int FRAME1_W = 20, FRAME1_H = 30;   // the common object frame
constexpr int FRAME2_W = 120, FRAME2_H = 100; // a large one for the blast
constexpr int POSE_W = 30, POSE_H = 50;
constexpr int FIRE_POSE_W = 32;               // pose 8

// The common samples in load order; sample k (1-based) lasts k tenths of a second.
constexpr const char* SAMPLES[] = {"mfir", "sf36s", "sf36l", "sf69a", "sf11a", "sf11b",
                                   "sf33",  "sf32a", "sf9",   "sf55a", "sf87a"};
constexpr int SAMPLE_COUNT = sizeof SAMPLES / sizeof SAMPLES[0];
constexpr int BYTES_PER_TENTH = 1657;  // at one tick a byte

double tenths(const char* name);  // the length of a sample, in tenths of a second

class WeaponsTest : public engine_test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Seconds from now until the sample playing after `action` has ended: the samples it started
  // (each after waiting for the one before) and what was playing before it.
  template <typename Action>
  double sound_tenths(Action action) {
    const uint64_t start = pc::clock_now();
    action();
    svc::wait_sample_end();
    return static_cast<double>(pc::clock_now() - start) / 1193182.0 * 10.0;
  }

  // Pixels of `colour` in the work buffer.
  static int count(uint8_t colour);
  static uint8_t work(int x, int y) { return level().work_buffer[128 + y * 320 + x]; }
  static void clear_work() { std::memset(level().work_buffer + 128, 0, 64000); }

  // Object slot s, live, with frame 1, facing right.
  static engine::LevelObject& place(int s, int16_t x, int16_t y, int16_t hit_points,
                                    int16_t state = engine::OBJECT_ALIVE);

  // A seed after which the first dos::rand() gives `value`.
  static unsigned seed_for(int value);
};

}  // namespace weapons_test
