// Machine time, the timer interrupt's delivery and the pacing of the program.
#include "platform/machine/clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/machine/capture.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"

namespace pc {

thread_local constinit HandlerContext t_handler{false, 0};

namespace {

constexpr uint32_t BIOS_TICKS_PER_DAY = 1573040;  // the BIOS rolls its count over at midnight
constexpr int64_t REAL_SLACK_NS = 5000000;        // how far the program may lag without credit
constexpr int64_t REAL_SLEEP_THRESHOLD_NS = 1000000;
// A poll loop sleeps once its polls are this far ahead; a key or the end of a sound wakes it.
constexpr int64_t REAL_POLL_SLEEP_NS = 4000000;

std::recursive_mutex g_interrupt_lock;
// Real clock: the emulated time the program has spent so far (ns since the machine's epoch).
int64_t g_program_ns = 0;

uint64_t real_now_clocks(const MachineState& m) {
  int64_t ns = host_monotonic_ns() - m.epoch_ns;
  return ns_to_clocks(ns < 0 ? 0 : static_cast<uint64_t>(ns));
}

bool handler_is_ours(const MachineState& m) {
  return (m.vector08 >> 16) == own_code_segment() && m.vector08_owner_pid == own_process_id();
}

void count_bios_ticks(MachineState& m, uint64_t n) {
  uint64_t total = m.bios_ticks + n;
  if (total >= BIOS_TICKS_PER_DAY) {
    m.bios_midnight = 1;
    total %= BIOS_TICKS_PER_DAY;
  }
  m.bios_ticks = static_cast<uint32_t>(total);
}

// The virtual clock's limit in clocks (KVD_TIME_LIMIT seconds, the same in every program of
// the chain: they share the environment).
uint64_t time_limit_clocks() {
  static const uint64_t limit = [] {
    double seconds = DEFAULT_TIME_LIMIT_SECONDS;
    if (const char* v = std::getenv("KVD_TIME_LIMIT"); v && *v) {
      char* end = nullptr;
      double x = std::strtod(v, &end);
      if (end && *end == 0 && x > 0 && x < 1e9) seconds = x;
    }
    return static_cast<uint64_t>(seconds * PIT_CLOCK_HZ);
  }();
  return limit;
}

// The run has reached the limit: the chain ends (said once, by the program that got there).
void time_limit_reached() {
  if (machine_quit_status() >= 0) return;
  std::fprintf(stderr, "kvd: the run reached its time limit of %g s of machine time (KVD_TIME_LIMIT); the chain ends with status %d\n",
               static_cast<double>(time_limit_clocks()) / PIT_CLOCK_HZ, TIME_LIMIT_STATUS);
  machine_request_quit(TIME_LIMIT_STATUS);
}

// Virtual clock: move to `until`, delivering interrupts and script events at their moments.
// Machine time never passes the time limit; reaching it ends the chain.
//
// The interrupt lock is not taken: the virtual clock has no timer thread, its interrupts are
// delivered here on the program's own thread, and the lock is recursive, so taking it would
// hold back nothing (the window's thread only reads the clock). A poll loop comes through here
// every few clocks of machine time, so that saving counts.
__attribute__((noinline)) void advance_virtual_in_pieces(MachineState& m, uint64_t until) {
  const uint64_t limit = time_limit_clocks();
  const bool limited = until >= limit;
  if (limited) until = limit;
  if (limited && m.virtual_now.load(std::memory_order_relaxed) >= until) {
    time_limit_reached();
    return;
  }
  for (;;) {
    uint64_t event_at = next_script_time(m);
    // Long stretches go in pieces of a second so the speaker capture keeps up with its ring.
    uint64_t piece_end = m.virtual_now.load(std::memory_order_relaxed) + PIT_CLOCK_HZ;
    uint64_t stop = std::min({until, event_at, piece_end});
    if (m.next_irq0_at <= stop) deliver_timer_until(stop, true);
    if (m.virtual_now.load(std::memory_order_relaxed) < stop)
      m.virtual_now.store(stop, std::memory_order_release);
    m.processed_until = stop;
    if (capture_speaker_flush_due(m, m.virtual_now.load(std::memory_order_relaxed)))
      capture_speaker_flush();
    if (stop == event_at) deliver_script_until(event_at);
    if (stop >= until) break;
  }
  if (limited) time_limit_reached();
}

// Most steps of a poll loop have nothing fall due on their way: no tick, no key-script event,
// no limit, no end of a piece, no piece of the speaker capture. The clock then only moves on,
// as the loop above would move it.
void advance_virtual(MachineState& m, uint64_t until) {
  const uint64_t now = m.virtual_now.load(std::memory_order_relaxed);
  if (until < m.next_irq0_at && until < next_script_time(m) && until < time_limit_clocks() &&
      until >= now && until - now <= PIT_CLOCK_HZ && !capture_speaker_flush_due(m, until)) {
    if (now < until) m.virtual_now.store(until, std::memory_order_release);
    m.processed_until = until;
    return;
  }
  advance_virtual_in_pieces(m, until);
}

uint64_t env_u64(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  unsigned long long x = std::strtoull(v, &end, 10);
  return (end && *end == 0 && x > 0) ? x : fallback;
}

// Ticks of this program's handler up to `until`, one after the other for as long as the vector,
// the owner and the mask stay as they are (the handler itself may change any of them: the end of
// a sound gives the vector back). The handler is looked up once for the whole burst.
void run_handler_burst(MachineState& m, uint64_t until) {
  const uint32_t vector = m.vector08;
  const int32_t owner = m.vector08_owner_pid;
  const bool virtual_clock = m.clock_kind == ClockKind::VIRTUAL;
  InterruptHandler handler = handler_for_address(vector);
  t_handler.active = true;
  do {
    const uint64_t at = m.next_irq0_at;
    m.next_irq0_at = at + (m.ch0_divisor ? m.ch0_divisor : SYSTEM_TIMER_DIVISOR);
    if (virtual_clock && m.virtual_now.load(std::memory_order_relaxed) < at)
      m.virtual_now.store(at, std::memory_order_release);
    t_handler.tick_time = at;
    // A slot is filled once and then keeps its handler; one still empty is looked at again.
    if (!handler) handler = handler_for_address(vector);
    if (handler) handler();
  } while (m.next_irq0_at <= until && m.vector08 == vector && m.vector08_owner_pid == owner &&
           (m.pic_mask & 1) == 0);
  t_handler.active = false;
  if (m.vector08 != vector) machine_notify();
}

}  // namespace

void lock_interrupt_mutex() { g_interrupt_lock.lock(); }
void unlock_interrupt_mutex() { g_interrupt_lock.unlock(); }

uint64_t clock_now() {
  MachineState& m = *machine();
  if (m.clock_kind == ClockKind::VIRTUAL) return m.virtual_now.load();
  return real_now_clocks(m);
}

bool clock_is_virtual() { return machine()->clock_kind == ClockKind::VIRTUAL; }

void deliver_timer_until(uint64_t until, bool run_handler) {
  MachineState& m = *machine();
  while (m.next_irq0_at <= until) {
    uint64_t at = m.next_irq0_at;
    uint32_t divisor = m.ch0_divisor ? m.ch0_divisor : SYSTEM_TIMER_DIVISOR;
    bool masked = (m.pic_mask & 1) != 0;
    if (masked || m.vector08 == SYSTEM_TIMER_VECTOR) {
      // The system's handler only counts: deliver every period up to `until` at once.
      uint64_t n = (until - at) / divisor + 1;
      if (!masked) count_bios_ticks(m, n);
      m.next_irq0_at = at + n * divisor;
      continue;
    }
    if (!handler_is_ours(m)) {
      // Another program's handler: it is never ours to run (spawns wait for sounds to end).
      m.next_irq0_at = at + divisor;
      continue;
    }
    if (!run_handler) break;
    run_handler_burst(m, until);
  }
}

void clock_sync() {
  MachineState& m = *machine();
  if (m.clock_kind == ClockKind::VIRTUAL) {
    advance_virtual(m, m.virtual_now.load());
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(g_interrupt_lock);
  uint64_t now = real_now_clocks(m);
  bool ours = handler_is_ours(m);
  deliver_timer_until(now, false);
  if (!ours) m.processed_until = now;
  deliver_script_until(now);
  capture_speaker_flush();
}

void clock_spend_ns(uint64_t ns) {
  machine_check_quit();
  MachineState& m = *machine();
  if (m.clock_kind == ClockKind::VIRTUAL) {
    advance_virtual(m, m.virtual_now.load() + ns_to_clocks(ns));
    machine_check_quit();
    return;
  }
  int64_t now = host_monotonic_ns() - m.epoch_ns;
  g_program_ns = std::max(g_program_ns, now - REAL_SLACK_NS) + static_cast<int64_t>(ns);
  if (g_program_ns > now + REAL_SLEEP_THRESHOLD_NS) {
    // The program runs ahead of its emulated speed: sleep, but wake for the window's quit.
    int64_t until = g_program_ns;
    while (now < until) {
      machine_wait_event(m.events.load(), until - now);
      machine_check_quit();
      now = host_monotonic_ns() - m.epoch_ns;
    }
  }
  clock_sync();
}

void clock_poll() {
  machine_check_quit();
  MachineState& m = *machine();
  if (m.clock_kind == ClockKind::VIRTUAL) {
    advance_virtual(m, m.virtual_now.load() + ns_to_clocks(POLL_COST_NS));
    machine_check_quit();
    return;
  }
  // Polls add up; once they are a millisecond ahead of the host, sleep until something happens
  // (a key, the end of a sound) or the time is caught up.
  int64_t now = host_monotonic_ns() - m.epoch_ns;
  g_program_ns = std::max(g_program_ns, now - REAL_SLACK_NS) + static_cast<int64_t>(POLL_COST_NS);
  if (g_program_ns > now + REAL_POLL_SLEEP_NS) {
    uint32_t seen = m.events.load();
    clock_sync();
    if (m.events.load() == seen) machine_wait_event(seen, g_program_ns - now);
    machine_check_quit();
    int64_t after = host_monotonic_ns() - m.epoch_ns;
    if (after < g_program_ns) g_program_ns = after;  // woken early: the rest of the wait is not owed
  }
  clock_sync();
}

uint64_t video_pace_bytes_per_second() {
  static const uint64_t pace = env_u64("KVD_PACE", 1150000);
  return pace;
}

void video_written(uint64_t bytes) {
  MachineState& m = *machine();
  m.video_seq.fetch_add(1, std::memory_order_relaxed);
  clock_spend_ns(bytes * 1000000000ull / video_pace_bytes_per_second());
}

uint32_t bios_tick_count() {
  clock_sync();
  return machine()->bios_ticks;
}

void wait_bios_ticks(uint32_t ticks) {
  if (ticks == 0) return;
  MachineState& m = *machine();
  clock_sync();
  uint32_t last = m.bios_ticks;
  uint64_t counted = 0;
  while (counted < ticks) {
    machine_check_quit();
    if (m.clock_kind == ClockKind::VIRTUAL) {
      // Jump to the next timer interrupt (a handler of ours runs at every one of its ticks).
      uint64_t target = std::max<uint64_t>(m.next_irq0_at, m.virtual_now.load() + 1);
      advance_virtual(m, target);
    } else {
      uint32_t seen = m.events.load();
      int64_t now_ns = host_monotonic_ns() - m.epoch_ns;
      int64_t next_ns = static_cast<int64_t>(clocks_to_ns(m.next_irq0_at));
      int64_t wait = std::clamp<int64_t>(next_ns - now_ns + 100000, 200000, 10000000);
      machine_wait_event(seen, wait);
      clock_sync();
    }
    uint32_t now_ticks = m.bios_ticks;
    counted += (now_ticks + BIOS_TICKS_PER_DAY - last) % BIOS_TICKS_PER_DAY;
    last = now_ticks;
  }
  g_program_ns = std::max<int64_t>(g_program_ns, 0);
}

uint32_t timer0_divisor() { return machine()->ch0_divisor; }

}  // namespace pc
