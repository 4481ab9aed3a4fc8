// The demo launcher: runs the demo show for ever, each program a child with a blocking spawn.
// It reads no file, no key and no exit status; the children in demo mode use their built-in
// records and write no progress file.
#include <vector>

#include "launcher/demoloop_cycle.h"
#include "platform/dos/process.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

namespace launcher {

// One pass through the show; the number of children that could be started.
int run_demo_cycle(bool skip_intros) {
  int started = 0;
  std::vector<const char*> argv;
  for (const DemoStep& step : DEMO_CYCLE) {
    if (skip_intros && step.skippable_intro) continue;
    argv.assign(1, step.program);
    for (const char* arg : step.args)
      if (arg != nullptr) argv.push_back(arg);
    // A program file that is missing or cannot be started is passed over.
    if (dos::spawn_wait(step.program, argv) >= 0) ++started;
  }
  return started;
}

int demo_launcher_main(int argc, char** argv) {
  const bool skip_intros = argc > 1 && argv[1][0] == SKIP_INTRO_ARGUMENT;
  bios::set_video_mode(pc::MODE_TEXT);
  // The show has no end of its own; only a whole cycle in which not one program could be
  // started ends it, instead of spinning through failed spawns without a pause.
  while (run_demo_cycle(skip_intros) > 0) {
  }
  return 0;
}

}  // namespace launcher

int main(int argc, char** argv) {
  pc::machine_start();
  return launcher::demo_launcher_main(argc, argv);
}
