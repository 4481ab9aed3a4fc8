#include "engine/level_programs.h"

namespace engine {
namespace {

// The common list: "mfir" the shot, "sf36s" a plain shot's impact and the screen-clear flashes,
// "sf36l" missile impacts, blasts and deaths, "sf69a" the player hit, "sf11a" and "sf11b" the
// beam, ("door" the door animation, in the four programs with doors), "sf33", "sf32a", "sf9",
// "sf55a", "sf87a" the pick-ups and refill steps. Then each world's own.
#define COMMON_HEAD "mfir", "sf36s", "sf36l", "sf69a", "sf11a", "sf11b"
#define COMMON_TAIL "sf33", "sf32a", "sf9", "sf55a", "sf87a"

constexpr const char* HALVENOR_SAMPLES[] = {COMMON_HEAD, "door", COMMON_TAIL, "sf54b", "sf83"};
constexpr const char* TOBRIK_SAMPLES[] = {COMMON_HEAD, COMMON_TAIL};
constexpr const char* QUESDALE_SAMPLES[] = {COMMON_HEAD, COMMON_TAIL, "sf78b", "sf67", "sf43",
                                            "sf75a"};
constexpr const char* LUMVANE_SAMPLES[] = {COMMON_HEAD, COMMON_TAIL, "sf60a", "sf8", "sf57a"};
constexpr const char* LUMORRA_SAMPLES[] = {COMMON_HEAD, COMMON_TAIL, "sf85a", "burp1", "sf77a"};
constexpr const char* ZENDREL_SAMPLES[] = {COMMON_HEAD, COMMON_TAIL, "sf72", "sf65"};
constexpr const char* VARNOKS_SAMPLES[] = {COMMON_HEAD, "door", COMMON_TAIL, "sf42"};
constexpr const char* VANTU_SAMPLES[] = {COMMON_HEAD, "door", COMMON_TAIL, "sf44", "sf54a"};
constexpr const char* GORV_SAMPLES[] = {COMMON_HEAD, "door", COMMON_TAIL, "sf50"};
constexpr const char* KETHMOR_SAMPLES[] = {COMMON_HEAD, COMMON_TAIL, "sf15"};

#undef COMMON_HEAD
#undef COMMON_TAIL

// Words 0..12 of a demo record and the last pod set (pods 1..last_pod are 1); `extra_pod` is
// one more pod set beyond them (0: none).
constexpr game::ProgressRecord demo(int16_t missiles, int16_t bombs, int16_t salt, int16_t energy,
                              int16_t screen_clear, int16_t charge, int16_t has_missiles,
                              int16_t has_bombs, int16_t salt_gun, int16_t jets, int last_pod,
                              int extra_pod = 0) {
  game::ProgressRecord r{};
  r.missiles = missiles;
  r.bombs = bombs;
  r.salt_shots = salt;
  r.energy = energy;
  r.energy_max = energy;
  r.stage_code = game::STAGE_HUB_TO_WORLD1;
  r.has_screen_clear = screen_clear;
  r.screen_clear_charge = charge;
  r.has_missiles = has_missiles;
  r.has_bombs = has_bombs;
  r.has_salt_gun = salt_gun;
  r.has_jets = jets;
  r.difficulty = 1;
  for (int k = 1; k <= game::POD_COUNT; ++k) r.pods[k - 1] = (k <= last_pod || k == extra_pod) ? 1 : 0;
  return r;
}

#define LIST(a) a, static_cast<int16_t>(sizeof(a) / sizeof(a[0]))

const LevelProgramInfo PROGRAMS[LEVEL_PROGRAM_COUNT] = {
    {"halvenor.ovl", LIST(HALVENOR_SAMPLES), demo(0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 1), false,
     svc::FileErrorMessage::PLAIN},
    {"tobrik.ovl", LIST(TOBRIK_SAMPLES), demo(0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 1), false,
     svc::FileErrorMessage::PLAIN},
    {"quesdale.ovl", LIST(QUESDALE_SAMPLES), demo(0, 0, 20, 100, 0, 0, 0, 0, 1, 0, 1), true,
     svc::FileErrorMessage::PLAIN},
    {"lumvane.ovl", LIST(LUMVANE_SAMPLES), demo(0, 0, 20, 100, 0, 0, 0, 0, 1, 1, 3), false,
     svc::FileErrorMessage::PLAIN},
    {"lumorra.ovl", LIST(LUMORRA_SAMPLES), demo(0, 20, 20, 150, 0, 0, 0, 1, 1, 1, 6), false,
     svc::FileErrorMessage::PLAIN},
    {"zendrel.ovl", LIST(ZENDREL_SAMPLES), demo(0, 20, 20, 150, 0, 0, 0, 1, 1, 1, 8), false,
     svc::FileErrorMessage::PLAIN},
    {"varnoks.ovl", LIST(VARNOKS_SAMPLES), demo(20, 20, 20, 250, 1, 1, 1, 1, 1, 1, 11), false,
     svc::FileErrorMessage::NAMED},
    {"vantu.ovl", LIST(VANTU_SAMPLES), demo(20, 20, 20, 250, 1, 1, 1, 1, 1, 1, 11), false,
     svc::FileErrorMessage::PLAIN},
    {"gorv.ovl", LIST(GORV_SAMPLES), demo(20, 20, 20, 250, 1, 1, 1, 1, 1, 1, 11), false,
     svc::FileErrorMessage::NAMED},
    {"kethmor.ovl", LIST(KETHMOR_SAMPLES), demo(0, 20, 20, 150, 1, 1, 0, 1, 1, 1, 8, 11), false,
     svc::FileErrorMessage::PLAIN},
};

#undef LIST

}  // namespace

const LevelProgramInfo& level_program_info(LevelProgram program) {
  return PROGRAMS[static_cast<int>(program)];
}

void apply_demo_record(LevelProgram program, game::ProgressRecord& record) {
  const game::ProgressRecord& demo_record = level_program_info(program).demo_record;
  const int16_t reserved = record.reserved;
  record = demo_record;
  record.reserved = reserved;
}

}  // namespace engine
