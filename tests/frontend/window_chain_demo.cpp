// A chain of two programs for the window's tests: the first draws a band in mode 13h, prints,
// and spawns itself as the second, which prints, leaves its process number in "child.pid" and
// waits for a key; back in the first, it prints again and waits for a key. With "quick" it
// ends as soon as it has started.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/dos/console.h"
#include "platform/dos/process.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

int main(int argc, char** argv) {
  pc::machine_start();
  if (argc > 1 && std::strcmp(argv[1], "quick") == 0) return 0;  // a program that ends at once
  if (argc > 1 && std::strcmp(argv[1], "child") == 0) {
    if (std::FILE* f = std::fopen("child.pid", "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(getpid()));
      std::fclose(f);
    }
    con::goto_xy(3, 6);
    con::print("Child");
    bios::read_key_word();
    return 0;
  }
  bios::set_video_mode(pc::MODE_VGA);
  uint8_t* vga = pc::vga_memory();
  for (int y = 100; y < 180; ++y)
    for (int x = 40; x < 280; ++x) vga[y * 320 + x] = 4;  // red
  pc::video_written(80 * 240);
  con::goto_xy(3, 3);
  con::print("Parent");
  dos::spawn_wait("chain.ovl", {"chain.ovl", "child"});
  con::goto_xy(3, 9);
  con::print("Back");
  bios::read_key_word();
  return 0;
}
