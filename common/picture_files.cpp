/*
 * Loads, shows and frees pictures, with game::ega() choosing between the kit calls of the
 * 256-colour edition and the kit 4.00 calls of the 16-colour one. Kit 4.00 works on an opened
 * library, so those loads go through with_library, which uses the library a LibraryBurst holds
 * open or opens one for the call. Masks and left twins are kept beside the pictures in a table
 * keyed by buffer address, which the sprite drawing asks through mask_of and twin_of. Outcomes are
 * left in svc::kit_result, so a caller reads it before the next call replaces it.
 */
#include "common/picture_files.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "common/edition.h"
#include "common/library_names.h"
#include "common/services.h"
#include "format/pcx_codec.h"
#include "platform/dos/diagnostics.h"
#include "platform/kit/fx.h"
#include "platform/kit/kit.h"
#include "platform/kit4/kit4.h"

namespace draw {
namespace {

constexpr int16_t VGA_BACKGROUND_WIDTH_PX = 320;
// Eight columns more than the screen: the wrap's quadrant copies read up to them.
constexpr int16_t EGA_BACKGROUND_WIDTH_PX = 328;

// What the seam knows of a picture it loaded in the 16-colour edition.
struct Known {
  // Owned along with the picture: free_picture hands both to kit 4.00. Null makes a keyed draw a
  // plain copy.
  uint8_t* mask = nullptr;
  // Borrowed: the twin is a picture with its own owner, so freeing this picture leaves it alone.
  const uint8_t* twin = nullptr;
};

// The key is the buffer's address, so an entry has to go when its buffer is freed; a later buffer
// at the same address would otherwise inherit a stale mask or twin.
std::unordered_map<const uint8_t*, Known>& known() {
  static std::unordered_map<const uint8_t*, Known> pictures;
  return pictures;
}

// The library record of the burst in progress.
struct Burst {
  // True only between a LibraryBurst constructor that opened its library and that object's
  // destructor.
  bool open = false;
  std::string path;  // the 16-colour file
  kit4::Library library;
};

// One record for the whole program, so at most one library is held open by a burst.
Burst& burst() {
  static Burst b;
  return b;
}

// `use` with the library open: the burst's record when the burst holds that library, else a
// record opened for this call and closed after it. A library that cannot be opened leaves its
// code in kit_result and `use` uncalled.
template <typename Use>
void with_library(const char* vga_path, Use use) {
  const char* path = game::library_file(vga_path);
  Burst& b = burst();
  // The null test comes first because a std::string must not be compared with a null pointer. Both
  // sides are paths already translated by library_file, so the same library matches whichever
  // table spelling led to it.
  if (b.open && path != nullptr && b.path == path) {
    use(static_cast<const kit4::Library&>(b.library));
    return;
  }
  kit4::Library library;
  svc::kit_result = kit4::open_library(path, library);
  if (svc::kit_result != imagelib::KIT_OK) return;
  use(static_cast<const kit4::Library&>(library));
  // The close's code is not stored, so kit_result still holds what `use` left there.
  kit4::close_library(library);
}

// A loaded picture into the top-left corner of another buffer, whole (kit 4.00 loads a picture
// only into a buffer of its own).
int16_t copy_whole(const uint8_t* picture, uint8_t* buffer) {
  return kit4::blit(picture, 0, 0, imagelib::pcx_width(picture), imagelib::pcx_height(picture),
                    buffer, 0, 0, kit4::Rop::COPY, nullptr);
}

// Today's load of the 256-colour levels: the header, a buffer of the picture's size, the rows.
void load_picture_vga(const char* library, const char* name, uint8_t* header, uint8_t*& image,
                      int16_t& width, int16_t& height) {
  svc::kit_result = kit::pcx_read_library_header(library, name, header);
  if (svc::kit_result != imagelib::KIT_OK) return;
  const int16_t w = imagelib::pcx_width(header), h = imagelib::pcx_height(header);
  uint8_t* buffer = nullptr;
  svc::kit_result = kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &buffer,
                                           kit::DISPLAY_TYPE_VGA, w, h);
  // image, width and height have not been touched yet, so the caller keeps the null and zeros set
  // by load_picture.
  if (svc::kit_result != imagelib::KIT_OK || buffer == nullptr) {
    dos::report_data_problem(library, name, "too large for the memory left");
    return;
  }
  svc::kit_result = kit::pcx_load_library_image(library, name, buffer);
  if (svc::kit_result != imagelib::KIT_OK) {
    // The free's result is dropped so that kit_result keeps the code of the failed load.
    kit::pcx_free_buffer(buffer);
    return;
  }
  image = buffer;
  // Odd widths are rounded up to even, as 33 + 33 % 2 = 34, while 32 stays 32. The 256-colour
  // blitter draws its rows in pixel pairs.
  width = static_cast<int16_t>(w + w % 2);
  height = h;
}

// The picture and its mask through kit 4.00; the mask remembered with it.
void load_picture_ega(const char* library, const char* name, uint8_t* header, uint8_t*& image,
                      int16_t& width, int16_t& height) {
  with_library(library, [&](const kit4::Library& lib) {
    uint8_t* buffer = nullptr;
    uint8_t* mask = nullptr;
    svc::kit_result = kit4::load_image(lib, name, buffer, mask);
    if (svc::kit_result != imagelib::KIT_OK) return;
    // Kit 4.00 loads header and pixels together, so the caller's header is copied out of the
    // finished buffer; after a failed load it is left as it was.
    std::memcpy(header, buffer, imagelib::IMAGE_HEADER_SIZE);
    const int16_t w = imagelib::pcx_width(buffer);
    // This replaces the whole entry, twin included, so set_twin has to be called after the load.
    known()[buffer] = Known{mask, nullptr};
    image = buffer;
    width = static_cast<int16_t>(w + w % 2);
    height = imagelib::pcx_height(buffer);
  });
}

}  // namespace

