// The in-game commands that return to the stage loop, in this process: F5's choice of
// creature, F8 and F9, the typed codes, and the save's two halves (the typed name; the file
// written, or refused for a name that is no plain file name here, or failed).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/edition.h"
#include "common/progress_record.h"
#include "engine/commands.h"
#include "engine/level_state.h"
#include "engine/status_bars.h"
#include "platform/dos/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/video.h"
#include "tests/quesdale/quesdale_fixtures.h"
#include "tests/support/test_support.h"

namespace {

using engine::level;
using quesdale_test::type_key;
using quesdale_test::type_text;

// Runs the command functions directly in the test process. A test queues its keys first, calls one
// function, then reads what it left in the state shared through level(), in svc::demo_mode, in
// video memory at pc::vga_memory() or in files under the scratch directory. That state carries
// over from one table case to the next, so each loop sets up the fields its case depends on before
// the call. The keys must be queued before the call because nothing else runs that could type them
// while the function waits.
class CommandsTest : public quesdale_test::QuesdaleTest {
 protected:
  void SetUp() override {
    QuesdaleTest::SetUp();
    set_up_landscape_window();
    level().config.object_count = 7;
    svc::kit_result = kit::pcx_set_mode(kit::KIT_MODE_GRAPHICS);  // text is drawn on the grid
  }
  // Pixels of the text colour in the 8 x 8 cells of text row `row`, columns first..last.
  static int text_pixels(int row, int first, int last) {
    // Rows and columns count from 1, so row 12 is y 88..95 and columns 15..28 are x 112..223. Only
    // pixels equal to the text colour count, so a caller must clear the screen first or older text
    // would be counted as well.
    int n = 0;
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = (first - 1) * 8; x < last * 8; ++x)
        n += pc::vga_memory()[y * 320 + x] == con::GRAPHICS_TEXT_COLOUR;
    return n;
  }
};

// The fields of a level object that decide whether it can be identified. info stands for a
// non-null info_image, and y is left out because the cases differ only in horizontal distance.
struct Creature {
  int16_t x;
  int16_t active, state;
  bool info;
};

TEST_F(CommandsTest, IdentifyTakesTheNearestLiveDescribedCreatureWithin98Pixels) {
  struct Case {
    std::string name;
    std::vector<Creature> slots;  // slots 1..n
    int16_t target;
  };
  // The player's x is 100.
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"98 right", {{198, 1, 0, true}}, 1},
      {"98 left", {{2, 1, 0, true}}, 1},
      {"99 away is ignored", {{199, 1, 0, true}, {1, 1, 0, true}}, 0},
      {"exactly at his x is not taken", {{100, 1, 0, true}}, 0},
      {"the nearer on either side", {{150, 1, 0, true}, {80, 1, 0, true}, {130, 1, 0, true}}, 2},
      {"equal distances: the lower slot", {{0, 0, 0, true}, {110, 1, 0, true}, {90, 1, 0, true}},
       2},
      {"inactive, dying or undescribed are passed",
       {{101, 0, 0, true}, {102, 1, 2, true}, {103, 1, 0, false}, {160, 1, 0, true}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LevelState& l = level();
    l.player.x = 100;
    // Every slot is cleared, since a creature left by the previous case could be nearer than this
    // one's. Slots count from 1, which leaves 0 free to mean that no creature was found.
    for (int s = 1; s <= engine::MAX_OBJECTS; ++s) l.objects[s] = {};
    for (size_t i = 0; i < c.slots.size(); ++i) {
      engine::LevelObject& o = l.objects[i + 1];
      o.x = c.slots[i].x;
      o.active = c.slots[i].active;
      o.state = c.slots[i].state;
      o.info_image = c.slots[i].info ? "pincer.pcx" : nullptr;
    }
    // With the player at 100, creatures at 150, 80 and 130 are 50, 20 and 30 away, so slot 2 wins.
    // In the last case slots 1 to 3 are 1 to 3 pixels away but each fails one condition, so slot 4
    // wins from 60 away.
    EXPECT_EQ(engine::find_identify_target(), c.target);
  }
}

