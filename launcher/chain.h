// The chain of the game: which program the launchers start for each stage code of the progress
// record, with which arguments, and under which program-file name.
//
// Both launchers walk this one table: the main launcher by the stage code it reads from the
// progress file, the demo launcher in its order (without the programs its show leaves out).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chain {

// The two editions name their program files differently: the VGA edition "title.ovl", the
// EGA edition "title.ega". This build is the VGA edition.
enum class Edition { VGA, EGA };
constexpr Edition EDITION = Edition::VGA;

// The program file of one of the game's programs ("title" -> "title.ovl").
std::string program_file(const char* program, Edition edition = EDITION);

// The hub's arguments: its stage digit and the armed flag.
constexpr const char* ARMED_ARGUMENT = "1";
constexpr const char* UNARMED_ARGUMENT = "0";

// One stage code's row. Level programs and scenes take no argument (hub_stage is null); the
// game end runs two programs one after the other.
struct ChainStep {
  int16_t stage_code;
  const char* program;       // "oru", "halvenor", ...
  const char* hub_stage;     // "0".."5" for the hub, else nullptr
  const char* armed;         // ARMED_ARGUMENT / UNARMED_ARGUMENT for the hub, else nullptr
  const char* then_program;  // the game end's second program, else nullptr
};

constexpr int CHAIN_LENGTH = 18;  // stage codes 1..18
extern const ChainStep CHAIN_TABLE[CHAIN_LENGTH];

// The row of a stage code; nullptr for a code outside 1..18 (99 and above end a game; 0, a
// negative code or 19..98 come only from a damaged or foreign save).
const ChainStep* chain_step(int16_t stage_code);

// The argument list of the step's first program for dos::spawn_wait: the file name as argv[0],
// then the hub's two arguments, then `extra` when given (the demo launcher's "d"). The strings
// point into `file` and the table, so keep `file` alive while the list is used.
std::vector<const char*> step_arguments(const ChainStep& step, const std::string& file,
                                        const char* extra = nullptr);

}  // namespace chain
