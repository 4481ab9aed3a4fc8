// A program of the chain for the sound tests. "spawn <file> <args...>": spawns the program file
// as the game's callers do, then reports on standard output the machine time before and after,
// the timer and interrupt state it finds and the text screen's rows that are not blank.
// "load <file> [named]": loads the file whole as the game programs load their samples and
// reports its length.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/services.h"
#include "platform/dos/memory.h"
#include "platform/dos/process.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"

namespace {

void report_screen() {
  const uint16_t* text = pc::text_memory();
  for (int row = 0; row < pc::TEXT_ROWS; ++row) {
    std::string line;
    for (int col = 0; col < pc::TEXT_COLUMNS; ++col) line += static_cast<char>(text[row * pc::TEXT_COLUMNS + col] & 0xFF);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) std::printf("screen %d %s\n", row, line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  pc::machine_start();
  if (argc >= 3 && std::strcmp(argv[1], "spawn") == 0) {
    std::vector<const char*> args{"2"};  // the filler in the program-name position
    for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
    uint64_t before = pc::clock_now();
    int spawned = dos::spawn_wait(argv[2], args);
    uint64_t after = pc::clock_now();
    std::printf("spawned %d\nbefore %llu\nafter %llu\n", spawned, static_cast<unsigned long long>(before),
                static_cast<unsigned long long>(after));
    std::printf("last_slot %llu\n", static_cast<unsigned long long>(pc::machine()->speaker_last_slot.load()));
    std::printf("divisor %u\nmask %u\nport61 %u\n", pc::timer0_divisor(), pc::in_port(0x21), pc::in_port(0x61));
    report_screen();
    std::fflush(stdout);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "load") == 0) {
    bool named = argc >= 4 && std::strcmp(argv[3], "named") == 0;
    uint8_t* block = svc::load_whole_file(argv[2], named ? svc::FileErrorMessage::NAMED : svc::FileErrorMessage::PLAIN);
    std::printf("loaded %u\n", dos::far_block_size(block) - 1);
    dos::far_free(block);
    return 0;
  }
  return 2;
}