TEST_F(CommandsTest, IdentifyShowsThePictureUntilAKeyThenRestoresThePanel) {
  engine::LevelState& l = level();
  l.player.x = 100;
  l.objects[1] = {};
  l.objects[1].x = 140;
  l.objects[1].active = 1;
  l.objects[1].info_image = "pincer.pcx";
  type_key(quesdale_test::KEY_SPACE);
  EXPECT_EQ(engine::identify_nearest_object(), 1);
  EXPECT_FALSE(pc::key_available());  // the key was waited for
  // Without a candidate nothing is shown and no key is waited for.
  l.objects[1].active = 0;
  // This key is the probe: it must still be queued after the call, which shows that the function
  // returned without reading the keyboard.
  type_key(quesdale_test::KEY_SPACE);
  EXPECT_EQ(engine::identify_nearest_object(), 0);
  EXPECT_TRUE(pc::key_available());
}

TEST_F(CommandsTest, DifficultyStepsAreClampedAndAlwaysShownWithAKeyWait) {
  struct Case {
    int16_t from, step, to;
  };
  // Difficulty stays within 1..5: a step down from 1 or up from 5 changes nothing, while 3 moves
  // to 2 or 4.
  for (const Case& c : {Case{1, -1, 1}, Case{5, +1, 5}, Case{3, -1, 2}, Case{3, +1, 4}}) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.step);
    // Cleared for each case so that the text pixels counted below come from this call and not from
    // the one before.
    std::memset(pc::vga_memory(), 0, 64000);
    level().record.difficulty = c.from;
    type_key(quesdale_test::KEY_SPACE);
    engine::change_difficulty(c.step);
    EXPECT_EQ(level().record.difficulty, c.to);
    // Holds for the clamped cases too: the value is shown and the key taken even when the
    // difficulty did not change.
    EXPECT_FALSE(pc::key_available());
    // "Difficulty: n" at column 15 of row 12: fourteen cells of text.
    EXPECT_GT(text_pixels(12, 15, 28), 0);
    // Columns 1..14 are x 0..111. Finding no text there pins the left edge of the message to
    // column 15.
    EXPECT_EQ(text_pixels(12, 1, 14), 0);
  }
}

