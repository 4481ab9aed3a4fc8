// The machine in this test process: clock, timer, keyboard, console, files, memory, commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/memory.h"
#include "platform/dos/process.h"
#include "platform/dos/timing.h"
#include "platform/machine/clock.h"
#include "platform/machine/font.h"
#include "platform/machine/internal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"
#include "tests/support/test_support.h"

namespace {

// Drives the machine inside the test process through its port, BIOS, console and DOS calls, and
// checks the results in its memory and state. The machine is started once for the suite, and its
// virtual clock lets tests measure long pauses in machine time. All tests share that one machine:
// the key buffer and the half-read key are cleared before each, but the video mode and the timer
// rate are not, so they carry over from one test to the next.
class MachineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void SetUp() override {
    while (pc::key_available()) pc::key_pop();
    // -1 means that no scan code is pending. It is kept apart from the key buffer, so emptying the
    // buffer does not clear it.
    pc::machine()->pending_scan = -1;
  }
};

double seconds_of(uint64_t clocks) { return static_cast<double>(clocks) / pc::PIT_CLOCK_HZ; }

// Counts handled timer interrupts; the test sets it to 0 before it measures.
int g_handler_calls = 0;
void counting_handler() { ++g_handler_calls; }

// Command 34h makes channel 0 expect the low byte first, then the high one: 19886 is 4DAEh, so AEh
// goes out before 4Dh. The interrupt rate is the PIT clock divided by the divisor: 72 gives 16572
// Hz, 19886 gives 60 Hz.
void program_timer0(uint16_t divisor) {
  pc::out_port(0x43, 0x34);
  pc::out_port(0x40, divisor & 0xFF);
  pc::out_port(0x40, divisor >> 8);
}

TEST_F(MachineTest, PausesFollowTheTimerRateAndStandStillUnderAHandler) {
  // The system's rate: a 10-second pause lasts 10 seconds.
  uint64_t t0 = pc::clock_now();
  dos::pause_seconds(10);
  // One tick at 18.2 Hz is 0.055 s, which the tolerance just covers.
  EXPECT_NEAR(seconds_of(pc::clock_now() - t0), 10.0, 0.06);

  // Once channel 0 runs at 60 Hz (what every sound leaves behind) it lasts about 3.03 s.
  program_timer0(19886);
  t0 = pc::clock_now();
  dos::pause_seconds(10);
  // The pause lasts a number of ticks, not a time: about 182 for 10 s, and 182 / 60 Hz = 3.033 s.
  EXPECT_NEAR(seconds_of(pc::clock_now() - t0), 3.033, 0.02);

  // With a handler of ours on vector 08h at the sound rate the time-of-day count stands still
  // while the handler runs at 16572 Hz.
  uint32_t saved = pc::get_vector(0x08);
  // Rate and handler must change together; an interrupt in between would run the system's handler
  // at the new rate.
  pc::disable_interrupts();
  program_timer0(72);
  pc::set_vector(0x08, pc::handler_address(counting_handler));
  pc::enable_interrupts();
  uint32_t ticks = pc::bios_tick_count();
  g_handler_calls = 0;
  // Half a second at 16572 Hz is 8286 calls. The handler does not pass the interrupt on, so the
  // system's tick count stays put.
  pc::clock_spend_ns(500000000);
  EXPECT_EQ(pc::bios_tick_count(), ticks);
  EXPECT_NEAR(g_handler_calls, 8286, 2);
  pc::set_vector(0x08, saved);
  // The timer is left at 60 Hz for whatever test follows in this process.
  program_timer0(19886);
  // A tenth of a second at 60 Hz is about six ticks, enough to show that the count moves again.
  pc::clock_spend_ns(100000000);
  EXPECT_GT(pc::bios_tick_count(), ticks);
}

// What the handler below does at its call number ACT_AT_CALL.
enum class HandlerAct {
  NOTHING,
  MASK_THE_TIMER,
  GIVE_THE_VECTOR_BACK,
  HALVE_THE_RATE,
  DISABLE_AND_ENABLE
};
constexpr int ACT_AT_CALL = 100;
HandlerAct g_act = HandlerAct::NOTHING;
uint32_t g_vector_before = 0;
uint64_t g_last_tick_time = 0;
bool g_ticks_in_step = true;  // each tick's time one period (the one now set) after the last

