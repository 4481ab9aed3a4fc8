#include "engine/image_sets.h"

#include <cstdio>

#include "common/edition.h"
#include "common/picture_files.h"
#include "common/services.h"

namespace engine {
namespace {

// A set as the loaders see it, whatever its capacity.
struct SetSlots {
  uint8_t** image;
  int16_t* width;
  int16_t* height;
  int capacity;
};

template <int N>
SetSlots slots(ImageSet<N>& set) {
  return {set.image, set.width, set.height, N};
}

void load_slot(const SetSlots& set, int n, const char* library, const char* name) {
  if (n < 1 || n > set.capacity) return;
  load_image_into(set.image[n], set.width[n], set.height[n], library, name);
}

// Where a set's pictures come from: images 1..count named prefix + n + the stage's extension,
// or (numbered false) the one picture `name`. The left-facing images of the 16-colour edition:
// with twins, the set's second half holds those of its first half (image n + count / 2 is
// drawn for image n facing left); else the pairs given, if any.
struct SetSource {
  const char* library;
  const char* name;
  int16_t count;
  bool numbered = true;
  bool twins = false;
  const TwinPair* pairs = nullptr;
  int16_t pair_count = 0;
};

constexpr SetSource NO_SET{"", "", 0};

void load_set(const SetSlots& set, const SetSource& from) {
  LevelState& l = level();
  const int count = from.count > set.capacity ? set.capacity : from.count;
  if (count < 1) return;  // an empty set opens no library
  draw::LibraryBurst burst(from.library);
  if (!from.numbered) {
    if (count >= 1) load_slot(set, 1, from.library, from.name);
  } else {
    for (int n = 1; n <= count; ++n) {
      build_image_name(l.name_buffer, l.number_buffer, from.name, n, l.config.image_extension);
      load_slot(set, n, from.library, l.name_buffer);
    }
  }
  for (int n = 1; from.twins && n <= count / 2; ++n) {
    draw::set_twin(set.image[n], set.image[n + count / 2]);
  }
  for (int k = 0; from.pairs != nullptr && k < from.pair_count; ++k) {
    const TwinPair& t = from.pairs[k];
    if (t.image >= 1 && t.image <= count && t.twin >= 1 && t.twin <= count) {
      draw::set_twin(set.image[t.image], set.image[t.twin]);
    }
  }
}

void free_set(const SetSlots& set, const SetSource& from) {
  const int count = from.count > set.capacity ? set.capacity : from.count;
  for (int n = 1; n <= count; ++n) free_image(set.image[n]);
}

// The shared pictures of "./misc.kvd", in load order, as each edition has them: the 256-colour
// refills, flame and missile against the 16-colour two flames, two missiles and four salt
// pictures (each a right-facing picture and its left twin), and no refills.
struct SharedSet {
  SetSlots (*set)(LevelState&);
  SetSource vga;
  SetSource ega;
};

template <auto Member>
SetSlots member_slots(LevelState& l) {
  return slots(l.*Member);
}

const SharedSet SHARED_SETS[] = {
    {member_slots<&LevelState::explosion_set>, {MISC_LIBRARY, "exp", EXPLOSION_FRAMES},
     {MISC_LIBRARY, "exp", EXPLOSION_FRAMES}},
    {member_slots<&LevelState::refill_set>, {MISC_LIBRARY, "sorb", 2}, NO_SET},
    {member_slots<&LevelState::exit_set>, {MISC_LIBRARY, "pod2.pcx", 1, false},
     {MISC_LIBRARY, "pod2.pcx", 1, false}},
    {member_slots<&LevelState::bomb_set>, {MISC_LIBRARY, "bomb.pcx", 1, false},
     {MISC_LIBRARY, "bomb.pcx", 1, false}},
    {member_slots<&LevelState::jets_set>, {MISC_LIBRARY, "jets.pcx", 1, false},
     {MISC_LIBRARY, "jets", 2, true, true}},
    {member_slots<&LevelState::missile_set>, {MISC_LIBRARY, "missile.pcx", 1, false},
     {MISC_LIBRARY, "miss", 2, true, true}},
    {member_slots<&LevelState::shard_set>, {MISC_LIBRARY, "velshard.pcx", 1, false},
     {MISC_LIBRARY, "velshard.pcx", 1, false}},
    {member_slots<&LevelState::salt_set>, {MISC_LIBRARY, "salt", 2}, {MISC_LIBRARY, "salt", 4,
                                                                      true, true}},
};

const SetSource& shared_source(const SharedSet& s) { return game::ega() ? s.ega : s.vga; }

// The walk-in door of the 16-colour edition, one picture for every door of a stage that has any.
constexpr const char* EGA_DOOR_IMAGE = "special.pcx";

// The stage's four sets. In the 16-colour edition the object library holds the frames
// 1..object_frames and then their left-facing copies, and the door set is the one picture.
SetSource scenery_source(const StageConfig& c) {
  return {c.landscape_library, c.scenery_prefix, c.scenery_images};
}
SetSource object_source(const StageConfig& c) {
  if (game::ega() && c.ega_object_twins != nullptr) {
    return {c.object_library, c.object_prefix, c.object_frames, true, false, c.ega_object_twins,
            c.ega_object_twin_count};
  }
  if (game::ega()) {
    return {c.object_library, c.object_prefix, static_cast<int16_t>(2 * c.object_frames), true,
            true};
  }
  return {c.object_library, c.object_prefix, c.object_frames};
}
SetSource background_source(const StageConfig& c) {
  return {c.landscape_library, c.background_prefix, c.background_images};
}
SetSource door_source(const StageConfig& c) {
  if (game::ega()) {
    return c.door_images > 0 ? SetSource{MISC_LIBRARY, EGA_DOOR_IMAGE, 1, false} : NO_SET;
  }
  return {c.door_library, c.door_prefix, c.door_images};
}

// The hero's poses: 1..18 of "dorin", or in the 16-colour edition 1..36 of "dor", 19..36 the
// left-facing poses of 1..18.
SetSource player_source() {
  if (game::ega()) return {PLAYER_LIBRARY, "dor", MAX_PLAYER_IMAGES, true, true};
  return {PLAYER_LIBRARY, "dorin", PLAYER_POSES};
}

}  // namespace

void build_image_name(char out[IMAGE_NAME_MAX + 1], char digits[IMAGE_NAME_MAX + 1],
                      const char* prefix, int n, const char* extension) {
  std::snprintf(digits, IMAGE_NAME_MAX + 1, "%d", n);
  // The name buffer holds 12 characters; a longer name is cut there.
  int length = 0;
  // A null prefix or extension adds nothing. "dorin", 18 and ".pcx" give "dorin18.pcx", 11
  // characters, which still fits.
  for (const char* part : {prefix, static_cast<const char*>(digits), extension}) {
    for (const char* c = part ? part : ""; *c && length < IMAGE_NAME_MAX; ++c) out[length++] = *c;
  }
  out[length] = '\0';
}

void load_image_into(uint8_t*& image, int16_t& width, int16_t& height, const char* library,
                     const char* name) {
  draw::load_picture(library, name, level().header_buffer, image, width, height);
}

void free_image(uint8_t*& image) { draw::free_picture(image); }

int16_t shared_images(uint8_t* const* set_images) {
  LevelState& l = level();
  for (const SharedSet& s : SHARED_SETS) {
    if (s.set(l).image == set_images) return shared_source(s).count;
  }
  return 0;
}

void load_stage_images() {
  LevelState& l = level();
  const StageConfig& c = l.config;
  l.name_buffer[0] = '\0';
  l.number_buffer[0] = '\0';
  l.bomb.armed = 0;
  l.bomb.active = 0;
  {
    draw::LibraryBurst misc(MISC_LIBRARY);
    for (const SharedSet& s : SHARED_SETS) {
      const SetSource& from = shared_source(s);
      if (from.count == 0) continue;
      svc::flush_keyboard();
      load_set(s.set(l), from);
    }
  }
  svc::flush_keyboard();
  load_set(slots(l.scenery_set), scenery_source(c));
  svc::flush_keyboard();
  load_set(slots(l.object_set), object_source(c));
  svc::flush_keyboard();
  load_set(slots(l.background_set), background_source(c));
  svc::flush_keyboard();
  load_set(slots(l.door_set), door_source(c));
}

void load_player_images() {
  LevelState& l = level();
  char name[IMAGE_NAME_MAX + 1];
  char digits[IMAGE_NAME_MAX + 1];
  const SetSource from = player_source();
  {
    draw::LibraryBurst burst(from.library);
    for (int n = 1; n <= from.count; ++n) {
      build_image_name(name, digits, from.name, n, ".pcx");
      load_set_image(l.player_set, n, from.library, name);
    }
  }
  for (int n = 1; from.twins && n <= from.count / 2; ++n) {
    draw::set_twin(l.player_set.image[n], l.player_set.image[n + from.count / 2]);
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

void free_player_images() { free_set(slots(level().player_set), player_source()); }

void free_stage_sets() {
  LevelState& l = level();
  const StageConfig& c = l.config;
  free_set(slots(l.scenery_set), scenery_source(c));
  free_set(slots(l.object_set), object_source(c));
  free_set(slots(l.background_set), background_source(c));
  free_set(slots(l.door_set), door_source(c));
}

}  // namespace engine
