// Machine time. Two clocks: the real one follows the host's monotonic clock and sleeps where the
// program waits; the virtual one advances only where the program waits, polls or writes video
// memory, so the same inputs give the same frames and sounds at no wall-clock cost.
//
// Machine time is counted in timer input clocks (1193182 a second) from the machine's creation.
// Everything that happens at a moment of machine time is delivered by clock_sync(): timer
// interrupts (the BIOS time-of-day count or this program's own handler), key-script events and
// screen captures, and the speaker capture.
#pragma once

#include <cstdint>

namespace pc {

uint64_t clock_now();
bool clock_is_virtual();

// Deliver everything due up to the present moment.
void clock_sync();

// The program spends this much machine time (a poll, a video write, an empty loop). The virtual
// clock advances by it; the real clock sleeps when the program runs ahead of the host's time.
void clock_spend_ns(uint64_t ns);

// Cost of one test of a key or of a memory byte that another party changes: the run time's
// polls are not free, so a poll-counted wait lasts a fraction of a second.
constexpr uint64_t POLL_COST_NS = 20000;

// Spend a poll's worth of time and deliver what is due: called by every poll loop.
void clock_poll();

// Video memory writes are paced at an emulated machine speed (bytes a second, KVD_PACE).
void video_written(uint64_t bytes);

// Wait until the BIOS time-of-day count has advanced by ticks (it stands still while a handler
// of a program owns the timer interrupt).
void wait_bios_ticks(uint32_t ticks);

uint32_t bios_tick_count();

constexpr uint64_t ns_to_clocks(uint64_t ns) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(ns) * 1193182u) / 1000000000u);
}
constexpr uint64_t clocks_to_ns(uint64_t clocks) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(clocks) * 1000000000u) / 1193182u);
}

}  // namespace pc
