// Lumorra's creatures and boss in this process with the game's own pictures: the goal room by
// difficulty, the lurker's snap, the boss's hit points, drop, attack and spit, its death with
// the rewards, the spit that bursts at once, the thread that gives the jets, and the removal of
// what leaves the screen; the 16-colour edition's slower fliers, its boss's first place and its
// three-pose attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object_contact.h"
#include "engine/object_slots.h"
#include "engine/world_operations.h"
#include "platform/dos/timing.h"
#include "tests/lumorra/level_world_fixture.h"
#include "tests/support/test_support.h"
#include "worlds/lumorra/objects.h"
#include "worlds/lumorra/stages.h"

namespace {

using engine::level;
using engine::LevelObject;

// A live object of the kind on its first frame.
LevelObject live(int16_t kind, int16_t first, int16_t last, int16_t x, int16_t y, int16_t facing,
                 int16_t hit_points) {
  LevelObject o{};
  o.kind = kind;
  o.first_frame = o.frame = first;
  o.last_frame = last;
  o.x = x;
  o.y = y;
  o.facing = facing;
  o.hit_points = hit_points;
  o.active = 1;
  return o;
}

class LumorraObjectsTest : public world_test::LevelWorldTest {
 protected:
  LumorraObjectsTest()
      : LevelWorldTest(engine::LevelProgram::LUMORRA, {"w5-lscp.kvd", "w5-enem1.kvd", "w5-boss1.kvd"}) {}
  void load_landscape() {
    engine::configure_stage(lumorra::LANDSCAPE);
    engine::load_stage_images();
  }
  // As the program reaches it: after the landscape's configuration (the image extension stays).
  void load_boss() {
    engine::configure_stage(lumorra::LANDSCAPE);
    engine::configure_stage(lumorra::BOSS_STAGE);
    engine::level().stage_result = 0;
    engine::load_stage_images();
  }
  // One frame of one slot: its behaviour, then the contact step.
  static void frame_of(int16_t slot) {
    level().current_object = slot;
    lumorra::update_object(slot);
    engine::handle_object_contact_and_drops();
  }
};

TEST_F(LumorraObjectsTest, TheGoalRoomLiesFurtherRightTheHigherTheDifficulty) {
  struct Case {
    int16_t stored_difficulty, goal_column;
  };
  // A damaged difficulty word counts as the nearest of 1..5.
  for (const Case c : std::vector<Case>{{1, 15}, {2, 20}, {3, 25}, {5, 35}, {0, 15}, {-3, 15}, {9, 35}}) {
    SCOPED_TRACE(c.stored_difficulty);
    level().record.difficulty = c.stored_difficulty;
    engine::configure_stage(lumorra::LANDSCAPE);
    EXPECT_EQ(level().rooms.goal_column, c.goal_column);
    EXPECT_EQ(level().rooms.column, 2);
    EXPECT_EQ(level().rooms.last_column, 40);
    EXPECT_EQ(level().rooms.goal_row, 0);
    EXPECT_EQ(level().objects[1].hit_points, 2);  // the flier's row starts with 2
  }
}

TEST_F(LumorraObjectsTest, TheLurkerSnapsThroughItsThreeFramesWhenThePlayerIsNear) {
  load_landscape();
  LevelObject& o = level().objects[2];
  o.active = 1;
  o.state = engine::OBJECT_ALIVE;
  o.frame = o.first_frame;
  o.x = 150;
  o.timer = 0;
  place_player(140);  // 140 + 32 > 130 and 170 > 140: near
  std::vector<int16_t> frames, timers;
  for (int k = 0; k < 7; ++k) {
    lumorra::update_object(2);
    frames.push_back(o.frame);
    timers.push_back(o.timer);
  }
  // Timer 6 nothing, 5 the first snap pose, 4 wide open, 3 back, 2 closed, 1 nothing; the
  // frame after the timer has reached 0 a player still near starts the next snap.
  EXPECT_EQ(frames, (std::vector<int16_t>{4, 5, 6, 5, 4, 4, 4}));
  EXPECT_EQ(timers, (std::vector<int16_t>{5, 4, 3, 2, 1, 0, 5}));
  EXPECT_EQ(o.y, level().viewport.bottom - 2 - level().object_set.height[4]);
  // Far from it (player x + 32 = lurker x - 20): no snap.
  o.timer = 0;
  place_player(98);
  lumorra::update_object(2);
  EXPECT_EQ(o.timer, 0);
}

TEST_F(LumorraObjectsTest, AFlierOrLurkerLeavingTheScreenIsFreedSilentTheBossSpitAndThreadNever) {
  load_landscape();
  for (int16_t slot : {1, 2}) {
    LevelObject& o = level().objects[slot];
    o.active = 1;
    o.state = engine::OBJECT_ALIVE;
    o.hit_points = 10;
    o.frame = o.first_frame;
    o.x = 330;
    o.dx = 0;
    o.y = 100;
    lumorra::update_object(slot);
    EXPECT_EQ(o.active, 0) << slot;
    EXPECT_EQ(o.hit_points, 1) << slot;
    EXPECT_EQ(o.state, lumorra::FREED_SILENT) << slot;
  }
  engine::free_stage_sets();
  load_boss();
  for (int16_t slot : {1, 2, 3}) {
    LevelObject& o = level().objects[slot];
    o.active = 1;
    o.state = engine::PICKUP_JETS;  // no behaviour moves a thread or boss in this state back
    o.x = 400;
    o.y = 250;
    o.hit_points = 5;
  }
  level().objects[1].state = engine::PICKUP_EXIT;
  level().objects[2].state = engine::OBJECT_ALIVE;
  for (int16_t slot : {1, 2, 3}) lumorra::update_object(slot);
  for (int16_t slot : {1, 2, 3}) EXPECT_EQ(level().objects[slot].active, 1) << slot;
}

TEST_F(LumorraObjectsTest, TheBossComesWithHitPointsByDifficultyAndPlacesItsThread) {
  load_boss();
  for (const auto& [difficulty, hit_points] :
       std::vector<std::pair<int16_t, int16_t>>{{1, 80}, {3, 140}, {5, 200}, {0, 80}, {7, 200}}) {
    SCOPED_TRACE(difficulty);
    level().record.difficulty = difficulty;
    engine::clear_object_rows();
    lumorra::update_object(1);
    const LevelObject& boss = level().objects[1];
    EXPECT_EQ(boss.active, 1);
    EXPECT_EQ(boss.hit_points, hit_points);
    EXPECT_EQ(boss.y, level().viewport.top);  // nothing else in its first frame
    EXPECT_EQ(boss.dx, lumorra::BOSS_DROPPING);
    EXPECT_GE(boss.x, 60);
    EXPECT_LE(boss.x, 250);
    EXPECT_EQ(level().objects[3].active, 1);
    EXPECT_EQ(level().objects[3].state, engine::PICKUP_JETS);
    lumorra::update_object(3);
    EXPECT_EQ(level().objects[3].x, boss.x);
    EXPECT_EQ(level().objects[3].y, boss.y + 10 - level().object_set.height[6]);
  }
}

TEST_F(LumorraObjectsTest, ADropNearTheFloorAlwaysStopsFacingThePlayer) {
  load_boss();
  LevelObject& boss = level().objects[1];
  struct Case {
    int16_t boss_x, player_x, facing;
  };
  for (const Case c : std::vector<Case>{{200, 100, 2}, {100, 100, -2}, {100, 200, -2}}) {
    SCOPED_TRACE(c.boss_x - c.player_x);
    boss = live(lumorra::BOSS, 1, 4, c.boss_x, 130, 2, 80);
    boss.dx = lumorra::BOSS_DROPPING;
    level().player.x = c.player_x;
    // 130 + 20 + 46 passes bottom - 10 = 189: it stops whatever the random number.
    lumorra::update_object(1);
    EXPECT_EQ(boss.y, 150);
    EXPECT_EQ(boss.timer, 20);
    EXPECT_EQ(boss.dx, lumorra::BOSS_CLIMBING);
    EXPECT_EQ(boss.facing, c.facing);
  }
}

TEST_F(LumorraObjectsTest, TheAttackShowsItsPosesLaunchesTheSpitAndClimbs) {
  // Four poses, the widest at the spit, which leaves 8 px ahead of the mouth and 25 px below
  // the boss's middle; in 16 colours three poses, the spit from the boss's own x, 5 px below.
  struct Case {
    game::Edition edition;
    std::vector<int16_t> frames;
    int16_t spit_ahead, spit_below_middle;
  };
  const std::vector<Case> cases = {
      {game::Edition::VGA, {1, 1, 2, 3, 3, 4, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, -16, 25},
      {game::Edition::EGA, {1, 1, 2, 2, 2, 3, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 5},
  };
  load_boss();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition == game::Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    LevelObject& boss = level().objects[1];
    boss = live(lumorra::BOSS, 1, 4, 150, 140, -2, 80);
    boss.dx = lumorra::BOSS_CLIMBING;
    boss.timer = 20;
    level().objects[2].active = 0;
    std::vector<int16_t> frames;
    int spit_launched_at = -1;
    int16_t height_at_launch = 0;
    for (int16_t timer = 20; timer >= 1; --timer) {
      lumorra::update_object(1);
      frames.push_back(boss.frame);
      if (spit_launched_at < 0 && level().objects[2].active) {
        spit_launched_at = timer;
        height_at_launch = level().object_set.height[boss.frame];
      }
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(spit_launched_at, 15);
    EXPECT_EQ(boss.y, 140);  // it hangs still while it attacks
    const LevelObject& spit = level().objects[2];
    EXPECT_EQ(spit.hit_points, 0);
    EXPECT_EQ(spit.facing, -2);
    EXPECT_EQ(spit.x, 150 + c.spit_ahead);
    EXPECT_EQ(spit.y, 140 + height_at_launch / 2 + c.spit_below_middle);
    // Then it climbs 20 px a frame.
    lumorra::update_object(1);
    EXPECT_EQ(boss.y, 120);
  }
}

// The draws after a seed: rand() x n / 32767 for each n in turn.
std::vector<int> draws_after(unsigned seed, std::initializer_list<int> spreads) {
  dos::srand(seed);
  std::vector<int> out;
  for (int n : spreads) {
    out.push_back(static_cast<int>(static_cast<int32_t>(dos::rand()) * n / dos::RAND_LIMIT));
  }
  dos::srand(seed);
  return out;
}

TEST_F(LumorraObjectsTest, TheBossFirstAppearsAcrossTheWindowFromTheBaseOfItsEdition) {
  struct Case {
    game::Edition edition;
    int16_t base;  // x = base + 0..190; later drops from 60 in both
  };
  load_boss();
  for (const Case c : {Case{game::Edition::VGA, 60}, Case{game::Edition::EGA, 70}}) {
    testkit::EditionScope edition(c.edition);
    for (unsigned seed : {1u, 7u, 99u, 4242u}) {
      SCOPED_TRACE(testing::Message() << c.base << " seed " << seed);
      const std::vector<int> d = draws_after(seed, {190});
      engine::clear_object_rows();
      lumorra::update_object(1);
      EXPECT_EQ(level().objects[1].x, c.base + d[0]);
    }
  }
}

TEST_F(LumorraObjectsTest, AFlierEntersAndJittersByTheSpreadsOfItsEdition) {
  // dx = 0..speed - speed / 2, y = 25 + 0..170, then every frame y += 0..jitter - jitter / 2.
  struct Case {
    game::Edition edition;
    int speed, jitter;
  };
  load_landscape();
  for (const Case c : {Case{game::Edition::VGA, 20, 21}, Case{game::Edition::EGA, 10, 11}}) {
    SCOPED_TRACE(c.edition == game::Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    int entered = 0, widest = 0;
    for (unsigned seed = 1; entered < 30 && seed < 20000; ++seed) {
      const std::vector<int> d = draws_after(seed, {100, c.speed, 170, c.jitter});
      if (d[0] <= 96) continue;  // no flier in this frame
      ++entered;
      LevelObject& o = level().objects[1];
      o.active = 0;
      o.state = engine::OBJECT_ALIVE;
      lumorra::update_object(1);
      const int dx = d[1] - c.speed / 2;
      const blit::Viewport& v = level().viewport;
      EXPECT_EQ(o.active, 1) << seed;
      EXPECT_EQ(o.dx, dx) << seed;
      EXPECT_EQ(o.x, (dx > 0 ? v.left : v.right) + dx) << seed;
      EXPECT_EQ(o.y, 25 + d[2] + d[3] - c.jitter / 2) << seed;
      widest = std::max(widest, dx < 0 ? -dx : dx);
    }
    EXPECT_EQ(entered, 30);
    EXPECT_LE(widest, c.speed / 2);
    EXPECT_GE(widest, c.speed / 2 - 1);
  }
}

TEST_F(LumorraObjectsTest, TheSpitBurstsInItsLaunchFrameAndItsPickUpIsFreedUnseen) {
  load_boss();
  LevelObject& spit = level().objects[2];
  spit = live(lumorra::SPIT, 5, 5, 150, 100, 2, 0);
  place_player(20);
  std::vector<int16_t> states, xs;
  for (int k = 0; k < 4; ++k) {
    frame_of(2);
    states.push_back(spit.state);
    xs.push_back(spit.x);
  }
  EXPECT_EQ(states[0], 1);
  EXPECT_EQ(states[1], 2);
  EXPECT_GE(states[2], engine::PICKUP_ENERGY);  // its drop, decided at explosion image 3
  EXPECT_EQ(states[3], engine::OBJECT_ALIVE);
  EXPECT_EQ(spit.active, 0);
  EXPECT_EQ(spit.hit_points, 1);
  // 50 px a frame toward the side the boss faced (left for +2).
  EXPECT_EQ(xs, (std::vector<int16_t>{100, 50, 0, -50}));
}

TEST_F(LumorraObjectsTest, TheBossKilledLeavesTheExitPodWithCode9AndPods7And8) {
  load_boss();
  level().record.stage_code = game::STAGE_WORLD5;
  place_player(300);                // out of the pod's way, wherever it comes down (x 60..250)
  lumorra::update_object(1);  // it appears, with its thread
  LevelObject& boss = level().objects[1];
  boss.hit_points = 0;
  frame_of(1);
  EXPECT_EQ(boss.state, engine::PICKUP_EXIT);
  EXPECT_EQ(boss.hit_points, 0);
  EXPECT_EQ(level().record.stage_code, game::STAGE_HUB_TO_WORLD6);
  EXPECT_EQ(level().record.pod(7), 1);
  EXPECT_EQ(level().record.pod(8), 1);
  EXPECT_EQ(level().record.pod(9), 0);
  EXPECT_EQ(level().objects[3].active, 0);  // the thread is gone
  EXPECT_EQ(level().viewport.top, 0);       // the window reaches the top of the screen
  EXPECT_EQ(level().viewport.wrap_y, 0);
  // Three rounds of three explosion images.
  EXPECT_EQ(engine_test::world_calls[engine_test::DRAW_PLAYER_AND_PRESENT], 9);
  // The pod sinks 5 px a frame and rests with its centre 2 px above the bottom.
  const int16_t rest = static_cast<int16_t>(199 - 2 - level().exit_set.height[1] / 2);
  int frames = 0;
  while (boss.y != rest && frames < 100) {
    const int16_t y = boss.y;
    frame_of(1);
    EXPECT_LE(boss.y - y, 5);
    ++frames;
  }
  EXPECT_EQ(boss.y, rest);
}

TEST_F(LumorraObjectsTest, TheThreadGivesTheJetsEvenWhenTheyAreOwned) {
  load_boss();
  for (int16_t owned : {0, 1}) {
    SCOPED_TRACE(owned);
    level().record.has_jets = owned;
    place_player(140);
    LevelObject& thread = level().objects[3];
    thread.active = 1;
    thread.state = engine::PICKUP_JETS;
    thread.hit_points = 1;
    thread.frame = thread.first_frame;
    thread.x = 150;
    thread.y = static_cast<int16_t>(level().player.y + 20);  // its top at the player's middle
    world_test::type_key(dos::words::SPACE);                 // for the message
    level().current_object = 3;
    engine::handle_object_contact_and_drops();
    EXPECT_EQ(level().record.has_jets, 1);
    EXPECT_EQ(thread.active, 0);
  }
}

}  // namespace
