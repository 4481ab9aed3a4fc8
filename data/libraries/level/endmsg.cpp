/*
 * Paints the shared log page straight onto the caller's canvas, the panel first because its fill
 * covers what lies there.
 */
#include "data/libraries/level/endmsg.h"

#include "data/gen/paint.h"
#include "data/gen/text.h"
#include "data/palettes/level/level.h"

namespace endmsg {

void draw_log_page(datagen::Canvas& c, std::string_view heading, std::span<const char* const> lines) {
  c.fill_rect(10, 24, 186, 150, level::OUTLINE);
  datagen::bevel_frame(c, 10, 24, 186, 150, level::steel()[8], level::steel()[2]);
  datagen::draw_text(c, 18, 32, heading, level::gold()[6]);
  c.fill_rect(18, 42, 144, 1, level::gold()[4]);
  int y = 52;
  // Nothing limits the count: the tenth line starts at row 160, an eleventh at 172 would cross the
  // panel's last row, 173.
  for (const char* line : lines) {
    datagen::draw_text(c, 18, y, line, level::TEXT);
    y += 12;
  }
  datagen::draw_text_centred(c, 160, 186, "- press a key -", level::grey()[8]);
}

}  // namespace endmsg
