// The world profiles the ship computer reads out on arrival, set in the console's font under
// the profile palette ("w1-prof.pcx" .. "w8-prof.pcx" in "endmsg.kvd"), with room at (10, 30)
// for the turning planet; and the hub's pictures in "misc.kvd": the loading picture and the
// flash palette's carrier.
#include <cmath>
#include <string>

#include "data/gen/paint.h"
#include "data/gen/rng.h"
#include "data/gen/text.h"
#include "data/libraries/hub/hub_art.h"
#include "data/libraries/hub/hub_parts.h"
#include "data/palettes/hub/hub_palette.h"

namespace hubdata {
namespace {

using datagen::Canvas;
using datagen::NamedPicture;
namespace hp = hubpal;

// The code composes full-screen pages by painting in layers, each covering what lies beneath.
// profile_pictures() sends each row of PROFILES through profile_page(), which lays down the sky,
// the large planet, the box and then the text. The box is filled with the same colour that pspin()
// uses as its background, so the turning planet can be laid over it without a visible edge.
// misc_pictures() pairs the loading page with a blank picture that matters only for its palette.
// Both lists join libraries that other code also adds to.
struct Profile {
  const char* file;
  int world;
  const char* name;
  const char* lines[8];
};

// Each row needs all eight lines: a shorter list would leave null pointers, which profile_page()
// passes on untested. An empty string keeps a blank row. Pages come out in table order, with world
// 7 after world 8.
const Profile PROFILES[] = {
    {"w1-prof.pcx", 1, "HALVENOR",
     {"A mild world of deep", "forests and warm seas.", "Its tree towns have", "fallen silent since",
      "the raiders came.", "", "Find the first pods", "before they are moved."}},
    {"w3-prof.pcx", 3, "QUESDALE",
     {"A night of ice under", "the aurora. Nothing", "grows; the creatures", "that live here hunt",
      "by the light of the", "veils.", "A guardian holds two", "pods in its cavern."}},
    {"w4-prof.pcx", 4, "LUMVANE",
     {"A shallow ocean with", "glowing reefs that", "drift on the tides.", "The reef walls move;",
      "watch the gaps.", "", "The tide keeper holds", "the next pod."}},
    {"w6-prof.pcx", 6, "ZENDREL",
     {"Burning dunes under a", "white sun. The sand", "itself can kill: do", "not stand still on",
      "the hot floors.", "", "Something old sleeps", "below the dunes."}},
    {"w8-prof.pcx", 8, "KETHMOR",
     {"A storm giant. Its", "cloud sea never ends", "and its winds never", "rest. Platforms hang",
      "on the jet streams.", "", "Gravity 2.3 G: keep", "your jets charged."}},
    {"w7-prof.pcx", 7, "ARTICA",
     {"Polar caps of steel-", "grey ice around a", "black equator. Three", "fortresses guard the",
      "raiders' home port.", "", "The last pods are", "held in the third."}},
};

// The night sky with a few stars.
void night_sky(Canvas& c, uint64_t seed) {
  // The gradient covers the whole canvas, so it has to come before the stars.
  datagen::gradient_rect(c, 0, 0, c.width(), c.height(), hp::profile_night(), 0.1, 0.9);
  datagen::Rng rng(seed);
  for (int i = 0; i < 160; ++i)
    c.set(rng.range(0, c.width() - 1), rng.range(0, c.height() - 1), hp::profile_grey()[rng.range(6, 11)]);
}

Canvas profile_page(const Profile& p) {
  Canvas c(320, 200);
  // Adding the world number to the seed gives each page its own stars.
  night_sky(c, 0x9F0 + p.world);
  // The disc spans x 207 to 317. Text from x 12 therefore has room for 24 letters a line before it
  // runs into the planet.
  hubart::draw_planet(c, 262, 120, 110, hp::profile_planet(p.world), p.world, 0.1);
  // The box of the turning planet: the spin picture covers (10, 30) .. (47, 69).
  datagen::bevel_frame(c, 7, 27, 44, 46, hp::profile_gold()[7], hp::profile_gold()[2]);
  // Fills the frame's inside, wiping out any stars there.
  c.fill_rect(8, 28, 42, 44, hp::profile_night()[1]);
  if (p.world == 1)  // world 1 has no turning planet: its globe stands still in the box
    hubart::draw_planet(c, 29, 50, 34, hp::profile_planet(1), 1, 0.3);
  datagen::draw_text(c, 60, 32, p.name, hp::profile_gold()[8], hp::OUTLINE);
  datagen::draw_text(c, 60, 44, "WORLD " + std::to_string(p.world == 7 ? 7 : p.world), hp::TEXT);
  datagen::draw_text(c, 60, 56, "SHIP COMPUTER PROFILE", hp::profile_grey()[8]);
  c.fill_rect(60, 66, 176, 1, hp::profile_gold()[5]);
  int y = 84;
  for (const char* line : p.lines) {
    datagen::draw_text(c, 12, y, line, hp::TEXT, hp::OUTLINE);
    // Eight lines from 84 in steps of 12 put the last at 168, clear of the prompt at 188.
    y += 12;
  }
  datagen::draw_text_centred(c, 160, 188, "- press a key -", hp::profile_grey()[8]);
  return c;
}

Canvas loading_page() {
  Canvas c(320, 200);
  datagen::Rng rng(0x10AD);
  for (int i = 0; i < 120; ++i) c.set(rng.range(0, 319), rng.range(0, 199), hp::STAR_DOTS[rng.range(0, 9)]);
  datagen::bevel_frame(c, 80, 80, 160, 40, hp::steel()[11], hp::steel()[2], 2);
  // Exactly the inside of the frame: its border of 2 on each side leaves 156 x 36 of 160 x 40.
  // Stars that fell here are covered.
  c.fill_rect(82, 82, 156, 36, hp::glass()[1]);
  datagen::draw_text_centred(c, 160, 88, "ORU BRIDGE", hp::amber()[6]);
  datagen::draw_text_centred(c, 160, 102, "SYSTEMS LOADING", hp::TEXT);
  return c;
}

}  // namespace

std::vector<NamedPicture> misc_pictures() {
  // The 8 x 8 canvas is blank; the picture exists to carry the flash palette.
  return {datagen::picture("hitpal.pcx", Canvas(8, 8, 0), hp::flash()),
          datagen::picture("loading.pcx", loading_page(), hp::flight())};
}

std::vector<NamedPicture> profile_pictures() {
  std::vector<NamedPicture> out;
  for (const Profile& p : PROFILES) out.push_back(datagen::picture(p.file, profile_page(p), hp::profile()));
  return out;
}

// Registered as parts, since these two libraries are put together from several sources; world 8's
// end picture also goes into "endmsg.kvd".
KVD_LIBRARY_PART("misc.kvd", datagen::PART_HUB, misc_pictures);
KVD_LIBRARY_PART("endmsg.kvd", datagen::PART_HUB, profile_pictures);

}  // namespace hubdata
