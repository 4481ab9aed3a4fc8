// The hero's weapons: the firing sequence's poses and launch frame, where a shot starts and
// flies, what a hit does by the object's state and the shot's kind, the bomb's 22 lying and 8
// blast frames with their 16 points, and the screen clear that kills in its eleventh frame.
#include <gtest/gtest.h>

#include <vector>

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/player_weapons.h"
#include "platform/machine/video.h"
#include "tests/support/test_support.h"
#include "tests/weapons/weapons_fixture.h"

namespace weapons_test {
namespace {

using namespace engine;

// Shared ground for the shot tests. fly() puts a shot straight into mid-flight, so a test can call
// update_shot() once and know where the shot lands, without running the firing sequence or
// depending on the player's position.
class ShotTest : public WeaponsTest {
 protected:
  // A shot in flight at x, y = 75, flying right: its next frame is at x + 25.
  static void fly(int16_t x, int16_t salt = 0, int16_t missile = 0) {
    ShotState& s = level().shot;
    s = {};
    s.active = 1;
    // A shot that is active but not started gets placed at the player by its first update_shot().
    // With started set, the x and speed given here are kept: from x 115 the next update brings it
    // to 140.
    s.started = 1;
    s.x = x;
    s.y = 75;
    s.speed = SHOT_SPEED_PX;
    s.salt = salt;
    s.missile = missile;
    // The hit tests read this back: it stays 1 while the salt flies and is 2 once a salt shot has
    // struck a live object.
    s.salt_image = 1;
  }
};

// --- The firing sequence -----------------------------------------------------------------------

struct FireCase {
  const char* what;
  int16_t pose;
  // Tells apart two starts that share POSE_CROUCH: at 0 the hero is taking off and fires the air
  // pose, at 5 he is going down and fires the crouched one.
  int16_t crouch_phase;
  int16_t poses[4];  // after each of the four steps
};

// Runs the whole sequence from each starting pose, checking pose, phase and shot after every step.
// The last step must leave a resting pose that suits the start: walking, airborne or crouched.
TEST_F(ShotTest, TheSequenceTakesFourFramesWithItsPosesAndTheShotLeavesInTheThird) {
  const FireCase cases[] = {
      {"standing", POSE_STAND, 0, {POSE_FIRE_1, POSE_FIRE_2, POSE_FIRE_2, POSE_WALK}},
      {"walking", 3, 0, {POSE_FIRE_1, POSE_FIRE_2, POSE_FIRE_2, POSE_WALK}},
      {"take-off", POSE_CROUCH, 0, {POSE_AIR_FIRE, POSE_AIR_FIRE, POSE_AIR_FIRE, POSE_AIR}},
      {"in the air", POSE_AIR, 0, {POSE_AIR_FIRE, POSE_AIR_FIRE, POSE_AIR_FIRE, POSE_AIR}},
      {"crouched", POSE_CROUCHED, 4,
       {POSE_CROUCHED_FIRE, POSE_CROUCHED_FIRE, POSE_CROUCHED_FIRE, POSE_CROUCHED}},
      {"crouching down", POSE_CROUCH, 5,
       {POSE_CROUCHED_FIRE, POSE_CROUCHED_FIRE, POSE_CROUCHED_FIRE, POSE_CROUCHED}},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerState& p = level().player;
    p.pose = c.pose;
    p.crouch_phase = c.crouch_phase;
    p.fire_phase = 1;
    // The previous case ends with its shot launched and still active. Without this reset,
    // shot_after would already be wrong at the first step.
    level().shot = {};
    // The phase after each call. The sequence is started by setting phase 1, and 0 means it has
    // ended.
    const int16_t phases_after[4] = {2, 3, 4, 0};
    const int16_t shot_after[4] = {0, 0, 1, 1};
    const double heard = sound_tenths([&] {
      for (int step = 0; step < 4; ++step) {
        step_fire();
        EXPECT_EQ(p.pose, c.poses[step]) << "step " << step + 1;
        EXPECT_EQ(p.fire_phase, phases_after[step]) << "step " << step + 1;
        EXPECT_EQ(level().shot.active, shot_after[step]) << "step " << step + 1;
      }
    });
    // "mfir" is the first sample and lasts one tenth of a second. The next shortest lasts two, so
    // a margin of 0.3 tenths still tells a wrong, missing or repeated sample from the right one.
    EXPECT_NEAR(heard, tenths("mfir"), 0.3);
  }
}

// The four steps pass through the launch phase while a shot is already out. Its x must still be
// 200 afterwards, so the launch neither replaces the shot nor moves it.
TEST_F(ShotTest, ASequenceWhileTheShotFliesLeavesTheFlyingShotAsItIs) {
  fly(200);
  level().player.fire_phase = 1;
  for (int step = 0; step < 4; ++step) step_fire();
  EXPECT_EQ(level().shot.active, 1);
  EXPECT_EQ(level().shot.started, 1);
  EXPECT_EQ(level().shot.x, 200);
}

// The launch frame by edition: the 16-colour sequence moves the shot once itself when it
// launches it (the stage loop's update follows later in the frame); the 256-colour one only
// sets it going. Player x 100 facing right, in pose 9 at the launch.
TEST_F(ShotTest, TheLaunchFrameByEdition) {
  // In the VGA row x stays 0 because the cleared shot has not been placed yet. In the EGA row it
  // is placed and moved in the same step: 100 + 15 + 25 = 140, and its ten-pixel dash is already
  // in the work buffer.
  struct Case {
    game::Edition edition;
    int16_t started, x;
    int dash_pixels;
  } cases[] = {
      {game::Edition::VGA, 0, 0, 0},
      {game::Edition::EGA, 1, static_cast<int16_t>(100 + POSE_W / 2 + SHOT_SPEED_PX), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition == game::Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    clear_work();
    PlayerState& p = level().player;
    p.x = 100, p.y = 60, p.facing = 2, p.pose = POSE_STAND, p.crouch_phase = 0;
    p.fire_phase = 1;
    level().shot = {};
    // The phase starts at 1 and rises by one a call, so call n runs phase n and the loop stops
    // right after the launch, before the closing step changes the pose.
    for (int step = 1; step <= FIRE_LAUNCH_PHASE; ++step) step_fire();
    const ShotState& s = level().shot;
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.started, c.started);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(count(DASH), c.dash_pixels);
    // Lets the firing sound run out, so that the next case begins in silence.
    svc::wait_sample_end();
  }
}

// A walk pose at phase 2 (the hero walked on after the sequence began) sends the 16-colour
// sequence back to phase 1, which takes the fire pose again; the 256-colour one goes on. Any
// other pose goes on in both.
TEST_F(ShotTest, AWalkPoseAtPhaseTwoByEdition) {
  // Each case is followed for two steps. In a sent-back case the first step changes only the
  // phase, from 2 to 1, and leaves the walk pose; the second runs phase 1 again and sets
  // POSE_FIRE_1.
  struct Case {
    game::Edition edition;
    int16_t pose_at_phase_2;
    int16_t phase_after, pose_after;
    int16_t phase_after_next, pose_after_next;
  } cases[] = {
      {game::Edition::VGA, 2, 3, 2, 4, 2},
      {game::Edition::VGA, 4, 3, 4, 4, 4},
      {game::Edition::EGA, 1, 1, 1, 2, POSE_FIRE_1},
      {game::Edition::EGA, 2, 1, 2, 2, POSE_FIRE_1},
      {game::Edition::EGA, 4, 1, 4, 2, POSE_FIRE_1},
      {game::Edition::EGA, POSE_FIRE_1, 3, POSE_FIRE_2, 4, POSE_FIRE_2},
      {game::Edition::EGA, POSE_AIR_FIRE, 3, POSE_AIR_FIRE, 4, POSE_AIR_FIRE},
      {game::Edition::EGA, POSE_STAND, 3, POSE_STAND, 4, POSE_STAND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edition == game::Edition::EGA ? "EGA" : "VGA")
                                    << " pose " << c.pose_at_phase_2);
    testkit::EditionScope edition(c.edition);
    PlayerState& p = level().player;
    p.crouch_phase = 0;
    p.fire_phase = 2;
    p.pose = c.pose_at_phase_2;
    // Two steps on from phase 2 can include the launch, so each case needs a shot slot that is
    // free.
    level().shot = {};
    step_fire();
    EXPECT_EQ(p.fire_phase, c.phase_after);
    EXPECT_EQ(p.pose, c.pose_after);
    step_fire();
    EXPECT_EQ(p.fire_phase, c.phase_after_next);
    EXPECT_EQ(p.pose, c.pose_after_next);
    svc::wait_sample_end();
  }
}

// --- Start and flight --------------------------------------------------------------------------

struct StartCase {
  int16_t facing;
  int16_t pose;
  int16_t first_x;  // where it is first drawn, player x 100
  int16_t speed;
};

// The start differs by side: facing left it is a fixed 20 pixels from the player's x, whatever the
// pose; facing right it is half the width of the current pose, so the 32-pixel fire pose starts
// one pixel further on than the 30-pixel standing one.
TEST_F(ShotTest, FacingLeftTheShotStartsAtXPlus20FacingRightAtTheMiddleAndFlies25) {
  const StartCase cases[] = {
      {-2, POSE_STAND, 95, -25},   // 100 + 20 - 25
      {-2, POSE_FIRE_1, 95, -25},
      {2, POSE_STAND, 140, 25},    // 100 + 30 / 2 + 25
      {2, POSE_FIRE_1, 141, 25},   // 100 + 32 / 2 + 25
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing << " pose " << c.pose);
    clear_work();
    PlayerState& p = level().player;
    p.x = 100, p.y = 60, p.facing = c.facing, p.pose = c.pose;
    level().shot = {};
    // Active without started is the state a launch leaves when it only sets the shot going. The
    // one update that follows has to place the shot, choose its speed from the facing, move it and
    // draw it.
    level().shot.active = 1;
    update_shot();
    const ShotState& s = level().shot;
    EXPECT_EQ(s.started, 1);
    EXPECT_EQ(s.speed, c.speed);
    EXPECT_EQ(s.x, c.first_x);
    EXPECT_EQ(s.y, 75);
    // The plain dash: ten pixels of colour 14 from (x, y).
    EXPECT_EQ(count(DASH), 10);
    // The dash runs rightwards from x for both facings, so a shot flying left also covers x to x +
    // 9.
    EXPECT_EQ(work(c.first_x, 75), DASH);
    EXPECT_EQ(work(c.first_x + 9, 75), DASH);
    // A second update only adds the speed, for instance 95 - 25 = 70. If the shot were placed
    // again it would come back to 95.
    update_shot();
    EXPECT_EQ(level().shot.x, c.first_x + c.speed);
  }
}

