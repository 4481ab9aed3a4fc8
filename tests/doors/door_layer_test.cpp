// The door-and-conveyor scenery layer with the game's door pictures ("spec1..3" of misc.kvd)
// and the hero's poses: where a door is placed, when Up enters it, what the entry animation
// leaves in the canvas, and how conveyors turn and carry the player; and the 16-colour
// edition's one-picture door, its entry without the animation and its conveyors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/edition.h"
#include "common/services.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"
#include "engine/player_drawing.h"
#include "engine/scenery_passes.h"
#include "engine/variants/scenery_doors.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "platform/dos/keys.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"

namespace {

// Drives the real door_pass, step_conveyor and update_scenery against one shared level() state and
// compares door rows, canvas pixels, buffers and the player's position with literal expectations.
// DoorLayerTest loads the pictures, a sample and two buffers and puts one door row in place;
// ConveyorTest builds on it, switches the doors off and lays out one belt. A door test places the
// door in one pass and sets a key or position, so that the next pass draws or enters it. This
// counter is shared too, so it is zeroed in SetUp and again before a pass whose presents are
// counted.
int g_presents = 0;

}  // namespace

// The plain drawing, counted (the entry presents through it while it opens and rises).
namespace engine {
// This is the definition the engine's calls link to in this test program, so its name, namespace
// and signature must match the engine's declaration.
void draw_player_and_present() {
  ++g_presents;
  draw_player_sprite();
  present_play_window();
}
}  // namespace engine

namespace {

using engine::level;

// The wrap point starts at the window's left bottom corner. The window's middle column is (30 +
// 290) / 2 = 160, the value on which the placement cases turn.
constexpr blit::Viewport WINDOW{.left = 30, .right = 290, .top = 30, .bottom = 170,
                                .wrap_x = 30, .wrap_y = 170, .scroll_margin = 60};
constexpr int16_t DOOR_COLUMN = 20;
constexpr int16_t DOOR_X = 150;  // where the tests move a placed door to
constexpr int16_t CANVAS_W = 96, CANVAS_H = 93, PANEL_W = 52;

class DoorLayerTest : public engine_test::EngineTest {
 protected:
  // The files must be in the scratch directory before anything is loaded, and the door row is set
  // last, once the configuration and pictures it relies on are there.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* f : {"misc.kvd", "dorin.kvd", "door"}) testkit::copy_from_game(f, scratch_->path());
    engine::LevelState& l = level();
    l.samples[1] = svc::load_whole_file("door");
    ASSERT_NE(l.samples[1], nullptr);
    l.sample_names[1] = "door";
    l.sample_count = 1;
    l.viewport = WINDOW;
    l.bar_segment = pc::vga_memory();
    l.rooms = {DOOR_COLUMN, 0, 40, 0, engine::NO_ROOM, engine::NO_ROOM};
    l.config.door_library = engine::MISC_LIBRARY;
    l.config.door_prefix = engine::DOOR_PREFIX;
    l.config.door_images = engine::DOOR_IMAGES;
    l.config.door_count = 1;
    l.config.image_extension = ".pcx";
    l.config.floor_safe = 1;
    for (int n = 1; n <= engine::DOOR_IMAGES; ++n)
      engine::load_set_image(l.door_set, n, engine::MISC_LIBRARY, ("spec" + std::to_string(n) + ".pcx").c_str());
    // The literal columns and rows in the tests hold only for pictures of these sizes, so other
    // sizes stop the test here.
    ASSERT_EQ(l.door_set.width[1], CANVAS_W);
    ASSERT_EQ(l.door_set.height[1], CANVAS_H);
    ASSERT_EQ(l.door_set.width[3], PANEL_W);
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer})
      svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
    engine::load_player_images();
    l.player.x = 135;
    // Feet are at y plus his height of 45, so y = 123 puts them on row 168.
    l.player.y = 168 - 45;  // standing on the floor
    engine::set_door_row(1, DOOR_COLUMN, 0);
    g_presents = 0;
  }
  // The sample may still be playing when a test ends, so its end is awaited before its memory is
  // freed. TearDown also runs after a failed ASSERT in SetUp, hence the null check on the buffers.
  void TearDown() override {
    svc::wait_sample_end();
    engine::LevelState& l = level();
    dos::far_free(l.samples[1]);
    l.sample_count = 0;
    for (uint8_t** b : {&l.work_buffer, &l.background_buffer}) {
      if (*b) kit::pcx_free_buffer(*b);
      *b = nullptr;
    }
    engine::free_player_images();
    for (int n = 1; n <= engine::DOOR_IMAGES; ++n) engine::free_set_image(l.door_set, n);
    EngineTest::TearDown();
  }

  // The door placed in this frame (no key), then moved to DOOR_X as if the view had scrolled.
  static void place_and_move_door() {
    // With no key waiting, this pass can place the door but not enter it.
    level().last_key = 0;
    engine::door_pass();
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(level().doors[1].shown, 1);
    level().doors[1].x = DOOR_X;
  }
  static uint8_t canvas_pixel(int x, int y) { return engine_test::pixel(level().door_set.image[1], x, y, CANVAS_W); }
  static uint8_t door_pixel(int n, int x, int y) {
    return engine_test::pixel(level().door_set.image[n], x, y, level().door_set.width[n]);
  }
};

