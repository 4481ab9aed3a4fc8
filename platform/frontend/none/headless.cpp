// The headless frontend: no window, no sound card. Keys come from the key script and the
// screen and speaker go to the captures, both driven by the machine's clock.
#include "platform/frontend/frontend.h"

namespace pc {
namespace {

class HeadlessFrontend final : public Frontend {
 public:
  void start() override {}
  void stop() override {}
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend() { return std::make_unique<HeadlessFrontend>(); }

}  // namespace pc