struct EdgeCase {
  int16_t from_x;
  int16_t speed;
  bool stays;
};

// The window runs from 30 to 290 and both edges belong to it: 265 + 25 = 290 and 55 - 25 = 30 go
// on, while 291 and 29 end the shot. The check is made after the move and before drawing, so an
// ended shot leaves no picture.
TEST_F(ShotTest, AShotPastTheWindowsSideEndsAndIsNotDrawn) {
  for (const EdgeCase c : {EdgeCase{265, 25, true}, EdgeCase{266, 25, false},
                           EdgeCase{55, -25, true}, EdgeCase{54, -25, false}}) {
    SCOPED_TRACE(c.from_x);
    clear_work();
    // A salt shot is used so that the test can also see the salt flag cleared when the shot ends.
    fly(c.from_x, 1, 0);
    // fly() always sets the rightward speed, so the leftward cases must replace it afterwards.
    level().shot.speed = c.speed;
    update_shot();
    const ShotState& s = level().shot;
    EXPECT_EQ(s.active, c.stays ? 1 : 0);
    EXPECT_EQ(s.started, c.stays ? 1 : 0);
    EXPECT_EQ(s.salt, c.stays ? 1 : 0);
    EXPECT_EQ(count(SALT + 1) > 0, c.stays);
  }
}

