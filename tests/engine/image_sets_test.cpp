// Image sets: sizes from the picture headers (odd widths stored rounded up to even), the
// shared pictures and the stage's sets, the player's reset, and the fixed release order; in
// the 16-colour edition the masks, the left twins, the sets' sizes and the stage's buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/edition.h"
#include "common/picture_files.h"
#include "engine/image_sets.h"
#include "engine/level_main.h"
#include "engine/level_state.h"
#include "engine/sprites.h"
#include "engine/stage_setup.h"
#include "format/gxl_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "format/pcx_codec.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"
#include "platform/machine/ega.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::level;
using engine_test::picture_entry;

// Captures v by value because the returned function outlives this call. Each pixel gets the same
// value, so reading one pixel is enough to tell which picture was loaded.
auto flat(int v) {
  return [v](int, int) { return v; };
}

// Writes small libraries and points the stage configuration at them, so the loaders run on
// pictures whose sizes and colours are known here. The 16-colour fixture below builds on this one
// and keeps the same configured paths.
class ImageSetTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::vector<imagelib::LibraryEntry> misc;
    // Widths 11 + n and heights 3 + n tell the pictures apart.
    const char* names[] = {"exp1", "exp2", "exp3", "exp4", "sorb1", "sorb2", "pod2", "bomb",
                           "jets", "missile", "velshard", "salt1", "salt2"};
    // The position in the list fixes the sizes the tests expect: "sorb1" is n = 4, so 15 x 7, and
    // "salt2" is n = 12, so 23 x 15. Inserting or reordering a name shifts the expected numbers.
    for (int n = 0; n < 13; ++n)
      misc.push_back(picture_entry(std::string(names[n]) + ".pcx", 11 + n, 3 + n, flat(n + 1)));
    ASSERT_TRUE(imagelib::write_library(file("misc.kvd"), misc));
    ASSERT_TRUE(imagelib::write_library(
        file("land.kvd"), {picture_entry("sprite1.pcx", 23, 4, flat(1)),
                           picture_entry("sprite2.pcx", 24, 5, flat(2)),
                           picture_entry("blscp1.pcx", 40, 6, flat(3))}));
    ASSERT_TRUE(imagelib::write_library(
        file("objs.kvd"), {picture_entry("enem1.pcx", 9, 9, flat(4)),
                           picture_entry("enem2.pcx", 10, 10, flat(5))}));
    std::vector<imagelib::LibraryEntry> poses;
    // Pose n is 20 + n wide and filled with n, so both a width and a pixel identify it: pose 10 is
    // 30 wide and holds 10.
    for (int n = 1; n <= 18; ++n)
      poses.push_back(picture_entry("dorin" + std::to_string(n) + ".pcx", 20 + n, 40, flat(n)));
    ASSERT_TRUE(imagelib::write_library(file("dorin.kvd"), poses));

    engine::StageConfig& c = level().config;
    c.landscape_library = "./land.kvd";
    c.scenery_prefix = "sprite";
    // The counts here match the pictures written above; slots beyond them are expected to stay
    // null.
    c.scenery_images = 2;
    c.background_prefix = "blscp";
    c.background_images = 1;
    c.object_library = "./objs.kvd";
    c.object_prefix = "enem";
    c.object_frames = 2;
    c.door_library = "";
    c.door_prefix = "";
    c.image_extension = ".pcx";
  }
};

// The picture's true width is kept beside the stored one because the buffer size follows the first
// and the set's width the second.
struct SizeCase {
  const char* name;
  int picture_width, stored_width;
};

