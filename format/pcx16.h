// The 16-colour PCX pictures of the ".gxl" libraries: version 5, one bit a pixel in four planes
// (colour bit k of a pixel in plane k; each row is the four planes' lines one after another,
// plane 0 first, the leftmost pixel in bit 7), run-length coded as the 256-colour pictures are,
// with the 16 colours as 8-bit red, green, blue in header bytes 16..63 and nothing behind the
// rows. And the mask a sprite of the 16-colour edition is drawn through.
//
// Pictures stay in the one-byte-a-pixel form of every other picture (a colour 0..15 a byte).
#pragma once

#include <cstdint>
#include <vector>

#include "format/image_library_writer.h"

namespace imagelib {

constexpr int PCX16_PLANES = 4;
constexpr int PCX16_COLOURS = 16;

// The complete 16-colour PCX file: bytes per line the smallest even count that holds a row's
// bits, the picture's palette entries 0..15 in the header. Empty when the picture's sizes are
// not 1..PCX_MAX_SIDE, its pixels do not number width * height, or a pixel is 16 or more.
std::vector<uint8_t> encode_pcx16(const Picture& p);

// A PCX file of one bit a pixel in four planes, bytes per line enough for the width; the
// padding bits are dropped, palette entries 0..15 come from the header and 16..255 are 0.
// False, with `out` unchanged, for anything else or when the rows come short.
bool decode_pcx16(const std::vector<uint8_t>& pcx, Picture& out);

// The mask's two values: AND with the mask, then OR with the sprite, draws the sprite.
constexpr uint8_t MASK_TRANSPARENT = 15;
constexpr uint8_t MASK_OPAQUE = 0;

struct MaskedSprite {
  Picture image;  // the sprite with its transparent pixels 0
  Picture mask;   // its size and palette: MASK_TRANSPARENT where transparent, else MASK_OPAQUE
};

// A sprite keyed as every sprite of the game is (the colour of its pixel (1, 0) is transparent)
// split into the picture and the mask the 16-colour edition draws it with. False, with `out`
// unchanged, for a picture narrower than 2 pixels or whose pixels do not number width * height.
bool mask_keyed_sprite(const Picture& keyed, MaskedSprite& out);

}  // namespace imagelib