TEST_F(ShotTest, TheDashIsNotClippedToTheWindowButStaysOnItsRowOfTheBuffer) {
  // The second shot below comes to x 315. With the fixture's right edge of 290 it would end
  // undrawn, and the cut at the end of the row could not be seen.
  level().viewport.right = 315;
  fly(265);  // next at 290: all ten pixels, past the window's right
  update_shot();
  EXPECT_EQ(count(DASH), 10);
  EXPECT_EQ(work(299, 75), DASH);
  clear_work();
  fly(290);  // next at 315: the buffer's row ends at 319
  update_shot();
  EXPECT_EQ(count(DASH), 5);
  EXPECT_EQ(work(319, 75), DASH);
  // In memory the pixel after (319, 75) is (0, 76). A dash written without regard to the row's end
  // would spill its other five pixels there.
  EXPECT_NE(work(0, 76), DASH);
}

// --- Hits --------------------------------------------------------------------------------------

enum Kind : uint8_t { PLAIN, SALTED, MISSILED };
// What the work buffer must show after the update. The digits are image numbers; D_IMPACT1_DASH
// means the dash and explosion image 1 together, while the other values stand for one thing drawn
// alone.
enum Drawn : uint8_t { D_DASH, D_IMPACT1_DASH, D_IMPACT3, D_SALT2, D_SALT1, D_MISSILE };

