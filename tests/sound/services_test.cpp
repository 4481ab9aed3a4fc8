// The program services in this test process's virtual clock: the sound trigger pair, the
// keyboard flush and wait, whole-file loads, and word fills, copies and pixels at
// segment:offset addresses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/edition.h"
#include "common/services.h"
#include "common/sound_driver.h"
#include "format/gxl_library.h"
#include "format/image_library_writer.h"
#include "format/pcx16.h"
#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/memory.h"
#include "platform/kit4/kit4.h"
#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/internal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"
#include "tests/fixtures/test_sounds.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint64_t TICK_CLOCKS = snd::SAMPLE_TIMER_DIVISOR;
const uint64_t POLL_CLOCKS = pc::ns_to_clocks(pc::POLL_COST_NS);
constexpr uint16_t KEY_A = 0x1E61;
constexpr uint16_t KEY_B = 0x3062;
constexpr uint16_t KEY_F1 = 0x3B00;

class ServicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void SetUp() override {
    svc::wait_sample_end();
    svc::busy_ptr = &svc::idle_byte;
    svc::raw_key = 0;
    svc::demo_mode = 0;
    while (pc::key_available()) pc::key_pop();
    pc::machine()->pending_scan = -1;
    clear_script();
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override {
    clear_script();
    for (uint8_t* block : blocks_) dos::far_free(block);
    ASSERT_EQ(chdir(cwd_), 0);
  }

  // A key that reaches the BIOS buffer at a moment of machine time.
  static void key_at(uint64_t at_clock, uint16_t word) {
    pc::MachineState& m = *pc::machine();
    pc::shared_lock();
    m.script[0] = pc::ScriptEvent{at_clock, word, 0, pc::ScriptEventKind::KEY, {}};
    m.script_count = 1;
    m.script_next = 0;
    pc::shared_unlock();
  }
  static void clear_script() {
    pc::shared_lock();
    pc::machine()->script_count = 0;
    pc::machine()->script_next = 0;
    pc::shared_unlock();
  }

  uint8_t* load(const std::string& name, const std::vector<uint8_t>& bytes) {
    testkit::write_file(dir_.file(name), bytes);
    uint8_t* block = svc::load_whole_file(name.c_str());
    blocks_.push_back(block);
    return block;
  }
  uint8_t* block_of(uint32_t size) {
    uint8_t* block = dos::far_alloc(size);
    EXPECT_NE(block, nullptr);
    blocks_.push_back(block);
    return block;
  }

  testkit::ScratchDir dir_;
  char cwd_[4096] = {};
  std::vector<uint8_t*> blocks_;
};

// --- The sound trigger pair --------------------------------------------------------------------

TEST_F(ServicesTest, WaitSampleEndBeforeAnySampleReturnsAtOnce) {
  EXPECT_EQ(svc::busy_ptr, &svc::idle_byte);
  uint64_t t0 = pc::clock_now();
  svc::wait_sample_end();
  EXPECT_EQ(pc::clock_now(), t0);
}

TEST_F(ServicesTest, PlaySampleIfIdleDropsARequestWhileASamplePlays) {
  const int first_bytes = 30, second_bytes = 12;
  const uint8_t held = 2;
  uint8_t* first = load("first", fixtures::sound_file(held, std::vector<uint8_t>(first_bytes, 20)));
  uint8_t* second = load("second", fixtures::sound_file(held, std::vector<uint8_t>(second_bytes, 50)));

  uint64_t t0 = pc::clock_now();
  svc::play_sample_if_idle(first);
  snd::BusyByte* driver = svc::busy_ptr;
  ASSERT_NE(driver, &svc::idle_byte);
  EXPECT_EQ(driver->load(), 1);
  for (int i = 0; i < 10; ++i) pc::clock_poll();
  svc::play_sample_if_idle(second);
  EXPECT_EQ(svc::busy_ptr, driver);
  svc::wait_sample_end();
  // Only the first sample was heard, to its end.
  EXPECT_EQ((pc::clock_now() - t0) / TICK_CLOCKS, uint64_t((first_bytes + 1) * held));
  EXPECT_EQ(driver->load(), 0);

  // Once it has ended the next request starts its sample.
  t0 = pc::clock_now();
  svc::play_sample_if_idle(second);
  EXPECT_EQ(svc::busy_ptr->load(), 1);
  svc::wait_sample_end();
  EXPECT_EQ((pc::clock_now() - t0) / TICK_CLOCKS, uint64_t((second_bytes + 1) * held));
}