TEST_F(ImageSetTest, AnOddWidthIsStoredRoundedUpOnceTheBufferIsMadeForTheTrueWidth) {
  for (const SizeCase c : {SizeCase{"sprite1.pcx", 23, 24}, SizeCase{"sprite2.pcx", 24, 24}}) {
    SCOPED_TRACE(c.name);
    engine::ImageSet<2> set{};
    engine::load_set_image(set, 1, "./land.kvd", c.name);
    ASSERT_NE(set.image[1], nullptr);
    EXPECT_EQ(set.width[1], c.stored_width);
    // The kit sized the buffer from the picture's own width.
    const int height = set.height[1];
    // For width 23 and height 4 this is (23 / 8 + 2) * 8 = 32 bytes a row, 32 * 4 + 128 = 256
    // bytes. Had the rounded width 24 been used, the row would be 40 bytes and the block 288, so
    // the test tells the two orders apart.
    EXPECT_EQ(dos::far_block_size(set.image[1]),
              static_cast<uint32_t>((c.picture_width / 8 + 2) * 8 * height + 128));
    // Pixels start after the 128-byte header; "sprite1.pcx" is filled with 1 and "sprite2.pcx"
    // with 2.
    EXPECT_EQ(set.image[1][128], c.picture_width == 23 ? 1 : 2);
    engine::free_set_image(set, 1);
    EXPECT_EQ(set.image[1], nullptr);
  }
}

TEST_F(ImageSetTest, APictureThatCannotBeHadIsNoImageOfSizeZero) {
  // A header whose sizes would take more memory than there is, and a picture cut short.
  imagelib::Picture huge = testkit::pattern_picture(8, 8, flat(1), testkit::grey_palette);
  std::vector<uint8_t> huge_pcx = imagelib::encode_pcx(huge);
  // Changes just the header: the pixel data still describes 8 rows, while the last row number
  // claims 32767 of them. At 24 bytes a row by the kit's formula that asks for about 786,000
  // bytes.
  imagelib::write_le16(huge_pcx.data() + imagelib::PCX_OFFSET_YMAX, 32766);
  std::vector<uint8_t> short_pcx = imagelib::encode_pcx(
      testkit::pattern_picture(30, 30, [](int x, int y) { return x * 7 + y; }, testkit::grey_palette));
  // Half the file still holds the whole 128-byte header, so the sizes can be read and the data
  // then ends inside the pixels. Neighbouring pixels differ by 7, so no run shortens the rows.
  short_pcx.resize(short_pcx.size() / 2);
  ASSERT_TRUE(imagelib::write_library(file("bad.kvd"), {picture_entry("enem2.pcx", 10, 10, flat(5)),
                                                        {"huge.pcx", huge_pcx},
                                                        {"short.pcx", short_pcx}}));
  // Taken before either slot is loaded, so a buffer left behind by a failed load shows up at the
  // end of each round.
  const uint32_t free_before = dos::far_largest_free();
  for (const char* name : {"nothing.pcx", "huge.pcx", "short.pcx"}) {
    SCOPED_TRACE(name);
    engine::ImageSet<2> set{};
    // A good picture goes first so that its 10 x 10 is there to be left over; the failed slot must
    // still report zero.
    engine::load_set_image(set, 1, "./bad.kvd", "enem2.pcx");
    engine::load_set_image(set, 2, "./bad.kvd", name);
    EXPECT_EQ(set.image[2], nullptr);
    EXPECT_EQ(set.width[2], 0);  // not the last header's sizes
    EXPECT_EQ(set.height[2], 0);
    EXPECT_EQ(engine::set_width(set, 2), 0);
    engine::free_set_image(set, 1);
    // Slot 2 holds no image here, so this also shows that freeing an empty slot changes nothing.
    engine::free_set_image(set, 2);
    EXPECT_EQ(dos::far_largest_free(), free_before);  // nothing kept, nothing lost
  }
}

