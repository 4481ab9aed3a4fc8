// Presses and releases over time: typematic repeats and the Alt + keypad character codes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/sdl/keyboard_input.h"

namespace {

using pc::kbd::Key;

constexpr int64_t MS = 1000000;
constexpr int64_t DELAY = 500 * MS;
constexpr int64_t PERIOD = static_cast<int64_t>(1e9 / 10.9);

class KeyboardInputTest : public ::testing::Test {
 protected:
  std::vector<uint16_t> words;
  pc::kbd::KeyboardInput input{{DELAY, PERIOD}, [this](uint16_t w) { words.push_back(w); }};

  void tap(Key key, int64_t at = 0) {
    input.press(key, false, false, at);
    input.release(key);
  }
  std::vector<uint16_t> take() {
    std::vector<uint16_t> out;
    out.swap(words);
    return out;
  }
};

using Words = std::vector<uint16_t>;

TEST_F(KeyboardInputTest, AltAndKeypadDigitsTypeTheCodeOnRelease) {
  struct Typed {
    std::vector<Key> digits;
    Words words;
  };
  const Typed cases[] = {
      {{Key::KP2, Key::KP5, Key::KP4}, {0x00FE}},
      {{Key::KP1, Key::KP9, Key::KP9}, {0x00C7}},
      {{Key::KP2, Key::KP0, Key::KP0}, {0x00C8}},
      {{Key::KP3, Key::KP0, Key::KP0}, {0x002C}},  // 300 mod 256
      {{Key::KP2, Key::KP5, Key::KP6}, {}},        // 256 mod 256 = 0: nothing
      {{Key::KP0}, {}},
      {{}, {}},                                    // Alt alone
      {{Key::KP6, Key::KP5}, {0x0041}},
  };
  for (const Typed& c : cases) {
    input.press(Key::LEFT_ALT, false, false, 0);
    for (Key d : c.digits) tap(d);
    EXPECT_TRUE(words.empty()) << "nothing before Alt is released";
    input.release(Key::LEFT_ALT);
    EXPECT_EQ(take(), c.words);
  }
}

TEST_F(KeyboardInputTest, TheCodeWaitsForTheLastAltAndAnyOtherKeyClearsIt) {
  input.press(Key::LEFT_ALT, false, false, 0);
  tap(Key::KP1);
  input.press(Key::RIGHT_ALT, false, false, 0);
  input.release(Key::LEFT_ALT);
  EXPECT_TRUE(take().empty());
  tap(Key::KP2);
  input.release(Key::RIGHT_ALT);
  EXPECT_EQ(take(), Words{0x000C});

  input.press(Key::LEFT_ALT, false, false, 0);
  tap(Key::KP5);
  tap(Key::D);  // Alt+D, and the 5 typed before it is forgotten
  input.release(Key::LEFT_ALT);
  EXPECT_EQ(take(), Words{0x2000});
}

TEST_F(KeyboardInputTest, KeypadWithoutAltAndShiftKeys) {
  tap(Key::KP8);
  input.press(Key::KP8, false, true, 0);  // Num Lock on
  input.release(Key::KP8);
  input.press(Key::LEFT_SHIFT, false, false, 0);
  tap(Key::F2);
  input.release(Key::LEFT_SHIFT);
  tap(Key::F2);
  input.press(Key::LEFT_CTRL, false, false, 0);
  input.release(Key::LEFT_CTRL);
  EXPECT_EQ(take(), (Words{0x4800, 0x4838, 0x5500, 0x3C00}));
}

TEST_F(KeyboardInputTest, AHeldKeyRepeatsAfterTheDelayAtTheRate) {
  input.press(Key::LEFT, false, false, 0);
  EXPECT_EQ(take(), Words{0x4B00});
  struct Step {
    int64_t at;
    size_t repeats;
  };
  const Step steps[] = {{DELAY - 1, 0}, {DELAY, 1}, {DELAY + PERIOD - 1, 0}, {DELAY + PERIOD, 1}, {DELAY + 3 * PERIOD, 2}};
  for (const Step& s : steps) {
    input.run_until(s.at);
    EXPECT_EQ(take().size(), s.repeats) << "at " << s.at / MS << " ms";
  }
  EXPECT_EQ(input.run_until(DELAY + 3 * PERIOD), DELAY + 4 * PERIOD);
  // Held for ten seconds, looked at every 10 ms: the press and a repeat every period from the
  // delay on (1 + 1 + 9.5 s * 10.9).
  size_t so_far = 1 + 4;
  for (int64_t t = DELAY + 3 * PERIOD; t <= 10000 * MS; t += 10 * MS) input.run_until(t);
  EXPECT_EQ(so_far + take().size(), 2 + static_cast<size_t>((10000 * MS - DELAY) / PERIOD));
  input.release(Key::LEFT);
  EXPECT_EQ(input.run_until(20000 * MS), INT64_MAX);
  EXPECT_TRUE(take().empty());
}

TEST_F(KeyboardInputTest, OnlyTheKeyPressedLastRepeats) {
  input.press(Key::LEFT, false, false, 0);
  input.press(Key::SPACE, false, false, 100 * MS);
  input.run_until(100 * MS + DELAY);
  EXPECT_EQ(take(), (Words{0x4B00, 0x3920, 0x3920}));
  // Releasing the repeating key stops the repeat; the key still held does not resume.
  input.release(Key::SPACE);
  input.run_until(5000 * MS);
  EXPECT_TRUE(take().empty());
  // A shift key pressed last takes the repeat over and gives nothing.
  input.press(Key::RIGHT, false, false, 6000 * MS);
  input.press(Key::LEFT_SHIFT, false, false, 6100 * MS);
  input.run_until(8000 * MS);
  EXPECT_EQ(take(), Words{0x4D00});
}

TEST_F(KeyboardInputTest, LosingTheKeyboardStopsRepeatsAndTypedCodes) {
  input.press(Key::F1, false, false, 0);
  input.run_until(DELAY);
  input.release_all();
  input.run_until(10 * DELAY);
  EXPECT_EQ(take(), (Words{0x3B00, 0x3B00}));
  // Alt held with a typed digit when the window loses the keyboard: no code arrives later.
  input.press(Key::LEFT_ALT, false, false, 0);
  tap(Key::KP7);
  input.release_all();
  input.release(Key::LEFT_ALT);
  EXPECT_TRUE(take().empty());
}

TEST_F(KeyboardInputTest, AStallMakesUpForOnlyAFewRepeats) {
  input.press(Key::UP, false, false, 0);
  input.run_until(DELAY + 20 * PERIOD);
  EXPECT_EQ(take().size(), 1u + 3u);
  // The repeat goes on at the rate from the moment of the stall's end.
  EXPECT_EQ(input.run_until(DELAY + 20 * PERIOD), DELAY + 21 * PERIOD);
}

}  // namespace
