// The common object step: the contact boxes, the hurt (pose, knock-back, energy by difficulty),
// the one contact counter over the slots, the three explosion frames and the drop, every
// pick-up's effect with its sounds and messages, and the object's picture.
#include <gtest/gtest.h>

#include <vector>

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/object_contact.h"
#include "format/image_library_writer.h"
#include "platform/dos/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/video.h"
#include "tests/support/test_support.h"
#include "tests/weapons/weapons_fixture.h"

namespace weapons_test {
namespace {

using namespace engine;

// Painted over video memory before a step, so that a pixel with another value shows that the step
// drew there.
constexpr uint8_t SCREEN_FILL = 0x55;

// Each test puts the player at a known place, fills one or more object slots and runs the object
// step for one slot at a time. The effects are then read from the level state, the work buffer,
// the screen and the sounds started.
class ContactTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    stand(100, 60);
  }
  // The player in pose 10 (30 x 50) at (x, y): his contact box is x .. x + 30, y + 10 .. y + 40.
  static void stand(int16_t x, int16_t y) {
    // The contact counter goes back to 0 as well, so the next touch counts as the first frame of
    // contact, with its sound and the first hit pose.
    PlayerState& p = level().player;
    p.x = x, p.y = y, p.pose = POSE_STAND, p.facing = 2, p.contact_counter = 0;
  }
  // The object step takes no argument; it works on the slot named by current_object, which must
  // therefore be set before the call.
  static void step(int s) {
    level().current_object = static_cast<int16_t>(s);
    handle_object_contact_and_drops();
  }
  // Hit points are left at 1 because a slot at 0 starts to explode when stepped, even if it is
  // inactive.
  static void free_slot(int s) {
    level().objects[s] = {};
    level().objects[s].hit_points = 1;
  }
  static uint8_t screen(int x, int y) { return pc::vga_memory()[y * 320 + x]; }
  // Length of the unbroken run of one colour going right from (x, y), or 0 if the first pixel
  // already differs. The tests use it to measure the status bars.
  static int run_on_screen(int x, int y, uint8_t colour) {
    int n = 0;
    while (screen(x + n, y) == colour) ++n;
    return n;
  }
};

// --- The contact boxes -------------------------------------------------------------------------

struct BoxCase {
  int16_t state;
  // ox is the middle of the object. oy is its top while it is alive and the centre of its picture
  // in the other states.
  int16_t ox, oy;
  bool touches;
};

// With the player at (100, 60) his box is x 100 to 130 and y 70 to 100. A live object reaches 10
// to each side, which gives 90 < x < 140, and hangs 30 down from y, which gives 40 < y < 100. The
// limits are strict, so boxes that only share an edge do not touch; the cases come in pairs on
// either side of a limit.
TEST_F(ContactTest, ALiveObjectCounts20WideFromItsTopAndOtherStatesByTheirPicturesHeight) {
  const BoxCase cases[] = {
      // Live, frame 20 x 30: 90 < x < 140 and 40 < y < 100.
      {0, 139, 60, true}, {0, 140, 60, false}, {0, 91, 60, true}, {0, 90, 60, false},
      {0, 115, 99, true}, {0, 115, 100, false}, {0, 115, 41, true}, {0, 115, 40, false},
      // Bombs (height 10): 95 < x < 135 and 65 < y < 105.
      {PICKUP_BOMBS, 134, 80, true}, {PICKUP_BOMBS, 135, 80, false},
      {PICKUP_BOMBS, 96, 80, true}, {PICKUP_BOMBS, 95, 80, false},
      {PICKUP_BOMBS, 115, 104, true}, {PICKUP_BOMBS, 115, 105, false},
      {PICKUP_BOMBS, 115, 66, true}, {PICKUP_BOMBS, 115, 65, false},
      // The height of each state's picture: y < 100 + H / 2.
      {2, 115, 105, true}, {2, 115, 106, false},                                  // explosion 2: 12
      {PICKUP_ENERGY, 115, 105, true}, {PICKUP_ENERGY, 115, 106, false},          // explosion 4: 12
      {PICKUP_SALT_SHOTS, 115, 102, true}, {PICKUP_SALT_SHOTS, 115, 103, false},  // salt 1: 6
      {PICKUP_MISSILES, 115, 102, true}, {PICKUP_MISSILES, 115, 103, false},      // missile: 6
      {PICKUP_SCREEN_CLEAR, 115, 103, true}, {PICKUP_SCREEN_CLEAR, 115, 104, false},  // 8
      {PICKUP_ENERGY_REFILL, 115, 106, true}, {PICKUP_ENERGY_REFILL, 115, 107, false},  // 14
      {PICKUP_AMMO_REFILL, 115, 106, true}, {PICKUP_AMMO_REFILL, 115, 107, false},  // refill 1's
      {PICKUP_EXIT, 115, 110, false}, {PICKUP_JETS, 115, 110, false},             // pod: 20
      // Intangible: its frame (30).
      {OBJECT_INTANGIBLE, 115, 114, true}, {OBJECT_INTANGIBLE, 115, 115, false},
      {OBJECT_INTANGIBLE, 115, 56, true}, {OBJECT_INTANGIBLE, 115, 55, false},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " at " << c.ox << ", " << c.oy);
    stand(100, 60);
    // A live object needs hit points, as 0 would start its explosion, and 5 is enough to outlast
    // the contact. The other states are stepped with 0, as a dropped pick-up is.
    place(1, c.ox, c.oy, c.state == OBJECT_ALIVE ? 5 : 0, c.state);
    step(1);
    // The counter serves as the touch detector because it also rises for pick-ups and intangible
    // objects, which cost no energy.
    EXPECT_EQ(level().player.contact_counter, c.touches ? 1 : 0);
    free_slot(1);
  }
}