int16_t background_width() {
  return game::by_edition(VGA_BACKGROUND_WIDTH_PX, EGA_BACKGROUND_WIDTH_PX);
}

LibraryBurst::LibraryBurst(const char* library) {
  Burst& b = burst();
  // A burst inside another does nothing and leaves opened_ unset, so its destructor does not close
  // the outer one's library. If it names a different library, loads from that one open and close
  // it per call.
  if (!game::ega() || b.open) return;
  const char* path = game::library_file(library);
  svc::kit_result = kit4::open_library(path, b.library);
  if (svc::kit_result != imagelib::KIT_OK) return;
  b.path = path;
  // Set only after a successful open; after a failed one, each load tries to open the library for
  // itself.
  b.open = opened_ = true;
}

LibraryBurst::~LibraryBurst() {
  if (!opened_) return;
  Burst& b = burst();
  // This overwrites kit_result, so the result of a load inside the burst must be read before the
  // burst ends.
  svc::kit_result = kit4::close_library(b.library);
  b.open = false;
  b.path.clear();
}

void load_picture(const char* library, const char* name, uint8_t* header, uint8_t*& image,
                  int16_t& width, int16_t& height) {
  // A picture that cannot be had is no image: its buffer is null and its sizes 0, so nothing
  // draws it and nothing uses sizes it never had.
  image = nullptr;
  width = height = 0;
  if (game::ega()) {
    load_picture_ega(library, name, header, image, width, height);
  } else {
    load_picture_vga(library, name, header, image, width, height);
  }
}

void free_picture(uint8_t*& image) {
  if (!game::ega()) {
    svc::kit_result = kit::pcx_free_buffer(image);
    image = nullptr;
    return;
  }
  auto& pictures = known();
  const auto found = pictures.find(image);
  // Fetched before the entry is erased, since the table holds the pointer needed to free the mask.
  // A picture without an entry is freed with a null mask.
  uint8_t* mask = found != pictures.end() ? found->second.mask : nullptr;
  svc::kit_result = kit4::free_image(image, mask);
  if (found != pictures.end()) pictures.erase(found);
  for (auto& [picture, what] : pictures) {
    // Pictures that used this one as their left twin lose the link, so facing left they are drawn
    // from their own pixels instead of freed memory.
    if (what.twin == image) what.twin = nullptr;
  }
  image = nullptr;
}

