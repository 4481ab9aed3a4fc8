// Reading the frontend's settings.
#include "platform/frontend/sdl/frontend_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/machine/internal.h"

namespace pc::sdl {
namespace {

constexpr int MIN_AUDIO_BUFFER_MS = 2;
constexpr int MAX_AUDIO_BUFFER_MS = 50;

// A variable set to an empty string counts as unset, so it keeps the default without a warning.
const char* variable(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

void warn(const char* name, const char* value) {
  std::fprintf(stderr, "kvd: %s=%s is not understood; using the default\n", name, value);
}

}  // namespace

// Starts from the struct's defaults and overwrites a field only with a value it understands; a
// rejected one is reported and the default stays. Words are matched exactly, so "Sharp" is
// refused.
FrontendSettings read_frontend_settings() {
  FrontendSettings s;
  if (const char* v = variable("KVD_SCALE")) {
    if (std::strcmp(v, "sharp") == 0) s.scale = ScaleMode::SHARP;
    else if (std::strcmp(v, "nearest") == 0) s.scale = ScaleMode::NEAREST;
    else if (std::strcmp(v, "linear") == 0) s.scale = ScaleMode::LINEAR;
    else warn("KVD_SCALE", v);
  }
  // The typematic figures are the machine's, shared with the key scripts' held keys.
  s.typematic_delay_ms = typematic_delay_ms();
  s.typematic_rate = typematic_rate_per_second();
  if (const char* v = variable("KVD_SPEAKER_FILTER")) {
    if (std::strcmp(v, "on") == 0 || std::strcmp(v, "1") == 0) s.speaker_filter = true;
    else if (std::strcmp(v, "off") == 0 || std::strcmp(v, "0") == 0) s.speaker_filter = false;
    else warn("KVD_SPEAKER_FILTER", v);
  }
  if (const char* v = variable("KVD_AUDIO_BUFFER_MS")) {
    char* end = nullptr;
    long ms = std::strtol(v, &end, 10);
    // The whole text must be a number from 2 to 50: "10ms" fails because parsing stops at the "m",
    // and a number too large for long is clamped by strtol and fails the range check.
    if (end && *end == 0 && ms >= MIN_AUDIO_BUFFER_MS && ms <= MAX_AUDIO_BUFFER_MS) s.audio_buffer_ms = static_cast<int>(ms);
    else warn("KVD_AUDIO_BUFFER_MS", v);
  }
  return s;
}

}  // namespace pc::sdl
