// Every library, picture and sound file the programs load, with the sizes their
// drawing code states or implies. The rows come in one file per program or family
// (tests/data/rows/<program>.cpp), each registered with KVD_DATA_ROWS, so a new program adds
// its own rows file and edits no other. A library several programs fill (msgs.kvd, endmsg.kvd)
// gets its pictures from each; a level program's samples come from the engine's table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/level_programs.h"

namespace manifest {

enum class Use {
  SCREEN,  // loaded into a 320 x 200 buffer or shown whole: exactly 320 x 200
  SHOWN,   // shown straight to the screen, opaque
  SPRITE,  // drawn keyed by its pixel (1, 0)
};

struct Picture {
  std::string name;
  Use use;
  int max_width = 0, max_height = 0;  // where the screen layout leaves only so much room (0: free)
  bool own_palette = false;  // in a family's library, but shown with a palette of its own
};

enum class Family {
  LEVEL,  // shown under a level's stage palette: shares its common part
  OWN,    // brings its own palette
};

struct Library {
  std::string file;
  Family family;
  std::vector<Picture> pictures;
};

struct Sound {
  std::string name;
  double max_seconds;  // short where the game waits for it
};

struct ProgramSamples {
  std::string program;
  std::vector<std::string> samples;  // loaded together at its start
};

// What one rows file adds: libraries (or its pictures of a shared one), sounds, and the level
// programs whose samples must all be there.
struct Rows {
  std::vector<Library> libraries;
  std::vector<Sound> sounds;
  std::vector<engine::LevelProgram> level_programs;
};
using RowsBuilder = Rows (*)();
int register_rows(const char* name, RowsBuilder build);

// Test names instead of byte dumps.
inline void PrintTo(const Library& l, std::ostream* os) { *os << l.file; }
inline void PrintTo(const Sound& s, std::ostream* os) { *os << s.name; }

// Every rows file's, in the order of their names; the pictures of one library from several
// files merged into one row (the first file's family holds; `family_conflicts` names the rest).
const std::vector<Library>& libraries();
const std::vector<std::string>& family_conflicts();
const std::vector<Sound>& sounds();
// The samples of each level program a rows file names, from engine::level_program_info.
const std::vector<ProgramSamples>& program_samples();

// Helpers for the rows files.
// prefix + first..last + ".pcx" (+ suffix before the extension, as "dor" n "bd.pcx").
std::vector<Picture> numbered(const std::string& prefix, int first, int last, Use use,
                              const std::string& suffix = "");
std::vector<Picture> operator+(std::vector<Picture> a, const std::vector<Picture>& b);

constexpr int ICON_MAX_W = 22, ICON_MAX_H = 12;      // icons 22 apart across, 12 down
constexpr int POD_MAX_W = 18, POD_MAX_H = 23;        // the right column ends at x 319; rows 23 apart
constexpr int PANEL_MAX_W = 165, PANEL_MAX_H = 25;   // from (137, 175): clear of the right pods

}  // namespace manifest

#define KVD_DATA_CONCAT2(a, b) a##b
#define KVD_DATA_CONCAT(a, b) KVD_DATA_CONCAT2(a, b)
// Registers a rows file's rows under its name ("level", "quesdale").
#define KVD_DATA_ROWS(name, fn) \
  static const int KVD_DATA_CONCAT(kvd_data_rows_, __LINE__) = ::manifest::register_rows(name, fn)
