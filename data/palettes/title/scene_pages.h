// The look of the scene pages (title, game end, credits, ship story): one palette that every
// one of their pictures carries, deep space behind, text in the console's 8 x 8 font, large
// lettering blown up from the same font, and the panel the text pages are set on.
//
//   0          black          1..14  greys (1 visible black)   15  white (console text)
//   16..47     space, navy to blue-violet                         48..63  gold
//   64..79     cyan light     80..95   ember red                  96..111 nebula violet
//   112..127   sea-green world                                    128..143 hull steel
//   144..159   amber
#pragma once

#include <string_view>
#include <vector>

#include "data/gen/canvas.h"
#include "data/gen/paint.h"
#include "data/gen/palette.h"

namespace pages {

constexpr uint8_t BLACK = 1;
constexpr uint8_t WHITE = 15;

const datagen::Ramp& grey();    // 1..14
const datagen::Ramp& space();   // 16..47
const datagen::Ramp& gold();    // 48..63
const datagen::Ramp& cyan();    // 64..79
const datagen::Ramp& ember();   // 80..95
const datagen::Ramp& nebula();  // 96..111
const datagen::Ramp& sea();     // 112..127
const datagen::Ramp& steel();   // 128..143
const datagen::Ramp& amber();   // 144..159

datagen::Palette palette();

// Deep space over the whole canvas: a dark gradient, a veil of nebula, stars of a few sizes.
void space_backdrop(datagen::Canvas& c, uint64_t seed, double nebula_amount = 1.0);
// A lit planet with cloud bands; light from the upper left.
void planet(datagen::Canvas& c, double cx, double cy, double r, const datagen::Ramp& ramp,
            double band_phase);

// Text blown up from the 8 x 8 font: each font pixel a scale x scale block, filled from the
// ramp top to bottom, with a one-pixel dark outline and a drop shadow.
void big_text(datagen::Canvas& c, int x, int y, std::string_view s, int scale,
              const datagen::Ramp& ramp);
void big_text_centred(datagen::Canvas& c, int centre_x, int y, std::string_view s, int scale,
                      const datagen::Ramp& ramp);
inline int big_text_width(std::string_view s, int scale) { return static_cast<int>(s.size()) * 8 * scale; }

// A dark glass panel with a bevelled steel frame.
void panel(datagen::Canvas& c, int x, int y, int w, int h);

// A text page: the backdrop, a panel, the heading in gold under a rule, the lines in white
// (a line that begins with '^' is set in cyan, without the '^'), centred when asked.
struct TextPage {
  std::string_view heading;
  std::vector<std::string_view> lines;
  bool centred = false;
  uint64_t seed = 1;
};
datagen::Canvas text_page(const TextPage& page);

}  // namespace pages