// --- The hurt ----------------------------------------------------------------------------------

struct DamageCase {
  int16_t difficulty;
  int16_t state;
  int16_t hit_points;
  int16_t loss;
};

// Both divisions drop their remainder, and the inner one comes first: at difficulty 3 with 30 hit
// points, 20 / 3 is 6, 30 / 6 is 5, and one more makes 6. Exact division would give 5. At
// difficulty 1, 19 hit points cost 1 and 20 cost 2, so the loss is worked out from the hit points
// the object had before the contact took its own toll.
TEST_F(ContactTest, ContactCostsHitPointsOver20OverTheDifficultyPlusOne) {
  const DamageCase cases[] = {
      {3, 0, 30, 6},  {1, 1, 0, 1},  {1, 0, 19, 1}, {1, 0, 20, 2}, {2, 0, 25, 3},
      {4, 0, 24, 5},  {5, 0, 19, 5}, {3, 0, 1, 1},
      // A damaged record's difficulty divides as 1..5.
      {0, 0, 30, 2},  {9, 0, 30, 8}, {-4, 0, 30, 2},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " hp " << c.hit_points);
    stand(100, 60);
    level().record.difficulty = c.difficulty;
    level().record.energy = 100;
    // A live object from its top, an exploding one around its centre.
    place(1, 115, c.state == OBJECT_ALIVE ? 60 : 85, c.hit_points, c.state);
    step(1);
    EXPECT_EQ(level().player.contact_counter, 1);
    EXPECT_EQ(level().record.energy, 100 - c.loss);
    free_slot(1);
  }
}

struct HurtCase {
  const char* what;
  int16_t px, py;
  int16_t ox, oy;
  // 0 makes the step the first frame of contact, which plays the sound and takes the first hit
  // pose; a higher value makes it a later, silent frame.
  int16_t counter_before;
  int16_t px_after, py_after, facing_after, pose_after;
  double sound;
};

// The push is 15 pixels: from x = 100 he goes to 85 or 115. The direction turns between an object
// at 104 and one at 105. The result is then held in the window: 35 - 15 = 20 becomes 30, and 250 +
// 15 = 265 becomes 260, where his 30 columns still fit. At y = 130 he is lifted to 118, which puts
// his feet at 168.
TEST_F(ContactTest, AHurtPlayerIsKnockedAwayTurnedTowardTheObjectAndKeptInTheWindow) {
  const HurtCase cases[] = {
      {"object at his middle: pushed left", 100, 60, 105, 60, 0, 85, 60, 2, POSE_HIT_1,
       tenths("sf69a")},
      {"object left of it: pushed right", 100, 60, 104, 60, 0, 115, 60, -2, POSE_HIT_1,
       tenths("sf69a")},
      {"a later frame of contact", 100, 60, 104, 60, 1, 115, 60, -2, POSE_HIT_2, 0},
      {"pushed past the left", 35, 60, 60, 60, 0, 30, 60, 2, POSE_HIT_1, tenths("sf69a")},
      {"pushed past the right", 250, 60, 245, 60, 0, 260, 60, -2, POSE_HIT_1, tenths("sf69a")},
      {"feet below bottom - 2", 100, 130, 104, 130, 0, 115, 118, -2, POSE_HIT_1, tenths("sf69a")},
  };
  for (const HurtCase& c : cases) {
    SCOPED_TRACE(c.what);
    stand(c.px, c.py);
    PlayerState& p = level().player;
    p.contact_counter = c.counter_before;
    // Non-zero phases, so that the zeros checked after the step prove that a hurt breaks off both
    // a crouch and a shot.
    p.crouch_phase = 3;
    p.fire_phase = 2;
    place(1, c.ox, c.oy, 5);
    const double heard = sound_tenths([] { step(1); });
    EXPECT_EQ(p.contact_counter, c.counter_before + 1);
    EXPECT_EQ(p.x, c.px_after);
    EXPECT_EQ(p.y, c.py_after);
    EXPECT_EQ(p.facing, c.facing_after);
    EXPECT_EQ(p.pose, c.pose_after);
    EXPECT_EQ(p.crouch_phase, 0);
    EXPECT_EQ(p.fire_phase, 0);
    EXPECT_NEAR(heard, c.sound, 0.3);
    free_slot(1);
  }
}