void acting_handler() {
  ++g_handler_calls;
  const uint64_t now = pc::current_event_time();
  const uint64_t period = pc::timer0_divisor();
  if (g_handler_calls > 1 && now - g_last_tick_time != period) g_ticks_in_step = false;
  g_last_tick_time = now;
  if (g_act == HandlerAct::DISABLE_AND_ENABLE) {
    pc::disable_interrupts();
    pc::enable_interrupts();
  }
  if (g_handler_calls != ACT_AT_CALL) return;
  switch (g_act) {
    case HandlerAct::MASK_THE_TIMER:
      pc::out_port(0x21, pc::in_port(0x21) | 1);
      break;
    case HandlerAct::GIVE_THE_VECTOR_BACK:
      pc::set_vector(0x08, g_vector_before);
      break;
    case HandlerAct::HALVE_THE_RATE:
      program_timer0(144);
      break;
    default:
      break;
  }
}

TEST_F(MachineTest, AHandlerRunsAtEveryTickUntilItChangesTheVectorTheMaskOrTheRate) {
  // 0.1 s at a divisor of 72 is 1657 ticks; the handler acts at its 100th. Halving the rate
  // there leaves (119318 - 7200) / 144 = 778 ticks at the new one.
  struct Case {
    HandlerAct act;
    int calls;
  };
  const Case cases[] = {{HandlerAct::NOTHING, 1657},
                        {HandlerAct::MASK_THE_TIMER, ACT_AT_CALL},
                        {HandlerAct::GIVE_THE_VECTOR_BACK, ACT_AT_CALL},
                        {HandlerAct::HALVE_THE_RATE, ACT_AT_CALL + 778},
                        {HandlerAct::DISABLE_AND_ENABLE, 1657}};
  const uint8_t mask_before = pc::in_port(0x21);
  g_vector_before = pc::get_vector(0x08);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.act));
    g_act = c.act;
    g_handler_calls = 0;
    g_ticks_in_step = true;
    pc::disable_interrupts();
    program_timer0(72);
    pc::set_vector(0x08, pc::handler_address(acting_handler));
    pc::enable_interrupts();
    EXPECT_TRUE(pc::own_timer_handler_installed());
    pc::clock_spend_ns(100000000);
    EXPECT_EQ(g_handler_calls, c.calls);
    EXPECT_TRUE(g_ticks_in_step);
    EXPECT_EQ(pc::own_timer_handler_installed(), c.act != HandlerAct::GIVE_THE_VECTOR_BACK);
    pc::set_vector(0x08, g_vector_before);
    pc::out_port(0x21, mask_before);
    program_timer0(19886);
  }
  g_act = HandlerAct::NOTHING;
}

TEST_F(MachineTest, KeyBufferHoldsFifteenKeysAndDropsTheRest) {
  for (int i = 0; i < 16; ++i) pc::key_push(static_cast<uint16_t>(0x1E61 + i));
  int count = 0;
  uint16_t last = 0;
  while (bios::key_waiting()) {
    last = bios::read_key_word();
    ++count;
  }
  EXPECT_EQ(count, 15);
  // The fifteenth key is the last one read, so a full buffer drops the new key and keeps the old
  // ones.
  EXPECT_EQ(last, 0x1E61 + 14);
}

TEST_F(MachineTest, ExtendedKeyReadsAsZeroThenScanCodeWhichStaysPending) {
  pc::key_push(0x3B00);  // F1
  pc::key_push(0x1E61);  // 'a'
  ASSERT_TRUE(con::key_waiting());
  // The word's low byte is 0, meaning no character, so the console gives 0 first and holds back
  // the scan code 3Bh for the next read.
  EXPECT_EQ(con::read_key(), 0);
  EXPECT_EQ(pc::machine()->pending_scan, 0x3B);
  // The BIOS service does not see the console's pending byte.
  EXPECT_EQ(bios::read_key_word(), 0x1E61);
  EXPECT_FALSE(bios::key_waiting());
  EXPECT_TRUE(con::key_waiting());
  EXPECT_EQ(con::read_key(), 0x3B);
  EXPECT_FALSE(con::key_waiting());
}

