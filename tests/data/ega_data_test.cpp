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

#include "format/gxl_library.h"
#include "format/image_library_reader.h"
#include "format/pcx16.h"
#include "tests/data/data_manifest.h"

namespace {

const std::string GAME = KVD_GAME_DIR;
const std::string GAME_EGA = KVD_GAME_EGA_DIR;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

using Pictures = std::map<std::string, imagelib::Picture>;  // by lower-case name

// Every entry of a library that decodes, in either format; `listed` gets every listed name.
const Pictures& pictures_of(const std::string& path, std::vector<std::string>* listed = nullptr) {
  static std::map<std::string, Pictures> cache;
  static std::map<std::string, std::vector<std::string>> names;
  auto [it, fresh] = cache.try_emplace(path);
  if (fresh) {
    const bool gxl = path.size() > 4 && path.substr(path.size() - 4) == ".gxl";
    std::vector<imagelib::LibraryListing> list;
    imagelib::GxlLibrary library;
    if (gxl) {
      imagelib::list_gxl_library(path, list);
      imagelib::open_gxl_library([](const char* p) { return std::fopen(p, "rb"); }, path.c_str(), library);
    } else {
      imagelib::list_library(path, list);
    }
    for (const auto& e : list) {
      names[path].push_back(lower(e.name));
      std::vector<uint8_t> data;
      imagelib::Picture p;
      const bool read = gxl ? imagelib::gxl_read_data(library, e.name.c_str(), data) == imagelib::KIT_OK &&
                                  imagelib::decode_pcx16(data, p)
                            : imagelib::read_library_entry(path, e.name, data) == imagelib::KIT_OK &&
                                  imagelib::decode_pcx(data, p);
      if (read) it->second.emplace(lower(e.name), std::move(p));
    }
  }
  if (listed) *listed = names[path];
  return it->second;
}

const imagelib::Picture* find(const Pictures& all, const std::string& name) {
  const auto it = all.find(lower(name));
  return it == all.end() ? nullptr : &it->second;
}

imagelib::Picture mirrored(const imagelib::Picture& p) {
  imagelib::Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.pixels[size_t(y) * p.width + x] = p.pixels[size_t(y) * p.width + p.width - 1 - x];
  return out;
}

std::string numbered(const std::string& prefix, int n, const std::string& suffix = "") {
  return prefix + std::to_string(n) + suffix + ".pcx";
}

// ---- what each library holds ---------------------------------------------------------------

struct Entry {
  std::string name;    // in the 16-colour library
  std::string source;  // the 256-colour picture it comes from ("" for one composed of several)
  bool mirror = false;  // a left-facing twin
  bool sprite = false;  // drawn through its mask
};

struct EgaLibrary {
  std::string file, source;
  std::vector<Entry> entries;
};

// n numbered sprites as they are, and when `twins` their mirrors numbered on after them.
std::vector<Entry> sprite_run(const std::string& from, const std::string& to, int count, bool twins,
                              const std::string& suffix = "") {
  std::vector<Entry> out;
  for (int n = 1; n <= count; ++n) out.push_back({numbered(to, n, suffix), numbered(from, n, suffix), false, true});
  if (twins)
    for (int n = 1; n <= count; ++n) out.push_back({numbered(to, n + count), numbered(from, n), true, true});
  return out;
}

std::vector<Entry> pictures_as_they_are(const std::string& kvd) {
  std::vector<Entry> out;
  for (const auto& [name, p] : pictures_of(GAME + "/" + kvd)) out.push_back({name, name});
  return out;
}

std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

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
      {"w3-lscp.gxl", "w3-lscp.kvd", std::vector<Entry>{{"w3-bk1.pcx", "w3-bk1.pcx"}} + sprite_run("sprite", "sprite", 3, false)},
      {"w3-enem1.gxl", "w3-enem1.kvd", sprite_run("enem", "enem", 14, true)},
      {"w3-boss.gxl", "w3-boss.kvd", std::vector<Entry>{{"w3-bkb.pcx", "w3-bkb.pcx"}} + sprite_run("icem", "icem", 11, true)},
  };
  return list;
}

void PrintTo(const EgaLibrary& l, std::ostream* os) { *os << l.file; }

class EgaLibraryTest : public testing::TestWithParam<EgaLibrary> {};

