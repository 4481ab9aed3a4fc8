// Pauses, the DOS clock and the random generator.
#include "platform/dos/timing.h"

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace dos {
namespace {
uint32_t g_rand_state = 1;
}

// A pause counts time-of-day ticks as if they came at the standard 18.2065 a second.
void pause_ms(unsigned milliseconds) {
  uint64_t ticks = (static_cast<uint64_t>(milliseconds) * 182065 + 5000000) / 10000000;
  if (milliseconds > 0 && ticks == 0) ticks = 1;
  pc::wait_bios_ticks(static_cast<uint32_t>(ticks));
}

void pause_seconds(unsigned seconds) { pause_ms(seconds * 1000u); }

uint32_t clock_seconds() {
  uint32_t ticks = pc::bios_tick_count();
  return static_cast<uint32_t>(pc::machine()->time_of_day_base +
                               static_cast<uint64_t>(ticks) * 65536 / pc::PIT_CLOCK_HZ);
}

int rand() {
  g_rand_state = g_rand_state * 1103515245u + 12345u;
  return static_cast<int>((g_rand_state >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_rand_state = seed; }

}  // namespace dos
