// The 16-colour edition's libraries in the built 16-colour game directory: each holds the
// pictures its sets load (the 256-colour pictures under their 16-colour names, the left-facing
// twins), every sprite with a mask of its size that leaves out exactly its transparent pixels,
// every palette of the EGA's 64 colours with the entries the engine draws with in place, and
// the pictures a level shows together under one palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "common/edition.h"
#include "common/library_names.h"
#include "engine/beam.h"
#include "engine/commands.h"
#include "engine/image_sets.h"
#include "engine/stage_setup.h"
#include "format/gxl_library.h"
#include "format/image_library_reader.h"
#include "format/pcx16.h"
#include "tests/data/data_manifest.h"
#include "tests/support/test_support.h"

namespace {

// The 256-colour game is the source the 16-colour pictures are checked against, so both built
// directories must be there for these tests.
const std::string GAME = KVD_GAME_DIR;
const std::string GAME_EGA = KVD_GAME_EGA_DIR;

// The cast matters: std::tolower is undefined for a negative value, which a plain char above 127
// can be.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

using Pictures = std::map<std::string, imagelib::Picture>;  // by lower-case name

// Every entry of a library that decodes, in either format; `listed` gets every listed name.
const Pictures& pictures_of(const std::string& path, std::vector<std::string>* listed = nullptr) {
  // The key is the whole path, so files of one name in the two game directories stay apart. The
  // maps are never cleared, which keeps returned references and the pointers from find() valid to
  // the end of the process.
  static std::map<std::string, Pictures> cache;
  static std::map<std::string, std::vector<std::string>> names;
  // Only the first request reads the file. One that is missing is remembered as empty, with an
  // empty name list, and is not tried again.
  auto [it, fresh] = cache.try_emplace(path);
  if (fresh) {
    // The last four characters choose the format: ".gxl" is read as a 16-colour library, anything
    // else as a 256-colour one. The length test comes first so that the subtraction cannot wrap on
    // a short path.
    const bool gxl = path.size() > 4 && path.substr(path.size() - 4) == ".gxl";
    std::vector<imagelib::LibraryListing> list;
    imagelib::GxlLibrary library;
    if (gxl) {
      imagelib::list_gxl_library(path, list);
      imagelib::open_gxl_library([](const char* p) { return std::fopen(p, "rb"); }, path.c_str(),
                                 library);
    } else {
      imagelib::list_library(path, list);
    }
    for (const auto& e : list) {
      // The name is noted before anything is decoded. The name list can thus be longer than the
      // map, and that difference is how a test finds entries that are damaged or stored twice.
      names[path].push_back(lower(e.name));
      std::vector<uint8_t> data;
      imagelib::Picture p;
      // In both formats the decoder runs only after the read succeeded, so it never sees the bytes
      // of a failed read. An entry that fails either step is left out of the map.
      const bool read =
          gxl ? imagelib::gxl_read_data(library, e.name.c_str(), data) == imagelib::KIT_OK &&
                    imagelib::decode_pcx16(data, p)
              : imagelib::read_library_entry(path, e.name, data) == imagelib::KIT_OK &&
                    imagelib::decode_pcx(data, p);
      if (read) it->second.emplace(lower(e.name), std::move(p));
    }
  }
  // The list is copied from the cache on every call that asks for it, so a caller gets the full
  // list even when the library was read long before.
  if (listed) *listed = names[path];
  return it->second;
}

// Any letter case finds the picture, since both the stored names and the one asked for are lower
// case. The result is null when the picture is missing or did not decode.
const imagelib::Picture* find(const Pictures& all, const std::string& name) {
  const auto it = all.find(lower(name));
  return it == all.end() ? nullptr : &it->second;
}

// Each row is turned round by itself: a row 1 2 3 4 becomes 4 3 2 1. Size and palette come from
// the copy. Column 1, where the key is read, then holds what was in the last column but one.
imagelib::Picture mirrored(const imagelib::Picture& p) {
  imagelib::Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      out.pixels[size_t(y) * p.width + x] = p.pixels[size_t(y) * p.width + p.width - 1 - x];
  return out;
}

// The suffix stands between the number and the extension: "dor", 3 and "bd" give "dor3bd.pcx".
std::string numbered(const std::string& prefix, int n, const std::string& suffix = "") {
  return prefix + std::to_string(n) + suffix + ".pcx";
}

// ---- what each library holds ---------------------------------------------------------------

struct Entry {
  // The tables below fill these fields by position, so their order matters: {"jets2.pcx",
  // "jets.pcx", true, true} is a mirrored sprite made from jets.pcx. A new field belongs at the
  // end, with a default.
  std::string name;       // in the 16-colour library
  std::string source;     // the 256-colour picture it comes from ("" for one composed of several)
  bool mirror = false;    // a left-facing twin
  bool sprite = false;    // drawn through its mask
  bool zero_key = false;  // its mask leaves out colour 0 (drawn unkeyed), not its key colour
  bool solid = false;     // its mask covers it whole (an opaque strip)
};

struct EgaLibrary {
  // The first is a library of the 16-colour directory, the second the 256-colour library that the
  // entries' sources are looked up in.
  std::string file, source;
  std::vector<Entry> entries;
};

// n numbered sprites as they are, and when `twins` their mirrors numbered on after them.
std::vector<Entry> sprite_run(const std::string& from, const std::string& to, int count, bool twins,
                              const std::string& suffix = "") {
  // With "dorin", "dor", 18 and twins, dor1..dor18 come from dorin1..dorin18, and dor19..dor36 are
  // the same pictures mirrored, so the twin of frame n is always n + 18.
  std::vector<Entry> out;
  for (int n = 1; n <= count; ++n)
    out.push_back({numbered(to, n, suffix), numbered(from, n, suffix), false, true});
  if (twins)
    for (int n = 1; n <= count; ++n)
      out.push_back({numbered(to, n + count), numbered(from, n), true, true});
  return out;
}

// The list is read from the built 256-colour library instead of being written out here, so a
// picture added there is at once expected in the 16-colour library too. The entries start as plain
// pictures without a mask.
std::vector<Entry> pictures_as_they_are(const std::string& kvd) {
  std::vector<Entry> out;
  for (const auto& [name, p] : pictures_of(GAME + "/" + kvd)) out.push_back({name, name});
  return out;
}

// "spexp" matches "spexp1.pcx" .. "spexpN.pcx"; a name with its extension matches itself.
bool matches(const std::string& name, const std::string& pattern) {
  // A dot makes the pattern a full name, which must match exactly; without one it is the part in
  // front of a number.
  if (pattern.find('.') != std::string::npos) return name == pattern;
  if (name.compare(0, pattern.size(), pattern) != 0) return false;
  size_t i = pattern.size();
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  // At least one digit has to follow the prefix and only the extension may come after it. For
  // "spexp", "spexp12.pcx" matches, while "spexp.pcx" and "spexp1b.pcx" do not.
  return i > pattern.size() && name.substr(i) == ".pcx";
}
// An empty pattern list matches nothing, so the default arguments below leave every picture
// without a mask.
bool matches_any(const std::string& name, const std::vector<std::string>& patterns) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return matches(name, p); });
}

