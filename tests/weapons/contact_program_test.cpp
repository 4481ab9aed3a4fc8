// The common object step's two ways out of a level program, run headless in the virtual clock:
// the exit pick-up (beam-out, the record, the end picture while "computer" plays through the
// sound-file player, a key) and the hurt that leaves energy at exactly 0, then kills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "engine/level_programs.h"
#include "format/image_library_writer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_log.h"

namespace {

constexpr const char* PROGRAM = "contact_test_level.ovl";
constexpr int VOICE_BYTES = 49716;  // 3 s at one tick a byte
constexpr uint8_t END_TOP = 40, END_BOTTOM = 200;

class ContactProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(KVD_TEST_BIN_DIR) + "/" + PROGRAM, dir_.file(PROGRAM));
    const engine::LevelProgramInfo& info =
        engine::level_program_info(engine::LevelProgram::QUESDALE);
    for (int i = 0; i < info.sample_count; ++i)
      testkit::write_file(dir_.file(info.samples[i]), engine_test::sample_bytes(40, 1));
    game::ProgressRecord r{};
    r.energy = 3, r.energy_max = 100, r.stage_code = game::STAGE_WORLD3, r.difficulty = 3;
    r.has_salt_gun = 1, r.salt_shots = 9, r.reserved = -321;
    std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
    game::record_to_bytes(r, b.data());
    testkit::write_file(dir_.file("misc2.kvd"), b);
  }
  testkit::RunResult run(const std::string& world, const std::string& keys = "") {
    testkit::RunOptions o;
    o.directory = dir_.path();
    o.env.push_back({"TEST_WORLD", world});
    o.capture_dir = dir_.path();
    o.keys = keys;
    return testkit::run_program(PROGRAM, o);
  }
  std::string log() const { return testkit::read_world_log(dir_.path()); }
  game::ProgressRecord written() const {
    const std::vector<uint8_t> b = testkit::read_file(dir_.file("misc2.kvd"));
    EXPECT_EQ(b.size(), 52u);
    game::ProgressRecord r{};
    game::record_from_bytes(r, b.data(), b.size());
    return r;
  }
  testkit::ScratchDir dir_;
};

TEST_F(ContactProgramTest, TheExitBeamsOutWritesTheRecordShowsTheEndPictureWhileTheVoicePlays) {
  std::vector<imagelib::LibraryEntry> beam;
  for (int n = 1; n <= 9; ++n)
    beam.push_back(engine_test::picture_entry("dor" + std::to_string(n) + "bd.pcx", 8, 8,
                                              [](int, int) { return 0; }));
  ASSERT_TRUE(imagelib::write_library(dir_.file("dorbd.kvd"), beam));
  ASSERT_TRUE(imagelib::write_library(
      dir_.file("endmsg.kvd"), {engine_test::picture_entry("w3-end.pcx", 320, 200, [](int, int y) {
        return y < 100 ? END_TOP : END_BOTTOM;
      })}));
  std::filesystem::copy_file(std::string(KVD_GAME_DIR) + "/vosp.ovl", dir_.file("vosp.ovl"));
  testkit::write_file(dir_.file("computer"), engine_test::sample_bytes(VOICE_BYTES, 1));

  // A key during the voice is flushed after it; the key at 6 s ends the program.
  const testkit::RunResult r = run("exit", "1.0 a\n2.0 snap voice\n6.0 b\n");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(log().find("survived"), std::string::npos) << log();

  const game::ProgressRecord rec = written();
  EXPECT_EQ(rec.stage_code, game::STAGE_HUB_TO_WORLD4);
  EXPECT_EQ(rec.energy, 3);
  EXPECT_EQ(rec.salt_shots, 9);
  EXPECT_EQ(rec.reserved, -321);

  // The end picture, under its own palette (grey levels), while the voice plays and at the end.
  for (const char* shot : {"voice.png", "final.png"}) {
    SCOPED_TRACE(shot);
    testkit::Image png;
    ASSERT_TRUE(testkit::read_png(dir_.file(shot), png));
    ASSERT_EQ(png.width, 320);
    const uint32_t top = png.pixels[50 * 320 + 10], bottom = png.pixels[150 * 320 + 300];
    EXPECT_NEAR(static_cast<int>(top & 0xFF), END_TOP, 4);
    EXPECT_NEAR(static_cast<int>(bottom & 0xFF), END_BOTTOM, 4);
  }
  // The voice played to its end, then the program waited for the key at 6 s.
  testkit::Wav wav;
  ASSERT_TRUE(testkit::read_wav(dir_.file("speaker.wav"), wav));
  int sounding = 0;
  for (int16_t s : wav.samples) sounding += s != 0;
  EXPECT_GE(sounding, VOICE_BYTES * 9 / 10);
  EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.rate, 6.0, 0.3);
}

TEST_F(ContactProgramTest, AHurtThatLeavesExactlyZeroEnergyLetsThePlayerLiveTheNextOneKills) {
  const testkit::RunResult r = run("hurt");
  EXPECT_EQ(r.exit_status, 0);
  const std::string l = log();
  // 12 / (20 / 3) + 1 = 3 points a frame: the first frame leaves 0 and returns.
  EXPECT_NE(l.find("energy 0\n"), std::string::npos) << l;
  EXPECT_EQ(l.find("energy -3"), std::string::npos) << l;
  EXPECT_EQ(l.find("survived"), std::string::npos) << l;
  // The death's four frames ran the world on; the record carries energy_max / difficulty.
  int objects = 0;
  for (size_t p = 0; (p = l.find("update_world_objects", p)) != std::string::npos; ++p) ++objects;
  EXPECT_EQ(objects, 4);
  const game::ProgressRecord rec = written();
  EXPECT_EQ(rec.energy, 33);
  EXPECT_EQ(rec.stage_code, game::STAGE_WORLD3);
}

}  // namespace
