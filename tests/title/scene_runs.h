// What the scene tests share: a scratch copy of the game whose sounds are replaced by marker
// sounds (one steady pulse width each, so the speaker capture tells which played, in what order
// and how often), a run of a scene under the scene caller (which reports the machine time the
// scene took and the keys it left waiting), and the capture read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "format/image_library_reader.h"
#include "tests/support/test_support.h"

namespace scenetest {

constexpr int HEADER_SIZE = 32, TICKS_OFFSET = 5;
constexpr int TICKS_PER_BYTE = 2;
constexpr double FRAMES_PER_SECOND = 16572.0;  // the capture: one frame per driver tick
// The capture writes a tick whose output is high L of 72 clocks as (2L - 72) * 24000 / 72.
inline int16_t capture_value(int pulse) { return static_cast<int16_t>((2 * (72 - pulse) - 72) * 24000 / 72); }

struct Marker {
  std::string name;
  int pulse;          // never 36, which would be the silent middle
  int bytes = 200;    // its length: each byte held 2 driver ticks, one capture frame each
  int frames() const { return TICKS_PER_BYTE * bytes; }
};

inline std::vector<uint8_t> marker_file(const Marker& m) {
  std::vector<uint8_t> f(HEADER_SIZE + m.bytes + 1, 0);
  f[TICKS_OFFSET] = TICKS_PER_BYTE;
  for (int i = 0; i < m.bytes; ++i) f[HEADER_SIZE + i] = static_cast<uint8_t>(m.pulse);
  return f;
}

// The sounds heard, in order, each with the times it played back to back.
struct Heard {
  std::string name;
  int times;
  double first_seconds;  // where its first play begins in the capture
  double last_end_seconds;  // where its last play ends
};

inline std::vector<Heard> heard(const testkit::Wav& wav, const std::vector<Marker>& markers) {
  std::vector<Heard> out;
  size_t i = 0;
  while (i < wav.samples.size()) {
    const int16_t v = wav.samples[i];
    size_t j = i;
    while (j < wav.samples.size() && wav.samples[j] == v) ++j;
    if (v != 0) {
      std::string name = "?";
      int frames = 1;
      for (const Marker& m : markers)
        if (std::abs(capture_value(m.pulse) - v) <= 2) {
          name = m.name;
          frames = m.frames();
        }
      // A few ticks at a sound's edges can carry the level before it; they are no sound.
      if (name == "?" && j - i < 16) {
        i = j;
        continue;
      }
      const int times = static_cast<int>(std::lround(static_cast<double>(j - i) / frames));
      if (!out.empty() && out.back().name == name) {
        out.back().times += times;
        out.back().last_end_seconds = j / FRAMES_PER_SECOND;
      } else {
        out.push_back({name, times, i / FRAMES_PER_SECOND, j / FRAMES_PER_SECOND});
      }
    }
    i = j;
  }
  return out;
}

inline std::string describe(const std::vector<Heard>& h) {
  std::ostringstream s;
  for (const Heard& x : h) s << x.name << " x" << x.times << ", ";
  return s.str();
}

// Every play of the named sound, wherever it stands.
inline int count_of(const std::vector<Heard>& h, const std::string& name) {
  int n = 0;
  for (const Heard& x : h) n += x.name == name ? x.times : 0;
  return n;
}

struct SceneRun {
  testkit::ScratchDir dir;
  testkit::ScratchDir capture;
  testkit::RunResult result;
  testkit::Wav wav;
  std::vector<uint16_t> keys_left;  // key words still waiting when the scene had ended
  double machine_seconds = 0;       // the scene's time on the machine's clock
  std::string screen;               // the text screen's rows that are not blank, "<row> <text>"

  // The whole game, with the named sounds replaced by markers.
  explicit SceneRun(const std::vector<Marker>& markers) {
    testkit::copy_game(dir.path());
    for (const Marker& m : markers) testkit::write_file(dir.file(m.name), marker_file(m));
  }

  void run(const std::string& program, const std::string& keys, const std::vector<std::string>& args = {}) {
    std::filesystem::copy_file(SCENE_CALLER, dir.file("scene_caller"),
                               std::filesystem::copy_options::overwrite_existing);
    testkit::RunOptions options;
    options.directory = dir.path();
    options.args = {program};
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.keys = keys;
    options.capture_dir = capture.path();
    result = testkit::run_program("scene_caller", options);
    testkit::read_wav(capture.file("speaker.wav"), wav);
    std::istringstream out(result.output);
    std::string word;
    while (out >> word) {
      if (word == "took") {
        unsigned long long ns = 0;
        out >> ns;
        machine_seconds = ns / 1e9;
      } else if (word == "screen") {
        std::string row;
        std::getline(out, row);
        screen += row + "\n";
      } else if (word == "key") {
        std::string hex;
        out >> hex;
        keys_left.push_back(static_cast<uint16_t>(std::stoul(hex, nullptr, 16)));
      }
    }
  }

  bool picture(const std::string& name, testkit::Image& out) const { return testkit::read_png(capture.file(name), out); }
};

// Pixels of the capture's rectangle at (x, y) that do not show the library picture there: a
// capture colour must be the picture's palette colour brought to the 6 bits of the colour
// registers and back (each channel within 4 of it). -1 when the picture cannot be read.
inline long picture_mismatches(const testkit::Image& shot, const std::string& library_path,
                               const std::string& image, int x = 0, int y = 0) {
  std::vector<uint8_t> pcx;
  imagelib::Picture p;
  if (imagelib::read_library_entry(library_path, image, pcx) != imagelib::KIT_OK || !imagelib::decode_pcx(pcx, p))
    return -1;
  if (shot.width != 320 || shot.height != 200) return -1;
  long bad = 0;
  for (int py = 0; py < p.height; ++py)
    for (int px = 0; px < p.width; ++px) {
      const int sx = x + px, sy = y + py;
      if (sx < 0 || sy < 0 || sx >= 320 || sy >= 200) continue;
      const uint32_t c = shot.pixels[sy * 320 + sx];
      const uint8_t* e = &p.palette[p.pixels[py * p.width + px] * 3];
      const int dr = static_cast<int>((c >> 16) & 0xFF) - e[0], dg = static_cast<int>((c >> 8) & 0xFF) - e[1],
                db = static_cast<int>(c & 0xFF) - e[2];
      if (std::abs(dr) > 4 || std::abs(dg) > 4 || std::abs(db) > 4) ++bad;
    }
  return bad;
}

// A key script line that takes a snap at machine time t.
inline std::string snap_at(double t, const std::string& name) {
  char line[64];
  std::snprintf(line, sizeof line, "%.3f snap %s\n", t, name.c_str());
  return line;
}

}  // namespace scenetest
