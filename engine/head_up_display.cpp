/*
 * Reads the level's progress record and shows a picture for each pod and weapon it marks as held.
 * Nothing is erased here: an entry not held is skipped, so whatever the screen shows there stays.
 */
#include "engine/head_up_display.h"

#include "common/picture_files.h"
#include "engine/image_sets.h"
#include "engine/level_state.h"

namespace engine {
namespace {

constexpr const char* POD_IMAGE = "pod1.pcx";  // in "./misc.kvd"
constexpr int16_t POD_LEFT_X = 6, POD_RIGHT_X = 302;
constexpr int16_t POD_SPACING_PX = 23, POD_TOP_OFFSET_PX = 12;
constexpr int16_t PODS_PER_COLUMN = 6;

void show_misc_image(const char* image, int16_t x, int16_t y) {
  draw::show_picture(MISC_LIBRARY, image, x, y);
}

}  // namespace

void show_weapon_icon(const WeaponIcon& icon) { show_misc_image(icon.image, icon.x, icon.y); }

void draw_pods_and_weapon_icons() {
  const ProgressRecord& r = level().record;
  for (int k = 1; k <= POD_COUNT; ++k) {
    if (!r.pod(k)) continue;
    // Pods 1..6 go left and 7..12 right, each column counting from 1 again: pods 1 and 7 both get
    // y = 23 * 1 + 12 = 35.
    if (k <= PODS_PER_COLUMN) {
      show_misc_image(POD_IMAGE, POD_LEFT_X,
                      static_cast<int16_t>(POD_SPACING_PX * k + POD_TOP_OFFSET_PX));
    } else {
      show_misc_image(POD_IMAGE, POD_RIGHT_X,
                      static_cast<int16_t>(POD_SPACING_PX * (k - PODS_PER_COLUMN) +
                                           POD_TOP_OFFSET_PX));
    }
  }
  // Ownership alone decides, not ammunition: an owned weapon with none left keeps its icon. A null
  // entry marks one not owned.
  const WeaponIcon* icons[] = {r.has_bombs ? &BOMB_ICON_AT : nullptr,
                               r.has_salt_gun ? &SALT_ICON_AT : nullptr,
                               r.has_missiles ? &MISSILE_ICON_AT : nullptr,
                               r.has_screen_clear ? &SCREEN_CLEAR_ICON_AT : nullptr};
  for (const WeaponIcon* icon : icons) {
    if (icon) show_weapon_icon(*icon);
  }
}

}  // namespace engine