// Every picture of the 256-colour library as it is; those matching `sprites` drawn through
// their masks, those matching `solid` through masks that cover them whole.
std::vector<Entry> library_as_is(const std::string& kvd, const std::vector<std::string>& sprites,
                                 const std::vector<std::string>& solid = {}) {
  std::vector<Entry> out = pictures_as_they_are(kvd);
  for (Entry& e : out) {
    // A solid strip counts as a sprite too, because it is also drawn through a mask and that mask
    // must be in the library. This has to be set first, since the next line reads it.
    e.solid = matches_any(e.name, solid);
    e.sprite = e.solid || matches_any(e.name, sprites);
  }
  return out;
}

// A creature library: as it is, the prefix's c frames sprites, and their mirrors c + 1 .. 2c.
std::vector<Entry> creatures(const std::string& kvd, const std::string& prefix,
                             std::vector<std::string> sprites = {}) {
  // The frames themselves always count as sprites, so callers name only the further ones, such as
  // "flscp" beside the snake.
  sprites.push_back(prefix);
  std::vector<Entry> out = library_as_is(kvd, sprites);
  // Frames are counted from 1 up to the first number missing in the 256-colour library, so a gap
  // ends the run and any frames behind it get no twin.
  int count = 0;
  while (find(pictures_of(GAME + "/" + kvd), numbered(prefix, count + 1))) ++count;
  // With 6 frames counted, frame 1 is mirrored as 7 and frame 6 as 12. The frames as stored are
  // already in the list, from library_as_is.
  for (int n = 1; n <= count; ++n)
    out.push_back({numbered(prefix, n + count), numbered(prefix, n), true, true});
  return out;
}

// These libraries have a single family of sprites, and none of them gets a mirrored twin.
std::vector<Entry> hub_library(const std::string& kvd, const std::string& sprites) {
  return library_as_is(kvd, {sprites});
}

