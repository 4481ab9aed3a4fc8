// The machine's screen in the window: the picture (320 x 200 or the text screen's 640 x 400)
// shown at 4:3 in the largest such area of the window, centred on black, scaled as the
// setting says. The renderer works in the window's pixels, so high-DPI displays stay sharp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/frontend/sdl/frontend_settings.h"
#include "platform/machine/screen_render.h"

namespace pc::sdl {

struct Area {
  int x, y, w, h;
};

// The largest 4:3 area of an output of w x h pixels, centred.
Area display_area(int output_w, int output_h);

// Sharp scaling first blows the picture up by these whole factors (nearest), just enough to
// cover the area, then fits it smoothly.
struct Factors {
  int x, y;
};
Factors sharp_factors(int picture_w, int picture_h, const Area& area);

// Scaling on the CPU, for a renderer that has no graphics card behind it: along each axis,
// every window pixel of the area lies between two picture pixels, a and b, with the weight of b
// in 256ths (0: a alone). The same sampling as a graphics card's: at each window pixel's centre,
// edges held; sharp samples the whole-factor blow-up, linear the picture, nearest takes the
// picture pixel under the centre.
struct Taps {
  std::vector<int> a, b;
  std::vector<uint16_t> w;
};
Taps scaling_taps(ScaleMode mode, int picture_n, int area_n, int factor);

// The picture scaled to an area of w x h into out (pitch in pixels).
class CpuScaler {
 public:
  void scale(const ScreenImage& image, ScaleMode mode, int w, int h, uint32_t* out, int pitch);

 private:
  ScaleMode mode_ = ScaleMode::SHARP;
  int picture_w_ = 0, picture_h_ = 0, w_ = 0, h_ = 0;
  Taps columns_, rows_;
  std::vector<uint32_t> wide_;  // the picture's rows scaled across
};

class ScreenView {
 public:
  ScreenView(SDL_Renderer* renderer, ScaleMode mode);
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

  // Draw the picture into the window and present it. The picture is uploaded only when
  // changed (or when its size differs from the last one).
  void present(const ScreenImage& image, bool changed);

 private:
  void ensure_picture(int w, int h);
  void ensure_blowup(int w, int h);
  void present_scaled_here(const ScreenImage& image, bool changed);

  SDL_Renderer* renderer_;
  ScaleMode mode_;
  // A software renderer: the picture is scaled here, straight into a texture of the area's size,
  // which is then copied pixel for pixel.
  bool scale_here_ = false;
  CpuScaler scaler_;
  SDL_Texture* scaled_ = nullptr;
  int scaled_w_ = 0, scaled_h_ = 0;
  bool scaled_valid_ = false;
  SDL_Texture* picture_ = nullptr;
  int picture_w_ = 0, picture_h_ = 0;
  SDL_Texture* blowup_ = nullptr;  // sharp scaling's whole-factor stage
  int blowup_w_ = 0, blowup_h_ = 0;
};

}  // namespace pc::sdl
