// The head-up display's pictures on the border below and beside the play window: a pod for
// each pod the record holds (six down the left side, six down the right) and an icon for each
// weapon owned, shown straight to the screen from "./misc.kvd".
#pragma once

#include <cstdint>

namespace engine {

struct WeaponIcon {
  const char* image;  // in "./misc.kvd"
  int16_t x, y;
};
constexpr WeaponIcon BOMB_ICON_AT = {"bmpic.pcx", 89, 175};
constexpr WeaponIcon SALT_ICON_AT = {"slpic.pcx", 111, 175};
constexpr WeaponIcon MISSILE_ICON_AT = {"mspic.pcx", 89, 187};
constexpr WeaponIcon SCREEN_CLEAR_ICON_AT = {"sspic.pcx", 111, 187};

void show_weapon_icon(const WeaponIcon& icon);

// Every pod of the record, then the icons of the weapons it owns.
void draw_pods_and_weapon_icons();

}  // namespace engine
