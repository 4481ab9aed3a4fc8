// kvd_contact_sheet: pictures of the built data, for looking at them.
//
//   kvd_contact_sheet sheets <game dir> <out dir>   one PNG per library (".kvd" and ".gxl"),
//                                                   every picture labelled (the transparent key,
//                                                   or what a ".msk" mask leaves out, shown as a
//                                                   checker; the masks are entries of their own)
//   kvd_contact_sheet stage-w3 <game dir> <out dir> world 3's two stages composed as the stage
//                                                   set-up shows them, and the landscape tiled;
//                                                   from the 16-colour game directory (its
//                                                   ".gxl" libraries), as that edition draws them
//
// It reads the libraries with the project's own readers, so it shows what the kit will load.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

#include "data/tools/sheet_png.h"
#include "format/gxl_library.h"
#include "format/image_library_reader.h"
#include "format/pcx16.h"
#include "platform/machine/font.h"

namespace {

using sheet::Rgb8;
using sheet::RgbImage;

struct Pic {
  std::string name;
  imagelib::Picture p;
  std::vector<uint8_t> mask;  // a 16-colour sprite's ".msk" pixels, or empty (keyed by colour)
};

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool is_gxl(const std::string& path) { return ends_with(path, ".gxl"); }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A picture by name in any case (a ".gxl" directory stores names upper-cased).
const Pic* find(const std::vector<Pic>& lib, const std::string& name) {
  for (const Pic& p : lib)
    if (lower(p.name) == lower(name)) return &p;
  return nullptr;
}

std::vector<Pic> load_library(const std::string& path) {
  std::vector<Pic> out;
  std::vector<imagelib::LibraryListing> list;
  imagelib::GxlLibrary gxl;
  if (is_gxl(path)) {
    imagelib::list_gxl_library(path, list);
    imagelib::open_gxl_library([](const char* p) { return std::fopen(p, "rb"); }, path.c_str(), gxl);
  } else {
    imagelib::list_library(path, list);
  }
  for (const auto& e : list) {
    std::vector<uint8_t> pcx;
    Pic pic{e.name, {}, {}};
    const bool read = is_gxl(path) ? imagelib::gxl_read_data(gxl, e.name.c_str(), pcx) == imagelib::KIT_OK &&
                                         imagelib::decode_pcx16(pcx, pic.p)
                                   : imagelib::read_library_entry(path, e.name, pcx) == imagelib::KIT_OK &&
                                         imagelib::decode_pcx(pcx, pic.p);
    if (read) out.push_back(std::move(pic));
  }
  for (Pic& pic : out)
    if (!ends_with(lower(pic.name), imagelib::MASK_EXTENSION))
      if (const Pic* m = find(out, imagelib::mask_name(lower(pic.name)))) pic.mask = m->p.pixels;
  return out;
}


// The palette holds three bytes for each index, used as they stand as 8-bit red, green and blue:
// index 2 takes bytes 6 to 8.
Rgb8 colour(const imagelib::Picture& p, uint8_t i) { return {p.palette[i * 3], p.palette[i * 3 + 1], p.palette[i * 3 + 2]}; }

void sheet_of(const std::string& library, const std::string& out) {
  const std::vector<Pic> pics = load_library(library);
  constexpr int MAX_WIDTH = 1700, PAD = 8;
  auto scale_of = [](const imagelib::Picture& p) { return p.width >= 200 ? 2 : p.width >= 64 ? 3 : 4; };
  // Shelf packing: cells left to right, a new row when the next does not fit.
  struct Cell { int x, y; };
  std::vector<Cell> cells;
  int x = PAD, y = PAD + 14, row_h = 0, width = 0;
  for (const Pic& p : pics) {
    const int scale = scale_of(p.p);
    const std::string label = p.name + " " + std::to_string(p.p.width) + "x" + std::to_string(p.p.height);
    const int w = std::max(p.p.width * scale, int(label.size()) * 8), h = p.p.height * scale + 12;
    if (x + w > MAX_WIDTH && x > PAD) x = PAD, y += row_h + PAD, row_h = 0;
    cells.push_back({x, y});
    x += w + PAD;
    row_h = std::max(row_h, h);
    width = std::max(width, x);
  }
  RgbImage img(std::max(width, 200), y + row_h + PAD, {40, 40, 48});
  sheet::text(img, PAD, 4, library.substr(library.find_last_of('/') + 1), {255, 255, 255});
  for (size_t i = 0; i < pics.size(); ++i) {
    const imagelib::Picture& p = pics[i].p;
    const int scale = scale_of(p);
    const uint8_t key = p.width > 1 ? p.pixels[1] : 0;
    // A 16-colour sprite is transparent where its mask says so; a 256-colour one by its key.
    for (int py = 0; py < p.height * scale; ++py)
      for (int px = 0; px < p.width * scale; ++px) {
        const size_t at = size_t(py / scale) * p.width + px / scale;
        const uint8_t v = p.pixels[at];
        Rgb8 c = colour(p, v);
        const bool clear = !pics[i].mask.empty() ? pics[i].mask[at] == imagelib::MASK_TRANSPARENT
                                                 : !is_gxl(library) && v == key && key == 0;
        if (clear) c = ((px / 4 + py / 4) & 1) ? Rgb8{96, 96, 104} : Rgb8{70, 70, 78};
        img.set(cells[i].x + px, cells[i].y + py, c);
      }
    const std::string label = pics[i].name + " " + std::to_string(p.width) + "x" + std::to_string(p.height);
    sheet::text(img, cells[i].x, cells[i].y + p.height * scale + 3, label, {230, 230, 160});
  }
  sheet::write_png(out, img);
}

// ---- the stage as the engine composes it -------------------------------------------------

struct Screen {
  std::vector<uint8_t> px = std::vector<uint8_t>(320 * 200, 0);
  // There is no range check: at(320, 0) is the first pixel of row 1, so callers clip beforehand.
  uint8_t& at(int x, int y) { return px[size_t(y) * 320 + x]; }
};

// Only the right and bottom edges are clipped, so x0 and y0 must not be negative.
void show(Screen& s, const Pic* pic, int x0, int y0) {  // straight to the screen, opaque
  if (!pic) return;
  for (int y = 0; y < pic->p.height; ++y)
    for (int x = 0; x < pic->p.width; ++x)
      if (x0 + x < 320 && y0 + y < 200) s.at(x0 + x, y0 + y) = pic->p.pixels[size_t(y) * pic->p.width + x];
}

// The viewport sprites are clipped to (columns left - 2 .. right + 5, rows top .. bottom).
struct Clip {
  int left = 30, top = 30, right = 290, bottom = 170;
};
// Shared state that blit() reads: the defaults fit the landscape window, and stage_w3() replaces
// them for the boss stage without putting them back, so the landscapes must be drawn first.
Clip clip;

// A keyed sprite at top-left (x1, y1), as stored (columns 0 .. W - 3) or mirrored.
void blit(Screen& s, const Pic* pic, int x1, int y1, bool mirrored = false) {
  if (!pic) return;
  const int w = pic->p.width + (pic->p.width & 1);
  const uint8_t key = pic->p.pixels[1];
  for (int y = 0; y < pic->p.height; ++y)
    for (int j = 0; j < w - 2; ++j) {
      const int src = mirrored ? w - 3 - j : j;
      if (src < 0 || src >= pic->p.width) continue;
      const size_t at = size_t(y) * pic->p.width + src;
      const uint8_t v = pic->p.pixels[at];
      const bool clear = pic->mask.empty() ? v == key : pic->mask[at] == imagelib::MASK_TRANSPARENT;
      const int x = x1 + j, yy = y1 + y;
      if (!clear && x >= clip.left - 2 && x <= clip.right + 5 && x < 320 && yy >= clip.top && yy <= clip.bottom &&
          yy < 200)
        s.at(x, yy) = v;
    }
}
void blit_centred(Screen& s, const Pic* pic, int cx, int top) {
  if (pic) blit(s, pic, cx - (pic->p.width + (pic->p.width & 1)) / 2, top);
}

// The background's play-window part turned round the wrap point (several room rows).
void draw_background(Screen& work, const imagelib::Picture& bk, int L, int T, int R, int B, int WX, int WY) {
  // right and bottom are inclusive, but columns go in pairs with one pair added: a width of 142
  // writes 144. The parts are therefore copied left before right, and the right one overwrites
  // what ran past WX.
  auto copy = [&](int sx, int sy, int dx, int dy, int right, int bottom) {
    const int w = right - dx + 1;
    for (int k = 0; k <= bottom - dy; ++k)
      for (int i = 0; i < (w / 2 + 1) * 2; ++i)
        if (dx + i < 320 && sx + i < 320) work.at(dx + i, dy + k) = bk.pixels[size_t(sy + k) * 320 + sx + i];
  };
  // The picture's lower right part lands at the window's upper left. With WX = 171 and WY = 97 it
  // is read from (149, 103) and ends at (290, 170), the window's own corner; this holds only while
  // L + R = 320 and T + B = 200. With the wrap point at (L, T) just the last copy runs and the
  // picture is unturned.
  if (WX > L && WY > T) copy(320 - WX, 200 - WY, L, T, WX, WY);
  if (WX < R && WY > T) copy(L, 200 - WY, WX, T, R, WY);
  if (WX > L && WY < B) copy(320 - WX, T, L, WY, WX, B);
  if (WX < R && WY < B) copy(L, T, WX, WY, R, B);
}

// Columns are made even in number: 30 to 290 is 261, so column 291 goes too. Row B is not copied.
void present(Screen& screen, Screen& work, int L, int T, int R, int B) {
  for (int y = T; y <= B - 1; ++y)
    for (int x = L; x <= R + ((R - L) % 2 == 0 ? 1 : 0); ++x) screen.at(x, y) = work.at(x, y);
}

// What differs between the two editions' screens: the libraries' extension, the pictures'
// names, the bars' and the map dots' colours.
struct Edition {
  bool ega;
  std::string extension;
  std::string stand, fire, stand_left, jets, salt, refill;  // "" where the edition has none
  uint8_t energy, bombs, salt_shots, missiles;             // the bars
  uint8_t goal_dot, player_dot;
  int bar_units_per_pixel;  // 256 colours: two units a pixel, in words
};
const Edition VGA{false, ".kvd", "dorin10.pcx", "dorin8.pcx", "dorin10.pcx", "jets.pcx", "salt1.pcx", "sorb1.pcx",
                  0x06, 0xFC, 0x7D, 0x9B, 151, 155, 2};
const Edition EGA{true, ".gxl", "dor10.pcx", "dor8.pcx", "dor28.pcx", "jets1.pcx", "salt1.pcx", "",
                  4, 13, 9, 14, 12, 14, 1};

void bars(Screen& s, const Edition& e, int energy, int bombs, int salt, int missiles) {
  auto units = [&](int n) { return e.bar_units_per_pixel == 2 ? n / 2 * 2 : n; };
  for (int y = 4; y <= 7; ++y) for (int i = 0; i < units(energy) && i < 254; ++i) s.at(35 + i, y) = e.energy;
  const int starts[3] = {35, 123, 210}, counts[3] = {bombs, salt, missiles};
  const uint8_t colours[3] = {e.bombs, e.salt_shots, e.missiles};
  for (int b = 0; b < 3; ++b)
    for (int y = 14; y <= 17; ++y) for (int i = 0; i < units(counts[b]) && i < 76; ++i) s.at(starts[b] + i, y) = colours[b];
}

// Column and row count from 1, so (12, 12) starts at pixel (88, 88). Paper pixels are written as
// 0, which makes the text opaque.
void console_text(Screen& s, int col, int row, const std::string& t) {
  for (size_t i = 0; i < t.size(); ++i)
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const bool ink = pc::FONT_8X8[static_cast<unsigned char>(t[i])][r] & (0x80 >> c);
        s.at(8 * (col - 1 + int(i)) + c, 8 * (row - 1) + r) = ink ? 15 : 0;
      }
}

