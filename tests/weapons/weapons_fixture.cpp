/*
 * Builds and takes down the stage that the weapon and contact tests run on, and measures what a
 * step did to it. SetUp fills the level state with a window, a work buffer, coloured pictures and
 * timed samples; place then puts objects into it, and count reads back what was drawn. The
 * pictures are also kept in a file-level list that TearDown frees, so the two must run in pairs.
 */
#include "tests/support/seeds.h"
#include "tests/weapons/weapons_fixture.h"

#include <vector>

#include "platform/machine/video.h"

namespace weapons_test {

// The length is the sample's place in SAMPLES: "sf36s" at index 1 gives 2. An unknown name records
// a failure and returns 0, so the test runs on.
double tenths(const char* name) {
  for (int i = 0; i < SAMPLE_COUNT; ++i)
    if (std::strcmp(SAMPLES[i], name) == 0) return i + 1;
  ADD_FAILURE() << "no sample " << name;
  return 0;
}

namespace {

std::vector<uint8_t*> g_pictures;

// Picture n of a set: width x height, keyed on its pixel (1, 0) = 0, the left half `colour`,
// the right half with the mirror bit.
template <int N>
void make_picture(engine::ImageSet<N>& set, int n, int width, int height, uint8_t colour) {
  // The tests probe at (x + 2, y + 1) to miss the transparent pixel and stay in the left half.
  uint8_t* p = engine_test::make_image(width, height, [&](int x, int y) {
    if (x == 1 && y == 0) return 0;
    return x < width / 2 ? colour : colour | MIRROR_BIT;
  });
  g_pictures.push_back(p);
  set.image[n] = p;
  set.width[n] = static_cast<int16_t>(width);
  set.height[n] = static_cast<int16_t>(height);
}

}  // namespace

void WeaponsTest::SetUp() {
  EngineTest::SetUp();
  engine::LevelState& l = level();
  l.viewport = blit::Viewport{.left = 30, .right = 290, .top = 30, .bottom = 170,
                              .wrap_x = 30, .wrap_y = 170, .scroll_margin = 20};
  l.work_buffer = keep(engine_test::make_work_buffer(0));
  l.bar_segment = pc::vga_memory();
  l.config.object_count = 7;
  l.record.difficulty = 1;
  l.record.energy = 100;
  l.record.energy_max = 100;

  for (int n = 1; n <= 4; ++n)
    make_picture(l.explosion_set, n, EXP_W, EXP_H, static_cast<uint8_t>(EXPLOSION + n));
  make_picture(l.salt_set, 1, SALT_W, SALT_H, SALT + 1);
  make_picture(l.salt_set, 2, SALT_W, SALT_H, SALT + 2);
  make_picture(l.bomb_set, 1, BOMB_W, BOMB_H, BOMB);
  make_picture(l.missile_set, 1, MISSILE_W, MISSILE_H, MISSILE);
  make_picture(l.shard_set, 1, SHARD_W, SHARD_H, SHARD);
  make_picture(l.exit_set, 1, EXIT_W, EXIT_H, EXIT);
  make_picture(l.refill_set, 1, REFILL1_W, REFILL1_H, REFILL + 1);
  make_picture(l.refill_set, 2, REFILL2_W, REFILL2_H, REFILL + 2);
  make_picture(l.object_set, 1, FRAME1_W, FRAME1_H, FRAME + 1);
  make_picture(l.object_set, 2, FRAME2_W, FRAME2_H, FRAME + 2);
  for (int p = 1; p <= engine::PLAYER_POSES; ++p) {
    l.player_set.width[p] = POSE_W;
    l.player_set.height[p] = POSE_H;
  }
  // Two pixels wider than the other poses, so a shot starting at the player's middle shows which
  // pose's width was used.
  l.player_set.width[engine::POSE_FIRE_1] = FIRE_POSE_W;
  l.player.pose = engine::POSE_STAND;
  l.player.facing = 2;

  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    // The engine's sample tables count from 1: SAMPLES[0] goes into slot 1 and lasts one tenth.
    write_sample(SAMPLES[i], BYTES_PER_TENTH * (i + 1), 1);
    l.sample_names[i + 1] = SAMPLES[i];
    l.samples[i + 1] = svc::load_whole_file(SAMPLES[i]);
  }
  l.sample_count = SAMPLE_COUNT;
  for (int s = 1; s <= engine::MAX_OBJECTS; ++s) l.objects[s].hit_points = 1;
}

void WeaponsTest::TearDown() {
  // Has to come before the loop below, which frees the memory a playing sample is read from.
  svc::wait_sample_end();
  engine::LevelState& l = level();
  for (int i = 1; i <= l.sample_count; ++i) dos::far_free(l.samples[i]);
  for (uint8_t* p : g_pictures) dos::far_free(p);
  g_pictures.clear();
  EngineTest::TearDown();
}

int WeaponsTest::count(uint8_t colour) {
  int n = 0;
  // The pixels start 128 bytes into the buffer, as in work(), and 64000 is 320 x 200.
  for (int i = 0; i < 64000; ++i) n += level().work_buffer[128 + i] == colour;
  return n;
}

engine::LevelObject& WeaponsTest::place(int s, int16_t x, int16_t y, int16_t hit_points,
                                        int16_t state) {
  engine::LevelObject& o = level().objects[s];
  o.active = 1;
  o.state = state;
  o.x = x;
  o.y = y;
  o.frame = 1;
  o.facing = 2;
  o.hit_points = hit_points;
  return o;
}

unsigned WeaponsTest::seed_for(int value) {
  return testkit::seed_where([value] { return dos::rand() == value; }, 0);
}

}  // namespace weapons_test