// --- Keyboard ----------------------------------------------------------------------------------

TEST_F(ServicesTest, WaitKeyInDemoModeGivesUpAfter15000PollsWithoutReading) {
  svc::demo_mode = 1;
  uint64_t t0 = pc::clock_now();
  svc::raw_key = 0x77;
  svc::wait_key();
  EXPECT_EQ(pc::clock_now() - t0, svc::DEMO_KEY_POLLS * POLL_CLOCKS);
  EXPECT_EQ(svc::raw_key, 0);

  // A key that the 15000th poll finds is left waiting; one that an earlier poll finds is read.
  struct Case {
    uint64_t found_by_poll;
    bool read;
  } cases[] = {{1, true}, {14999, true}, {15000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found_by_poll);
    while (pc::key_available()) pc::key_pop();
    t0 = pc::clock_now();
    key_at(t0 + c.found_by_poll * POLL_CLOCKS, KEY_A);
    svc::wait_key();
    EXPECT_EQ(pc::key_available(), !c.read);
    EXPECT_EQ(svc::raw_key, 0);
    EXPECT_EQ(pc::clock_now() - t0, c.found_by_poll * POLL_CLOCKS);
  }
}

TEST_F(ServicesTest, WaitKeyOutsideDemoModeWaitsForTheKeyHoweverLong) {
  uint64_t t0 = pc::clock_now();
  uint64_t key_time = t0 + 3 * pc::PIT_CLOCK_HZ;  // 3 s: far more than 15000 polls
  key_at(key_time, KEY_B);
  svc::raw_key = 0x77;
  svc::wait_key();
  EXPECT_GE(pc::clock_now(), key_time);
  EXPECT_LT(pc::clock_now(), key_time + POLL_CLOCKS);
  EXPECT_FALSE(pc::key_available());
  EXPECT_EQ(svc::raw_key, 0);
}

// The 16-colour edition has no demo limit: with demo_mode set wait_key still waits for the key
// however long it takes, and it leaves raw_key 1, where the 256-colour one leaves 0.
TEST_F(ServicesTest, WaitKeyPerEditionInDemoMode) {
  struct Case {
    game::Edition edition;
    bool waits_for_the_key;
    uint8_t raw_key_after;
  } cases[] = {{game::Edition::VGA, false, 0}, {game::Edition::EGA, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition == game::Edition::EGA ? "EGA" : "VGA");
    testkit::EditionScope edition(c.edition);
    while (pc::key_available()) pc::key_pop();
    svc::demo_mode = 1;
    svc::raw_key = 0x77;
    const uint64_t t0 = pc::clock_now();
    const uint64_t key_time = t0 + 3 * pc::PIT_CLOCK_HZ;  // far more than 15000 polls
    key_at(key_time, KEY_B);
    svc::wait_key();
    if (c.waits_for_the_key) {
      EXPECT_GE(pc::clock_now(), key_time);
      EXPECT_FALSE(pc::key_available());
    } else {
      EXPECT_EQ(pc::clock_now() - t0, svc::DEMO_KEY_POLLS * POLL_CLOCKS);
    }
    EXPECT_EQ(svc::raw_key, c.raw_key_after);
    clear_script();
  }
  // Outside demo mode the key is read in both, and raw_key is left as the edition leaves it.
  for (const Case& c : cases) {
    testkit::EditionScope edition(c.edition);
    while (pc::key_available()) pc::key_pop();
    svc::demo_mode = 0;
    pc::key_push(KEY_A);
    svc::wait_key();
    EXPECT_FALSE(pc::key_available());
    EXPECT_EQ(svc::raw_key, c.raw_key_after);
  }
}

TEST_F(ServicesTest, AnExtendedKeyIsConsumedWholeByOneWaitKey) {
  for (int16_t demo : {0, 1}) {
    svc::demo_mode = demo;
    pc::key_push(KEY_F1);
    pc::key_push(KEY_A);
    svc::wait_key();
    EXPECT_EQ(pc::machine()->pending_scan, -1);
    ASSERT_TRUE(con::key_waiting());
    EXPECT_EQ(con::read_key(), 'a');
    EXPECT_FALSE(con::key_waiting());
  }
}

