// World 3's scenery layer: where scenery and background objects enter by what the player is
// doing, the entry chances' edges, the random image's top value, no draws with no slots, the
// drawing (background first, keyed, clipped) and the scroll steps bringing new objects in.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/level_state.h"
#include "engine/view_scrolling.h"
#include "engine/world_operations.h"
#include "platform/dos/timing.h"
#include "tests/movement/movement_fixtures.h"

namespace {

using engine::level;
using movement_test::draws_of;
using movement_test::seed_where;
using movement_test::upto;
using movement_test::WORK_FILL;

// The tests choose a seed whose first draws do what a case needs, run update_scenery on a free
// slot and work out the expected object from the same draws with upto. An entering object takes
// three draws in order: the chance, the image and the position. The generator therefore has to be
// seeded directly before the update, with the slots and the player already set. Later tests place
// objects by hand and read the work buffer, and the last one joins entry, scrolling and drawing.
constexpr int16_t SCENERY_W[] = {0, 40, 30, 60};
constexpr int16_t SCENERY_H[] = {0, 12, 20, 16};
// Image numbers start at 1, so entry 0 of each size table is only a filler that lets the image
// number be the index.
constexpr int16_t BACKDROP_W[] = {0, 30, 50};
constexpr int16_t BACKDROP_H[] = {0, 20, 10};
// The two fills, the key and WORK_FILL all differ, so a pixel read back tells which layer drew it.
constexpr uint8_t SCENERY_FILL = 0x33, BACKDROP_FILL = 0x22, KEY = 0x77;

// 97 x 32767 / 100 is just under 31784, so draws from 31784 to 32767 let scenery in, about 3 in
// 100.
bool scenery_enters(int r) { return upto(r, 100) > 96; }
// One value lower than for scenery: draws from 31457 up pass, about 4 in 100.
bool backdrop_enters(int r) { return upto(r, 100) > 95; }
// Accepts whatever is drawn, to hold the place of a draw that does not matter between two that do.
bool any(int) { return true; }

class SceneryTest : public movement_test::MovementTest {
 protected:
  // The base SetUp runs first because it prepares the level and the player that this one adds to.
  void SetUp() override {
    MovementTest::SetUp();
    engine::LevelState& l = level();
    for (int i = 1; i <= 3; ++i) {
      l.scenery_set.image[i] = picture(SCENERY_W[i], SCENERY_H[i], KEY, SCENERY_FILL);
      l.scenery_set.width[i] = SCENERY_W[i], l.scenery_set.height[i] = SCENERY_H[i];
    }
    for (int i = 1; i <= 2; ++i) {
      l.background_set.image[i] = picture(BACKDROP_W[i], BACKDROP_H[i], KEY, BACKDROP_FILL);
      l.background_set.width[i] = BACKDROP_W[i], l.background_set.height[i] = BACKDROP_H[i];
    }
    l.config.scenery_images = 3;
    // A scenery object entering at the side has its bottom edge at 5 plus 0..190, and its top
    // follows from the picture's height.
    l.config.scenery_y_range = 190, l.config.scenery_y_base = 5;
    l.config.background_images = 2;
    // For a background object the base and range give the top edge instead, 40..100 at the side.
    // Their different values let the tests tell which of the two an entry from above or below
    // uses.
    l.config.background_y_range = 60, l.config.background_y_base = 40;
  }
  // One slot of the layer under test, none of the other.
  static void slots(int16_t scenery, int16_t background) {
    // A count of 0 keeps the other layer from taking draws, which would shift the ones the
    // expectations are built on.
    level().config.scenery_count = scenery;
    level().config.background_count = background;
  }
};

enum class Enters { RIGHT_EDGE, LEFT_EDGE, FROM_ABOVE, FROM_BELOW, AT_RANDOM_X, NOT_AT_ALL };

struct PlayerCase {
  const char* what;
  int16_t on_ground, jumping, jets, facing;
  uint8_t last_key;
  // A last row of 0 stands for a world of a single row, where nothing enters from above or below.
  int16_t last_row;
  Enters enters;
};

void set_player(const PlayerCase& c) {
  engine::LevelState& l = level();
  engine::PlayerState& p = l.player;
  p.on_ground = c.on_ground, p.jumping = c.jumping, p.jets = c.jets, p.facing = c.facing;
  l.last_key = c.last_key;
  l.rooms.last_row = c.last_row;
  // The player's row must lie within the single-row world. It then stays 0 for the cases that
  // follow in the same test.
  if (c.last_row == 0) l.rooms.row = 0;
}

TEST_F(SceneryTest, SceneryEntersAtTheEdgeThePlayerHeadsFor) {
  // Vertical movement outranks facing: a jump while facing left still brings scenery from above.
  // Without it the facing alone picks the side, and that also works in a single-row world.
  const PlayerCase cases[] = {
      {"walking right", 1, 0, 0, 2, 0, 20, Enters::RIGHT_EDGE},
      {"walking left", 1, 0, 0, -2, 0x4B, 20, Enters::LEFT_EDGE},
      {"walking right in a single-row world", 1, 0, 0, 2, 0, 0, Enters::RIGHT_EDGE},
      {"Up key held on the ground", 1, 0, 0, 2, 0x48, 20, Enters::FROM_ABOVE},
      {"jumping", 1, 1, 0, -2, 0, 20, Enters::FROM_ABOVE},
      {"on the jets", 1, 0, 1, 2, 0, 20, Enters::FROM_ABOVE},
      {"falling", 0, 0, 0, 2, 0, 20, Enters::FROM_BELOW},
      {"falling in a single-row world", 0, 0, 0, 2, 0, 0, Enters::NOT_AT_ALL},
      {"jumping in a single-row world", 0, 1, 0, 2, 0, 0, Enters::NOT_AT_ALL},
  };
  // Only the chance draw is constrained. The image and position draws are whatever follows, read
  // here and turned into the expected values.
  const unsigned seed = seed_where({scenery_enters});
  const std::vector<int> r = draws_of(seed, 3);
  const int image = 1 + upto(r[1], 3);
  const int w = SCENERY_W[image], h = SCENERY_H[image];
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.what);
    slots(1, 0);
    // The case before left its object active, and only an empty slot can take a new one.
    level().scenery[1] = {};
    set_player(c);
    // Repeats the same three draws for each case, so the cases differ only by the player's state.
    dos::srand(seed);
    engine::update_scenery();
    const engine::SceneryObject& s = level().scenery[1];
    EXPECT_EQ(s.image, image);  // drawn first, whether it stays or not
    if (c.enters == Enters::NOT_AT_ALL) {
      EXPECT_EQ(s.active, 0);
      continue;
    }
    EXPECT_EQ(s.active, 1);
    switch (c.enters) {
      case Enters::RIGHT_EDGE:
      case Enters::LEFT_EDGE:
        // Either way a single column of the picture lies on the screen: its first at 319, or its
        // last at 0, as a 40 px picture at x -39 has.
        EXPECT_EQ(s.x, c.enters == Enters::RIGHT_EDGE ? 319 : 1 - w);
        EXPECT_EQ(s.y + h, 5 + upto(r[2], 190));  // the bottom edge within 5..195
        break;
      case Enters::FROM_ABOVE:
      case Enters::FROM_BELOW:
        EXPECT_EQ(s.x, upto(r[2], 319));
        // The same rule for rows: from above only the picture's last row is on screen, from below
        // only its first, on row 199.
        EXPECT_EQ(s.y, c.enters == Enters::FROM_ABOVE ? 1 - h : 199);
        break;
      default:
        break;
    }
  }
}

