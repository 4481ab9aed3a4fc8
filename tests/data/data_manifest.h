// Every library, picture and sound file the programs built so far load, with the sizes their
// drawing code states or implies. Each program's issue adds its rows here.
#pragma once

#include <ostream>
#include <string>
#include <vector>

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

// Test names instead of byte dumps.
inline void PrintTo(const Library& l, std::ostream* os) { *os << l.file; }
inline void PrintTo(const Sound& s, std::ostream* os) { *os << s.name; }

const std::vector<Library>& libraries();
const std::vector<Sound>& sounds();
const std::vector<ProgramSamples>& program_samples();

}  // namespace manifest