TEST_P(EgaLibraryTest, HoldsItsPicturesAndEachSpritesMask) {
  const EgaLibrary& lib = GetParam();
  std::vector<std::string> listed;
  const Pictures& all = pictures_of(GAME_EGA + "/" + lib.file, &listed);
  ASSERT_FALSE(listed.empty()) << lib.file << " is missing or empty";
  EXPECT_EQ(all.size(), listed.size()) << lib.file << ": every entry decodes as a 16-colour PCX";
  std::set<std::string> wanted;
  for (const Entry& e : lib.entries) {
    wanted.insert(e.name);
    if (e.sprite) wanted.insert(imagelib::mask_name(e.name));
  }
  const std::set<std::string> stored(listed.begin(), listed.end());
  EXPECT_EQ(stored.size(), listed.size()) << lib.file << " holds a name twice";
  for (const std::string& n : wanted) EXPECT_TRUE(stored.count(n)) << lib.file << " lacks " << n;
  for (const std::string& n : stored) EXPECT_TRUE(wanted.count(n)) << lib.file << " holds an unlisted " << n;
}

TEST_P(EgaLibraryTest, PicturesAreTheirSourcesInSixteenColoursMaskedByTheirKey) {
  const EgaLibrary& lib = GetParam();
  const Pictures& all = pictures_of(GAME_EGA + "/" + lib.file);
  const Pictures& vga = pictures_of(GAME + "/" + lib.source);
  for (const Entry& e : lib.entries) {
    const imagelib::Picture* p = find(all, e.name);
    ASSERT_NE(p, nullptr) << e.name;
    const imagelib::Picture* source = e.source.empty() ? nullptr : find(vga, e.source);
    if (!e.source.empty()) {
      ASSERT_NE(source, nullptr) << lib.source << " lacks " << e.source;
      EXPECT_EQ(p->width, source->width) << e.name;
      EXPECT_EQ(p->height, source->height) << e.name;
    }
    if (!e.sprite) continue;
    const imagelib::Picture* mask = find(all, imagelib::mask_name(e.name));
    ASSERT_NE(mask, nullptr) << e.name;
    ASSERT_EQ(mask->width, p->width) << e.name;
    ASSERT_EQ(mask->height, p->height) << e.name;
    const imagelib::Picture keyed = source ? (e.mirror ? mirrored(*source) : *source) : imagelib::Picture{};
    int wrong = 0, opaque = 0;
    for (size_t i = 0; i < mask->pixels.size(); ++i) {
      const uint8_t m = mask->pixels[i];
      wrong += m != imagelib::MASK_TRANSPARENT && m != imagelib::MASK_OPAQUE;
      wrong += m == imagelib::MASK_TRANSPARENT && p->pixels[i] != 0;  // OR over a cleared hole
      if (source) wrong += (m == imagelib::MASK_TRANSPARENT) != (keyed.pixels[i] == keyed.pixels[1]);
      opaque += m == imagelib::MASK_OPAQUE;
    }
    EXPECT_EQ(wrong, 0) << e.name << ": the mask is not the sprite's transparent pixels";
    EXPECT_GT(opaque, 0) << e.name << " draws nothing";
    EXPECT_EQ(mask->pixels[1], imagelib::MASK_TRANSPARENT) << e.name << ": pixel (1, 0) is transparent";
  }
}

