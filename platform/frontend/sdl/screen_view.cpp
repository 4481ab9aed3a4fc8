// Scaling the picture into the window.
#include "platform/frontend/sdl/screen_view.h"

#include <algorithm>

namespace pc::sdl {

Area display_area(int output_w, int output_h) {
  int w = output_w, h = output_w * 3 / 4;
  if (h > output_h) {
    h = output_h;
    w = output_h * 4 / 3;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return Area{(output_w - w) / 2, (output_h - h) / 2, w, h};
}

Factors sharp_factors(int picture_w, int picture_h, const Area& area) {
  int fx = std::max(1, (area.w + picture_w - 1) / picture_w);
  int fy = std::max(1, (area.h + picture_h - 1) / picture_h);
  return Factors{fx, fy};
}

ScreenView::ScreenView(SDL_Renderer* renderer, ScaleMode mode) : renderer_(renderer), mode_(mode) {
  if (mode_ == ScaleMode::SHARP && !SDL_RenderTargetSupported(renderer_)) mode_ = ScaleMode::NEAREST;
}

ScreenView::~ScreenView() {
  if (blowup_) SDL_DestroyTexture(blowup_);
  if (picture_) SDL_DestroyTexture(picture_);
}

void ScreenView::ensure_picture(int w, int h) {
  if (picture_ && picture_w_ == w && picture_h_ == h) return;
  if (picture_) SDL_DestroyTexture(picture_);
  // ScreenImage pixels are 0x00RRGGBB words.
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  picture_w_ = w;
  picture_h_ = h;
  if (picture_) SDL_SetTextureScaleMode(picture_, mode_ == ScaleMode::LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void ScreenView::ensure_blowup(int w, int h) {
  if (blowup_ && blowup_w_ == w && blowup_h_ == h) return;
  if (blowup_) SDL_DestroyTexture(blowup_);
  blowup_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
  blowup_w_ = w;
  blowup_h_ = h;
  if (blowup_) SDL_SetTextureScaleMode(blowup_, SDL_ScaleModeLinear);
}

void ScreenView::present(const ScreenImage& image, bool changed) {
  if (image.width <= 0 || image.height <= 0) return;
  bool resized = !picture_ || picture_w_ != image.width || picture_h_ != image.height;
  ensure_picture(image.width, image.height);
  if (!picture_) return;
  if (changed || resized) SDL_UpdateTexture(picture_, nullptr, image.pixels.data(), image.width * 4);

  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  Area area = display_area(out_w, out_h);
  SDL_Rect dst{area.x, area.y, area.w, area.h};

  SDL_Texture* source = picture_;
  if (mode_ == ScaleMode::SHARP) {
    Factors f = sharp_factors(image.width, image.height, area);
    ensure_blowup(image.width * f.x, image.height * f.y);
    if (blowup_ && SDL_SetRenderTarget(renderer_, blowup_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = blowup_;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

}  // namespace pc::sdl
