// The real window under a private X server: this test process creates the machine and so owns
// the window, the keyboard and the sound card (SDL's dummy audio driver).
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>

#include "platform/frontend/sdl/screen_view.h"
#include "platform/frontend/sdl/sound_card.h"
#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/ega.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/screen_render.h"
#include "platform/machine/video.h"
#include "tests/frontend/window_picture.h"
#include "tests/frontend/x_session.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

xtest::XServer g_server;
std::string g_no_server;
testkit::ScratchDir* g_capture = nullptr;

class WindowMachine : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!g_server.start(1600, 1200, g_no_server)) return;
    // The X server must outlive the window: this runs after the machine's own end steps,
    // which were registered later.
    std::atexit([] { g_server.stop(); });
    g_capture = new testkit::ScratchDir;
    setenv("DISPLAY", g_server.display().c_str(), 1);
    setenv("KVD_VIDEO", "sdl", 1);
    setenv("KVD_CLOCK", "real", 1);
    setenv("KVD_CAPTURE", g_capture->path().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("KVD_MACHINE_FD");
    unsetenv("KVD_KEYS");
    pc::machine_start();
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WindowMachine);

class SdlWindow : public ::testing::Test {
 protected:
  std::unique_ptr<xtest::Client> x;
  Window window = 0;

  void SetUp() override {
    if (!g_no_server.empty()) GTEST_SKIP() << g_no_server;
    ASSERT_TRUE(pc::machine_is_creator());
    ASSERT_EQ(pc::machine()->video_kind, pc::VideoKind::SDL) << "the frontend opened no window";
    x = std::make_unique<xtest::Client>(g_server.display());
    ASSERT_TRUE(x->ok());
    window = x->wait_for_window("kvd", 10);
    ASSERT_NE(window, 0u) << "no window titled kvd";
    while (pc::key_available()) pc::key_pop();
  }

