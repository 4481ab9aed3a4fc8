// Scaling the picture into the window.
#include "platform/frontend/sdl/screen_view.h"

#include <algorithm>

namespace pc::sdl {

// Full width is tried first, full height when that is too tall: 1920 x 1080 would need 1440 rows,
// so the area becomes 1440 x 1080 at x = 240. The sizes are held to at least 1, so even an empty
// output gives an area that can be divided by and made into a texture.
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

// Each axis rounds up on its own, since the picture's pixels need not be square on a 4:3 area: 320
// x 200 into 1440 x 1080 is 4.5 and 5.4 times, so the factors are 5 and 6 and the blow-up is 1600
// x 1200. The smooth step after it then never has to enlarge.
Factors sharp_factors(int picture_w, int picture_h, const Area& area) {
  int fx = std::max(1, (area.w + picture_w - 1) / picture_w);
  int fy = std::max(1, (area.h + picture_h - 1) / picture_h);
  return Factors{fx, fy};
}

Taps scaling_taps(ScaleMode mode, int picture_n, int area_n, int factor) {
  Taps t;
  t.a.resize(area_n);
  t.b.resize(area_n);
  t.w.resize(area_n);
  // Sharp samples the blow-up, whose pixel i is the picture's i / factor.
  int source_n = mode == ScaleMode::SHARP ? picture_n * factor : picture_n;
  int divide = mode == ScaleMode::SHARP ? factor : 1;
  for (int i = 0; i < area_n; ++i) {
    if (mode == ScaleMode::NEAREST) {
      // The products are taken in 64 bits, and both taps name the same pixel with weight 0, so the
      // scaler copies instead of mixing.
      int s = std::min(static_cast<int>((2 * int64_t{i} + 1) * picture_n / (2 * int64_t{area_n})), picture_n - 1);
      t.a[i] = t.b[i] = s;
      t.w[i] = 0;
      continue;
    }
    // The centre of window pixel i in source pixels, less half a pixel, to the nearest 256th:
    // (2i + 1) * source / (2 * area) - 1/2.
    int64_t at = ((2 * int64_t{i} + 1) * source_n * 256 + area_n) / (2 * int64_t{area_n}) - 128;
    // Near the edges the centre falls outside the source: 320 pixels over 1440 put window pixel 0
    // at 28 - 128 = -100, which becomes 0. Being non-negative from here on, the value splits
    // cleanly into a pixel (high bits) and a weight (low 8 bits).
    at = std::clamp<int64_t>(at, 0, int64_t{source_n - 1} * 256);
    int s0 = static_cast<int>(at >> 8), s1 = std::min(s0 + 1, source_n - 1);
    // With a factor of 5, blow-up pixels 3 and 4 both come from picture pixel 0, while 4 and 5
    // come from 0 and 1. Only window pixels on such a border are mixed, which keeps the inside of
    // each picture pixel flat.
    t.a[i] = s0 / divide;
    t.b[i] = s1 / divide;
    t.w[i] = t.a[i] == t.b[i] ? 0 : static_cast<uint16_t>(at & 255);
  }
  return t;
}

namespace {

// a and b weighed, the weight of b in 256ths, every channel of 0x00RRGGBB at once.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t v = 256 - w;
  // Red and blue lie 16 bits apart, so each product has room: at most 255 * 256 + 128 = 65408,
  // which does not carry into the next channel. The added 128 per channel rounds to nearest: 0 and
  // 255 at weight 64 give 64.
  uint32_t rb = ((a & 0xFF00FF) * v + (b & 0xFF00FF) * w + 0x800080) >> 8;
  uint32_t g = ((a & 0x00FF00) * v + (b & 0x00FF00) * w + 0x008000) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

}  // namespace

void CpuScaler::scale(const ScreenImage& image, ScaleMode mode, int w, int h, uint32_t* out, int pitch) {
  // The taps depend only on the mode and sizes, so they are kept between pictures and rebuilt when
  // one of these changes. The sizes start at 0, which makes the first real call build them.
  if (mode != mode_ || image.width != picture_w_ || image.height != picture_h_ || w != w_ || h != h_) {
    Factors f = sharp_factors(image.width, image.height, Area{0, 0, w, h});
    columns_ = scaling_taps(mode, image.width, w, f.x);
    rows_ = scaling_taps(mode, image.height, h, f.y);
    mode_ = mode;
    picture_w_ = image.width;
    picture_h_ = image.height;
    w_ = w;
    h_ = h;
    wide_.resize(static_cast<size_t>(image.height) * w);
  }
  // Across: every picture row a window row wide.
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* in = &image.pixels[static_cast<size_t>(y) * image.width];
    uint32_t* row = &wide_[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      uint32_t wx = columns_.w[x];
      row[x] = wx == 0 ? in[columns_.a[x]] : mix(in[columns_.a[x]], in[columns_.b[x]], wx);
    }
  }
  // Down: every window row from the one or two wide rows it lies between.
  for (int y = 0; y < h; ++y) {
    const uint32_t* ra = &wide_[static_cast<size_t>(rows_.a[y]) * w];
    const uint32_t* rb = &wide_[static_cast<size_t>(rows_.b[y]) * w];
    // A row of the target may be longer than w, so rows are stepped by pitch and the pixels past w
    // are left alone.
    uint32_t* line = out + static_cast<size_t>(y) * pitch;
    uint32_t wy = rows_.w[y];
    if (wy == 0) {
      std::copy(ra, ra + w, line);
    } else {
      for (int x = 0; x < w; ++x) line[x] = mix(ra[x], rb[x], wy);
    }
  }
}

