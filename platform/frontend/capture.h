// Captures of a headless run (KVD_CAPTURE=<dir>): PNG pictures of the screen and a WAV of
// everything the speaker played, at the driver's tick rate.
#pragma once

#include <string>

namespace pc {

struct ScreenImage;

bool write_png(const std::string& path, const ScreenImage& image);
// Capture the screen as it is now into <capture dir>/<name>.png (no-op without a capture dir).
void capture_snap(const std::string& name);
// Start <capture dir>/speaker.wav at the present moment (the creator, at the machine's start).
void capture_start();
// Append the speaker stream up to the present to speaker.wav; without force only once a good
// piece has gathered.
void capture_speaker_flush(bool force = false);
// Fix the WAV header's sizes (the creator, at the machine's end).
void capture_finish();

constexpr int SPEAKER_WAV_RATE = 16572;  // one WAV frame per 72-clock slot

}  // namespace pc
