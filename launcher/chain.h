// The chain of the game: which program the launchers start for each stage code of the progress
// record, with which arguments, and under which program-file name.
//
// Both launchers walk this one table: the main launcher by the stage code it reads from the
// progress file, the demo launcher in its order (without the programs its show leaves out).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/edition.h"

namespace chain {

// The program file of one of the game's programs in an edition, the launcher's own unless
// another is named: the 256-colour edition's "title.ovl", the 16-colour edition's "title.ega".
std::string program_file(const char* program);
std::string program_file(const char* program, game::Edition edition);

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
