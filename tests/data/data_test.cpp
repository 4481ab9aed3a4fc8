// The built game directory holds every library, picture and sound of the manifest, named,
// sized and coded as the programs load them; the pictures keep the screen layout's places and
// the palette rules the engine relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "common/sound_driver.h"
#include "format/image_library_reader.h"
#include "tests/data/data_manifest.h"

namespace {

using manifest::Use;

// Every path in these tests is this directory joined to a bare file name, with the slash added at
// the point of use.
const std::string GAME = KVD_GAME_DIR;

// A file that cannot be opened gives an empty vector rather than an error, because iterators on a
// failed stream equal the end iterator at once. SoundTest relies on this for its "missing or
// empty" message.
std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Every picture of a library, decoded; empty when the library cannot be read.
const std::map<std::string, imagelib::Picture>& pictures_of(const std::string& file) {
  // Each library is decoded once per process and kept. A std::map never moves its nodes, so
  // references handed out earlier stay valid while more libraries are added.
  static std::map<std::string, std::map<std::string, imagelib::Picture>> cache;
  // try_emplace puts in an empty map on the first request and reports it as fresh. A library that
  // fails to list therefore stays cached as empty and is not read again.
  auto [it, fresh] = cache.try_emplace(file);
  if (fresh) {
    std::vector<imagelib::LibraryListing> list;
    imagelib::list_library(GAME + "/" + file, list);
    // An entry that cannot be read or decoded is left out, so a test meets it as a missing
    // picture. Of two entries with one name the first is kept; HoldsExactlyTheListedPictures
    // reports the double.
    for (const auto& e : list) {
      std::vector<uint8_t> pcx;
      imagelib::Picture p;
      if (imagelib::read_library_entry(GAME + "/" + file, e.name, pcx) == imagelib::KIT_OK &&
          imagelib::decode_pcx(pcx, p))
        it->second.emplace(e.name, std::move(p));
    }
  }
  return it->second;
}

// A missing library or picture gives one shared default Picture instead of a crash. Tests that
// index its pixels must therefore assert the width first.
const imagelib::Picture& picture(const std::string& file, const std::string& name) {
  static const imagelib::Picture none;
  const auto& all = pictures_of(file);
  const auto it = all.find(name);
  return it == all.end() ? none : it->second;
}

// Rows lie one after another with one palette index per byte: in a picture 320 wide, (5, 2) is
// byte 2 x 320 + 5 = 645. There is no bounds check, so the caller keeps x and y inside.
uint8_t pixel(const imagelib::Picture& p, int x, int y) { return p.pixels[size_t(y) * p.width + x]; }

// The palette has three bytes per entry, so index 15 is read from bytes 45 to 47. The weights add
// up to 1, which puts the result in 0 (black) to 255 (white).
double luma(const imagelib::Picture& p, int i) {
  return 0.299 * p.palette[i * 3] + 0.587 * p.palette[i * 3 + 1] + 0.114 * p.palette[i * 3 + 2];
}

// Straight-line distance in RGB: 0 for equal colours, about 442 between black and white. Two
// entries that differ by 60 in one channel alone are exactly 60 apart.
double distance(const imagelib::Picture& p, int a, int b) {
  double sum = 0;
  for (int c = 0; c < 3; ++c) sum += std::pow(p.palette[a * 3 + c] - p.palette[b * 3 + c], 2);
  return std::sqrt(sum);
}

// ---- completeness and sizes -------------------------------------------------------------

class LibraryTest : public testing::TestWithParam<manifest::Library> {};

// The comparison goes both ways, so a picture added to a library needs a manifest row and a row
// needs its picture. The listing must succeed first, or every row would be reported as lacking.
TEST_P(LibraryTest, HoldsExactlyTheListedPictures) {
  const manifest::Library& lib = GetParam();
  std::vector<imagelib::LibraryListing> listing;
  ASSERT_EQ(imagelib::list_library(GAME + "/" + lib.file, listing), imagelib::KIT_OK) << lib.file;
  std::set<std::string> stored, wanted;
  for (const auto& e : listing) {
    EXPECT_TRUE(stored.insert(e.name).second) << lib.file << " holds " << e.name << " twice";
  }
  for (const auto& p : lib.pictures) {
    wanted.insert(p.name);
    EXPECT_TRUE(stored.count(p.name)) << lib.file << " lacks " << p.name;
  }
  for (const std::string& name : stored) EXPECT_TRUE(wanted.count(name)) << lib.file << " holds an unlisted " << name;
}

// The sizes come from the decoded pictures, so this test also fails for an entry that is listed
// but does not decode.
TEST_P(LibraryTest, PicturesHaveTheirSizesAndFitAnImageBuffer) {
  const manifest::Library& lib = GetParam();
  for (const auto& row : lib.pictures) {
    const imagelib::Picture& p = picture(lib.file, row.name);
    ASSERT_GT(p.width, 0) << lib.file << ": " << row.name << " does not decode";
    if (row.use == Use::SCREEN) {
      EXPECT_EQ(p.width, 320) << row.name;
      EXPECT_EQ(p.height, 200) << row.name;
    }
    if (row.max_width) {
      EXPECT_LE(p.width, row.max_width) << row.name;
    }
    if (row.max_height) {
      EXPECT_LE(p.height, row.max_height) << row.name;
    }
    // An odd width is padded to the next even number of bytes, so a 165-pixel row takes 166. With
    // PCX's 128-byte header a 320 x 200 picture needs 128 + 64000 = 64128 bytes; at that width 204
    // rows still fit in 64 KB and 205 do not.
    const int bytes_per_line = p.width + (p.width & 1);
    EXPECT_LE(128 + bytes_per_line * p.height, 65536) << row.name;
  }
}

TEST_P(LibraryTest, SpritesAreKeyedByColourZeroWithClearMargins) {
  const manifest::Library& lib = GetParam();
  for (const auto& row : lib.pictures) {
    if (row.use != Use::SPRITE) continue;
    const imagelib::Picture& p = picture(lib.file, row.name);
    // More than four columns keeps the two margin columns on each side apart and leaves at least
    // one column between them that can show.
    ASSERT_GT(p.width, 4) << row.name;
    EXPECT_EQ(pixel(p, 1, 0), 0) << row.name << ": pixel (1, 0) is the key";
    // A blit leaves out the two outermost columns on either side.
    int drawn = 0;
    // Anything that is not index 0 counts as drawn, which agrees with the key checked just above.
    // Such a pixel in a margin would vanish from the sprite on screen.
    for (int y = 0; y < p.height; ++y)
      for (int x : {0, 1, p.width - 2, p.width - 1}) drawn += pixel(p, x, y) != 0;
    EXPECT_EQ(drawn, 0) << row.name << ": pixels in the margin columns";
  }
}

// The rule covers pictures of either family, so index 15 stays readable whichever of these
// palettes is in force.
TEST_P(LibraryTest, ConsoleTextColourIsLightInEveryPalette) {
  for (const auto& row : GetParam().pictures) {
    const imagelib::Picture& p = picture(GetParam().file, row.name);
    ASSERT_GT(p.width, 0) << row.name;
    EXPECT_GE(luma(p, 15), 200) << row.name << ": index 15 carries the console's text";
  }
}

INSTANTIATE_TEST_SUITE_P(Game, LibraryTest, testing::ValuesIn(manifest::libraries()),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in a parameter
                           // name, so "w3-boss.kvd" becomes "w3_boss_kvd". The names must also
                           // differ from each other, which merging the rows into one per file
                           // provides for.
                           std::string n = info.param.file;
                           std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return n;
                         });

