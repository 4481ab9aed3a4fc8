// The chain table of the 18 stage codes.
#include "launcher/chain.h"

#include "common/progress_record.h"

namespace chain {

std::string program_file(const char* program, game::Edition edition) {
  return std::string(program) + (edition == game::Edition::EGA ? ".ega" : ".ovl");
}

std::string program_file(const char* program) {
  return program_file(program, game::program_edition);
}

// chain_step finds a row by its position, not by its stage_code field, so the row for code n must
// stay at index n - 1. DEMO_CYCLE holds the same hub digits and armed flags in rows of its own, so
// a change to them here does not reach the demo show.
const ChainStep CHAIN_TABLE[CHAIN_LENGTH] = {
    {game::STAGE_HUB_TO_WORLD1, "oru", "0", UNARMED_ARGUMENT, nullptr},
    {game::STAGE_WORLD1, "halvenor", nullptr, nullptr, nullptr},
    {game::STAGE_WORLD2, "tobrik", nullptr, nullptr, nullptr},
    {game::STAGE_HUB_TO_WORLD3, "oru", "1", UNARMED_ARGUMENT, nullptr},
    {game::STAGE_WORLD3, "quesdale", nullptr, nullptr, nullptr},
    {game::STAGE_HUB_TO_WORLD4, "oru", "2", ARMED_ARGUMENT, nullptr},
    {game::STAGE_WORLD4, "lumvane", nullptr, nullptr, nullptr},
    {game::STAGE_WORLD5, "lumorra", nullptr, nullptr, nullptr},
    {game::STAGE_HUB_TO_WORLD6, "oru", "3", ARMED_ARGUMENT, nullptr},
    {game::STAGE_WORLD6, "zendrel", nullptr, nullptr, nullptr},
    {game::STAGE_WORLD6_END, "zenfin", nullptr, nullptr, nullptr},
    {game::STAGE_HUB_TO_WORLD8, "oru", "4", ARMED_ARGUMENT, nullptr},
    {game::STAGE_WORLD8, "kethmor", nullptr, nullptr, nullptr},
    {game::STAGE_HUB_TO_WORLD7, "oru", "5", ARMED_ARGUMENT, nullptr},
    {game::STAGE_WORLD7_PART1, "varnoks", nullptr, nullptr, nullptr},
    {game::STAGE_WORLD7_PART2, "vantu", nullptr, nullptr, nullptr},
    {game::STAGE_WORLD7_PART3, "gorv", nullptr, nullptr, nullptr},
    {game::STAGE_GAME_END, "tarlux", nullptr, nullptr, "credits"},
};

// Code 18 gives the last row, index 17; 0 and 19 give nullptr, on which run_chain_step returns
// false and the game loop ends.
const ChainStep* chain_step(int16_t stage_code) {
  if (stage_code < 1 || stage_code > CHAIN_LENGTH) return nullptr;
  return &CHAIN_TABLE[stage_code - 1];
}

std::vector<const char*> step_arguments(const ChainStep& step, const std::string& file,
                                        const char* extra) {
  std::vector<const char*> argv{file.c_str()};
  // hub_stage alone decides, so a row that sets it must set armed too, or a null pointer would
  // land in the list.
  if (step.hub_stage) {
    argv.push_back(step.hub_stage);
    argv.push_back(step.armed);
  }
  // Added last, so the hub's own two arguments keep their places: code 6 with "d" gives oru.ovl,
  // 2, 1, d.
  if (extra) argv.push_back(extra);
  return argv;
}

}  // namespace chain
