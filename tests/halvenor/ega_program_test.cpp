// halvenor.ega, world 1 of the 16-colour edition, run headless in the virtual clock from a
// prepared record: the door is one picture drawn through its mask, placed by the room's edge
// and carried along by the view's steps; Up in front of it leads to the ship computer at once
// (no opening, rise or closing) and the record's stage code becomes 3; the guard facing left is
// drawn from its own left-facing picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "tests/halvenor/world_run.h"

namespace {

constexpr int VIEW_STEP_PX = 2;    // a scroll step moves the doors by this much
constexpr int DOOR_PLACE_X = 312;  // the door's centre when placed in the room's right half
constexpr double SEEN = 0.9;       // share of a sprite's pixels shown (the hero may cover some)
const testkit::Rect WINDOW = {30, 30, 289, 170};  // the play window, which clips the sprites

class HalvenorEgaRun : public testkit::ProgramRun {
 public:
  HalvenorEgaRun() : ProgramRun("halvenor.ega") {}
  void keep(const std::string& name) const {
    keep_capture(name, std::string(KVD_TEST_BIN_DIR) + "/captures-ega");
  }
  // The programs the run started after its own, as programs.txt lists them ("vosp.ovl
  // computer").
  std::vector<std::string> started() const {
    std::vector<std::string> out;
    std::FILE* f = std::fopen(capture_file("programs.txt").c_str(), "r");
    if (f == nullptr) return out;
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      double t = 0;
      char what[16] = {}, rest[200] = {};
      if (std::sscanf(line, "%lf %15s %199[^\n]", &t, what, rest) == 3 &&
          std::string(what) == "start" && std::string(rest) != "halvenor.ega") {
        out.push_back(rest);
      }
    }
    std::fclose(f);
    return out;
  }
};

std::string snap_name(char prefix, int n) {
  char name[8];
  std::snprintf(name, sizeof name, "%c%02d", prefix, n);
  return name;
}

// Walks from column 20 to the dead end at 40, back into door 1's column, snaps every 0.1 s
// ("w00".."w19") while he turns back, then Up in front of the door (four of them, since a
// passing creature blocks an Up while it touches him) with snaps every 0.1 s ("u00".."u29").
std::string walk_to_door_1() {
  std::string keys;
  char line[64];
  for (double t = 3.0; t < 43; t += 0.035)
    std::snprintf(line, sizeof line, "%.3f Right\n", t), keys += line;
  for (int i = 0; i < 12; ++i)
    std::snprintf(line, sizeof line, "%.2f Left\n", 43.5 + 0.1 * i), keys += line;
  for (int i = 0; i < 20; ++i) {
    std::snprintf(line, sizeof line, "%.2f snap %s\n", 43.0 + 0.1 * i, snap_name('w', i).c_str());
    keys += line;
  }
  for (int i = 0; i < 4; ++i)
    std::snprintf(line, sizeof line, "%.2f Up\n", 45 + 0.4 * i), keys += line;
  for (int i = 0; i < 30; ++i) {
    std::snprintf(line, sizeof line, "%.2f snap %s\n", 45.0 + 0.1 * i, snap_name('u', i).c_str());
    keys += line;
  }
  return keys + "51 Space*400\n" + worlds_test::safety(120);
}

testkit::Image door_picture() {
  return testkit::render_picture("misc.gxl", "special.pcx", "w1-lscp1.gxl", "w1-bk1.pcx");
}
testkit::Image door_mask() { return testkit::render_picture("misc.gxl", "special.msk"); }

double computer_room_share(const testkit::Image& screen) {
  static const testkit::Image room = testkit::render_picture("w1-lscp1.gxl", "stcomp.pcx");
  return testkit::rows_matching(screen, room, 0, 199);
}

TEST(HalvenorEgaProgramTest, UpAtTheDoorLeadsStraightToTheShipComputerAndWritesCode3) {
  HalvenorEgaRun run;
  game::ProgressRecord in = worlds_test::prepared_record(game::STAGE_WORLD1);
  in.energy = in.energy_max = 250;
  run.write_record(in);
  const testkit::RunResult r = run.run(walk_to_door_1());
  EXPECT_EQ(r.exit_status, 0);

  // The door stands in the window before the Up, as its picture drawn through its mask. He
  // entered its room walking right, so it was placed by the right edge, and it has moved since
  // by whole view steps only.
  const testkit::Image picture = door_picture(), mask = door_mask();
  const testkit::Image before = run.capture("w19");
  const testkit::Place door =
      testkit::best_masked_place(before, picture, mask, {-picture.width / 2, 30, 289, 120}, WINDOW);
  ASSERT_GT(door.share, SEEN) << "no door picture on the screen in front of door 1";
  const int centre = door.x + picture.width / 2;
  EXPECT_EQ((DOOR_PLACE_X - centre) % VIEW_STEP_PX, 0) << "door centre at " << centre;

  // After the Up each snap is either the stage with the door still closed where it stood, or
  // the ship computer's room: no frame of a sliding panel or a rising hero comes between.
  int first_room = -1;
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(snap_name('u', i));
    const testkit::Image shot = run.capture(snap_name('u', i));
    const bool room = computer_room_share(shot) > 0.9;
    if (room && first_room < 0) first_room = i;
    if (first_room >= 0) {
      EXPECT_TRUE(room) << "the room picture gave way again";
    } else {
      EXPECT_GT(testkit::masked_share_at(shot, picture, mask, door.x, door.y, WINDOW), SEEN)
          << "neither the closed door nor the computer room";
    }
  }
  ASSERT_GE(first_room, 0) << "the ship computer's room never came";
  EXPECT_LE(first_room, 20);  // within the four Ups (the last at 46.2 s)

  const game::ProgressRecord out = run.record_of();
  EXPECT_EQ(out.stage_code, game::STAGE_WORLD2);
  EXPECT_EQ(run.started(), (std::vector<std::string>(3, "vosp.ovl computer")));
  EXPECT_GT(computer_room_share(run.capture("final")), worlds_test::SAME);

  // The guard runs in the door's column: running left it is its left-facing picture (image 6)
  // drawn through that picture's mask, running right image 5 through its own.
  bool left = false, right = false;
  const testkit::Image guard = testkit::render_picture("w1-enem1.gxl", "1enem5.pcx", "w1-lscp1.gxl",
                                                       "w1-bk1.pcx"),
                       guard_mask = testkit::render_picture("w1-enem1.gxl", "1enem5.msk"),
                       twin = testkit::render_picture("w1-enem1.gxl", "1enem6.pcx", "w1-lscp1.gxl",
                                                      "w1-bk1.pcx"),
                       twin_mask = testkit::render_picture("w1-enem1.gxl", "1enem6.msk");
  for (int i = 0; i < 20; ++i) {
    const testkit::Image shot = run.capture(snap_name('w', i));
    const testkit::Rect corners = {30, 30, 289 - guard.width, 170 - guard.height};
    right = right || testkit::best_masked_place(shot, guard, guard_mask, corners).share > SEEN;
    left = left || testkit::best_masked_place(shot, twin, twin_mask, corners).share > SEEN;
  }
  EXPECT_TRUE(left) << "the guard was never seen facing left";
  EXPECT_TRUE(right) << "the guard was never seen facing right";
  for (const char* snap : {"w00", "w19", "u00", "u01", "final"}) run.keep(snap);
}

}  // namespace