// ---- the level family's palette ----------------------------------------------------------

constexpr int ENGINE_INDICES[] = {0x06, 0x0E, 15, 97, 0x7D, 151, 155, 0xFC};
// Of the engine's indices 6, 14 and 15 already lie in this range; 97, 125, 151, 155 and 252 lie
// beyond it and are the reason for the separate list.
constexpr int COMMON_LAST = 95;  // 0..95: the hero's, the shared sprites' and the border's colours

// The first picture met is the reference for all later ones. Equality carries over, so comparing
// each with that one is enough to make them all agree.
TEST(LevelPalette, EveryLevelPictureSharesTheCommonColours) {
  const imagelib::Picture* first = nullptr;
  std::string first_name;
  for (const auto& lib : manifest::libraries()) {
    if (lib.family != manifest::Family::LEVEL) continue;
    for (const auto& row : lib.pictures) {
      // A picture with its own palette is neither compared nor taken as the reference, even when
      // it comes first in its library.
      if (row.own_palette) continue;
      const imagelib::Picture& p = picture(lib.file, row.name);
      ASSERT_GT(p.width, 0) << row.name;
      if (!first) {
        first = &p, first_name = row.name;
        continue;
      }
      // This makes 96 common indices plus the 8 of the engine. The assertion below ends the test
      // at the first difference, so one wrong palette gives one message and not hundreds.
      std::vector<int> indices;
      for (int i = 0; i <= COMMON_LAST; ++i) indices.push_back(i);
      indices.insert(indices.end(), std::begin(ENGINE_INDICES), std::end(ENGINE_INDICES));
      for (int i : indices)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(p.palette[i * 3 + c], first->palette[i * 3 + c])
              << lib.file << ": " << row.name << " differs from " << first_name << " at index " << i;
    }
  }
}

