/*
 * Turns a line of text into a finished wave, by one of two routes. The spoken route hands the line
 * to an outside program through a scratch directory and reads back the WAV it writes; if any step
 * there fails or yields no samples, seeded babble replaces it. Both routes then share the same
 * shaping, length cap and levelling, so callers get a wave either way.
 */
#include "data/sounds/title/spoken.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/gen/rng.h"
#include "data/gen/wav.h"

extern char** environ;

namespace voices {
namespace {

using namespace datagen;

constexpr double VOICE_DRIVE = 4.0;  // the pressing of the voice for the speaker

// Runs the speech synthesiser with its arguments, no shell between, its output discarded; true
// when it ran and succeeded.
bool run_synthesiser(const std::vector<std::string>& words) {
  // The pointers borrow from words, which must stay alive and unchanged until the spawn; the
  // closing null marks the end of the list.
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  if (!started) return false;
  int status = 0;
  // A signal can interrupt the wait, so only EINTR retries.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The synthesiser's recording of the line in a scratch file, or false when it is not there.
bool speak(const Voice& voice, Wave& out) {
  char dir[] = "/tmp/kvd-voice-XXXXXX";
  if (!mkdtemp(dir)) return false;
  const std::string text = std::string(dir) + "/line.txt", wav = std::string(dir) + "/line.wav";
  if (std::FILE* f = std::fopen(text.c_str(), "w")) {
    std::fputs(voice.line, f);
    std::fclose(f);
  }
  const bool ok = run_synthesiser({"espeak-ng", "-v", "en-gb", "-p", std::to_string(voice.pitch), "-s",
                                   std::to_string(voice.words_a_minute), "-g", "2", "-w", wav, "-f", text}) &&
                  read_wav(wav, out);
  // Cleanup runs on failure too, and the files go first because rmdir removes only an empty
  // directory.
  std::remove(text.c_str());
  std::remove(wav.c_str());
  rmdir(dir);
  return ok && !out.s.empty();
}

// Centre frequencies for babble's two resonators; its random index 0..5 must match the six rows.
constexpr double VOWELS[][2] = {{730, 1090}, {530, 1840}, {300, 2250}, {570, 850}, {440, 1020}, {660, 1700}};

Wave babble(const Voice& voice) {
  Rng rng(voice.babble_seed);
  Wave w;
  // Pitch 32 gives a base of 122 Hz; the sixth word sits 15 lower, at 107 give or take 6.
  const double base = 90 + voice.pitch;
  for (int word = 0; word < 6; ++word) {
    for (int s = rng.range(1, 3); s > 0; --s) {
      Noise burst(rng.next());
      w = join(w, synth(0.04, [&](double t) { return 0.5 * burst.low(3000) * decay(t, 0.015); }));
      const auto& v = VOWELS[rng.range(0, 5)];
      Osc glottis;
      Resonator f1, f2;
      const double length = rng.uniform(0.12, 0.22), pitch = base - word * 3 + rng.uniform(-6, 6);
      w = join(w, synth(length, [&](double t) {
        const double src = glottis.saw(pitch);
        return (f1.run(src, v[0], 90) * 4 + f2.run(src, v[1], 120) * 2.5) * attack_release(t, 0.02, length, 0.04);
      }));
    }
    w = join(w, synth(0.12, [](double) { return 0.0; }));
  }
  return w;
}

}  // namespace

Wave spoken(const Voice& voice) {
  Wave w;
  if (speak(voice, w)) w = trim_silences(resample(w, sample_rate(TICKS_8286_HZ)));
  else w = babble(voice);
  w = speech_for_speaker(w, VOICE_DRIVE);
  // The cap counts samples at the wave's current rate: 6.5 s at 8286 Hz keeps about 53,859.
  // Levelling follows the cut, so it works on what remains.
  const size_t limit = static_cast<size_t>(voice.max_seconds * w.rate);
  if (w.s.size() > limit) w.s.resize(limit);
  normalise(w);
  return w;
}

}  // namespace voices