TEST_F(ServicesTest, FlushKeyboardReadsEveryWaitingByte) {
  struct Case {
    std::vector<uint16_t> keys;
    uint8_t raw_key_after;
  } cases[] = {
      {{}, 0x42},                        // none waiting: raw_key keeps its value
      {{KEY_A}, 'a'},
      {{KEY_A, KEY_B}, 'b'},
      {{KEY_A, KEY_F1}, 0x3B},           // an extended key's scan code is the last byte
      {{KEY_F1, KEY_A}, 'a'},
  };
  for (const Case& c : cases) {
    svc::raw_key = 0x42;
    for (uint16_t k : c.keys) pc::key_push(k);
    svc::flush_keyboard();
    EXPECT_EQ(svc::raw_key, c.raw_key_after) << c.keys.size() << " keys";
    EXPECT_FALSE(con::key_waiting());
  }
  // A half-read extended key: its pending scan code is flushed too.
  pc::key_push(KEY_F1);
  EXPECT_EQ(con::read_key(), 0);
  svc::flush_keyboard();
  EXPECT_EQ(svc::raw_key, 0x3B);
  EXPECT_FALSE(con::key_waiting());
}

// --- Whole-file loads --------------------------------------------------------------------------

TEST_F(ServicesTest, ALoadedFileIsItsBytesAndASpareZeroByte) {
  // Dirty the arena first so the spare byte cannot be 0 by chance.
  uint8_t* scratch = dos::far_alloc(131072);
  ASSERT_NE(scratch, nullptr);
  std::memset(scratch, 0x55, 131072);
  dos::far_free(scratch);
  for (uint32_t length : {0u, 1u, 40u, 65534u}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> bytes(length);
    for (uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(1 + i % 251);
    uint8_t* block = load("f" + std::to_string(length), bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(dos::far_block_size(block), length + 1);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), block));
    EXPECT_EQ(block[length], 0);
  }
}

TEST_F(ServicesTest, ASoundFileWithoutItsZeroByteStopsAtTheEndOfItsData) {
  uint8_t* scratch = dos::far_alloc(4096);
  ASSERT_NE(scratch, nullptr);
  std::memset(scratch, 0x55, 4096);
  dos::far_free(scratch);
  const int bytes = 9;
  const uint8_t held = 3;
  uint8_t* sample = load("noend", fixtures::sound_file(held, std::vector<uint8_t>(bytes, 30), false));
  uint64_t t0 = pc::clock_now();
  svc::play_sample_if_idle(sample);
  svc::wait_sample_end();
  EXPECT_EQ((pc::clock_now() - t0) / TICK_CLOCKS, uint64_t((bytes + 1) * held));
}

TEST_F(ServicesTest, ReadFileBlockGivesTheBytesReadOrZeroOnAnError) {
  testkit::write_file(dir_.file("ten"), std::vector<uint8_t>(10, 7));
  int handle = dos::open_read("ten");
  ASSERT_GE(handle, 0);
  uint8_t buffer[32] = {};
  EXPECT_EQ(svc::read_file_block(handle, buffer, 32), 10);
  EXPECT_EQ(buffer[9], 7);
  dos::close_handle(handle);
  EXPECT_EQ(svc::read_file_block(handle, buffer, 32), 0);  // a closed handle
}

// --- Mode and palette ---------------------------------------------------------------------------

