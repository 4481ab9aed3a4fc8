#include "data/gen/ega_libraries.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "data/gen/ega_colours.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/misc.h"
#include "format/gxl_library.h"
#include "format/pcx16.h"

namespace datagen::ega {
namespace {

// ---- the palettes -------------------------------------------------------------------------
//
// Every picture a level shows at once (the border, the panels, the hero, the beam, the
// pick-ups, the descriptions, the world's landscape, creatures and guardian) is on the screen
// under one palette, the one the stage's landscape picture brings. Its 16 entries:
//
//   0 4 9 12 13 14 15   fixed: black, and the colours the engine draws with (the map's dots
//                       12 / 14 / 9, the bars 13 / 9 / 14 / 4) and the console's white text
//   1 2 3 5 6           the level entries, the same in every world: fitted once to the shared
//                       libraries' pictures (misc, dorin, dorbd, msgs); the shared pictures use
//                       only these and the fixed ones, so they look the same in every world
//   7 8 10 11           the world entries: fitted to the world's own pictures (its landscape,
//                       creatures and guardian), which may use all 16
//
// The shared libraries' own headers carry the level entries with the standard EGA colours in
// the world entries. A picture shown whole under a palette of its own (the end pictures, the
// hub's loading and menu pictures) keeps the fixed entries and fits the other nine to itself.
// The pictures of one screen outside the levels (the bridge with everything the hub draws on
// it; a world's profile with the turning planet; the title and its text pages; the box and its
// notice; the closing pictures; the credits' pages) share one palette: the fixed entries and
// nine fitted to all of them together (SCREEN_FAMILIES).
// Every fit picks from the EGA's 64 colours (fit_free_entries), so the same pictures give the
// same palette on every build.
const std::vector<int> LEVEL_ENTRIES = {1, 2, 3, 5, 6};
const std::vector<int> WORLD_ENTRIES = {7, 8, 10, 11};
const std::vector<int> OWN_ENTRIES = {1, 2, 3, 5, 6, 7, 8, 10, 11};
constexpr const char* LEVEL_FAMILY = "level";
constexpr const char* OWN_FAMILY = "";  // each picture its own palette
constexpr const char* BRIDGE_FAMILY = "bridge";
constexpr const char* PROFILE_FAMILY = "profile";
const std::set<std::string> SCREEN_FAMILIES = {BRIDGE_FAMILY, PROFILE_FAMILY, "title",
                                               "box",         "ending",       "credits"};

// The standard 16 colours' world entries: light grey, dark grey, light green, light cyan.
Palette16 with_fixed_and_standard_world_entries() {
  Palette16 p{};
  for (const FixedEntry& f : FIXED_ENTRIES) p[f.index] = f.colour;
  p[7] = ega_colour(2, 2, 2);
  p[8] = ega_colour(1, 1, 1);
  p[10] = ega_colour(1, 3, 1);
  p[11] = ega_colour(1, 3, 3);
  return p;
}

Allowed all_entries() {
  Allowed a;
  for (int i = 0; i < COLOURS; ++i) a.push_back(i);
  return a;
}

Allowed level_allowed() {
  Allowed a = LEVEL_ENTRIES;
  for (const FixedEntry& f : FIXED_ENTRIES) a.push_back(f.index);
  std::sort(a.begin(), a.end());
  return a;
}

// ---- the rows -----------------------------------------------------------------------------

// One picture of a 16-colour library, before its conversion.
struct Pick {
  std::string name;
  imagelib::Picture source;  // in the 256-colour library's colours
  bool keyed = false;
  bool own_palette = false;
  int origin_x = 0, origin_y = 0;  // where it is shown, for the dither's pattern
  std::string family = "";         // the palette family when not the row's
  bool zero_key = false;           // transparent where colour 0 (drawn unkeyed: 0 left out)
  bool solid = false;              // drawn through a mask that covers it whole (shown opaque)
};
using Picks = std::vector<Pick>;
using Rule = Picks (*)(const std::vector<NamedPicture>& source);

// "spexp" matches "spexp1.pcx" .. "spexpN.pcx"; a name with its extension matches itself.
bool matches(const std::string& name, const std::string& pattern) {
  if (pattern.find('.') != std::string::npos) return name == pattern;
  if (name.compare(0, pattern.size(), pattern) != 0) return false;
  size_t i = pattern.size();
  const size_t digits = i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  return i > digits && name.compare(i, std::string::npos, ".pcx") == 0;
}

imagelib::Picture mirrored(const imagelib::Picture& p) {
  imagelib::Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      out.pixels[size_t(y) * p.width + x] = p.pixels[size_t(y) * p.width + p.width - 1 - x];
  return out;
}

const NamedPicture& find(const std::vector<NamedPicture>& source, const std::string& name) {
  for (const NamedPicture& p : source)
    if (p.name == name) return p;
  throw std::runtime_error("the 256-colour library has no " + name);
}

Pick as_it_is(const NamedPicture& p) { return {p.name, p.picture, p.keyed}; }
Pick renamed(const NamedPicture& p, const std::string& name) { return {name, p.picture, p.keyed}; }
// A left-facing twin: the picture mirrored, its key colour kept.
Pick twin(const NamedPicture& p, const std::string& name) {
  return {name, mirrored(p.picture), p.keyed};
}

// "enem12.pcx" -> ("enem", 12); false for a name without a number before ".pcx".
bool split_numbered(const std::string& name, std::string& prefix, int& n) {
  const size_t dot = name.rfind('.');
  size_t digits = dot;
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  if (dot == std::string::npos || digits == dot || digits == 0) return false;
  prefix = name.substr(0, digits);
  n = std::stoi(name.substr(digits, dot - digits));
  return true;
}

Picks every_picture(const std::vector<NamedPicture>& source) {
  Picks out;
  for (const NamedPicture& p : source) out.push_back(as_it_is(p));
  return out;
}

// Each prefix's frames 1..c (the picks named prefix + n) gain their mirrors as c + 1 .. 2c.
void with_twins(Picks& picks, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    std::map<int, size_t> frames;
    for (size_t i = 0; i < picks.size(); ++i) {
      std::string pre;
      int n = 0;
      if (picks[i].keyed && split_numbered(picks[i].name, pre, n) && pre == prefix) frames[n] = i;
    }
    const int count = static_cast<int>(frames.size());
    if (count == 0 || frames.rbegin()->first != count)
      throw std::runtime_error("no frames 1.. of " + prefix);
    for (int n = 1; n <= count; ++n) {
      const Pick& p = picks[frames[n]];
      picks.push_back({numbered_name(prefix, n + count), mirrored(p.source), true});
    }
  }
}

// The descriptions, shown in the border's info panel.
Picks panel_pictures(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  for (Pick& p : out) p.origin_x = misc::PANEL_X, p.origin_y = misc::PANEL_Y;
  return out;
}

// The hero: "dorin" n becomes "dor" n, and "dor" n + 18 is pose n facing left.
Picks player_pictures(const std::vector<NamedPicture>& source) {
  constexpr int POSES = 18;
  Picks out;
  for (int n = 1; n <= POSES; ++n)
    out.push_back(renamed(find(source, numbered_name("dorin", n)), numbered_name("dor", n)));
  for (int n = 1; n <= POSES; ++n)
    out.push_back(twin(find(source, numbered_name("dorin", n)), numbered_name("dor", n + POSES)));
  return out;
}

// The closed door as the player sees it: the canvas with the panel over the whole doorway
// (panel columns 0..49 at canvas columns 22..71, rows 11..87), as the doors layer sets it up.
imagelib::Picture closed_door(const std::vector<NamedPicture>& source) {
  constexpr int DOORWAY_X = 22, DOORWAY_Y = 11, DOORWAY_W = 50, DOORWAY_H = 77;
  imagelib::Picture door = find(source, "spec1.pcx").picture;
  const imagelib::Picture& panel = find(source, "spec3.pcx").picture;
  for (int y = 0; y < DOORWAY_H && y < panel.height; ++y)
    for (int x = 0; x < DOORWAY_W && x < panel.width; ++x)
      door.pixels[size_t(DOORWAY_Y + y) * door.width + DOORWAY_X + x] =
          panel.pixels[size_t(y) * panel.width + x];
  return door;
}

// "misc": the effects and pick-ups with the names the 16-colour sets load and their left
// twins, the door as one picture, no refills; the border, panel, pods and icons as they are;
// the hub's pictures under their own palettes.
Picks misc_pictures(const std::vector<NamedPicture>& source) {
  const std::set<std::string> hub_pictures = {"hitpal.pcx", "loading.pcx", "menu.pcx"};
  const std::set<std::string> left_out = {"sorb1.pcx", "sorb2.pcx", "spec2.pcx", "spec3.pcx"};
  Picks out;
  for (const NamedPicture& p : source) {
    if (left_out.count(p.name)) continue;
    if (p.name == "jets.pcx") {
      out.push_back(renamed(p, "jets1.pcx"));
      out.push_back(twin(p, "jets2.pcx"));
    } else if (p.name == "missile.pcx") {
      out.push_back(renamed(p, "miss1.pcx"));
      out.push_back(twin(p, "miss2.pcx"));
    } else if (p.name == "salt2.pcx") {
      out.push_back(as_it_is(p));
      out.push_back(twin(find(source, "salt1.pcx"), "salt3.pcx"));
      out.push_back(twin(p, "salt4.pcx"));
    } else if (p.name == "spec1.pcx") {
      out.push_back({"special.pcx", closed_door(source), true});
    } else {
      Pick pick = as_it_is(p);
      pick.own_palette = hub_pictures.count(p.name) > 0;
      if (p.name == "bltxt.pcx") pick.origin_x = misc::PANEL_X, pick.origin_y = misc::PANEL_Y;
      out.push_back(std::move(pick));
    }
  }
  return out;
}

// ---- the other worlds' special sets ---------------------------------------------------------

// World 1's landscape: the scenery set "1flscp" 1..3 (the 256-colour set has one ledge: the
// three slots hold it as stored, mirrored and as stored, so every slot is a ledge of the same
// size and footing), the landscape and the ship computer's pictures; no background objects.
Picks world1_landscape(const std::vector<NamedPicture>& source) {
  constexpr int SCENERY_SLOTS = 3;
  Picks out;
  for (const NamedPicture& p : source) {
    if (p.keyed) continue;  // the ledge and the sky's pieces
    out.push_back(as_it_is(p));
  }
  const NamedPicture& ledge = find(source, "flscp1.pcx");
  for (int n = 1; n <= SCENERY_SLOTS; ++n) {
    const std::string name = numbered_name("1flscp", n);
    out.push_back(n == 2 ? twin(ledge, name) : renamed(ledge, name));
  }
  return out;
}

// World 1's creatures "1enem" 1..6: the fliers 1..4 as the 256-colour screen shows them (never
// turned), the guard 5 facing left as stored and 6 its twin facing right.
Picks world1_objects(const std::vector<NamedPicture>& source) {
  constexpr int FLIERS = 4, GUARD = 5;
  Picks out;
  for (int n = 1; n <= FLIERS; ++n)
    out.push_back(renamed(find(source, numbered_name("enem", n)), numbered_name("1enem", n)));
  out.push_back(renamed(find(source, numbered_name("enem", GUARD)), numbered_name("1enem", GUARD)));
  out.push_back(
      twin(find(source, numbered_name("enem", GUARD)), numbered_name("1enem", GUARD + 1)));
  return out;
}

// World 2's cave: the salt gun's picture is its object set, under the prefix "enem".
Picks world2_landscape(const std::vector<NamedPicture>& source) {
  Picks out;
  for (const NamedPicture& p : source) {
    std::string prefix;
    int n = 0;
    if (split_numbered(p.name, prefix, n) && prefix == "sltsht")
      out.push_back(renamed(p, numbered_name("enem", n)));
    else
      out.push_back(as_it_is(p));
  }
  return out;
}

// World 6's guardian library, whose closing picture the end scene shows under its own palette.
Picks world6_boss(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  for (Pick& p : out) p.own_palette = p.name == "witend.pcx";
  return out;
}

// The hall of world 7's last stage as the 256-colour screen shows it once the robot has died
// (the open roof, scenery picture 5, copied over the background every frame) and in the closing
// (the open hatch, picture 4, as well): "clnbkg1.pcx" and "clnbkg2.pcx". The copies are the
// work buffer's word copies: (right - x + 1) / 2 + 1 words a row, rows y .. bottom, with the
// roof's right at x + width - 2 and the hatch's at width - 4.
constexpr int ROOF_X = 106, ROOF_Y = 8, HATCH_X = 0, HATCH_Y = 60;
int copied_width(int x, int right) { return 2 * ((right - x + 1) / 2 + 1); }

void copy_over(imagelib::Picture& onto, const imagelib::Picture& p, int x, int y, int width) {
  if (p.palette != onto.palette)
    throw std::runtime_error("the hall's pictures do not share a palette");
  for (int row = 0; row < p.height && y + row < onto.height; ++row)
    for (int col = 0; col < width && col < p.width && x + col < onto.width; ++col)
      onto.pixels[size_t(y + row) * onto.width + x + col] = p.pixels[size_t(row) * p.width + col];
}

Picks world7_hall(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  const imagelib::Picture& roof = find(source, "belmar5.pcx").picture;
  const imagelib::Picture& hatch = find(source, "belmar4.pcx").picture;
  imagelib::Picture after_robot = find(source, "w7-bk3e.pcx").picture;
  copy_over(after_robot, roof, ROOF_X, ROOF_Y, copied_width(ROOF_X, ROOF_X + roof.width - 2));
  imagelib::Picture closing = find(source, "w7-bk3e.pcx").picture;
  copy_over(closing, hatch, HATCH_X, HATCH_Y, copied_width(HATCH_X, hatch.width - 4));
  copy_over(closing, roof, ROOF_X, ROOF_Y, copied_width(ROOF_X, ROOF_X + roof.width - 2));
  out.push_back({"clnbkg1.pcx", after_robot});
  out.push_back({"clnbkg2.pcx", closing});
  return out;
}

// ---- the hub's and the scenes' sets ---------------------------------------------------------

// A destination's pictures: the approach's planets, and the panel picture and texts the
// console shows in the 16-colour edition's places.
Picks destination_pictures(const std::vector<NamedPicture>& source) {
  struct Place {
    const char* name;
    int x, y;
  };
  constexpr Place TEXT_PLACES[] = {
      {"txt1.pcx", 128, 9}, {"txt2.pcx", 72, 135}, {"txt3.pcx", 192, 135}, {"txt4.pcx", 129, 170}};
  constexpr int PANEL_X = 64, PANEL_Y = 12;
  Picks out = every_picture(source);
  for (Pick& p : out) {
    if (p.name.find("prof") != std::string::npos) p.origin_x = PANEL_X, p.origin_y = PANEL_Y;
    for (const Place& t : TEXT_PLACES)
      if (p.name == t.name) p.origin_x = t.x, p.origin_y = t.y;
  }
  return out;
}

// The turning planets, shown on a world's profile under its palette.
Picks spin_pictures(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  for (Pick& p : out) p.family = PROFILE_FAMILY;
  return out;
}

// The end pictures each under its own palette; the world profiles share the profile palette
// with the turning planet drawn on them.
Picks end_pictures(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  const std::string profile = "-prof.pcx";
  for (Pick& p : out) {
    const bool is_profile =
        p.name.size() > profile.size() &&
        p.name.compare(p.name.size() - profile.size(), profile.size(), profile) == 0;
    if (is_profile)
      p.family = PROFILE_FAMILY;
    else
      p.own_palette = true;
  }
  return out;
}

// The title library: the title with its logo, "presents" (drawn with colour 0 left out) and
// text pages; the box with its notice; the closing picture with its pages.
Picks title_pictures(const std::vector<NamedPicture>& source) {
  const std::map<std::string, std::string> families = {
      {"ttl1.pcx", "title"},     {"velkor.pcx", "title"},  {"presents.pcx", "title"},
      {"ttl1tx1.pcx", "title"},  {"ttl1tx2.pcx", "title"}, {"box2a.pcx", "box"},
      {"copyr.pcx", "box"},      {"tarlux.pcx", "ending"}, {"endgame1.pcx", "ending"},
      {"endgame2.pcx", "ending"}};
  Picks out = every_picture(source);
  for (Pick& p : out) {
    const auto it = families.find(p.name);
    if (it == families.end()) throw std::runtime_error(p.name + " belongs to no screen");
    p.family = it->second;
    if (p.name == "presents.pcx") p.keyed = true, p.zero_key = true;
  }
  return out;
}

struct Row {
  const char* file;    // the 16-colour library
  const char* source;  // the 256-colour library its pictures come from
  const char* family;  // its palette family: "level", a world's program, a screen, OWN_FAMILY
  Rule rule;           // its pictures' names
  // Pictures drawn through masks though the 256-colour library does not key them (it draws
  // them keyed all the same, by their pixel (1, 0)).
  std::vector<std::string> sprites = {};
  // Creature sets: each prefix's c frames gain frames c + 1 .. 2c, frame n + c the mirror of
  // frame n (the creature facing the other way).
  std::vector<std::string> twins = {};
  // Opaque pictures the 16-colour edition draws through masks (the strips): each mask covers
  // its picture whole, so it shows as the 256-colour screen shows it.
  std::vector<std::string> solid = {};
};

// The pictures a world's landscape library holds for its stages' sprites: scenery "flscp" n,
// background objects or strips "blscp" n.
const std::vector<std::string> SCENERY = {"flscp"}, BACKGROUNDS = {"blscp"},
                               BOTH = {"flscp", "blscp"};

// The level family first: the worlds' palettes build on its entries.
const Row ROWS[] = {
    {"misc.gxl", "misc.kvd", LEVEL_FAMILY, misc_pictures},
    {"dorin.gxl", "dorin.kvd", LEVEL_FAMILY, player_pictures},
    {"dorbd.gxl", "dorbd.kvd", LEVEL_FAMILY, every_picture},
    {"msgs.gxl", "msgs.kvd", LEVEL_FAMILY, panel_pictures},
    {"endmsg.gxl", "endmsg.kvd", OWN_FAMILY, end_pictures},
    {"w1-lscp1.gxl", "w1-lscp.kvd", "halvenor", world1_landscape},
    {"w1-enem1.gxl", "w1-enemy.kvd", "halvenor", world1_objects},
    {"w2-lscp1.gxl", "w2-lscp1.kvd", "tobrik", world2_landscape, {}, {"enem"}},
    {"w3-lscp.gxl", "w3-lscp.kvd", "quesdale", every_picture},
    {"w3-enem1.gxl", "w3-enem1.kvd", "quesdale", every_picture, {}, {"enem"}},
    {"w3-boss.gxl", "w3-boss.kvd", "quesdale", every_picture, {}, {"icem"}},
    {"w4-lscp1.gxl", "w4-lscp1.kvd", "lumvane", every_picture, {}, {}, BACKGROUNDS},
    {"w4-enem1.gxl", "w4-enem1.kvd", "lumvane", every_picture, {}, {"enem"}},
    {"w4-boss1.gxl", "w4-boss1.kvd", "lumvane", every_picture, {}, {"boss"}},
    {"w5-lscp.gxl", "w5-lscp.kvd", "lumorra", every_picture, SCENERY},
    {"w5-enem1.gxl", "w5-enem1.kvd", "lumorra", every_picture, {}, {"enemy"}},
    {"w5-boss1.gxl", "w5-boss1.kvd", "lumorra", every_picture, {}, {"drac"}},
    {"w6-lscp1.gxl", "w6-lscp1.kvd", "zendrel", every_picture, SCENERY, {}, BACKGROUNDS},
    {"w6-enem1.gxl", "w6-enem1.kvd", "zendrel", every_picture, {}, {"enem"}},
    {"w6-boss1.gxl", "w6-boss1.kvd", "zendrel", world6_boss, {}, {"wit"}},
    {"w7-lscp1.gxl", "w7-lscp1.kvd", "varnoks", every_picture, {"w7-flsc", "w7-bls"}},
    {"w7-enem1.gxl", "w7-enem1.kvd", "varnoks", every_picture, {}, {"vrn"}},
    {"w7-lscp2.gxl", "w7-lscp2.kvd", "vantu", every_picture, BOTH},
    {"w7-enem2.gxl", "w7-enem2.kvd", "vantu", every_picture, {}, {"vantu"}},
    {"w7-boss2.gxl", "w7-boss2.kvd", "vantu", every_picture, {}, {"tex"}},
    {"w7-lscp3.gxl", "w7-lscp3.kvd", "gorv", every_picture, BOTH},
    {"w7-enem3.gxl", "w7-enem3.kvd", "gorv", every_picture, {}, {"reg"}},
    // The hall's open hatch and roof (pictures 4 and 5) are copied whole, never masked.
    {"w7-boss3.gxl", "w7-boss3.kvd", "gorv", world7_hall, {}, {"gorv"}},
    {"w8-lscp1.gxl", "w8-lscp1.kvd", "kethmor", every_picture, {}, {}, BACKGROUNDS},
    {"w8-enem1.gxl", "w8-enem1.kvd", "kethmor", every_picture, {}, {"enem"}},
    {"w8-boss1.gxl", "w8-boss1.kvd", "kethmor", every_picture, SCENERY, {"snake"}},
    // The hub: everything on the bridge screen under the bridge's palette.
    {"bridge.gxl",
     "bridge.kvd",
     BRIDGE_FAMILY,
     every_picture,
     {"sights.pcx", "stars1v.pcx", "stars2v.pcx", "stars3v.pcx", "left.pcx", "right.pcx", "spexp"}},
    {"insts.gxl", "insts.kvd", BRIDGE_FAMILY, every_picture},
    {"hyphole.gxl",
     "hyphole.kvd",
     BRIDGE_FAMILY,
     destination_pictures,
     {"hyp1.pcx", "hyp2.pcx", "hyp3.pcx", "hyp4.pcx", "hyp5.pcx", "hyp6.pcx"}},
    {"halvn.gxl", "halvn.kvd", BRIDGE_FAMILY, destination_pictures, {"hlv"}},
    {"quesd.gxl", "quesd.kvd", BRIDGE_FAMILY, destination_pictures, {"qes"}},
    {"lum.gxl", "lum.kvd", BRIDGE_FAMILY, destination_pictures, {"lum"}},
    {"zendr.gxl", "zendr.kvd", BRIDGE_FAMILY, destination_pictures, {"zen"}},
    {"keth.gxl", "keth.kvd", BRIDGE_FAMILY, destination_pictures, {"keth"}},
    {"artica.gxl", "artica.kvd", BRIDGE_FAMILY, destination_pictures, {"art"}},
    {"elecp.gxl", "elecp.kvd", BRIDGE_FAMILY, every_picture, {"elec"}, {"elec"}},
    {"astroids.gxl", "astroids.kvd", BRIDGE_FAMILY, every_picture, {"ast"}, {"ast"}},
    {"pods.gxl", "pods.kvd", BRIDGE_FAMILY, every_picture, {"pod"}, {"pod"}},
    {"regn.gxl", "regn.kvd", BRIDGE_FAMILY, every_picture, {"reg"}, {"reg"}},
    {"pspin.gxl", "pspin.kvd", PROFILE_FAMILY, spin_pictures},
    // The scenes.
    {"ttl1.gxl", "ttl1.kvd", OWN_FAMILY, title_pictures, {"velkor.pcx"}},
    {"credits.gxl", "credits.kvd", "credits", every_picture},
};

// ---- the conversion -----------------------------------------------------------------------

std::vector<NamedPicture> convert(const Pick& pick, const Palette16& palette,
                                  const Allowed& allowed) {
  NamedPicture image;
  image.name = pick.name;
  image.keyed = pick.keyed;
  if (!pick.keyed) {
    image.picture = quantise(pick.source, palette, allowed, true, pick.origin_x, pick.origin_y);
    return {image};
  }
  NamedPicture mask;
  mask.name = imagelib::mask_name(pick.name);
  if (pick.solid) {
    image.picture = quantise(pick.source, palette, allowed, true, pick.origin_x, pick.origin_y);
    mask.picture = image.picture;
    std::fill(mask.picture.pixels.begin(), mask.picture.pixels.end(), imagelib::MASK_OPAQUE);
    return {image, mask};
  }
  imagelib::MaskedSprite split;
  if (!imagelib::mask_keyed_sprite(pick.source, split))
    throw std::runtime_error(pick.name + ": cannot be masked");
  if (pick.zero_key)
    for (size_t i = 0; i < split.mask.pixels.size(); ++i)
      split.mask.pixels[i] =
          pick.source.pixels[i] == 0 ? imagelib::MASK_TRANSPARENT : imagelib::MASK_OPAQUE;
  // Opaque pixels take their nearest colour with no dither (clean edges against the mask);
  // transparent ones are 0.
  image.picture = quantise(pick.source, palette, allowed, false);
  for (size_t i = 0; i < split.mask.pixels.size(); ++i)
    if (split.mask.pixels[i] == imagelib::MASK_TRANSPARENT) image.picture.pixels[i] = 0;
  mask.picture = split.mask;
  mask.picture.palette = palette_bytes(palette);
  return {image, mask};
}

}  // namespace

