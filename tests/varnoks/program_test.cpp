// varnoks.ovl run headless from a record arriving at varnoks: Esc keeps the code, the goal code
// takes door 1 to vantu without a beam-out, the door rooms by difficulty on the room map, door 2
// walked to on foot leads to gorv, the demo that ends by itself; the stage's table for the doors
// by difficulty, the conveyors and the walkers' rows, and the doors' codes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/level_state.h"
#include "engine/stage_table.h"
#include "tests/support/engine_fixture.h"
#include "tests/varnoks/world7_runs.h"
#include "worlds/varnoks/objects.h"
#include "worlds/varnoks/stages.h"

namespace {

using namespace world7_test;

class VarnoksRun : public ::testing::Test {
 protected:
  testkit::ProgramRun run_{"varnoks.ovl"};
};

TEST_F(VarnoksRun, EscBeamsOutAndKeepsTheRecordAsItWas) {
  const game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART1, 1);
  run_.write_record(r);
  EXPECT_EQ(run_.run("3 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
  // The bare landscape in the window after the beam-out.
  const testkit::Image bare = testkit::render_picture("w7-lscp1.kvd", "w7-bk1.pcx", "misc.kvd",
                                                      "brdr1.pcx");
  const testkit::Image final_screen = run_.capture("final");
  int same = 0;
  for (int y = 30; y <= 169; ++y)
    for (int x = 30; x <= 289; ++x) same += pixel(final_screen, x, y) == pixel(bare, x, y);
  EXPECT_GT(same, 0.99 * 260 * 140);
}

TEST_F(VarnoksRun, TheGoalCodeTakesDoorOneToVantu) {
  game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART1, 1);
  run_.write_record(r);
  EXPECT_EQ(run_.run("3 Alt+199\n" + SAFETY).exit_status, 0);
  const game::ProgressRecord after = run_.record_of();
  EXPECT_EQ(after.stage_code, game::STAGE_WORLD7_PART2);
  EXPECT_LE(after.energy, r.energy);
  r.stage_code = game::STAGE_WORLD7_PART2;
  r.energy = after.energy;
  EXPECT_EQ(run_.bytes_of("misc2.kvd"), testkit::record_bytes(r));
}

// Door 2 on foot: left along the bottom row to column 2, up on the jets (full energy on the
// way) to row 8, left into door 2's room (column 1, row 9) keeping height, then left steps
// that scroll the door under the hero, and Up once a frame without the jets has cleared the
// contact counter. The stage's randomness is the program's own from its start, so the walk is
// the same every run.
std::string door2_keys() {
  std::ostringstream k;
  k << std::fixed;
  k.precision(3);
  k << "3 Left*750\n";
  double t = 73.0;
  auto add = [&](const char* key) {
    k << t << " " << key << "\n";
    t += 0.034;
  };
  for (int n = 1; t < 85.8; ++n) {
    add("/");
    if (n % 60 == 0) {
      k << t << " Alt+250\n";
      t += 0.2;
    }
  }
  for (int i = 0; t < 88.6; ++i) add(i % 3 == 2 ? "Left" : "/");
  const char* steps[] = {"/", "Left", "Left", "Up", "Up"};
  for (int i = 0; t < 93; ++i) add(steps[i % 5]);
  return k.str();
}

TEST_F(VarnoksRun, DoorTwoWalkedToOnFootLeadsToGorv) {
  // A game at varnoks with everything the worlds before it give.
  game::ProgressRecord r = arriving_record(game::STAGE_WORLD7_PART1, 1);
  r.missiles = r.bombs = r.salt_shots = 20;
  r.energy = r.energy_max = 250;
  r.has_screen_clear = r.screen_clear_charge = 1;
  r.has_missiles = r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.reserved = 0;
  for (int k = 1; k <= 10; ++k) r.pod(k) = 1;
  run_.write_record(r);
  EXPECT_EQ(run_.run(door2_keys() + "130 Esc\n" + SAFETY).exit_status, 0);
  EXPECT_EQ(run_.record_of().stage_code, game::STAGE_WORLD7_PART3);
}

TEST_F(VarnoksRun, TheDoorRoomsByDifficultyShowOnTheRoomMap) {
  for (int16_t d : {1, 3, 5}) {
    SCOPED_TRACE(d);
    run_.write_record(arriving_record(game::STAGE_WORLD7_PART1, d));
    ASSERT_EQ(run_.run("3 snap map\n3.5 Esc\n" + SAFETY).exit_status, 0);
    const auto dots = pixels_of(run_.capture("map"), door_dot(), 42, 176, 82, 196);
    // Door 1 in room (39, 20), door 2 in room (1, 11 - 2d).
    const std::vector<std::pair<int, int>> expected = {{43, 176 + 11 - 2 * d}, {81, 196}};
    EXPECT_EQ(dots, expected);
    // The hero has dropped from room (20, 10) by then: one dot in column 20.
    const auto hero = pixels_of(run_.capture("map"), player_dot(), 42, 176, 82, 196);
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[0].first, 42 + 20);
  }
}

