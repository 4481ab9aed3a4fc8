// The image libraries that several programs open, by their names in the game directory.
//
//   MISC_LIBRARY  the shared pictures: the level's border, icons, pick-ups, explosions and the
//                 walk-in door, the hub's loading picture and flash palette, the main menu
#pragma once

namespace game {

constexpr const char* MISC_LIBRARY = "./misc.kvd";

}  // namespace game