// The left list is taken by value and extended, so the order stays left to right.
// TwinsAreMirrorsOfTheirPictures takes the first fitting entry, so order counts when two share a
// source.
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// This is built on the first call, which opens many of the 256-colour libraries to learn their
// contents and frame counts. gtest asks for it when it sets up the parameterised tests, after the
// constants above have been initialised. A new library needs a row here, or the tests taking their
// parameter from this list pass it by.
const std::vector<EgaLibrary>& ega_libraries() {
  static const std::vector<EgaLibrary> list = {
      {"misc.gxl", "misc.kvd",
       std::vector<Entry>{{"brdr1.pcx", "brdr1.pcx"}, {"bltxt.pcx", "bltxt.pcx"}, {"pod1.pcx", "pod1.pcx"},
                          {"bmpic.pcx", "bmpic.pcx"}, {"slpic.pcx", "slpic.pcx"}, {"mspic.pcx", "mspic.pcx"},
                          {"sspic.pcx", "sspic.pcx"}, {"hitpal.pcx", "hitpal.pcx"},
                          {"loading.pcx", "loading.pcx"}, {"menu.pcx", "menu.pcx"},
                          {"jets1.pcx", "jets.pcx", false, true}, {"jets2.pcx", "jets.pcx", true, true},
                          {"miss1.pcx", "missile.pcx", false, true}, {"miss2.pcx", "missile.pcx", true, true},
                          {"salt3.pcx", "salt1.pcx", true, true}, {"salt4.pcx", "salt2.pcx", true, true},
                          {"pod2.pcx", "pod2.pcx", false, true}, {"bomb.pcx", "bomb.pcx", false, true},
                          {"velshard.pcx", "velshard.pcx", false, true}, {"special.pcx", "", false, true}} +
           sprite_run("exp", "exp", 4, false) + sprite_run("salt", "salt", 2, false)},
      {"dorin.gxl", "dorin.kvd", sprite_run("dorin", "dor", 18, true)},
      {"dorbd.gxl", "dorbd.kvd", sprite_run("dor", "dor", 9, false, "bd")},
      {"msgs.gxl", "msgs.kvd", pictures_as_they_are("msgs.kvd")},
      {"endmsg.gxl", "endmsg.kvd", pictures_as_they_are("endmsg.kvd")},
      {"w1-lscp1.gxl", "w1-lscp.kvd",
       std::vector<Entry>{{"w1-bk1.pcx", "w1-bk1.pcx"}, {"stcomp.pcx", "stcomp.pcx"},
                          {"shiplog1.pcx", "shiplog1.pcx"}, {"shiplog2.pcx", "shiplog2.pcx"},
                          {"shiplog3.pcx", "shiplog3.pcx"}, {"1flscp1.pcx", "flscp1.pcx", false, true},
                          {"1flscp2.pcx", "flscp1.pcx", true, true}, {"1flscp3.pcx", "flscp1.pcx", false, true}}},
      {"w1-enem1.gxl", "w1-enemy.kvd",
       sprite_run("enem", "1enem", 5, false) + std::vector<Entry>{{"1enem6.pcx", "enem5.pcx", true, true}}},
      {"w2-lscp1.gxl", "w2-lscp1.kvd",
       std::vector<Entry>{{"w2-bk1.pcx", "w2-bk1.pcx"}, {"enem1.pcx", "sltsht1.pcx", false, true},
                          {"enem2.pcx", "sltsht1.pcx", true, true}}},
      {"w3-lscp.gxl", "w3-lscp.kvd", std::vector<Entry>{{"w3-bk1.pcx", "w3-bk1.pcx"}} + sprite_run("sprite", "sprite", 3, false)},
      {"w3-enem1.gxl", "w3-enem1.kvd", sprite_run("enem", "enem", 14, true)},
      {"w3-boss.gxl", "w3-boss.kvd", std::vector<Entry>{{"w3-bkb.pcx", "w3-bkb.pcx"}} + sprite_run("icem", "icem", 11, true)},
      {"w4-lscp1.gxl", "w4-lscp1.kvd", library_as_is("w4-lscp1.kvd", {}, {"blscp"})},
      {"w4-enem1.gxl", "w4-enem1.kvd", creatures("w4-enem1.kvd", "enem")},
      {"w4-boss1.gxl", "w4-boss1.kvd", creatures("w4-boss1.kvd", "boss")},
      {"w5-lscp.gxl", "w5-lscp.kvd", library_as_is("w5-lscp.kvd", {"flscp"})},
      {"w5-enem1.gxl", "w5-enem1.kvd", creatures("w5-enem1.kvd", "enemy")},
      {"w5-boss1.gxl", "w5-boss1.kvd", creatures("w5-boss1.kvd", "drac")},
      {"w6-lscp1.gxl", "w6-lscp1.kvd", library_as_is("w6-lscp1.kvd", {"flscp"}, {"blscp"})},
      {"w6-enem1.gxl", "w6-enem1.kvd", creatures("w6-enem1.kvd", "enem")},
      {"w6-boss1.gxl", "w6-boss1.kvd", creatures("w6-boss1.kvd", "wit")},
      {"w7-lscp1.gxl", "w7-lscp1.kvd", library_as_is("w7-lscp1.kvd", {"w7-flsc", "w7-bls"})},
      {"w7-enem1.gxl", "w7-enem1.kvd", creatures("w7-enem1.kvd", "vrn")},
      {"w7-lscp2.gxl", "w7-lscp2.kvd", library_as_is("w7-lscp2.kvd", {"flscp", "blscp"})},
      {"w7-enem2.gxl", "w7-enem2.kvd", creatures("w7-enem2.kvd", "vantu")},
      {"w7-boss2.gxl", "w7-boss2.kvd", creatures("w7-boss2.kvd", "tex")},
      {"w7-lscp3.gxl", "w7-lscp3.kvd", library_as_is("w7-lscp3.kvd", {"flscp", "blscp"})},
      {"w7-enem3.gxl", "w7-enem3.kvd", creatures("w7-enem3.kvd", "reg")},
      {"w7-boss3.gxl", "w7-boss3.kvd",
       creatures("w7-boss3.kvd", "gorv", {"belmar1.pcx", "belmar2.pcx", "belmar3.pcx"}) +
           std::vector<Entry>{{"clnbkg1.pcx", ""}, {"clnbkg2.pcx", ""}}},
      {"w8-lscp1.gxl", "w8-lscp1.kvd", library_as_is("w8-lscp1.kvd", {}, {"blscp"})},
      {"w8-enem1.gxl", "w8-enem1.kvd", creatures("w8-enem1.kvd", "enem")},
      {"w8-boss1.gxl", "w8-boss1.kvd", creatures("w8-boss1.kvd", "snake", {"flscp"})},
      {"bridge.gxl", "bridge.kvd",
       library_as_is("bridge.kvd", {"sights.pcx", "stars1v.pcx", "stars2v.pcx", "stars3v.pcx", "left.pcx",
                                    "right.pcx", "spexp"})},
      {"insts.gxl", "insts.kvd", pictures_as_they_are("insts.kvd")},
      {"hyphole.gxl", "hyphole.kvd",
       library_as_is("hyphole.kvd", {"hyp1.pcx", "hyp2.pcx", "hyp3.pcx", "hyp4.pcx", "hyp5.pcx", "hyp6.pcx"})},
      {"halvn.gxl", "halvn.kvd", hub_library("halvn.kvd", "hlv")},
      {"quesd.gxl", "quesd.kvd", hub_library("quesd.kvd", "qes")},
      {"lum.gxl", "lum.kvd", hub_library("lum.kvd", "lum")},
      {"zendr.gxl", "zendr.kvd", hub_library("zendr.kvd", "zen")},
      {"keth.gxl", "keth.kvd", hub_library("keth.kvd", "keth")},
      {"artica.gxl", "artica.kvd", hub_library("artica.kvd", "art")},
      {"elecp.gxl", "elecp.kvd", creatures("elecp.kvd", "elec")},
      {"astroids.gxl", "astroids.kvd", creatures("astroids.kvd", "ast")},
      {"pods.gxl", "pods.kvd", creatures("pods.kvd", "pod")},
      {"regn.gxl", "regn.kvd", creatures("regn.kvd", "reg")},
      {"pspin.gxl", "pspin.kvd", pictures_as_they_are("pspin.kvd")},
      {"ttl1.gxl", "ttl1.kvd", [] {
         // Both named pictures get masks, but only presents.pcx has colour 0 as its hole;
         // velkor.pcx keeps the usual key, its pixel (1, 0). The function is called on the spot,
         // since the flag has to be set after the list is made.
         std::vector<Entry> out = library_as_is("ttl1.kvd", {"velkor.pcx", "presents.pcx"});
         for (Entry& e : out) e.zero_key = e.name == "presents.pcx";
         return out;
       }()},
      {"credits.gxl", "credits.kvd", pictures_as_they_are("credits.kvd")},
  };
  return list;
}

// gtest finds this through the type's namespace, so it has to stay beside EgaLibrary; without it a
// failure would show the struct's raw bytes.
void PrintTo(const EgaLibrary& l, std::ostream* os) { *os << l.file; }

