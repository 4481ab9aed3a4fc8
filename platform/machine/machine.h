// The emulated PC that a whole chain of programs shares.
//
// In DOS the screen, the keyboard buffer and the timer outlive each program, so the machine is
// not per process: the first program of a session creates it in a memory-mapped file and every
// program it spawns attaches to it (the file descriptor travels through the environment). The
// structure below is that file's fixed layout. Everything that must survive a program lives
// here; per-process parts (the interrupt lock, the timer thread, the arena) live in the process.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>

#include "platform/machine/ega.h"

namespace pc {

constexpr uint32_t MACHINE_MAGIC = 0x4B56444D;  // "MDVK"
constexpr uint32_t MACHINE_LAYOUT_VERSION = 5;

constexpr uint32_t PIT_CLOCK_HZ = 1193182;      // the 8253's input clock
constexpr uint32_t SYSTEM_TIMER_DIVISOR = 65536; // 18.2065 Hz, what DOS sets at boot
constexpr uint32_t SYSTEM_TIMER_VECTOR = 0xF000FEA5;  // the BIOS's own IRQ0 handler
constexpr uint8_t SYSTEM_PIC_MASK = 0xB8;       // IRQ 0, 1, 2 and 6 passed at boot

constexpr int VGA_WIDTH = 320;
constexpr int VGA_HEIGHT = 200;
constexpr int VGA_SEGMENT_SIZE = 65536;         // segment A000h
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

constexpr uint8_t MODE_TEXT = 0x03;
constexpr uint8_t MODE_VGA = 0x13;
constexpr uint8_t MODE_EGA = 0x0D;  // 320 x 200 in 16 colours, four planes (ega.h)

// The modes the screen shows as pixels (the others are the text screen).
constexpr bool is_graphics_mode(uint8_t mode) { return mode == MODE_VGA || mode == MODE_EGA; }

constexpr int KEY_BUFFER_SLOTS = 16;  // a ring of 16 words holds 15 keys, as the BIOS's does

// The speaker stream: one entry per 72-clock slot of machine time (the sound driver's tick).
// An entry carries the slot's number in its upper bits so a reader can tell a fresh entry from
// a stale one left by an earlier lap of the ring; a slot nobody wrote is silence.
constexpr uint32_t SPEAKER_SLOT_CLOCKS = 72;
constexpr uint32_t SPEAKER_RING_BITS = 16;       // 65536 slots, about 3.95 s
constexpr uint32_t SPEAKER_RING_SIZE = 1u << SPEAKER_RING_BITS;
constexpr uint8_t SPEAKER_SILENT = 0xFF;         // gate off: the cone rests

// The virtual clock's limit (KVD_TIME_LIMIT seconds of machine time): a headless run that passes
// it ends the chain with this status.
constexpr double DEFAULT_TIME_LIMIT_SECONDS = 3600;
constexpr int TIME_LIMIT_STATUS = 124;

constexpr int SCRIPT_MAX_EVENTS = 8192;
constexpr int SCRIPT_NAME_POOL = 16384;

enum class ClockKind : int32_t { REAL = 0, VIRTUAL = 1 };
enum class VideoKind : int32_t { SDL = 0, NONE = 1 };

enum class ScriptEventKind : uint8_t { KEY = 0, SNAP = 1 };

struct ScriptEvent {
  uint64_t at_clock;     // machine time in PIT clocks
  uint16_t key_word;     // KEY: the BIOS key word to put into the buffer
  uint16_t name_offset;  // SNAP: offset of the capture's name in the name pool
  ScriptEventKind kind;
  uint8_t pad[3];
};

struct MachineState {
  uint32_t magic;
  uint32_t layout_version;
  int32_t creator_pid;
  ClockKind clock_kind;
  VideoKind video_kind;
  std::atomic<int32_t> quit_requested;   // 0, or 1 + the status every program of the chain ends with
  std::atomic<uint32_t> events;          // futex word: bumped on keys, sound ends, quit
  std::atomic<int32_t> chain_depth;      // programs alive in the spawn chain
  std::atomic<uint32_t> next_code_segment;
  int32_t chain_pids[32];                // the programs of the chain, by depth (0: the creator)

  pthread_mutex_t shared_lock;           // keyboard buffer and script bookkeeping (robust)

  // --- Time -------------------------------------------------------------------------------
  int64_t epoch_ns;                      // real clock: CLOCK_MONOTONIC at creation
  std::atomic<uint64_t> virtual_now;     // virtual clock: PIT clocks since creation
  uint64_t processed_until;              // timer interrupts delivered up to this clock
  uint64_t next_irq0_at;                 // when channel 0 next reaches its terminal count
  uint32_t bios_ticks;                   // BIOS time-of-day count (0040:006C)
  uint8_t bios_midnight;                 // day roll-over flag
  uint8_t pad_time[3];
  int64_t time_of_day_base;              // seconds since the epoch at machine creation