// Looking at the border's palette alone is enough, because the test above holds the other level
// pictures to the same colours at these indices.
TEST(LevelPalette, EngineColoursAreDistinctAndVisible) {
  const imagelib::Picture& p = picture("misc.kvd", "brdr1.pcx");
  ASSERT_GT(p.width, 0);
  EXPECT_EQ(p.palette[0] + p.palette[1] + p.palette[2], 0) << "index 0 is black: the bar tracks";
  for (int a : ENGINE_INDICES) {
    if (a == 0) continue;
    EXPECT_GE(luma(p, a), 90) << "index " << a << " must show on black";
    for (int b : ENGINE_INDICES) {
      // Taking only a < b compares each pair once and never a colour with itself: 28 pairs for the
      // 8 indices.
      if (a < b) {
        EXPECT_GE(distance(p, a, b), 60) << "indices " << a << " and " << b;
      }
    }
  }
}

// ---- the screen layout -------------------------------------------------------------------

struct Area {
  // With both ends included, the width is x1 - x0 + 1: the energy track 35..288 is 254 pixels wide
  // and the bomb track 35..110 is 76.
  int x0, y0, x1, y1;  // inclusive
};
// The bar tracks (energy x 35..288; bombs, salt and missiles 76 pixels each) and the room map.
constexpr Area BAR_TRACKS[] = {{35, 4, 288, 7}, {35, 14, 110, 17}, {123, 14, 198, 17}, {210, 14, 285, 17}};
constexpr Area ROOM_MAP{42, 176, 82, 196};

// This counts indices other than 0, not dark colours: another index that happens to be black still
// counts. The area must lie within the picture.
int non_black(const imagelib::Picture& p, const Area& a) {
  int n = 0;
  for (int y = a.y0; y <= a.y1; ++y)
    for (int x = a.x0; x <= a.x1; ++x) n += pixel(p, x, y) != 0;
  return n;
}

TEST(Border, BarTracksAndRoomMapAreBlack) {
  const imagelib::Picture& b = picture("misc.kvd", "brdr1.pcx");
  ASSERT_EQ(b.width, 320);
  for (const Area& a : BAR_TRACKS) EXPECT_EQ(non_black(b, a), 0) << "track from x " << a.x0 << ", row " << a.y0;
  EXPECT_EQ(non_black(b, ROOM_MAP), 0);
}

// Only the bar tracks are required here; the room map's place is not checked on this background.
TEST(Border, BossBackgroundsKeepTheBarTracksBlack) {
  const imagelib::Picture& b = picture("w3-boss.kvd", "w3-bkb.pcx");
  ASSERT_EQ(b.width, 320);
  for (const Area& a : BAR_TRACKS) EXPECT_EQ(non_black(b, a), 0) << "track from x " << a.x0 << ", row " << a.y0;
}

