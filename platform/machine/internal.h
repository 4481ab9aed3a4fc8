// Inside the machine: what its modules share with each other but not with the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"

namespace pc {

struct MachineState;

// This process's place in the machine: the segment its handlers live in, and its process id
// (taken when the program attached, so that telling a handler's owner costs no system call).
uint16_t own_code_segment();
int32_t own_process_id();

// The timer interrupt this thread is handling: set by its deliverer, which holds the interrupt
// lock for the whole burst of ticks, so that what the handler does inside (its port writes, its
// own disables) need not take the lock again.
struct HandlerContext {
  bool active;
  uint64_t tick_time;  // the machine time of the tick being handled
};
extern thread_local constinit HandlerContext t_handler;

// The machine time of the timer interrupt being handled, or of the present moment.
inline uint64_t current_event_time() {
  return t_handler.active ? t_handler.tick_time : clock_now();
}

// Deliver timer interrupts up to the clock value (the caller holds the interrupt lock). With
// run_handler false a handler of this program is left to its timer thread.
void deliver_timer_until(uint64_t until, bool run_handler);

// Key-script events due up to the clock value.
void deliver_script_until(uint64_t until);
// When the next script event is due (UINT64_MAX when none).
inline uint64_t next_script_time(const MachineState& m) {
  return m.script_next < m.script_count ? m.script[m.script_next].at_clock : UINT64_MAX;
}

// A key script read into its events, in the order of their moments, and the snap names they
// point into.
struct ParsedScript {
  std::vector<ScriptEvent> events;
  std::string names;
};
// Times past this many seconds are refused (about 24 years of machine time).
constexpr double SCRIPT_MAX_SECONDS = 1e9;
// Read a key script's text. False with the error ("line 3: unknown key 'Fx1'") when a line is
// wrong, there are more than SCRIPT_MAX_EVENTS events (a repeat counts each press; reading stops
// there) or the snap names pass SCRIPT_NAME_POOL bytes.
bool parse_key_script(const std::string& text, ParsedScript& out, std::string& error);

// Read and parse KVD_KEYS (the creator, before the machine is made): only a regular file of a
// few MB is read. Exits with status 2 and one line saying what is wrong (naming the line of a
// bad event) on an error.
ParsedScript read_key_script(const std::string& path);
// The parsed script into the machine (the creator, at creation).
void install_key_script(MachineState& m, const ParsedScript& script);
// The key word for a script key name ("F1", "Shift+F2", "Alt+199", "a", ...); false if unknown.
bool script_key_word(const std::string& name, uint16_t& word);

// The speaker: a pulse width written to channel 2 at the machine time.
void speaker_pulse(MachineState& m, uint64_t at_clock, uint16_t pulse_clocks);

// The handler of this program registered under an address (nullptr if none).
InterruptHandler handler_for_address(uint32_t address);

// The real-clock timer thread of this program (started when its handler takes vector 08h).
void start_timer_thread();

// The interrupt lock (recursive): held while interrupts are disabled and while the timer
// interrupt is delivered. A handler runs with the lock its deliverer holds, so what it takes
// inside costs nothing.
void lock_interrupt_mutex();
void unlock_interrupt_mutex();
inline void interrupt_lock() {
  if (!t_handler.active) lock_interrupt_mutex();
}
inline void interrupt_unlock() {
  if (!t_handler.active) unlock_interrupt_mutex();
}

// The emulated machine speed for video writes, bytes a second (KVD_PACE).
uint64_t video_pace_bytes_per_second();

// Typematic timing used for held keys and for "<key>*N" in key scripts.
uint32_t typematic_delay_ms();
double typematic_rate_per_second();

// Monotonic host time in nanoseconds.
int64_t host_monotonic_ns();

}  // namespace pc
