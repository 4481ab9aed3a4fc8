#include "data/gen/ega_colours.h"

#include <algorithm>
#include <limits>

namespace datagen::ega {
namespace {

constexpr int LEVELS = 4;
constexpr int SWAP_PASSES = 4;
// How far the ordered dither pushes a colour either way (8-bit units): about two thirds of
// the 85 between two of the EGA's channel levels.
constexpr double DITHER_SPREAD = 56.0;
constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint32_t key_of(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
Rgb rgb_of(uint32_t k) { return {uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}; }

// Squared distance, green weighted most and blue least, as the eye sees the steps.
double distance(double r, double g, double b, Rgb c) {
  const double dr = r - c.r, dg = g - c.g, db = b - c.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

Rgb palette_rgb(const imagelib::Picture& p, uint8_t index) {
  return {p.palette[index * 3], p.palette[index * 3 + 1], p.palette[index * 3 + 2]};
}

double summed_error(const std::vector<std::pair<Rgb, long>>& colours, const std::vector<Rgb>& set) {
  double sum = 0;
  for (const auto& [c, n] : colours) {
    double best = std::numeric_limits<double>::max();
    for (Rgb e : set) best = std::min(best, distance(c.r, c.g, c.b, e));
    sum += best * static_cast<double>(n);
  }
  return sum;
}

}  // namespace

const std::array<FixedEntry, 7> FIXED_ENTRIES = {{
    {0, {0, 0, 0}},
    {4, {170, 0, 0}},
    {9, {85, 85, 255}},
    {12, {255, 85, 85}},
    {13, {255, 85, 255}},
    {14, {255, 255, 85}},
    {15, {255, 255, 255}},
}};

Rgb ega_colour(int r, int g, int b) { return {CHANNEL_LEVELS[r], CHANNEL_LEVELS[g], CHANNEL_LEVELS[b]}; }

bool is_ega_colour(Rgb c) {
  auto level = [](uint8_t v) { return std::find(std::begin(CHANNEL_LEVELS), std::end(CHANNEL_LEVELS), v) != std::end(CHANNEL_LEVELS); };
  return level(c.r) && level(c.g) && level(c.b);
}

void count_colours(const imagelib::Picture& p, bool keyed, ColourCounts& counts) {
  if (p.pixels.size() < 2) return;
  const uint8_t key = p.pixels[1];
  for (uint8_t v : p.pixels)
    if (!keyed || v != key) ++counts[key_of(palette_rgb(p, v))];
}

void fit_free_entries(Palette16& palette, const std::vector<int>& free_entries, const ColourCounts& counts) {
  std::vector<std::pair<Rgb, long>> colours;
  for (const auto& [k, n] : counts) colours.push_back({rgb_of(k), n});
  std::vector<Rgb> candidates;
  for (int r = 0; r < LEVELS; ++r)
    for (int g = 0; g < LEVELS; ++g)
      for (int b = 0; b < LEVELS; ++b) candidates.push_back(ega_colour(r, g, b));

  // The set entries, then each free one in turn, the candidate that lowers the error most.
  std::vector<Rgb> set;
  for (int i = 0; i < COLOURS; ++i)
    if (std::find(free_entries.begin(), free_entries.end(), i) == free_entries.end()) set.push_back(palette[i]);
  const size_t first_free = set.size();
  for (size_t f = 0; f < free_entries.size(); ++f) {
    double best = std::numeric_limits<double>::max();
    Rgb chosen = candidates.front();
    for (Rgb c : candidates) {
      std::vector<Rgb> trial = set;
      trial.push_back(c);
      const double e = summed_error(colours, trial);
      if (e < best) best = e, chosen = c;
    }
    set.push_back(chosen);
  }
  // Swaps: each free entry replaced by the candidate that helps most, while any helps.
  double error = summed_error(colours, set);
  for (int pass = 0; pass < SWAP_PASSES; ++pass) {
    bool improved = false;
    for (size_t i = first_free; i < set.size(); ++i) {
      for (Rgb c : candidates) {
        std::vector<Rgb> trial = set;
        trial[i] = c;
        const double e = summed_error(colours, trial);
        if (e < error) error = e, set = trial, improved = true;
      }
    }
    if (!improved) break;
  }
  for (size_t f = 0; f < free_entries.size(); ++f) palette[free_entries[f]] = set[first_free + f];
}

imagelib::Picture quantise(const imagelib::Picture& p, const Palette16& palette, const Allowed& allowed,
                           bool dither, int origin_x, int origin_y) {
  imagelib::Picture out;
  out.width = p.width;
  out.height = p.height;
  out.pixels.resize(p.pixels.size());
  out.palette = palette_bytes(palette);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const size_t i = size_t(y) * p.width + x;
      const Rgb c = palette_rgb(p, p.pixels[i]);
      double offset = 0;
      if (dither) offset = ((BAYER[(y + origin_y) & 3][(x + origin_x) & 3] + 0.5) / 16.0 - 0.5) * DITHER_SPREAD;
      double best = std::numeric_limits<double>::max();
      int chosen = allowed.front();
      for (int e : allowed) {
        const double d = distance(c.r + offset, c.g + offset, c.b + offset, palette[e]);
        if (d < best) best = d, chosen = e;
      }
      out.pixels[i] = static_cast<uint8_t>(chosen);
    }
  return out;
}

std::array<uint8_t, 768> palette_bytes(const Palette16& palette) {
  std::array<uint8_t, 768> bytes{};
  for (int i = 0; i < COLOURS; ++i) {
    bytes[i * 3] = palette[i].r;
    bytes[i * 3 + 1] = palette[i].g;
    bytes[i * 3 + 2] = palette[i].b;
  }
  return bytes;
}

}  // namespace datagen::ega