TEST_F(VarnoksRun, TheDemoEndsByItselfAndWritesNothing) {
  const testkit::RunResult r = run_.run("", {"d"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(run_.has_file("misc2.kvd"));
}

TEST(VarnoksStage, EachEndOfTheStageLeadsToItsProgram) {
  EXPECT_EQ(varnoks::code_after(0, game::STAGE_WORLD7_PART1), game::STAGE_WORLD7_PART1);
  EXPECT_EQ(varnoks::code_after(1, game::STAGE_WORLD7_PART1), game::STAGE_WORLD7_PART2);
  EXPECT_EQ(varnoks::code_after(2, game::STAGE_WORLD7_PART1), game::STAGE_WORLD7_PART3);
}

class VarnoksStageTable : public engine_test::EngineTest {};

// Door 1 stays by the bottom right corner; door 2 climbs column 1 as the game gets harder.
TEST_F(VarnoksStageTable, TheDoorsStandInTheirRoomsByDifficulty) {
  const int16_t door2_rows[] = {9, 7, 5, 3, 1};
  for (int16_t d = 1; d <= 5; ++d) {
    SCOPED_TRACE(d);
    engine::reset_level_state();
    engine::level().record.difficulty = d;
    engine::configure_stage(varnoks::LANDSCAPE);
    const engine::Door& door1 = engine::level().doors[1];
    const engine::Door& door2 = engine::level().doors[2];
    EXPECT_EQ(door1.present, 1);
    EXPECT_EQ(door1.shown, 0);
    EXPECT_EQ(door1.room_column, 39);
    EXPECT_EQ(door1.room_row, 20);
    EXPECT_EQ(door2.present, 1);
    EXPECT_EQ(door2.shown, 0);
    EXPECT_EQ(door2.room_column, 1);
    EXPECT_EQ(door2.room_row, door2_rows[d - 1]);
  }
}

// Both platform pictures are belts; the four walkers wait in their rows with 2 hit points.
TEST_F(VarnoksStageTable, EveryPlatformPictureIsAConveyorAndTheWalkersWait) {
  engine::LevelState& l = engine::level();
  l.record.difficulty = 3;
  for (int i = 1; i <= engine::MAX_SCENERY_IMAGES; ++i) {
    l.scenery_surface[i] = engine::SCENERY_PLAIN;
  }
  for (int s = 1; s <= 4; ++s) l.objects[s].active = 1;
  engine::configure_stage(varnoks::LANDSCAPE);
  EXPECT_EQ(l.scenery_surface[1], engine::SCENERY_CONVEYOR);
  EXPECT_EQ(l.scenery_surface[2], engine::SCENERY_CONVEYOR);
  EXPECT_EQ(l.scenery_surface[3], engine::SCENERY_PLAIN);
  EXPECT_EQ(l.rooms.goal_column, engine::NO_ROOM);
  EXPECT_EQ(l.config.floor_safe, 1);
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    const engine::LevelObject& o = l.objects[s];
    EXPECT_EQ(o.kind, varnoks::WALKER);
    EXPECT_EQ(o.first_frame, varnoks::WALK_FIRST);
    EXPECT_EQ(o.last_frame, varnoks::WALK_LAST);
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(o.hit_points, 2);
    EXPECT_EQ(o.facing, 2);
    EXPECT_EQ(o.timer, 0);
  }
}

}  // namespace
