/*
 * Reduces 256-colour pictures to sixteen EGA colours in three stages. count_colours builds a
 * histogram keyed by packed RGB, and a caller can add several pictures to one before
 * fit_free_entries turns it into a palette. quantise then maps each pixel to an entry of that
 * palette by the same weighted distance the fit minimises. Nothing is kept between calls, and the
 * ordered histogram and strict comparisons make the results repeatable.
 */
#include "data/gen/ega_colours.h"

#include <algorithm>
#include <limits>

namespace datagen::ega {
namespace {

constexpr int LEVELS = 4;
// Upper bound on the improvement rounds; the fit stops earlier once a round changes nothing.
constexpr int SWAP_PASSES = 4;
// How far the ordered dither pushes a colour either way (8-bit units): about two thirds of
// the 85 between two of the EGA's channel levels.
constexpr double DITHER_SPREAD = 56.0;
// Holds 0..15 once each, so the offsets made from it average zero over a 4 x 4 block.
constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Packs as 0xRRGGBB, so (85, 170, 255) becomes 0x55AAFF; rgb_of reverses it by truncating each
// shift to a byte.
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

Rgb ega_colour(int r, int g, int b) {
  return {CHANNEL_LEVELS[r], CHANNEL_LEVELS[g], CHANNEL_LEVELS[b]};
}

bool is_ega_colour(Rgb c) {
  auto level = [](uint8_t v) {
    return std::find(std::begin(CHANNEL_LEVELS), std::end(CHANNEL_LEVELS), v) !=
           std::end(CHANNEL_LEVELS);
  };
  return level(c.r) && level(c.g) && level(c.b);
}

void count_colours(const imagelib::Picture& p, bool keyed, ColourCounts& counts) {
  // The key is read from the second pixel, so a smaller picture adds nothing.
  if (p.pixels.size() < 2) return;
  const uint8_t key = p.pixels[1];
  // The key is left out by index, not by colour: another index with the same RGB still counts.
  // Unkeyed indices of equal RGB share one total.
  for (uint8_t v : p.pixels)
    if (!keyed || v != key) ++counts[key_of(palette_rgb(p, v))];
}

// The entries not listed in free_entries must already be set; the old values of the listed ones
// are ignored. With no counts every error is 0, and the free entries all become black, the first
// candidate.
void fit_free_entries(Palette16& palette, const std::vector<int>& free_entries,
                      const ColourCounts& counts) {
  std::vector<Rgb> colours;
  std::vector<double> weight;
  for (const auto& [k, n] : counts)
    colours.push_back(rgb_of(k)), weight.push_back(static_cast<double>(n));
  std::vector<Rgb> candidates;
  for (int r = 0; r < LEVELS; ++r)
    for (int g = 0; g < LEVELS; ++g)
      for (int b = 0; b < LEVELS; ++b) candidates.push_back(ega_colour(r, g, b));
  auto d = [&](size_t i, Rgb e) { return distance(colours[i].r, colours[i].g, colours[i].b, e); };
  // Each counted colour's distance to the nearest of `set` but its entry `skip`.
  auto nearest = [&](const std::vector<Rgb>& set, size_t skip) {
    std::vector<double> best(colours.size(), std::numeric_limits<double>::max());
    for (size_t i = 0; i < colours.size(); ++i)
      for (size_t e = 0; e < set.size(); ++e)
        if (e != skip) best[i] = std::min(best[i], d(i, set[e]));
    return best;
  };
  // The summed error with `c` added to a set whose nearest distances are `best`.
  auto error_with = [&](const std::vector<double>& best, Rgb c) {
    double sum = 0;
    for (size_t i = 0; i < colours.size(); ++i) sum += weight[i] * std::min(best[i], d(i, c));
    return sum;
  };
  auto best_candidate = [&](const std::vector<double>& best) {
    Rgb chosen = candidates.front();
    double lowest = std::numeric_limits<double>::max();
    for (Rgb c : candidates) {
      const double e = error_with(best, c);
      // Strictly less, so a tie keeps the earlier candidate in r, g, b order.
      if (e < lowest) lowest = e, chosen = c;
    }
    return chosen;
  };

  // The set entries, then each free one in turn, the candidate that lowers the error most.
  std::vector<Rgb> set;
  for (int i = 0; i < COLOURS; ++i)
    if (std::find(free_entries.begin(), free_entries.end(), i) == free_entries.end())
      set.push_back(palette[i]);
  // From here on the set holds the free entries in free_entries order, not by palette index; the
  // last loop maps them back.
  const size_t first_free = set.size();
  for (size_t f = 0; f < free_entries.size(); ++f)
    set.push_back(best_candidate(nearest(set, set.size())));
  // Swaps: each free entry replaced by the candidate best with the others, while any changes.
  for (int pass = 0; pass < SWAP_PASSES; ++pass) {
    bool changed = false;
    for (size_t e = first_free; e < set.size(); ++e) {
      const std::vector<double> others = nearest(set, e);
      const Rgb c = best_candidate(others);
      // Only a strict gain counts as a change, so equal candidates cannot keep trading places.
      if (error_with(others, c) < error_with(others, set[e])) set[e] = c, changed = true;
    }
    if (!changed) break;
  }
  for (size_t f = 0; f < free_entries.size(); ++f) palette[free_entries[f]] = set[first_free + f];
}

imagelib::Picture quantise(const imagelib::Picture& p, const Palette16& palette,
                           const Allowed& allowed, bool dither, int origin_x, int origin_y) {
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
      if (dither)
        offset =
            ((BAYER[(y + origin_y) & 3][(x + origin_x) & 3] + 0.5) / 16.0 - 0.5) * DITHER_SPREAD;
      double best = std::numeric_limits<double>::max();
      // Needs at least one allowed entry.
      int chosen = allowed.front();
      for (int e : allowed) {
        // One offset, 3.5 * cell - 26.25, goes to all three channels and is not clamped. With
        // greys 85 and 170 allowed, grey 128 becomes 126.25 at cell 7 and takes 85, but 129.75 at
        // cell 8 and takes 170; grey 90 reaches at most 116.25 and stays 85.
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
