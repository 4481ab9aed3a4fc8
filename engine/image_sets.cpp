#include "engine/image_sets.h"

#include <cstdio>
#include <cstring>

#include "common/services.h"
#include "format/pcx_codec.h"
#include "platform/dos/diagnostics.h"
#include "platform/kit/kit.h"

namespace engine {
namespace {

int16_t header_word(const uint8_t* header, int offset) {
  return static_cast<int16_t>(header[offset] | (header[offset + 1] << 8));
}

// A numbered set: images 1..count named prefix + n + the stage's extension.
template <int N>
void load_numbered_set(ImageSet<N>& set, int count, const char* library, const char* prefix) {
  LevelState& l = level();
  if (count > N) count = N;
  for (int n = 1; n <= count; ++n) {
    build_image_name(l.name_buffer, l.number_buffer, prefix, n, l.config.image_extension);
    load_set_image(set, n, library, l.name_buffer);
  }
}

template <int N>
void free_numbered_set(ImageSet<N>& set, int count) {
  if (count > N) count = N;
  for (int n = 1; n <= count; ++n) free_set_image(set, n);
}

}  // namespace

void build_image_name(char out[IMAGE_NAME_MAX + 1], char digits[IMAGE_NAME_MAX + 1],
                      const char* prefix, int n, const char* extension) {
  std::snprintf(digits, IMAGE_NAME_MAX + 1, "%d", n);
  // The name buffer holds 12 characters; a longer name is cut there.
  int length = 0;
  for (const char* part : {prefix, static_cast<const char*>(digits), extension}) {
    for (const char* c = part ? part : ""; *c && length < IMAGE_NAME_MAX; ++c) out[length++] = *c;
  }
  out[length] = '\0';
}

void load_image_into(uint8_t*& image, int16_t& width, int16_t& height, const char* library,
                     const char* name) {
  LevelState& l = level();
  // A picture that cannot be had (missing, damaged, too large for memory) is no image: its
  // buffer is null and its sizes 0, so nothing draws it and nothing uses sizes it never had.
  image = nullptr;
  width = height = 0;
  svc::kit_result = kit::pcx_read_library_header(library, name, l.header_buffer);
  if (svc::kit_result != imagelib::KIT_OK) return;
  const int16_t w = static_cast<int16_t>(header_word(l.header_buffer, imagelib::PCX_OFFSET_XMAX) -
                                         header_word(l.header_buffer, imagelib::PCX_OFFSET_XMIN) + 1);
  const int16_t h = static_cast<int16_t>(header_word(l.header_buffer, imagelib::PCX_OFFSET_YMAX) -
                                         header_word(l.header_buffer, imagelib::PCX_OFFSET_YMIN) + 1);
  uint8_t* buffer = nullptr;
  svc::kit_result = kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &buffer,
                                           kit::DISPLAY_TYPE_VGA, w, h);
  if (svc::kit_result != imagelib::KIT_OK || buffer == nullptr) {
    dos::report_data_problem(library, name, "too large for the memory left");
    return;
  }
  svc::kit_result = kit::pcx_load_library_image(library, name, buffer);
  if (svc::kit_result != imagelib::KIT_OK) {
    kit::pcx_free_buffer(buffer);
    return;
  }
  image = buffer;
  width = static_cast<int16_t>(w + w % 2);
  height = h;
}

void free_image(uint8_t*& image) {
  svc::kit_result = kit::pcx_free_buffer(image);
  image = nullptr;
}

void load_stage_images() {
  LevelState& l = level();
  const StageConfig& c = l.config;
  svc::flush_keyboard();
  l.name_buffer[0] = '\0';
  l.number_buffer[0] = '\0';

  load_numbered_set(l.explosion_set, EXPLOSION_FRAMES, MISC_LIBRARY, "exp");
  svc::flush_keyboard();
  load_numbered_set(l.refill_set, 2, MISC_LIBRARY, "sorb");
  svc::flush_keyboard();
  load_set_image(l.exit_set, 1, MISC_LIBRARY, "pod2.pcx");
  svc::flush_keyboard();
  load_set_image(l.bomb_set, 1, MISC_LIBRARY, "bomb.pcx");
  l.bomb.armed = 0;
  l.bomb.active = 0;
  svc::flush_keyboard();
  load_set_image(l.jets_set, 1, MISC_LIBRARY, "jets.pcx");
  svc::flush_keyboard();
  load_set_image(l.missile_set, 1, MISC_LIBRARY, "missile.pcx");
  svc::flush_keyboard();
  load_set_image(l.shard_set, 1, MISC_LIBRARY, "velshard.pcx");
  svc::flush_keyboard();
  load_numbered_set(l.salt_set, 2, MISC_LIBRARY, "salt");
  svc::flush_keyboard();
  load_numbered_set(l.scenery_set, c.scenery_images, c.landscape_library, c.scenery_prefix);
  svc::flush_keyboard();
  load_numbered_set(l.object_set, c.object_frames, c.object_library, c.object_prefix);
  svc::flush_keyboard();
  load_numbered_set(l.background_set, c.background_images, c.landscape_library,
                    c.background_prefix);
  svc::flush_keyboard();
  load_numbered_set(l.door_set, c.door_images, c.door_library, c.door_prefix);
}

void load_player_images() {
  LevelState& l = level();
  char name[IMAGE_NAME_MAX + 1];
  char digits[IMAGE_NAME_MAX + 1];
  for (int n = 1; n <= PLAYER_POSES; ++n) {
    build_image_name(name, digits, PLAYER_PREFIX, n, ".pcx");
    load_set_image(l.player_set, n, PLAYER_LIBRARY, name);
  }
  PlayerState& p = l.player;
  p.pose = POSE_STAND;
  p.facing = 2;
  p.took_off = p.lifted = p.rising = p.falling = 0;
  p.jumping = 0;
  p.fire_phase = 0;
  p.contact_counter = 0;
  p.walk_toggle = 0;
  p.crouch_phase = 0;
  l.shot.started = 0;
  l.shot.active = 0;
}

void free_player_images() {
  for (int n = 1; n <= PLAYER_POSES; ++n) free_set_image(level().player_set, n);
}

void free_stage_sets() {
  LevelState& l = level();
  const StageConfig& c = l.config;
  free_numbered_set(l.scenery_set, c.scenery_images);
  free_numbered_set(l.object_set, c.object_frames);
  free_numbered_set(l.background_set, c.background_images);
  free_numbered_set(l.door_set, c.door_images);
}

}  // namespace engine