// Slot 2 is the first touch and pushes the player to x = 85. From there he still reaches objects
// between 75 and 125, so slot 3 at 115 touches him too and counts as the second frame, without a
// sound. Slot 4 lies far off and sets the counter back to 0, but the hit pose stays.
TEST_F(ContactTest, OneCounterForAllSlotsCountsTouchesInARowAndAnUntouchedActiveSlotResetsIt) {
  place(1, 115, 60, 5).active = 0;  // inactive: never tested, though it lies on the player
  place(2, 115, 60, 5);
  place(3, 115, 60, 5);
  place(4, 250, 60, 5);
  const int16_t counters[4] = {0, 1, 2, 0};
  const int16_t poses[4] = {POSE_STAND, POSE_HIT_1, POSE_HIT_2, POSE_HIT_2};
  const double heard = sound_tenths([&] {
    for (int s = 1; s <= 4; ++s) {
      step(s);
      EXPECT_EQ(level().player.contact_counter, counters[s - 1]) << "slot " << s;
      EXPECT_EQ(level().player.pose, poses[s - 1]) << "slot " << s;
    }
  });
  EXPECT_EQ(level().record.energy, 98);  // each touching slot costs its own
  EXPECT_NEAR(heard, tenths("sf69a"), 0.3);
}

TEST_F(ContactTest, AnIntangibleObjectNeverHurtsYetKeepsTheCounterCounting) {
  // For this state y = 60 is the centre of the picture, within the 55 to 115 that touch, so each
  // of the three steps is a real contact.
  place(1, 115, 60, 5, OBJECT_INTANGIBLE);
  for (int16_t frame = 1; frame <= 3; ++frame) {
    step(1);
    EXPECT_EQ(level().player.contact_counter, frame);
  }
  EXPECT_EQ(level().record.energy, 100);
  EXPECT_EQ(level().player.pose, POSE_STAND);
  EXPECT_EQ(level().player.x, 100);
  EXPECT_EQ(level().objects[1].active, 1);
}

TEST_F(ContactTest, ContactThatLeavesEnergyAtExactlyZeroLeavesTheBarAndThePlayerAlive) {
  struct Case {
    int16_t energy_before;
    int16_t energy_after;
    bool bar_redrawn;
  };
  for (const Case c : {Case{3, 0, false}, Case{4, 1, true}}) {
    SCOPED_TRACE(c.energy_before);
    stand(100, 60);
    // Covers rows 4 to 7, where the energy bar lies, so that an untouched bar can be told from one
    // drawn again.
    std::memset(pc::vga_memory() + 4 * 320, SCREEN_FILL, 320 * 4);
    level().record.energy = c.energy_before;
    place(1, 115, 60, 40);  // 40 / 20 + 1 = 3
    step(1);                // returns: no death
    EXPECT_EQ(level().record.energy, c.energy_after);
    // Bar lengths are rounded down to an even number, so energy 1 draws a bar of length 0. A
    // redrawn bar thus reads 0 at its left end as well as at its right.
    EXPECT_EQ(screen(35, 4), c.bar_redrawn ? 0 : SCREEN_FILL);
    EXPECT_EQ(screen(286, 7), c.bar_redrawn ? 0 : SCREEN_FILL);
    free_slot(1);
  }
}

// --- Explosions and drops ----------------------------------------------------------------------