// One object and one shot. The defaults at the end suit nearly every case; the last two cases
// change them to an inactive object and to a slot past object_count, neither of which may be hit.
struct HitCase {
  const char* what;
  Kind kind;
  int16_t state;
  int16_t hit_points;
  int16_t ox, oy;  // the object's centre and top; the shot comes to (140, 75)
  int16_t hit_points_after;
  bool shot_goes_on;
  Drawn drawn;
  const char* sound;  // null: none
  int slot = 1;
  int16_t active = 1;
};

// A live object loses 1 to a plain shot, 5 to salt and 10 to a missile, never going below 0. An
// exploding one stops the shot silently, and even a missile takes just 1 from it. The shot's row
// must lie strictly inside the 30-pixel frame: a top of 74 or 46 is hit, 75 or 45 is missed.
// Across, the object's centre must be less than 20 pixels from the shot.
TEST_F(ShotTest, AHitDependsOnTheObjectsStateAndTheShotsKind) {
  const HitCase cases[] = {
      {"plain, live", PLAIN, 0, 3, 140, 60, 2, false, D_IMPACT1_DASH, "sf36s"},
      {"plain, live at 0", PLAIN, 0, 0, 140, 60, 0, false, D_IMPACT1_DASH, "sf36s"},
      {"missile, live at 7", MISSILED, 0, 7, 140, 60, 0, false, D_IMPACT3, "sf36l"},
      {"missile, live at 30", MISSILED, 0, 30, 140, 60, 20, false, D_IMPACT3, "sf36l"},
      {"salt, live at 12", SALTED, 0, 12, 140, 60, 7, false, D_SALT2, nullptr},
      {"salt, live at 3", SALTED, 0, 3, 140, 60, 0, false, D_SALT2, nullptr},
      {"plain, exploding", PLAIN, 2, 0, 140, 60, 0, false, D_DASH, nullptr},
      {"missile, exploding at 2", MISSILED, 1, 2, 140, 60, 1, false, D_DASH, nullptr},
      {"salt, exploding", SALTED, 3, 0, 140, 60, 0, false, D_DASH, nullptr},
      {"plain, a pick-up", PLAIN, PICKUP_ENERGY, 0, 140, 60, 0, true, D_DASH, nullptr},
      {"salt, intangible", SALTED, OBJECT_INTANGIBLE, 5, 140, 60, 5, true, D_SALT1, nullptr},
      {"missile, top on the shot's row", MISSILED, 0, 5, 140, 75, 5, true, D_MISSILE, nullptr},
      {"plain, top just above", PLAIN, 0, 5, 140, 74, 4, false, D_IMPACT1_DASH, "sf36s"},
      {"plain, bottom on the shot's row", PLAIN, 0, 5, 140, 45, 5, true, D_DASH, nullptr},
      {"plain, bottom just below", PLAIN, 0, 5, 140, 46, 4, false, D_IMPACT1_DASH, "sf36s"},
      {"plain, centre 20 right", PLAIN, 0, 5, 160, 60, 5, true, D_DASH, nullptr},
      {"plain, centre 19 right", PLAIN, 0, 5, 159, 60, 4, false, D_IMPACT1_DASH, "sf36s"},
      {"plain, centre 20 left", PLAIN, 0, 5, 120, 60, 5, true, D_DASH, nullptr},
      {"plain, centre 19 left", PLAIN, 0, 5, 121, 60, 4, false, D_IMPACT1_DASH, "sf36s"},
      {"plain, inactive", PLAIN, 0, 5, 140, 60, 5, true, D_DASH, nullptr, 1, 0},
      {"plain, beyond object_count", PLAIN, 0, 5, 140, 60, 5, true, D_DASH, nullptr, 8},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    clear_work();
    LevelObject& o = place(c.slot, c.ox, c.oy, c.hit_points, c.state);
    // place() makes the slot live, so the inactive case has to be set after it.
    o.active = c.active;
    const double heard = sound_tenths([&] {
      // The shot is set up at 115 because update_shot() moves before it tests for hits: the test
      // is made at 140, the x on which the cases are built.
      fly(115, c.kind == SALTED ? 1 : 0, c.kind == MISSILED ? 1 : 0);
      update_shot();
    });
    EXPECT_NEAR(heard, c.sound ? tenths(c.sound) : 0, 0.3);
    EXPECT_EQ(o.hit_points, c.hit_points_after);
    const ShotState& s = level().shot;
    EXPECT_EQ(s.active, c.shot_goes_on ? 1 : 0);
    EXPECT_EQ(s.started, c.shot_goes_on ? 1 : 0);
    if (!c.shot_goes_on) {
      EXPECT_EQ(s.missile, 0);
    }
    if (!c.shot_goes_on) {
      EXPECT_EQ(s.salt, 0);
    }
    // The image number outlives the shot: a salt impact leaves 2 here even though the shot itself
    // has ended.
    EXPECT_EQ(s.salt_image, c.drawn == D_SALT2 ? 2 : 1);

    // The checks below work both ways, so a picture that is drawn without being expected fails the
    // case too. count() sees the left halves only, as the right halves have MIRROR_BIT set in
    // their colour.
    const bool dash = c.drawn == D_DASH || c.drawn == D_IMPACT1_DASH;
    EXPECT_EQ(count(DASH) > 0, dash);
    EXPECT_EQ(count(EXPLOSION + 1) > 0, c.drawn == D_IMPACT1_DASH);
    EXPECT_EQ(count(EXPLOSION + 3) > 0, c.drawn == D_IMPACT3);
    EXPECT_EQ(count(SALT + 1) > 0, c.drawn == D_SALT1);
    EXPECT_EQ(count(SALT + 2) > 0, c.drawn == D_SALT2);
    EXPECT_EQ(count(MISSILE) > 0, c.drawn == D_MISSILE);
    // Impacts are centred on the shot (140, 75); salt and missile pictures centred on its x
    // with their top 5 above its y.
    if (c.drawn == D_IMPACT1_DASH) {
      // The point is two pixels in and one down from the picture's corner, here (134, 70), which
      // lies in its left half.
      EXPECT_EQ(work(140 - EXP_W / 2 + 2, 75 - EXP_H / 2 + 1), EXPLOSION + 1);
    }
    if (c.drawn == D_IMPACT3) {
      EXPECT_EQ(work(140 - EXP_W / 2 + 2, 75 - EXP_H / 2 + 1), EXPLOSION + 3);
    }
    if (c.drawn == D_SALT2) {
      EXPECT_EQ(work(140 - SALT_W / 2 + 2, 70 + 1), SALT + 2);
    }
    if (c.drawn == D_MISSILE) {
      EXPECT_EQ(work(140 - MISSILE_W / 2 + 2, 70 + 1), MISSILE);
    }
    // Empties the slot, so that an object left from this case cannot be hit in a later one that
    // uses another slot.
    level().objects[c.slot] = {};
    level().objects[c.slot].hit_points = 1;
  }
}

