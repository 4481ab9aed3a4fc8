// libFuzzer target: a picture of an arbitrary library loaded into an image buffer by the kit
// (the buffer sized from the picture's header as the programs size it), then drawn into a work
// buffer with every combination of keyed, mirrored and clipped blits at an arbitrary rectangle
// and viewport. Besides the sanitizers' findings it traps when a blit writes outside the work
// buffer or into its source, or a load that failed changed the buffer.
//
// Input: 20 bytes of blit parameters, then a fuzz::Input (picture name and library). As the
// programs call it: the rectangle's corner anywhere in half the 16-bit range, its sides up to a
// few hundred pixels either way, the viewport about the screen. (A rectangle whose corners
// wrap around the 16-bit range, or a viewport tens of thousands of pixels wide, clips to a
// blit of up to 32767 x 32767 pixels: as slow as the original's, and just as safe.)
#include <cstring>

#include "common/blitter.h"
#include "format/pcx_codec.h"
#include "fuzz_input.h"
#include "fuzz_machine.h"
#include "platform/dos/memory.h"
#include "platform/kit/kit.h"

namespace {

constexpr size_t PARAMETER_BYTES = 20;
constexpr uint8_t GUARD = 0x5A;
constexpr uint32_t GUARD_BYTES = 4096;
constexpr uint32_t WORK_BYTES = blit::WORK_WIDTH * blit::WORK_HEIGHT;
constexpr int16_t FALLBACK_SIZE = 24;

int16_t le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_machine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < PARAMETER_BYTES) return 0;
  const uint8_t* p = data;
  fuzz::Input input;
  if (!fuzz::split_input(data + PARAMETER_BYTES, size - PARAMETER_BYTES, input)) return 0;
  fuzz::write_file("lib.kvd", input.library, input.library_size);
  const char* name = input.name.c_str();

  // The buffer as a program makes it: the picture's own size from its header, or a small one.
  uint8_t header[imagelib::IMAGE_HEADER_SIZE];
  int16_t width = FALLBACK_SIZE, height = FALLBACK_SIZE;
  if (kit::pcx_read_library_header("lib.kvd", name, header) == imagelib::KIT_OK) {
    width = imagelib::pcx_width(header);
    height = imagelib::pcx_height(header);
  }
  // Guards around the work buffer: the arena hands out blocks in order from its start.
  uint8_t* guard_before = dos::far_alloc(GUARD_BYTES);
  uint8_t* work = dos::far_alloc(WORK_BYTES);
  uint8_t* guard_after = dos::far_alloc(GUARD_BYTES);
  fuzz::require(guard_before && work && guard_after);
  std::memset(guard_before, GUARD, GUARD_BYTES);
  std::memset(work, 0, WORK_BYTES);
  std::memset(guard_after, GUARD, GUARD_BYTES);
  uint8_t* image = nullptr;
  if (kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &image, kit::DISPLAY_TYPE_VGA, width, height) !=
      imagelib::KIT_OK) {
    fuzz::require(image == nullptr);
    fuzz::require(kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &image, kit::DISPLAY_TYPE_VGA,
                                         FALLBACK_SIZE, FALLBACK_SIZE) == imagelib::KIT_OK);
  }
  const uint32_t image_bytes = dos::far_block_size(image);
  std::vector<uint8_t> before(image, image + image_bytes);
  if (kit::pcx_load_library_image("lib.kvd", name, image) != imagelib::KIT_OK)
    fuzz::require(std::memcmp(before.data(), image, image_bytes) == 0);
  std::vector<uint8_t> loaded(image, image + image_bytes);

  blit::BlitterState state;
  state.work_buffer = work;
  state.viewport.left = static_cast<int16_t>(static_cast<uint16_t>(le16(p + 12)) % 360 - 20);
  state.viewport.right = static_cast<int16_t>(static_cast<uint16_t>(le16(p + 14)) % 360 - 20);
  state.viewport.top = static_cast<int16_t>(p[16] % 220 - 10);
  state.viewport.bottom = static_cast<int16_t>(p[17] % 220 - 10);
  state.clip_window = {state.viewport.left, state.viewport.right, state.viewport.top, state.viewport.bottom};
  state.sprite_clip = (p[18] & 1) ? blit::SpriteClip::CLIP_WINDOW : blit::SpriteClip::VIEWPORT;
  blit::bind(&state);
  const int16_t stride = (p[19] & 1) ? imagelib::pcx_bytes_per_line(image) : static_cast<int16_t>(p[19] * 3);
  const int16_t x1 = static_cast<int16_t>(le16(p) / 2), y1 = static_cast<int16_t>(le16(p + 2) / 2);
  const int16_t x2 = static_cast<int16_t>(x1 + static_cast<int8_t>(p[4]) * 3 + (p[5] & 3));
  const int16_t y2 = static_cast<int16_t>(y1 + static_cast<int8_t>(p[6]) * 2 + (p[7] & 1));
  for (uint8_t keyed = 0; keyed < 2; ++keyed)
    for (int16_t direction : {1, -1})
      for (int16_t clip : {1, 0})
        blit::blit_sprite(image, work, x1, y1, x2, y2, le16(p + 8), le16(p + 10), stride, blit::WORK_WIDTH, keyed,
                          direction, clip);
  fuzz::require(fuzz::all_bytes(guard_before, GUARD_BYTES, GUARD));
  fuzz::require(fuzz::all_bytes(guard_after, GUARD_BYTES, GUARD));
  fuzz::require(std::memcmp(loaded.data(), image, image_bytes) == 0);
  kit::pcx_free_buffer(image);
  dos::far_free(guard_after);
  dos::far_free(work);
  dos::far_free(guard_before);
  return 0;
}
