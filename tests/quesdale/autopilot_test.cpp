// The demo autopilot's choices as a table: for the player's state and the random numbers the
// autopilot draws (picked by seeding the generator), the key it holds afterwards; its time-out
// on stages with a goal room, with doors and with neither.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/autopilot.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "engine/stage_setup.h"
#include "tests/quesdale/quesdale_fixtures.h"

namespace {

using engine::level;
using game::random_percent;
using game::random_upto;

// Becomes two player flags in the test loop: GROUND sets on_ground, JUMPING sets jumping, and
// FALLING is the state with both clear.
enum class Footing { GROUND, JUMPING, FALLING };

// One row of the table: the state before a single autopilot step, the draws that step should meet,
// and the key and wander direction it should leave behind.
struct Case {
  std::string name;
  Footing footing;
  uint8_t held;              // scripted_key before the call
  int16_t wander;            // wander_direction before the call
  const char* weapons;       // owned, with ammunition: "m" missiles, "b" bombs, "s" salt, "j" jets
  // Has to make the same calls with the same bounds in the same order as the autopilot does for
  // this state. An extra, missing or reordered draw would pick a seed under which the autopilot
  // sees other numbers.
  std::function<bool()> draws;  // the numbers the autopilot draws, in its order
  uint8_t expected;
  int16_t expected_wander;
};

// The first draw of a step decides the reversal: up to 96 the wander direction stays, while the
// rows with 97 and 98 turn it round (0 to -2, -2 to 2).
bool keep_wander() { return random_percent() <= 96; }
// The action draw on the ground. The bound is inclusive, 0 to 11, as the rows for n 0 and n 11
// need both ends. The && matters too: the second number is drawn only after the first has passed.
bool ground(int16_t n) { return keep_wander() && random_upto(11) == n; }
// Action 6 is firing and takes a third draw, k. With k 0 the row expects the best stocked weapon,
// with k 1 and no key held the plain shot, and with k 2 a held key stays.
bool ground_fire(int16_t k) { return keep_wander() && random_upto(11) == 6 && random_upto(2) == k; }
// While jumping the action draw has the smaller range 0 to 8, so the same number means something
// else than on the ground: 2 walks and 7 fires here.
bool air(int16_t n) { return keep_wander() && random_upto(8) == n; }

class AutopilotTest : public quesdale_test::QuesdaleTest {};

TEST_F(AutopilotTest, TheKeyHeldForTheStateAndTheNumbersDrawn) {
  using engine::SCRIPT_DOWN, engine::SCRIPT_LEFT, engine::SCRIPT_RIGHT, engine::SCRIPT_JUMP,
      engine::SCRIPT_FIRE, engine::SCRIPT_SALT, engine::SCRIPT_MISSILE, engine::SCRIPT_BOMB,
      engine::SCRIPT_JETS;
  // Thresholds are pinned by neighbouring rows: jets start at 76 but not at 75, a crouch is let go
  // at 11 and kept at 10, and jets are let go at 51 and kept at 50. A held crouch or jets key
  // replaces the action draw with that percentage.
  const std::vector<Case> cases = {
      // Started with "d" the wander is 0: walk right until the first reversal.
      {"walk right", Footing::GROUND, 0, 0, "", [] { return ground(1); }, SCRIPT_RIGHT, 0},
      {"walk right, n 4", Footing::GROUND, 0, 2, "", [] { return ground(4); }, SCRIPT_RIGHT, 2},
      {"walk left", Footing::GROUND, 0, -2, "", [] { return ground(3); }, SCRIPT_LEFT, -2},
      {"first reversal", Footing::GROUND, 0, 0, "",
       [] { return random_percent() == 97 && random_upto(11) == 2; }, SCRIPT_LEFT, -2},
      {"reversal back", Footing::GROUND, 0, -2, "",
       [] { return random_percent() == 98 && random_upto(11) == 2; }, SCRIPT_RIGHT, 2},
      {"missile first", Footing::GROUND, 0, 0, "mbs", [] { return ground_fire(0); },
       SCRIPT_MISSILE, 0},
      {"then the bomb", Footing::GROUND, 0, 0, "bs", [] { return ground_fire(0); }, SCRIPT_BOMB, 0},
      {"then salt", Footing::GROUND, 0, 0, "s", [] { return ground_fire(0); }, SCRIPT_SALT, 0},
      {"else the plain shot", Footing::GROUND, SCRIPT_RIGHT, 0, "", [] { return ground_fire(0); },
       SCRIPT_FIRE, 0},
      {"k 1, nothing held", Footing::GROUND, 0, 0, "mbs", [] { return ground_fire(1); },
       SCRIPT_FIRE, 0},
      {"k 2, a key held stays", Footing::GROUND, SCRIPT_LEFT, -2, "mbs",
       [] { return ground_fire(2); }, SCRIPT_LEFT, -2},
      {"jump", Footing::GROUND, 0, 0, "", [] { return ground(8); }, SCRIPT_JUMP, 0},
      {"jets", Footing::GROUND, 0, 0, "j",
       [] { return ground(9) && random_percent() == 76; }, SCRIPT_JETS, 0},
      {"jets not owned", Footing::GROUND, SCRIPT_RIGHT, 0, "",
       [] { return ground(9) && random_percent() == 90; }, SCRIPT_RIGHT, 0},
      {"jets, r% 75", Footing::GROUND, 0, 0, "j",
       [] { return ground(9) && random_percent() == 75; }, 0, 0},
      {"crouch", Footing::GROUND, 0, 0, "", [] { return ground(10); }, SCRIPT_DOWN, 0},
      {"n 0 keeps", Footing::GROUND, SCRIPT_FIRE, 0, "", [] { return ground(0); }, SCRIPT_FIRE, 0},
      {"n 11 keeps", Footing::GROUND, SCRIPT_JUMP, 0, "", [] { return ground(11); }, SCRIPT_JUMP,
       0},
      {"crouch let go", Footing::GROUND, SCRIPT_DOWN, 0, "",
       [] { return keep_wander() && random_percent() == 11; }, 0, 0},
      {"crouch kept", Footing::GROUND, SCRIPT_DOWN, 0, "",
       [] { return keep_wander() && random_percent() == 10; }, SCRIPT_DOWN, 0},
      {"jets let go", Footing::FALLING, SCRIPT_JETS, 0, "j",
       [] { return keep_wander() && random_percent() == 51; }, 0, 0},
      {"jets kept", Footing::FALLING, SCRIPT_JETS, 0, "j",
       [] { return keep_wander() && random_percent() == 50; }, SCRIPT_JETS, 0},
      {"jumping walks", Footing::JUMPING, 0, -2, "", [] { return air(2); }, SCRIPT_LEFT, -2},
      {"jumping fires", Footing::JUMPING, 0, 0, "s",
       [] { return air(7) && random_upto(2) == 0; }, SCRIPT_SALT, 0},
      {"jumping, n 0 keeps", Footing::JUMPING, SCRIPT_JUMP, 0, "", [] { return air(0); },
       SCRIPT_JUMP, 0},
      {"jumping, n 8 keeps", Footing::JUMPING, SCRIPT_JUMP, 0, "", [] { return air(8); },
       SCRIPT_JUMP, 0},
      {"falling walks", Footing::FALLING, SCRIPT_FIRE, 2, "", [] { return keep_wander(); },
       SCRIPT_RIGHT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LevelState& l = level();
    l.player.on_ground = c.footing == Footing::GROUND ? 1 : 0;
    l.player.jumping = c.footing == Footing::JUMPING ? 1 : 0;
    l.scripted_key = c.held;
    l.wander_direction = c.wander;
    // Far below demo_length, so the time-out cannot interfere with the key choice.
    l.demo_frames = 0;
    l.demo_length = 500;
    const std::string w = c.weapons;
    game::ProgressRecord& r = l.record;
    // One value fills both the ownership flag and the ammunition, so a weapon in the table is
    // always owned and loaded. Jets get only the flag.
    r.has_missiles = r.missiles = w.find('m') != std::string::npos ? 5 : 0;
    r.has_bombs = r.bombs = w.find('b') != std::string::npos ? 5 : 0;
    r.has_salt_gun = r.salt_shots = w.find('s') != std::string::npos ? 5 : 0;
    r.has_jets = w.find('j') != std::string::npos ? 1 : 0;
    // Seeding comes directly before the step, because any draw in between would shift the numbers
    // the autopilot gets.
    quesdale_test::seed_where(c.draws);
    engine::step_demo_autopilot();
    EXPECT_EQ(l.scripted_key, c.expected);
    EXPECT_EQ(l.wander_direction, c.expected_wander);
    EXPECT_EQ(l.demo_frames, 1);
  }
}

// Uses the draws that give the missile in the table (n 6, k 0). Ownership flags alone must not
// win: with the counts empty the choice falls through to the plain shot.
TEST_F(AutopilotTest, OwnedWeaponsWithoutAmmunitionAreNotChosen) {
  engine::LevelState& l = level();
  l.player.on_ground = 1;
  l.record.has_missiles = 1;  // no missiles left
  l.record.has_bombs = 1;
  l.record.bombs = 0;
  l.demo_length = 500;
  quesdale_test::seed_where([] { return ground_fire(0); });
  engine::step_demo_autopilot();
  EXPECT_EQ(l.scripted_key, engine::SCRIPT_FIRE);
}

// The column and row are the player's room after the time-out, and result is the stage_result
// expected with it.
struct TimeOutCase {
  std::string name;
  bool goal;
  bool doors;
  int16_t column, row, result;
};

TEST_F(AutopilotTest, TheTimeOutEndsAStageWithAGoalOrDoorsAndResetsThePlayer) {
  uint8_t door_picture[200] = {};
  const std::vector<TimeOutCase> cases = {
      {"goal room", true, false, 7, 17, 1},
      {"door 1's room", false, true, 39, 0, 1},
      {"both: door 1 wins", true, true, 39, 0, 1},
      {"neither: only the player", false, false, 20, 10, 0},
  };
  for (const TimeOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LevelState& l = level();
    // Starts in room 20, 10, which the case without goal or doors must still show afterwards.
    l.rooms = {20, 10, 40, 20, engine::NO_ROOM, engine::NO_ROOM};
    if (c.goal) l.rooms.goal_column = 7, l.rooms.goal_row = 17;
    // The picture pointer alone tells whether door 1 exists. Its room is filled in for every case,
    // yet the goal-only case must end in 7, 17 and not in 39, 0.
    l.door_set.image[1] = c.doors ? door_picture : nullptr;
    l.doors[1].room_column = 39;
    l.doors[1].room_row = 0;
    l.stage_result = 0;
    l.demo_length = 500;
    // Clears what the previous case left, then gives the fields checked below non-zero values, so
    // that the reset is visible.
    l.player = {};
    l.player.pose = engine::POSE_HIT_2;
    l.player.jumping = l.player.fire_phase = l.player.jets = 1;
    l.player.crouch_phase = 3;
    l.player.contact_counter = 4;
    // The 500th call does not end it yet; the 501st does.
    l.demo_frames = 499;
    // No seed is chosen here: whatever key this step picks, the time-out in the next one must
    // release it.
    engine::step_demo_autopilot();
    EXPECT_EQ(l.stage_result, 0);
    EXPECT_EQ(l.demo_frames, 500);
    engine::step_demo_autopilot();
    EXPECT_EQ(l.rooms.column, c.column);
    EXPECT_EQ(l.rooms.row, c.row);
    EXPECT_EQ(l.stage_result, c.result);
    // The count starts over instead of staying at 501, also when no stage ended.
    EXPECT_EQ(l.demo_frames, 0);
    EXPECT_EQ(l.player.pose, engine::POSE_STAND);
    EXPECT_EQ(l.scripted_key, 0);
    // These five fields started at 1 + 1 + 3 + 1 + 4 = 10.
    EXPECT_EQ(l.player.jumping + l.player.fire_phase + l.player.crouch_phase + l.player.jets +
                  l.player.contact_counter,
              0);
  }
  // The level state outlives this test, but door_picture is a local array, so the pointer must not
  // stay behind.
  level().door_set.image[1] = nullptr;
}

}  // namespace