TEST_F(ServicesTest, SetModeAndPaletteSetsGraphicsModeAndTheLibraryPicturesPalette) {
  imagelib::Picture picture;
  picture.width = 4;
  picture.height = 2;
  picture.pixels.assign(8, 1);
  for (int i = 0; i < 768; ++i) picture.palette[i] = static_cast<uint8_t>(((i * 7) % 64) * 4);
  ASSERT_TRUE(imagelib::write_library(dir_.file("test.kvd"), {{"pal.pcx", imagelib::encode_pcx(picture)}}));
  std::memset(svc::palette_buffer, 0, sizeof svc::palette_buffer);
  // Leave graphics mode set with something drawn, as a program before this one may.
  bios::set_video_mode(pc::MODE_VGA);
  pc::vga_memory()[500] = 9;

  for (bool hub_order : {false, true}) {
    SCOPED_TRACE(hub_order);
    svc::kit_result = 99;
    if (hub_order) {
      svc::set_mode_and_palette("test.kvd", "pal.pcx", 8);
    } else {
      svc::set_mode_and_palette(8, "test.kvd", "pal.pcx");
    }
    EXPECT_EQ(svc::kit_result, 0);
    EXPECT_EQ(bios::video_mode(), pc::MODE_VGA);
    EXPECT_EQ(pc::vga_memory()[500], 0);  // the screen is cleared
    uint8_t registers[768];
    pc::get_palette(registers);
    for (int i = 0; i < 768; ++i) {
      ASSERT_EQ(svc::palette_buffer[i], (i * 7) % 64) << i;
      ASSERT_EQ(registers[i], svc::palette_buffer[i]) << i;
    }
  }

  // A missing picture: the mode is set all the same and the palette buffer, unchanged, is
  // loaded into the colour registers. kit_result keeps the last call's result, the palette
  // load's.
  svc::palette_buffer[3] = 63;
  svc::set_mode_and_palette(8, "test.kvd", "gone.pcx");
  EXPECT_EQ(svc::kit_result, 0);
  EXPECT_EQ(bios::video_mode(), pc::MODE_VGA);
  EXPECT_EQ(svc::palette_buffer[3], 63);
  uint8_t registers[768];
  pc::get_palette(registers);
  EXPECT_EQ(std::memcmp(registers, svc::palette_buffer, 768), 0);
  bios::set_video_mode(pc::MODE_TEXT);
}

// The 16-colour edition: mode 0Dh, and the 16 colours of the picture's header (bytes 16..63)
// from the edition's library, into the first 48 bytes of the palette buffer and entries 0..15.
TEST_F(ServicesTest, InTheSixteenColourEditionTheModeIs0DhAndThePaletteTheHeaders16Colours) {
  testkit::EditionScope scope(game::Edition::EGA);
  imagelib::Picture picture;
  picture.width = 8;
  picture.height = 2;
  picture.pixels.assign(16, 3);
  for (int i = 0; i < 48; ++i) picture.palette[i] = static_cast<uint8_t>(255 - 5 * i);
  // The 256-colour path names it; the 16-colour edition opens "test.gxl".
  ASSERT_TRUE(imagelib::write_gxl_library(dir_.file("test.gxl"),
                                          {{"pal.pcx", imagelib::encode_pcx16(picture)}}));
  std::memset(svc::palette_buffer, 0, sizeof svc::palette_buffer);
  svc::palette_buffer[100] = 17;
  bios::set_video_mode(pc::MODE_VGA);

  svc::set_mode_and_palette(kit4::DISPLAY_TYPE_EGA, "./test.kvd", "pal.pcx");
  EXPECT_EQ(svc::kit_result, 0);
  EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
  uint8_t registers[768];
  pc::get_palette(registers);
  for (int i = 0; i < 48; ++i) {
    ASSERT_EQ(svc::palette_buffer[i], 255 - 5 * i) << i;
    ASSERT_EQ(registers[i], (255 - 5 * i) >> 2) << i;
  }
  EXPECT_EQ(svc::palette_buffer[100], 17);  // only the 16 colours are read

  // A missing picture: the mode is set all the same and the palette buffer stays.
  svc::set_mode_and_palette(kit4::DISPLAY_TYPE_EGA, "./test.kvd", "gone.pcx");
  EXPECT_EQ(bios::video_mode(), pc::MODE_EGA);
  EXPECT_EQ(svc::palette_buffer[0], 255);
  bios::set_video_mode(pc::MODE_TEXT);
}

// --- Words and pixels at segment:offset ------------------------------------------------------

TEST_F(ServicesTest, FillWordsStoresLowByteFirstAndStopsAtTheBlocksEnd) {
  uint8_t* block = block_of(64);
  std::memset(block, 0xEE, 64);
  svc::fill_words(block, 10, 0x1234, 3);
  EXPECT_EQ(block[9], 0xEE);
  const uint8_t expected[] = {0x34, 0x12, 0x34, 0x12, 0x34, 0x12};
  EXPECT_EQ(std::memcmp(block + 10, expected, 6), 0);
  EXPECT_EQ(block[16], 0xEE);

  // A fill running past the block's end writes only the block's bytes: the next block is kept.
  uint8_t* neighbour = block_of(64);
  std::memset(neighbour, 0xAB, 64);
  svc::fill_words(block, 60, 0x0102, 100);
  EXPECT_EQ(block[62], 0x02);
  EXPECT_EQ(block[63], 0x01);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(neighbour[i], 0xAB) << i;
}