TEST_F(SceneryTest, BackgroundObjectsEnterAtTheSideStandingAndAcrossTheTopInTheAir) {
  // Only being in the air counts here. The jets and a held Up key, which bring scenery from above,
  // leave a backdrop entering at the side he faces.
  const PlayerCase cases[] = {
      {"standing, facing right", 1, 0, 0, 2, 0, 20, Enters::RIGHT_EDGE},
      {"standing, facing left", 1, 0, 0, -2, 0, 20, Enters::LEFT_EDGE},
      {"on the jets counts as standing", 1, 0, 1, -2, 0x48, 20, Enters::LEFT_EDGE},
      {"jumping", 1, 1, 0, 2, 0, 20, Enters::FROM_ABOVE},
      {"falling", 0, 0, 0, 2, 0, 20, Enters::FROM_BELOW},
      {"in the air in a single-row world", 0, 1, 0, 2, 0, 0, Enters::NOT_AT_ALL},
  };
  const unsigned seed = seed_where({backdrop_enters});
  const std::vector<int> r = draws_of(seed, 3);
  const int image = 1 + upto(r[1], 2);
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.what);
    slots(0, 1);
    level().background_objects[1] = {};
    set_player(c);
    dos::srand(seed);
    engine::update_scenery();
    const engine::BackgroundObject& b = level().background_objects[1];
    EXPECT_EQ(b.image, image);
    if (c.enters == Enters::NOT_AT_ALL) {
      EXPECT_EQ(b.active, 0);
      continue;
    }
    EXPECT_EQ(b.active, 1);
    if (c.enters == Enters::RIGHT_EDGE || c.enters == Enters::LEFT_EDGE) {
      EXPECT_EQ(b.x, c.enters == Enters::RIGHT_EDGE ? 319 : 1 - BACKDROP_W[image]);
      EXPECT_EQ(b.y, 40 + upto(r[2], 60));  // base + a random number 0..range
    } else {
      // Across the top or bottom x runs over 5..320, where scenery uses 0..319.
      EXPECT_EQ(b.x, 5 + upto(r[2], 315));
      EXPECT_EQ(b.y, c.enters == Enters::FROM_ABOVE ? 40 : 60);  // the base; the range itself
    }
  }
}

