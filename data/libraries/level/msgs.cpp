/*
 * Turns each description into a picture by setting its three lines on a fresh copy of the empty
 * info panel.
 */
#include "data/libraries/level/msgs.h"

#include "data/gen/text.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/level/level.h"

namespace msgs {
namespace {

datagen::Canvas description(const Description& d) {
  datagen::Canvas c = misc::info_panel();
  // The lines start at rows 0, 8 and 16, which leaves the last one 9 of the panel's 25 rows.
  datagen::draw_text(c, 4, 0, d.lines[0], level::gold()[6], level::OUTLINE);
  datagen::draw_text(c, 4, 8, d.lines[1], level::TEXT, level::OUTLINE);
  datagen::draw_text(c, 4, 16, d.lines[2], level::TEXT, level::OUTLINE);
  return c;
}

}  // namespace

std::vector<datagen::NamedPicture> descriptions(std::span<const Description> list) {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  for (const Description& d : list) out.push_back(datagen::picture(d.picture, description(d), p));
  return out;
}

}  // namespace msgs
