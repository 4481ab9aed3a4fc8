// Where the picture goes in the window, and the settings a player gives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>

#include "platform/frontend/sdl/frontend_settings.h"
#include "platform/frontend/sdl/screen_view.h"
#include "tests/frontend/scaling_model.h"

namespace {

// Checks the sums that place and scale the picture, then the environment variables that choose the
// look and the sound. The first two tests compare fixed tables with the area and the blow-up
// factors. The scaler test feeds random pictures through the CPU path and compares the result with
// an independently modelled look. The settings test changes this process's environment and reads
// it back after each change, so its order of steps matters.
TEST(ScreenView, ThePictureTakesTheLargest4To3AreaCentred) {
  struct Case {
    int w, h;
    pc::sdl::Area area;
  };
  // At 1920 x 1080 the height limits: 1080 * 4 / 3 = 1440 wide, and (1920 - 1440) / 2 = 240 is
  // left at each side. At 641 x 480 the area takes the odd column too, rather than leaving it
  // bare.
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},     {1920, 1080, {240, 0, 1440, 1080}},
      {1000, 1000, {0, 125, 1000, 750}}, {641, 480, {0, 0, 641, 480}},
      {3840, 2160, {480, 0, 2880, 2160}},
  };
  for (const Case& c : cases) {
    pc::sdl::Area a = pc::sdl::display_area(c.w, c.h);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
    EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
  }
}

TEST(ScreenView, SharpScalingBlowsUpByWholePixelsJustPastTheArea) {
  struct Case {
    int picture_w, picture_h, area_w, area_h, fx, fy;
  };
  // Each factor is area over picture, rounded up separately per axis: 1440 / 320 = 4.5 gives 5 and
  // 1080 / 200 = 5.4 gives 6. An exact multiple stays as it is, so 640 / 320 gives 2.
  const Case cases[] = {
      {320, 200, 640, 480, 2, 3},   {320, 200, 1440, 1080, 5, 6}, {320, 200, 1280, 960, 4, 5},
      {640, 400, 640, 480, 1, 2},   {640, 400, 1280, 960, 2, 3},  {320, 200, 300, 225, 1, 2},
  };
  for (const Case& c : cases) {
    pc::sdl::Factors f = pc::sdl::sharp_factors(c.picture_w, c.picture_h, pc::sdl::Area{0, 0, c.area_w, c.area_h});
    EXPECT_EQ(f.x, c.fx) << c.picture_w << " into " << c.area_w;
    EXPECT_EQ(f.y, c.fy) << c.picture_h << " into " << c.area_h;
  }
}

// Without a graphics card the picture is scaled on the CPU: every pixel of the area as the
// look has it, for both screens, at window sizes above, at and below whole factors.
TEST(ScreenView, TheCpuScalerGivesEachLookInEveryPixel) {
  using pc::sdl::ScaleMode;
  struct Case {
    int picture_w, picture_h, area_w, area_h;
  };
  const Case cases[] = {
      {320, 200, 960, 720},  {320, 200, 1280, 960}, {320, 200, 1440, 1080}, {320, 200, 1001, 751},
      {320, 200, 300, 225},  {640, 400, 960, 720},  {640, 400, 640, 480},   {320, 200, 320, 240},
  };
  std::mt19937 random(5);
  // One scaler serves every mode and size, so state wrongly kept from one call would show up in
  // the next.
  pc::sdl::CpuScaler scaler;
  for (ScaleMode mode : {ScaleMode::SHARP, ScaleMode::NEAREST, ScaleMode::LINEAR})
    for (const Case& c : cases) {
      pc::ScreenImage image{c.picture_w, c.picture_h, std::vector<uint32_t>(static_cast<size_t>(c.picture_w) * c.picture_h)};
      for (uint32_t& p : image.pixels) p = random() & 0xFFFFFF;
      // A pitch wider than the area, as a texture's may be.
      const int pitch = c.area_w + 7;
      std::vector<uint32_t> out(static_cast<size_t>(pitch) * c.area_h, 0xDEADBEEF);
      scaler.scale(image, mode, c.area_w, c.area_h, out.data(), pitch);
      testkit::Image seen{c.area_w, c.area_h, {}};
      // Drops the 7 padding pixels of each row, since the model's image is packed without a pitch.
      for (int y = 0; y < c.area_h; ++y)
        seen.pixels.insert(seen.pixels.end(), out.begin() + y * pitch, out.begin() + y * pitch + c.area_w);
      testkit::Image expected = xtest::model_look(testkit::Image{image.width, image.height, image.pixels}, mode, c.area_w, c.area_h);
      // Weights in 256ths, and a rounding after each of the two passes.
      EXPECT_EQ(xtest::differing_pixels(seen, expected, 2), 0)
          << static_cast<int>(mode) << ": " << c.picture_w << " x " << c.picture_h << " into " << c.area_w << " x " << c.area_h;
      // Index area_w is the first padding pixel after row 0, which must still hold the fill.
      EXPECT_EQ(out[c.area_w], 0xDEADBEEFu) << "wrote past the area's row";
    }
}

TEST(FrontendSettings, DefaultsAndWhatThePlayerSets) {
  // Variables inherited from the shell would otherwise hide the defaults.
  unsetenv("KVD_SCALE");
  unsetenv("KVD_SPEAKER_FILTER");
  unsetenv("KVD_AUDIO_BUFFER_MS");
  pc::sdl::FrontendSettings d = pc::sdl::read_frontend_settings();
  EXPECT_EQ(d.scale, pc::sdl::ScaleMode::SHARP);
  EXPECT_TRUE(d.speaker_filter);
  EXPECT_EQ(d.audio_buffer_ms, 10);

  setenv("KVD_SCALE", "linear", 1);
  setenv("KVD_SPEAKER_FILTER", "off", 1);
  setenv("KVD_AUDIO_BUFFER_MS", "20", 1);
  pc::sdl::FrontendSettings s = pc::sdl::read_frontend_settings();
  EXPECT_EQ(s.scale, pc::sdl::ScaleMode::LINEAR);
  EXPECT_FALSE(s.speaker_filter);
  EXPECT_EQ(s.audio_buffer_ms, 20);

  // What is not understood leaves the default.
  setenv("KVD_SCALE", "blurry", 1);
  setenv("KVD_AUDIO_BUFFER_MS", "500", 1);
  // The fallback is the default, not the value read before: 10 here, neither the earlier 20 nor
  // 500 cut down to some limit.
  pc::sdl::FrontendSettings bad = pc::sdl::read_frontend_settings();
  EXPECT_EQ(bad.scale, pc::sdl::ScaleMode::SHARP);
  EXPECT_EQ(bad.audio_buffer_ms, 10);
  // The environment belongs to the whole process, so later tests would see these values.
  unsetenv("KVD_SCALE");
  unsetenv("KVD_SPEAKER_FILTER");
  unsetenv("KVD_AUDIO_BUFFER_MS");
}

}  // namespace