TEST_F(CommandsTest, TypedCodesFillWhatIsOwnedAndEndOrHandOverTheStage) {
  // One typed code with its starting condition and the check to run afterwards. owned sets all
  // three weapon flags at once; for the goal code it also decides whether the stage has a goal
  // room.
  struct Case {
    std::string name;
    uint8_t code;
    bool owned;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"250 energy", engine::CODE_FULL_ENERGY, true,
       [] {
         // The case starts with energy 30 and energy_max 100, so the code has to raise it by 70.
         EXPECT_EQ(level().record.energy, 100);
         // The energy bar: 50 words of colour 06h on rows 4..7 from x 35.
         EXPECT_EQ(pc::vga_memory()[5 * 320 + 35 + 99], 6);
         // 50 words are 100 pixels, x 35..134. The pixel at 134 is the last one filled and the one
         // at 135 must still be blank, so a bar one word too long or too short is caught.
         EXPECT_EQ(pc::vga_memory()[5 * 320 + 35 + 100], 0);
       }},
      {"251 bombs owned", engine::CODE_FULL_BOMBS, true,
       [] { EXPECT_EQ(level().record.bombs, 75); }},
      {"251 bombs not owned", engine::CODE_FULL_BOMBS, false,
       [] { EXPECT_EQ(level().record.bombs, 3); }},
      {"252 salt owned", engine::CODE_FULL_SALT, true,
       [] { EXPECT_EQ(level().record.salt_shots, 75); }},
      {"252 salt not owned", engine::CODE_FULL_SALT, false,
       [] { EXPECT_EQ(level().record.salt_shots, 3); }},
      {"253 missiles owned", engine::CODE_FULL_MISSILES, true,
       [] {
         EXPECT_EQ(level().record.missiles, 75);
         // 75 missiles give 75 / 2 = 37 words, rounded down, or 74 pixels from x 210; offset 73 is
         // the last of them.
         EXPECT_EQ(pc::vga_memory()[15 * 320 + 210 + 73], 0x9B);  // 37 words
       }},
      {"253 missiles not owned", engine::CODE_FULL_MISSILES, false,
       [] { EXPECT_EQ(level().record.missiles, 3); }},
      {"199 with a goal room", engine::CODE_GOAL, true,
       [] {
         const engine::LevelState& l = level();
         EXPECT_EQ(l.stage_result, 1);
         // The hero starts at column 20, row 10, so 12 and 17 can only have come from the goal
         // room set for this case.
         EXPECT_EQ(l.rooms.column, 12);
         EXPECT_EQ(l.rooms.row, 17);
         EXPECT_EQ(l.player.pose, engine::POSE_STAND);
         // All four fields start at 1, so the sum would be 4 if nothing were reset.
         EXPECT_EQ(l.player.jets + l.player.jumping + l.player.fire_phase + l.player.crouch_phase,
                   0);
       }},
      {"199 without goal or doors only resets the player", engine::CODE_GOAL, false,
       [] {
         const engine::LevelState& l = level();
         EXPECT_EQ(l.stage_result, 0);
         // With no goal room to go to, the column stays at its starting 20 and the stage goes on;
         // only the pose and movement fields change.
         EXPECT_EQ(l.rooms.column, 20);
         EXPECT_EQ(l.player.pose, engine::POSE_STAND);
         EXPECT_EQ(l.player.jets, 0);
       }},
      {"200 the autopilot", engine::CODE_AUTOPILOT, true,
       [] {
         EXPECT_EQ(svc::demo_mode, 1);
         EXPECT_EQ(level().wander_direction, -2);
         EXPECT_EQ(level().demo_length, 500);
         // The counter starts at 33, so 0 shows that it is restarted along with the new length.
         EXPECT_EQ(level().demo_frames, 0);
       }},
      {"198 nothing", 198, true, [] { EXPECT_EQ(level().record.energy, 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(pc::vga_memory(), 0, 64000);
    engine::LevelState& l = level();
    // The autopilot case leaves this at 1, and it lies outside level(), so it is reset separately
    // for each case.
    svc::demo_mode = 0;
    l.stage_result = 0;
    l.rooms = {20, 10, 40, 20, engine::NO_ROOM, engine::NO_ROOM};
    // The comma operator keeps both assignments under the one condition; splitting them into two
    // statements without braces would set goal_row in every case.
    if (c.code == engine::CODE_GOAL && c.owned) l.rooms.goal_column = 12, l.rooms.goal_row = 17;
    // The pose and the movement fields start away from their reset values, so that a reset can be
    // told from no change.
    l.player.pose = engine::POSE_HIT_1;
    l.player.jets = l.player.jumping = l.player.fire_phase = l.player.crouch_phase = 1;
    l.demo_frames = 33;
    game::ProgressRecord& r = l.record;
    r.energy = 30;
    r.energy_max = 100;
    r.bombs = r.salt_shots = r.missiles = 3;
    r.has_bombs = r.has_salt_gun = r.has_missiles = c.owned ? 1 : 0;
    engine::run_typed_code(c.code);
    c.check();
  }
  svc::demo_mode = 0;
}

// Typed code 200 switches the autopilot on only in the 256-colour edition; the 16-colour one
// has no autopilot, and the code leaves everything as it was.
TEST_F(CommandsTest, TypedCode200ByEdition) {
  // The EGA row expects exactly the values set before the call (0, 7, 9, 33), so any write by the
  // code would show.
  struct Case {
    game::Edition edition;
    int16_t demo_mode, wander_direction, demo_length, demo_frames;
  } cases[] = {
      {game::Edition::VGA, 1, -2, 500, 0},
      {game::Edition::EGA, 0, 7, 9, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition == game::Edition::EGA ? "EGA" : "VGA");
    // Declared inside the loop so that it lives for one case only, and before the call so that the
    // edition is in force when the code runs.
    testkit::EditionScope edition(c.edition);
    engine::LevelState& l = level();
    svc::demo_mode = 0;
    l.wander_direction = 7;
    l.demo_length = 9;
    l.demo_frames = 33;
    engine::run_typed_code(engine::CODE_AUTOPILOT);
    EXPECT_EQ(svc::demo_mode, c.demo_mode);
    EXPECT_EQ(l.wander_direction, c.wander_direction);
    EXPECT_EQ(l.demo_length, c.demo_length);
    EXPECT_EQ(l.demo_frames, c.demo_frames);
  }
  svc::demo_mode = 0;
}

TEST_F(CommandsTest, TheSaveNameIsTypedWithBackspaceAndEscStartingAgain) {
  struct Case {
    std::string name;
    std::vector<uint16_t> keys;
    std::string expected;
  };
  auto text = [](const char* s) {
    std::vector<uint16_t> k;
    // The cast through uint8_t keeps a character above 127 from being sign-extended into the high
    // byte of the 16-bit key.
    for (const char* c = s; *c; ++c) k.push_back(static_cast<uint8_t>(*c));
    return k;
  };
  auto join = [](std::vector<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<Case> cases = {
      {"five letters", join({text("ALPHA"), {quesdale_test::KEY_ENTER}}), "ALPHA"},
      {"Backspace clears the whole name",
       join({text("AB"), {quesdale_test::KEY_BACKSPACE}, text("SAVE1"), {quesdale_test::KEY_ENTER}}),
       "SAVE1"},
      {"Esc clears it too",
       join({text("XYZ"), {quesdale_test::KEY_ESC}, text("G"), {quesdale_test::KEY_ENTER}}),
       "G"},
      {"twelve characters at most", join({text("ABCDEFGH.IJKLM"), {quesdale_test::KEY_ENTER}}),
       "ABCDEFGH.IJK"},
      {"Enter at once: empty", {quesdale_test::KEY_ENTER}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each key list must end with Enter, or the read below would go on waiting for a key.
    for (uint16_t k : c.keys) type_key(k);
    engine::read_save_name();
    // The cases share one buffer. The empty name comes right after a twelve-character one, so
    // leftover characters would show here.
    EXPECT_EQ(std::string(level().name_buffer), c.expected);
    // In the long case 14 characters are typed and the last two, L and M, are dropped, yet they
    // must still be taken from the queue.
    EXPECT_FALSE(pc::key_available());
  }
}

TEST_F(CommandsTest, ASaveFileIsAPlainFileNameHereHoldingTheRecord) {
  game::ProgressRecord r{};
  r.energy = 77;
  r.stage_code = game::STAGE_WORLD3;
  r.difficulty = 2;
  // A negative value in a field the game does not otherwise set here checks that the signed word
  // survives the trip to bytes and back.
  r.reserved = -5;
  // The directory really exists, so adir/gamma is refused for its directory part and not because
  // the path is missing.
  std::filesystem::create_directory(file("adir"));
  struct Case {
    const char* name;
    bool saved;
    const char* host_file;  // what must exist afterwards ("" none)
  };
  const std::vector<Case> cases = {
      {"ALPHA", true, "alpha"},
      {"./beta.sav", true, "beta.sav"},
      {"adir/gamma", false, ""},   // a directory part
      {"../delta", false, ""},     // outside the current directory
      {"", false, ""},             // Enter at once
      {"adir", false, ""},         // a directory cannot be created as a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::write_save_file(c.name, r), c.saved);
    if (c.saved) {
      const std::vector<uint8_t> bytes = testkit::read_file(file(c.host_file));
      // Stops the test here if the file is missing or short, before the bytes are decoded.
      ASSERT_EQ(bytes.size(), 52u);
      game::ProgressRecord back{};
      game::record_from_bytes(back, bytes.data(), bytes.size());
      EXPECT_EQ(back.energy, 77);
      EXPECT_EQ(back.stage_code, game::STAGE_WORLD3);
      EXPECT_EQ(back.reserved, -5);
    }
  }
  EXPECT_FALSE(testkit::exists(file("adir/gamma")));
  EXPECT_FALSE(testkit::exists(scratch_->path() + "/../delta"));
}

TEST_F(CommandsTest, ASaveNeverReplacesTheGamesOwnFiles) {
  game::ProgressRecord r{};
  r.energy = 77;
  // The program and library contents differ from a save in both size and fill, while misc2.kvd
  // holds 52 bytes just like a save, so its refusal must depend on the name and not on the size.
  const std::vector<uint8_t> library(4000, 0x70), program(9000, 0x7F), old_save(52, 3);
  testkit::write_file(file("misc.kvd"), library);
  testkit::write_file(file("vosp.ovl"), program);
  testkit::write_file(file("quesdale.ovl"), program);
  testkit::write_file(file("misc2.kvd"), old_save);  // the 99 just written
  testkit::write_file(file("oldgame"), old_save);
  struct Case {
    const char* name;
    const char* host_file;
    bool saved;
  };
  for (const Case& c : {Case{"misc.kvd", "misc.kvd", false}, Case{"VOSP.OVL", "vosp.ovl", false},
                        Case{"quesdale.ovl", "quesdale.ovl", false},
                        Case{"misc2.kvd", "misc2.kvd", false}, Case{"MISC3.KVD", "misc3.kvd", false},
                        Case{"oldgame", "oldgame", true}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before = testkit::read_file(file(c.host_file));
    // Cleared first so that an EACCES left over from an earlier case cannot pass for this one's.
    errno = 0;
    EXPECT_EQ(engine::write_save_file(c.name, r), c.saved);
    // Copied at once, because reading the file back below may change errno.
    const int error = errno;
    const std::vector<uint8_t> after = testkit::read_file(file(c.host_file));
    if (c.saved) {
      ASSERT_EQ(after.size(), 52u);
      EXPECT_NE(after, before);
    } else {
      EXPECT_EQ(after, before);  // untouched (or still not there)
      EXPECT_EQ(error, EACCES);  // the report says the file may not be written
    }
  }
}

TEST_F(CommandsTest, SaveNamesAreDosNames) {
  game::ProgressRecord r{};
  r.energy = 61;
  std::filesystem::create_directory(file("adir"));
  const auto listing = [this] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch_->path()))
      names.insert(e.path().filename().string());
    return names;
  };
  // Taken after adir is made, so the directory itself belongs to the expected set.
  std::set<std::string> expected = listing();
  struct Case {
    const char* name;
    const char* host_file;  // the file that holds the save, or null: the save fails
  };
  // A DOS name has at most eight characters before the dot and three after it, and is folded to
  // lower case on the host: abcdefghij.t becomes abcdefgh.t. Device names are refused in any case
  // and with any extension, as nul.sav and lpt3.x show.
  const Case cases[] = {
      {"abcdefghij.t", "abcdefgh.t"}, {"LONGSAVENAME", "longsave"}, {"Game.sav", "game.sav"},
      {"save.", "save"},              {"CON", nullptr},             {"nul.sav", nullptr},
      {"Prn", nullptr},               {"clock$", nullptr},          {"COM2", nullptr},
      {"lpt3.x", nullptr},            {"aux", nullptr},             {"adir", nullptr},
      {"ADIR", nullptr},              {"../up", nullptr},           {"a/b", nullptr},
      {"x>y", nullptr},               {"a b", nullptr},             {"what?", nullptr},
      {"*.*", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::write_save_file(c.name, r), c.host_file != nullptr);
    if (c.host_file) {
      const std::vector<uint8_t> bytes = testkit::read_file(file(c.host_file));
      ASSERT_EQ(bytes.size(), 52u);
      game::ProgressRecord back{};
      game::record_from_bytes(back, bytes.data(), bytes.size());
      EXPECT_EQ(back.energy, 61);
    }
  }
  // Nothing but the saves was made.
  for (const Case& c : cases)
    if (c.host_file) expected.insert(c.host_file);
  EXPECT_EQ(listing(), expected);
  // A save named after the directory must not end up inside it either.
  EXPECT_TRUE(std::filesystem::is_empty(file("adir")));
  EXPECT_FALSE(testkit::exists(scratch_->path() + "/../up"));
}

TEST_F(CommandsTest, AFileThatOpensOnlyForAppendingIsNoSave) {
  // An append-only file cannot be truncated: the creation fails, the append open succeeds,
  // and yet nothing has been saved.
  testkit::write_text(file("frozen"), "old");
  const std::string command = "chattr +a " + file("frozen") + " 2>/dev/null";
  // Setting the attribute needs both privilege and a file system that supports it; where either is
  // lacking the test is skipped.
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no append-only files here";
  game::ProgressRecord r{};
  r.stage_code = game::STAGE_WORLD3;
  const bool saved = engine::write_save_file("FROZEN", r);
  // The attribute is removed before the result is checked, because an append-only file cannot be
  // deleted and would block the removal of its directory.
  std::system(("chattr -a " + file("frozen")).c_str());
  EXPECT_FALSE(saved);
  EXPECT_EQ(testkit::read_file(file("frozen")).size(), 3u);
}

TEST_F(CommandsTest, ASaveUnderANameThatIsALinkReplacesTheLinkNeverItsTarget) {
  testkit::ScratchDir outside;
  const std::string target = outside.file("elsewhere"), missing = outside.file("missing");
  // The same length as a real save, so the check below has to compare contents; size alone would
  // not show an overwrite.
  const std::vector<uint8_t> theirs(52, 0x5A);  // a save of its own elsewhere
  game::ProgressRecord r{};
  r.energy = 64;
  for (bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file outside");
    testkit::write_file(target, theirs);
    // On the second pass the name holds the regular file saved by the first, and symlink fails on
    // a name that exists. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove(file("linked"));
    ASSERT_EQ(symlink((dangling ? missing : target).c_str(), file("linked").c_str()), 0);
    EXPECT_TRUE(engine::write_save_file("LINKED", r));
    EXPECT_EQ(testkit::read_file(target), theirs);
    // Writing through the dangling link would create this file.
    EXPECT_FALSE(testkit::exists(missing));
    EXPECT_FALSE(std::filesystem::is_symlink(file("linked")));
    EXPECT_EQ(testkit::read_file(file("linked")).size(), 52u);
  }
}

// A save that cannot be written whole (the disk full: a file-size limit below the record's 52
// bytes, its signal ignored, in a child process) fails and leaves no file behind: neither a
// short or empty save nor the scratch file it was being written to; an older save of the same
// name stays as it was.
TEST_F(CommandsTest, ASaveThatCannotBeWrittenWholeFailsAndLeavesNoFileBehind) {
  const std::vector<uint8_t> old_save(52, 7);
  testkit::write_file(file("older"), old_save);
  const auto listing = [this] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch_->path()))
      names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> before = listing();
  for (const char* name : {"NEWSAVE", "OLDER"}) {
    SCOPED_TRACE(name);
    // A child process takes the limit, because lowering it in the test process would also cut
    // short the files written by later tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // By default this signal kills the process; ignored, it lets the write fail with an error
      // that the save code can handle.
      std::signal(SIGXFSZ, SIG_IGN);
      // 16 bytes still fit, so the write can get partway through the 52-byte record before it
      // fails.
      const struct rlimit full{16, 16};
      setrlimit(RLIMIT_FSIZE, &full);
      game::ProgressRecord r{};
      r.energy = 80;
      // The status is inverted: 0 means the save correctly reported failure. _exit skips the exit
      // handlers and the flushing of stdio buffers copied from the parent, which would otherwise
      // run twice.
      _exit(engine::write_save_file(name, r) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal, SIGXFSZ included, is caught here instead of being read as an
    // exit status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save was reported written";
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(testkit::read_file(file("older")), old_save);
  }
}

}  // namespace
