// The machine's screen in the window: the picture (320 x 200 or the text screen's 640 x 400)
// shown at 4:3 in the largest such area of the window, centred on black, scaled as the
// setting says. The renderer works in the window's pixels, so high-DPI displays stay sharp.
#pragma once

#include <SDL.h>

#include "platform/frontend/screen_render.h"
#include "platform/frontend/sdl/frontend_settings.h"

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

  SDL_Renderer* renderer_;
  ScaleMode mode_;
  SDL_Texture* picture_ = nullptr;
  int picture_w_ = 0, picture_h_ = 0;
  SDL_Texture* blowup_ = nullptr;  // sharp scaling's whole-factor stage
  int blowup_w_ = 0, blowup_h_ = 0;
};

}  // namespace pc::sdl
