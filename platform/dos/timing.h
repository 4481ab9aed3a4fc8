// The run time's pauses, clock and random generator. Pauses are measured on the BIOS
// time-of-day count as if it ran at the standard 18.2065 Hz: they stand still while a sample
// holds the timer interrupt and run about 3.3 times fast once channel 0 is at 60 Hz.
#pragma once

#include <cstdint>

namespace dos {

void pause_seconds(unsigned seconds);
void pause_ms(unsigned milliseconds);

// The DOS clock in whole seconds (derived from the time-of-day count), for seeding.
uint32_t clock_seconds();

constexpr int RAND_LIMIT = 32767;
// 0..32767.
int rand();
void srand(unsigned seed);

}  // namespace dos