void set_twin(const uint8_t* image, const uint8_t* twin) {
  if (!game::ega() || image == nullptr) return;
  // Indexing adds an entry when the picture was loaded without a mask, so unmasked pictures can
  // have twins too. A null twin removes the link.
  known()[image].twin = twin;
}

const uint8_t* mask_of(const uint8_t* image) {
  // find is used rather than indexing so that asking about an unknown picture adds no entry.
  const auto found = known().find(image);
  return found != known().end() ? found->second.mask : nullptr;
}

const uint8_t* twin_of(const uint8_t* image) {
  const auto found = known().find(image);
  return found != known().end() ? found->second.twin : nullptr;
}

// Only the records go: no buffer or mask is freed here, and pictures drawn afterwards count as
// having neither mask nor twin.
void forget_pictures() { known().clear(); }

void load_sized_picture(const char* library, const char* name, uint8_t*& image, int16_t& width,
                        int16_t& height, bool masked) {
  image = nullptr;
  if (!game::ega()) {
    uint8_t header[imagelib::IMAGE_HEADER_SIZE] = {};
    svc::kit_result = kit::pcx_read_library_header(library, name, header);
    width = imagelib::pcx_width(header);
    height = imagelib::pcx_height(header);
    width = static_cast<int16_t>(width + (width & 1));
    if (width <= 0 || height <= 0) return;  // not in the library: nothing to draw
    svc::kit_result = kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &image,
                                             kit::DISPLAY_TYPE_VGA, width, height);
    if (image) svc::kit_result = kit::pcx_load_library_image(library, name, image);
    return;
  }
  // Zeroed first because with_library may return without running the load.
  width = height = 0;
  if (masked) {
    // Scratch space: load_picture_ega fills a header, which this caller has no use for.
    uint8_t header[imagelib::IMAGE_HEADER_SIZE];
    load_picture_ega(library, name, header, image, width, height);
    return;
  }
  // Without a mask no entry is made in the table, so even a keyed draw of this picture copies it
  // whole.
  with_library(library, [&](const kit4::Library& lib) {
    uint8_t* picture = nullptr;
    svc::kit_result = kit4::load_image(lib, name, picture);
    if (svc::kit_result != imagelib::KIT_OK) return;
    const int16_t w = imagelib::pcx_width(picture);
    image = picture;
    width = static_cast<int16_t>(w + w % 2);
    height = imagelib::pcx_height(picture);
  });
}

uint8_t* load_fixed_picture(const char* library, const char* name, int16_t width, int16_t height,
                            bool masked) {
  uint8_t* buffer = nullptr;
  if (!game::ega()) {
    svc::kit_result = kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &buffer,
                                             kit::DISPLAY_TYPE_VGA, width, height);
    if (buffer) svc::kit_result = kit::pcx_load_library_image(library, name, buffer);
    return buffer;
  }
  with_library(library, [&](const kit4::Library& lib) {
    uint8_t* picture = nullptr;
    uint8_t* mask = nullptr;
    svc::kit_result = masked ? kit4::load_image(lib, name, picture, mask)
                             : kit4::load_image(lib, name, picture);
    if (svc::kit_result != imagelib::KIT_OK) return;
    // The buffer has the caller's size, not the picture's, so the picture is loaded into a buffer
    // of its own and copied over.
    svc::kit_result = kit4::create_buffer(width, height, buffer);
    if (svc::kit_result == imagelib::KIT_OK) {
      svc::kit_result = copy_whole(picture, buffer);
      // Recorded under the new buffer's address, the one the caller will draw with and free; the
      // loaded picture itself is only temporary.
      if (mask != nullptr) known()[buffer] = Known{mask, nullptr};
    } else if (mask != nullptr) {
      // With no buffer to attach it to, the mask would have no owner, so it is freed here.
      kit4::free_buffer(mask);
    }
    kit4::free_buffer(picture);
  });
  return buffer;
}