TEST_P(EgaLibraryTest, TwinsAreMirrorsOfTheirPictures) {
  const EgaLibrary& lib = GetParam();
  const Pictures& all = pictures_of(GAME_EGA + "/" + lib.file);
  for (const Entry& twin : lib.entries) {
    if (!twin.mirror) continue;
    const auto original = std::find_if(lib.entries.begin(), lib.entries.end(),
                                       [&](const Entry& e) { return !e.mirror && e.source == twin.source; });
    ASSERT_NE(original, lib.entries.end()) << twin.name;
    for (const std::string& n : {original->name, imagelib::mask_name(original->name)}) {
      const std::string t = n == original->name ? twin.name : imagelib::mask_name(twin.name);
      const imagelib::Picture* a = find(all, n);
      const imagelib::Picture* b = find(all, t);
      ASSERT_TRUE(a && b) << n << " / " << t;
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

struct Fixed {
  int index;
  uint8_t r, g, b;
};
// The map's dots 12 / 14 / 9, the bars 13 / 9 / 14 / 4, the console's text 15 on 0.
constexpr Fixed FIXED[] = {{0, 0, 0, 0},       {4, 170, 0, 0},      {9, 85, 85, 255},     {12, 255, 85, 85},
                           {13, 255, 85, 255}, {14, 255, 255, 85}, {15, 255, 255, 255}};

TEST_P(EgaLibraryTest, PalettesAreOfTheSixtyFourColoursWithTheFixedEntries) {
  for (const auto& [name, p] : pictures_of(GAME_EGA + "/" + GetParam().file)) {
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(ega_colour(p, i)) << name << " entry " << i;
    for (const Fixed& f : FIXED) {
      EXPECT_EQ(p.palette[f.index * 3], f.r) << name << " entry " << f.index;
      EXPECT_EQ(p.palette[f.index * 3 + 1], f.g) << name << " entry " << f.index;
      EXPECT_EQ(p.palette[f.index * 3 + 2], f.b) << name << " entry " << f.index;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ega, EgaLibraryTest, testing::ValuesIn(ega_libraries()), [](const auto& info) {
  std::string n = info.param.file;
  std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return n;
});

// ---- one palette on the level's screen -----------------------------------------------------

constexpr int LEVEL_ENTRIES[] = {1, 2, 3, 5, 6};
const std::set<std::string> OWN_PALETTE = {"hitpal.pcx", "loading.pcx", "menu.pcx"};  // the hub's

TEST(EgaLevelPalette, SharedPicturesUseOnlyTheEntriesEveryWorldKeeps) {
  const imagelib::Picture* border = find(pictures_of(GAME_EGA + "/misc.gxl"), "brdr1.pcx");
  ASSERT_NE(border, nullptr);
  std::set<int> kept(std::begin(LEVEL_ENTRIES), std::end(LEVEL_ENTRIES));
  for (const Fixed& f : FIXED) kept.insert(f.index);
  for (const std::string file : {"misc.gxl", "dorin.gxl", "dorbd.gxl", "msgs.gxl"}) {
    for (const auto& [name, p] : pictures_of(GAME_EGA + "/" + file)) {
      if (OWN_PALETTE.count(name)) continue;
      EXPECT_EQ(p.palette, border->palette) << file << ": " << name << " carries the border's palette";
      const bool mask = name.size() > 4 && name.substr(name.size() - 4) == imagelib::MASK_EXTENSION;
      int outside = 0;
      for (uint8_t v : p.pixels) outside += !mask && !kept.count(v);
      EXPECT_EQ(outside, 0) << file << ": " << name << " uses a world's entries";
    }
  }
}

TEST(EgaLevelPalette, WorldThreesPicturesShareOnePaletteWithTheLevelEntries) {
  const imagelib::Picture* border = find(pictures_of(GAME_EGA + "/misc.gxl"), "brdr1.pcx");
  const imagelib::Picture* landscape = find(pictures_of(GAME_EGA + "/w3-lscp.gxl"), "w3-bk1.pcx");
  ASSERT_TRUE(border && landscape);
  for (int i : LEVEL_ENTRIES)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(landscape->palette[i * 3 + c], border->palette[i * 3 + c]) << "entry " << i;
  for (const std::string file : {"w3-lscp.gxl", "w3-enem1.gxl", "w3-boss.gxl"})
    for (const auto& [name, p] : pictures_of(GAME_EGA + "/" + file))
      EXPECT_EQ(p.palette, landscape->palette) << file << ": " << name << " is shown under the landscape's palette";
}

TEST(EgaBorder, EmptyPanelIsTheBordersOwnArea) {
  const Pictures& misc = pictures_of(GAME_EGA + "/misc.gxl");
  const imagelib::Picture* border = find(misc, "brdr1.pcx");
  const imagelib::Picture* panel = find(misc, "bltxt.pcx");
  ASSERT_TRUE(border && panel);
  constexpr int PANEL_X = 137, PANEL_Y = 175;
  int differ = 0;
  for (int y = 0; y < panel->height; ++y)
    for (int x = 0; x < panel->width; ++x)
      differ += panel->pixels[size_t(y) * panel->width + x] != border->pixels[size_t(PANEL_Y + y) * 320 + PANEL_X + x];
  EXPECT_EQ(differ, 0);
}

TEST(EgaSounds, AreTheSameFilesAsTheOtherEditions) {
  auto bytes = [](const std::string& path) {
    std::vector<uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<uint8_t>(c));
      std::fclose(f);
    }
    return out;
  };
  ASSERT_FALSE(manifest::sounds().empty());
  for (const auto& s : manifest::sounds()) {
    const std::vector<uint8_t> vga = bytes(GAME + "/" + s.name);
    ASSERT_FALSE(vga.empty()) << s.name;
    EXPECT_EQ(bytes(GAME_EGA + "/" + s.name), vga) << s.name;
  }
}

}  // namespace
