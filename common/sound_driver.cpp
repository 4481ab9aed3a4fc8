// The sound driver against the emulated timer, interrupt controller, speaker gate and vector 08h.
//
// Every write to a timer or interrupt-controller port is followed on the original by a short
// I/O delay (three short jumps) so the slow chips can settle; the emulated chips take a write at
// once, so the delay is left out.
#include "common/sound_driver.h"

#include "platform/dos/memory.h"
#include "platform/machine/pc.h"

namespace snd {
namespace {

constexpr uint16_t PORT_PIC_COMMAND = 0x20;
constexpr uint16_t PORT_PIC_MASK = 0x21;
constexpr uint16_t PORT_TIMER0_DATA = 0x40;
constexpr uint16_t PORT_TIMER2_DATA = 0x42;
constexpr uint16_t PORT_TIMER_CONTROL = 0x43;
constexpr uint16_t PORT_SPEAKER = 0x61;

constexpr uint8_t PIC_END_OF_INTERRUPT = 0x20;
constexpr uint8_t PIC_PASS_ALL = 0x00;
constexpr uint8_t TIMER0_RATE_GENERATOR = 0x34;  // channel 0, low then high byte, mode 2, binary
constexpr uint8_t TIMER2_ONE_SHOT_LOW = 0x90;    // channel 2, low byte only, mode 0, binary
constexpr uint8_t TIMER_VECTOR = 0x08;

struct TickState {
  uint8_t current_pulse;        // written to channel 2 on every tick
  uint8_t ticks_left;           // 8 bits: from 0 the decrement wraps to 255
  const uint8_t* data_position; // the next data byte
  uint8_t reload_ticks;         // the sound's ticks per sample
  // The end of the far block the sample lives in (nullptr when it lives in none): the bytes
  // from there on read as the end byte, so a sample cut short cannot play on into the memory
  // behind its block.
  const uint8_t* data_end;
};

// The driver's state lives here, in the module, where the handler finds it without any help of
// the program it interrupts.
BusyByte busy_byte{0};
TickState tick_state{};
uint32_t saved_timer_vector = 0;

uint8_t sample_byte(const uint8_t* at) {
  if (tick_state.data_end && at >= tick_state.data_end) return SAMPLE_END_BYTE;
  return *at;
}

void set_timer_for_samples() {
  pc::out_port(PORT_TIMER_CONTROL, TIMER0_RATE_GENERATOR);
  pc::out_port(PORT_TIMER0_DATA, SAMPLE_TIMER_DIVISOR & 0xFF);
  pc::out_port(PORT_TIMER0_DATA, SAMPLE_TIMER_DIVISOR >> 8);
  pc::out_port(PORT_TIMER_CONTROL, TIMER2_ONE_SHOT_LOW);
}

void set_timer_60hz() {
  pc::out_port(PORT_TIMER_CONTROL, TIMER0_RATE_GENERATOR);
  pc::out_port(PORT_TIMER0_DATA, TIMER_60HZ_DIVISOR & 0xFF);
  pc::out_port(PORT_TIMER0_DATA, TIMER_60HZ_DIVISOR >> 8);
}

void restore_timer_vector() { pc::set_vector(TIMER_VECTOR, saved_timer_vector); }

}  // namespace

BusyByte* start_sample_async(const uint8_t* sample) {
  const uint8_t* block = dos::far_block_containing(sample);
  tick_state.data_end = block ? block + dos::far_block_size(block) : nullptr;
  tick_state.data_position = sample + SAMPLE_HEADER_SIZE;
  tick_state.current_pulse = IDLE_PULSE;
  tick_state.reload_ticks = sample_byte(sample + SAMPLE_TICKS_PER_SAMPLE_OFFSET);
  tick_state.ticks_left = tick_state.reload_ticks;

  pc::disable_interrupts();
  set_timer_for_samples();
  saved_timer_vector = pc::get_vector(TIMER_VECTOR);
  pc::set_vector(TIMER_VECTOR, pc::handler_address(&async_tick_handler));
  pc::out_port(PORT_PIC_MASK, SAMPLE_PIC_MASK);
  pc::out_port(PORT_SPEAKER, pc::in_port(PORT_SPEAKER) | SPEAKER_GATE_BITS);
  // The busy byte must read 1 before the first tick is handled. On the original the first tick
  // comes 60 microseconds after the timer is set, long after the next instruction; a host
  // thread can be held up for longer, so the byte is set while the tick is still held back.
  busy_byte.store(1);
  pc::enable_interrupts();
  return &busy_byte;
}

void async_tick_handler() {
  pc::out_port(PORT_TIMER2_DATA, tick_state.current_pulse);
  --tick_state.ticks_left;
  if (tick_state.ticks_left != 0) {
    pc::out_port(PORT_PIC_COMMAND, PIC_END_OF_INTERRUPT);
    return;
  }
  tick_state.current_pulse = sample_byte(tick_state.data_position);
  ++tick_state.data_position;
  tick_state.ticks_left = tick_state.reload_ticks;
  if (tick_state.current_pulse != SAMPLE_END_BYTE) {
    pc::out_port(PORT_PIC_COMMAND, PIC_END_OF_INTERRUPT);
    return;
  }
  // The end of the sound: give the timer interrupt back, leave the timer at 60 Hz with every
  // interrupt line open (the mask found before the sound is not restored), silence the speaker.
  pc::out_port(PORT_PIC_COMMAND, PIC_END_OF_INTERRUPT);
  pc::disable_interrupts();
  restore_timer_vector();
  set_timer_60hz();
  pc::enable_interrupts();
  pc::out_port(PORT_PIC_MASK, PIC_PASS_ALL);
  pc::out_port(PORT_SPEAKER, pc::in_port(PORT_SPEAKER) & static_cast<uint8_t>(~SPEAKER_GATE_BITS));
  busy_byte.store(0);
}

}  // namespace snd
