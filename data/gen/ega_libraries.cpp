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
// Every fit picks from the EGA's 64 colours (fit_free_entries), so the same pictures give the
// same palette on every build.
const std::vector<int> LEVEL_ENTRIES = {1, 2, 3, 5, 6};
const std::vector<int> WORLD_ENTRIES = {7, 8, 10, 11};
const std::vector<int> OWN_ENTRIES = {1, 2, 3, 5, 6, 7, 8, 10, 11};
constexpr const char* LEVEL_FAMILY = "level";
constexpr const char* OWN_FAMILY = "";  // each picture its own palette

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
};
using Picks = std::vector<Pick>;
using Rule = Picks (*)(const std::vector<NamedPicture>& source);

imagelib::Picture mirrored(const imagelib::Picture& p) {
  imagelib::Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.pixels[size_t(y) * p.width + x] = p.pixels[size_t(y) * p.width + p.width - 1 - x];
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
Pick twin(const NamedPicture& p, const std::string& name) { return {name, mirrored(p.picture), p.keyed}; }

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

// The descriptions, shown in the border's info panel.
Picks panel_pictures(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  for (Pick& p : out) p.origin_x = misc::PANEL_X, p.origin_y = misc::PANEL_Y;
  return out;
}

// Pictures shown whole, each under its own palette.
Picks own_palette_pictures(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  for (Pick& p : out) p.own_palette = true;
  return out;
}

// The hero: "dorin" n becomes "dor" n, and "dor" n + 18 is pose n facing left.
Picks player_pictures(const std::vector<NamedPicture>& source) {
  constexpr int POSES = 18;
  Picks out;
  for (int n = 1; n <= POSES; ++n) out.push_back(renamed(find(source, numbered_name("dorin", n)), numbered_name("dor", n)));
  for (int n = 1; n <= POSES; ++n) out.push_back(twin(find(source, numbered_name("dorin", n)), numbered_name("dor", n + POSES)));
  return out;
}

// A creature library: each numbered family of sprites of c frames gains frames c + 1 .. 2c,
// frame n + c the mirror of frame n (the creature facing right).
Picks objects_with_twins(const std::vector<NamedPicture>& source) {
  Picks out = every_picture(source);
  std::map<std::string, int> frames;
  for (const NamedPicture& p : source) {
    std::string prefix;
    int n = 0;
    if (p.keyed && split_numbered(p.name, prefix, n)) frames[prefix] = std::max(frames[prefix], n);
  }
  for (const auto& [prefix, count] : frames)
    for (int n = 1; n <= count; ++n) out.push_back(twin(find(source, numbered_name(prefix, n)), numbered_name(prefix, n + count)));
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
      door.pixels[size_t(DOORWAY_Y + y) * door.width + DOORWAY_X + x] = panel.pixels[size_t(y) * panel.width + x];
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

struct Row {
  const char* file;    // the 16-colour library
  const char* source;  // the 256-colour library its pictures come from
  const char* family;  // its palette family: "level", a world's program, or OWN_FAMILY
  Rule rule;           // its pictures' names and twins
};

// The level family first: the worlds' palettes build on its entries.
const Row ROWS[] = {
    {"misc.gxl", "misc.kvd", LEVEL_FAMILY, misc_pictures},
    {"dorin.gxl", "dorin.kvd", LEVEL_FAMILY, player_pictures},
    {"dorbd.gxl", "dorbd.kvd", LEVEL_FAMILY, every_picture},
    {"msgs.gxl", "msgs.kvd", LEVEL_FAMILY, panel_pictures},
    {"endmsg.gxl", "endmsg.kvd", OWN_FAMILY, own_palette_pictures},
    {"w3-lscp.gxl", "w3-lscp.kvd", "quesdale", every_picture},
    {"w3-enem1.gxl", "w3-enem1.kvd", "quesdale", objects_with_twins},
    {"w3-boss.gxl", "w3-boss.kvd", "quesdale", objects_with_twins},
};

// ---- the conversion -----------------------------------------------------------------------

std::vector<NamedPicture> convert(const Pick& pick, const Palette16& palette, const Allowed& allowed) {
  NamedPicture image;
  image.name = pick.name;
  image.keyed = pick.keyed;
  if (!pick.keyed) {
    image.picture = quantise(pick.source, palette, allowed, true, pick.origin_x, pick.origin_y);
    return {image};
  }
  imagelib::MaskedSprite split;
  if (!imagelib::mask_keyed_sprite(pick.source, split)) throw std::runtime_error(pick.name + ": cannot be masked");
  // Opaque pixels take their nearest colour with no dither (clean edges against the mask);
  // transparent ones are 0.
  image.picture = quantise(pick.source, palette, allowed, false);
  for (size_t i = 0; i < split.mask.pixels.size(); ++i)
    if (split.mask.pixels[i] == imagelib::MASK_TRANSPARENT) image.picture.pixels[i] = 0;
  NamedPicture mask;
  mask.name = imagelib::mask_name(pick.name);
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
      picks.push_back(r.rule(it->second));
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(r.file) + ": " + e.what());
    }
  }
  // The families' palettes: the level entries from the level family's pictures, then each
  // world's entries from its own.
  std::map<std::string, ColourCounts> counts;
  for (size_t i = 0; i < std::size(ROWS); ++i)
    for (const Pick& p : picks[i])
      if (!p.own_palette && *ROWS[i].family) count_colours(p.source, p.keyed, counts[ROWS[i].family]);
  std::map<std::string, Palette16> palettes;
  Palette16 level = with_fixed_and_standard_world_entries();
  fit_free_entries(level, LEVEL_ENTRIES, counts[LEVEL_FAMILY]);
  palettes[LEVEL_FAMILY] = level;
  for (const auto& [family, colours] : counts) {
    if (family == LEVEL_FAMILY) continue;
    Palette16 world = level;
    fit_free_entries(world, WORLD_ENTRIES, colours);
    palettes[family] = world;
  }

  std::vector<EgaLibrary> out;
  for (size_t i = 0; i < std::size(ROWS); ++i) {
    EgaLibrary lib{ROWS[i].file, {}};
    const std::string family = ROWS[i].family;
    for (const Pick& p : picks[i]) {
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
    if (!by_name.emplace(p.name, &p).second) throw std::runtime_error(library.file + ": " + p.name + " twice");
  const std::string mask_extension = imagelib::MASK_EXTENSION;
  for (const NamedPicture& p : library.pictures) {
    const bool is_mask = p.name.size() > mask_extension.size() &&
                         p.name.compare(p.name.size() - mask_extension.size(), mask_extension.size(), mask_extension) == 0;
    if (is_mask) {
      bool has_picture = false;
      for (const NamedPicture& q : library.pictures) has_picture |= q.keyed && imagelib::mask_name(q.name) == p.name;
      if (!has_picture) throw std::runtime_error(library.file + ": " + p.name + " masks no sprite");
      continue;
    }
    if (!p.keyed) continue;
    const auto it = by_name.find(imagelib::mask_name(p.name));
    if (it == by_name.end()) throw std::runtime_error(library.file + ": " + p.name + " has no mask");
    const imagelib::Picture& m = it->second->picture;
    if (m.width != p.picture.width || m.height != p.picture.height)
      throw std::runtime_error(library.file + ": " + p.name + "'s mask is not its size");
  }
}

}  // namespace datagen::ega