TEST_F(ContactTest, AnObjectWithOneHitPointDiesOnTheFirstFrameOfContactAndExplodesAtOnce) {
  LevelObject& o = place(1, 115, 60, 1);
  // "sf69a" first, then the death waits for it and starts "sf36l".
  const double heard = sound_tenths([] { step(1); });
  EXPECT_NEAR(heard, tenths("sf69a") + tenths("sf36l"), 0.3);
  EXPECT_EQ(o.hit_points, 0);
  EXPECT_EQ(o.state, 1);
  // Death changes the meaning of y from the top of the frame to the centre of the picture: 60 + 30
  // / 2 = 75. The explosion and the pick-up after it are both placed around that point.
  EXPECT_EQ(o.y, 60 + FRAME1_H / 2);
  EXPECT_EQ(work(115 - EXP_W / 2 + 2, 75 - EXP_H / 2 + 1), EXPLOSION + 1);
  EXPECT_EQ(count(FRAME + 1), 0);
}

struct DropRun {
  // The raw value of the generator, which the drop scales to 0 to 100: 0 gives r = 0 and 32767
  // gives r = 100.
  int rand_value;  // the drop's random number
  int16_t pickup;
  int16_t at_x;  // where the pick-up's left half or mirrored right half shows
  uint8_t colour;
};

TEST_F(ContactTest, AKilledObjectShowsExplosions1To3ThenItsPickUpFromTheFourthFrame) {
  const DropRun runs[] = {
      // r = 0 with no weapon: the energy refill, never mirrored.
      {0, PICKUP_ENERGY_REFILL, 200 - REFILL1_W / 2 + 2, REFILL + 1},
      // r = 100: energy, explosion image 4, mirrored by the object's facing.
      {32767, PICKUP_ENERGY, 200 - EXP_W / 2 + 2, (EXPLOSION + 4) | MIRROR_BIT},
  };
  for (const DropRun& run : runs) {
    SCOPED_TRACE(run.pickup);
    // Far from the player and already at 0 hit points, so the first step starts the explosion
    // without any contact or hurt sound.
    LevelObject& o = place(1, 200, 60, 0);
    o.facing = -2;
    const double heard = sound_tenths([] {
      clear_work();
      step(1);
    });
    EXPECT_NEAR(heard, tenths("sf36l"), 0.3);
    EXPECT_EQ(o.y, 75);  // from now on the centre of the picture
    for (int16_t frame = 1; frame <= 3; ++frame) {
      SCOPED_TRACE(frame);
      if (frame > 1) {
        clear_work();
        // The drop is drawn in the step that shows the third explosion, so the seed has to be set
        // just before that step. The state is the pick-up's as soon as the step returns, while its
        // picture first shows one step later.
        if (frame == 3) dos::srand(seed_for(run.rand_value));
        step(1);
      }
      // The test pictures carry MIRROR_BIT in their right half. Finding it on the left side means
      // the picture was drawn mirrored, as facing -2 asks.
      EXPECT_EQ(work(200 - EXP_W / 2 + 2, 75 - EXP_H / 2 + 1), (EXPLOSION + frame) | MIRROR_BIT);
    }
    EXPECT_EQ(o.state, run.pickup);
    EXPECT_EQ(o.hit_points, 0);
    clear_work();
    step(1);
    EXPECT_EQ(o.state, run.pickup);
    EXPECT_EQ(work(run.at_x, 75 - 5), run.colour);
    free_slot(1);
  }
}

struct DropCase {
  int16_t r;
  int16_t screen_clear, bombs, salt, missiles;  // owned
  int16_t pickup;
};