  // --- 8253 timer, 8259 interrupt controller, speaker gate, vector 08h ---------------------
  uint32_t ch0_divisor;                  // 1..65536
  uint16_t ch0_latch;                    // value being assembled from low/high byte writes
  uint8_t ch0_access;                    // 1 low only, 2 high only, 3 low then high
  uint8_t ch0_next_high;                 // with access 3: the next write is the high byte
  uint8_t ch0_mode;
  uint8_t ch2_access, ch2_mode, ch2_next_high;
  uint16_t ch2_count;                    // channel 2's count: the pulse width in clocks
  uint8_t pic_mask;                      // port 21h
  uint8_t port61;                        // bit 0 timer 2 gate, bit 1 speaker data
  uint32_t vector08;                     // interrupt vector 08h as segment:offset
  int32_t vector08_owner_pid;            // process whose handler the vector points at, or 0

  // --- Video --------------------------------------------------------------------------------
  uint8_t video_mode;
  uint8_t cursor_col, cursor_row;        // 0-based BIOS cursor of page 0
  uint8_t cursor_start, cursor_end;      // cursor shape, scan lines
  uint8_t pad_video[3];
  std::atomic<uint32_t> video_seq;       // bumped on every change the screen shows
  uint8_t palette[768];                  // 256 DAC registers, 6-bit red, green, blue
  uint8_t vram[VGA_SEGMENT_SIZE];        // segment A000h
  uint16_t text[TEXT_COLUMNS * TEXT_ROWS];  // segment B800h: character low, attribute high
  EgaState ega;                          // mode 0Dh: the planes and the card's registers

  // --- Keyboard -----------------------------------------------------------------------------
  uint16_t key_buffer[KEY_BUFFER_SLOTS];
  uint8_t key_head, key_tail;            // the BIOS's head and tail, as slot numbers
  int16_t pending_scan;                  // the console's half-read extended key, or -1

  // --- Speaker stream -----------------------------------------------------------------------
  std::atomic<uint32_t> speaker_ring[SPEAKER_RING_SIZE];
  std::atomic<uint64_t> speaker_last_slot;  // the newest slot written (for the frontend)
  uint64_t capture_slot;                    // next slot the WAV capture writes

  // --- Memory accounting: conventional memory held by the programs of the chain ------------
  std::atomic<uint32_t> resident_bytes;

  // --- Key script -----------------------------------------------------------------------------
  int32_t script_count;
  int32_t script_next;
  ScriptEvent script[SCRIPT_MAX_EVENTS];
  char script_names[SCRIPT_NAME_POOL];
  char capture_dir[512];

  // --- The window's wake-up ----------------------------------------------------------------
  // Futex word: bumped when the running program pauses with a screen it has changed since its
  // last pause (its picture is then complete: the window shows it at once).
  std::atomic<uint32_t> frames_done;
};

// The machine this process is attached to (created on first use). Never null once
// machine_start() has run.
MachineState* machine();

// Attach to the machine named by the environment, or create one (and own the window) when there
// is none. Called once at the start of every program; registers the end-of-program steps.
void machine_start();

// True in the process that created the machine (and owns the frontend).
bool machine_is_creator();

// End this program: runs the end-of-program steps (a sample still playing is let run to its end;
// the creator stops its frontend and writes its captures) and exits with the status.
[[noreturn]] void machine_exit(int status);

// Register the end-of-program steps once more, so that they run before the exit steps of the
// libraries loaded since the program started: a window's graphics driver must not be torn down
// while the window's thread still draws with it. The steps run once, whichever comes first.
void machine_exit_steps_before_libraries();

// The shared lock (keyboard buffer, script). Short critical sections only.
void shared_lock();
void shared_unlock();

// Wake every waiter of the machine (keys arrived, a sound ended, quit).
void machine_notify();
// Sleep until machine_notify() or the timeout (nanoseconds), whichever first. A program that
// sleeps with a screen it has changed since it last slept has finished that picture: the
// window is woken to show it.
void machine_wait_event(uint32_t seen_events, int64_t timeout_ns);

// End the whole chain: every program ends at its next wait or poll (through its exit steps) with
// the status. Closing the window asks for 0, a terminating signal for 128 + the signal, the
// virtual clock's time limit for TIME_LIMIT_STATUS. The first request holds. Safe in a signal
// handler.
void machine_request_quit(int status);
// The status the chain is ending with, or -1 while it runs.
int machine_quit_status();

// When the chain is ending, end this program at once with the chain's status (called from every
// wait and poll).
void machine_check_quit();

}  // namespace pc
