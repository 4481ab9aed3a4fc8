// The keyboard over time, as the BIOS sees it: presses and releases of keys become key words,
// with the keyboard's typematic repeat and the BIOS's Alt + keypad character codes.
//
// Typematic: the key pressed last repeats after the delay at the rate, until it is released
// (a shift key pressed last repeats too, giving nothing, so the key held before stops
// repeating, as on a PC). Alt + keypad: while Alt is held, keypad digits build
// value = (value * 10 + digit) mod 256; on Alt's release a value other than 0 gives the word
// (00h, value). Any other key pressed with Alt held clears the value.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/frontend/sdl/key_words.h"

namespace pc::kbd {

struct Typematic {
  int64_t delay_ns;   // from the press to the first repeat
  int64_t period_ns;  // between repeats
};

class KeyboardInput {
 public:
  using Sink = std::function<void(uint16_t word)>;

  KeyboardInput(Typematic typematic, Sink sink);

  // A key went down at host time now (host auto-repeats are not presses). caps_lock and
  // num_lock: the lock states the host keeps.
  void press(Key key, bool caps_lock, bool num_lock, int64_t now_ns);
  void release(Key key);
  // Every key let go at once (the window lost the keyboard): no repeat, no typed code.
  void release_all();

  // Deliver the repeats due by now; the host time of the next one (INT64_MAX when none).
  int64_t run_until(int64_t now_ns);

 private:
  Shifts shifts() const;
  void deliver(Key key);

  Typematic typematic_;
  Sink sink_;
  bool held_[static_cast<int>(Key::COUNT)] = {};
  bool caps_lock_ = false;
  bool num_lock_ = false;
  Key repeat_key_ = Key::NONE;
  int64_t next_repeat_ns_ = 0;
  uint8_t alt_value_ = 0;
  bool alt_digits_ = false;
};

}  // namespace pc::kbd