ScreenView::ScreenView(SDL_Renderer* renderer, ScaleMode mode) : renderer_(renderer), mode_(mode) {
  SDL_RendererInfo info;
  // If the renderer's info cannot be read, the texture path is taken.
  scale_here_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Sharp draws its blow-up into a texture; without render targets the picture is shown by nearest
  // instead.
  if (!scale_here_ && mode_ == ScaleMode::SHARP && !SDL_RenderTargetSupported(renderer_)) mode_ = ScaleMode::NEAREST;
}

// The textures belong to the renderer, which the view does not own, so the view must be destroyed
// before it.
ScreenView::~ScreenView() {
  if (scaled_) SDL_DestroyTexture(scaled_);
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
  // Sharp uses nearest here as well: this filter makes the blow-up, whose pixels have to stay
  // hard-edged blocks.
  if (picture_) SDL_SetTextureScaleMode(picture_, mode_ == ScaleMode::LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void ScreenView::ensure_blowup(int w, int h) {
  // A failed creation leaves a null texture, so the next call tries again even at the same size.
  if (blowup_ && blowup_w_ == w && blowup_h_ == h) return;
  if (blowup_) SDL_DestroyTexture(blowup_);
  blowup_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
  blowup_w_ = w;
  blowup_h_ = h;
  if (blowup_) SDL_SetTextureScaleMode(blowup_, SDL_ScaleModeLinear);
}

// Only a changed picture, or a new area, is scaled again; the window is redrawn from the
// scaled texture otherwise.
void ScreenView::present_scaled_here(const ScreenImage& image, bool changed) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  Area area = display_area(out_w, out_h);
  if (!scaled_ || scaled_w_ != area.w || scaled_h_ != area.h) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    scaled_w_ = area.w;
    scaled_h_ = area.h;
    // A new texture holds no picture yet, so it must be filled even when the caller reports no
    // change.
    scaled_valid_ = false;
    if (!scaled_) return;
  }
  if (changed || !scaled_valid_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_, nullptr, &pixels, &pitch) != 0) return;
    // SDL gives the pitch in bytes, the scaler takes it in 4-byte pixels.
    scaler_.scale(image, mode_, area.w, area.h, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(scaled_);
    scaled_valid_ = true;
  }
  SDL_Rect dst{area.x, area.y, area.w, area.h};
  // An area that fills the output covers everything, so clearing is needed only when there are
  // black bars.
  if (area.w != out_w || area.h != out_h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, scaled_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void ScreenView::present(const ScreenImage& image, bool changed) {
  if (image.width <= 0 || image.height <= 0) return;
  if (scale_here_) {
    present_scaled_here(image, changed);
    return;
  }
  // Taken before ensure_picture, which overwrites the remembered sizes; a new texture needs the
  // upload even for an unchanged picture.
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
    // If the blow-up cannot be made or drawn into, source stays the plain picture and is stretched
    // by nearest.
    if (blowup_ && SDL_SetRenderTarget(renderer_, blowup_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      // Drawing must return to the window here, or the clear and copy below would land in the
      // blow-up.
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
