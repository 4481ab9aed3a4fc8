// Spoken lines for the scenes' voices: the speech synthesiser (espeak-ng) speaks a fixed line
// while the generator runs, and the recording is brought to the speaker: 8286 Hz, silences
// trimmed, the low end the speaker cannot play taken out, pressed up so it carries. The same
// line and settings give the same recording. Without the synthesiser a voice-like babble of
// vowels through formant filters stands in.
#pragma once

#include <string>

#include "data/gen/sound.h"

namespace voices {

struct Voice {
  const char* line;
  int pitch = 40;          // the synthesiser's pitch 0..99
  int words_a_minute = 140;
  double max_seconds = 7.6;  // the sound file must stay under 65535 bytes
  uint64_t babble_seed = 1;
};

datagen::Wave spoken(const Voice& voice);

}  // namespace voices
