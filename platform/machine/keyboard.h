// The BIOS keyboard buffer: a ring of 16 key words (scan code high byte, character low byte)
// that holds 15 keys; a key that finds it full is dropped, as the BIOS drops it. Filled by the
// frontend (the real keyboard) and by the key script; emptied by the running program.
#pragma once

#include <cstdint>

namespace pc {

// Producer side: put a key word into the buffer; false when it was full (the key is lost).
bool key_push(uint16_t word);

// Consumer side, without any cost or wait.
bool key_available();
uint16_t key_pop();  // 0 when empty

}  // namespace pc

namespace bios {

// BIOS keyboard service: key-waiting test (consumes nothing) and read of the whole key word
// (waits for a key). Neither sees the console's pending scan code.
bool key_waiting();
uint16_t read_key_word();
// The next key word as read_key_word() gives it, without waiting or cost; 0 when none.
uint16_t take_plain_key_word();

}  // namespace bios