TEST_F(DoorLayerTest, ADoorIsPlacedAtTheScreenEdgeOnTheWrapPointsSideInItsRoomOnly) {
  struct Case {
    int16_t wrap_x, wrap_y, column;
    int16_t shown, x, y;
  };
  // A wrap_x up to 160 gives the left edge, x = 0, and from 161 the right edge, x = 319. The
  // door's y follows wrap_y: 170 - 93 - 20 = 57, and 150 gives 37.
  const Case cases[] = {
      {160, 170, DOOR_COLUMN, 1, 0, 170 - CANVAS_H - 20},
      {161, 170, DOOR_COLUMN, 1, 319, 170 - CANVAS_H - 20},
      {30, 150, DOOR_COLUMN, 1, 0, 150 - CANVAS_H - 20},
      {289, 170, DOOR_COLUMN, 1, 319, 57},
      {161, 170, DOOR_COLUMN + 1, 0, 0, 0},  // another room: not placed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wrap " + std::to_string(c.wrap_x) + "," + std::to_string(c.wrap_y) + " column " +
                 std::to_string(c.column));
    // The case before leaves the door shown, so the row is set afresh. The zeroed position lets
    // the last case prove that nothing was written to it.
    engine::set_door_row(1, DOOR_COLUMN, 0);
    level().doors[1].x = level().doors[1].y = 0;
    level().viewport.wrap_x = c.wrap_x;
    level().viewport.wrap_y = c.wrap_y;
    level().rooms.column = c.column;
    engine::door_pass();
    EXPECT_EQ(level().doors[1].shown, c.shown);
    EXPECT_EQ(level().doors[1].x, c.x);
    EXPECT_EQ(level().doors[1].y, c.y);
    if (c.shown) {
      EXPECT_EQ(level().doors[1].image, engine::DOOR_CANVAS);
    }
  }
}

TEST_F(DoorLayerTest, PlacingClosesTheDoorAndThePlacedDoorIsDrawnKeyedAroundItsCentre) {
  place_and_move_door();
  // The closed panel fills the doorway: canvas columns 22..69, rows 11..87 from the panel.
  for (int y = 11; y < 88; ++y)
    for (int x = 22; x < 70; ++x) ASSERT_EQ(canvas_pixel(x, y), door_pixel(3, x - 22, y - 11)) << x << "," << y;
  // The first pass placed the door; this one draws it. The pixels start after a 128-byte header,
  // and the fill of 7 shows where the drawing left the buffer alone.
  std::memset(level().work_buffer + 128, 7, 320 * 200);
  engine::door_pass();
  // A door's x is its centre and its y its top row, so canvas column c lands on d.x - 48 + c:
  // column 40 of a door at 150 is screen column 142.
  const engine::Door& d = level().doors[1];
  const uint8_t* work = level().work_buffer;
  // Inside the doorway the canvas; where the canvas is transparent the work buffer stays.
  EXPECT_EQ(engine_test::pixel(work, d.x - 48 + 40, d.y + 30), canvas_pixel(40, 30));
  EXPECT_EQ(canvas_pixel(3, 3), 0);
  EXPECT_EQ(engine_test::pixel(work, d.x - 48 + 3, d.y + 3), 7);
}

