// The player's settings of the window, the keyboard and the sound card, from the environment:
//   KVD_SCALE            sharp (default) | nearest | linear
//   KVD_TYPEMATIC_DELAY  milliseconds before a held key repeats (500)
//   KVD_TYPEMATIC_RATE   repeats a second (10.9)
//   KVD_SPEAKER_FILTER   on (default) | off: the small speaker's response
//   KVD_AUDIO_BUFFER_MS  the sound card's buffer, 2..50 milliseconds (10)
#pragma once

namespace pc::sdl {

// sharp: the picture is blown up by whole pixels (nearest) and the rest of the way to the
// window's 4:3 area smoothly, so pixels stay square-edged at any window size.
enum class ScaleMode { SHARP, NEAREST, LINEAR };

struct FrontendSettings {
  ScaleMode scale = ScaleMode::SHARP;
  double typematic_delay_ms = 500;
  double typematic_rate = 10.9;
  bool speaker_filter = true;
  int audio_buffer_ms = 10;
};

FrontendSettings read_frontend_settings();

}  // namespace pc::sdl
