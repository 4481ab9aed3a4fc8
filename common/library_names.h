// The image libraries the programs open, by their names in the game directory, and the one
// table that gives each library its file in the 16-colour edition.
//
//   MISC_LIBRARY  the shared pictures: the level's border, icons, pick-ups, explosions and the
//                 walk-in door, the hub's loading picture and flash palette, the main menu
//
// Programs name a library by its 256-colour path ("./misc.kvd"); the drawing seam's library
// calls open `library_file` of it, which in the 16-colour edition is the table's row
// ("./misc.gxl") or, for a path without a row, the same path with the extension ".gxl".
#pragma once

#include <span>

namespace game {

constexpr const char* MISC_LIBRARY = "./misc.kvd";

// A library as each edition names it.
struct LibraryName {
  const char* vga_path;
  const char* ega_path;
};

// Every row of the table, in the order the levels first open them. The data generator writes
// each EGA path of it into the 16-colour game directory.
std::span<const LibraryName> library_names();

// The library's path in the program's edition: the VGA path itself in the 256-colour edition;
// in the 16-colour edition the table's EGA path, or the VGA path with its extension (whatever
// follows the last "." of the file name) made ".gxl". The text lives as long as the program.
const char* library_file(const char* vga_path);

}  // namespace game