// The rows overlap at the low end, so their order decides: the screen clear below 2, the
// ammunition refill below 3 and the energy refill below 7. With everything owned, r = 1 fits all
// three and gives the screen clear. A row whose weapon is not owned is passed over, which is why r
// = 7 gives missiles to their owner and plain energy to others.
TEST_F(ContactTest, TheDropTableTakesTheFirstMatchingRow) {
  const DropCase cases[] = {
      {0, 1, 0, 0, 0, PICKUP_SCREEN_CLEAR},  {1, 1, 1, 1, 1, PICKUP_SCREEN_CLEAR},
      {2, 1, 0, 0, 0, PICKUP_ENERGY_REFILL}, {1, 0, 1, 0, 0, PICKUP_AMMO_REFILL},
      {2, 0, 0, 0, 1, PICKUP_AMMO_REFILL},   {2, 0, 0, 0, 0, PICKUP_ENERGY_REFILL},
      {3, 0, 1, 1, 1, PICKUP_ENERGY_REFILL}, {6, 0, 0, 0, 0, PICKUP_ENERGY_REFILL},
      {7, 0, 0, 0, 0, PICKUP_ENERGY},        {7, 0, 0, 0, 1, PICKUP_MISSILES},
      {14, 0, 1, 1, 1, PICKUP_MISSILES},     {15, 0, 0, 0, 1, PICKUP_ENERGY},
      {15, 0, 1, 0, 1, PICKUP_BOMBS},        {29, 0, 1, 0, 0, PICKUP_BOMBS},
      {30, 0, 1, 0, 0, PICKUP_ENERGY},       {30, 0, 1, 1, 0, PICKUP_SALT_SHOTS},
      {49, 0, 0, 1, 0, PICKUP_SALT_SHOTS},   {50, 1, 1, 1, 1, PICKUP_ENERGY},
      {100, 1, 1, 1, 1, PICKUP_ENERGY},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " owned " << c.screen_clear << c.bombs
                                    << c.salt << c.missiles);
    ProgressRecord& r = level().record;
    r.has_screen_clear = c.screen_clear, r.has_bombs = c.bombs, r.has_salt_gun = c.salt;
    r.has_missiles = c.missiles;
    EXPECT_EQ(pickup_for_drop(c.r), c.pickup);
  }
}

// The drop table by edition: the 16-colour one has no refills, gives the screen clear below 3
// when it is owned and the ammunition whether its weapon is owned or not.
TEST_F(ContactTest, TheDropTableByEdition) {
  struct Case {
    game::Edition edition;
    DropCase drop;
  };
  constexpr game::Edition VGA = game::Edition::VGA, EGA = game::Edition::EGA;
  // The editions already part at r = 2 with the screen clear owned: one gives an energy refill,
  // the other the screen clear.
  const Case cases[] = {
      {VGA, {2, 1, 0, 0, 0, PICKUP_ENERGY_REFILL}}, {VGA, {0, 0, 0, 0, 0, PICKUP_ENERGY_REFILL}},
      {VGA, {14, 0, 0, 0, 0, PICKUP_ENERGY}},       {VGA, {1, 0, 1, 0, 0, PICKUP_AMMO_REFILL}},
      {EGA, {0, 1, 0, 0, 0, PICKUP_SCREEN_CLEAR}},  {EGA, {2, 1, 1, 1, 1, PICKUP_SCREEN_CLEAR}},
      {EGA, {3, 1, 0, 0, 0, PICKUP_MISSILES}},      {EGA, {0, 0, 0, 0, 0, PICKUP_MISSILES}},
      {EGA, {2, 0, 1, 1, 1, PICKUP_MISSILES}},      {EGA, {14, 0, 0, 0, 0, PICKUP_MISSILES}},
      {EGA, {15, 0, 0, 0, 0, PICKUP_BOMBS}},        {EGA, {29, 0, 0, 0, 1, PICKUP_BOMBS}},
      {EGA, {30, 0, 0, 0, 0, PICKUP_SALT_SHOTS}},   {EGA, {49, 0, 1, 0, 0, PICKUP_SALT_SHOTS}},
      {EGA, {50, 1, 1, 1, 1, PICKUP_ENERGY}},       {EGA, {100, 0, 0, 0, 0, PICKUP_ENERGY}},
  };
  for (const Case& e : cases) {
    const DropCase& c = e.drop;
    SCOPED_TRACE(testing::Message() << (e.edition == EGA ? "EGA" : "VGA") << " r " << c.r
                                    << " owned " << c.screen_clear << c.bombs << c.salt
                                    << c.missiles);
    // Holds the edition for this pass of the loop, so the lookup below uses the table of the
    // case's own edition.
    testkit::EditionScope edition(e.edition);
    ProgressRecord& r = level().record;
    r.has_screen_clear = c.screen_clear, r.has_bombs = c.bombs, r.has_salt_gun = c.salt;
    r.has_missiles = c.missiles;
    EXPECT_EQ(pickup_for_drop(c.r), c.pickup);
  }
}

