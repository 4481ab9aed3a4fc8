// The speaker: timer channel 2 in mode 0 gated onto the cone. Each pulse width written during a
// driver tick becomes that tick's level, the number of its 72 clocks the output is high.
#include <algorithm>

#include "platform/machine/internal.h"
#include "platform/machine/machine.h"

namespace pc {

void speaker_pulse(MachineState& m, uint64_t at_clock, uint16_t pulse_clocks) {
  uint64_t slot = at_clock / SPEAKER_SLOT_CLOCKS;
  // A count of 0 is 65536 in mode 0: low for the whole tick, like any count beyond it.
  uint32_t low = pulse_clocks == 0 ? SPEAKER_SLOT_CLOCKS : std::min<uint32_t>(pulse_clocks, SPEAKER_SLOT_CLOCKS);
  uint32_t level = SPEAKER_SLOT_CLOCKS - low;
  uint32_t entry = (static_cast<uint32_t>(slot & 0xFFFFFF) << 8) | level;
  m.speaker_ring[slot & (SPEAKER_RING_SIZE - 1)].store(entry, std::memory_order_release);
  m.speaker_last_slot.store(slot, std::memory_order_release);
}

}  // namespace pc