std::vector<std::string> source_files() {
  std::vector<std::string> out;
  for (const Row& r : ROWS) out.push_back(r.source);
  return out;
}

std::vector<EgaLibrary> build_libraries(const SourceLibraries& sources) {
  std::vector<Picks> picks;
  for (const Row& r : ROWS) {
    const auto it = sources.find(r.source);
    if (it == sources.end()) throw std::runtime_error(std::string(r.file) + ": no " + r.source);
    try {
      std::vector<NamedPicture> source = it->second;
      for (const std::string& pattern : r.sprites) {
        bool found = false;
        for (NamedPicture& p : source)
          if (matches(p.name, pattern)) p.keyed = true, found = true;
        if (!found) throw std::runtime_error("no sprite " + pattern);
      }
      picks.push_back(r.rule(source));
      for (const std::string& pattern : r.solid) {
        bool found = false;
        for (Pick& p : picks.back())
          if (matches(p.name, pattern)) p.keyed = p.solid = found = true;
        if (!found) throw std::runtime_error("no strip " + pattern);
      }
      with_twins(picks.back(), r.twins);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(r.file) + ": " + e.what());
    }
  }
  // The families' palettes: the level entries from the level family's pictures, then each
  // world's entries from its own, and each screen's nine from its pictures.
  auto family_of = [](const Row& r, const Pick& p) {
    return p.family.empty() ? std::string(r.family) : p.family;
  };
  std::map<std::string, ColourCounts> counts;
  for (size_t i = 0; i < std::size(ROWS); ++i)
    for (const Pick& p : picks[i]) {
      const std::string family = family_of(ROWS[i], p);
      if (!p.own_palette && !family.empty())
        count_colours(p.source, p.keyed && !p.solid, counts[family]);
    }
  std::map<std::string, Palette16> palettes;
  Palette16 level = with_fixed_and_standard_world_entries();
  fit_free_entries(level, LEVEL_ENTRIES, counts[LEVEL_FAMILY]);
  palettes[LEVEL_FAMILY] = level;
  for (const auto& [family, colours] : counts) {
    if (family == LEVEL_FAMILY) continue;
    const bool screen = SCREEN_FAMILIES.count(family) > 0;
    Palette16 palette = screen ? with_fixed_and_standard_world_entries() : level;
    fit_free_entries(palette, screen ? OWN_ENTRIES : WORLD_ENTRIES, colours);
    palettes[family] = palette;
  }

  std::vector<EgaLibrary> out;
  for (size_t i = 0; i < std::size(ROWS); ++i) {
    EgaLibrary lib{ROWS[i].file, {}};
    for (const Pick& p : picks[i]) {
      const std::string family = family_of(ROWS[i], p);
      Palette16 palette;
      Allowed allowed = all_entries();
      if (p.own_palette || family == OWN_FAMILY) {
        palette = with_fixed_and_standard_world_entries();
        ColourCounts own;
        count_colours(p.source, p.keyed, own);
        fit_free_entries(palette, OWN_ENTRIES, own);
      } else {
        palette = palettes.at(family);
        if (family == LEVEL_FAMILY) allowed = level_allowed();
      }
      for (NamedPicture& n : convert(p, palette, allowed)) lib.pictures.push_back(std::move(n));
    }
    check_masks(lib);
    out.push_back(std::move(lib));
  }
  return out;
}

