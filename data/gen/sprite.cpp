/*
 * Outlines sprites, checks their margins and wraps them as keyed pictures. Both picture makers
 * check before they build the picture, so a sprite that breaks a rule throws and yields none.
 */
#include "data/gen/sprite.h"

#include <stdexcept>

#include "data/gen/paint.h"

namespace datagen {

void check_sprite(const Canvas& c, const std::string& name) {
  // Four margin columns leave at least one to draw in; the key pixel (1, 0) is covered by the test
  // of column 1.
  if (c.width() < 5 || c.height() < 1) throw std::runtime_error(name + ": too small for a sprite");
  for (int y = 0; y < c.height(); ++y)
    for (int x : {0, 1, c.width() - 2, c.width() - 1})
      if (c.at(x, y) != CLEAR)
        throw std::runtime_error(name + ": drawn in a margin column (" + std::to_string(x) + ", " +
                                 std::to_string(y) + ")");
}

void finish_sprite(Canvas& c, uint8_t outline_colour, const std::string& name) {
  // The outline goes first so that the check also catches outline pixels in a margin.
  outline(c, outline_colour);
  check_sprite(c, name);
}

std::string numbered_name(std::string_view prefix, int n, std::string_view suffix) {
  return std::string(prefix) + std::to_string(n) + std::string(suffix) + ".pcx";
}

NamedPicture sprite_picture(const std::string& name, Canvas c, const Palette& p, uint8_t outline_colour) {
  finish_sprite(c, outline_colour, name);
  NamedPicture out = picture(name, c, p);
  out.keyed = true;
  return out;
}

NamedPicture checked_sprite_picture(const std::string& name, const Canvas& c, const Palette& p) {
  check_sprite(c, name);
  NamedPicture out = picture(name, c, p);
  out.keyed = true;
  return out;
}

}  // namespace datagen
