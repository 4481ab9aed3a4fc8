/*
 * Each character of a row is looked up in the key and painted through the clipping set(), so
 * characters without an entry leave the canvas as it was.
 */
#include "data/gen/art.h"

namespace datagen {

void draw_art(Canvas& c, int x, int y, std::initializer_list<const char*> rows, ArtKey key) {
  int row = 0;
  for (const char* r : rows) {
    for (int col = 0; r[col]; ++col)
      for (const auto& [ch, colour] : key)
        if (r[col] == ch) c.set(x + col, y + row, colour);
    ++row;
  }
}

}  // namespace datagen
