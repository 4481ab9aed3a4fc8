// The sound-file player: plays the sound file named by its first argument from start to end,
// then ends. Programs that want a sound they do not keep loaded start it with a blocking spawn
// and so stand still until the sound has ended.
#include "common/services.h"
#include "common/sound_driver.h"
#include "platform/dos/memory.h"
#include "platform/machine/machine.h"

int sound_player_main(int argc, char** argv) {
  if (argc < 2) return 0;
  svc::busy_ptr->store(0);
  uint8_t* sample = svc::load_whole_file(argv[1]);
  // Its one sound, started at once: a fresh program has nothing playing.
  svc::busy_ptr = snd::start_sample_async(sample);
  svc::wait_sample_end();
  dos::far_free(sample);
  return 0;
}

int main(int argc, char** argv) {
  pc::machine_start();
  return sound_player_main(argc, argv);
}