// The after values belong to slots 1 and 2, which both start with 12 hit points.
struct OverlapCase {
  const char* what;
  Kind kind;
  int16_t after[2];
  bool dash, impact1, salt2;
  double sound_tenths;
};

// The shot does not stop at the first object it meets: the slots are gone through in order, and
// what the first hit does to the shot's flags decides the second. Salt takes 12 to 7 twice; a
// missile takes 12 to 2, then as a plain shot 12 to 11.
TEST_F(ShotTest, EveryObjectOverlappingTheShotIsHitInTheSameFrame) {
  const OverlapCase cases[] = {
      // A salt shot takes 5 from each and shows its impact once.
      {"salt", SALTED, {7, 7}, false, false, true, 0},
      // After a missile's hit the flags are clear: the next is a plain hit, whose impact covers
      // the missile's; nothing is drawn of the shot; "sf36s" is dropped while "sf36l" plays.
      {"missile", MISSILED, {2, 11}, false, true, false, tenths("sf36l")},
      {"plain", PLAIN, {11, 11}, true, true, false, tenths("sf36s")},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.what);
    clear_work();
    place(1, 140, 60, 12);
    // Set off by 5 pixels each way, yet its frame still holds (140, 75): the top is 65, the bottom
    // 95.
    place(2, 135, 65, 12);
    place(3, 140, 60, 12).active = 0;
    const double heard = sound_tenths([&] {
      fly(115, c.kind == SALTED ? 1 : 0, c.kind == MISSILED ? 1 : 0);
      update_shot();
    });
    EXPECT_EQ(level().objects[1].hit_points, c.after[0]);
    EXPECT_EQ(level().objects[2].hit_points, c.after[1]);
    EXPECT_EQ(level().objects[3].hit_points, 12);
    // For the missile this is three tenths. If the second hit's sample had waited its turn instead
    // of being dropped, it would be five.
    EXPECT_NEAR(heard, c.sound_tenths, 0.3);
    EXPECT_EQ(level().shot.active, 0);
    EXPECT_EQ(count(DASH) > 0, c.dash);
    EXPECT_EQ(count(EXPLOSION + 1) > 0, c.impact1);
    EXPECT_EQ(count(SALT + 2) > 0, c.salt2);
    EXPECT_EQ(count(MISSILE), 0);
  }
}

