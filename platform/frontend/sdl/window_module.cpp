// The window's module: the SDL frontend as a shared object of its own, loaded by the program
// that opens the window. The machine stays the program's: the few machine steps the frontend
// takes are the program's own, reached through the host it is handed.
#include <cstdio>

#include "platform/frontend/frontend.h"
#include "platform/frontend/sdl/sdl_frontend.h"
#include "platform/machine/clock.h"
#include "platform/machine/internal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {
const WindowHost* g_host = nullptr;
}  // namespace

MachineState* machine() { return g_host->machine(); }
uint64_t clock_now() { return g_host->clock_now(); }
int64_t host_monotonic_ns() { return g_host->host_monotonic_ns(); }
bool key_push(uint16_t word) { return g_host->key_push(word); }
void machine_notify() { g_host->notify(); }
void machine_request_quit(int status) { g_host->request_quit(status); }
void machine_exit_steps_before_libraries() { g_host->exit_steps_before_libraries(); }
uint32_t typematic_delay_ms() { return g_host->typematic_delay_ms(); }
double typematic_rate_per_second() { return g_host->typematic_rate_per_second(); }

}  // namespace pc

extern "C" __attribute__((visibility("default"))) pc::Frontend* kvd_window_module_open(const pc::WindowHost* host) {
  if (!host || host->size != sizeof(pc::WindowHost) || host->layout_version != pc::MACHINE_LAYOUT_VERSION) {
    std::fprintf(stderr, "kvd: no window (its module is of another build): running without one\n");
    return nullptr;
  }
  pc::g_host = host;
  return pc::sdl::open_window().release();
}
