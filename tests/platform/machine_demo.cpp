// A small program of the chain for the machine's own tests: it sets the graphics mode with a
// palette, draws, prints, spawns itself as a child that prints too, waits for a key and pauses.
#include <cstring>

#include "platform/dos/console.h"
#include "platform/dos/process.h"
#include "platform/dos/timing.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/video.h"

int main(int argc, char** argv) {
  pc::machine_start();
  if (argc > 1 && std::strcmp(argv[1], "child") == 0) {
    con::goto_xy(3, 6);
    con::print("Child %d", 2);
    return 0;
  }
  bios::set_video_mode(pc::MODE_VGA);
  uint8_t palette[768];
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = static_cast<uint8_t>(i / 4);
    palette[i * 3 + 1] = static_cast<uint8_t>(63 - i / 4);
    palette[i * 3 + 2] = static_cast<uint8_t>((i * 7) & 63);
  }
  palette[15 * 3] = palette[15 * 3 + 1] = palette[15 * 3 + 2] = 63;  // text stays white
  pc::set_palette(palette);
  uint8_t* vga = pc::vga_memory();
  for (int y = 100; y < 180; ++y)
    for (int x = 40; x < 280; ++x) vga[y * 320 + x] = static_cast<uint8_t>(32 + (x + y) % 200);
  pc::video_written(80 * 240);
  con::goto_xy(3, 3);
  con::print("Parent %s", "here");
  dos::spawn_wait("demo.ovl", {"demo.ovl", "child"});
  con::read_key();
  dos::pause_seconds(2);
  con::goto_xy(3, 9);
  con::put_string("Done");
  return 0;
}
