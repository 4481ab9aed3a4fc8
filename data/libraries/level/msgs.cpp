// "msgs.kvd": the description pictures F5 shows over the info panel (at 137, 175, under the
// stage's palette, so they use the common colours only). Each is the empty panel of the border
// with three lines in the console's font: the creature's name in gold, two lines about it.
// World 3's four for now; the other worlds add theirs here.
#include <array>
#include <string>

#include "data/gen/recipes.h"
#include "data/gen/text.h"
#include "data/libraries/level/misc.h"
#include "data/palettes/level/level.h"

namespace {

struct Description {
  const char* picture;
  std::array<const char*, 3> lines;  // at most 19 characters each
};

constexpr Description DESCRIPTIONS[] = {
    {"pincer.pcx", {"PINCER", "Rides the floes and", "nips at your boots."}},
    {"neander.pcx", {"NEANDER", "Floe dweller. Hurls", "ice when roused."}},
    {"icecat.pcx", {"ICE CAT", "Crouches on a floe,", "then leaps at you."}},
    {"iceman.pcx", {"ICEMAN", "Keeper of the pods.", "Smashes the ice."}},
};

datagen::Canvas description(const Description& d) {
  datagen::Canvas c = misc::info_panel();
  datagen::draw_text(c, 4, 0, d.lines[0], level::gold()[6], level::OUTLINE);
  datagen::draw_text(c, 4, 8, d.lines[1], level::TEXT, level::OUTLINE);
  datagen::draw_text(c, 4, 16, d.lines[2], level::TEXT, level::OUTLINE);
  return c;
}

std::vector<datagen::NamedPicture> msgs() {
  const datagen::Palette p = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  for (const Description& d : DESCRIPTIONS) out.push_back(datagen::picture(d.picture, description(d), p));
  return out;
}

KVD_LIBRARY("msgs.kvd", msgs);

}  // namespace
