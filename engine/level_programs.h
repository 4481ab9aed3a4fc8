// What sets the ten level programs apart at their entry: the sound samples each loads (in load
// order; each frees exactly these), the built-in record of its demo mode, whether it seeds the
// random generator at start (world 3 draws its goal room before the stage loop seeds it) and
// the form of its file-error message.
#pragma once

#include <cstdint>

#include "common/progress_record.h"
#include "common/services.h"

namespace engine {

enum class LevelProgram : uint8_t {
  HALVENOR,  // world 1
  TOBRIK,    // world 2
  QUESDALE,  // world 3
  LUMVANE,   // world 4
  LUMORRA,   // world 5
  ZENDREL,   // world 6
  VARNOKS,   // world 7 part 1
  VANTU,     // world 7 part 2
  GORV,      // world 7 part 3
  KETHMOR,   // world 8
};
constexpr int LEVEL_PROGRAM_COUNT = 10;

struct LevelProgramInfo {
  const char* file_name;            // "quesdale.ovl"
  const char* const* samples;       // load order
  int16_t sample_count;
  game::ProgressRecord demo_record;       // words 0..12 and the pods; word 13 is not taken from it
  bool seeds_random_at_start;
  svc::FileErrorMessage file_error_message;
};

const LevelProgramInfo& level_program_info(LevelProgram program);

// The demo record into `record`: words 0..12 and all twelve pods; word 13 is left as it is.
void apply_demo_record(LevelProgram program, game::ProgressRecord& record);

}  // namespace engine
