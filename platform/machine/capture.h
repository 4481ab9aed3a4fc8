// Captures of a headless run (KVD_CAPTURE=<dir>): PNG pictures of the screen (with the text
// screen as text beside each one taken in text mode), a WAV of everything the speaker played at
// the driver's tick rate, and programs.txt, the list of the chain's programs.
//
// programs.txt has one line a program start and one a program end, each beginning with the
// machine time in seconds (three decimals):
//   <seconds> start <file> [<argument> ...]
//   <seconds> end <file> <exit status>
//   <seconds> end <file> not started       (a spawn that failed)
// The creator writes its own lines; a program's spawns are written by the program that spawns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace pc {

// Capture the screen as it is now into <capture dir>/<name>.png, and in text mode the text
// screen into <name>.txt (no-op without a capture dir). The graphics modes (13h, 0Dh) give
// 320 x 200 pictures and no text.
void capture_snap(const std::string& name);

// The 80 x 25 text screen as 25 lines of UTF-8 text, each with its trailing blanks left out.
std::string text_screen_lines(const MachineState& m);
bool write_text_screen(const std::string& path, const MachineState& m);

// programs.txt: emptied at the machine's start, then a line at each program's start and end.
void capture_programs_start();
void capture_program_started(const std::string& file, const std::vector<std::string>& args);
void capture_program_ended(const std::string& file, int status);
void capture_program_not_started(const std::string& file);
// Start <capture dir>/speaker.wav at the present moment (the creator, at the machine's start).
void capture_start();
// Append the speaker stream up to the present to speaker.wav; without force only once a good
// piece has gathered.
void capture_speaker_flush(bool force = false);
// The good piece: about a quarter of a second of the stream.
constexpr uint64_t CAPTURE_FLUSH_SLOTS = 4096;
// Whether capture_speaker_flush() without force may write anything yet: a capture runs and a good
// piece has gathered up to the newer of the moment delivered and the present. Cheap enough for
// the clock's every step.
inline bool capture_speaker_flush_due(const MachineState& m, uint64_t now_clocks) {
  const uint64_t newest = std::max(m.processed_until, now_clocks) / SPEAKER_SLOT_CLOCKS;
  return m.capture_dir[0] && newest > m.capture_slot &&
         newest - m.capture_slot >= CAPTURE_FLUSH_SLOTS;
}
// Fix the WAV header's sizes (the creator, at the machine's end).
void capture_finish();

constexpr int SPEAKER_WAV_RATE = 16572;  // one WAV frame per 72-clock slot

}  // namespace pc