TEST(Border, EmptyPanelIsTheBordersOwnAreaAndCoversEveryDescription) {
  const imagelib::Picture& b = picture("misc.kvd", "brdr1.pcx");
  const imagelib::Picture& panel = picture("misc.kvd", "bltxt.pcx");
  ASSERT_GT(panel.width, 0);
  // These two limits keep the reads of the border in range. A panel of the full 165 x 25 ends at
  // column 302 and at row 200, the last that fits.
  ASSERT_LE(137 + panel.width, 320);
  ASSERT_LE(175 + panel.height, 200);
  for (int y = 0; y < panel.height; ++y)
    for (int x = 0; x < panel.width; ++x)
      ASSERT_EQ(pixel(panel, x, y), pixel(b, 137 + x, 175 + y)) << "at panel (" << x << ", " << y << ")";
  // Emptying the panel wipes a description only where the panel reaches, so one that is wider or
  // taller would leave its edge behind.
  for (const auto& [name, p] : pictures_of("msgs.kvd")) {
    EXPECT_LE(p.width, panel.width) << name;
    EXPECT_LE(p.height, panel.height) << name;
  }
}

TEST(Landscape, WorldThreeWrapsWithoutSeamsBothWays) {
  // The play window's part x 30..289, y 30..169 is turned round the wrap point: the picture
  // must repeat every 260 columns and every 140 rows for the joins not to show.
  const imagelib::Picture& bk = picture("w3-lscp.kvd", "w3-bk1.pcx");
  ASSERT_EQ(bk.width, 320);
  int seams = 0;
  // Columns 30..59 are held against 290..319, the only ones that have a partner 260 further right.
  // The next loop does the same for rows 30..59 and 170..199.
  for (int y = 0; y < 200; ++y)
    for (int x = 30; x + 260 < 320; ++x) seams += pixel(bk, x, y) != pixel(bk, x + 260, y);
  for (int y = 30; y + 140 < 200; ++y)
    for (int x = 0; x < 320; ++x) seams += pixel(bk, x, y) != pixel(bk, x, y + 140);
  EXPECT_EQ(seams, 0);
}

// ---- the hero and the beam ---------------------------------------------------------------

TEST(Hero, CrouchHeightsMatchTheCrouchsMoves) {
  // The crouch moves y by +7 (pose 5) and 8 more (pose 11): the feet stay where they were.
  const int stand = picture("dorin.kvd", "dorin10.pcx").height;
  // y is the top edge, so the height has to shrink by as much as y grows. From 45, pose 5 is 38
  // high (7 + 38 = 45), and poses 11 and 12 are 30 high (15 + 30 = 45).
  EXPECT_EQ(stand - picture("dorin.kvd", "dorin5.pcx").height, 7);
  EXPECT_EQ(stand - picture("dorin.kvd", "dorin11.pcx").height, 15);
  EXPECT_EQ(stand - picture("dorin.kvd", "dorin12.pcx").height, 15);
  // The jets flame hangs at y + 45: under a standing pose.
  EXPECT_EQ(stand, 45);
}

TEST(Hero, BeamStartsAsTheStandingPoseAndFades) {
  const imagelib::Picture& stand = picture("dorin.kvd", "dorin10.pcx");
  const imagelib::Picture& first = picture("dorbd.kvd", "dor1bd.pcx");
  ASSERT_GT(stand.width, 0);
  EXPECT_EQ(first.width, stand.width);
  EXPECT_EQ(first.height, stand.height);
  EXPECT_EQ(first.pixels, stand.pixels) << "the beam-in ends on the standing pose";
  // The start value is above any picture's pixel count, so image 1 passes; from then on each image
  // must draw strictly fewer pixels than the last.
  int previous = 1 << 30;
  for (int n = 1; n <= 9; ++n) {
    const imagelib::Picture& p = picture("dorbd.kvd", "dor" + std::to_string(n) + "bd.pcx");
    const int drawn = static_cast<int>(std::count_if(p.pixels.begin(), p.pixels.end(), [](uint8_t v) { return v != 0; }));
    EXPECT_LT(drawn, previous) << "beam image " << n << " is fainter than the one before";
    previous = drawn;
  }
}