// The word store as the services describe it, byte by byte: the low byte at the offset, the
// high byte at the next one (both 16-bit, wrapping), each stored only inside the segment's size.
void model_fill(std::vector<uint8_t>& segment, uint16_t offset, uint16_t value, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t low = offset;
    const uint16_t high = static_cast<uint16_t>(offset + 1);
    if (low < segment.size()) segment[low] = static_cast<uint8_t>(value & 0xFF);
    if (high < segment.size()) segment[high] = static_cast<uint8_t>(value >> 8);
    offset = static_cast<uint16_t>(offset + 2);
  }
}

TEST_F(ServicesTest, FillWordsStoresWhatTheWordByWordStoreWould) {
  struct Case {
    uint32_t block_bytes;
    uint16_t offset, value, count;
  };
  // Runs inside the block, odd and even, with two bytes alike (a byte fill) or not, ending on
  // the block's last byte, one word past it, far past it, and a run in a 64 KB block that wraps
  // round its segment onto its own start.
  const Case cases[] = {
      {256, 0, 0x0000, 128},     {256, 1, 0x0707, 100}, {256, 3, 0x12AB, 50},
      {256, 254, 0xCDEF, 1},     {256, 255, 0x4455, 1}, {256, 250, 0x0102, 4},
      {256, 200, 0x9999, 400},   {256, 0, 0x00FF, 0},   {65536, 65530, 0x5A5A, 6},
      {65536, 65533, 0x3C4D, 3}, {100, 90, 0xEEEE, 5},  {100, 7, 0x1001, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << c.block_bytes << " offset " << c.offset
                                    << " value " << c.value << " count " << c.count);
    uint8_t* block = block_of(c.block_bytes);
    uint8_t* after = block_of(16);
    std::vector<uint8_t> expected(c.block_bytes);
    for (uint32_t i = 0; i < c.block_bytes; ++i)
      expected[i] = block[i] = static_cast<uint8_t>(i * 7 + 3);
    std::memset(after, 0x5C, 16);
    model_fill(expected, c.offset, c.value, c.count);
    svc::fill_words(block, c.offset, c.value, c.count);
    EXPECT_EQ(std::vector<uint8_t>(block, block + c.block_bytes), expected);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(after[i], 0x5C) << i;
  }
}

TEST_F(ServicesTest, AFillOfVideoMemoryCostsTheTimeOfTheBytesItStores) {
  uint8_t* vga = pc::vga_memory();
  const uint64_t pace = pc::video_pace_bytes_per_second();
  struct Case {
    uint16_t offset, count;
    uint64_t stored;
  };
  // A row, one word, and a run that wraps from the segment's last byte onto its first.
  const Case cases[] = {{320 * 50, 160, 320}, {17, 1, 2}, {0xFFFF, 3, 6}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " count " << c.count);
    const uint64_t before = pc::clock_now();
    svc::fill_words(vga, c.offset, 0x0F0F, c.count);
    EXPECT_EQ(pc::clock_now() - before, pc::ns_to_clocks(c.stored * 1000000000ull / pace));
    if (c.count) {
      EXPECT_EQ(vga[c.offset], 0x0F);
    }
  }
}

TEST_F(ServicesTest, OffsetsWrapWithinTheSegment) {
  uint8_t* vga = pc::vga_memory();
  vga[0] = vga[1] = vga[2] = 0;
  uint32_t seq = pc::machine()->video_seq.load();
  // The word at FFFFh: low byte at FFFFh, high byte wraps to 0000h; the next word is at 0001h.
  svc::fill_words(vga, 0xFFFF, 0xA1B2, 2);
  EXPECT_EQ(vga[0xFFFF], 0xB2);
  EXPECT_EQ(vga[0], 0xA1);
  EXPECT_EQ(vga[1], 0xB2);
  EXPECT_EQ(vga[2], 0xA1);
  EXPECT_NE(pc::machine()->video_seq.load(), seq);  // the screen knows it was written

  // In a 64 KB block the same wrap; in a smaller one the wrapped part falls past its end.
  uint8_t* big = block_of(65536);
  svc::put_pixel(big, 0xFFFF, 9);
  svc::copy_words(big, 0xFFFE, big, 0x0000, 2);  // words at FFFEh and 0000h (wrapped)
  EXPECT_EQ(big[1], 9);
  uint8_t* small = block_of(100);
  std::memset(small, 0, 100);
  svc::put_pixel(small, 100, 5);
  svc::put_pixel(small, 99, 5);
  EXPECT_EQ(small[99], 5);
}

