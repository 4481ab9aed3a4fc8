// The 8253 timer, the 8259 interrupt controller, the speaker gate and interrupt vector 08h; the
// display card's ports go to ega.cpp.
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"

namespace pc {
namespace {

// Port writes and vector changes land in the shared machine state under the interrupt lock, and
// that state sets which handler runs and how often. A program gets an address for its handler from
// handler_address and puts it on vector 08h with set_vector. In the real clock this also starts a
// thread that delivers due interrupts about once a millisecond and leaves when the vector is no
// longer this program's. The handler table and the thread flag belong to the process.
constexpr int MAX_HANDLERS = 8;
constexpr uint16_t HANDLER_OFFSET_BASE = 0x0100;
constexpr int64_t TIMER_THREAD_PERIOD_NS = 1000000;

InterruptHandler g_handlers[MAX_HANDLERS];
std::atomic<bool> g_timer_thread_running{false};

// The machine this process attached to (once, for its whole life): the sound driver writes a
// port at every one of its ticks.
MachineState& attached_machine() {
  static MachineState* const m = machine();
  return *m;
}

void timer_restart(MachineState& m) {
  m.next_irq0_at = current_event_time() + m.ch0_divisor;
}

// A byte written to a channel's data port under its access mode; true when the count is whole.
bool take_count_byte(uint8_t access, uint8_t& next_high, uint16_t& latch, uint8_t value) {
  switch (access) {
    case 1: latch = value; return true;
    case 2: latch = static_cast<uint16_t>(value << 8); return true;
    default:
      if (!next_high) {
        latch = value;
        next_high = 1;
        return false;
      }
      latch |= (value << 8);
      next_high = 0;
      return true;
  }
}

// The top two bits pick the channel, the next two the access mode, the next three the counting
// mode: 0x36 is channel 0, low then high, mode 3. A control write also drops a half-written count,
// so the next data byte is taken as the low one.
void write_control(MachineState& m, uint8_t value) {
  uint8_t channel = value >> 6;
  uint8_t access = (value >> 4) & 3;
  uint8_t mode = (value >> 1) & 7;
  if (access == 0) return;  // counter latch: nobody reads the counters back
  if (channel == 0) {
    m.ch0_access = access;
    m.ch0_mode = mode;
    m.ch0_next_high = 0;
  } else if (channel == 2) {
    m.ch2_access = access;
    m.ch2_mode = mode;
    m.ch2_next_high = 0;
  }
}

void timer_thread_main() {
  MachineState& m = *machine();
  for (;;) {
    for (;;) {
      struct timespec ts {0, TIMER_THREAD_PERIOD_NS};
      nanosleep(&ts, nullptr);
      if (m.quit_requested.load()) break;
      interrupt_lock();
      uint64_t now = clock_now();
      deliver_timer_until(now, true);
      m.processed_until = now;
      // Asked after delivery and still under the lock, because a handler that has just run may
      // have given the vector back.
      bool still_ours = own_timer_handler_installed();
      interrupt_unlock();
      capture_speaker_flush();
      if (!still_ours) break;
    }
    // The flag is cleared before the vector is looked at again. A set_vector that still saw it set
    // started no thread, so the check below picks up its handler; one that comes later may start
    // its own, and the exchange lets only one of the two go on.
    g_timer_thread_running.store(false);
    machine_notify();
    // A new sound may have taken the vector while this thread was leaving.
    if (m.quit_requested.load() || !own_timer_handler_installed()) return;
    bool expected = false;
    if (!g_timer_thread_running.compare_exchange_strong(expected, true)) return;
  }
}

}  // namespace

// Reverses handler_address: offset 0x0110 is slot 1. Another code segment or an empty slot gives
// null, which callers read as "not ours".
InterruptHandler handler_for_address(uint32_t address) {
  if ((address >> 16) != own_code_segment()) return nullptr;
  int index = (static_cast<int>(address & 0xFFFF) - HANDLER_OFFSET_BASE) / 16;
  if (index < 0 || index >= MAX_HANDLERS) return nullptr;
  return g_handlers[index];
}

// A handler already in the table gets its old address back. Slots are not released, and once all
// eight hold other handlers the system vector is returned instead.
uint32_t handler_address(InterruptHandler handler) {
  int index = 0;
  while (index < MAX_HANDLERS && g_handlers[index] && g_handlers[index] != handler) ++index;
  if (index == MAX_HANDLERS) return SYSTEM_TIMER_VECTOR;
  g_handlers[index] = handler;
  return (static_cast<uint32_t>(own_code_segment()) << 16) | (HANDLER_OFFSET_BASE + index * 16);
}

void out_port(uint16_t port, uint8_t value) {
  if (port == 0x20) return;  // end of interrupt: nothing is held in service here
  MachineState& m = attached_machine();
  interrupt_lock();
  switch (port) {
    case 0x21: m.pic_mask = value; break;
    case 0x43: write_control(m, value); break;
    case 0x40: {
      uint16_t latch = m.ch0_latch;
      if (take_count_byte(m.ch0_access, m.ch0_next_high, latch, value)) {
        m.ch0_divisor = latch ? latch : 65536;
        timer_restart(m);
      }
      m.ch0_latch = latch;
      break;
    }
    case 0x42: {
      uint16_t count = m.ch2_count;
      if (take_count_byte(m.ch2_access, m.ch2_next_high, count, value)) {
        m.ch2_count = count;
        // Mode 0: the output goes low for `count` clocks of the tick, then high.
        if ((m.port61 & 3) == 3) speaker_pulse(m, current_event_time(), count);
      } else {
        m.ch2_count = count;
      }
      break;
    }
    case 0x61: m.port61 = value; break;
    case SEQUENCER_INDEX_PORT:
    case SEQUENCER_DATA_PORT:
    case GRAPHICS_INDEX_PORT:
    case GRAPHICS_DATA_PORT: ega_port_write(port, value); break;
    default: break;
  }
  interrupt_unlock();
}

uint8_t in_port(uint16_t port) {
  MachineState& m = *machine();
  switch (port) {
    case 0x21: return m.pic_mask;
    case 0x61: return m.port61;
    case SEQUENCER_INDEX_PORT:
    case SEQUENCER_DATA_PORT:
    case GRAPHICS_INDEX_PORT:
    case GRAPHICS_DATA_PORT: return ega_port_read(port);
    default: return 0xFF;
  }
}

uint32_t get_vector(uint8_t number) {
  if (number != 0x08) return 0;
  return machine()->vector08;
}

void set_vector(uint8_t number, uint32_t address) {
  if (number != 0x08) return;
  MachineState& m = *machine();
  interrupt_lock();
  m.vector08 = address;
  bool ours = handler_for_address(address) != nullptr;
  m.vector08_owner_pid = ours ? own_process_id() : 0;
  interrupt_unlock();
  if (ours && m.clock_kind == ClockKind::REAL) start_timer_thread();
}

void start_timer_thread() {
  bool expected = false;
  if (!g_timer_thread_running.compare_exchange_strong(expected, true)) return;
  std::thread(timer_thread_main).detach();
}

void disable_interrupts() { interrupt_lock(); }
void enable_interrupts() { interrupt_unlock(); }

bool own_timer_handler_installed() {
  MachineState& m = *machine();
  return m.vector08_owner_pid == own_process_id() && handler_for_address(m.vector08) != nullptr;
}

void wait_own_timer_handler_gone() {
  while (own_timer_handler_installed() && machine_quit_status() < 0) clock_poll();
}

}  // namespace pc
