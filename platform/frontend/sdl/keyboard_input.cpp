// Presses, releases and typematic repeats into key words.
#include "platform/frontend/sdl/keyboard_input.h"

#include <climits>
#include <utility>

namespace pc::kbd {
namespace {

// After a stall of the window thread, at most this many missed repeats are made up for.
constexpr int MAX_CATCH_UP_REPEATS = 3;

}  // namespace

KeyboardInput::KeyboardInput(Typematic typematic, Sink sink) : typematic_(typematic), sink_(std::move(sink)) {}

// Left and right keys merge here, so with both Alts held, letting one go still reads as Alt down.
Shifts KeyboardInput::shifts() const {
  auto down = [this](Key k) { return held_[static_cast<int>(k)]; };
  Shifts s;
  s.shift = down(Key::LEFT_SHIFT) || down(Key::RIGHT_SHIFT);
  s.ctrl = down(Key::LEFT_CTRL) || down(Key::RIGHT_CTRL);
  s.alt = down(Key::LEFT_ALT) || down(Key::RIGHT_ALT);
  s.caps_lock = caps_lock_;
  s.num_lock = num_lock_;
  return s;
}

// One make code of the key (a press or a repeat) through the BIOS's translation.
void KeyboardInput::deliver(Key key) {
  // This return must precede the Alt branch: a held Alt repeats through here too, and would
  // otherwise clear the code being typed.
  if (is_shift_key(key)) return;
  Shifts s = shifts();
  if (s.alt) {
    int digit = keypad_digit(key);
    if (digit >= 0) {
      // The byte wraps at each digit: 3, 2, 1 gives 3, 32, then 321 - 256 = 65.
      alt_value_ = static_cast<uint8_t>(alt_value_ * 10 + digit);
      alt_digits_ = true;
      return;
    }
    alt_value_ = 0;
    alt_digits_ = false;
  }
  uint16_t word = key_word(key, s);
  if (word != 0) sink_(word);
}

void KeyboardInput::press(Key key, bool caps_lock, bool num_lock, int64_t now_ns) {
  if (key == Key::NONE || key == Key::COUNT) return;
  caps_lock_ = caps_lock;
  num_lock_ = num_lock;
  // Read before held_ is set below, or the first Alt would look already held and an old code would
  // not be cleared.
  bool alt_was_held = shifts().alt;
  held_[static_cast<int>(key)] = true;
  if ((key == Key::LEFT_ALT || key == Key::RIGHT_ALT) && !alt_was_held) {
    alt_value_ = 0;
    alt_digits_ = false;
  }
  deliver(key);
  repeat_key_ = key;
  next_repeat_ns_ = now_ns + typematic_.delay_ns;
}

void KeyboardInput::release(Key key) {
  if (key == Key::NONE || key == Key::COUNT) return;
  // A release with no press on record, as after release_all, changes nothing.
  if (!held_[static_cast<int>(key)]) return;
  held_[static_cast<int>(key)] = false;
  if (key == repeat_key_) repeat_key_ = Key::NONE;
  // held_ is already cleared, so only the last Alt let go sends the code.
  if ((key == Key::LEFT_ALT || key == Key::RIGHT_ALT) && !shifts().alt) {
    if (alt_digits_ && alt_value_ != 0) sink_(alt_value_);
    alt_value_ = 0;
    alt_digits_ = false;
  }
}

void KeyboardInput::release_all() {
  for (bool& h : held_) h = false;
  repeat_key_ = Key::NONE;
  alt_value_ = 0;
  alt_digits_ = false;
}

int64_t KeyboardInput::run_until(int64_t now_ns) {
  if (repeat_key_ == Key::NONE) return INT64_MAX;
  int made = 0;
  while (next_repeat_ns_ <= now_ns) {
    if (made == MAX_CATCH_UP_REPEATS) {
      // With a period of 30 ms, a repeat due at 100 and now at 250, those for 100, 130 and 160 are
      // delivered; the next is set to 280 and the rest are dropped.
      next_repeat_ns_ = now_ns + typematic_.period_ns;
      break;
    }
    deliver(repeat_key_);
    next_repeat_ns_ += typematic_.period_ns;
    ++made;
  }
  return next_repeat_ns_;
}

}  // namespace pc::kbd
