// The engine's rules that every level program follows alike, one table over the worlds' first
// stages (their stage tables give the rooms, the goal and the doors): Esc on the first stage
// writes the record back as it was given, and the room map shows the hero's room, the goal
// room by the difficulty and the doors where the table puts them. Tobrik is not in it: Esc
// there grants the salt gun, as its own tests show.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "engine/stage_table.h"
#include "tests/support/pictures.h"
#include "tests/support/program_run.h"
#include "tests/support/records.h"
#include "worlds/gorv/stages.h"
#include "worlds/halvenor/stages.h"
#include "worlds/kethmor/stages.h"
#include "worlds/lumorra/stages.h"
#include "worlds/lumvane/stages.h"
#include "worlds/quesdale/stages.h"
#include "worlds/vantu/stages.h"
#include "worlds/varnoks/stages.h"
#include "worlds/zendrel/stages.h"

namespace {

// What the test reads of a first stage's table (copied in constant evaluation, so that no
// world's code is linked).
struct FirstStage {
  engine::RoomGrid rooms;
  std::optional<engine::GoalRoom> goal;
  std::vector<engine::DoorRow> doors;
  engine::StageScreen screen;
  bool floor_drains;
  const char* library;
  const char* picture;
};

template <const engine::StageTable& T>
FirstStage first_stage() {
  constexpr engine::RoomGrid rooms = *T.rooms;
  constexpr std::optional<engine::GoalRoom> goal = T.goal;
  constexpr engine::StageScreen screen = T.screen;
  constexpr bool floor_drains = T.floor_safe && *T.floor_safe == 0;
  return {rooms,        goal, std::vector<engine::DoorRow>(T.doors.begin(), T.doors.end()),
          screen,       floor_drains, T.sets.landscape_library, T.sets.background_image};
}

struct Program {
  const char* file;
  int16_t stage_code;
  FirstStage stage;
};

const std::vector<Program>& programs() {
  static const std::vector<Program> all = {
      {"halvenor.ovl", game::STAGE_WORLD1, first_stage<halvenor::LANDSCAPE>()},
      {"quesdale.ovl", game::STAGE_WORLD3, first_stage<quesdale::LANDSCAPE>()},
      {"lumvane.ovl", game::STAGE_WORLD4, first_stage<lumvane::LANDSCAPE>()},
      {"lumorra.ovl", game::STAGE_WORLD5, first_stage<lumorra::LANDSCAPE>()},
      {"zendrel.ovl", game::STAGE_WORLD6, first_stage<zendrel::SWAMP>()},
      {"kethmor.ovl", game::STAGE_WORLD8, first_stage<kethmor::LANDSCAPE>()},
      {"varnoks.ovl", game::STAGE_WORLD7_PART1, first_stage<varnoks::LANDSCAPE>()},
      {"vantu.ovl", game::STAGE_WORLD7_PART2, first_stage<vantu::LANDSCAPE>()},
      {"gorv.ovl", game::STAGE_WORLD7_PART3, first_stage<gorv::LANDSCAPE>()},
  };
  return all;
}

// A record on its way to the stage: energy 100 of 100, pod 1, and a mark in the reserved word
// that must come back as it was.
game::ProgressRecord arriving(int16_t stage_code, int16_t difficulty) {
  game::ProgressRecord r{};
  r.energy = r.energy_max = 100;
  r.stage_code = stage_code;
  r.difficulty = difficulty;
  r.reserved = 0x1234;
  r.pod(1) = 1;
  return r;
}

const std::string SAFETY = "60 Esc\n61 F10\n";

TEST(LevelRules, EscOnTheFirstStageWritesTheRecordBackAsItWasGiven) {
  for (const Program& p : programs()) {
    SCOPED_TRACE(p.file);
    testkit::ProgramRun run(p.file);
    const game::ProgressRecord given = arriving(p.stage_code, 2);
    run.write_record(given);
    // Full energy (typed code 250) first: a creature may have taken some since the beam-in.
    const testkit::RunResult r = run.run("2.9 Alt+250\n3 Esc\n" + SAFETY);
    EXPECT_EQ(r.exit_status, 0) << r.output;
    game::ProgressRecord expected = given;
    // A floor that drains the hero goes on draining until Esc is read.
    const game::ProgressRecord written = run.record_of();
    if (p.stage.floor_drains && written.energy <= given.energy) expected.energy = written.energy;
    EXPECT_EQ(run.bytes_of("misc2.kvd"), testkit::record_bytes(expected));
  }
}

// The room map, one dot a room, the first row of rooms on pixel row 186 from column 42: the
// hero's room in colour 155, the goal room in 151, a door's room in 97, of the palette the
// stage's screen is shown in.
constexpr int MAP_LEFT = 42, MAP_ROW = 186;
constexpr uint8_t HERO_DOT = 155, GOAL_DOT = 151, DOOR_DOT = 97;



TEST(LevelRules, TheMapShowsTheHeroTheGoalAndTheDoorsWhereTheStageTablePutsThem) {
  for (const Program& p : programs()) {
    const FirstStage& s = p.stage;
    if (s.rooms.last_row != 0) continue;  // the maps of many rows are their worlds' own tests
    if (s.goal && s.goal->random_column) continue;
    const bool own_palette = s.screen == engine::StageScreen::IN_BORDER_OWN_PALETTE;
    const std::string library = own_palette ? s.library : "misc.kvd";
    const std::string picture = own_palette ? s.picture : "brdr1.pcx";
    auto colour = [&](uint8_t c) { return testkit::palette_rgb(library, picture, c); };
    for (int16_t difficulty : {1, 3, 5}) {
      SCOPED_TRACE(std::string(p.file) + " difficulty " + std::to_string(difficulty));
      testkit::ProgramRun run(p.file);
      run.write_record(arriving(p.stage_code, difficulty));
      ASSERT_EQ(run.run("3 snap map\n3.5 Esc\n" + SAFETY).exit_status, 0);
      const testkit::Image map = run.capture("map");
      EXPECT_EQ(map.at(MAP_LEFT + s.rooms.column, MAP_ROW), colour(HERO_DOT));
      if (s.goal) {
        const int goal_column = s.goal->column + s.goal->column_step * difficulty;
        EXPECT_EQ(map.at(MAP_LEFT + goal_column, MAP_ROW), colour(GOAL_DOT));
      }
      for (const engine::DoorRow& d : s.doors) {
        const int door_column = d.column + d.column_step * difficulty;
        EXPECT_EQ(map.at(MAP_LEFT + door_column, MAP_ROW), colour(DOOR_DOT)) << "door " << d.door;
      }
    }
  }
}

// A demo ends by itself whatever its data: one whose pictures are missing (a boss that never
// shows, a door that is never drawn) ends at its time-out instead of playing on for ever.
TEST(LevelRules, ADemoWithAPictureLibraryMissingEndsByItself) {
  struct Case {
    const char* program;
    const char* missing;
  } cases[] = {
      {"quesdale.ovl", "w3-boss.kvd"},
      {"vantu.ovl", "w7-boss2.kvd"},
      {"gorv.ovl", "w7-boss3.kvd"},
      {"halvenor.ovl", "misc.kvd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " without " + c.missing);
    testkit::ProgramRun run(c.program);
    std::filesystem::remove(run.file(c.missing));
    const testkit::RunResult r = run.run("", {"d"}, {{"KVD_TIME_LIMIT", "300"}});
    EXPECT_EQ(r.exit_status, 0) << r.output;  // 124 at the limit
    const std::vector<testkit::ProgramEvent> log = testkit::program_log(run.capture_directory());
    ASSERT_FALSE(log.empty());
    EXPECT_LT(log.back().seconds, 120.0) << "a demo lasts about a minute";
  }
}

}  // namespace
