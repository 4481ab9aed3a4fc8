/*
 * Gathers the rows that separate rows files register during static initialisation and turns them
 * into the lists the data tests run over. Registration stores just a name and a builder; the first
 * query runs the builders in name order and keeps the result, so rows must be registered before
 * it. Libraries named by several rows files are folded into one, while sounds and program samples
 * are simply joined.
 */
#include "tests/data/data_manifest.h"

#include <algorithm>
#include <map>

namespace manifest {
namespace {

struct Registered {
  std::string name;
  RowsBuilder build;
};
// A function-local static exists from its first use, so register_rows works from another file's
// static initialiser whatever order the linker gives them.
std::vector<Registered>& registered() {
  static std::vector<Registered> list;
  return list;
}

// Every rows file's rows, in the order of their names (not the link order).
const std::vector<Rows>& all_rows() {
  static const std::vector<Rows> rows = [] {
    std::vector<Registered> list = registered();
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.name < b.name; });
    std::vector<Rows> out;
    for (const Registered& r : list) out.push_back(r.build());
    return out;
  }();
  return rows;
}

struct Merged {
  std::vector<Library> libraries;
  std::vector<std::string> conflicts;
};

const Merged& merged() {
  static const Merged m = [] {
    Merged out;
    std::map<std::string, size_t> at;
    for (const Rows& rows : all_rows())
      for (const Library& lib : rows.libraries) {
        // The map holds a position in out.libraries, not a pointer, because push_back may move the
        // rows.
        const auto [it, fresh] = at.try_emplace(lib.file, out.libraries.size());
        if (fresh) {
          out.libraries.push_back(lib);
          continue;
        }
        Library& row = out.libraries[it->second];
        // A disagreeing file still contributes its pictures; the library is recorded once per
        // disagreement.
        if (row.family != lib.family) out.conflicts.push_back(lib.file);
        row.pictures.insert(row.pictures.end(), lib.pictures.begin(), lib.pictures.end());
      }
    return out;
  }();
  return m;
}

}  // namespace

// The returned count gives KVD_DATA_ROWS a value to initialise its static with, which is what
// makes the call run.
int register_rows(const char* name, RowsBuilder build) {
  registered().push_back({name, build});
  return static_cast<int>(registered().size());
}

// Both ends are included: "dor", 1, 3 with suffix "bd" gives dor1bd.pcx, dor2bd.pcx and
// dor3bd.pcx; a first above last gives an empty list.
std::vector<Picture> numbered(const std::string& prefix, int first, int last, Use use,
                              const std::string& suffix) {
  std::vector<Picture> out;
  for (int n = first; n <= last; ++n) out.push_back({prefix + std::to_string(n) + suffix + ".pcx", use});
  return out;
}

std::vector<Picture> operator+(std::vector<Picture> a, const std::vector<Picture>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Library>& libraries() { return merged().libraries; }
const std::vector<std::string>& family_conflicts() { return merged().conflicts; }

const std::vector<Sound>& sounds() {
  static const std::vector<Sound> list = [] {
    std::vector<Sound> out;
    for (const Rows& rows : all_rows()) out.insert(out.end(), rows.sounds.begin(), rows.sounds.end());
    return out;
  }();
  return list;
}

const std::vector<ProgramSamples>& program_samples() {
  static const std::vector<ProgramSamples> list = [] {
    std::vector<ProgramSamples> out;
    for (const Rows& rows : all_rows())
      for (engine::LevelProgram program : rows.level_programs) {
        const engine::LevelProgramInfo& info = engine::level_program_info(program);
        ProgramSamples p{info.file_name, {}};
        p.samples.assign(info.samples, info.samples + info.sample_count);
        out.push_back(std::move(p));
      }
    return out;
  }();
  return list;
}

}  // namespace manifest