struct ChanceCase {
  const char* what;
  int16_t scenery, background;
  int roll;  // the random number 0..100 of the entry test
  bool enters;
};

TEST_F(SceneryTest, AFreeSlotFillsOnlyAboveNinetySixForSceneryAndNinetyFiveForBackdrops) {
  const ChanceCase cases[] = {
      {"scenery at 96", 1, 0, 96, false},  {"scenery at 97", 1, 0, 97, true},
      {"scenery at 100", 1, 0, 100, true}, {"backdrop at 95", 0, 1, 95, false},
      {"backdrop at 96", 0, 1, 96, true},
  };
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.what);
    slots(c.scenery, c.background);
    level().scenery[1] = {};
    level().background_objects[1] = {};
    // set_player does not read the last field; it only completes the row.
    set_player({"", 1, 0, 0, 2, 0, 20, Enters::RIGHT_EDGE});
    // Searches for a first draw that scales to exactly this roll. A roll of 100 comes from the
    // single draw 32767, since the division truncates.
    const unsigned seed = seed_where({[&](int r) { return upto(r, 100) == c.roll; }});
    dos::srand(seed);
    engine::update_scenery();
    // The layer with no slots adds 0, so the sum is the active flag of the slot under test.
    EXPECT_EQ(level().scenery[1].active + level().background_objects[1].active, c.enters ? 1 : 0);
    // Without an entry the test is the slot's only draw.
    const int next = dos::rand();
    if (!c.enters) {
      EXPECT_EQ(next, draws_of(seed, 2)[1]);
    }
  }
}

TEST_F(SceneryTest, TheTopRandomValueCountsAsTheLastImage) {
  slots(1, 0);
  set_player({"", 1, 0, 0, 2, 0, 20, Enters::RIGHT_EDGE});
  // The second draw must be the generator's largest value: 1 + 32767 x 3 / 32767 is 4, one more
  // than the three images, and the object must get image 3.
  dos::srand(seed_where({scenery_enters, [](int r) { return r == 32767; }}));
  engine::update_scenery();
  EXPECT_EQ(level().scenery[1].active, 1);
  EXPECT_EQ(level().scenery[1].image, 3);
  EXPECT_EQ(level().scenery[1].x, 319);
}

TEST_F(SceneryTest, WithNoSlotsTheLayerDrawsNothingAndTakesNoRandomNumber) {
  slots(0, 0);
  // Both slots hold active objects inside the window, so it is the counts of 0 that keep them from
  // being drawn.
  level().scenery[1] = {1, 100, 80, 1};
  level().background_objects[1] = {1, 1, 100, 80};
  dos::srand(7);
  engine::update_scenery();
  const int next = dos::rand();
  // The next draw is still the seed's first, so the update took none.
  EXPECT_EQ(next, draws_of(7, 1)[0]);
  EXPECT_EQ(work_at(100, 80), WORK_FILL);
}