// The door by edition: at x 319 or 0, or in the 16-colour edition at 312 or 7; there a door is
// one picture (the door set's first), and placing it draws nothing into it.
TEST_F(DoorLayerTest, PlacingTheDoorByEdition) {
  struct Case {
    game::Edition edition;
    int16_t wrap_x, x;
    bool panel_drawn;
  } cases[] = {
      {game::Edition::VGA, 160, 0, true},   {game::Edition::VGA, 161, 319, true},
      {game::Edition::EGA, 160, 7, false},  {game::Edition::EGA, 161, 312, false},
      {game::Edition::EGA, 30, 7, false},   {game::Edition::EGA, 289, 312, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edition == game::Edition::EGA ? "EGA" : "VGA")
                                    << " wrap " << c.wrap_x);
    testkit::EditionScope edition(c.edition);
    engine::LevelState& l = level();
    engine::set_door_row(1, DOOR_COLUMN, 0);
    uint8_t* picture = const_cast<uint8_t*>(l.door_set.image[1]);
    std::memset(picture + 128, 0x44, CANVAS_W * CANVAS_H);
    l.viewport.wrap_x = c.wrap_x;
    l.last_key = 0;
    engine::door_pass();
    EXPECT_EQ(l.doors[1].shown, 1);
    EXPECT_EQ(l.doors[1].x, c.x);
    EXPECT_EQ(l.doors[1].y, 170 - CANVAS_H - 20);
    EXPECT_EQ(canvas_pixel(40, 40) != 0x44, c.panel_drawn);
  }
}

// Up at a door by edition, with the same test of where the hero stands: the 256-colour entry
// plays its animation; the 16-colour one centres the hero, flushes the keyboard, lets the
// playing sound end and ends the stage at once, with a door of one picture.
TEST_F(DoorLayerTest, EnteringTheDoorByEdition) {
  struct Case {
    game::Edition edition;
    int16_t player_offset;
    bool enters;
    int presents;
    int16_t rise;
  } cases[] = {
      {game::Edition::VGA, 0, true, engine::DOOR_OPENING_STEPS + engine::DOOR_RISE_STEPS, 21},
      {game::Edition::EGA, 0, true, 0, 0},
      {game::Edition::EGA, -47, true, 0, 0},
      {game::Edition::EGA, 47, true, 0, 0},
      {game::Edition::EGA, -48, false, 0, 0},
      {game::Edition::EGA, 48, false, 0, 0},
  };
  for (const Case& c : cases) {
    const bool ega = c.edition == game::Edition::EGA;
    SCOPED_TRACE(testing::Message() << (ega ? "EGA" : "VGA") << " offset " << c.player_offset);
    testkit::EditionScope edition(c.edition);
    engine::LevelState& l = level();
    // The 16-colour door set has one picture.
    if (ega) {
      for (int n = 2; n <= engine::DOOR_IMAGES; ++n) engine::free_set_image(l.door_set, n);
    }
    engine::set_door_row(1, DOOR_COLUMN, 0);
    l.stage_result = 0;
    l.player.pose = engine::POSE_STAND;
    l.player.y = 123;
    place_and_move_door();
    l.player.x = static_cast<int16_t>(DOOR_X + c.player_offset);
    l.player.contact_counter = 0;
    l.last_key = dos::SCAN_UP;
    g_presents = 0;
    svc::play_sample_if_idle(l.samples[1]);
    ASSERT_TRUE(pc::key_push(0x1E61));
    const uint64_t before = pc::clock_now();
    engine::door_pass();
    EXPECT_EQ(l.stage_result, c.enters ? 1 : 0);
    EXPECT_EQ(g_presents, c.presents);
    EXPECT_EQ(l.player.x, c.enters ? DOOR_X - 16 : DOOR_X + c.player_offset);
    EXPECT_EQ(l.player.y, 123 - c.rise);
    if (c.enters) {
      EXPECT_FALSE(pc::key_available());
      EXPECT_EQ(svc::busy_ptr->load(), 0);
      EXPECT_GT(pc::clock_now(), before);  // the sound played out
    } else {
      EXPECT_TRUE(pc::key_available());
    }
    while (pc::key_available()) pc::key_pop();
    svc::wait_sample_end();
  }
}

