// Recordings made at build time (the speech synthesiser's WAV files): read 16-bit PCM, mix it
// to mono and bring it to a sound file's rate through a windowed-sinc low-pass resampler.
#pragma once

#include <string>

#include "data/gen/sound.h"

namespace datagen {

// False when the file cannot be read or is not 16-bit PCM.
bool read_wav(const std::string& path, Wave& out);

// The wave at `rate`, low-passed below 0.45 of the lower of the two rates.
Wave resample(const Wave& in, double rate);

}  // namespace datagen
