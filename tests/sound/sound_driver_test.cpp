// The sound driver in this test process's virtual clock: the length of a sound in ticks, the
// busy byte, what each tick writes to the speaker, and the machine state a sound leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/sound_driver.h"
#include "platform/dos/memory.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "tests/fixtures/test_sounds.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint64_t TICK_CLOCKS = snd::SAMPLE_TIMER_DIVISOR;
const uint64_t POLL_CLOCKS = pc::ns_to_clocks(pc::POLL_COST_NS);

class SoundDriverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void TearDown() override {
    for (uint8_t* block : blocks_) dos::far_free(block);
  }

  // The file's bytes in a far block of their own, as the loader leaves them.
  uint8_t* load(const std::vector<uint8_t>& file) {
    uint8_t* block = dos::far_alloc(static_cast<uint32_t>(file.size()));
    EXPECT_NE(block, nullptr);
    std::memcpy(block, file.data(), file.size());
    blocks_.push_back(block);
    return block;
  }

  std::vector<uint8_t*> blocks_;
};

struct Playing {
  uint64_t started_at = 0;        // machine time of the start
  uint64_t idle_seen_at = 0;      // the first poll that found the busy byte 0
  bool busy_after_start = false;
  std::vector<uint8_t> levels;    // the speaker level of every tick, from the first
};

// Start the sample and poll its busy byte until it reads 0, then read back what every tick
// wrote to the speaker.
Playing play(const uint8_t* sample) {
  Playing p;
  p.started_at = pc::clock_now();
  snd::BusyByte* busy = snd::start_sample_async(sample);
  p.busy_after_start = busy->load() == 1;
  while (busy->load() != 0) pc::clock_poll();
  p.idle_seen_at = pc::clock_now();
  const pc::MachineState& m = *pc::machine();
  uint64_t first_slot = p.started_at / TICK_CLOCKS + 1;
  uint64_t last_slot = p.idle_seen_at / TICK_CLOCKS;
  for (uint64_t slot = first_slot; slot <= last_slot; ++slot) {
    uint32_t entry = m.speaker_ring[slot & (pc::SPEAKER_RING_SIZE - 1)].load();
    if ((entry >> 8) != (slot & 0xFFFFFF)) break;
    p.levels.push_back(static_cast<uint8_t>(entry & 0xFF));
  }
  return p;
}

uint64_t ticks_of(const Playing& p) { return (p.idle_seen_at - p.started_at) / TICK_CLOCKS; }

std::vector<uint8_t> pulses_of_length(int n) {
  std::vector<uint8_t> pulses;
  for (int i = 0; i < n; ++i) pulses.push_back(static_cast<uint8_t>(1 + (i * 13) % 72));
  return pulses;
}

TEST_F(SoundDriverTest, ASoundOfNBytesHeldTicksEachTakesNPlusOneTimesTicks) {
  struct Case {
    int bytes;
    uint8_t ticks_per_sample;  // 0 holds each byte 256 ticks
  } cases[] = {{0, 1}, {0, 2}, {0, 0}, {1, 1}, {3, 2}, {2, 3}, {10, 7}, {1, 255}, {5, 0}, {200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bytes << " bytes, ticks_per_sample " << int(c.ticks_per_sample));
    uint64_t held = c.ticks_per_sample == 0 ? 256 : c.ticks_per_sample;
    Playing p = play(load(fixtures::sound_file(c.ticks_per_sample, pulses_of_length(c.bytes))));
    EXPECT_TRUE(p.busy_after_start);
    EXPECT_EQ(ticks_of(p), (c.bytes + 1) * held);
    // The busy byte turned 0 on that very tick: the first poll after it saw it.
    EXPECT_LT((p.idle_seen_at - p.started_at) % TICK_CLOCKS, POLL_CLOCKS + 1);
  }
}

TEST_F(SoundDriverTest, EachTickWritesThePulseOfItsStep) {
  const std::vector<uint8_t> pulses = {10, 72, 90, 1};
  const uint8_t held = 3;
  Playing p = play(load(fixtures::sound_file(held, pulses)));
  ASSERT_EQ(p.levels.size(), (pulses.size() + 1) * held);
  // Ticks 1..N hold the idle pulse; then each byte is written on N ticks (a width beyond 72
  // keeps the output low all tick). Level = the clocks of the tick the output is high.
  std::vector<uint8_t> expected(held, 72 - snd::IDLE_PULSE);
  for (uint8_t width : pulses) expected.insert(expected.end(), held, static_cast<uint8_t>(72 - std::min<int>(width, 72)));
  EXPECT_EQ(p.levels, expected);
}