TEST_F(ImageSetTest, TheStageImagesAreTheSharedPicturesAndTheStagesOwnSets) {
  engine::LevelState& l = level();
  // Both flags are set beforehand so that the zeros checked at the end prove that the loading
  // clears them.
  l.bomb.active = 1;
  l.bomb.armed = 1;
  pc::key_push(0x1E61);  // keys typed before the loading are thrown away
  pc::key_push(0x3920);
  engine::load_stage_images();
  EXPECT_FALSE(pc::key_available());
  // The explosions are the first four names, with heights 3 to 6, hence 2 + n.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(l.explosion_set.height[n], 2 + n);
  EXPECT_EQ(l.refill_set.width[1], 16);  // 15 rounded up
  EXPECT_EQ(l.exit_set.width[1], 18);
  EXPECT_EQ(l.bomb_set.height[1], 10);
  EXPECT_EQ(l.jets_set.height[1], 11);
  EXPECT_EQ(l.missile_set.height[1], 12);
  EXPECT_EQ(l.shard_set.height[1], 13);
  EXPECT_EQ(l.salt_set.height[2], 15);
  EXPECT_EQ(l.scenery_set.width[1], 24);
  EXPECT_EQ(l.scenery_set.width[2], 24);
  EXPECT_EQ(l.scenery_set.image[3], nullptr);
  // The 9-wide picture rounded up; its 10-wide neighbour would give the same width, so the next
  // check uses the height.
  EXPECT_EQ(l.object_set.width[1], 10);
  EXPECT_EQ(l.object_set.height[2], 10);
  EXPECT_EQ(l.background_set.width[1], 40);
  EXPECT_EQ(l.door_set.image[1], nullptr);
  EXPECT_EQ(l.bomb.active, 0);
  EXPECT_EQ(l.bomb.armed, 0);
  engine::free_images_and_write_progress();
}

// Prefixes may be null as long as their image count is 0. Building a file name before looking at
// the count would read through the null pointer.
TEST_F(ImageSetTest, ASetWithNoImagesReadsNoPrefix) {
  engine::StageConfig& c = level().config;
  c.scenery_images = 0;
  c.scenery_prefix = nullptr;
  c.object_frames = 0;
  c.object_prefix = nullptr;
  engine::load_stage_images();
  EXPECT_EQ(level().scenery_set.image[1], nullptr);
  EXPECT_EQ(level().object_set.image[1], nullptr);
  engine::free_images_and_write_progress();
}

TEST_F(ImageSetTest, ThePlayerStartsStandingAndFacingRightWithHisSequencesCleared) {
  engine::PlayerState& p = level().player;
  p = {};
  // Every field gets a value other than the one expected after a reset, or a distinct one where
  // the value must survive, so neither outcome can come about by chance.
  p.pose = 3, p.facing = -2, p.took_off = p.lifted = p.rising = p.falling = 1;
  p.jumping = p.fire_phase = p.contact_counter = p.walk_toggle = p.crouch_phase = 1;
  p.jets = 1, p.jump_steps = 4, p.on_ground = 1, p.idle_counter = 6;
  level().shot.active = level().shot.started = 1;
  engine::load_player_images();
  EXPECT_EQ(p.pose, engine::POSE_STAND);
  EXPECT_EQ(p.facing, 2);
  for (int16_t v : {p.took_off, p.lifted, p.rising, p.falling, p.jumping, p.fire_phase,
                    p.contact_counter, p.walk_toggle, p.crouch_phase, level().shot.active,
                    level().shot.started})
    EXPECT_EQ(v, 0);
  // The jets, the jump steps, the ground flag and the idle counter are outside the reset: loading
  // the pictures must leave them as they were.
  EXPECT_EQ(p.jets, 1);
  EXPECT_EQ(p.jump_steps, 4);
  EXPECT_EQ(p.on_ground, 1);
  EXPECT_EQ(p.idle_counter, 6);
  EXPECT_EQ(engine::pose_width(10), 30);
  EXPECT_EQ(level().player_set.image[10][128], 10);
  engine::free_player_images();
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(level().player_set.image[n], nullptr);
}