TEST_F(SceneryTest, PresentObjectsAreDrawnKeyedClippedAndSceneryOverBackdrops) {
  engine::LevelState& l = level();
  slots(2, 1);
  // The two kinds order their fields differently: a background object is active, image, x, y, and
  // scenery is active, x, y, image.
  l.background_objects[1] = {1, 1, 90, 75};  // 30 x 20: columns 90..117, rows 75..94
  l.scenery[1] = {1, 100, 80, 1};            // 40 x 12: columns 100..137, rows 80..91
  l.scenery[2] = {1, 280, 20, 1};            // past the right edge and above the top
  dos::srand(1);
  engine::update_scenery();
  EXPECT_EQ(work_at(90, 75), BACKDROP_FILL);
  EXPECT_EQ(work_at(91, 75), WORK_FILL);  // the key
  // Both objects cover this point, so the scenery must have been drawn after the backdrop.
  EXPECT_EQ(work_at(105, 85), SCENERY_FILL);
  EXPECT_EQ(work_at(101, 80), BACKDROP_FILL);  // the scenery's key shows the backdrop
  EXPECT_EQ(work_at(138, 85), WORK_FILL);      // a sprite leaves out its last two columns
  // The viewport clip: cut at right + 6 (a row then leaves out its last two columns), and
  // from row top down.
  EXPECT_EQ(work_at(293, 30), SCENERY_FILL);
  // The window's right edge 290 plus 6 cuts the row before column 296, and leaving out two more
  // makes 293 the last column drawn.
  EXPECT_EQ(work_at(294, 30), WORK_FILL);
  EXPECT_EQ(work_at(285, 29), WORK_FILL);
  EXPECT_EQ(work_at(285, 31), SCENERY_FILL);
  EXPECT_EQ(work_at(285, 32), WORK_FILL);  // its last row, 31, is row 11 of the picture
}

TEST_F(SceneryTest, TheWalksScrollStepsBringNewObjectsInFiveAndTwoPixelsAStep) {
  struct Case {
    const char* what;
    bool scenery;
    int step_px;
    uint8_t fill;
  };
  for (const Case c :
       {Case{"scenery", true, 5, SCENERY_FILL}, Case{"backdrop", false, 2, BACKDROP_FILL}}) {
    SCOPED_TRACE(c.what);
    engine::LevelState& l = level();
    // Clears what the scenery pass drew, so the backdrop pass starts from an empty buffer.
    std::memset(l.work_buffer + 128, WORK_FILL, 64000);
    l.scenery[1] = {};
    l.background_objects[1] = {};
    set_player({"", 1, 0, 0, 2, 0, 20, Enters::RIGHT_EDGE});
    slots(c.scenery ? 1 : 0, c.scenery ? 0 : 1);
    // Scenery with its bottom edge at 65..124 lies within the window's rows.
    auto in_window = [](int r) { return upto(r, 190) >= 60 && upto(r, 190) < 120; };
    // Scenery needs its third draw constrained to lie in the window; a backdrop's top of 40..100
    // is within it for any draw.
    dos::srand(c.scenery ? seed_where({scenery_enters, any, in_window})
                         : seed_where({backdrop_enters}));
    engine::update_scenery();  // it enters at x 319, drawn nowhere yet
    // A reference, so it follows the slot as the scroll steps move the object.
    int16_t& x = c.scenery ? l.scenery[1].x : l.background_objects[1].x;
    const int16_t y = c.scenery ? l.scenery[1].y : l.background_objects[1].y;
    ASSERT_EQ(x, 319);
    EXPECT_EQ(std::vector<uint8_t>(l.work_buffer + 128, l.work_buffer + 128 + 64000),
              std::vector<uint8_t>(64000, WORK_FILL));
    const int row = y + 1 < 30 ? 30 : y + 1;  // a row of the object within the window
    for (int step = 1; step <= 12; ++step) engine::scroll_view_right();
    // Twelve steps bring scenery to 259 and a backdrop to 295, the slower layer seeming farther
    // away.
    EXPECT_EQ(x, 319 - 12 * c.step_px);
    engine::update_scenery();
    EXPECT_EQ(work_at(x, row), c.fill);
    // The column just left of x is still empty, so the picture is drawn exactly where the slot
    // says.
    EXPECT_EQ(work_at(x - 1, row), WORK_FILL);
  }
}

}  // namespace
