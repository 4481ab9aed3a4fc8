// A small program of the chain for the machine's own tests: it sets the graphics mode with a
// palette, draws, prints, spawns itself as a child that prints too, waits for a key and pauses.
// With "text" the same in text mode, and a spawn of a program that is not there; with "poll" it
// polls for a key in a loop of its own and never reads it; with "chain-poll" it spawns itself
// so polling.
#include <cstring>

#include "platform/dos/console.h"
#include "platform/dos/process.h"
#include "platform/dos/timing.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace {

// "tone": a bare timer-interrupt handler that sounds a tone for a tenth of a second and then
// restores the system's vector, started just before the program ends.
constexpr int TONE_TICKS = 1657;
int g_ticks = 0;
uint32_t g_saved_vector = 0;

void tone_handler() {
  pc::out_port(0x42, (g_ticks / 20) % 2 ? 10 : 62);
  if (++g_ticks == TONE_TICKS) {
    pc::set_vector(0x08, g_saved_vector);
    pc::out_port(0x43, 0x34);
    pc::out_port(0x40, 0xAE);
    pc::out_port(0x40, 0x4D);
    pc::out_port(0x61, pc::in_port(0x61) & 0xFC);
  }
}

void start_tone() {
  pc::disable_interrupts();
  pc::out_port(0x43, 0x34);
  pc::out_port(0x40, 72);
  pc::out_port(0x40, 0);
  pc::out_port(0x43, 0x90);
  g_saved_vector = pc::get_vector(0x08);
  pc::set_vector(0x08, pc::handler_address(tone_handler));
  pc::out_port(0x61, pc::in_port(0x61) | 3);
  pc::enable_interrupts();
}

}  // namespace

int main(int argc, char** argv) {
  pc::machine_start();
  if (argc > 1 && std::strcmp(argv[1], "tone") == 0) {
    start_tone();
    return 0;  // the machine lets the tone run to its end before the program is gone
  }
  if (argc > 1 && std::strcmp(argv[1], "child") == 0) {
    con::goto_xy(3, 6);
    con::print("Child %d", 2);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "poll") == 0) {
    for (;;) con::key_waiting();
  }
  if (argc > 1 && std::strcmp(argv[1], "chain-poll") == 0) {
    dos::spawn_wait("demo.ovl", {"demo.ovl", "poll"});
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
    bios::set_video_mode(pc::MODE_TEXT);
    con::goto_xy(3, 3);
    con::print("Parent %s", "here");
    dos::spawn_wait("demo.ovl", {"demo.ovl", "child"});
    dos::spawn_wait("missing.ovl", {"missing.ovl", "x"});
    con::read_key();
    con::goto_xy(3, 9);
    con::put_string("Done");
    return 3;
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