// The pick-up kinds by edition: the 16-colour edition has only 4 to 9; the jets, the refills
// and the bomb weapon are taken away there and give nothing, with no sound and no message (a
// waiting key stays waiting).
TEST_F(ContactTest, ThePickUpKindsByEdition) {
  struct Case {
    game::Edition edition;
    int16_t state;
    bool gives;
  };
  constexpr game::Edition VGA = game::Edition::VGA, EGA = game::Edition::EGA;
  const Case cases[] = {
      {VGA, PICKUP_JETS, true},          {VGA, PICKUP_ENERGY_REFILL, true},
      {VGA, PICKUP_AMMO_REFILL, true},   {VGA, PICKUP_BOMB_WEAPON, true},
      {EGA, PICKUP_ENERGY, true},        {EGA, PICKUP_SALT_SHOTS, true},
      {EGA, PICKUP_BOMBS, true},         {EGA, PICKUP_MISSILES, true},
      {EGA, PICKUP_SCREEN_CLEAR, true},  {EGA, PICKUP_JETS, false},
      {EGA, PICKUP_ENERGY_REFILL, false}, {EGA, PICKUP_AMMO_REFILL, false},
      {EGA, PICKUP_BOMB_WEAPON, false},
  };
  ASSERT_TRUE(imagelib::write_library(
      file("misc.kvd"),
      {engine_test::picture_entry("bmpic.pcx", 22, 12, [](int, int) { return 0x99; })}));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edition == EGA ? "EGA" : "VGA") << " state "
                                    << c.state);
    testkit::EditionScope edition(c.edition);
    bios::set_video_mode(0x13);
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    while (pc::key_available()) pc::key_pop();
    stand(100, 60);
    ProgressRecord& r = level().record;
    r = {};
    r.energy = 50, r.energy_max = 100, r.difficulty = 1;
    // Energy and counts are below their limits, so whatever a pick-up gives shows as a change in
    // the record.
    r.bombs = r.salt_shots = r.missiles = 10;
    // The ammunition refill gives nothing unless a weapon is owned. The bomb weapon is still seen
    // to give something, as it also raises the count of bombs.
    r.has_bombs = 1;
    const ProgressRecord before = r;
    ASSERT_TRUE(pc::key_push(0x1E61));  // for a message's key wait
    // As a drop (0 hit points) or, the jets and the bomb weapon, placed by the world (1).
    const bool placed = c.state == PICKUP_JETS || c.state == PICKUP_BOMB_WEAPON;
    // A placed pick-up is measured with a picture 20 high, so it touches while y < 100 + 20 / 2;
    // 109 is the last row that does.
    LevelObject& o = placed ? place(1, 115, 109, 1, c.state) : place(1, 115, 85, 0, c.state);
    const double heard = sound_tenths([] { step(1); });
    EXPECT_EQ(o.active, 0);
    std::vector<uint8_t> a(game::PROGRESS_RECORD_SIZE), b(game::PROGRESS_RECORD_SIZE);
    game::record_to_bytes(before, a.data());
    game::record_to_bytes(r, b.data());
    // The records are compared as saved bytes, so a change in any saved field counts, not just in
    // the one the pick-up is named after.
    EXPECT_EQ(a != b, c.gives);
    EXPECT_EQ(heard > 0.5, c.gives);
    if (!c.gives) {
      EXPECT_TRUE(pc::key_available());
      int differing = 0;
      for (int i = 0; i < 64000; ++i) differing += pc::vga_memory()[i] != SCREEN_FILL;
      EXPECT_EQ(differing, 0);
    }
    free_slot(1);
  }
  while (pc::key_available()) pc::key_pop();
}

// Below zero does not simply mean dead. An active slot at -2 is freed without being drawn, while
// one at -1 stays and is drawn as usual. Zero starts the explosion whether the slot is active or
// not, so a freed slot is left with 1.
TEST_F(ContactTest, SlotsAtMinusTwoAreFreedAndInactiveSlotsAtZeroStillExplode) {
  LevelObject& gone = place(1, 200, 60, -2);
  step(1);
  EXPECT_EQ(gone.active, 0);
  EXPECT_EQ(gone.state, 0);
  EXPECT_EQ(gone.hit_points, 1);
  EXPECT_EQ(count(FRAME + 1), 0);

  LevelObject& kept = place(2, 200, 60, -1);
  step(2);
  EXPECT_EQ(kept.active, 1);
  EXPECT_EQ(kept.hit_points, -1);
  EXPECT_GT(count(FRAME + 1), 0);  // drawn with its frame

  clear_work();
  LevelObject& idle = place(3, 200, 60, -7);
  idle.active = 0;
  step(3);
  EXPECT_EQ(idle.hit_points, -7);
  EXPECT_EQ(count(FRAME + 1), 0);

  LevelObject& dead = place(4, 200, 60, 0);
  dead.active = 0;
  step(4);
  EXPECT_EQ(dead.state, 1);
  EXPECT_GT(count(EXPLOSION + 1), 0);
}