TEST_F(ImageSetTest, EverythingAStageHeldIsFreedAndTheRecordWrittenUnlessInDemoMode) {
  // Measured before the buffers exist, so the later comparison covers the two buffers as well as
  // the pictures.
  const uint32_t free_before = dos::far_largest_free();
  engine::LevelState& l = level();
  for (uint8_t** b : {&l.work_buffer, &l.background_buffer})
    svc::kit_result = kit::pcx_create_buffer(1, b, 8, 320, 200);
  engine::load_stage_images();
  engine::load_player_images();
  EXPECT_LT(dos::far_largest_free(), free_before);
  l.record.stage_code = 5;
  // Set before the release, since the same call both frees the images and decides whether to write
  // the record.
  svc::demo_mode = 1;
  engine::free_player_images();
  engine::free_images_and_write_progress();
  // This is the largest single block, not a total, so one small block left in the middle of the
  // arena would also make it differ.
  EXPECT_EQ(dos::far_largest_free(), free_before);
  EXPECT_EQ(l.work_buffer, nullptr);
  EXPECT_EQ(l.background_buffer, nullptr);
  EXPECT_FALSE(testkit::exists(file("misc2.kvd")));
  svc::demo_mode = 0;
  // The same call runs a second time with null buffers and emptied sets, so it has to tolerate
  // having nothing to free.
  engine::free_images_and_write_progress();  // nothing left to free; the record is written
  EXPECT_EQ(testkit::read_file(file("misc2.kvd")).size(), 52u);
  // Byte 10 of the 52-byte record is where the stage code 5 set above ends up.
  EXPECT_EQ(testkit::read_file(file("misc2.kvd"))[10], 5);
}


// The 16-colour edition's libraries in the scratch directory: every picture with its mask, each
// told apart by its height (the pictures of a twin pair by their colour).
class EgaImageSetTest : public ImageSetTest {
 protected:
  void SetUp() override {
    // Comes first for its stage configuration. The paths there still end in ".kvd"; in this
    // edition they are opened as the ".gxl" files written below.
    ImageSetTest::SetUp();
    // One running height across all four libraries, raised by each call of sprite. The shared
    // pictures get 3 to 18, the landscape's 19 to 21, the objects 22 to 25 and the poses 26 to 61,
    // so the order of the loops below fixes the heights the tests expect.
    int height = 3;
    auto sprite = [&height](std::vector<imagelib::LibraryEntry>& into, const std::string& base,
                            int colour) {
      // Transparent (the key of pixel (1, 0)) in column 1, opaque in `colour` elsewhere.
      imagelib::MaskedSprite s;
      EXPECT_TRUE(imagelib::mask_keyed_sprite(
          testkit::pattern_picture(
              12, height, [colour](int x, int) { return x == 1 ? 15 : colour; },
              testkit::grey_palette),
          s));
      // Picture and mask share a base name and differ in the extension.
      into.push_back({base + ".pcx", imagelib::encode_pcx16(s.image)});
      into.push_back({base + ".msk", imagelib::encode_pcx16(s.mask)});
      ++height;
    };
    std::vector<imagelib::LibraryEntry> misc, land, objs, poses;
    for (const char* base : {"exp1", "exp2", "exp3", "exp4", "jets1", "jets2", "miss1", "miss2",
                             "salt1", "salt2", "salt3", "salt4", "pod2", "bomb", "velshard",
                             "special"}) {
      sprite(misc, base, 2);
    }
    for (const char* base : {"sprite1", "sprite2", "blscp1"}) sprite(land, base, 3);
    // Four files for a configured frame count of 2: frames 1 and 2, then their left-facing copies
    // 3 and 4.
    for (int n = 1; n <= 4; ++n) sprite(objs, "enem" + std::to_string(n), n);
    // A pose and its twin 18 places on differ by 2 modulo 16, so their colours are never equal:
    // pose 3 is colour 3 and pose 21 is colour 5.
    for (int n = 1; n <= 36; ++n) sprite(poses, "dor" + std::to_string(n), n % 16);
    // The border and a landscape: full-screen pictures, no masks.
    auto screen_picture = [](int salt) {
      return imagelib::encode_pcx16(testkit::pattern_picture(
          320, 200, [salt](int x, int y) { return (x / 3 + y + salt) % 16; },
          testkit::grey_palette));
    };
    misc.push_back({"brdr1.pcx", screen_picture(0)});
    land.push_back({"bg.pcx", screen_picture(5)});
    ASSERT_TRUE(imagelib::write_gxl_library(file("misc.gxl"), misc));
    ASSERT_TRUE(imagelib::write_gxl_library(file("land.gxl"), land));
    ASSERT_TRUE(imagelib::write_gxl_library(file("objs.gxl"), objs));
    ASSERT_TRUE(imagelib::write_gxl_library(file("dorin.gxl"), poses));
    level().config.door_images = 4;  // a stage with doors: the one door picture
  }