TEST_F(ServicesTest, CopyWordsGoesUpwardsWordByWord) {
  uint8_t* block = block_of(32);
  for (int i = 0; i < 32; ++i) block[i] = static_cast<uint8_t>(i);
  // An overlapping copy one word up repeats the first word, as the string instruction does.
  svc::copy_words(block, 0, block, 2, 4);
  const uint8_t expected[] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 10};
  EXPECT_EQ(std::memcmp(block, expected, sizeof expected), 0);

  // Into video memory, and from a source whose tail lies past its block: those bytes are left.
  uint8_t* vga = pc::vga_memory();
  std::memset(vga + 1000, 0xCC, 8);
  svc::copy_words(block, 28, vga, 1000, 4);
  const uint8_t to_screen[] = {28, 29, 30, 31, 0xCC, 0xCC, 0xCC, 0xCC};
  EXPECT_EQ(std::memcmp(vga + 1000, to_screen, 8), 0);
}

TEST_F(ServicesTest, PutPixelWritesOneByteOfVideoMemory) {
  uint8_t* vga = pc::vga_memory();
  std::memset(vga + 100 * 320, 0, 320);
  svc::put_pixel(vga, 100 * 320 + 17, 44);
  EXPECT_EQ(vga[100 * 320 + 17], 44);
  EXPECT_EQ(vga[100 * 320 + 16], 0);
  EXPECT_EQ(vga[100 * 320 + 18], 0);
}

// --- The planar screen (mode 0Dh) ----------------------------------------------------------------

class PlanarServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    bios::set_video_mode(pc::MODE_EGA);
  }
  void TearDown() override {
    bios::set_video_mode(pc::MODE_TEXT);
    ServicesTest::TearDown();
  }
  static uint8_t pixel(int x, int y) { return pc::ega_pixel(pc::machine()->ega, x, y); }
  // Every pixel of the screen in colour `background` but those inside x1..x2, y1..y2 (inclusive;
  // an empty range has none), which are `colour`.
  static void expect_screen(int x1, int y1, int x2, int y2, uint8_t colour, uint8_t background) {
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        if (pixel(x, y) != (inside ? colour : background) && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(pixel(x, y));
      }
    EXPECT_EQ(wrong, 0);
  }
  static void fill_screen(uint8_t colour) {
    for (int p = 0; p < 4; ++p)
      std::memset(pc::machine()->ega.planes[p], (colour >> p) & 1 ? 0xFF : 0x00, 8000);
  }
  static void set_register(uint16_t index_port, uint8_t index, uint8_t value) {
    pc::out_port(index_port, index);
    pc::out_port(static_cast<uint16_t>(index_port + 1), value);
  }
  static uint8_t read_register(uint16_t index_port, uint8_t index) {
    pc::out_port(index_port, index);
    return pc::in_port(static_cast<uint16_t>(index_port + 1));
  }
};

TEST_F(PlanarServicesTest, PutPixelSetsOnePixelOfThePlanarScreenAndClipsToIt) {
  struct Case {
    int16_t x, y;
    uint8_t colour;
    bool drawn;
  } cases[] = {
      {0, 0, 12, true},     {319, 199, 9, true},  {17, 100, 15, true}, {8, 3, 1, true},
      {7, 3, 14, true},     {-1, 50, 12, false},  {320, 50, 12, false}, {50, -1, 12, false},
      {50, 200, 12, false}, {100, 100, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " colour " << int(c.colour));
    fill_screen(5);
    svc::put_pixel(c.x, c.y, c.colour);
    if (c.drawn) {
      expect_screen(c.x, c.y, c.x, c.y, c.colour, 5);
    } else {
      expect_screen(0, 0, -1, -1, 0, 5);
    }
  }
}

