// A program of the chain for the scene tests: "scene_caller <file> <args...>" spawns the program
// file as the launchers do, then reports on standard output the machine time the child took
// ("took <ns>"), every key word still waiting in the keyboard buffer ("key <hex word>") and the
// text screen's rows that are not blank ("screen <row> <text>").
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/process.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

int main(int argc, char** argv) {
  pc::machine_start();
  if (argc < 2) return 2;
  std::vector<const char*> args{argv[1]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  const uint64_t before = pc::clock_now();
  const int spawned = dos::spawn_wait(argv[1], args);
  const uint64_t after = pc::clock_now();
  std::printf("spawned %d\ntook %" PRIu64 "\n", spawned, pc::clocks_to_ns(after - before));
  while (pc::key_available()) std::printf("key %04x\n", pc::key_pop());
  const uint16_t* text = pc::text_memory();
  for (int row = 0; row < pc::TEXT_ROWS; ++row) {
    std::string line;
    for (int col = 0; col < pc::TEXT_COLUMNS; ++col) line += static_cast<char>(text[row * pc::TEXT_COLUMNS + col] & 0xFF);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) std::printf("screen %d %s\n", row, line.c_str());
  }
  std::fflush(stdout);
  return 0;
}
