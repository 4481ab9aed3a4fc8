// The narrow interface between the machine and what the player sees and hears. The process
// that creates the machine starts one frontend for the whole chain: the SDL window, sound card
// and keyboard, or none (headless runs driven by a key script).
#pragma once

#include <memory>

namespace pc {

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Called once the machine exists; may start threads.
  virtual void start() = 0;
  // Called when the creating program ends: the chain is over.
  virtual void stop() = 0;
};

std::unique_ptr<Frontend> make_headless_frontend();
// nullptr when the build has no window support or no display can be opened.
std::unique_ptr<Frontend> make_sdl_frontend();

}  // namespace pc
