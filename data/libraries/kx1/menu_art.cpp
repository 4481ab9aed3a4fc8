// "menu.pcx" of "misc.kvd": the main menu with its four keys. Its palette is the level
// family's (the library is the levels' own): the shared steel, gold and greys, the general sky
// and dusk ranges. The
// launcher prints its load prompt over this picture in colour 15 on colour 0 at text rows 17
// and 19 (pixel rows 128..159) from column 9 (x 64): that band is a plain black panel.
#include <string>

#include "data/gen/paint.h"
#include "data/gen/rng.h"
#include "data/gen/text.h"
#include "data/gen/recipes.h"
#include "data/palettes/level/level.h"

namespace kx1 {

namespace {

using datagen::Canvas;

constexpr uint8_t OUTLINE = 1;
constexpr uint8_t TEXT = 15;
// The prompt's band: text rows 16..20 with a margin, x 36..291 (the message ends at x 287).
constexpr int PANEL_X = 36, PANEL_Y = 122, PANEL_W = 256, PANEL_H = 44;

Canvas menu_picture() {
  Canvas c(320, 200);
  datagen::gradient_rect(c, 0, 0, 320, 200, level::base::dusk(), 0.0, 0.35);
  datagen::Rng rng(0x3E4);
  for (int i = 0; i < 180; ++i) c.set(rng.range(0, 319), rng.range(0, 199), level::grey()[rng.range(4, 11)]);
  // The heading.
  datagen::draw_text_centred(c, 160, 10, "K V D", level::gold()[7], OUTLINE);
  datagen::draw_text_centred(c, 160, 22, "MAIN MENU", level::visor()[6], OUTLINE);
  c.fill_rect(96, 33, 128, 1, level::gold()[4]);
  // The keys, each on a steel plate: the key's name in gold, its action in white.
  struct Key {
    const char* key;
    const char* action;
  };
  const Key keys[] = {{"F1", "TITLE PAGES"}, {"F2", "NEW GAME"}, {"F3", "LOAD GAME"}, {"F4", "QUIT"}};
  int y = 42;
  for (const Key& k : keys) {
    datagen::gradient_rect(c, 72, y, 176, 16, level::steel(), 0.45, 0.15);
    datagen::bevel_frame(c, 72, y, 176, 16, level::steel()[10], level::steel()[1]);
    datagen::draw_text(c, 84, y + 4, k.key, level::gold()[7], OUTLINE);
    datagen::draw_text(c, 116, y + 4, k.action, TEXT, OUTLINE);
    y += 19;
  }
  // The band the load prompt and its message are printed in: plain colour 0.
  c.fill_rect(PANEL_X - 2, PANEL_Y - 2, PANEL_W + 4, PANEL_H + 4, level::steel()[3]);
  c.fill_rect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, 0);
  datagen::draw_text_centred(c, 160, 182, "PRESS A KEY", level::grey()[9], OUTLINE);
  return c;
}

std::vector<datagen::NamedPicture> menu_pictures() {
  return {datagen::picture("menu.pcx", menu_picture(), level::base_palette())};
}

KVD_LIBRARY_PART("misc.kvd", datagen::PART_SCENES, menu_pictures);

}  // namespace

}  // namespace kx1
