// The sound driver: one digitised 8-bit sound at a time on the PC speaker by pulse-width
// modulation, played entirely from the timer interrupt while the program goes on. A program
// starts a sound and later polls the busy byte: no queue, no mixing, no early stop.
//
// A sound sample is a sound file (format/sound_file.h) loaded whole into far memory. While a
// sound plays the timer ticks 16572 times a second; the sound leaves it at 60 Hz.
#pragma once

#include <atomic>
#include <cstdint>

#include "format/sound_file.h"

namespace snd {

// --- Timer and interrupt-controller settings -------------------------------------------------
constexpr uint8_t IDLE_PULSE = 34;                // clocks; written until the first fetch
constexpr uint16_t SAMPLE_TIMER_DIVISOR = 72;     // channel 0 while a sound plays: 16572 Hz
constexpr uint16_t TIMER_60HZ_DIVISOR = 19886;    // 4DAEh: 1193182 / 19886 = 60.0 Hz
constexpr uint8_t SAMPLE_PIC_MASK = 0xFC;         // only IRQ0 (timer) and IRQ1 (keyboard) pass
constexpr uint8_t SPEAKER_GATE_BITS = 0x03;       // port 61h: timer 2 gate and speaker data

// The driver's busy byte: 1 from a start until the end sequence has run, then 0. The tick
// handler clears it from interrupt context (a timer thread in the real clock), so it is an
// atomic byte; the programs keep its address in `busy_ptr` (common/services.h).
using BusyByte = std::atomic<uint8_t>;

// Start the loaded sample (its first byte) playing. Precondition: no sound of this program is
// playing. Returns the address of the busy byte, which reads 1 at once.
BusyByte* start_sample_async(const uint8_t* sample);

// The handler start_sample_async puts on interrupt vector 08h; it runs once per driver tick
// and takes itself off again at the end of the sound.
void async_tick_handler();

}  // namespace snd
