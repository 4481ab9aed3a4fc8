// Builds without window support have only the headless frontend.
#include "platform/frontend/frontend.h"

#ifndef KVD_HAVE_SDL
namespace pc {
std::unique_ptr<Frontend> make_sdl_frontend() { return nullptr; }
}  // namespace pc
#endif
