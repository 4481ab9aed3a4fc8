// The SDL audio device and its callback.
#include "platform/frontend/sdl/sound_card.h"

#include <cstdio>
#include <mutex>

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace pc::audio {
namespace {

// Atomic because the audio callback reads it while another thread may set it; null means no tap.
std::atomic<const SpeakerTap*> g_tap{nullptr};

// The card that is open, for its figures.
std::mutex g_info_lock;
SoundCard* g_open_card = nullptr;
SoundCardInfo g_info;
SpeakerStream* g_info_stream = nullptr;

}  // namespace

void set_speaker_tap(const SpeakerTap* tap) { g_tap.store(tap); }

SoundCardInfo sound_card_info() {
  std::lock_guard<std::mutex> guard(g_info_lock);
  SoundCardInfo info = g_info;
  // Holding the lock keeps close() from freeing the stream during this read; the counters
  // themselves are atomic, so the callback needs no lock.
  if (g_info_stream) info.stream = g_info_stream->stats();
  return info;
}

SoundCard::~SoundCard() { close(); }

bool SoundCard::open(const std::atomic<uint32_t>* ring, int buffer_ms, bool filter) {
  SDL_AudioSpec want{}, have{};
  want.freq = CARD_RATE_HZ;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  // Multiplying first keeps the division exact enough: 20 ms gives 960 frames. The result must fit
  // 16 bits, so buffer_ms may be at most 1365.
  want.samples = static_cast<Uint16>(CARD_RATE_HZ * buffer_ms / 1000);
  want.callback = &SoundCard::callback;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "kvd: no sound (%s)\n", SDL_GetError());
    return false;
  }
  // With 960 frames at 48000 Hz this is 20 + 10 = 30 ms.
  double latency_ms = have.samples * 1000.0 / have.freq + READ_MARGIN_MS;
  uint64_t latency_clocks = static_cast<uint64_t>(latency_ms * PIT_CLOCK_HZ / 1000);
  stream_ = std::make_unique<SpeakerStream>(ring, have.freq, latency_clocks, filter);
  {
    std::lock_guard<std::mutex> guard(g_info_lock);
    g_open_card = this;
    g_info = SoundCardInfo{true, have.freq, have.samples, latency_ms, {}};
    g_info_stream = stream_.get();
  }
  // SDL opens the device paused; it starts only now because the callback uses stream_ at once.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundCard::close() {
  // Makes a repeated close harmless, including the destructor's after an explicit one.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback to finish
  device_ = 0;
  {
    std::lock_guard<std::mutex> guard(g_info_lock);
    // A card opened later keeps its own figures when an earlier one closes.
    if (g_open_card == this) {
      g_open_card = nullptr;
      g_info = SoundCardInfo{};
      g_info_stream = nullptr;
    }
  }
  stream_.reset();
}

void SoundCard::callback(void* self, Uint8* bytes, int length) {
  auto* card = static_cast<SoundCard*>(self);
  auto* frames = reinterpret_cast<float*>(bytes);
  int count = length / static_cast<int>(sizeof(float));
  uint64_t now = clock_now();
  card->stream_->fill(frames, count, now);
  // Loaded once, so the null test and the call see the same tap.
  if (const SpeakerTap* tap = g_tap.load()) tap->buffer(tap->user, frames, count, now);
}

}  // namespace pc::audio
