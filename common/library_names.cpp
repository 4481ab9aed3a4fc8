#include "common/library_names.h"

#include <cstring>
#include <deque>
#include <string>

#include "common/edition.h"

namespace game {
namespace {

constexpr LibraryName LIBRARY_NAMES[] = {
    {"./misc.kvd", "./misc.gxl"},         {"./dorin.kvd", "./dorin.gxl"},
    {"./dorbd.kvd", "./dorbd.gxl"},       {"./msgs.kvd", "./msgs.gxl"},
    {"./endmsg.kvd", "./endmsg.gxl"},     {"./w3-lscp.kvd", "./w3-lscp.gxl"},
    {"./w3-enem1.kvd", "./w3-enem1.gxl"}, {"./w3-boss.kvd", "./w3-boss.gxl"},
    // World 1's libraries have names of their own; the ship log's pages and world 6's closing
    // picture (opened by the end scene) are named without "./", the second border with neither.
    {"./w1-lscp.kvd", "./w1-lscp1.gxl"},  {"w1-lscp.kvd", "./w1-lscp1.gxl"},
    {"./w1-enemy.kvd", "./w1-enem1.gxl"}, {"w6-boss1.kvd", "./w6-boss1.gxl"},
    {"misc.kvd", "./misc.gxl"},
};

constexpr const char* EGA_EXTENSION = ".gxl";

// The path with its extension swapped, kept for the rest of the run (a path asked for again
// gets the same text).
const char* by_extension(const char* vga_path) {
  static std::deque<std::string> made;
  std::string path = vga_path;
  const size_t name_start = path.find_last_of("/\\") == std::string::npos
                                ? 0
                                : path.find_last_of("/\\") + 1;
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && dot >= name_start) path.erase(dot);
  path += EGA_EXTENSION;
  for (const std::string& known : made) {
    if (known == path) return known.c_str();
  }
  return made.emplace_back(std::move(path)).c_str();
}

}  // namespace

std::span<const LibraryName> library_names() { return LIBRARY_NAMES; }

const char* library_file(const char* vga_path) {
  if (!ega() || vga_path == nullptr) return vga_path;
  for (const LibraryName& row : LIBRARY_NAMES) {
    if (std::strcmp(row.vga_path, vga_path) == 0) return row.ega_path;
  }
  return by_extension(vga_path);
}

}  // namespace game
