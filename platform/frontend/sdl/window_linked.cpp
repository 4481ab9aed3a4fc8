// The window linked into a program (the window's tests, which look inside the frontend): the
// machine uses it instead of loading the module.
#include "platform/frontend/frontend.h"
#include "platform/frontend/sdl/sdl_frontend.h"

pc::Frontend* kvd_window_linked_open() { return pc::sdl::open_window().release(); }