// The shot flies right in both rounds, since fly() sets its speed. Only the player's facing
// changes, so it is this and not the direction of flight that must turn the picture.
TEST_F(ShotTest, SaltAndMissilePicturesTurnWithThePlayer) {
  for (const int16_t facing : {2, -2}) {
    SCOPED_TRACE(facing);
    clear_work();
    level().player.facing = facing;
    fly(115, 0, 1);
    update_shot();
    // The left edge shows the picture's left half as stored, its right half mirrored.
    const uint8_t left_edge = work(140 - MISSILE_W / 2 + 2, 71);
    EXPECT_EQ(left_edge, facing > 0 ? MISSILE : (MISSILE | MIRROR_BIT));
  }
}

// --- The bomb ----------------------------------------------------------------------------------

class BombTest : public WeaponsTest {};

TEST_F(BombTest, ABombDroppedAtBottom170WithATenPixelPictureLiesAtY158) {
  PlayerState& p = level().player;
  p.x = 100, p.pose = POSE_STAND;
  level().record.bombs = 5;
  // A fill that is neither the bar's colour nor 0, so the checks below can tell drawn, cleared and
  // untouched bytes apart.
  std::memset(pc::vga_memory() + 14 * 320, 0x55, 320 * 4);
  drop_bomb();
  const BombState& b = level().bomb;
  EXPECT_EQ(b.armed, 1);
  // 30 counts the whole life of the bomb: 22 frames lying and 8 of blast. Phase 1 is the lying
  // bomb.
  EXPECT_EQ(b.fuse, 30);
  EXPECT_EQ(b.phase, 1);
  // The player's x plus half the standing pose's width: 100 + 30 / 2.
  EXPECT_EQ(b.x, 115);
  EXPECT_EQ(b.y, 170 - 2 - BOMB_H);
  EXPECT_EQ(level().record.bombs, 4);
  // The bombs bar redrawn: two words of FCh after clearing three.
  for (int y = 14; y <= 17; ++y) {
    // Three cleared words cover x 35 to 40 and two filled ones 35 to 38. So 38 is the last filled
    // byte, 39 is cleared only, and 41 must keep the old fill.
    EXPECT_EQ(pc::vga_memory()[y * 320 + 38], 0xFC);
    EXPECT_EQ(pc::vga_memory()[y * 320 + 39], 0);
    EXPECT_EQ(pc::vga_memory()[y * 320 + 41], 0x55);
  }
}

struct BlastFrame {
  int16_t phase, x, y;
};