TEST_F(SoundDriverTest, ABusyByteStaysOneUntilTheZeroByteIsFetched) {
  const uint8_t* sample = load(fixtures::sound_file(4, pulses_of_length(5)));
  uint64_t t0 = pc::clock_now();
  snd::BusyByte* busy = snd::start_sample_async(sample);
  uint64_t end_tick_at = t0 + 6 * 4 * TICK_CLOCKS;
  while (pc::clock_now() < end_tick_at) {
    ASSERT_EQ(busy->load(), 1) << "at clock " << pc::clock_now() - t0;
    pc::clock_poll();
  }
  EXPECT_EQ(busy->load(), 0);
}

TEST_F(SoundDriverTest, WhileASoundPlaysTheTimerRunsAtTheSampleRateWithOnlyTimerAndKeyboard) {
  uint32_t before = pc::get_vector(0x08);
  const uint8_t* sample = load(fixtures::sound_file(2, pulses_of_length(20)));
  snd::BusyByte* busy = snd::start_sample_async(sample);
  EXPECT_EQ(pc::timer0_divisor(), snd::SAMPLE_TIMER_DIVISOR);
  EXPECT_EQ(pc::in_port(0x21), snd::SAMPLE_PIC_MASK);
  EXPECT_EQ(pc::in_port(0x61) & 3, 3);
  EXPECT_EQ(pc::get_vector(0x08), pc::handler_address(&snd::async_tick_handler));
  EXPECT_NE(pc::get_vector(0x08), before);
  while (busy->load() != 0) pc::clock_poll();
}

TEST_F(SoundDriverTest, AfterAnySoundTheTimerIsAt60HzWithEveryLineOpenAndTheSpeakerOff) {
  struct Case {
    uint32_t divisor_before;
    uint8_t mask_before;
    uint8_t port61_before;
  } cases[] = {{65536, pc::SYSTEM_PIC_MASK, 0x00}, {19886, 0x00, 0x00}, {1000, 0xFF, 0x0C}};
  for (const Case& c : cases) {
    pc::out_port(0x43, 0x34);
    pc::out_port(0x40, c.divisor_before & 0xFF);
    pc::out_port(0x40, (c.divisor_before >> 8) & 0xFF);
    pc::out_port(0x21, c.mask_before);
    pc::out_port(0x61, c.port61_before);
    play(load(fixtures::sound_file(1, pulses_of_length(3))));
    EXPECT_EQ(pc::timer0_divisor(), snd::TIMER_60HZ_DIVISOR);
    EXPECT_EQ(pc::in_port(0x21), 0x00);
    // Only the gate and speaker-data bits are cleared; the port's other bits are kept.
    EXPECT_EQ(pc::in_port(0x61), c.port61_before & 0xFC);
  }
  pc::out_port(0x21, pc::SYSTEM_PIC_MASK);
}

TEST_F(SoundDriverTest, TwoSoundsInARowLeaveTheVectorAsItWasBeforeTheFirst) {
  uint32_t system = pc::get_vector(0x08);
  for (uint32_t before : {system, 0x07001234u}) {
    pc::set_vector(0x08, before);
    const uint8_t* first = load(fixtures::sound_file(2, pulses_of_length(4)));
    const uint8_t* second = load(fixtures::sound_file(3, pulses_of_length(2)));
    snd::BusyByte* busy = snd::start_sample_async(first);
    EXPECT_NE(pc::get_vector(0x08), before);
    while (busy->load() != 0) pc::clock_poll();
    EXPECT_EQ(pc::get_vector(0x08), before);
    busy = snd::start_sample_async(second);
    EXPECT_EQ(pc::get_vector(0x08), pc::handler_address(&snd::async_tick_handler));
    while (busy->load() != 0) pc::clock_poll();
    EXPECT_EQ(pc::get_vector(0x08), before);
  }
  pc::set_vector(0x08, system);
}

TEST_F(SoundDriverTest, ASampleWithoutItsZeroByteEndsAtTheEndOfItsBlock) {
  // Dirty the memory behind the block first, so a driver that plays on would hear it.
  uint8_t* scratch = dos::far_alloc(4096);
  ASSERT_NE(scratch, nullptr);
  std::memset(scratch, 0x55, 4096);
  dos::far_free(scratch);
  const int bytes = 7;
  const uint8_t held = 2;
  std::vector<uint8_t> file = fixtures::sound_file(held, pulses_of_length(bytes), /*end_byte=*/false);
  uint8_t* block = load(file);
  ASSERT_EQ(block[file.size()], 0x55);  // the byte behind the data is not an end byte
  Playing p = play(block);
  EXPECT_EQ(ticks_of(p), (bytes + 1) * held);
}

}  // namespace