TEST_F(PlanarServicesTest, FillRectFillsItsInclusiveBoundsClippedToTheScreen) {
  struct Case {
    const char* what;
    int16_t x1, y1, x2, y2;
    int x_first, y_first, x_last, y_last;  // what is drawn; x_last < x_first: nothing
  } cases[] = {
      {"inside one byte", 10, 5, 13, 7, 10, 5, 13, 7},
      {"across bytes", 35, 4, 286, 7, 35, 4, 286, 7},
      {"one pixel", 8, 8, 8, 8, 8, 8, 8, 8},
      {"whole bytes", 16, 20, 31, 21, 16, 20, 31, 21},
      {"the whole screen", 0, 0, 319, 199, 0, 0, 319, 199},
      {"past the left and top", -20, -3, 4, 2, 0, 0, 4, 2},
      {"past the right and bottom", 300, 190, 400, 260, 300, 190, 319, 199},
      {"x2 below x1", 50, 10, 49, 20, 0, 0, -1, -1},
      {"y2 below y1", 50, 10, 60, 9, 0, 0, -1, -1},
      {"wholly off the screen", 320, 0, 330, 10, 0, 0, -1, -1},
      {"wholly above the screen", 0, -10, 10, -1, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_screen(3);
    svc::fill_rect(c.x1, c.y1, c.x2, c.y2, 13);
    expect_screen(c.x_first, c.y_first, c.x_last, c.y_last, 13, 3);
  }
}

// Whatever the program had set in the card (here a write mode, a function, set/reset, the bit
// mask, the map mask and the index registers) is there again afterwards, and does not change
// what the two draw.
TEST_F(PlanarServicesTest, PixelAndRectangleLeaveTheCardsRegistersAsTheyWere) {
  struct Setting {
    uint16_t port;
    uint8_t index, value;
  } settings[] = {
      {pc::SEQUENCER_INDEX_PORT, pc::SEQ_MAP_MASK, 0x05},
      {pc::GRAPHICS_INDEX_PORT, pc::GC_SET_RESET, 0x0A},
      {pc::GRAPHICS_INDEX_PORT, pc::GC_ENABLE_SET_RESET, 0x03},
      {pc::GRAPHICS_INDEX_PORT, pc::GC_DATA_ROTATE, pc::GC_FUNCTION_XOR | 2},
      {pc::GRAPHICS_INDEX_PORT, pc::GC_MODE, 0x02},
      {pc::GRAPHICS_INDEX_PORT, pc::GC_BIT_MASK, 0x3C},
  };
  for (int what = 0; what < 2; ++what) {
    SCOPED_TRACE(what == 0 ? "put_pixel" : "fill_rect");
    fill_screen(0);
    for (const Setting& s : settings) set_register(s.port, s.index, s.value);
    pc::out_port(pc::SEQUENCER_INDEX_PORT, 4);
    pc::out_port(pc::GRAPHICS_INDEX_PORT, 7);
    if (what == 0) {
      svc::put_pixel(21, 30, 14);
    } else {
      svc::fill_rect(21, 30, 40, 32, 14);
    }
    EXPECT_EQ(pc::in_port(pc::SEQUENCER_INDEX_PORT), 4);
    EXPECT_EQ(pc::in_port(pc::GRAPHICS_INDEX_PORT), 7);
    for (const Setting& s : settings) EXPECT_EQ(read_register(s.port, s.index), s.value);
    for (const Setting& s : settings) set_register(s.port, s.index, 0);
    set_register(pc::SEQUENCER_INDEX_PORT, pc::SEQ_MAP_MASK, 0x0F);
    set_register(pc::GRAPHICS_INDEX_PORT, pc::GC_BIT_MASK, 0xFF);
    if (what == 0) {
      expect_screen(21, 30, 21, 30, 14, 0);
    } else {
      expect_screen(21, 30, 40, 32, 14, 0);
    }
  }
}

TEST_F(ServicesTest, AnAddressInNoBlockIsNotWritten) {
  uint8_t outside[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  svc::fill_words(outside, 0, 0, 4);
  svc::put_pixel(outside, 0, 0);
  EXPECT_EQ(outside[0], 1);
  EXPECT_EQ(outside[7], 8);
}

}  // namespace
