// Player movement: the walk cycle and its steps (8 px, 20 px in contact, the margin clamp, in
// the air or hit), the sinking poses, the lift, the crouch's phases and heights, the jump's 18
// frames and its edges, the jets boost, its energy and flame, and the footing bounds.
#include "engine/player_movement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/edition.h"
#include "engine/level_state.h"
#include "tests/movement/movement_fixtures.h"
#include "tests/support/test_support.h"

namespace {

using engine::level;
using movement_test::pose_h;
using movement_test::POSE_W;

// Each test puts the shared player into a chosen state, calls one engine step or a run of steps,
// and reads back his position, pose and counters, with the viewport's wrap point where the view
// scrolls. The base fixture's SetUp gives every test a fresh stage, but rows of a table inside one
// test share the same player, so each loop first rewrites the fields its case depends on.
// Positions are tied to poses through pose_h: the feet are at y plus the height of the current
// pose, so a step that ends in the wrong pose usually shows in y as well.
class MovementTest : public movement_test::MovementTest {};

// --- Walk ----------------------------------------------------------------------------------

TEST_F(MovementTest, FromStandingTheWalkCycleStartsAtOneAndAdvancesEverySecondStep) {
  // Both directions must give the same pose sequence, so the pose, toggle and x are reset before
  // each. Ten steps of 8 px end at 215 or at 55, inside the margins at 246 and 50, and the clamp
  // plays no part.
  for (void (*step)() : {engine::step_player_right, engine::step_player_left}) {
    engine::PlayerState& p = level().player;
    p.pose = engine::POSE_STAND, p.walk_toggle = 0, p.x = 135;
    std::vector<int> poses;
    for (int i = 0; i < 10; ++i) {
      step();
      poses.push_back(p.pose);
    }
    // Each pose holds for two steps and 4 is followed by 1, so eight steps make a full cycle and
    // the last two begin the next.
    EXPECT_EQ(poses, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 1, 1}));
  }
}

// One row is one step: the player's state before it, then x, pose and idle counter after it.
struct WalkCase {
  const char* what;
  bool right;
  int16_t x, pose, jumping, contact;
  int16_t expect_x, expect_pose, expect_idle;
};

// The clamp comes before the move, so a step can still end past the margin: from 250 he is set to
// 246 and then moves to 254, and from 45 he is set to 50 and then moves to 42. In the air or in a
// hit pose the same start at 250 just adds 8 and gives 258.
TEST_F(MovementTest, WalkStepsMoveEightOrTwentyTurnAndClampOnlyUnderControl) {
  // Margins: right 290 - width 24 - 20 = 246; left 30 + 20 = 50.
  const WalkCase cases[] = {
      {"right", true, 135, 10, 0, 0, 143, 1, 0},
      {"left", false, 135, 10, 0, 0, 127, 1, 0},
      {"right in contact", true, 135, 2, 0, 3, 155, 2, 0},
      {"left in contact", false, 135, 2, 0, 3, 115, 2, 0},
      {"right at the margin: clamp, then 8 past", true, 250, 1, 0, 0, 254, 1, 0},
      {"left at the margin", false, 45, 1, 0, 0, 42, 1, 0},
      {"right in the air: no clamp, no pose change", true, 250, 6, 1, 0, 258, 6, 0},
      {"left in the air in contact", false, 45, 7, 1, 1, 25, 7, 0},
      {"hit: moves, keeps the pose, idle 8", true, 250, 13, 0, 0, 258, 13, 8},
      {"second hit pose in contact", false, 135, 14, 0, 1, 115, 14, 8},
      {"dead", true, 135, 15, 0, 0, 143, 15, 8},
      {"tumbling", true, 135, 16, 0, 0, 143, 16, 8},
      {"sinking", true, 135, 17, 0, 0, 143, 17, 0},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerState& p = level().player;
    p.x = c.x, p.pose = c.pose, p.jumping = c.jumping, p.contact_counter = c.contact;
    // The start values are chosen so that a missing write shows: facing points the other way, and
    // idle 5 is neither of the expected results 0 and 8. A sink counter of 0 keeps the sinking row
    // on its first step, four short of a pose change.
    p.walk_toggle = 0, p.facing = c.right ? -2 : 2, p.idle_counter = 5, p.sink_counter = 0;
    (c.right ? engine::step_player_right : engine::step_player_left)();
    EXPECT_EQ(p.x, c.expect_x);
    EXPECT_EQ(p.pose, c.expect_pose);
    // Facing holds the direction in its sign and turns in every row, even for the hit, dead and
    // sinking poses that do not walk.
    EXPECT_EQ(p.facing, c.right ? 2 : -2);
    EXPECT_EQ(p.idle_counter, c.expect_idle);
  }
}