TEST(Boss, FramesShareOneSize) {
  // The guardian's y is set from its first frame once; every frame keeps its feet there.
  const imagelib::Picture& first = picture("w3-boss.kvd", "icem1.pcx");
  // Frame 1 is the reference for frames 2 to 11. A different height would lift or sink the feet,
  // since y is not set again.
  for (int n = 2; n <= 11; ++n) {
    const imagelib::Picture& p = picture("w3-boss.kvd", "icem" + std::to_string(n) + ".pcx");
    EXPECT_EQ(p.width, first.width) << n;
    EXPECT_EQ(p.height, first.height) << n;
  }
}

// ---- sounds ------------------------------------------------------------------------------

constexpr size_t HEADER = snd::SAMPLE_HEADER_SIZE;
constexpr int TICKS = snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET;

// The header and the final end byte are not samples. Each remaining byte lasts f[TICKS] driver
// ticks, so 1000 samples at 2 ticks take 2000 ticks. The file must be longer than HEADER + 1, or
// the unsigned subtraction wraps; the test asserts that before calling.
double seconds_of(const std::vector<uint8_t>& f) {
  return (f.size() - HEADER - 1) * f[TICKS] / static_cast<double>(snd::DRIVER_TICK_HZ);
}

class SoundTest : public testing::TestWithParam<manifest::Sound> {};

TEST_P(SoundTest, KeepsTheFormatsLimits) {
  const std::vector<uint8_t> f = read_file(GAME + "/" + GetParam().name);
  ASSERT_GT(f.size(), HEADER + 1) << GetParam().name << " is missing or empty";
  // The largest size allowed is 65534, whose length + 1 is 65535, the highest 16-bit value.
  EXPECT_LT(f.size(), 65535u) << "the loader's 16-bit length + 1";
  EXPECT_TRUE(f[TICKS] == 2 || f[TICKS] == 3) << "ticks per sample " << int(f[TICKS]);
  EXPECT_EQ(f.back(), snd::SAMPLE_END_BYTE) << "one final 0 ends the sound";
  int bad = 0;
  // The loop stops before the last byte, the one place where the end value belongs.
  for (size_t i = HEADER; i + 1 < f.size(); ++i) bad += f[i] == snd::SAMPLE_END_BYTE || f[i] > snd::MAX_PULSE_CLOCKS;
  EXPECT_EQ(bad, 0) << "pulse widths outside 1..72 (a 0 would end the sound early)";
  EXPECT_LE(seconds_of(f), GetParam().max_seconds) << GetParam().name;
}

// Sound names are used unchanged as test names, so a sound whose name holds a dot or a hyphen
// would need the same replacement as the libraries above.
INSTANTIATE_TEST_SUITE_P(Game, SoundTest, testing::ValuesIn(manifest::sounds()),
                         [](const auto& info) { return info.param.name; });

TEST(Sounds, EveryProgramsSamplesHaveRows) {
  // The samples a level program loads come from the engine's table: each one must be a sound
  // the rows check, so a program cannot load a file the data lacks.
  ASSERT_FALSE(manifest::program_samples().empty());
  std::set<std::string> rows;
  // A second row for a name is an error even if both agree, as each row becomes a test under that
  // name.
  for (const auto& s : manifest::sounds()) EXPECT_TRUE(rows.insert(s.name).second) << s.name << " has two rows";
  for (const auto& program : manifest::program_samples()) {
    EXPECT_FALSE(program.samples.empty()) << program.program;
    for (const std::string& s : program.samples) EXPECT_TRUE(rows.count(s)) << program.program << " loads " << s;
  }
}

// Each conflict is its own failure, so one run names all the libraries concerned.
TEST(Rows, SharedLibrariesAgreeOnTheirFamily) {
  for (const std::string& file : manifest::family_conflicts()) ADD_FAILURE() << file << ": rows files disagree on its palette family";
}

TEST(Sounds, EachProgramsSamplesFitItsMemory) {
  // A level has about 500 KB for its samples, two 64 KB buffers and its sprites.
  for (const auto& program : manifest::program_samples()) {
    // Whole files are added up, headers included. A missing file adds nothing here, but the test
    // above requires a row for each sample and SoundTest then reports the file.
    size_t total = 0;
    for (const std::string& s : program.samples) total += read_file(GAME + "/" + s).size();
    EXPECT_LT(total, 150u * 1024) << program.program;
  }
}

}  // namespace
