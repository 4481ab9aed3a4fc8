// The narrow interface between the machine and what the player sees and hears. The process
// that creates the machine starts one frontend for the whole chain: the SDL window, sound card
// and keyboard, or none (headless runs driven by a key script).
//
// The window's libraries (SDL and what it brings: the display's, the sound system's, OpenGL)
// are loaded only by the program that opens the window: the window is a module of its own
// beside the programs in the game directory (WINDOW_MODULE_FILE), loaded when the window
// opens. A program that attaches to a machine that exists maps none of them. A program that
// has the window linked in (the window's tests) uses that instead.
#pragma once

#include <cstdint>
#include <memory>

namespace pc {

struct MachineState;

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Called once the machine exists; may start threads.
  virtual void start() = 0;
  // Called when the creating program ends: the chain is over.
  virtual void stop() = 0;
};

std::unique_ptr<Frontend> make_headless_frontend();
// nullptr when the build has no window support, the module is missing or no display can be
// opened (the last two say so on the standard error).
std::unique_ptr<Frontend> make_sdl_frontend();

// The window's module, in the directory of the program that loads it.
constexpr const char* WINDOW_MODULE_FILE = "kvd-window.so";

// What the program hands the window's module: its machine and the machine's steps the window
// takes. The module links none of the machine itself, so the program's machine stays the one.
struct WindowHost {
  uint32_t size;            // sizeof(WindowHost) and
  uint32_t layout_version;  // MACHINE_LAYOUT_VERSION: a module of another build is refused
  MachineState* (*machine)();
  uint64_t (*clock_now)();
  int64_t (*host_monotonic_ns)();
  bool (*key_push)(uint16_t word);
  void (*notify)();
  void (*request_quit)(int status);
  void (*exit_steps_before_libraries)();
  uint32_t (*typematic_delay_ms)();
  double (*typematic_rate_per_second)();
};

}  // namespace pc

extern "C" {
// The module's entry: the window opened, or nullptr (no display, or a host it does not fit).
using WindowModuleOpen = pc::Frontend* (*)(const pc::WindowHost* host);
constexpr const char* WINDOW_MODULE_ENTRY = "kvd_window_module_open";
// A program with the window linked in defines this (weakly referred to by the machine).
pc::Frontend* kvd_window_linked_open();
}