  // Wait until the window shows the picture; the differing pixels of the last look.
  int wait_for_picture(const testkit::Image& expected, double timeout_s = 10) {
    auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
    int differing = -1;
    while (Clock::now() < deadline) {
      xtest::Screenshot shot;
      if (x->screenshot(window, shot)) {
        differing = xtest::differing_pixels(xtest::scale_back(shot, expected.width, expected.height), expected);
        if (differing == 0) return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return differing;
  }

  static testkit::Image snap(const std::string& name) {
    pc::capture_snap(name);
    testkit::Image image;
    EXPECT_TRUE(testkit::read_png(g_capture->file(name + ".png"), image));
    return image;
  }
};

TEST_F(SdlWindow, ShowsTheGraphicsScreenAsTheCaptureHasIt) {
  bios::set_video_mode(pc::MODE_VGA);
  std::mt19937 random(3);
  uint8_t palette[768];
  for (uint8_t& p : palette) p = static_cast<uint8_t>(random() & 63);
  pc::set_palette(palette);
  uint8_t* vga = pc::vga_memory();
  // Every pixel its own: a picture that only survives sharp scaling.
  for (int i = 0; i < pc::VGA_WIDTH * pc::VGA_HEIGHT; ++i) vga[i] = static_cast<uint8_t>(random());
  pc::video_written(pc::VGA_WIDTH * pc::VGA_HEIGHT);
  testkit::Image expected = snap("graphics");
  ASSERT_EQ(expected.width, 320);
  EXPECT_EQ(wait_for_picture(expected), 0);

  // A palette change alone shows too.
  for (uint8_t& p : palette) p = static_cast<uint8_t>(63 - p);
  pc::set_palette(palette);
  EXPECT_EQ(wait_for_picture(snap("graphics2")), 0);
}

TEST_F(SdlWindow, ShowsThePlanarScreenAsTheCaptureHasIt) {
  bios::set_video_mode(pc::MODE_EGA);
  std::mt19937 random(5);
  uint8_t palette[768];
  pc::get_palette(palette);
  for (int i = 0; i < 16 * 3; ++i) palette[i] = static_cast<uint8_t>(random() & 63);
  pc::set_palette(palette);
  // Every byte of each plane its own, written through the card one plane at a time.
  for (int p = 0; p < pc::EGA_PLANES; ++p) {
    pc::out_port(0x3C4, 2);
    pc::out_port(0x3C5, static_cast<uint8_t>(1 << p));
    for (int offset = 0; offset < pc::EGA_PAGE_BYTES; ++offset)
      pc::ega_write(static_cast<uint16_t>(offset), static_cast<uint8_t>(random()));
  }
  testkit::Image expected = snap("planar");
  ASSERT_EQ(expected.width, 320);
  EXPECT_EQ(wait_for_picture(expected), 0);
}

// The default look in every pixel of the window, whichever renderer draws it.
TEST_F(SdlWindow, EveryWindowPixelIsTheSharpLooksOwn) {
  bios::set_video_mode(pc::MODE_VGA);
  std::mt19937 random(11);
  uint8_t palette[768];
  for (uint8_t& p : palette) p = static_cast<uint8_t>(random() & 63);
  pc::set_palette(palette);
  uint8_t* vga = pc::vga_memory();
  for (int i = 0; i < pc::VGA_WIDTH * pc::VGA_HEIGHT; ++i) vga[i] = static_cast<uint8_t>(random());
  pc::video_written(pc::VGA_WIDTH * pc::VGA_HEIGHT);
  testkit::Image picture = snap("sharp");
  ASSERT_EQ(wait_for_picture(picture), 0);
  xtest::Screenshot shot;
  ASSERT_TRUE(x->screenshot(window, shot));
  pc::sdl::Area area = pc::sdl::display_area(shot.width, shot.height);
  testkit::Image expected = xtest::model_look(picture, pc::sdl::ScaleMode::SHARP, area.w, area.h);
  testkit::Image seen{area.w, area.h, std::vector<uint32_t>(static_cast<size_t>(area.w) * area.h)};
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x)
      seen.pixels[static_cast<size_t>(y) * area.w + x] = shot.pixels[static_cast<size_t>(y + area.y) * shot.width + x + area.x];
  // Renderers weigh the blown-up pixels in 256ths, not as finely as doubles.
  EXPECT_EQ(xtest::differing_pixels(seen, expected, 1), 0) << shot.width << " x " << shot.height;
}

TEST_F(SdlWindow, ShowsTheTextScreenWithABlinkingCursor) {
  bios::set_video_mode(pc::MODE_TEXT);
  uint16_t* text = pc::text_memory();
  const char* line = "The quick brown fox jumps over the lazy dog 0123456789 !@#$%^&*()";
  for (int row = 0; row < pc::TEXT_ROWS; ++row)
    for (int col = 0; col < pc::TEXT_COLUMNS; ++col) {
      uint8_t attr = static_cast<uint8_t>(((row + col) % 15 + 1) | ((row % 8) << 4));
      text[row * pc::TEXT_COLUMNS + col] = static_cast<uint16_t>(attr << 8 | static_cast<uint8_t>(line[(row + col) % 66]));
    }
  bios::set_cursor(12, 7);
  bios::set_cursor_shape(0, 15);  // a full block, easy to see either way
  testkit::Image on = snap("text");  // captures show the cursor
  ASSERT_EQ(on.width, 640);
  pc::ScreenImage off_image;
  pc::render_screen(*pc::machine(), off_image, false);
  testkit::Image off{off_image.width, off_image.height, off_image.pixels};
  ASSERT_GT(xtest::differing_pixels(on, off), 100);
  EXPECT_EQ(wait_for_picture(on), 0) << "cursor shown";
  EXPECT_EQ(wait_for_picture(off), 0) << "cursor hidden";
  EXPECT_EQ(wait_for_picture(on), 0) << "cursor shown again";
}

struct KeyCase {
  const char* name;
  std::vector<KeySym> held;
  std::vector<KeySym> tapped;
  std::vector<uint16_t> words;
};

const KeyCase KEY_CASES[] = {
    {"Up", {}, {XK_Up}, {0x4800}},
    {"Down", {}, {XK_Down}, {0x5000}},
    {"Left", {}, {XK_Left}, {0x4B00}},
    {"Right", {}, {XK_Right}, {0x4D00}},
    {"F1", {}, {XK_F1}, {0x3B00}},
    {"F5", {}, {XK_F5}, {0x3F00}},
    {"F8 F9 F10", {}, {XK_F8, XK_F9, XK_F10}, {0x4200, 0x4300, 0x4400}},
    {"F11 F12", {}, {XK_F11, XK_F12}, {0x8500, 0x8600}},
    {"Shift+F2", {XK_Shift_L}, {XK_F2}, {0x5500}},
    {"Ctrl+F3", {XK_Control_L}, {XK_F3}, {0x6000}},
    {"Alt+F9", {XK_Alt_L}, {XK_F9}, {0x7000}},
    {"Enter Esc Backspace", {}, {XK_Return, XK_Escape, XK_BackSpace}, {0x1C0D, 0x011B, 0x0E08}},
    {"Space Tab", {}, {XK_space, XK_Tab}, {0x3920, 0x0F09}},
    {"letters", {}, {XK_a, XK_q, XK_m}, {0x1E61, 0x1071, 0x326D}},
    {"Shift+a", {XK_Shift_L}, {XK_a}, {0x1E41}},
    {"Ctrl+c", {XK_Control_L}, {XK_c}, {0x2E03}},
    {"Alt+d", {XK_Alt_L}, {XK_d}, {0x2000}},
    {"digits", {}, {XK_1, XK_5, XK_0}, {0x0231, 0x0635, 0x0B30}},
    {"punctuation", {}, {XK_backslash, XK_grave, XK_minus, XK_slash, XK_period}, {0x2B5C, 0x2960, 0x0C2D, 0x352F, 0x342E}},
    {"Shift+8 and Shift+=", {XK_Shift_L}, {XK_8, XK_equal}, {0x092A, 0x0D2B}},
    {"keypad operators", {}, {XK_KP_Multiply, XK_KP_Add, XK_KP_Subtract, XK_KP_Divide}, {0x372A, 0x4E2B, 0x4A2D, 0xE02F}},
    {"keypad Enter", {}, {XK_KP_Enter}, {0xE00D}},
    {"keypad arrows, Num Lock off", {}, {XK_KP_Up, XK_KP_Left}, {0x4800, 0x4B00}},
    {"Alt+keypad 2 5 4", {XK_Alt_L}, {XK_KP_Down, XK_KP_Begin, XK_KP_Left}, {0x00FE}},
    {"Alt+keypad 1 9 9", {XK_Alt_L}, {XK_KP_End, XK_KP_Prior, XK_KP_Prior}, {0x00C7}},
    {"Alt+keypad 2 0 0", {XK_Alt_L}, {XK_KP_Down, XK_KP_Insert, XK_KP_Insert}, {0x00C8}},
    {"Shift alone", {XK_Shift_L}, {}, {}},
};

TEST_F(SdlWindow, KeysTypedIntoTheWindowArriveAsBiosKeyWords) {
  x->focus(window);
  constexpr uint16_t SENTINEL = 0x2C7A;  // "z", typed after every case
  for (const KeyCase& c : KEY_CASES) {
    for (KeySym k : c.held) x->press(k, true);
    for (KeySym k : c.tapped) x->type_chord({k});
    for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) x->press(*it, false);
    x->type_chord({XK_z});
    std::vector<uint16_t> got;
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline && (got.empty() || got.back() != SENTINEL)) {
      if (pc::key_available()) {
        got.push_back(pc::key_pop());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    std::vector<uint16_t> expected = c.words;
    expected.push_back(SENTINEL);
    EXPECT_EQ(got, expected) << c.name;
  }
}

// The tap sees every buffer handed to SDL.
struct Recorder {
  std::mutex lock;
  std::vector<float> frames;
  std::vector<std::pair<uint64_t, size_t>> buffers;  // machine time of each request, first frame
  uint64_t last_clock = 0;
  static void buffer(void* self, const float* f, int n, uint64_t at) {
    auto* r = static_cast<Recorder*>(self);
    std::lock_guard<std::mutex> guard(r->lock);
    r->buffers.emplace_back(at, r->frames.size());
    r->frames.insert(r->frames.end(), f, f + n);
    r->last_clock = at;
  }
  // The card's frames a second of machine time over the buffers around frames [from, to].
  double card_rate(long from, long to) const {
    size_t a = 0, b = buffers.size() - 1;
    while (a + 1 < buffers.size() && static_cast<long>(buffers[a + 1].second) <= from - 4800) ++a;
    while (b > a + 1 && static_cast<long>(buffers[b - 1].second) >= to + 4800) --b;
    return static_cast<double>(buffers[b].second - buffers[a].second) * pc::PIT_CLOCK_HZ /
           static_cast<double>(buffers[b].first - buffers[a].first);
  }
};

TEST_F(SdlWindow, TheSoundCardGetsAKnownSampleResampledAtItsLength) {
  auto deadline = Clock::now() + std::chrono::seconds(10);
  pc::audio::SoundCardInfo info = pc::audio::sound_card_info();
  while (!info.open && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    info = pc::audio::sound_card_info();
  }
  ASSERT_TRUE(info.open) << "no sound card through SDL's dummy driver";
  EXPECT_EQ(info.rate_hz, 48000);
  EXPECT_LE(info.read_latency_ms, 25.0);
  // Let the card settle first: its rate against machine time is measured over 2 s.
  while (pc::audio::sound_card_info().stream.frames < 3 * 48000u && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  Recorder recorder;
  pc::audio::SpeakerTap tap{&Recorder::buffer, &recorder};
  pc::audio::set_speaker_tap(&tap);
  // Half a second of a 1 kHz tone, 0.2 s from now.
  constexpr double SLOT_HZ = double(pc::PIT_CLOCK_HZ) / pc::SPEAKER_SLOT_CLOCKS;
  const uint64_t start = pc::clock_now() / pc::SPEAKER_SLOT_CLOCKS + static_cast<uint64_t>(0.2 * SLOT_HZ);
  const uint64_t slots = static_cast<uint64_t>(0.5 * SLOT_HZ);
  auto& ring = pc::machine()->speaker_ring;
  for (uint64_t s = 0; s < slots; ++s) {
    double phase = 2 * std::numbers::pi * 1000 * static_cast<double>(s) / SLOT_HZ;
    uint32_t level = static_cast<uint32_t>(std::lround(36 + 30 * std::sin(phase)));
    ring[(start + s) & (pc::SPEAKER_RING_SIZE - 1)].store(static_cast<uint32_t>(((start + s) & 0xFFFFFF) << 8) | level);
  }
  const uint64_t end_clock = (start + slots) * pc::SPEAKER_SLOT_CLOCKS + pc::PIT_CLOCK_HZ / 4;
  deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(recorder.lock);
      if (recorder.last_clock > end_clock) break;
    }
    ASSERT_LT(Clock::now(), deadline) << "the card stopped asking";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pc::audio::set_speaker_tap(nullptr);
  std::lock_guard<std::mutex> guard(recorder.lock);
  long first = -1, last = -1;
  int rising = 0;
  for (size_t i = 0; i < recorder.frames.size(); ++i) {
    if (std::abs(recorder.frames[i]) > 0.05f) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
  }
  ASSERT_GE(first, 0) << "the sample never reached the card";
  for (long i = first + 1; i <= last; ++i)
    if (recorder.frames[i - 1] < 0 && recorder.frames[i] >= 0) ++rising;
  // 0.5 s of the card's frames. SDL's dummy driver asks for its buffers a few per cent slower
  // than 48 kHz, and its pace wanders on a busy host; the stream follows it. Its rate is
  // measured from the requests around the sound, and the tolerance covers how far the steering
  // of the read position lags a wandering card (a wrong rate ratio would be 8 % off or more; the
  // exact length is the resampler's own test).
  double rate = recorder.card_rate(first, last);
  EXPECT_NEAR(rate, 48000, 48000 * 0.10);
  double frames = 0.5 * rate;
  EXPECT_NEAR(static_cast<double>(last - first), frames, frames * 0.04 + 12) << "card at " << rate << " Hz";
  EXPECT_NEAR(rising, 500, 3);
  double peak = 0;
  for (long i = first + 2400; i < last - 2400; ++i) peak = std::max(peak, double(std::abs(recorder.frames[i])));
  EXPECT_NEAR(peak, 30.0 / 72, 0.03);
  // Silence before and after: only the filter's fading tail.
  for (long i = 0; i + 480 < first; ++i) ASSERT_LT(std::abs(recorder.frames[i]), 1e-3f) << i;
  auto st = pc::audio::sound_card_info().stream;
  EXPECT_EQ(st.jumps, 1u);
  EXPECT_EQ(st.late_slots, 0u);
}

}  // namespace