// Each of the tests below runs once per row of ega_libraries(), so a failure names its library.
class EgaLibraryTest : public testing::TestWithParam<EgaLibrary> {};

TEST_P(EgaLibraryTest, HoldsItsPicturesAndEachSpritesMask) {
  const EgaLibrary& lib = GetParam();
  std::vector<std::string> listed;
  const Pictures& all = pictures_of(GAME_EGA + "/" + lib.file, &listed);
  ASSERT_FALSE(listed.empty()) << lib.file << " is missing or empty";
  // The map holds decoded pictures and the list holds names, so the counts part when an entry does
  // not decode or when a name occurs twice. The check on the set further down tells the two cases
  // apart.
  EXPECT_EQ(all.size(), listed.size()) << lib.file << ": every entry decodes as a 16-colour PCX";
  std::set<std::string> wanted;
  for (const Entry& e : lib.entries) {
    wanted.insert(e.name);
    // A sprite always brings two entries, the picture and its mask. A mask for a picture not
    // marked as a sprite is reported as unlisted.
    if (e.sprite) wanted.insert(imagelib::mask_name(e.name));
  }
  const std::set<std::string> stored(listed.begin(), listed.end());
  EXPECT_EQ(stored.size(), listed.size()) << lib.file << " holds a name twice";
  for (const std::string& n : wanted) EXPECT_TRUE(stored.count(n)) << lib.file << " lacks " << n;
  for (const std::string& n : stored)
    EXPECT_TRUE(wanted.count(n)) << lib.file << " holds an unlisted " << n;
}

TEST_P(EgaLibraryTest, PicturesAreTheirSourcesInSixteenColoursMaskedByTheirKey) {
  const EgaLibrary& lib = GetParam();
  const Pictures& all = pictures_of(GAME_EGA + "/" + lib.file);
  const Pictures& vga = pictures_of(GAME + "/" + lib.source);
  for (const Entry& e : lib.entries) {
    const imagelib::Picture* p = find(all, e.name);
    ASSERT_NE(p, nullptr) << e.name;
    // A picture composed of several has no single source. Its size and key are not compared with
    // anything then, but its mask must still fit it.
    const imagelib::Picture* source = e.source.empty() ? nullptr : find(vga, e.source);
    if (!e.source.empty()) {
      ASSERT_NE(source, nullptr) << lib.source << " lacks " << e.source;
      EXPECT_EQ(p->width, source->width) << e.name;
      EXPECT_EQ(p->height, source->height) << e.name;
    }
    // For a plain picture the size is all that is compared with the source. The colours were
    // reduced to 16, so its pixels cannot be held against the 256-colour ones.
    if (!e.sprite) continue;
    const imagelib::Picture* mask = find(all, imagelib::mask_name(e.name));
    ASSERT_NE(mask, nullptr) << e.name;
    // The loop below uses one index for the mask, the picture and the turned source, so these
    // sizes must agree before it starts.
    ASSERT_EQ(mask->width, p->width) << e.name;
    ASSERT_EQ(mask->height, p->height) << e.name;
    // The source is turned the way the entry is, so that pixel i means the same place in all three
    // pictures.
    const imagelib::Picture keyed =
        source ? (e.mirror ? mirrored(*source) : *source) : imagelib::Picture{};
    int wrong = 0, opaque = 0;
    for (size_t i = 0; i < mask->pixels.size(); ++i) {
      const uint8_t m = mask->pixels[i];
      // A mask may hold just these two values; anything else would let part of the background's
      // bits through.
      wrong += m != imagelib::MASK_TRANSPARENT && m != imagelib::MASK_OPAQUE;
      // Where the mask is transparent the picture must be colour 0. Its pixels are ORed onto the
      // screen, so any other value there would tint the background inside the hole.
      wrong += m == imagelib::MASK_TRANSPARENT && p->pixels[i] != 0;  // OR over a cleared hole
      if (source) {
        // Index 1 is pixel (1, 0) after turning, so for a twin it is the stored picture's last
        // column but one. With zero_key the hole is colour 0, whatever that pixel holds.
        const uint8_t key = e.zero_key ? 0 : keyed.pixels[1];
        // The mask must be transparent exactly where the source has the key. With key 0, a source
        // pixel of 7 needs an opaque mask pixel and a 0 needs a transparent one. For a solid strip
        // the right side is always false, so no transparent pixel is allowed.
        wrong += (m == imagelib::MASK_TRANSPARENT) != (!e.solid && keyed.pixels[i] == key);
      }
      opaque += m == imagelib::MASK_OPAQUE;
    }
    EXPECT_EQ(wrong, 0) << e.name << ": the mask is not the sprite's transparent pixels";
    // A mask without an opaque pixel could pass the checks above if the source were all key
    // colour, yet the sprite would be invisible.
    EXPECT_GT(opaque, 0) << e.name << " draws nothing";
    // A solid mask covers pixel (1, 0) as well, and a zero-keyed picture may draw there. For a
    // composed sprite this is the one check of its key.
    if (!e.solid && !e.zero_key) {
      EXPECT_EQ(mask->pixels[1], imagelib::MASK_TRANSPARENT)
          << e.name << ": pixel (1, 0) is transparent";
    }
  }
}

TEST_P(EgaLibraryTest, TwinsAreMirrorsOfTheirPictures) {
  const EgaLibrary& lib = GetParam();
  const Pictures& all = pictures_of(GAME_EGA + "/" + lib.file);
  for (const Entry& twin : lib.entries) {
    if (!twin.mirror) continue;
    // The original is the first entry that is not mirrored and has the same source. 1flscp2.pcx is
    // held against 1flscp1.pcx in this way, though 1flscp3.pcx comes from the same picture.
    const auto original = std::find_if(lib.entries.begin(), lib.entries.end(), [&](const Entry& e) {
      return !e.mirror && e.source == twin.source;
    });
    ASSERT_NE(original, lib.entries.end()) << twin.name;
    // The picture and its mask are both compared. If just one of them were turned, the sprite
    // would be cut out by the wrong outline.
    for (const std::string& n : {original->name, imagelib::mask_name(original->name)}) {
      const std::string t = n == original->name ? twin.name : imagelib::mask_name(twin.name);
      const imagelib::Picture* a = find(all, n);
      const imagelib::Picture* b = find(all, t);
      ASSERT_TRUE(a && b) << n << " / " << t;
      // Both sides are 16-colour pictures here, so the pixels must be equal one by one, which also
      // means that a twin was reduced to the same colours as its original.
      EXPECT_EQ(mirrored(*a).pixels, b->pixels) << t << " is not " << n << " mirrored";
    }
  }
}

