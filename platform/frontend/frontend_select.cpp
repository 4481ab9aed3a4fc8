// Choosing the window: the one linked into the program, else the window's module beside the
// program. Builds without window support have only the headless frontend.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/frontend/frontend.h"
#include "platform/machine/clock.h"
#include "platform/machine/internal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

extern "C" pc::Frontend* kvd_window_linked_open() __attribute__((weak));

namespace pc {

#ifdef KVD_WINDOW_MODULE
namespace {

// The directory of this program's file, with its slash.
std::string own_directory() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  std::string file(path, static_cast<size_t>(n));
  return file.substr(0, file.rfind('/') + 1);
}

const WindowHost HOST = {
    sizeof(WindowHost),
    MACHINE_LAYOUT_VERSION,
    &machine,
    &clock_now,
    &host_monotonic_ns,
    &key_push,
    &machine_notify,
    &machine_request_quit,
    &machine_exit_steps_before_libraries,
    &typematic_delay_ms,
    &typematic_rate_per_second,
};

}  // namespace

std::unique_ptr<Frontend> make_sdl_frontend() {
  if (kvd_window_linked_open) return std::unique_ptr<Frontend>(kvd_window_linked_open());
  // Loaded once and never unloaded: the window's thread runs in it until the process ends.
  const std::string file = own_directory() + WINDOW_MODULE_FILE;
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto open = module ? reinterpret_cast<WindowModuleOpen>(dlsym(module, WINDOW_MODULE_ENTRY)) : nullptr;
  if (!open) {
    const char* why = dlerror();
    std::fprintf(stderr, "kvd: no window (%s): running without one\n", why ? why : file.c_str());
    return nullptr;
  }
  return std::unique_ptr<Frontend>(open(&HOST));
}
#else
std::unique_ptr<Frontend> make_sdl_frontend() {
  if (kvd_window_linked_open) return std::unique_ptr<Frontend>(kvd_window_linked_open());
  return nullptr;
}
#endif

}  // namespace pc
