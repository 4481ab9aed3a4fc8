// The BIOS keyboard buffer.
#include "platform/machine/keyboard.h"

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace pc {

bool key_push(uint16_t word) {
  MachineState& m = *machine();
  shared_lock();
  uint8_t next = static_cast<uint8_t>((m.key_tail + 1) % KEY_BUFFER_SLOTS);
  bool stored = next != m.key_head;
  if (stored) {
    m.key_buffer[m.key_tail] = word;
    m.key_tail = next;
  }
  shared_unlock();
  machine_notify();
  return stored;
}

bool key_available() {
  MachineState& m = *machine();
  return m.key_head != m.key_tail;
}

uint16_t key_pop() {
  MachineState& m = *machine();
  shared_lock();
  uint16_t word = 0;
  if (m.key_head != m.key_tail) {
    word = m.key_buffer[m.key_head];
    m.key_head = static_cast<uint8_t>((m.key_head + 1) % KEY_BUFFER_SLOTS);
  }
  shared_unlock();
  return word;
}

}  // namespace pc

namespace bios {

// The keyboard service's plain functions hand out what an original keyboard gives: the grey
// keys' E0h marker becomes the ordinary extended form (grey arrows read as 00h with their scan
// code, the keypad's "/" and Enter as the main keys').
static uint16_t plain_key_word(uint16_t word) {
  uint8_t ch = word & 0xFF, scan = word >> 8;
  if (ch == 0xE0 && scan != 0) return static_cast<uint16_t>(scan << 8);
  if (scan == 0xE0) return static_cast<uint16_t>(((ch == '/') ? 0x35 : 0x1C) << 8 | ch);
  return word;
}

bool key_waiting() {
  pc::clock_poll();
  return pc::key_available();
}

uint16_t read_key_word() {
  while (!pc::key_available()) pc::clock_poll();
  return plain_key_word(pc::key_pop());
}

uint16_t take_plain_key_word() { return plain_key_word(pc::key_pop()); }

}  // namespace bios