// Follows one bomb from drop to removal, recording each drawn frame, then compares the path and
// the damage. The blast takes 2 points a frame, so 8 frames take 20 down to 4; the exploding
// object and the pick-up in the same place lose nothing.
TEST_F(BombTest, ItLies22FramesThenBlasts8Climbing110AndALiveObjectInsideLoses16) {
  PlayerState& p = level().player;
  p.x = 100, p.pose = POSE_STAND;
  level().record.bombs = 5;
  drop_bomb();
  level().bomb.active = 1;
  // A large live object inside every blast frame, an exploding one and a pick-up beside it.
  LevelObject& big = place(1, 93, 40, 20);
  big.frame = 2;
  place(2, 93, 40, 20, 1).frame = 2;
  place(3, 93, 40, 20, PICKUP_ENERGY).frame = 2;

  std::vector<BlastFrame> seen;
  int calls = 0;
  // The limit of 100 calls makes a bomb that never ends fail the count below instead of hanging
  // the test.
  while (level().bomb.active && calls < 100) {
    clear_work();
    update_bomb();
    ++calls;
    const BombState& b = level().bomb;
    // The call that removes the bomb draws nothing, so it is counted but not recorded: 31 calls,
    // 30 entries.
    if (!b.active) break;
    seen.push_back({b.phase, b.x, b.y});
    // The picture's top-left corner at the bomb's (x, y): the bomb, or explosion phase - 1.
    const uint8_t colour = b.phase == 1 ? BOMB : static_cast<uint8_t>(EXPLOSION + b.phase - 1);
    EXPECT_EQ(work(b.x + 2, b.y + 1), colour) << "frame " << calls;
    if (calls == 22) {
      EXPECT_EQ(big.hit_points, 20);  // nothing while it lies
    }
  }
  EXPECT_EQ(calls, 31);  // 22 + 8 frames drawn, the next removes it
  EXPECT_EQ(level().bomb.armed, 0);
  ASSERT_EQ(seen.size(), 30u);
  for (int f = 0; f < 22; ++f) {
    EXPECT_EQ(seen[f].phase, 1);
    EXPECT_EQ(seen[f].x, 115);
    EXPECT_EQ(seen[f].y, 158);
  }
  // From (115, 158) the blast jumps from side to side and climbs 30, 30, 20, 20 and 10 pixels,
  // then stays at (65, 48) for its last three frames. The phase grows to 4 and falls back to 2,
  // which shows explosion images 1 to 3.
  const BlastFrame blast[8] = {{2, 125, 128}, {2, 65, 98}, {3, 105, 78}, {3, 45, 58},
                               {4, 65, 48},   {3, 65, 48}, {2, 65, 48},  {2, 65, 48}};
  for (int f = 0; f < 8; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(seen[22 + f].phase, blast[f].phase);
    EXPECT_EQ(seen[22 + f].x, blast[f].x);
    EXPECT_EQ(seen[22 + f].y, blast[f].y);
  }
  EXPECT_EQ(big.hit_points, 4);
  EXPECT_EQ(level().objects[2].hit_points, 20);
  EXPECT_EQ(level().objects[3].hit_points, 20);
}

// The wait happens inside update_bomb(): the clock must advance by the six tenths of "sf11b"
// before the call returns, so that the blast's own sample is not dropped.
TEST_F(BombTest, TheBlastWaitsForTheSoundPlayingThenStartsSf36l) {
  BombState& b = level().bomb;
  b = {1, 1, 8, 1, 100, 100};
  svc::play_sample_if_idle(sample_named("sf11b"));
  const uint64_t start = pc::clock_now();
  update_bomb();  // fuse 7: the blast's first frame
  const double waited = static_cast<double>(pc::clock_now() - start) / 1193182.0 * 10.0;
  EXPECT_NEAR(waited, tenths("sf11b"), 0.3);
  // With an empty action this measures what is still playing. The full three tenths of "sf36l"
  // show that it has only just begun.
  EXPECT_NEAR(sound_tenths([] {}), tenths("sf36l"), 0.3);
  EXPECT_EQ(b.phase, 2);
}

struct BlastCase {
  const char* what;
  int16_t ox, oy;
  int16_t state;
  int16_t hit_points;
  int16_t after;
};

// Across, the two spans must overlap: the blast covers 100 to 116 and the object its centre plus
// and minus 10, so 91 and 125 are hit while 90 and 126 only touch. Down, only the blast's y of 100
// counts, not its height: it must lie strictly between the object's top and bottom.
TEST_F(BombTest, TheBlastHurtsALiveObjectWhoseFrameOverlapsItAcrossAndAroundItsTop) {
  // A blast frame of explosion image 1 (16 wide) at (100, 100); the object's frame is 20 x 30.
  const BlastCase cases[] = {
      {"right edge on the blast's left", 90, 80, 0, 9, 9},
      {"one pixel in on the left", 91, 80, 0, 9, 7},
      {"left edge on the blast's right end", 126, 80, 0, 9, 9},
      {"one pixel in on the right", 125, 80, 0, 9, 7},
      {"top on the blast's y", 108, 100, 0, 9, 9},
      {"top just above", 108, 99, 0, 9, 7},
      {"bottom on the blast's y", 108, 70, 0, 9, 9},
      {"bottom just below", 108, 71, 0, 9, 7},
      {"one hit point left", 108, 80, 0, 1, 0},
      {"exploding", 108, 80, 1, 9, 9},
      {"intangible", 108, 80, OBJECT_INTANGIBLE, 9, 9},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.what);
    place(1, c.ox, c.oy, c.hit_points, c.state);
    // Set anew for each case, as every update uses up one step of the fuse. This late in the blast
    // the picture no longer moves, so the test is made at exactly (100, 100).
    level().bomb = {1, 1, 2, 2, 100, 100};  // fuse 2 -> 1: phase 2, no move
    update_bomb();
    EXPECT_EQ(level().objects[1].hit_points, c.after);
  }
}

