// libFuzzer target: an arbitrary sound file loaded whole by the services and played to its end
// by the sound driver's tick handler. Besides the sanitizers' findings it traps when the driver
// fetches past the sample's block (the block after it holds loud bytes that would play on) or
// is not idle again once every byte of the block could have been played.
#include <cstring>

#include "common/services.h"
#include "common/sound_driver.h"
#include "fuzz_machine.h"
#include "platform/dos/memory.h"

namespace {

constexpr size_t MAX_FILE = 8192;  // a sound of the game is a few kilobytes
constexpr uint32_t AFTER_BYTES = 4096;
constexpr uint8_t LOUD = 40;  // a pulse width, never the end byte

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_machine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MAX_FILE) return 0;
  fuzz::write_file("sample.snd", data, size);
  uint8_t* sample = svc::load_whole_file("sample.snd");
  fuzz::require(dos::far_block_size(sample) == size + 1);
  fuzz::require(sample[size] == 0 && (size == 0 || std::memcmp(sample, data, size) == 0));
  uint8_t* after = dos::far_alloc(AFTER_BYTES);
  fuzz::require(after != nullptr);
  std::memset(after, LOUD, AFTER_BYTES);

  // Every data byte is held its ticks (0: 256); the fetch of the end byte takes one tick more.
  const uint32_t hold = size > snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET && data[snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET]
                            ? data[snd::SAMPLE_TICKS_PER_SAMPLE_OFFSET]
                            : 256;
  const uint64_t data_bytes = size + 1 > snd::SAMPLE_HEADER_SIZE ? size + 1 - snd::SAMPLE_HEADER_SIZE : 0;
  const uint64_t most_ticks = (data_bytes + 1) * hold + 1;
  snd::BusyByte* busy = snd::start_sample_async(sample);
  uint64_t ticks = 0;
  while (busy->load()) {
    snd::async_tick_handler();
    fuzz::require(++ticks <= most_ticks);
  }
  dos::far_free(after);
  dos::far_free(sample);
  return 0;
}