TEST_F(MachineTest, GreyKeysReadLikeTheMainOnes) {
  pc::key_push(0x48E0);  // grey Up
  pc::key_push(0xE02F);  // keypad '/'
  // The E0h mark is removed from either byte: 48E0h becomes the main Up key's 4800h, and E02Fh
  // gets the main '/' key's scan code, 352Fh.
  EXPECT_EQ(bios::read_key_word(), 0x4800);
  EXPECT_EQ(bios::read_key_word(), 0x352F);
}

TEST_F(MachineTest, GraphicsTextWritesWholeCellsInTheTextColour) {
  bios::set_video_mode(pc::MODE_VGA);
  uint8_t* vga = pc::vga_memory();
  // A fill that is neither 0 nor the font's ink shows which pixels the text really wrote,
  // background included.
  std::memset(vga, 0x55, 64000);
  con::goto_xy(2, 3);
  con::put_string("A");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Bit 7 of a font row is its leftmost pixel. Cell (2, 3) starts at x 8, y 16.
      bool ink = pc::FONT_8X8['A'][y] & (0x80 >> x);
      EXPECT_EQ(vga[(16 + y) * 320 + 8 + x], ink ? con::GRAPHICS_TEXT_COLOUR : 0) << x << "," << y;
    }
  EXPECT_EQ(vga[16 * 320 + 7], 0x55);   // the cell to the left is untouched
  EXPECT_EQ(vga[16 * 320 + 16], 0x55);  // and so is the next one
  // The BIOS cursor counts from 0, unlike goto_xy: after column 2 it stands at index 2, in row
  // index 2.
  EXPECT_EQ(bios::cursor_col(), 2);
  EXPECT_EQ(bios::cursor_row(), 2);
}

TEST_F(MachineTest, TextModeTeletypeWrapsAndScrolls) {
  bios::set_video_mode(pc::MODE_TEXT);
  uint16_t* text = pc::text_memory();
  text[0] = 0x1E20;  // attribute 1Eh is kept by the teletype
  con::goto_xy(1, 1);
  con::put_string("x");
  // The high byte is the attribute and the low byte the character, so 'x' (78h) changes only the
  // low one.
  EXPECT_EQ(text[0], 0x1E78);
  con::goto_xy(80, 25);
  con::put_string("yz");
  // 'y' landed in the last cell, then the screen scrolled and 'z' starts the new last row.
  EXPECT_EQ(text[24 * 80 - 1] & 0xFF, 'y');
  EXPECT_EQ(text[24 * 80] & 0xFF, 'z');
  EXPECT_EQ(bios::cursor_row(), 24);
  // At the bottom row the line feed scrolls, while the carriage return sets the column to 0.
  con::put_string("\r\n");
  EXPECT_EQ(bios::cursor_col(), 0);
}

TEST_F(MachineTest, ArenaReportsItsLargestFreeBlock) {
  uint32_t free0 = dos::far_largest_free();
  ASSERT_GT(free0, 300000u);
  uint8_t* a = dos::far_alloc(1000);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(dos::far_block_size(a), 1000u);
  // 1000 bytes are rounded up to 1008, a multiple of 16, and the block costs 16 more.
  EXPECT_EQ(dos::far_largest_free(), free0 - 1008 - 16);
  uint8_t* b = dos::far_alloc(67328);
  ASSERT_NE(b, nullptr);
  // The offset lies beyond 65536, so the lookup must work past the first 64 KB of a block.
  EXPECT_EQ(dos::far_block_containing(b + 67000), b);
  EXPECT_EQ(dos::far_alloc(free0), nullptr);
  dos::far_free(a);
  dos::far_free(b);
  // Getting the full size back shows that the freed blocks have joined into one again.
  EXPECT_EQ(dos::far_largest_free(), free0);
}

