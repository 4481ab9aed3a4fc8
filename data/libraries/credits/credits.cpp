// "credits.kvd": the ten credit pages "endtx1.pcx" .. "endtx10.pcx" of this re-creation, one
// role of the work on each; the first page's palette serves all ten.
#include <string>

#include "data/gen/recipes.h"
#include "data/gen/text.h"
#include "data/palettes/title/scene_pages.h"

namespace {

using datagen::Canvas;

struct CreditPage {
  const char* role;
  std::vector<std::string_view> lines;
};

// A page: a large role title in its colour over deep space, the work it stands for below.
Canvas credit_page(int number, const CreditPage& page) {
  Canvas c(320, 200);
  pages::space_backdrop(c, 0xC00 + number, 0.7);
  const datagen::Ramp& ramp = number % 3 == 0 ? pages::cyan() : number % 3 == 1 ? pages::gold() : pages::amber();
  const std::string_view role = page.role;
  // The first page's title is set large; the roles at twice the font's size.
  const int scale = number == 1 ? 4 : pages::big_text_width(role, 2) <= 300 ? 2 : 1;
  pages::big_text_centred(c, 160, 40, role, scale, ramp);
  int y = 40 + 8 * scale + 22;
  for (std::string_view line : page.lines) {
    uint8_t ink = pages::WHITE;
    if (!line.empty() && line[0] == '^') {
      ink = pages::cyan()[12];
      line.remove_prefix(1);
    }
    datagen::draw_text_centred(c, 160, y, line, ink, pages::BLACK);
    y += 12;
  }
  datagen::draw_text_centred(c, 160, 184, std::to_string(number) + " / 10", pages::grey()[7]);
  return c;
}

const CreditPage PAGES[10] = {
    {"KVD", {"The Voyage of the Kestrel", "", "^a re-creation for today's", "^Linux desktops"}},
    {"THE PLAN", {"how every program of the", "game behaves and how the", "chain of them fits together"}},
    {"THE MACHINE", {"an emulated PC of its own:", "screen, keyboard, timer,", "speaker, files and spawn"}},
    {"THE ENGINE", {"rooms that scroll four ways,", "the hero, his weapons, the", "creatures and their bosses"}},
    {"THE WORLDS", {"ten level programs:", "Halvenor, Tobrik, Quesdale,", "Lumvane, Lumorra, Zendrel,", "Kethmor, Varnoks, Vantu, Gorv"}},
    {"THE BRIDGE", {"the ship between the worlds:", "stars, hazards, lasers and", "the planets ahead"}},
    {"PICTURES", {"every picture drawn by code", "at build time, set in the", "project's own font"}},
    {"SOUND", {"pulse widths on the speaker,", "synthesised and spoken", "at build time"}},
    {"TESTING", {"headless runs on a virtual", "clock: the same keys give", "the same frames and sounds"}},
    {"THE END", {"Thank you for playing.", "", "^The KVD project"}},
};

std::vector<datagen::NamedPicture> credits() {
  const datagen::Palette p = pages::palette();
  std::vector<datagen::NamedPicture> out;
  for (int i = 1; i <= 10; ++i)
    out.push_back(datagen::picture("endtx" + std::to_string(i) + ".pcx", credit_page(i, PAGES[i - 1]), p));
  return out;
}

KVD_LIBRARY("credits.kvd", credits);

}  // namespace
