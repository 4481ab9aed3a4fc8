// The sound card: the speaker stream played through an SDL audio device at 48 kHz.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/frontend/sdl/speaker_stream.h"

namespace pc::audio {

constexpr int CARD_RATE_HZ = 48000;
// How far behind machine time the stream is read beyond one buffer: the timer thread writes
// its slots a millisecond or two late, several on a busy host, and the interpolation kernel
// looks a millisecond ahead.
constexpr double READ_MARGIN_MS = 10.0;

// For measurements: a function that sees every buffer handed to SDL, with the machine time at
// which SDL asked for it.
struct SpeakerTap {
  void (*buffer)(void* user, const float* frames, int count, uint64_t at_clock);
  void* user;
};
void set_speaker_tap(const SpeakerTap* tap);

struct SoundCardInfo {
  bool open = false;
  int rate_hz = 0;
  int buffer_frames = 0;
  double read_latency_ms = 0;  // machine time to the first frame of a buffer
  SpeakerStreamStats stream;
};
// The open sound card's figures (open is false when there is none).
SoundCardInfo sound_card_info();

class SoundCard {
 public:
  SoundCard() = default;
  SoundCard(const SoundCard&) = delete;
  SoundCard& operator=(const SoundCard&) = delete;
  ~SoundCard();

  // Start playing the ring on the default device (SDL's audio subsystem is initialised by the
  // caller). False when no device opens: the game then runs without sound.
  bool open(const std::atomic<uint32_t>* ring, int buffer_ms, bool filter);
  void close();

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerStream> stream_;
};

}  // namespace pc::audio