TEST_F(MachineTest, TheBlockContainingAnAddressFollowsEveryAllocationAndRelease) {
  uint8_t* a = dos::far_alloc(1000);
  uint8_t* b = dos::far_alloc(300);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Asked twice, the same answer; the block's last paragraph counts, the header after it not.
  EXPECT_EQ(dos::far_block_containing(a + 500), a);
  EXPECT_EQ(dos::far_block_containing(a + 500), a);
  EXPECT_EQ(dos::far_block_containing(a + 1007), a);
  EXPECT_EQ(dos::far_block_containing(b - 1), nullptr);
  EXPECT_EQ(dos::far_block_containing(b + 10), b);
  // Released, its addresses are in no block.
  dos::far_free(a);
  EXPECT_EQ(dos::far_block_containing(a + 500), nullptr);
  EXPECT_EQ(dos::far_block_containing(b + 10), b);
  // A smaller block in its place holds only its own paragraphs; the rest is free.
  uint8_t* c = dos::far_alloc(400);
  ASSERT_EQ(c, a);
  EXPECT_EQ(dos::far_block_containing(c + 399), c);
  EXPECT_EQ(dos::far_block_containing(a + 700), nullptr);
  dos::far_free(b);
  EXPECT_EQ(dos::far_block_containing(b + 10), nullptr);
  dos::far_free(c);
  EXPECT_EQ(dos::far_block_containing(c + 10), nullptr);
}