// The whole screen is coloured with one palette, so the sprites appear in the background's colours
// and not in those of their own files.
void save(const Screen& s, const imagelib::Picture& palette_of, const std::string& path, int scale = 3) {
  RgbImage img(320 * scale, 200 * scale, {});
  for (int y = 0; y < 200 * scale; ++y)
    for (int x = 0; x < 320 * scale; ++x) img.set(x, y, colour(palette_of, s.px[size_t(y / scale) * 320 + x / scale]));
  sheet::write_png(path, img);
}

void stage_w3(const std::string& game, const std::string& out) {
  // A game directory with "misc.gxl" is the 16-colour edition's.
  std::vector<imagelib::LibraryListing> probe;
  const Edition& e = imagelib::list_gxl_library(game + "/misc.gxl", probe) == imagelib::KIT_OK ? EGA : VGA;
  const std::string x = e.extension;
  const auto misc = load_library(game + "/misc" + x), dorin = load_library(game + "/dorin" + x);
  const auto lscp = load_library(game + "/w3-lscp" + x), enem = load_library(game + "/w3-enem1" + x);
  const auto boss = load_library(game + "/w3-boss" + x), msgs = load_library(game + "/msgs" + x);
  const Pic* bk = find(lscp, "w3-bk1.pcx");
  if (!bk || !find(misc, "brdr1.pcx")) { std::fprintf(stderr, "missing w3-bk1 or brdr1\n"); return; }

  // Landscape stage: border, the window turned round a wrap point, floes, creatures, the hero.
  for (int variant = 0; variant < 2; ++variant) {
    Screen screen, work;
    show(screen, find(misc, "brdr1.pcx"), 0, 0);
    const int WX = variant ? 30 : 171, WY = variant ? 30 : 97;
    draw_background(work, bk->p, 30, 30, 290, 170, WX, WY);
    blit(work, find(lscp, "sprite1.pcx"), 110, 95);
    blit(work, find(lscp, "sprite2.pcx"), 200, 140);
    blit(work, find(lscp, "sprite3.pcx"), 40, 60);
    if (const Pic* rider = find(enem, "enem1.pcx")) blit_centred(work, rider, 230, 140 - int(rider->p.height / 1.5));
    if (const Pic* t = find(enem, variant ? "enem9.pcx" : "enem3.pcx")) blit_centred(work, t, 80, 60 + 5 - t->p.height);
    if (const Pic* c = find(enem, variant ? "enem13.pcx" : "enem12.pcx")) blit_centred(work, c, 260, 100 - c->p.height + 10);
    if (const Pic* h = find(dorin, variant ? e.fire : e.stand)) blit(work, h, 135, 95 + 5 - h->p.height);
    if (variant) {
      blit_centred(work, find(misc, "exp2.pcx"), 245, 60);
      blit_centred(work, find(misc, e.refill), 60, 150);
      blit(work, find(misc, e.salt), 175, 75);
      for (int i = 0; i < 10; ++i) work.at(200 + i, 110) = 0x0E;
      // A second hero flying on the jets: the flame hangs at (x - 5, y + 45), facing left too.
      blit(work, find(dorin, e.stand_left), 170, 118, !e.ega);  // the 16 colours' own left pose
      blit(work, find(misc, e.jets), 165, 118 + 45);
    }
    present(screen, work, 30, 30, 290, 170);
    bars(screen, e, variant ? 250 : 100, 20, 40, 75);
    screen.at(42 + 17, 176 + 13) = e.goal_dot;
    screen.at(42 + 20, 176 + 10) = e.player_dot;
    for (int k : {1, 2, 3, 7}) show(screen, find(misc, "pod1.pcx"), k <= 6 ? 6 : 302, 23 * (k <= 6 ? k : k - 6) + 12);
    show(screen, find(misc, "bmpic.pcx"), 89, 175);
    show(screen, find(misc, "slpic.pcx"), 111, 175);
    show(screen, find(misc, "mspic.pcx"), 89, 187);
    show(screen, find(misc, "sspic.pcx"), 111, 187);
    if (variant) {
      show(screen, find(msgs, "pincer.pcx"), 137, 175);
      console_text(screen, 12, 12, " Tarso Reflex Jets ");
    }
    save(screen, bk->p, out + (variant ? "/stage-w3-landscape-b.png" : "/stage-w3-landscape.png"));
  }

  // Boss stage: its own picture in place of the border.
  if (const Pic* bkb = find(boss, "w3-bkb.pcx")) {
    Screen screen, work;
    clip = {5, 35, 315, 199};
    show(screen, bkb, 0, 0);
    work.px = bkb->p.pixels;
    const Pic* b1 = find(boss, "icem1.pcx");
    if (b1) blit_centred(work, b1, 200, 199 - b1->p.height);
    if (const Pic* h = find(dorin, e.fire)) blit(work, h, 90, 193 - h->p.height);
    for (int y = 35; y < 200; ++y) for (int x = 5; x <= 316; ++x) screen.at(x, y) = work.at(x, y);
    bars(screen, e, 180, 20, 40, 75);
    save(screen, bkb->p, out + "/stage-w3-boss.png");
  }

  // The landscape's cylinder tiled 3 x 2: seams would show as lines.
  RgbImage tiles(260 * 3 * 2, 140 * 2 * 2, {});
  for (int y = 0; y < 280 * 2; ++y)
    for (int x = 0; x < 780 * 2; ++x) {
      const int sx = 30 + (x / 2) % 260, sy = 30 + (y / 2) % 140;
      tiles.set(x, y, colour(bk->p, bk->p.pixels[size_t(sy) * 320 + sx]));
    }
  sheet::write_png(out + "/w3-bk1-tiled.png", tiles);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kvd_contact_sheet sheets|stage-w3 <game dir> <out dir>\n");
    return 2;
  }
  const std::string mode = argv[1], game = argv[2], out = argv[3];
  if (mode == "sheets") {
    DIR* d = opendir(game.c_str());
    if (!d) return 1;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (ends_with(n, ".kvd") || ends_with(n, ".gxl")) names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) sheet_of(game + "/" + n, out + "/" + n.substr(0, n.size() - 4) + ".png");
    return 0;
  }
  if (mode == "stage-w3") {
    stage_w3(game, out);
    return 0;
  }
  return 2;
}
