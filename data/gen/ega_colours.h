// The 16-colour edition's colours: the EGA's 64 (two bits a channel, levels 0, 85, 170, 255),
// the entries the engine and the console rely on in every palette, a deterministic fit of a
// palette's free entries to a set of 256-colour pictures, and the mapping of a picture's
// pixels onto a 16-colour palette (nearest entry, or through a 4 x 4 ordered dither).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/gen/palette.h"
#include "format/image_library_writer.h"

namespace datagen::ega {

constexpr int COLOURS = 16;
constexpr uint8_t CHANNEL_LEVELS[] = {0, 85, 170, 255};

using Palette16 = std::array<Rgb, COLOURS>;

// One of the 64: r, g, b each 0..3.
Rgb ega_colour(int r, int g, int b);
bool is_ega_colour(Rgb c);

// The entries every 16-colour palette holds as they are: 0 black (the bar tracks, the map's
// field, the console's background), 4 dark red (the energy bar), 9 light blue (the salt bar,
// the door dots), 12 light red (the goal dot), 13 light magenta (the bombs bar), 14 yellow (the
// missile bar, the player's dot), 15 white (the console's text).
struct FixedEntry {
  int index;
  Rgb colour;
};
extern const std::array<FixedEntry, 7> FIXED_ENTRIES;

// How many pixels of each colour a set of pictures shows.
using ColourCounts = std::map<uint32_t, long>;
// Adds the picture's pixels (leaving out its key colour's pixels when `keyed`).
void count_colours(const imagelib::Picture& p, bool keyed, ColourCounts& counts);

// Fills `free_entries` of `palette` (whose other entries are set) from the 64 colours so that
// the counted colours lie as close as possible to the palette: entries chosen one by one, each
// the colour that most lowers the summed error, then improved by swaps until none helps. The
// same counts give the same palette.
void fit_free_entries(Palette16& palette, const std::vector<int>& free_entries,
                      const ColourCounts& counts);

// The palette entries a picture may use (a shared sprite only the entries every world keeps).
using Allowed = std::vector<int>;

// The picture in 16 colours: each pixel the allowed entry nearest its colour; with `dither`
// through a 4 x 4 ordered dither whose pattern starts at (origin_x, origin_y) of the screen,
// so that two pictures shown side by side keep one pattern.
imagelib::Picture quantise(const imagelib::Picture& p, const Palette16& palette,
                           const Allowed& allowed, bool dither, int origin_x = 0,
                           int origin_y = 0);

// The palette as a picture's 768 palette bytes (entries 16..255 black).
std::array<uint8_t, 768> palette_bytes(const Palette16& palette);

}  // namespace datagen::ega