TEST_F(MachineTest, CommandLinesAreFileOperations) {
  testkit::ScratchDir dir;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The commands name files relative to the current directory, so the test moves into the scratch
  // one and returns at the end.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  testkit::write_text(dir.file("mysave"), "52 bytes of record");
  // The file on disk is "mysave": names match regardless of case. The redirection creates
  // misc3.kvd as well.
  EXPECT_EQ(dos::run_command("copy MYSAVE misc2.kvd > misc3.kvd"), 0);
  EXPECT_EQ(testkit::read_file(dir.file("misc2.kvd")).size(), 18u);
  EXPECT_TRUE(testkit::exists(dir.file("misc3.kvd")));
  EXPECT_EQ(dos::run_command("del misc2.kvd > nul"), 0);
  EXPECT_FALSE(testkit::exists(dir.file("misc2.kvd")));
  // A source path that leaves the directory is refused, and no target file may appear.
  EXPECT_NE(dos::run_command("copy ../etc/passwd misc2.kvd > misc3.kvd"), 0);
  EXPECT_FALSE(testkit::exists(dir.file("misc2.kvd")));
  EXPECT_NE(dos::run_command("format c:"), 0);
  EXPECT_EQ(dos::spawn_wait("nothere.ovl", {"x"}), -1);
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(MachineTest, ScriptKeyNamesGiveTheirKeyWords) {
  struct Case {
    const char* name;
    // The high byte is the scan code and the low byte the character: 'a' is 1E61h. Alt with a
    // number gives that character code without a scan code, so 199 becomes 00C7h.
    uint16_t word;
  } cases[] = {{"F1", 0x3B00},       {"F10", 0x4400},   {"F12", 0x8600},   {"Shift+F2", 0x5500},
               {"Ctrl+F1", 0x5E00},  {"Alt+F10", 0x7100}, {"Alt+199", 0x00C7}, {"Alt+254", 0x00FE},
               {"Esc", 0x011B},      {"Enter", 0x1C0D}, {"Space", 0x3920}, {"Backspace", 0x0E08},
               {"Up", 0x4800},       {"Left", 0x4B00},  {"a", 0x1E61},     {"A", 0x1E41},
               {"*", 0x092A},        {"+", 0x0D2B},     {"-", 0x0C2D},     {"/", 0x352F},
               {"\\", 0x2B5C},       {"`", 0x2960},     {"Alt+d", 0x2000}};
  for (const auto& c : cases) {
    uint16_t word = 0;
    EXPECT_TRUE(pc::script_key_word(c.name, word)) << c.name;
    EXPECT_EQ(word, c.word) << c.name;
  }
  uint16_t word;
  for (const char* bad : {"F13", "Meta+F1", "Alt+0", "Alt+256", "Enterr", "\x01"})
    EXPECT_FALSE(pc::script_key_word(bad, word)) << bad;
}

TEST_F(MachineTest, KeyScriptsAreReadOrRefusedWithTheirLine) {
  pc::ParsedScript script;
  std::string error;
  // The lines are out of time order on purpose. Right*3 counts as three events, so F2, three
  // Rights and the snap make five.
  ASSERT_TRUE(pc::parse_key_script("# keys\n2 snap late\n0.5 F2\n1 Right*3\n", script, error)) << error;
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events[0].key_word, 0x3C00);  // in the order of their moments
  EXPECT_EQ(script.events[0].at_clock, pc::PIT_CLOCK_HZ / 2);
  EXPECT_EQ(script.events[4].kind, pc::ScriptEventKind::SNAP);
  // The event holds only an offset; the name is read from the shared string up to its zero byte.
  EXPECT_STREQ(script.names.c_str() + script.events[4].name_offset, "late");
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0.5 Space\n1.0 Fx1\n", "line 2: unknown key 'Fx1'"},
      {"x F1\n", "line 1: bad time 'x'"},
      {"-1 F1\n", "line 1: bad time '-1'"},
      {"1e300 F1\n", "line 1: bad time '1e300'"},
      {"nan F1\n", "line 1: bad time 'nan'"},
      {"1\n", "line 1: no key after the time"},
      {"1 snap\n", "line 1: snap needs a name"},
      {"1 snap a/b\n", "line 1: bad snap name 'a/b'"},
      {"1 a*0\n", "line 1: bad repeat in 'a*0'"},
      {"1 a*9000\n", "more than 8192 events"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(pc::parse_key_script(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // The script object is reused and held five events before, so a refused text must also clear
    // it.
    EXPECT_TRUE(script.events.empty()) << c.text;
  }
  // A script of millions of presses is refused at the limit, not read whole into memory.
  std::string huge;
  for (int i = 0; i < 20000; ++i) huge += "1 a*9999\n";
  EXPECT_FALSE(pc::parse_key_script(huge, script, error));
  EXPECT_EQ(error, "more than 8192 events");
}

// The window is woken once for each picture the running program finishes: when it pauses with
// a screen it has changed since its last finished picture. Not for a pause without a change,
// not by a parent waiting for its child, and never without a window (headless runs).
TEST_F(MachineTest, APauseAfterAScreenChangeFinishesOnePicture) {
  pc::MachineState& m = *pc::machine();
  const pc::VideoKind headless = m.video_kind;
  struct Case {
    const char* what;
    pc::VideoKind video;
    int children;  // programs the chain runs below this one
    bool change;
    uint32_t finished;
  };
  const Case cases[] = {
      {"a change, then a pause", pc::VideoKind::SDL, 0, true, 1},
      {"a pause without a change", pc::VideoKind::SDL, 0, false, 0},
      {"a parent's pause while its child runs", pc::VideoKind::SDL, 1, true, 0},
      {"a pause without a window", pc::VideoKind::NONE, 0, true, 0},
      {"the running program's next pause: the changes since", pc::VideoKind::SDL, 0, false, 1},
      {"and once only", pc::VideoKind::SDL, 0, false, 0},
  };
  m.video_kind = pc::VideoKind::SDL;
  pc::machine_wait_event(m.events.load(), 1000);  // the screen as it is: finished
  for (const Case& c : cases) {
    m.video_kind = c.video;
    m.chain_depth.fetch_add(c.children);
    const uint32_t before = m.frames_done.load();
    if (c.change) pc::video_changed();
    pc::machine_wait_event(m.events.load(), 1000);
    EXPECT_EQ(m.frames_done.load() - before, c.finished) << c.what;
    m.chain_depth.fetch_sub(c.children);
  }
  m.video_kind = headless;
}

TEST_F(MachineTest, RandomNumbersStayInTheRunTimesRange) {
  dos::srand(7);
  int first = dos::rand();
  int high = 0;
  for (int i = 0; i < 100000; ++i) high = std::max(high, dos::rand());
  EXPECT_LE(high, dos::RAND_LIMIT);
  // In 100000 draws the highest must come near the limit, which rules out a generator that stays
  // within a small part of the range.
  EXPECT_GT(high, 32000);
  dos::srand(7);
  EXPECT_EQ(dos::rand(), first);
}

}  // namespace
