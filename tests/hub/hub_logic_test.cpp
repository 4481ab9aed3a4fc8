// The hub's modules in this process (a private virtual-clock machine, the hub's data copied
// into a scratch directory): the command line, the keys and the demo letters, steering and its
// limits, the energy rule, the hazards' hit times, the passing stars, the demo limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <cstdio>

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/progress_record.h"
#include "common/random_numbers.h"
#include "common/services.h"
#include "format/gxl_library.h"
#include "format/image_library.h"
#include "hub/console.h"
#include "hub/hazards.h"
#include "hub/hub_main.h"
#include "hub/hub_state.h"
#include "hub/starfield.h"
#include "platform/dos/console.h"
#include "platform/dos/keys.h"
#include "platform/dos/memory.h"
#include "platform/dos/timing.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "tests/support/test_support.h"

namespace {

using hub::hub;

// Fixture for the tests that need loaded pictures and sounds. A test starts in a scratch directory
// of its own with a reset hub, energy 100 of 100 and difficulty 1, but with no hazard pictures: a
// test that wants hazards calls stage() first.
class HubLogic : public ::testing::Test {
 protected:
  // The machine is started once for the whole suite, so queued keys and a playing sample would
  // carry over from one test to the next; TearDown clears both.
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void SetUp() override {
    // The old directory must be noted before the chdir below, because TearDown goes back to it.
    ASSERT_NE(getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    scratch_ = std::make_unique<testkit::ScratchDir>();
    for (const char* f : {"bridge.kvd", "insts.kvd", "astroids.kvd", "pods.kvd", "elecp.kvd", "regn.kvd", "hit", "sf34", "sf13"})
      testkit::copy_from_game(f, scratch_->path());
    // The loads below use bare names and "./" paths, so they find the copied files only once the
    // scratch directory is the current one.
    ASSERT_EQ(chdir(scratch_->path().c_str()), 0);
    hub::reset_hub();
    hub::HubState& h = hub();
    h.work_buffer = hub::load_fixed_image("./bridge.kvd", "blankv.pcx", 320, 200);
    hub::reset_hub_state();
    h.samples[hub::SAMPLE_HIT] = svc::load_whole_file("hit");
    h.samples[hub::SAMPLE_LASER] = svc::load_whole_file("sf34");
    h.samples[hub::SAMPLE_HUM] = svc::load_whole_file("sf13");
    h.record.energy = h.record.energy_max = 100;
    h.record.difficulty = 1;
    hub::load_star_images();
    hub::load_console_images();
  }
  void TearDown() override {
    // The wait comes before free_hub_samples, so that no sample is still playing from a buffer
    // that is being released.
    svc::wait_sample_end();
    while (pc::key_available()) pc::key_pop();
    hub::free_hub_samples();
    hub::free_hub_images_and_write_progress();  // svc::demo_mode below keeps the file out
    // Going back comes after the hub's own shutdown, so a file written there would land in the
    // scratch directory, and before scratch_ is destroyed with the fixture, so the process does
    // not stand in a directory that is going away.
    ASSERT_EQ(chdir(old_cwd_), 0);
  }
  // Puts the hub on a stage as its table row describes it and loads the hazard pictures if the row
  // has some. A test that calls this more than once frees the previous stage's pictures first, as
  // the hit-time test does.
  void stage(int16_t s) {
    hub().stage = s;
    hub::apply_stage_row();
    if (hub().hazard_image_count > 0) hub::load_hazard_images();
  }
  char old_cwd_[4096] = {};
  std::unique_ptr<testkit::ScratchDir> scratch_;
};

TEST(HubArguments, StageArmedAndDemoFromTheFirstCharacters) {
  struct Case {
    std::vector<std::string> args;
    int16_t stage, armed, demo;
  };
  // The first character of an argument decides: "5x" is stage 5 and "demo" counts as "d", while
  // "D" does not. A first argument that names no stage of the table, such as "9" or "x", gives
  // stage 0. The demo letter counts only as the third argument, so a lone "d" is just an unusable
  // stage.
  const std::vector<Case> cases = {
      {{}, 0, 0, 0},          {{""}, 0, 0, 0},           {{"", ""}, 0, 0, 0},
      {{"0", "1"}, 0, 1, 0},  {{"9", "1"}, 0, 1, 0},     {{"x"}, 0, 0, 0},
      {{"5x", "1"}, 5, 1, 0}, {{"3", "1", "d"}, 3, 1, 1}, {{"3", "1", "D"}, 3, 1, 0},
      {{"d"}, 0, 0, 0},       {{"1", "0", "demo"}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = c.args;
    // The program name goes in before the pointers are taken: an insert moves the strings and
    // would leave earlier pointers in argv dangling.
    storage.insert(storage.begin(), "oru.ovl");
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    hub::reset_hub();
    hub::read_hub_arguments(static_cast<int>(storage.size()), argv.data());
    EXPECT_EQ(hub().stage, c.stage) << storage.size();
    EXPECT_EQ(hub().armed, c.armed);
    EXPECT_EQ(svc::demo_mode, c.demo);
  }
}

// The index is the stage, 0 to 5. The demo limit is below the arrival frame in all six rows (stage
// 2: 500 against 1500), so the demo shortens whichever flight it is given.
TEST(HubStageTable, RowsGiveTheCodesAndFramesOfEachFlight) {
  const int16_t codes[] = {2, 5, 7, 10, 13, 15};
  const int16_t arrival[] = {500, 500, 1500, 200, 1000, 2000};
  const int16_t demo[] = {300, 300, 500, 100, 500, 500};
  for (int16_t s = 0; s < hub::HUB_STAGE_COUNT; ++s) {
    EXPECT_EQ(hub::hub_stage_entry(s).next_stage_code, codes[s]);
    EXPECT_EQ(hub::hub_stage_entry(s).arrival_frame, arrival[s]);
    EXPECT_EQ(hub::hub_stage_entry(s).demo_limit, demo[s]);
  }
}

TEST_F(HubLogic, SteeringMovesTheAimPointAndTurnRatesUpToTheirLimits) {
  for (int n = 1; n <= 10; ++n) {
    // One press moves the aim point 4 columns, so ten from 165 would reach 205; the limit holds it
    // at 195. The turn rate has the opposite sign to the steering and is already at its limit of
    // -12 by the sixth press.
    hub::steer_right();
    if (n == 6) {
      EXPECT_EQ(hub().turn_x, -12);
    }
  }
  EXPECT_EQ(hub().turn_x, -12);
  EXPECT_EQ(hub().aim_x, 195);
  // Twenty presses are more than the way across needs: from 195 to 135 is 60 columns, or 15
  // presses of 4. The surplus shows that the limits hold.
  for (int n = 0; n < 20; ++n) hub::steer_left();
  EXPECT_EQ(hub().turn_x, 12);
  EXPECT_EQ(hub().aim_x, 135);
  // Steering up raises aim_y, which is downward on the screen. The aim point stays in rows 70 to
  // 100, 15 either side of its start at 85.
  for (int n = 0; n < 20; ++n) hub::steer_up();
  EXPECT_EQ(hub().turn_y, -6);
  EXPECT_EQ(hub().aim_y, 100);
  for (int n = 0; n < 20; ++n) hub::steer_down();
  EXPECT_EQ(hub().turn_y, 6);
  EXPECT_EQ(hub().aim_y, 70);
}

TEST_F(HubLogic, KeysAndDemoLettersSteerFireAndQuit) {
  hub().armed = 1;
  struct Case {
    uint8_t raw_key, second_byte, demo_key;
    int16_t aim_x, aim_y, fire, stage_code, done;
  };
  // The aim columns are absolute and count from the start point (165, 85): one press is 4 columns
  // or 2 rows. F10 is the one row that ends the flight, with stage code 99; the plain 'a' changes
  // nothing.
  const std::vector<Case> cases = {
      {0, dos::SCAN_RIGHT, 0, 169, 85, 0, 0, 0},
      {0, dos::SCAN_UP, 0, 165, 87, 0, 0, 0},
      {0, 0, 'D', 165, 87, 0, 0, 0},    // "D" steers up
      {0, 0, 'U', 165, 83, 0, 0, 0},    // "U" steers down
      {0, 0, 'L', 161, 85, 0, 0, 0},
      {0, 0, 'F', 165, 85, 1, 0, 0},
      {' ', 0, 0, 165, 85, 1, 0, 0},
      {0, 32, 0, 165, 85, 1, 0, 0},     // an extended key with scan code 32 fires too
      {0, dos::SCAN_F10, 0, 165, 85, 0, 99, 1},
      {'a', 0, 0, 165, 85, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.raw_key) << "/" << int(c.second_byte) << "/" << c.demo_key);
    // Called here for its side effect: it puts the aim point back to (165, 85). Nothing else in
    // the loop does so, and without it the steps of earlier rows would add up.
    hub::load_star_images();
    hub().fire_flag = hub().bolt_frame = 0;
    hub().hub_done = 0;
    hub().record.stage_code = 0;
    // The dispatcher fetches the scan code itself, so it must still be in the queue when raw_key
    // is 0. Rows with a demo letter also have raw_key 0 but queue nothing, because there the
    // letter takes the key's place.
    if (c.raw_key == 0 && c.demo_key == 0) {  // an extended key: its 0 read, its scan code waiting
      ASSERT_TRUE(pc::key_push(dos::key_word(c.second_byte, 0)));
      ASSERT_EQ(con::read_key(), 0);
    }
    hub().raw_key = c.raw_key;
    hub().demo_key = c.demo_key;
    hub::dispatch_hub_key();
    EXPECT_EQ(hub().aim_x, c.aim_x);
    EXPECT_EQ(hub().aim_y, c.aim_y);
    EXPECT_EQ(hub().fire_flag, c.fire);
    EXPECT_EQ(hub().record.stage_code, c.stage_code);
    EXPECT_EQ(hub().hub_done, c.done);
  }
}

TEST_F(HubLogic, SpaceDoesNothingUnarmedOrWhileTheBoltsFly) {
  hub().armed = 0;
  hub().raw_key = ' ';
  hub::dispatch_hub_key();
  EXPECT_EQ(hub().fire_flag, 0);
  hub().armed = 1;
  // A burst in mid-flight: a second shot would show as bolt_frame starting over instead of staying
  // at 4.
  hub().fire_flag = 1;
  hub().bolt_frame = 4;
  hub().raw_key = ' ';
  hub::dispatch_hub_key();
  EXPECT_EQ(hub().bolt_frame, 4) << "no second burst";
  // The bolts fly eleven frames and then the key is free again.
  for (int n = 5; n <= 11; ++n) hub::animate_laser_bolts();
  // Seven calls have taken the frame from 4 to 11 and the burst still counts as flying; it is the
  // call after frame 11 that clears both the flag and the frame.
  EXPECT_EQ(hub().fire_flag, 1);
  hub::animate_laser_bolts();
  EXPECT_EQ(hub().fire_flag, 0);
  EXPECT_EQ(hub().bolt_frame, 0);
}

TEST_F(HubLogic, AnEmptiedShieldCostsFiveEnergyAndUsedUpEnergyEndsTheFlight) {
  struct Case {
    int16_t energy, shield;
    int16_t energy_after, shield_after, done;
  };
  // The cost is 5 however far the shield is below 0, and the shield is refilled to 10. If the
  // energy would end at 0 or less, as 5 - 5 and 2 - 5 do, the flight ends instead: energy goes
  // back to 100 and the shield keeps its negative value.
  const std::vector<Case> cases = {
      {100, 0, 100, 0, 0},   // empty but not below 0: nothing happens
      {100, -1, 95, 10, 0},  {7, -1, 2, 10, 0},  {2, -1, 100, -1, 1},
      {5, -3, 100, -3, 1},
  };
  for (const Case& c : cases) {
    hub().record.energy = c.energy;
    hub().record.energy_max = 100;
    hub().shield = c.shield;
    hub().hub_done = 0;
    hub::update_shield_gauge();
    EXPECT_EQ(hub().record.energy, c.energy_after) << c.energy;
    EXPECT_EQ(hub().shield, c.shield_after) << c.energy;
    EXPECT_EQ(hub().hub_done, c.done) << c.energy;
  }
}

TEST_F(HubLogic, UnshotHazardsHitAfterTheirSequences) {
  struct Case {
    int16_t stage;
    int frames;
    int16_t damage;
  };
  // Asteroids 25 frames after they start, pods 45, discharges 125, swoopers 28 at double damage.
  const std::vector<Case> cases = {{2, 25, 3}, {4, 45, 3}, {1, 125, 3}, {5, 28, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // stage() loads a new set of pictures, so the set of the row before is released first.
    hub::free_hazard_images();
    stage(c.stage);
    hub().record.difficulty = 3;
    hub().shield = 10;
    hub().hazard_slot_count = 1;
    hub().hazard_active[1] = 0;
    // start_hazard draws on the random numbers; a fixed seed makes the run repeatable, and the
    // position and speed it chose are then overwritten.
    dos::srand(7);
    hub::start_hazard(1);
    hub().hazard_x[1] = 170;  // stays in the view
    hub().hazard_y[1] = 90;
    hub().hazard_dx[1] = hub().hazard_dy[1] = 0;
    int hit_frame = 0;
    // The bound of 200 lies above the longest sequence, 125 frames. A hazard that never hits
    // leaves hit_frame at 0 and fails the comparison instead of looping for ever.
    for (int frame = 1; frame <= 200 && hit_frame == 0; ++frame) {
      hub::fly_hazard(1);
      // The hit is seen only through the shield: it starts at 10 and drops to 7, or to 4 for the
      // swoopers of stage 5.
      if (hub().shield != 10) hit_frame = frame;
    }
    EXPECT_EQ(hit_frame, c.frames);
    EXPECT_EQ(hub().shield, 10 - c.damage);
  }
}

TEST_F(HubLogic, AHazardInsideTheSightsExplodesOnTheLastBoltFrames) {
  stage(2);
  hub().hazard_slot_count = 1;
  hub::start_hazard(1);
  // 21 columns off is within the bound of 22 tried next, so only the bolt frame can be the reason
  // for this miss.
  hub().hazard_x[1] = static_cast<int16_t>(hub().aim_x + 21);
  hub().hazard_y[1] = hub().aim_y;
  hub().hazard_dx[1] = hub().hazard_dy[1] = 0;
  hub().bolt_frame = 8;
  hub::update_hazards();
  EXPECT_EQ(hub().hazard_explosion[1], 0) << "bolt frame 8 does not reach the sights";
  hub().hazard_x[1] = static_cast<int16_t>(hub().aim_x + 22);
  hub().bolt_frame = 9;
  hub::update_hazards();
  EXPECT_EQ(hub().hazard_explosion[1], 0) << "the bounds are strict";
  hub().hazard_x[1] = static_cast<int16_t>(hub().aim_x + 20);
  hub().bolt_frame = 10;
  hub::update_hazards();
  EXPECT_EQ(hub().hazard_explosion[1], 2) << "hit, and its first explosion picture drawn";
  // With no bolts flying, the explosion runs on by itself, one picture per update: five updates
  // take it from 2 to 7, and the next one frees the slot and sets the counter back to 0.
  hub().bolt_frame = 0;
  for (int n = 0; n < 5; ++n) hub::update_hazards();
  EXPECT_EQ(hub().hazard_explosion[1], 7);
  hub::update_hazards();
  EXPECT_EQ(hub().hazard_active[1], 0);
  EXPECT_EQ(hub().hazard_explosion[1], 0);
}

TEST_F(HubLogic, PassingStarsComeInOneAFrameAndDotsDriftOutward) {
  stage(1);  // up to ten passing stars
  for (int n = 1; n <= 12; ++n) {
    hub::update_starfield();
    EXPECT_EQ(hub().passing_star_count, std::min(n, 10));
  }
  // Without a turn rate only the outward drift is left. It grows with the distance from the
  // centre: column 300 moves by 4, while row 100 moves by 1. A dot exactly on the centre (160, 85)
  // goes left and up, so it does not stand still.
  hub().turn_x = hub().turn_y = 0;
  hub().dot_x[1] = 160;
  hub().dot_y[1] = 85;
  hub().dot_x[2] = 300;
  hub().dot_y[2] = 100;
  hub::move_and_draw_star_dots();
  EXPECT_EQ(hub().dot_x[1], 159);
  EXPECT_EQ(hub().dot_y[1], 84);
  EXPECT_EQ(hub().dot_x[2], 304);
  EXPECT_EQ(hub().dot_y[2], 101);
}

TEST_F(HubLogic, TheDemoLimitBringsTheApproachForward) {
  stage(3);
  svc::demo_mode = 1;
  // Stage 3 has a demo limit of 100 and arrives at frame 200. The hundredth step is still within
  // the limit; the one after it passes the limit, sets the arrival frame to 0 and restarts the
  // count.
  for (int n = 1; n <= 100; ++n) hub::step_hub_demo_autopilot();
  EXPECT_EQ(hub().arrival_frame, 200);
  EXPECT_EQ(hub().demo_frames, 100);
  hub::step_hub_demo_autopilot();
  EXPECT_EQ(hub().arrival_frame, 0);
  EXPECT_EQ(hub().demo_frames, 0);
  EXPECT_EQ(hub().demo_key, 0);
}

TEST_F(HubLogic, TheHubsFlushLeavesNoKeyAndZeroInRawKey) {
  // Two keys are queued so that reading a single one is not enough. The last is Space, whose
  // character is not 0, so the 0 expected in raw_key cannot be left over from it.
  ASSERT_TRUE(pc::key_push(dos::words::F10));
  ASSERT_TRUE(pc::key_push(dos::words::SPACE));
  hub::flush_keyboard();
  EXPECT_EQ(hub().raw_key, 0);
  EXPECT_FALSE(pc::key_available());
}

}  // namespace

namespace {

TEST_F(HubLogic, WhatAnEmptiedShieldCostsByEdition) {
  struct Case {
    game::Edition edition;
    int16_t energy, shield;
    int16_t energy_after, shield_after, done;
  };
  // The VGA rows lose 5 and end the flight at 0 or below; the EGA rows lose 1 and only count down,
  // so 1 becomes 0 and -7 becomes -8 with the shield refilled to 10 and the flight going on.
  const std::vector<Case> cases = {
      {game::Edition::VGA, 100, -1, 95, 10, 0}, {game::Edition::EGA, 100, -1, 99, 10, 0},
      {game::Edition::VGA, 5, -1, 100, -1, 1},  {game::Edition::EGA, 5, -1, 4, 10, 0},
      {game::Edition::VGA, 1, -2, 100, -2, 1},  {game::Edition::EGA, 1, -2, 0, 10, 0},
      // Never restored, never ending the flight: it falls below 0.
      {game::Edition::EGA, 0, -1, -1, 10, 0},   {game::Edition::EGA, -7, -3, -8, 10, 0},
      {game::Edition::EGA, 100, 0, 100, 0, 0},
  };
  for (const Case& c : cases) {
    testkit::EditionScope scope(c.edition);
    hub().record.energy = c.energy;
    hub().record.energy_max = 100;
    hub().shield = c.shield;
    hub().hub_done = 0;
    hub::update_shield_gauge();
    // The row number comes from the element's address, which works only while c is a reference
    // into the vector; a copy would give a meaningless difference.
    const int row = static_cast<int>(&c - cases.data());
    EXPECT_EQ(hub().record.energy, c.energy_after) << row;
    EXPECT_EQ(hub().shield, c.shield_after) << row;
    EXPECT_EQ(hub().hub_done, c.done) << row;
  }
}

// Blocks of plain colour on the planar screen: the shield gauge's bar and its lit segments.
TEST_F(HubLogic, TheSixteenColourGaugeIsPlainColourBlocks) {
  testkit::EditionScope scope(game::Edition::EGA);
  const pc::EgaState& ega = pc::machine()->ega;
  hub().shield = 3;
  hub::update_shield_gauge();
  for (int x = hub::SHIELD_GAUGE_X; x <= hub::SHIELD_GAUGE_X + 2; ++x) {
    // The whole height of the bar is checked, not just the lit rows, because the unlit part must
    // be painted black as well.
    for (int y = hub::GAUGE_TOP; y <= hub::GAUGE_BOTTOM; ++y) {
      // Segment i fills rows 154 - 2i and 155 - 2i: rows 148..153 for three segments.
      const uint8_t expected = y >= 148 && y <= 153 ? 14 : 0;  // yellow, else the black bar
      EXPECT_EQ(pc::ega_pixel(ega, x, y), expected) << x << "," << y;
    }
  }
  // The columns beside it are not touched.
  hub().shield = 10;
  // Drawn over the first gauge without clearing. Ten segments reach up to row 154 - 20 = 134, the
  // row tested below.
  hub::update_shield_gauge();
  EXPECT_EQ(pc::ega_pixel(ega, hub::SHIELD_GAUGE_X - 1, 152), 0);
  EXPECT_EQ(pc::ega_pixel(ega, hub::SHIELD_GAUGE_X + 2, 134), 14);
}

// A dot drifts 1 a row until row 114 and 2 from row 115 on, so it passes both bounds at once
// from row 115; what the bounds change is where a new dot may start.
TEST_F(HubLogic, DotsRespawnByEdition) {
  struct Case {
    game::Edition edition;
    int16_t top, below;
  };
  // The bounds differ by one row between the editions. A dot is replaced only when it is past the
  // lower one: row 115 is kept even where the bound is 115.
  const std::vector<Case> cases = {{game::Edition::VGA, 53, 116}, {game::Edition::EGA, 52, 115}};
  for (const Case& c : cases) {
    testkit::EditionScope scope(c.edition);
    EXPECT_EQ(hub::dot_respawn_top(), c.top);
    EXPECT_EQ(hub::dot_respawn_below(), c.below);
    hub::HubState& h = hub();
    h.turn_x = h.turn_y = 0;
    for (int16_t y_before : {int16_t{114}, int16_t{115}}) {
      for (int d = 1; d <= hub::STAR_DOTS; ++d) {
        h.dot_x[d] = 200;
        h.dot_y[d] = y_before;
      }
      hub::move_and_draw_star_dots();
      // Dots count from 1, so these two are the first of each layer.
      for (int d : {1, hub::DOTS_PER_LAYER + 1}) {
        if (y_before == 114) {
          EXPECT_EQ(h.dot_y[d], 115) << d;  // kept in both editions
          EXPECT_EQ(h.dot_x[d], 201) << d;
        } else {  // 117: respawned
          // The new row is random, so a range of 67 rows from the edition's top is tested and not
          // one value.
          EXPECT_GE(h.dot_y[d], c.top) << d;
          EXPECT_LE(h.dot_y[d], c.top + 66) << d;
        }
      }
    }
  }
}

// A 16-colour dot is a single pixel of the screen; a 256-colour dot a word of the view picture
// (its right neighbour blanked).
TEST_F(HubLogic, DotsArePlottedIntoTheViewPictureByEdition) {
  // A layer-2 dot lands just right of a layer-1 dot; layer 1 is drawn last. The 16-bit store
  // of the 256-colour edition clears the pixel to its right, the single pixel does not.
  struct Case {
    game::Edition edition;
    uint8_t right_of_layer_1;
  };
  for (const Case& c : {Case{game::Edition::VGA, 0}, Case{game::Edition::EGA, 5}}) {
    testkit::EditionScope scope(c.edition);
    hub::HubState& h = hub();
    h.turn_x = h.turn_y = 0;
    // All dots of a layer are stacked on one spot, so no stray dot can touch the two pixels that
    // are compared.
    for (int d = 1; d <= hub::STAR_DOTS; ++d) {
      h.dot_x[d] = d <= hub::DOTS_PER_LAYER ? 100 : 101;
      h.dot_y[d] = 60;  // each drifts one pixel left and up
    }
    h.dot_colour_1 = 12;
    h.dot_colour_2 = 5;
    hub::move_and_draw_star_dots();
    // The pixels begin 128 bytes into the buffer, 320 to a row. Layer 1 went from (100, 60) to
    // (99, 59) and layer 2 from (101, 60) to (100, 59), so the second index is the layer 2 dot,
    // which survives as 5 or is wiped to 0.
    EXPECT_EQ(h.work_buffer[128 + 59 * 320 + 99], 12);
    EXPECT_EQ(h.work_buffer[128 + 59 * 320 + 100], c.right_of_layer_1);
  }
}

TEST(HubDotColours, TheSixteenColourDotsAreTheNearestOfTheBridgesSixteenColours) {
  // The flight palette (6-bit values) and the bridge's 16 colours (8-bit, as the card's 6 bits).
  const auto opener = [](const std::string& directory) {
    // The inner function keeps its own copy of the directory, because it is used after the outer
    // call and its argument are gone.
    return imagelib::LibraryOpener([directory](const char* name) {
      return std::fopen((directory + "/" + name).c_str(), "rb");
    });
  };
  uint8_t flight[768] = {}, bridge[48] = {};
  ASSERT_EQ(imagelib::library_read_palette(opener(KVD_GAME_DIR), "bridge.kvd",
                                           hub::BRIDGE_PICTURE, flight),
            imagelib::KIT_OK);
  imagelib::GxlLibrary library;
  ASSERT_EQ(imagelib::open_gxl_library(opener(KVD_GAME_EGA_DIR), "bridge.gxl", library),
            imagelib::KIT_OK);
  ASSERT_EQ(imagelib::gxl_read_palette(library, hub::BRIDGE_PICTURE, bridge), imagelib::KIT_OK);
  imagelib::close_gxl_library(library);
  // Squared distance over red, green and blue. The shift brings the bridge's 8-bit values down to
  // the flight palette's 6 bits, 255 becoming 63; without it bright colours would never match.
  const auto distance = [&](int16_t colour, int entry) {
    int d = 0;
    for (int k = 0; k < 3; ++k) {
      const int delta = flight[3 * colour + k] - (bridge[3 * entry + k] >> 2);
      d += delta * delta;
    }
    return d;
  };
  for (int16_t stage = 0; stage < hub::HUB_STAGE_COUNT; ++stage) {
    const hub::HubStageEntry& row = hub::hub_stage_entry(stage);
    for (int16_t colour : {row.dot_colour_1, row.dot_colour_2}) {
      int nearest = 0;
      // The comparison is strict, so of two equally near entries the lower number wins, and
      // ega_dot_colour must settle a tie the same way.
      for (int entry = 1; entry < 16; ++entry)
        if (distance(colour, entry) < distance(colour, nearest)) nearest = entry;
      EXPECT_EQ(hub::ega_dot_colour(colour), nearest) << "stage " << stage << ", colour " << colour;
    }
  }
}

TEST_F(HubLogic, A16ColourHazardTurnsByItsLeftTwinAsThe256ColourOneIsMirrored) {
  // The kit draws no mirror: each hazard picture is paired with its left-facing twin, loaded
  // after the stage's pictures, and both are freed with the stage.
  testkit::copy_from_game("regn.gxl", ".", KVD_GAME_EGA_DIR);
  testkit::EditionScope ega(game::Edition::EGA);
  hub::HubState& h = hub();
  // The hazard fields are set by hand here instead of through stage(), so the test does not depend
  // on which row uses these pictures.
  h.hazard_library = "./regn.kvd";
  h.hazard_prefix = "reg";
  h.hazard_image_count = 7;
  hub::load_hazard_images();
  for (int n = 1; n <= 7; ++n) {
    ASSERT_NE(h.hazard_images[n].buffer, nullptr) << n;
    // The twin of picture n sits at n + 7, the picture count further on: picture 3 belongs with
    // entry 10. Seven pictures therefore fill entries 1 to 14, and the release must clear them
    // all.
    ASSERT_NE(h.hazard_images[n + 7].buffer, nullptr) << n;
    EXPECT_EQ(draw::twin_of(h.hazard_images[n].buffer), h.hazard_images[n + 7].buffer) << n;
  }
  hub::free_hazard_images();
  for (int n = 1; n <= 14; ++n) EXPECT_EQ(h.hazard_images[n].buffer, nullptr) << n;
}

TEST(HubPanels, ThePanelsPlacesByEdition) {
  struct Case {
    game::Edition edition;
    int16_t x[5];
  };
  // The first four EGA columns are the VGA ones rounded up to a multiple of 8, such as 59 to 64.
  // Eight pixels share a byte on the planar screen, so these panels start on a byte boundary. The
  // fifth stays at 129, and the rows are the same in both editions.
  const std::vector<Case> cases = {
      {game::Edition::VGA, {59, 127, 69, 189, 129}},
      {game::Edition::EGA, {64, 128, 72, 192, 129}},
  };
  const int16_t rows[5] = {12, 9, 135, 135, 170};
  for (const Case& c : cases) {
    testkit::EditionScope scope(c.edition);
    for (int p = 0; p < 5; ++p) {
      EXPECT_EQ(hub::panel_x(p), c.x[p]) << p;
      EXPECT_EQ(hub::panel_y(p), rows[p]) << p;
    }
  }
}

TEST(HubArguments, TheSixteenColourHubIgnoresTheDemoArgument) {
  struct Case {
    game::Edition edition;
    int16_t demo;
  };
  for (const Case& c : {Case{game::Edition::VGA, 1}, Case{game::Edition::EGA, 0}}) {
    testkit::EditionScope scope(c.edition);
    const char* argv[] = {"oru", "3", "1", "d"};
    hub::read_hub_arguments(4, const_cast<char**>(argv));
    EXPECT_EQ(svc::demo_mode, c.demo);
    EXPECT_EQ(hub().stage, 3);
    EXPECT_EQ(hub().armed, 1);
    // demo_mode is a global outside the hub's state, so it is cleared by hand for the next pass
    // and the tests that follow.
    svc::demo_mode = 0;
  }
}

// The record kept or deleted after the read; the write and what its failure says.
TEST_F(HubLogic, TheProgressFileByEdition) {
  struct Case {
    game::Edition edition;
    bool kept_after_read;
    bool message_on_failure;
  };
  for (const Case& c :
       {Case{game::Edition::VGA, false, false}, Case{game::Edition::EGA, true, true}}) {
    testkit::EditionScope scope(c.edition);
    game::ProgressRecord r{};
    r.stage_code = 6;
    r.energy = 42;
    ASSERT_TRUE(game::write_progress_file(r));
    ASSERT_TRUE(hub::read_hub_progress());
    EXPECT_EQ(hub().record.energy, 42);
    // VGA uses the record up by reading it, EGA leaves it on disk; in both the values are now in
    // hub().record.
    EXPECT_EQ(testkit::exists("misc2.kvd"), c.kept_after_read);

    // Only the stage code is changed, so the energy of 42 read back below shows that the rest of
    // the record is carried through the write.
    hub().record.stage_code = 7;
    EXPECT_TRUE(hub::write_hub_progress());
    game::ProgressRecord back{};
    ASSERT_TRUE(game::read_progress_file(back));
    EXPECT_EQ(back.stage_code, 7);
    EXPECT_EQ(back.energy, 42);

    // A directory of that name cannot be opened for writing.
    std::remove("misc2.kvd");
    ASSERT_EQ(mkdir("misc2.kvd", 0700), 0);
    // A graphics mode is set first, so that the switch to text mode for the message can be told
    // from a screen that was in text all along.
    pc::machine()->video_mode = pc::MODE_EGA;
    // The VGA edition reports success even though nothing could be written; only EGA returns false
    // and shows the message.
    EXPECT_EQ(hub::write_hub_progress(), !c.message_on_failure);
    std::string text;
    // The message is 24 characters long. A text cell holds the character in its low byte and the
    // colour attribute in its high byte, so the mask keeps the character.
    for (int i = 0; i < 24; ++i) text += static_cast<char>(pc::machine()->text[i] & 0xFF);
    EXPECT_EQ(text == "Error Opening Flag File!", c.message_on_failure) << text;
    EXPECT_EQ(pc::machine()->video_mode == pc::MODE_TEXT, c.message_on_failure);
    // The directory must go before the next pass, which writes a file of the same name.
    ASSERT_EQ(rmdir("misc2.kvd"), 0);
  }
}

}  // namespace
