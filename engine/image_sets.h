// Image sets: the level's numbered families of pictures, loaded from image libraries into
// image buffers with their widths (rounded up to even, the buffers' stride) and heights.
//
// load_stage_images loads the shared pictures of "./misc.kvd" and the stage's scenery, object,
// background and door sets as the stage configuration names them; load_player_images the
// hero's 18 poses, and puts him into his starting state; free_player_images releases those.
// The other sets are released by free_images_and_write_progress (level_main.h).
//
// In the 16-colour edition the pictures come with their masks through the drawing seam
// (common/picture_files.h), which also learns each set's left twins: the player's images
// 19..36 for 1..18 ("dor" 1..36), the second flame, missile and salt pictures, and an object
// set's frames object_frames + n for n (its library holds the frames and then their mirrored
// copies, so twice object_frames are loaded). Its door set is the one picture "special.pcx".
#pragma once

#include <cstdint>

#include "common/library_names.h"
#include "engine/level_state.h"

namespace engine {

using game::MISC_LIBRARY;
constexpr const char* PLAYER_LIBRARY = "./dorin.kvd";
constexpr const char* PLAYER_PREFIX = "dorin";

void load_stage_images();
void load_player_images();
void free_player_images();
// The four stage sets (scenery, object, background, door), counts as the stage set them.
void free_stage_sets();

// Image n of a set: the picture `name` of `library` (header, sizes, buffer, pixels; an odd
// width stored rounded up to even once the buffer is filled; its mask in the 16-colour
// edition). Kit results go to kit_result.
template <int N>
void load_set_image(ImageSet<N>& set, int n, const char* library, const char* name);

// Frees image n (the pointer becomes null, so nothing freed is drawn or freed again).
template <int N>
void free_set_image(ImageSet<N>& set, int n);

// prefix + n + extension into `out` (at most IMAGE_NAME_MAX characters, cut there), with the
// digits in `digits`.
void build_image_name(char out[IMAGE_NAME_MAX + 1], char digits[IMAGE_NAME_MAX + 1],
                      const char* prefix, int n, const char* extension);

// How many pictures of one of the shared sets of "./misc.kvd" (explosions, refills, exit pod,
// bomb, flame, missile, shard, salt) the edition loads: the 256-colour edition has one flame,
// one missile, two salt pictures and two refills; the 16-colour one two flames, two missiles
// and four salt pictures (the second half of each the left twins of the first) and no refills.
// 0 for any other set.
int16_t shared_images(uint8_t* const* set_images);
template <int N>
int16_t shared_images(const ImageSet<N>& set) {
  return shared_images(set.image);
}

// The untyped forms the templates use.
void load_image_into(uint8_t*& image, int16_t& width, int16_t& height, const char* library,
                     const char* name);
void free_image(uint8_t*& image);

template <int N>
void load_set_image(ImageSet<N>& set, int n, const char* library, const char* name) {
  if (n < 1 || n > N) return;
  load_image_into(set.image[n], set.width[n], set.height[n], library, name);
}

template <int N>
void free_set_image(ImageSet<N>& set, int n) {
  if (n < 1 || n > N) return;
  free_image(set.image[n]);
}

}  // namespace engine