// The walk step also drives the sinking pose. The counter runs through five steps, the fifth
// raises the pose and clears the counter, and no upper bound stops it at 18.
TEST_F(MovementTest, TheSinkingPoseAdvancesEveryFifthStepAndCanPassEighteen) {
  engine::PlayerState& p = level().player;
  p.pose = engine::POSE_SINK, p.sink_counter = 0;
  std::vector<int> poses;
  for (int i = 0; i < 10; ++i) {
    engine::step_player_right();
    poses.push_back(p.pose);
  }
  EXPECT_EQ(poses, (std::vector<int>{17, 17, 17, 17, 18, 18, 18, 18, 18, 19}));
  // Ten steps are two whole rounds of five, so the counter is back at its start.
  EXPECT_EQ(p.sink_counter, 0);
  // A pose beyond the set has no size, whatever lies after the tables.
  EXPECT_EQ(engine::pose_width(19), 0);
  EXPECT_EQ(engine::pose_height(19), 0);
}

// --- Lift ----------------------------------------------------------------------------------

struct LiftCase {
  // With no jets the lift turns him round, and a facing of 0 ends as 2; with jets the facing is
  // left as it was.
  int16_t jets, facing;
  int16_t expect_y, expect_pose, expect_facing;
};

TEST_F(MovementTest, TheLiftTumblesThreeUpWithoutJetsAndStandsFiveUpWithThem) {
  for (const LiftCase c :
       {LiftCase{0, 2, 97, 16, -2}, LiftCase{0, -2, 97, 16, 2}, LiftCase{0, 0, 97, 16, 2},
        LiftCase{1, -2, 95, 10, -2}, LiftCase{2, 2, 95, 10, 2}}) {
    SCOPED_TRACE(testing::Message() << "jets " << c.jets << " facing " << c.facing);
    engine::PlayerState& p = level().player;
    // The start pose 1 and idle counter 7 differ from every expected result, so the lift must
    // write both.
    p.y = 100, p.jets = c.jets, p.facing = c.facing, p.pose = 1, p.idle_counter = 7;
    engine::lift_player_step();
    EXPECT_EQ(p.y, c.expect_y);
    EXPECT_EQ(p.pose, c.expect_pose);
    EXPECT_EQ(p.facing, c.expect_facing);
    EXPECT_EQ(p.idle_counter, 0);
  }
}

// --- Crouch --------------------------------------------------------------------------------

TEST_F(MovementTest, TheCrouchRunsSixPhasesDownSevenAndEightAndBackUp) {
  // The state after one call of step_crouch, with phase being the one the next call will act on.
  struct After {
    int pose, y, phase;
  };
  // Phases 2 and 4 only wait; the others change the pose and move y by 7, 8, -8 and -7, which sum
  // to 0 and bring him back to 100. The offsets are fixed and do not follow the picture heights:
  // poses 10, 5 and 11 are 50, 45 and 51 high here.
  const After expected[] = {{5, 107, 2},  {5, 107, 3}, {11, 115, 4},
                            {11, 115, 5}, {5, 107, 6}, {1, 100, 0}};
  engine::PlayerState& p = level().player;
  p.y = 100, p.pose = engine::POSE_STAND, p.crouch_phase = 1;
  for (const After& e : expected) {
    engine::step_crouch();
    // Comparing the three values as one vector prints them together when a phase goes wrong.
    EXPECT_EQ((std::vector<int>{p.pose, p.y, p.crouch_phase}),
              (std::vector<int>{e.pose, e.y, e.phase}));
  }
}