void check_masks(const EgaLibrary& library) {
  std::map<std::string, const NamedPicture*> by_name;
  for (const NamedPicture& p : library.pictures)
    if (!by_name.emplace(p.name, &p).second)
      throw std::runtime_error(library.file + ": " + p.name + " twice");
  const std::string mask_extension = imagelib::MASK_EXTENSION;
  for (const NamedPicture& p : library.pictures) {
    const bool is_mask = p.name.size() > mask_extension.size() &&
                         p.name.compare(p.name.size() - mask_extension.size(),
                                        mask_extension.size(), mask_extension) == 0;
    if (is_mask) {
      bool has_picture = false;
      for (const NamedPicture& q : library.pictures)
        has_picture |= q.keyed && imagelib::mask_name(q.name) == p.name;
      if (!has_picture) throw std::runtime_error(library.file + ": " + p.name + " masks no sprite");
      continue;
    }
    if (!p.keyed) continue;
    const auto it = by_name.find(imagelib::mask_name(p.name));
    if (it == by_name.end())
      throw std::runtime_error(library.file + ": " + p.name + " has no mask");
    const imagelib::Picture& m = it->second->picture;
    if (m.width != p.picture.width || m.height != p.picture.height)
      throw std::runtime_error(library.file + ": " + p.name + "'s mask is not its size");
  }
}

}  // namespace datagen::ega