TEST_F(ContactTest, DrawObjectCentresTheFrameOnXFromItsTopAndMirrorsItWhenFacingLeft) {
  for (const int16_t facing : {2, -2, 0}) {
    SCOPED_TRACE(facing);
    clear_work();
    LevelObject& o = place(1, 200, 60, 5);
    o.facing = facing;
    step(1);
    // Facing 0 counts as left: the frame is drawn unmirrored only when facing is above 0.
    const uint8_t left = facing > 0 ? FRAME + 1 : (FRAME + 1) | MIRROR_BIT;
    EXPECT_EQ(work(200 - FRAME1_W / 2 + 2, 60), left);
    EXPECT_EQ(work(200 - FRAME1_W / 2 + 2, 59), 0);
    EXPECT_EQ(work(200 - FRAME1_W / 2 + 2, 60 + FRAME1_H - 1), left);
    EXPECT_EQ(work(200 - FRAME1_W / 2 + 2, 60 + FRAME1_H), 0);
    EXPECT_EQ(work(200 - FRAME1_W / 2 - 1, 70), 0);
  }
  clear_work();
  place(1, 200, 60, 5).active = 0;
  step(1);
  EXPECT_EQ(count(FRAME + 1), 0);
}

// --- Pick-ups ----------------------------------------------------------------------------------

struct PickupCase {
  const char* what;
  int16_t state;
  int16_t difficulty;
  // The record field the pick-up changes, held as a member pointer so that one loop can set and
  // check a different field for each case.
  int16_t ProgressRecord::*field;
  int16_t before, after;
  double sound;  // tenths of a second of samples started, one after another
  // Weapons owned. They matter to the ammunition refill, which fills only what has a weapon;
  // single bombs, salt shots and missiles are counted without one.
  int16_t has_bombs = 0, has_salt = 0, has_missiles = 0;
};

TEST_F(ContactTest, EachPickUpHasItsEffectAndSoundsAndIsThenFreed) {
  using R = ProgressRecord;
  // Gains stop at the limit: energy at energy_max, so 98 ends at 100, and ammunition at 75, so 74
  // salt shots gain just one. A refill starts its sound once for each step of filling: 25 bombs
  // take three steps, 5 missiles take one. The energy refill sounds once even when there is
  // nothing left to fill.
  const PickupCase cases[] = {
      {"energy", PICKUP_ENERGY, 2, &R::energy, 90, 94, tenths("sf33")},
      {"energy at the maximum", PICKUP_ENERGY, 3, &R::energy, 98, 100, tenths("sf33")},
      {"salt shots", PICKUP_SALT_SHOTS, 3, &R::salt_shots, 74, 75, tenths("sf9")},
      {"bombs, not owned", PICKUP_BOMBS, 3, &R::bombs, 10, 13, tenths("sf32a")},
      {"missiles", PICKUP_MISSILES, 1, &R::missiles, 0, 1, tenths("sf55a")},
      {"screen clear", PICKUP_SCREEN_CLEAR, 1, &R::screen_clear_charge, 0, 1, tenths("sf87a")},
      {"energy refill", PICKUP_ENERGY_REFILL, 1, &R::energy, 70, 100, 3 * tenths("sf33")},
      {"energy refill, full", PICKUP_ENERGY_REFILL, 1, &R::energy, 100, 100, tenths("sf33")},
      {"ammunition refill, missiles at 70", PICKUP_AMMO_REFILL, 1, &R::missiles, 70, 75,
       tenths("sf55a"), 0, 0, 1},
      {"ammunition refill, bombs at 50", PICKUP_AMMO_REFILL, 1, &R::bombs, 50, 75,
       3 * tenths("sf9"), 1, 0, 0},
      {"ammunition refill, salt at 70", PICKUP_AMMO_REFILL, 1, &R::salt_shots, 70, 75,
       tenths("sf32a"), 0, 1, 0},
      {"ammunition refill, nothing owned", PICKUP_AMMO_REFILL, 1, &R::bombs, 10, 10, 0},
  };
  for (const PickupCase& c : cases) {
    SCOPED_TRACE(c.what);
    stand(100, 60);
    std::memset(pc::vga_memory(), SCREEN_FILL, 64000);
    ProgressRecord& r = level().record;
    r = {};
    r.energy = 100, r.energy_max = 100, r.difficulty = c.difficulty;
    r.has_bombs = c.has_bombs, r.has_salt_gun = c.has_salt, r.has_missiles = c.has_missiles;
    // Set after the defaults above, because in the energy cases this replaces the 100 given there.
    r.*c.field = c.before;
    // Non-zero, so that the 0 checked after the step shows that taking a pick-up ends the player's
    // idling.
    level().player.idle_counter = 5;
    LevelObject& o = place(1, 115, 85, 0, c.state);
    const double heard = sound_tenths([] { step(1); });
    EXPECT_EQ(r.*c.field, c.after);
    EXPECT_NEAR(heard, c.sound, 0.3);
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(o.hit_points, 1);
    EXPECT_EQ(level().player.idle_counter, 0);
    EXPECT_EQ(level().player.contact_counter, 1);
    // The bar of what changed shows the new count.
    if (c.field == &R::energy) {
      // The bar is drawn in pairs of pixels, so an odd count loses one: 75 shows as 74 and 13 as
      // 12.
      EXPECT_EQ(run_on_screen(35, 4, 0x06), c.after / 2 * 2);
    }
    // With nothing owned the refill leaves the bombs at 10 and there is no new bar to measure.
    if (c.field == &R::bombs && c.after != c.before) {
      EXPECT_EQ(run_on_screen(35, 14, 0xFC), c.after / 2 * 2);
    }
    if (c.field == &R::salt_shots) {
      EXPECT_EQ(run_on_screen(123, 14, 0x7D), c.after / 2 * 2);
    }
    if (c.field == &R::missiles && c.after > 1) {
      EXPECT_EQ(run_on_screen(210, 14, 0x9B), c.after / 2 * 2);
    }
    free_slot(1);
  }
}