  // Being a member, it is in force before SetUp runs and lasts until after TearDown, so writing,
  // loading and freeing all happen in one edition.
  testkit::EditionScope edition_{game::Edition::EGA};
};

// Image n's twin as the seam knows it, by number in the set (0: none).
template <int N>
int twin_number(const engine::ImageSet<N>& set, int n) {
  const uint8_t* twin = draw::twin_of(set.image[n]);
  // The null check matters: without it a picture with no twin would match the first empty slot and
  // be given that slot's number.
  for (int k = 1; k <= N; ++k)
    if (twin != nullptr && set.image[k] == twin) return k;
  return 0;
}

TEST_F(EgaImageSetTest, TheSharedAndStageSetsComeWithMasksAndTheirLeftTwins) {
  engine::LevelState& l = level();
  engine::load_stage_images();
  // Holds a pointer to the images instead of the set, because sets of different sizes are
  // different types and could not share a table.
  struct Row {
    const char* what;
    const uint8_t* const* images;
    int loaded;
    std::vector<int> twins;  // of images 1..loaded, 0 for none
  };
  const Row rows[] = {
      {"exp", l.explosion_set.image, 4, {0, 0, 0, 0}},
      {"jets", l.jets_set.image, 2, {2, 0}},
      {"miss", l.missile_set.image, 2, {2, 0}},
      {"salt", l.salt_set.image, 4, {3, 4, 0, 0}},
      {"objects: frames 1..2 and their copies", l.object_set.image, 4, {3, 4, 0, 0}},
      {"scenery", l.scenery_set.image, 2, {0, 0}},
      {"door", l.door_set.image, 1, {0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (int n = 1; n <= r.loaded; ++n) {
      ASSERT_NE(r.images[n], nullptr) << n;
      EXPECT_NE(draw::mask_of(r.images[n]), nullptr) << n;
      const uint8_t* twin = draw::twin_of(r.images[n]);
      // The images count from 1 and the list from 0. For "salt" image 1 expects twin 3 and image 2
      // twin 4, while 3 and 4 expect none: the link runs from the right-facing picture to the
      // left-facing one.
      const int expected = r.twins[n - 1];
      EXPECT_EQ(twin, expected ? r.images[expected] : nullptr) << n;
    }
  }
  EXPECT_EQ(l.refill_set.image[1], nullptr);  // no refills in this edition
  EXPECT_EQ(l.object_set.image[5], nullptr);
  // The stage is configured with four door images, yet this edition loads a single one.
  EXPECT_EQ(l.door_set.image[2], nullptr);
  // Heights 3.. in the library's order tell the pictures apart.
  EXPECT_EQ(l.jets_set.height[1], 7);
  EXPECT_EQ(l.missile_set.height[2], 10);
  EXPECT_EQ(l.salt_set.height[4], 14);
  EXPECT_EQ(l.door_set.height[1], 18);  // "special.pcx"
  EXPECT_EQ(l.object_set.height[4], 25);
  engine::free_images_and_write_progress();
}

TEST_F(EgaImageSetTest, ThePlayerHas36PosesTheLast18FacingLeftAllFreedWithTheirMasks) {
  engine::LevelState& l = level();
  const uint32_t free_before = dos::far_largest_free();
  draw::create_buffer(l.work_buffer, 320, 200);
  // Asks for the width because the background is wider than the screen in this edition, as the
  // border test below shows with 328.
  draw::create_buffer(l.background_buffer, draw::background_width(), 200);
  engine::load_stage_images();
  engine::load_player_images();
  for (int n = 1; n <= 36; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NE(l.player_set.image[n], nullptr);
    EXPECT_NE(draw::mask_of(l.player_set.image[n]), nullptr);
    // Poses 19 to 36 are twins themselves and have none of their own.
    EXPECT_EQ(twin_number(l.player_set, n), n <= 18 ? n + 18 : 0);
  }
  // The first stored pixel tells the pose: pose 3 facing left shows pose 21's colour.
  l.viewport = {.left = 30, .right = 290, .top = 30, .bottom = 170};
  // A negative direction draws the twin instead of mirroring the picture. Column 0 of each picture
  // is opaque, so the pixel at the corner shows which image was taken: 21 % 16 = 5 here, and 3 for
  // the right-facing draw.
  engine::draw_set_image(l.player_set, 3, 100, 100, -2);
  EXPECT_EQ(engine_test::pixel(l.work_buffer, 100, 100), 21 % 16);
  engine::draw_set_image(l.player_set, 3, 100, 100, 2);
  EXPECT_EQ(engine_test::pixel(l.work_buffer, 100, 100), 3);

  engine::free_player_images();
  for (int n = 1; n <= 36; ++n) EXPECT_EQ(l.player_set.image[n], nullptr);
  engine::free_images_and_write_progress();
  EXPECT_EQ(dos::far_largest_free(), free_before);  // every picture went with its mask
}


TEST_F(EgaImageSetTest, AStageInItsBorderHasTheBorderOnThePlanarScreenAndItsBuffersFromTheKit) {
  engine::LevelState& l = level();
  l.config.background_image = "bg.pcx";
  engine::show_stage_in_border(engine::MISC_LIBRARY, engine::BORDER_IMAGE);
  EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
  // The border's pixel (x, y) on the screen: colour (x / 3 + y) % 16.
  const pc::EgaState& ega = pc::machine()->ega;
  // The expected colours are 0, then 10 / 3 + 190 = 193 giving 1, then 106 + 5 = 111 giving 15, so
  // the planes are seen both all clear and all set.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{10, 190}, std::pair{319, 5}}) {
    uint8_t c = 0;
    // Gathers one pixel from four planes of 40 bytes a row, where plane p supplies bit p of the
    // colour and the leftmost pixel is the top bit of its byte. Pixel (10, 190) is bit 5 of byte
    // 190 * 40 + 1 = 7601.
    for (int p = 0; p < 4; ++p)
      c |= static_cast<uint8_t>(((ega.planes[p][y * 40 + x / 8] >> (7 - x % 8)) & 1) << p);
    EXPECT_EQ(c, (x / 3 + y) % 16) << x << "," << y;
  }
  ASSERT_NE(l.work_buffer, nullptr);
  ASSERT_NE(l.background_buffer, nullptr);
  EXPECT_EQ(imagelib::pcx_width(l.work_buffer), 320);
  EXPECT_EQ(imagelib::pcx_width(l.background_buffer), 328);
  for (const uint8_t* buffer : {l.work_buffer, l.background_buffer}) {
    // Read from each buffer's own header, since the two widths differ and a fixed 320 would land
    // on the wrong pixel in the wider one.
    const int stride = imagelib::pcx_bytes_per_line(buffer);
    // The buffers hold one byte a pixel, unlike the screen. Both start with the landscape, whose
    // pattern is shifted by 5 from the border's: 33 + 7 + 5 = 45 gives 13, where the border would
    // give 8.
    EXPECT_EQ(buffer[128 + 7 * stride + 100], (100 / 3 + 7 + 5) % 16);
    EXPECT_EQ(buffer[128 + 199 * stride + 319], (319 / 3 + 199 + 5) % 16);
  }
  engine::free_image(l.work_buffer);
  engine::free_image(l.background_buffer);
  bios::set_video_mode(pc::MODE_TEXT);
}

}  // namespace
