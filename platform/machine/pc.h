// The PC hardware the programs reach directly: I/O ports of the 8253 timer (40h-43h), the 8259
// interrupt controller (20h, 21h), the speaker gate (61h) and the display card's sequencer and
// graphics controller (3C4h/3C5h, 3CEh/3CFh, ega.h); interrupt vector 08h; the interrupt flag.
// While a handler of this program sits on vector 08h it is called at the rate channel 0 is
// programmed to: inline at the program's waits in the virtual clock, from a timer thread in the
// real clock.
#pragma once

#include <cstdint>

namespace pc {

void out_port(uint16_t port, uint8_t value);
uint8_t in_port(uint16_t port);

using InterruptHandler = void (*)();

// The segment:offset address under which this program's handler can be put into a vector.
uint32_t handler_address(InterruptHandler handler);

uint32_t get_vector(uint8_t number);
void set_vector(uint8_t number, uint32_t address);

// The interrupt flag. Disabling holds back the timer interrupt (in the real clock a lock
// between the program and its timer thread); the pair nests like the instructions do not, so
// keep them paired.
void disable_interrupts();
void enable_interrupts();

// True while vector 08h holds a handler of this program (a sound of ours is playing).
bool own_timer_handler_installed();

// Wait until no handler of this program sits on vector 08h any more (the playing sample has
// run to its end), or the chain is ending.
void wait_own_timer_handler_gone();

// Current channel 0 divisor (1..65536) and the resulting interrupt rate.
uint32_t timer0_divisor();

}  // namespace pc