// The EGA's 64 colours: each channel one of 0, 85, 170, 255.
bool ega_colour(const imagelib::Picture& p, int i) {
  for (int c = 0; c < 3; ++c) {
    const uint8_t v = p.palette[i * 3 + c];
    if (v != 0 && v != 85 && v != 170 && v != 255) return false;
  }
  return true;
}

// One palette entry with the colour it must have in every picture. The engine draws with these
// numbers whichever picture's palette is set, so a picture may not use them for other colours.
struct Fixed {
  int index;
  uint8_t r, g, b;
};
// The map's dots 12 / 14 / 9, the bars 13 / 9 / 14 / 4, the console's text 15 on 0.
constexpr Fixed FIXED[] = {{0, 0, 0, 0},       {4, 170, 0, 0},     {9, 85, 85, 255},
                           {12, 255, 85, 85},  {13, 255, 85, 255}, {14, 255, 255, 85},
                           {15, 255, 255, 255}};

TEST_P(EgaLibraryTest, PalettesAreOfTheSixtyFourColoursWithTheFixedEntries) {
  // The masks are entries of the library as well, so their palettes have to meet the same rules.
  for (const auto& [name, p] : pictures_of(GAME_EGA + "/" + GetParam().file)) {
    // All 16 entries are checked, also those no pixel uses, because the whole palette is set and
    // not just the colours in the picture.
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(ega_colour(p, i)) << name << " entry " << i;
    for (const Fixed& f : FIXED) {
      EXPECT_EQ(p.palette[f.index * 3], f.r) << name << " entry " << f.index;
      EXPECT_EQ(p.palette[f.index * 3 + 1], f.g) << name << " entry " << f.index;
      EXPECT_EQ(p.palette[f.index * 3 + 2], f.b) << name << " entry " << f.index;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ega, EgaLibraryTest, testing::ValuesIn(ega_libraries()),
                         [](const auto& info) {
                           // The file name becomes a valid gtest name: "w1-lscp1.gxl" turns into
                           // "w1_lscp1_gxl". The cast keeps std::isalnum defined for characters
                           // above 127.
                           std::string n = info.param.file;
                           std::replace_if(
                               n.begin(), n.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return n;
                         });

// ---- one palette on the level's screen -----------------------------------------------------

constexpr int LEVEL_ENTRIES[] = {1, 2, 3, 5, 6};
// These are in misc.gxl but not shown on a level's screen, so the next test leaves out their
// palettes and their pixels.
const std::set<std::string> OWN_PALETTE = {"hitpal.pcx", "loading.pcx", "menu.pcx"};  // the hub's

TEST(EgaLevelPalette, SharedPicturesUseOnlyTheEntriesEveryWorldKeeps) {
  const imagelib::Picture* border = find(pictures_of(GAME_EGA + "/misc.gxl"), "brdr1.pcx");
  ASSERT_NE(border, nullptr);
  // The five level entries and the seven fixed ones make twelve: 0 to 6, 9 and 12 to 15. That
  // leaves 7, 8, 10 and 11 for each world to choose, and a shared picture drawn with one of those
  // would change colour from world to world.
  std::set<int> kept(std::begin(LEVEL_ENTRIES), std::end(LEVEL_ENTRIES));
  for (const Fixed& f : FIXED) kept.insert(f.index);
  for (const std::string file : {"misc.gxl", "dorin.gxl", "dorbd.gxl", "msgs.gxl"}) {
    for (const auto& [name, p] : pictures_of(GAME_EGA + "/" + file)) {
      if (OWN_PALETTE.count(name)) continue;
      // The whole palette is compared, the world's four entries included, so the shared pictures
      // agree with each other even where their pixels may not go.
      EXPECT_EQ(p.palette, border->palette)
          << file << ": " << name << " carries the border's palette";
      // A mask's pixels are mask values and not colours, so they are left out of the count of
      // entries used. Its palette was still compared above.
      const bool mask = name.size() > 4 && name.substr(name.size() - 4) == imagelib::MASK_EXTENSION;
      int outside = 0;
      for (uint8_t v : p.pixels) outside += !mask && !kept.count(v);
      EXPECT_EQ(outside, 0) << file << ": " << name << " uses a world's entries";
    }
  }
}

// A world's libraries: every picture under its landscape's palette, which keeps the level
// entries of the border's.
struct WorldFamily {
  // The landscape's palette is the one the world is shown under. It is looked up in the first
  // library, which is normally also among the listed ones.
  std::string landscape_library, landscape;
  std::vector<std::string> libraries;
  std::set<std::string> own = {};  // shown under a palette of their own
};

TEST(EgaLevelPalette, EachWorldsPicturesShareOnePaletteWithTheLevelEntries) {
  const WorldFamily worlds[] = {
      {"w1-lscp1.gxl", "w1-bk1.pcx", {"w1-lscp1.gxl", "w1-enem1.gxl"}},
      {"w2-lscp1.gxl", "w2-bk1.pcx", {"w2-lscp1.gxl"}},
      {"w3-lscp.gxl", "w3-bk1.pcx", {"w3-lscp.gxl", "w3-enem1.gxl", "w3-boss.gxl"}},
      {"w4-lscp1.gxl", "w4-bk1.pcx", {"w4-lscp1.gxl", "w4-enem1.gxl", "w4-boss1.gxl"}},
      {"w5-lscp.gxl", "w5-bk1.pcx", {"w5-lscp.gxl", "w5-enem1.gxl", "w5-boss1.gxl"}},
      {"w6-lscp1.gxl",
       "w6-bk1.pcx",
       {"w6-lscp1.gxl", "w6-enem1.gxl", "w6-boss1.gxl"},
       {"witend.pcx"}},
      {"w7-lscp1.gxl", "w7-bk1.pcx", {"w7-lscp1.gxl", "w7-enem1.gxl"}},
      {"w7-lscp2.gxl", "w7-bk2.pcx", {"w7-lscp2.gxl", "w7-enem2.gxl", "w7-boss2.gxl"}},
      {"w7-lscp3.gxl", "w7-bk3.pcx", {"w7-lscp3.gxl", "w7-enem3.gxl", "w7-boss3.gxl"}},
      {"w8-lscp1.gxl", "w8-bk1.pcx", {"w8-lscp1.gxl", "w8-enem1.gxl", "w8-boss1.gxl"}},
  };
  const imagelib::Picture* border = find(pictures_of(GAME_EGA + "/misc.gxl"), "brdr1.pcx");
  ASSERT_NE(border, nullptr);
  for (const WorldFamily& w : worlds) {
    // The tables in this test run in one loop, so the trace is what tells which world a failure
    // belongs to.
    SCOPED_TRACE(w.landscape_library);
    const imagelib::Picture* landscape =
        find(pictures_of(GAME_EGA + "/" + w.landscape_library), w.landscape);
    ASSERT_NE(landscape, nullptr);
    // Only the level entries are compared with the border. The fixed ones have the same colours in
    // every library by the palette test above, and the other four may differ in each world.
    for (int i : LEVEL_ENTRIES)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(landscape->palette[i * 3 + c], border->palette[i * 3 + c]) << "entry " << i;
    for (const std::string& file : w.libraries)
      for (const auto& [name, p] : pictures_of(GAME_EGA + "/" + file)) {
        if (w.own.count(name)) {
          // A picture listed as having its own palette must really differ. If it comes to share
          // the landscape's, its name has to leave the list, and it is then checked like the
          // others.
          EXPECT_NE(p.palette, landscape->palette)
              << file << ": " << name << " has a palette of its own";
          continue;
        }
        // All 16 entries count here, not just the shared ones, because enemies and bosses are
        // drawn over the landscape while its palette is set. This takes in the masks too.
        EXPECT_EQ(p.palette, landscape->palette)
            << file << ": " << name << " is shown under the landscape's palette";
      }
  }
}

// The pictures of one screen outside the levels share one palette: the named picture's.
struct ScreenFamily {
  std::string library, picture;
  // A picture given by name stands for itself alone, without its mask. An empty name takes in
  // everything the library holds, masks included.
  std::vector<std::pair<std::string, std::string>> members;  // library, picture ("" every one)
};

TEST(EgaScreenPalette, EachScreensPicturesShareOnePalette) {
  // A library may occur more than once when its pictures belong to different screens: ttl1.gxl has
  // three rows here, each with a palette of its own. The first two strings name the picture whose
  // palette counts.
  const ScreenFamily screens[] = {
      {"bridge.gxl",
       "brdg2v.pcx",
       {{"bridge.gxl", ""},
        {"insts.gxl", ""},
        {"hyphole.gxl", ""},
        {"halvn.gxl", ""},
        {"quesd.gxl", ""},
        {"lum.gxl", ""},
        {"zendr.gxl", ""},
        {"keth.gxl", ""},
        {"artica.gxl", ""},
        {"elecp.gxl", ""},
        {"astroids.gxl", ""},
        {"pods.gxl", ""},
        {"regn.gxl", ""}}},
      // The profile is shown under the last turning planet's palette.
      {"pspin.gxl",
       "pspin5.pcx",
       {{"pspin.gxl", ""},
        {"endmsg.gxl", "w1-prof.pcx"},
        {"endmsg.gxl", "w3-prof.pcx"},
        {"endmsg.gxl", "w4-prof.pcx"},
        {"endmsg.gxl", "w6-prof.pcx"},
        {"endmsg.gxl", "w7-prof.pcx"},
        {"endmsg.gxl", "w8-prof.pcx"}}},
      {"ttl1.gxl",
       "ttl1.pcx",
       {{"ttl1.gxl", "velkor.pcx"},
        {"ttl1.gxl", "presents.pcx"},
        {"ttl1.gxl", "ttl1tx1.pcx"},
        {"ttl1.gxl", "ttl1tx2.pcx"}}},
      {"ttl1.gxl", "box2a.pcx", {{"ttl1.gxl", "copyr.pcx"}}},
      {"ttl1.gxl", "tarlux.pcx", {{"ttl1.gxl", "endgame1.pcx"}, {"ttl1.gxl", "endgame2.pcx"}}},
      // The first page's palette serves all ten.
      {"credits.gxl", "endtx1.pcx", {{"credits.gxl", ""}}},
  };
  for (const ScreenFamily& f : screens) {
    SCOPED_TRACE(f.picture);
    const imagelib::Picture* first = find(pictures_of(GAME_EGA + "/" + f.library), f.picture);
    ASSERT_NE(first, nullptr);
    for (const auto& [library, picture] : f.members) {
      const Pictures& all = pictures_of(GAME_EGA + "/" + library);
      // An empty library would leave the loop below with nothing to compare, and the row would
      // pass without testing anything.
      ASSERT_FALSE(all.empty()) << library;
      for (const auto& [name, p] : all) {
        if (picture.empty() || name == picture) {
          EXPECT_EQ(p.palette, first->palette) << library << ": " << name;
        }
      }
      // The loop compares only the names it meets, so a named picture that is missing would slip
      // through without this check.
      if (!picture.empty()) {
        EXPECT_TRUE(find(all, picture)) << library << " lacks " << picture;
      }
    }
  }
}

// ---- the sets made for the 16-colour edition -----------------------------------------------

std::vector<uint8_t> mask_pixels(const std::string& library, const std::string& picture) {
  const imagelib::Picture* m =
      find(pictures_of(GAME_EGA + "/" + library), imagelib::mask_name(picture));
  // A missing picture gives an empty vector, so the comparison in the caller fails with a message
  // and no null pointer is followed.
  return m ? m->pixels : std::vector<uint8_t>{};
}

// Where the 256-colour picture is transparent, as a mask's values.
std::vector<uint8_t> key_mask(const imagelib::Picture& p) {
  // The key is whatever index lies at (1, 0), that is pixels[1], so the picture needs at least two
  // pixels. A row 0 0 5 0 gives transparent, transparent, opaque, transparent.
  std::vector<uint8_t> out(p.pixels.size());
  for (size_t i = 0; i < p.pixels.size(); ++i)
    out[i] = p.pixels[i] == p.pixels[1] ? imagelib::MASK_TRANSPARENT : imagelib::MASK_OPAQUE;
  return out;
}

TEST(EgaWorld1, FliersAsShownTheGuardFacingLeftThenRightTheLedgeInThreeSlots) {
  const Pictures& vga = pictures_of(GAME + "/w1-enemy.kvd");
  for (int n = 1; n <= 5; ++n) {
    // The outlines are compared and not the colours, because the reduction to 16 colours changes
    // the pixels but not the shape. The assertion on the last round also covers enem5.pcx, which
    // is used again after the loop.
    const imagelib::Picture* source = find(vga, numbered("enem", n));
    ASSERT_NE(source, nullptr) << n;
    // The fliers are never turned, the guard faces left as stored: each as stored, not mirrored.
    EXPECT_EQ(mask_pixels("w1-enem1.gxl", numbered("1enem", n)), key_mask(*source)) << n;
    // A symmetric outline would pass in either direction. This makes sure that the comparison
    // above can really tell a turned picture from one left as stored.
    EXPECT_NE(mask_pixels("w1-enem1.gxl", numbered("1enem", n)), key_mask(mirrored(*source)))
        << n << " is symmetric";
  }
  // The guard running right.
  EXPECT_EQ(mask_pixels("w1-enem1.gxl", "1enem6.pcx"), key_mask(mirrored(*find(vga, "enem5.pcx"))));
  // The set ends at six: the five pictures as stored and the guard mirrored. A seventh would mean
  // that the fliers had been given twins as well.
  EXPECT_EQ(find(pictures_of(GAME_EGA + "/w1-enem1.gxl"), "1enem7.pcx"), nullptr);
  // Three ledges of one size and footing; no background objects.
  const imagelib::Picture* ledge = find(pictures_of(GAME + "/w1-lscp.kvd"), "flscp1.pcx");
  ASSERT_NE(ledge, nullptr);
  EXPECT_EQ(mask_pixels("w1-lscp1.gxl", "1flscp1.pcx"), key_mask(*ledge));
  EXPECT_EQ(mask_pixels("w1-lscp1.gxl", "1flscp2.pcx"), key_mask(mirrored(*ledge)));
  // The third slot is the ledge as stored again, so the slots go stored, mirrored, stored.
  EXPECT_EQ(mask_pixels("w1-lscp1.gxl", "1flscp3.pcx"), key_mask(*ledge));
  for (const auto& [name, p] : pictures_of(GAME_EGA + "/w1-lscp1.gxl"))
    EXPECT_NE(name.substr(0, 5), "blscp") << name;
}

// The hall after the robot and in the closing: the background with the open roof (picture 5,
// 214 x 60 at (106, 8)) and, in the closing, the open hatch (picture 4's first 98 columns at
// (0, 60)) copied over it, as the 256-colour screen shows them. Each is the background's
// 16-colour picture where the copies leave it, and differs from it where they change it.
TEST(EgaWorld7, TheHallsBackgroundsAreTheScreensAfterTheRobotAndInTheClosing) {
  struct Copy {
    std::string picture;
    int x, y, width;
  };
  // The roof uses its picture's full width, but the hatch only its first 98 columns. They cover
  // columns 106..319 and 0..97, so they never overlap and the order of the copies does not matter.
  const Copy roof{"belmar5.pcx", 106, 8, 214}, hatch{"belmar4.pcx", 0, 60, 98};
  const std::pair<std::string, std::vector<Copy>> cases[] = {{"clnbkg1.pcx", {roof}},
                                                             {"clnbkg2.pcx", {hatch, roof}}};
  const Pictures& vga = pictures_of(GAME + "/w7-boss3.kvd");
  const Pictures& ega = pictures_of(GAME_EGA + "/w7-boss3.gxl");
  const imagelib::Picture* background = find(vga, "w7-bk3e.pcx");
  const imagelib::Picture* ega_background = find(ega, "w7-bk3e.pcx");
  ASSERT_TRUE(background && ega_background);
  for (const auto& [name, copies] : cases) {
    SCOPED_TRACE(name);
    const imagelib::Picture* made = find(ega, name);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->width, 320);
    ASSERT_EQ(made->height, 200);
    EXPECT_EQ(made->palette, ega_background->palette);
    // The expected screen is built in 256 colours, starting from a copy of the background and its
    // palette. The pieces are copied as bare indices, so they too are seen under the background's
    // palette.
    imagelib::Picture screen = *background;
    for (const Copy& c : copies) {
      const imagelib::Picture* p = find(vga, c.picture);
      ASSERT_NE(p, nullptr);
      // The copy is cut off at the screen's edges. The roof just fits across, as 106 + 214 = 320.
      // The given width must not be more than the piece's own, since the row is read without a
      // check.
      for (int y = 0; y < p->height && c.y + y < 200; ++y)
        for (int x = 0; x < c.width && c.x + x < 320; ++x)
          screen.pixels[size_t(c.y + y) * 320 + c.x + x] = p->pixels[size_t(y) * p->width + x];
    }
    int kept_wrong = 0, changed = 0, changed_shown = 0;
    for (size_t i = 0; i < screen.pixels.size(); ++i) {
      // Colours are compared through the palette and not by index, because two indices can hold
      // one colour. A pixel whose index alone changed looks the same and counts as kept.
      const bool same_colour = std::equal(&screen.palette[screen.pixels[i] * 3],
                                          &screen.palette[screen.pixels[i] * 3] + 3,
                                          &background->palette[background->pixels[i] * 3]);
      if (same_colour) {
        // Where the screen's colour stays, the made picture must have the very pixel of the
        // 16-colour background, or a speck would show when one picture replaces the other.
        kept_wrong += made->pixels[i] != ega_background->pixels[i];
      } else {
        ++changed;
        changed_shown += made->pixels[i] != ega_background->pixels[i];
      }
    }
    EXPECT_EQ(kept_wrong, 0) << "the background is not kept where the copies leave it";
    // A piece equal to the background would change nothing, and the test would then say nothing
    // about whether the copies were made.
    ASSERT_GT(changed, 0);
    // Not every change can survive, since two near colours may become the same one of 16. More
    // than half must: of 1000 changed pixels at least 501 have to differ from the 16-colour
    // background.
    EXPECT_GT(changed_shown * 2, changed) << "the copies do not show";
  }
}

// ---- the libraries the programs open -------------------------------------------------------

TEST(EgaLibraryFiles, EveryLibraryTheProgramsOpenIsWritten) {
  // The paths as the programs spell them (the hub's, the scenes' and the worlds' libraries),
  // and every row of the names table.
  std::vector<std::string> paths = {game::MISC_LIBRARY,   engine::PLAYER_LIBRARY,
                                    engine::BEAM_LIBRARY, engine::MESSAGE_LIBRARY,
                                    engine::END_LIBRARY,  "misc.kvd",
                                    "./w1-lscp.kvd",      "w1-lscp.kvd",
                                    "./w1-enemy.kvd",     "./w2-lscp1.kvd",
                                    "./w3-lscp.kvd",      "./w3-enem1.kvd",
                                    "./w3-boss.kvd",      "./w4-lscp1.kvd",
                                    "./w4-enem1.kvd",     "./w4-boss1.kvd",
                                    "./w5-lscp.kvd",      "./w5-enem1.kvd",
                                    "./w5-boss1.kvd",     "./w6-lscp1.kvd",
                                    "./w6-enem1.kvd",     "./w6-boss1.kvd",
                                    "w6-boss1.kvd",       "./w7-lscp1.kvd",
                                    "./w7-enem1.kvd",     "./w7-lscp2.kvd",
                                    "./w7-enem2.kvd",     "./w7-boss2.kvd",
                                    "./w7-lscp3.kvd",     "./w7-enem3.kvd",
                                    "./w7-boss3.kvd",     "./w8-lscp1.kvd",
                                    "./w8-enem1.kvd",     "./w8-boss1.kvd",
                                    "./bridge.kvd",       "./insts.kvd",
                                    "./hyphole.kvd",      "./halvn.kvd",
                                    "./quesd.kvd",        "./lum.kvd",
                                    "./zendr.kvd",        "./keth.kvd",
                                    "./artica.kvd",       "./elecp.kvd",
                                    "./astroids.kvd",     "./pods.kvd",
                                    "./regn.kvd",         "./pspin.kvd",
                                    "./ttl1.kvd",         "./credits.kvd"};
  // Rows added to the names table are tested without a change here; only paths that are not in the
  // table need adding to the list above.
  for (const game::LibraryName& row : game::library_names()) paths.push_back(row.vga_path);
  // The edition has to be set before library_file() is asked, as it is given the 256-colour path
  // and must answer with the 16-colour file.
  testkit::EditionScope scope(game::Edition::EGA);
  for (const std::string& path : paths) {
    // The answer cannot be had by changing the extension alone: w1-lscp.kvd, for one, has its
    // 16-colour pictures in w1-lscp1.gxl.
    const std::string file = game::library_file(path.c_str());
    // The leading "./" is taken off so that the file can be looked up in the built directory.
    // Names without it pass through unchanged.
    const std::string bare = file.compare(0, 2, "./") == 0 ? file.substr(2) : file;
    std::vector<std::string> listed;
    // Only the list of names matters here: the library has to be there and hold something. Whether
    // its pictures decode is left to the tests above.
    pictures_of(GAME_EGA + "/" + bare, &listed);
    EXPECT_FALSE(listed.empty()) << path << " opens " << file << ", which the 16-colour game lacks";
  }
}

TEST(EgaBorder, EmptyPanelIsTheBordersOwnArea) {
  const Pictures& misc = pictures_of(GAME_EGA + "/misc.gxl");
  const imagelib::Picture* border = find(misc, "brdr1.pcx");
  const imagelib::Picture* panel = find(misc, "bltxt.pcx");
  ASSERT_TRUE(border && panel);
  constexpr int PANEL_X = 137, PANEL_Y = 175;
  // Differences are counted and reported as one number, so a panel cut from the wrong place gives
  // a single failure. The border is read as 320 wide, and the panel has to end within 320 x 200
  // from (137, 175); its size is held to that of the 256-colour panel.
  int differ = 0;
  for (int y = 0; y < panel->height; ++y)
    for (int x = 0; x < panel->width; ++x)
      differ += panel->pixels[size_t(y) * panel->width + x] !=
                border->pixels[size_t(PANEL_Y + y) * 320 + PANEL_X + x];
  EXPECT_EQ(differ, 0);
}

TEST(EgaSounds, AreTheSameFilesAsTheOtherEditions) {
  // A file that cannot be opened reads as empty, the same as one without content.
  auto bytes = [](const std::string& path) {
    std::vector<uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      // The character is kept in an int so that a byte of 255 is not taken for EOF, which would
      // cut the file short there.
      for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<uint8_t>(c));
      std::fclose(f);
    }
    return out;
  };
  // Without any sounds registered the loop would not run and the test would pass having compared
  // nothing.
  ASSERT_FALSE(manifest::sounds().empty());
  for (const auto& s : manifest::sounds()) {
    const std::vector<uint8_t> vga = bytes(GAME + "/" + s.name);
    // This has to come before the comparison: two missing files are both empty and would count as
    // equal.
    ASSERT_FALSE(vga.empty()) << s.name;
    EXPECT_EQ(bytes(GAME_EGA + "/" + s.name), vga) << s.name;
  }
}

}  // namespace