void load_scene_picture(const char* library, const char* name, uint8_t*& image, bool masked) {
  if (!game::ega()) {
    svc::kit_result =
        kit::fx_load_library_image(kit::BUFFER_KIND_CONVENTIONAL, &image, library, name);
    return;
  }
  // The sizes are worked out but dropped; the caller gets only the buffer.
  int16_t width = 0, height = 0;
  load_sized_picture(library, name, image, width, height, masked);
}

void show_picture(const char* library, const char* name, int16_t x, int16_t y) {
  if (!game::ega()) {
    svc::kit_result = kit::pcx_show_library_image(library, name, x, y, 0);
    return;
  }
  with_library(library, [&](const kit4::Library& lib) {
    svc::kit_result = kit4::show_image(lib, name, x, y);
  });
}

// x2 and y2 are the last screen column and row, not a width and height: x1 = 0 with x2 = 319 spans
// 320 columns.
void show_buffer(const uint8_t* buffer, int16_t source_x, int16_t source_y, int16_t x1,
                 int16_t y1, int16_t x2, int16_t y2) {
  svc::kit_result = game::ega()
                        ? kit4::show_buffer_rect(buffer, source_x, source_y, x1, y1, x2, y2)
                        : kit::pcx_show_buffer_rect(buffer, source_x, source_y, x1, y1, x2, y2, 0);
}

int16_t display_type() {
  return game::by_edition(kit::DISPLAY_TYPE_VGA, kit4::DISPLAY_TYPE_EGA);
}

void read_palette(const char* library, const char* name, uint8_t* palette) {
  if (!game::ega()) {
    svc::kit_result =
        kit::pcx_read_library_palette(kit::DISPLAY_TYPE_VGA, library, name, palette);
    return;
  }
  // If the library cannot be opened, `palette` keeps its former contents and kit_result tells why.
  with_library(library, [&](const kit4::Library& lib) {
    svc::kit_result = kit4::read_palette(lib, name, palette);
  });
}

void set_palette(const uint8_t* palette) {
  svc::kit_result = game::ega() ? kit4::set_palette(palette) : kit::pcx_set_palette(palette);
}

void create_buffer(uint8_t*& buffer, int16_t width, int16_t height) {
  if (!game::ega()) {
    svc::kit_result = kit::pcx_create_buffer(kit::BUFFER_KIND_CONVENTIONAL, &buffer,
                                             kit::DISPLAY_TYPE_VGA, width, height);
    return;
  }
  svc::kit_result = kit4::create_buffer(width, height, buffer);
}

void load_into_buffer(const char* library, const char* name, uint8_t* buffer) {
  if (!game::ega()) {
    svc::kit_result = kit::pcx_load_library_image(library, name, buffer);
    return;
  }
  // Loaded, copied, freed.
  with_library(library, [&](const kit4::Library& lib) {
    uint8_t* picture = nullptr;
    svc::kit_result = kit4::load_image(lib, name, picture);
    if (svc::kit_result != imagelib::KIT_OK) return;
    // The buffer must already exist. Its entry in the table, if it has one, is not changed, so a
    // mask recorded earlier stays with it.
    svc::kit_result = copy_whole(picture, buffer);
    kit4::free_buffer(picture);
  });
}

void text_mode() {
  svc::kit_result = game::ega() ? kit4::set_mode(kit4::KIT_MODE_TEXT)
                                : kit::pcx_set_mode(kit::KIT_MODE_TEXT);
}

int32_t largest_free_block() {
  // The size goes straight back to the caller and is not stored in kit_result.
  return game::ega() ? kit4::largest_free_block()
                     : kit::pcx_largest_free_block(kit::BUFFER_KIND_CONVENTIONAL);
}

}  // namespace draw