struct MessageCase {
  int16_t state;
  const char* text;
  int16_t ProgressRecord::*owned;
};

TEST_F(ContactTest, TheJetsAndTheBombWeaponPrintTheirMessageAndWaitForAKey) {
  // The bombs icon for the bomb weapon, from "./misc.kvd".
  ASSERT_TRUE(imagelib::write_library(
      file("misc.kvd"),
      {engine_test::picture_entry("bmpic.pcx", 22, 12, [](int, int) { return 0x99; })}));
  const MessageCase cases[] = {
      {PICKUP_JETS, " Tarso Reflex Jets ", &ProgressRecord::has_jets},
      {PICKUP_BOMB_WEAPON, " Delay Explosives ", &ProgressRecord::has_bombs}};
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.text);
    // What the message looks like printed at column 12, row 12.
    bios::set_video_mode(0x13);
    con::goto_xy(12, 12);
    con::put_string(c.text);
    const std::vector<uint8_t> expected(pc::vga_memory(), pc::vga_memory() + 64000);
    // Setting the mode again clears the screen, so the step draws on the same blank ground as the
    // expected picture.
    bios::set_video_mode(0x13);

    stand(100, 60);
    level().record.bombs = 3;
    // The key has to be waiting before the step, since the message does not return without one.
    // The check after the step that no key is left shows that the message took it.
    ASSERT_TRUE(pc::key_push(0x1E61));  // 'a'
    // Placed by the world with one hit point: counted with the exit picture's height.
    place(1, 115, 109, 1, c.state);
    const double heard = sound_tenths([] { step(1); });
    EXPECT_NEAR(heard, tenths("sf11b"), 0.3);
    EXPECT_FALSE(pc::key_available());
    EXPECT_EQ(level().record.*c.owned, 1);
    EXPECT_EQ(level().objects[1].active, 0);
    int differing = 0;
    for (int i = 0; i < 64000; ++i) {
      // The icon is 22 x 12 with its corner at (89, 175), so it covers x 89 to 110 and y 175 to
      // 186. It is not part of the expected text screen; its two opposite corners are checked
      // below.
      if (c.state == PICKUP_BOMB_WEAPON && i / 320 >= 175 && i / 320 < 187 && i % 320 >= 89 &&
          i % 320 < 111)
        continue;  // the icon
      differing += pc::vga_memory()[i] != expected[i];
    }
    EXPECT_EQ(differing, 0);
    if (c.state == PICKUP_BOMB_WEAPON) {
      // The weapon brings its own supply: the 3 bombs held before become 20.
      EXPECT_EQ(level().record.bombs, 20);
      EXPECT_EQ(screen(89, 175), 0x99);
      EXPECT_EQ(screen(110, 186), 0x99);
    } else {
      EXPECT_EQ(level().record.bombs, 3);
    }
    free_slot(1);
  }
}

}  // namespace
}  // namespace weapons_test