// The crouch's phases by edition: 7 and 8 px down and back up, or in the 16-colour edition 6
// and 8 down, 6 up at phase 5 and 8 up at the end, so that it too ends where it began.
TEST_F(MovementTest, TheCrouchsPhasesByEdition) {
  struct After {
    int pose, y, phase;
  };
  struct Case {
    game::Edition edition;
    After after[6];
  } cases[] = {
      {game::Edition::VGA,
       {{5, 107, 2}, {5, 107, 3}, {11, 115, 4}, {11, 115, 5}, {5, 107, 6}, {1, 100, 0}}},
      {game::Edition::EGA,
       {{5, 106, 2}, {5, 106, 3}, {11, 114, 4}, {11, 114, 5}, {5, 108, 6}, {1, 100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition == game::Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    engine::PlayerState& p = level().player;
    p.y = 100, p.pose = engine::POSE_STAND, p.crouch_phase = 1, p.fire_phase = 0;
    for (const After& e : c.after) {
      engine::step_crouch();
      EXPECT_EQ((std::vector<int>{p.pose, p.y, p.crouch_phase}),
                (std::vector<int>{e.pose, e.y, e.phase}));
    }
  }
}

// Crouch after crouch on the bottom row's floor, where the footing holds the hero without
// moving him: in both editions he stands where he began after every crouch (with the 16-colour
// edition's steps as first written, +6 +8 -6 -6, he would sink 2 px each time).
TEST_F(MovementTest, RepeatedCrouchesOnTheFloorEndWhereTheyBeganByEdition) {
  for (const game::Edition e : {game::Edition::VGA, game::Edition::EGA}) {
    SCOPED_TRACE(e == game::Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(e);
    engine::LevelState& l = level();
    l.config.scenery_count = 0;
    l.rooms.row = l.rooms.last_row;
    engine::PlayerState& p = l.player;
    p.pose = engine::POSE_WALK;
    p.fire_phase = 0;
    p.y = static_cast<int16_t>(l.viewport.bottom - 4 - pose_h(engine::POSE_WALK));
    const int16_t start = p.y;
    for (int crouch = 1; crouch <= 10; ++crouch) {
      SCOPED_TRACE(crouch);
      p.crouch_phase = 1;
      for (int frame = 0; frame < engine::CROUCH_PHASES; ++frame) {
        engine::step_crouch();
        engine::check_player_footing();
        EXPECT_EQ(p.on_ground, 1);
      }
      EXPECT_EQ(p.crouch_phase, 0);
      EXPECT_EQ(p.y, start);
    }
  }
}

TEST_F(MovementTest, FiringOrAHitHoldsTheCrouchWhereItIs) {
  struct Hold {
    int16_t fire_phase, pose;
  };
  // The first two rows hold through a running fire phase, the last two through the pose alone,
  // with no shot in progress.
  for (const Hold h : {Hold{2, 11}, Hold{1, 5}, Hold{0, 13}, Hold{0, 15}}) {
    engine::PlayerState& p = level().player;
    // Phase 3 is one that moves: without the hold, this call would go on to phase 4 and add 8 to
    // y, giving 123.
    p.y = 115, p.crouch_phase = 3, p.fire_phase = h.fire_phase, p.pose = h.pose;
    engine::step_crouch();
    EXPECT_EQ(p.crouch_phase, 3);
    EXPECT_EQ(p.pose, h.pose);
    EXPECT_EQ(p.y, 115);
  }
}

// --- Jump ----------------------------------------------------------------------------------

struct JumpRun {
  int frames = 0;
  // Larger than any y a jump reaches, so the first frame always replaces it.
  int highest_y = 1000;
  int wrap_rise = 0;  // wrap point moved by the rise (2 px a view step up)
};

// Steps a jump begun with the jump key until it ends.
JumpRun run_jump() {
  // The caller must have cleared the took_off, lifted, rising and falling flags if a full jump is
  // wanted, because only jumping is set here.
  engine::LevelState& l = level();
  engine::PlayerState& p = l.player;
  JumpRun run;
  p.jumping = 1;
  const int wrap_before = l.viewport.wrap_y;
  // The limit of 100 frames turns a jump that never ends into a wrong frame count instead of a
  // hang.
  while (p.jumping && run.frames < 100) {
    engine::step_jump();
    ++run.frames;
    // The strict comparison records the wrap point on the first frame at the highest y, before the
    // fall starts to undo the scrolling.
    if (p.y < run.highest_y) {
      run.highest_y = p.y;
      run.wrap_rise = l.viewport.wrap_y - wrap_before;
    }
  }
  return run;
}

TEST_F(MovementTest, AJumpInTheOpenLastsEighteenFramesAndRisesNinetyPixels) {
  struct Case {
    int16_t jump_height;
    int frames, rise;
  };
  // Height 7 gives one frame of take-off, one of lift, 8 rising and 8 falling, 18 in all. y goes
  // 100, 110, 90 and then up by 8 x 10 to 10, a rise of 90. Height 6 has 7 frames each way and
  // tops out at 20.
  for (const Case c : {Case{7, 18, 90}, Case{6, 16, 80}}) {
    SCOPED_TRACE(c.jump_height);
    engine::LevelState& l = level();
    engine::PlayerState& p = l.player;
    p.y = 100, p.jump_height = c.jump_height, p.took_off = p.lifted = p.rising = p.falling = 0;
    l.viewport.wrap_y = 100;
    const JumpRun run = run_jump();
    EXPECT_EQ(run.frames, c.frames);
    EXPECT_EQ(100 - run.highest_y, c.rise);
    EXPECT_EQ(run.wrap_rise, 2 * (c.jump_height + 1));  // one view step up per rising frame
    EXPECT_EQ(p.y, 90);  // the take-off's 10 px down less the lift's 20 px up
    // The fall scrolls back exactly what the rise scrolled, 16 px for height 7.
    EXPECT_EQ(l.viewport.wrap_y, 100);
    EXPECT_EQ(p.pose, 1);
    EXPECT_EQ((std::vector<int>{p.took_off, p.lifted, p.falling, p.on_ground}),
              (std::vector<int>{0, 0, 0, 0}));
  }
}

TEST_F(MovementTest, TheTakeOffCrouchesTenPixelsNoLowerThan195AndTheLiftRisesTwenty) {
  // 185 reaches the limit of 195 exactly, while 186 and 190 are cut to it. The lift then starts
  // from the cut value: from 190 he goes to 195 and then to 175.
  for (const int16_t y : {100, 185, 186, 190}) {
    engine::PlayerState& p = level().player;
    p.y = y, p.pose = 1, p.took_off = p.lifted = 0, p.jumping = 1;
    engine::step_jump();
    EXPECT_EQ(p.pose, engine::POSE_CROUCH);
    EXPECT_EQ(p.y, y + 10 > 195 ? 195 : y + 10);
    // The take-off loads the step counter from jump_height, which SetUp left at 7.
    EXPECT_EQ(p.jump_steps, 7);
    engine::step_jump();
    EXPECT_EQ(p.pose, engine::POSE_AIR);
    EXPECT_EQ(p.y, (y + 10 > 195 ? 195 : y + 10) - 20);
    EXPECT_EQ(p.rising, 1);
  }
  // Firing in the air keeps its pose through the lift.
  engine::PlayerState& p = level().player;
  // Setting took_off with lifted clear makes the next call the lift itself, without a take-off
  // that would change the pose.
  p.took_off = 1, p.lifted = 0, p.pose = engine::POSE_AIR_FIRE;
  engine::step_jump();
  EXPECT_EQ(p.pose, engine::POSE_AIR_FIRE);
}

TEST_F(MovementTest, RisingAtTheTopOfThePictureScrollsTwoStepsInsteadOfMoving) {
  struct Case {
    int16_t y;
    int expect_y, wrap_steps;
  };
  // At 11 the 10 px move still leaves him at 1, so he moves and the view scrolls one step. At 10
  // or less he stays where he is and the view takes a second step in place of the move.
  for (const Case c : {Case{11, 1, 1}, Case{10, 10, 2}, Case{3, 3, 2}}) {
    engine::LevelState& l = level();
    engine::PlayerState& p = l.player;
    // These flags and the counter place him in the middle of a rise without running the frames
    // before it.
    p.took_off = p.lifted = p.rising = 1, p.falling = 0, p.jump_steps = 5, p.y = c.y;
    l.viewport.wrap_y = 100;
    engine::step_jump();
    EXPECT_EQ(p.y, c.expect_y);
    EXPECT_EQ(l.viewport.wrap_y, 100 + 2 * c.wrap_steps);
    // A frame that scrolls instead of moving still uses up a rising step, so the top of the
    // picture does not prolong the jump.
    EXPECT_EQ(p.jump_steps, 4);
  }
}

TEST_F(MovementTest, FallingWithTheFeetAtTheBottomScrollsTwoStepsInsteadOfMoving) {
  engine::LevelState& l = level();
  engine::PlayerState& p = l.player;
  // Pose 6 is 46 high, so feet at 169 mean y 123, which falls to 133. With the feet at 170, the
  // bottom of the window, y stays at 124 and the wrap point drops by 4 instead of 2.
  const int h = pose_h(6);
  for (const int16_t feet : {169, 170, 175}) {
    p.took_off = p.lifted = p.falling = 1, p.rising = 0, p.jump_steps = 2, p.pose = 6;
    p.y = static_cast<int16_t>(feet - h);
    l.viewport.wrap_y = 100;
    engine::step_jump();
    const bool above = feet < 170;
    EXPECT_EQ(p.y, feet - h + (above ? 10 : 0));
    EXPECT_EQ(l.viewport.wrap_y, 100 - 2 * (above ? 1 : 2));
    // The counter runs down while rising and up again while falling.
    EXPECT_EQ(p.jump_steps, 3);
  }
}

TEST_F(MovementTest, FootingFoundWhileRisingEndsTheJumpAndTheNextJumpStartsAfresh) {
  engine::LevelState& l = level();
  engine::PlayerState& p = l.player;
  // The count must include slot 1, or the object would carry nobody. Its width of 60 at x 120
  // gives a span of 106..164 for the left edge, and he jumps at x 130.
  l.config.scenery_count = 1;
  l.scenery_set.width[1] = 60;
  // After take-off (+10), lift (-20) and one rise (-10) the feet stand at 100 - 20 + 46 = 126,
  // and the rise's view step has brought the object down to 135. The lift itself tests nothing.
  l.scenery[1] = {1, 120, 130, 1};
  p.x = 130, p.y = 100;
  const JumpRun run = run_jump();
  // Take-off, lift and one rise; the footing found after that rise, with the feet 9 px above the
  // object, ends the jump.
  EXPECT_EQ(run.frames, 3);
  EXPECT_EQ(p.on_ground, 1);
  EXPECT_EQ(p.pose, 1);
  EXPECT_EQ(p.rising, 1);  // left set; the next lift sets it again anyway
  EXPECT_EQ(l.scenery[1].y, 135);
  EXPECT_EQ(p.y, 135 - pose_h(10) + 5);  // set on it as POSE_STAND, then the walk pose
  // Only the object and y are changed here. The full 18 frames that follow show that the landing
  // itself cleared the took_off and lifted flags.
  l.scenery[1].active = 0;
  p.y = 100;
  EXPECT_EQ(run_jump().frames, 18);
}

// --- Jets ----------------------------------------------------------------------------------

TEST_F(MovementTest, TheBoostLiftsFiveAndCostsAnEnergyPointEverySecondFrame) {
  engine::LevelState& l = level();
  engine::PlayerState& p = l.player;
  // With the toggle at 0 and no contact the first boost costs nothing, and the toggle then
  // alternates between 2 and -2. A charged boost also raises jets from 1 to 2 and sets the contact
  // counter to 1.
  p.jets = 1, p.flame_toggle = 0, p.y = 100, p.pose = 1;
  l.viewport.wrap_y = 100;
  engine::step_jets_flight();  // toggle 0: free
  EXPECT_EQ(p.y, 95);
  EXPECT_EQ(p.pose, engine::POSE_STAND);
  EXPECT_EQ(l.viewport.wrap_y, 102);
  EXPECT_EQ(l.record.energy, 100);
  EXPECT_EQ(p.jets, 1);
  EXPECT_EQ(p.flame_toggle, 2);
  engine::step_jets_flight();  // toggle 2: spent
  EXPECT_EQ(p.y, 90);
  EXPECT_EQ(l.record.energy, 99);
  EXPECT_EQ(p.contact_counter, 1);
  EXPECT_EQ(p.jets, 2);
  EXPECT_EQ(p.flame_toggle, -2);
  // The energy bar shows the new figure: 49 words of colour 6 on rows 4..7.
  EXPECT_EQ(screen_at(35 + 97, 5), 0x06);
  // Energy 99 halves to 49 words, the odd point being dropped. They fill 98 bytes, columns
  // 35..132, and 133 is the first column past the bar.
  EXPECT_EQ(screen_at(35 + 98, 5), 0);
  // Touched (contact counter running), a boost is spent at once.
  p.jets = 1, p.flame_toggle = -2, p.contact_counter = 3;
  engine::step_jets_flight();
  EXPECT_EQ(l.record.energy, 98);
  EXPECT_EQ(p.jets, 2);
  EXPECT_EQ(p.contact_counter, 1);
  EXPECT_EQ(p.flame_toggle, 2);
}

TEST_F(MovementTest, AtTheTopOfTheWindowTheJetsHoldTopPlusSixAndScrollThreeSteps) {
  // The hold line is the window top 30 plus 6. On it, above it or off the picture, he is set to
  // 36, and the view scrolls 6 px.
  for (const int16_t y : {36, 20, -5}) {
    engine::LevelState& l = level();
    engine::PlayerState& p = l.player;
    p.jets = 1, p.flame_toggle = -2, p.y = y, p.pose = 1, p.facing = 2;
    l.viewport.wrap_y = 100;
    engine::step_jets_flight();
    EXPECT_EQ(p.y, 36);
    EXPECT_EQ(l.viewport.wrap_y, 106);
    EXPECT_EQ(p.pose, engine::POSE_STAND);
  }
  engine::PlayerState& p = level().player;
  p.y = 37;
  engine::step_jets_flight();
  EXPECT_EQ(p.y, 32);  // below the hold line: the ordinary 5 px lift
}

TEST_F(MovementTest, TheFlameIsDrawnKeyedAtMinusFiveFortyFiveMirroredOnMinusTwo) {
  engine::LevelState& l = level();
  constexpr int W = 12, H = 6;
  // The value holds the column in its low digit and the row in its high digit. The largest is 0x40
  // + 11 + 80 = 0x9B, so no flame pixel can be mistaken for the key 0xF0 or the buffer's fill
  // 0xE0.
  auto flame_pixel = [](int x, int y) { return (x == 1 && y == 0) ? 0xF0 : 0x40 + x + 16 * y; };
  l.jets_set.image[1] = keep(engine_test::make_image(W, H, flame_pixel));
  l.jets_set.width[1] = W, l.jets_set.height[1] = H;
  engine::PlayerState& p = l.player;
  p.x = 100, p.jets = 1, p.flame_toggle = -2;  // becomes 2: drawn as stored
  p.y = 60;
  engine::step_jets_flight();
  const int x1 = 95, y1 = 55 + 45;  // after the 5 px lift
  EXPECT_EQ(work_at(x1, y1), 0x40);
  EXPECT_EQ(work_at(x1 + 1, y1), movement_test::WORK_FILL);  // the key
  EXPECT_EQ(work_at(x1 + 2, y1 + 3), 0x40 + 2 + 48);
  EXPECT_EQ(work_at(x1, y1 - 1), movement_test::WORK_FILL);
  // Wipes the first flame so that the next checks see only the second. The pixels start 128 bytes
  // into the buffer and take 320 x 200 bytes.
  std::memset(l.work_buffer + 128, movement_test::WORK_FILL, 64000);
  engine::step_jets_flight();  // toggle 2 becomes -2: mirrored, column j shows W - 3 - j
  const int y2 = 50 + 45;
  // The first screen column shows stored column 9 and the third shows column 7, since a row leaves
  // out its last two columns and is then mirrored.
  EXPECT_EQ(work_at(x1, y2), 0x40 + W - 3);
  EXPECT_EQ(work_at(x1 + 2, y2 + 1), 0x40 + W - 5 + 16);
}

// --- Footing -------------------------------------------------------------------------------

struct FootingCase {
  const char* what;
  // The feet are given instead of y, because the footing test works on them and y depends on the
  // pose's height.
  int16_t x, feet, pose;
  bool ground;
  int16_t expect_pose;
};

TEST_F(MovementTest, AScenerySlotCarriesTheLeftEdgeWithinItsShiftedSpanAndTheFeetWithinTen) {
  // Object 100..139 wide at y 150: the left edge must lie in 86..124, the feet in 141..159.
  const FootingCase cases[] = {
      {"inside", 110, 150, 1, true, 1},
      {"left edge at x - 15", 85, 150, 1, false, 1},
      {"left edge at x - 14", 86, 150, 1, true, 1},
      {"left edge at x + width - 16", 124, 150, 1, true, 1},
      {"left edge at x + width - 15", 125, 150, 1, false, 1},
      {"feet 10 above the top", 110, 140, 1, false, 1},
      {"feet 9 above the top", 110, 141, 1, true, 1},
      {"feet 9 below the top", 110, 159, 1, true, 1},
      {"feet 10 below the top", 110, 160, 1, false, 1},
      {"in the air", 110, 150, 6, true, 10},
      {"firing in the air", 110, 150, 7, true, 10},
      {"crouching keeps its pose", 110, 150, 5, true, 5},
  };
  engine::LevelState& l = level();
  l.config.scenery_count = 2;
  l.scenery_set.width[1] = 40;
  // At x 0 this object would span -14..284 and cover every x in the table, so using the inactive
  // slot would carry him in the rows that expect no footing at the left and right edges.
  l.scenery_set.width[2] = 300;
  for (const FootingCase& c : cases) {
    SCOPED_TRACE(c.what);
    l.scenery[1] = {1, 100, 150, 1};
    l.scenery[2] = {0, 0, 150, 2};  // inactive: carries nobody
    engine::PlayerState& p = l.player;
    p.x = c.x, p.pose = c.pose, p.y = static_cast<int16_t>(c.feet - pose_h(c.pose)),
    p.on_ground = 1;
    // Kept for the rows without footing, where y must not change.
    const int16_t y_before = p.y;
    // An airborne pose becomes POSE_STAND before y is set: pose 6 starts at 150 - 46 = 104 and
    // ends at 155 - 50 = 105, not at the 109 its own height would give.
    engine::check_player_footing();
    EXPECT_EQ(p.on_ground, c.ground ? 1 : 0);
    EXPECT_EQ(p.pose, c.expect_pose);
    // Carried: the feet 5 px into the object, by the height of the pose he ends in.
    EXPECT_EQ(p.y, c.ground ? 155 - pose_h(c.expect_pose) : y_before);
  }
}

TEST_F(MovementTest, OnlyActiveSlotsWithinTheCountCarry) {
  engine::LevelState& l = level();
  l.scenery_set.width[1] = 40;
  l.scenery[1] = {0, 100, 150, 1};
  l.scenery[2] = {1, 100, 150, 1};
  engine::PlayerState& p = l.player;
  p.x = 110, p.pose = 1;
  // With a count of 1 only the inactive slot is looked at. With 2 the active one is reached and
  // must raise the flag that the first pass left at 0.
  for (const int16_t count : {1, 2}) {
    l.config.scenery_count = count;
    p.y = static_cast<int16_t>(150 - pose_h(1));
    engine::check_player_footing();
    EXPECT_EQ(p.on_ground, count == 2 ? 1 : 0);
  }
}

struct FloorCase {
  int16_t row, feet;
  bool ground;
};

TEST_F(MovementTest, TheBottomRowsFloorGivesFootingFromBottomMinusSixWithoutMovingHim) {
  engine::LevelState& l = level();
  // The bottom is 170, so footing starts at 164. The rows with footing come first, which makes the
  // later ones clear a flag that is still set.
  for (const FloorCase c : {FloorCase{20, 164, true}, FloorCase{20, 168, true},
                            FloorCase{20, 163, false}, FloorCase{19, 164, false}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " feet " << c.feet);
    l.rooms.row = c.row;
    engine::PlayerState& p = l.player;
    p.pose = 1, p.y = static_cast<int16_t>(c.feet - pose_h(1));
    engine::check_player_footing();
    EXPECT_EQ(p.on_ground, c.ground ? 1 : 0);
    // Unlike a scenery object, the floor does not pull him to a fixed height, so feet at 164 and
    // at 168 both stay.
    EXPECT_EQ(p.y, c.feet - pose_h(1));
  }
}

}  // namespace