TEST_F(DoorLayerTest, UpEntersOnlyStrictlyWithinHalfTheCanvasAndWithoutContact) {
  struct Case {
    const char* name;
    int16_t player_offset;  // player x - door x
    uint8_t last_key;
    int16_t contact;
    bool enters;
  };
  // Half the canvas is 48, and both bounds are excluded: offsets from -47 to 47 enter. The
  // autopilot and Down cases stand at offset 0, so only their key can keep him out.
  const Case cases[] = {
      {"left bound", -48, dos::SCAN_UP, 0, false},
      {"right bound", 48, dos::SCAN_UP, 0, false},
      {"just inside left", -47, dos::SCAN_UP, 0, true},
      {"just inside right", 47, dos::SCAN_UP, 0, true},
      {"touched", -47, dos::SCAN_UP, 1, false},
      {"autopilot left", 0, 'L', 0, false},
      {"autopilot right", 0, 'R', 0, false},
      {"autopilot down", 0, 'D', 0, false},
      {"autopilot jump", 0, 0x84, 0, false},
      {"Down key", 0, dos::SCAN_DOWN, 0, false},
      {"typed H, the Up key's code", 0, 'H', 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LevelState& l = level();
    // An entered case leaves the stage result at 1 and the player 21 rows higher, so everything
    // the entry changes is put back before the next case.
    engine::set_door_row(1, DOOR_COLUMN, 0);
    l.stage_result = 0;
    l.player.pose = engine::POSE_STAND;
    l.player.y = 123;
    place_and_move_door();
    l.player.x = static_cast<int16_t>(DOOR_X + c.player_offset);
    l.player.contact_counter = c.contact;
    l.last_key = c.last_key;
    g_presents = 0;
    engine::door_pass();
    EXPECT_EQ(l.stage_result, c.enters ? 1 : 0);
    if (c.enters) {
      // Only the opening and the rise present through the counted function; the closing does not
      // add to the count.
      EXPECT_EQ(g_presents, engine::DOOR_OPENING_STEPS + engine::DOOR_RISE_STEPS);
      // Half his width of 32 is taken off the door's centre: 150 - 16 = 134, whether he came from
      // 103 or from 197.
      EXPECT_EQ(l.player.x, DOOR_X - 16);  // centred on the door, and the rise does not move him
      EXPECT_EQ(l.player.y, 123 - 21);
      EXPECT_EQ(l.player.pose, engine::POSE_STAND);
    } else {
      EXPECT_EQ(g_presents, 0);
      EXPECT_EQ(l.player.x, DOOR_X + c.player_offset);
    }
  }
}

TEST_F(DoorLayerTest, AfterTheEntryTheClosedPanelCoversTheHeroInTheCanvasAndOnTheScreen) {
  engine::LevelState& l = level();
  place_and_move_door();
  // He starts with his left edge on the door's centre, offset 0, well inside the entry range.
  l.player.x = DOOR_X;
  l.last_key = dos::SCAN_UP;
  engine::door_pass();
  ASSERT_EQ(l.stage_result, 1);
  // The panel's last step has its edge at 24: columns 24..69 of rows 11..87 are panel columns
  // 0..45, in the canvas's own rows (a 320-wide stride would have scattered them).
  for (int y = 11; y < 88; ++y)
    for (int x = 24; x < 70; ++x) ASSERT_EQ(canvas_pixel(x, y), door_pixel(3, x - 24, y - 11)) << x << "," << y;
  // The frame is the backdrop's wherever the backdrop is drawn.
  for (int y = 0; y < CANVAS_H; ++y)
    for (int x = 0; x < CANVAS_W - 2; ++x)
      if (door_pixel(2, x, y) != 0) {
        // Zero pixels of the backdrop are transparent and prove nothing, so they are skipped. The
        // last two columns are left out as well, because blit_sprite does not draw them for a
        // sprite as wide as its stride.
        ASSERT_EQ(canvas_pixel(x, y), door_pixel(2, x, y)) << x << "," << y;
      }
  // Columns 22, 23 keep the hero where the closing panel never reaches: his pose drawn at
  // canvas x 25 shows there only where he is; elsewhere the opening's trail, the doorway's dark.
  EXPECT_EQ(canvas_pixel(22, 50), door_pixel(3, 0, 50 - 11));
  // The screen shows the closed door (the closing presented the window itself).
  const engine::Door& d = l.doors[1];
  // Video memory has no header, so rows start at y * 320 without the 128 bytes the buffers need.
  const uint8_t* screen = pc::vga_memory();
  EXPECT_EQ(screen[(d.y + 40) * 320 + d.x - 48 + 40], canvas_pixel(40, 40));
}

TEST_F(DoorLayerTest, ALeftDoorKeepsItsPlaceAndMovesOnlyWithTheView) {
  engine::LevelState& l = level();
  l.viewport.wrap_x = 289;
  engine::door_pass();
  ASSERT_EQ(l.doors[1].x, 319);
  // Placing a door paints the closed panel over the doorway and would wipe this mark, so finding
  // it at the end proves that the door was not placed a second time.
  const_cast<uint8_t*>(l.door_set.image[1])[128 + 40 * CANVAS_W + 40] = 0xEE;  // a mark in the doorway
  // Each step moves the view by 2 pixels, so ten carry the door from 319 to 339. On the way the
  // wrap point passes the window's right edge and the room column drops from 20 to 19, yet the
  // door stays shown. Ten steps back undo both.
  for (int i = 0; i < 10; ++i) engine::scroll_view_left();
  EXPECT_EQ(l.rooms.column, DOOR_COLUMN - 1);
  engine::door_pass();
  EXPECT_EQ(l.doors[1].x, 339);
  for (int i = 0; i < 10; ++i) engine::scroll_view_right();
  EXPECT_EQ(l.rooms.column, DOOR_COLUMN);
  engine::door_pass();
  EXPECT_EQ(l.doors[1].shown, 1);
  EXPECT_EQ(l.doors[1].x, 319);
  EXPECT_EQ(canvas_pixel(40, 40), 0xEE) << "placed again";
}

// ---- conveyors ------------------------------------------------------------------------------

constexpr int16_t BELT_X = 100, BELT_Y = 120, BELT_W = 64;
constexpr int16_t PLAYER_H = 45, PLAYER_W = 32;

class ConveyorTest : public DoorLayerTest {
 protected:
  // Every picture slot gets a size and the conveyor surface, not just the two in use, so that a
  // test can raise the picture count to nine without further setup. The player at 120 covers
  // columns 120 to 151, inside the belt's 100 to 163.
  void SetUp() override {
    DoorLayerTest::SetUp();
    engine::LevelState& l = level();
    l.config.door_count = 0;
    l.config.scenery_images = 2;
    l.config.scenery_count = 1;
    for (int n = 1; n <= engine::MAX_SCENERY_IMAGES; ++n) {
      l.scenery_set.width[n] = BELT_W;
      l.scenery_set.height[n] = 12;
      l.scenery_surface[n] = engine::SCENERY_CONVEYOR;
    }
    l.scenery[1] = {1, BELT_X, BELT_Y, 1};
    l.player.pose = engine::POSE_STAND;
    l.player.x = 120;
    l.viewport.scroll_margin = 10;  // the belt's ends lie clear of the margins
  }
  // Places him by his feet, since the belt's window is measured from them: row 120 gives y = 75.
  static void feet_at(int16_t row) { level().player.y = static_cast<int16_t>(row - PLAYER_H); }
};

// Turning does not depend on the player; carrying does. His feet must be between top - 4 and top +
// 6, here rows 116 to 126, and his 32 columns must overlap the belt's 64, which holds for x from
// 69 to 163.
TEST_F(ConveyorTest, AConveyorTurnsToItsPartnerAndCarriesFeetStrictlyInsideItsTopWindow) {
  struct Case {
    const char* name;
    int16_t player_x, feet;
    int16_t image_before, image_after;
    bool carried;
  };
  const Case cases[] = {
      {"feet at top - 5", 120, BELT_Y - 5, 1, 2, false},
      {"feet at top + 7", 120, BELT_Y + 7, 1, 2, false},
      {"feet at top - 4", 120, BELT_Y - 4, 1, 2, true},
      {"feet at top + 6", 120, BELT_Y + 6, 2, 1, true},
      {"right edge on its left end", BELT_X - PLAYER_W, BELT_Y, 1, 2, false},
      {"overlapping its left end", BELT_X - PLAYER_W + 1, BELT_Y, 1, 2, true},
      {"left edge on its right end", BELT_X + BELT_W, BELT_Y, 2, 1, false},
      {"overlapping its right end", BELT_X + BELT_W - 1, BELT_Y, 2, 1, true},
      {"in the air far above", 120, 60, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneryObject& s = level().scenery[1];
    s.image = c.image_before;
    level().player.x = c.player_x;
    feet_at(c.feet);
    engine::step_conveyor(s);
    EXPECT_EQ(s.image, c.image_after);
    // The carry is 2 pixels to the left whichever picture of the pair is showing.
    EXPECT_EQ(level().player.x, c.carried ? c.player_x - 2 : c.player_x);
  }
}

// Conveyors by edition: the 16-colour ones keep their image and carry feet strictly between
// their top and top + 10 (the 256-colour window is top - 5 .. top + 7).
TEST_F(ConveyorTest, AConveyorByEdition) {
  struct Case {
    game::Edition edition;
    int16_t feet;
    int16_t image_after;
    bool carried;
  };
  constexpr game::Edition VGA = game::Edition::VGA, EGA = game::Edition::EGA;
  const Case cases[] = {
      {VGA, BELT_Y - 4, 2, true},  {VGA, BELT_Y, 2, true},      {VGA, BELT_Y + 7, 2, false},
      {VGA, BELT_Y + 9, 2, false}, {EGA, BELT_Y - 4, 1, false}, {EGA, BELT_Y, 1, false},
      {EGA, BELT_Y + 1, 1, true},  {EGA, BELT_Y + 7, 1, true},  {EGA, BELT_Y + 9, 1, true},
      {EGA, BELT_Y + 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edition == EGA ? "EGA" : "VGA") << " feet top + "
                                    << c.feet - BELT_Y);
    testkit::EditionScope edition(c.edition);
    engine::SceneryObject& s = level().scenery[1];
    s.image = 1;
    level().player.x = 120;
    feet_at(c.feet);
    engine::step_conveyor(s);
    EXPECT_EQ(s.image, c.image_after);
    EXPECT_EQ(level().player.x, c.carried ? 118 : 120);
  }
}

// The surface that counts is that of the picture shown when the step begins. With a plain partner
// the first step still carries, 120 to 118, and turns to picture 2; from then on the object is
// plain, so it neither turns nor carries.
TEST_F(ConveyorTest, APartnerOutsideTheSetOrAPlainPartnerEndsTheTurning) {
  struct Case {
    const char* name;
    int16_t images;
    int16_t plain_image;  // 0: none
    int16_t start;
    std::vector<int16_t> shown;  // after each frame
    std::vector<int16_t> carried_x;
  };
  const Case cases[] = {
      {"pair of conveyors", 2, 0, 1, {2, 1, 2}, {118, 116, 114}},
      {"plain partner", 2, 2, 1, {2, 2, 2}, {118, 118, 118}},
      {"last odd image, no partner", 1, 0, 1, {1, 1, 1}, {118, 116, 114}},
      {"ninth image of nine", 9, 0, 9, {9, 9, 9}, {118, 116, 114}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LevelState& l = level();
    l.config.scenery_images = c.images;
    // An earlier case may have left picture 2 plain, so all surfaces are made conveyors again
    // first.
    for (int n = 1; n <= engine::MAX_SCENERY_IMAGES; ++n) l.scenery_surface[n] = engine::SCENERY_CONVEYOR;
    if (c.plain_image) l.scenery_surface[c.plain_image] = engine::SCENERY_PLAIN;
    l.scenery[1] = {1, BELT_X, BELT_Y, c.start};
    l.player.x = 120;
    feet_at(BELT_Y);
    for (size_t f = 0; f < c.shown.size(); ++f) {
      engine::step_conveyor(l.scenery[1]);
      EXPECT_EQ(l.scenery[1].image, c.shown[f]) << "frame " << f;
      EXPECT_EQ(l.player.x, c.carried_x[f]) << "frame " << f;
    }
    // The partner depends on the picture count, so this is asked while the case's count is still
    // set. A picture without a partner is its own: 9 of nine gives 9.
    EXPECT_EQ(engine::conveyor_partner(c.start), c.shown[0]);
  }
}

// The 2-pixel carry from 91 would end at 89, but he is held at the margin, 90, in both cases. With
// a room to the left the view scrolls one step: the wrap point moves by 2 and the belt by 5, from
// 60 to 65. In column 0 both stay.
TEST_F(ConveyorTest, ACarryIntoTheLeftMarginScrollsTheViewWhereThereIsRoomToTheLeft) {
  struct Case {
    int16_t column;
    bool scrolls;
  };
  for (const Case c : {Case{5, true}, Case{0, false}}) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    engine::LevelState& l = level();
    l.rooms.column = c.column;
    l.viewport.wrap_x = 100;
    l.viewport.scroll_margin = WINDOW.scroll_margin;
    l.scenery[1] = {1, 60, BELT_Y, 1};
    l.player.x = WINDOW.left + WINDOW.scroll_margin + 1;  // 91: two pixels take him into the margin
    feet_at(BELT_Y);
    engine::step_conveyor(l.scenery[1]);
    EXPECT_EQ(l.player.x, WINDOW.left + WINDOW.scroll_margin);
    EXPECT_EQ(l.viewport.wrap_x, c.scrolls ? 102 : 100);
    EXPECT_EQ(l.scenery[1].x, c.scrolls ? 65 : 60);
  }
}

// Goes through the whole pass rather than step_conveyor alone: three frames turn the belt 1 to 2,
// 1, 2 and carry him 3 * 2 pixels, from 120 to 114, so each frame steps the belt exactly once.
TEST_F(ConveyorTest, TheFramesSceneryPassTurnsEveryActiveConveyor) {
  engine::LevelState& l = level();
  l.config.background_count = 0;
  l.player.x = 120;
  feet_at(BELT_Y);
  std::vector<int16_t> images;
  for (int f = 0; f < 3; ++f) {
    engine::update_scenery();
    images.push_back(l.scenery[1].image);
  }
  EXPECT_EQ(images, (std::vector<int16_t>{2, 1, 2}));
  EXPECT_EQ(l.player.x, 114);
}

}  // namespace