// --- The screen clear --------------------------------------------------------------------------

class ScreenClearTest : public WeaponsTest {};

// The count of flashes falls from 10 to 0 with the objects untouched. The frame that finds none
// left sets the hit points of slots 1 to object_count to 0, takes the charge and ends the effect;
// the item itself stays in the record.
TEST_F(ScreenClearTest, TenFlashesThenTheEleventhFrameKillsEveryObjectAndUsesTheCharge) {
  for (int s = 1; s <= 7; ++s) place(s, 100, 100, 30);
  place(8, 100, 100, 30);  // beyond object_count
  level().record.has_screen_clear = 1;
  level().record.screen_clear_charge = 1;
  level().screen_clear = {1, SCREEN_CLEAR_FLASHES};
  // The window is the whole buffer, so even a flash with its corner at (319, 199) leaves a pixel
  // for count() to find.
  level().viewport = blit::Viewport{.left = 0, .right = 319, .top = 0, .bottom = 199,
                                    .wrap_x = 0, .wrap_y = 199, .scroll_margin = 10};
  int frames = 0;
  while (level().screen_clear.active && frames < 20) {
    clear_work();
    update_screen_clear();
    ++frames;
    int flashes_drawn = 0;
    // Counts how many different explosion images are in the buffer. As it is cleared before each
    // update, a frame with a flash must give exactly 1.
    for (int n = 1; n <= 4; ++n) flashes_drawn += count(static_cast<uint8_t>(EXPLOSION + n)) > 0;
    if (frames <= 10) {
      EXPECT_EQ(level().screen_clear.flashes, 10 - frames);
      EXPECT_EQ(flashes_drawn, 1) << "frame " << frames;
      EXPECT_EQ(level().objects[1].hit_points, 30);
    } else {
      EXPECT_EQ(flashes_drawn, 0);
    }
  }
  EXPECT_EQ(frames, 11);
  for (int s = 1; s <= 7; ++s) EXPECT_EQ(level().objects[s].hit_points, 0) << s;
  EXPECT_EQ(level().objects[8].hit_points, 30);
  EXPECT_EQ(level().record.screen_clear_charge, 0);
  EXPECT_EQ(level().record.has_screen_clear, 1);
  EXPECT_EQ(level().screen_clear.flashes, 0);
}

struct FlashCase {
  int rand_value;
  int image;
};

// The values sit on both sides of each step of rand * 3 / 32767 + 1 in whole numbers: 10922 * 3 =
// 32766 gives image 1, 10923 * 3 = 32769 gives 2, and only 32767 itself reaches 4.
TEST_F(ScreenClearTest, AFlashShowsExplosionImage1To3AndImage4OnlyForRand32767) {
  level().viewport = blit::Viewport{.left = 0, .right = 319, .top = 0, .bottom = 199,
                                    .wrap_x = 0, .wrap_y = 199, .scroll_margin = 10};
  for (const FlashCase c : {FlashCase{0, 1}, FlashCase{10922, 1}, FlashCase{10923, 2},
                            FlashCase{21844, 2}, FlashCase{21845, 3}, FlashCase{32766, 3},
                            FlashCase{32767, 4}}) {
    SCOPED_TRACE(c.rand_value);
    clear_work();
    const unsigned seed = seed_for(c.rand_value);
    // The flash's corner: the next two numbers, 0..319 and 0..199.
    dos::srand(seed);
    // Skips the number that chooses the image. The calls must keep this order, image, x, y, to
    // match what the update draws from the same seed.
    dos::rand();
    const int x = dos::rand() * 319 / 32767;
    const int y = dos::rand() * 199 / 32767;
    // Goes back to the start of the sequence, so that update_screen_clear() gets the same three
    // numbers.
    dos::srand(seed);
    // Flashes are left over, so this update draws one instead of being the frame that kills.
    level().screen_clear = {1, 5};
    const double heard = sound_tenths([] { update_screen_clear(); });
    EXPECT_NEAR(heard, tenths("sf36s"), 0.3);
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(count(static_cast<uint8_t>(EXPLOSION + n)) > 0, n == c.image) << n;
    EXPECT_EQ(work(x, y), EXPLOSION + c.image);
  }
}

}  // namespace
}  // namespace weapons_test
