// The launcher's two records, its load prompt and the chain table, in this test process's
// machine (virtual clock) with a scratch directory as the current directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "common/progress_record.h"
#include "launcher/chain.h"
#include "launcher/launcher.h"
#include "platform/dos/keys.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc.h"
#include "platform/machine/video.h"
#include "tests/support/records.h"
#include "tests/support/test_support.h"

namespace {

// Joins the bytes in pairs, low byte first: 34 12 gives 0x1234 and FB FF gives -5. Writing the
// test as i + 1 < size() keeps an empty vector from wrapping below zero, and an odd last byte is
// dropped.
std::vector<int16_t> words_of(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> w;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) w.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
  return w;
}

class LauncherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void SetUp() override {
    // The launcher's state is one global shared by the tests, and the machine is started once for
    // the suite, so record, keys and video mode are put back here before each test.
    launcher::state = launcher::LauncherState{};
    while (pc::key_available()) pc::key_pop();
    pc::machine()->pending_scan = -1;
    bios::set_video_mode(pc::MODE_TEXT);
    // The old directory has to be read before the change into the scratch one, because TearDown
    // returns to it. The process thus leaves the scratch directory before dir_ is destroyed with
    // the fixture.
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(cwd_), 0); }

  std::string file(const char* name) const { return dir_.file(name); }
  std::vector<uint8_t> progress_bytes() const { return testkit::read_file(file("misc2.kvd")); }

  // Characters typed at the prompt ("\b" Backspace, "\x1b" Esc, "\r" Enter).
  static void type(const std::string& text) {
    for (char c : text) {
      // The cast through uint8_t keeps a character above 0x7F from being sign-extended into the
      // high byte. A failed push ends only this helper, not the test that called it.
      uint16_t word = static_cast<uint8_t>(c);
      if (c == '\r') word = dos::words::ENTER;
      if (c == '\b') word = dos::words::BACKSPACE;
      if (c == '\x1b') word = dos::words::ESC;
      ASSERT_TRUE(pc::key_push(word));
    }
  }

  // The characters of the text screen's row (1-based) from a column, as far as `count`.
  static std::string text_at(int col, int row, int count) {
    std::string s;
    const uint16_t* cells = pc::text_memory();
    // Each cell holds the character in its low byte and the attribute in its high byte, which the
    // mask drops. Column 9 of row 19 is 18 full rows plus 8 cells into the memory.
    for (int i = 0; i < count; ++i) s += static_cast<char>(cells[(row - 1) * pc::TEXT_COLUMNS + col - 1 + i] & 0xFF);
    return s;
  }

  testkit::ScratchDir dir_;
  char cwd_[4096] = {};
};

// ---- the records ----

TEST_F(LauncherTest, NewGameRecordHasTheNewGameBytesAndKeepsWord13) {
  // Values a new game must not keep, beside the one it must: difficulty 4 has to come back as 1
  // and pod 7 as 0, while the reserved word stays 0x1234.
  launcher::state.record.reserved = 0x1234;
  launcher::state.record.difficulty = 4;
  launcher::state.record.pod(7) = 1;
  launcher::state.record.missiles = 30;
  launcher::write_new_game_record();
  const std::vector<uint8_t> b = progress_bytes();
  ASSERT_EQ(b.size(), 52u);
  // Word 5 is the stage code, word 12 the difficulty, word 13 the reserved word, and words 14 to
  // 25 are pods 1 to 12, so pod n is word 13 + n. The 26 words make the 52 bytes.
  const std::vector<int16_t> expected = {0, 0, 0, 100, 100, 1, 0, 0, 0, 0, 0, 0, 1, 0x1234,
                                         1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(words_of(b), expected);
  EXPECT_EQ(testkit::record_bytes(launcher::state.record), b);  // the launcher holds what it wrote
}

TEST_F(LauncherTest, NewGameReplacesALeftoverProgressFileInsteadOfAppending) {
  // The leftover is longer than a record on purpose: appending would give 112 bytes and
  // overwriting without truncation would leave 60, so only a real replacement gives 52.
  testkit::write_file(file("misc2.kvd"), std::vector<uint8_t>(60, 0x07));
  launcher::write_new_game_record();
  const std::vector<uint8_t> b = progress_bytes();
  ASSERT_EQ(b.size(), 52u);
  EXPECT_EQ(words_of(b)[5], game::STAGE_HUB_TO_WORLD1);
}

TEST_F(LauncherTest, RestartRecordKeepsDifficultyReservedAndPods) {
  game::ProgressRecord& r = launcher::state.record;
  // The fields a restart resets get values that differ from the restart's own, so one carried over
  // by mistake shows up in the comparison.
  r.missiles = 20, r.bombs = 3, r.salt_shots = 9, r.energy = 12, r.energy_max = 150, r.stage_code = 7;
  r.has_screen_clear = r.screen_clear_charge = r.has_missiles = r.has_bombs = r.has_salt_gun = r.has_jets = 1;
  r.difficulty = 3, r.reserved = -5, r.pod(1) = 1, r.pod(2) = 1, r.pod(12) = 1;
  launcher::write_restart_record();
  const std::vector<int16_t> expected = {0, 0, 0, 50, 50, 1, 0, 0, 0, 0, 0, 0, 3, -5,
                                         1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(words_of(progress_bytes()), expected);
}

TEST_F(LauncherTest, RestartRecordTakesDifficulty1WhenTheHeldOneIsOutside1To5) {
  // Clamping to the nearest end would turn 6 and 32767 into 5; expecting 1 for them too shows that
  // an out-of-range difficulty is replaced, not clamped.
  for (int16_t held : {int16_t{0}, int16_t{-1}, int16_t{6}, int16_t{32767}}) {
    launcher::state.record = game::ProgressRecord{};
    launcher::state.record.difficulty = held;
    launcher::write_restart_record();
    EXPECT_EQ(words_of(progress_bytes())[12], 1) << "held " << held;
  }
  // The upper end itself is in range and must be kept. The rounds above expect 1, so a 5 in the
  // file can only come from this assignment.
  launcher::state.record.difficulty = 5;
  launcher::write_restart_record();
  EXPECT_EQ(words_of(progress_bytes())[12], 5);
}

// ---- the load prompt ----

struct LoadCase {
  // Also the source of the test's name, which keeps only its letters and digits.
  const char* what;
  std::string typed;       // up to and with the final Enter
  bool loads;
  const char* name_after;  // the name the prompt ended with
};

class LoadPromptTest : public LauncherTest, public ::testing::WithParamInterface<LoadCase> {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    save_.assign(60, 0);
    // Since 7 shares no factor with 256, the 60 bytes all differ (1, 8, 15 and so on), so a
    // shifted or shortened copy cannot match. The length is deliberately not a record's 52.
    for (size_t i = 0; i < save_.size(); ++i) save_[i] = static_cast<uint8_t>(i * 7 + 1);
    testkit::write_file(file("quest"), save_);
    testkit::write_file(file("savegame.dat"), save_);
    // These files exist so that a refusal means something: if "my save" were split at the blank,
    // or "quest+my" joined, real files would be found. The same holds for savedir and sub/save
    // below.
    testkit::write_file(file("my"), save_);
    testkit::write_file(file("save"), save_);
    testkit::write_file(file("empty"), {});
    ASSERT_EQ(mkdir(file("savedir").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(file("sub").c_str(), 0755), 0);
    testkit::write_file(file("sub/save"), save_);
  }
  std::vector<uint8_t> save_;
};

TEST_P(LoadPromptTest, LoadsOnlyAPlainSaveFileOfTheCurrentDirectory) {
  const LoadCase& c = GetParam();
  // The keys are queued first because the prompt takes its input from the keyboard buffer during
  // the call that follows.
  type(c.typed);
  const bool loaded = launcher::load_saved_game();
  EXPECT_EQ(loaded, c.loads);
  EXPECT_STREQ(launcher::state.save_name, c.name_after);
  if (c.loads) {
    // The prompt keeps the name as typed, so QUEST stays in capitals in save_name while the bytes
    // to compare come from quest.
    std::string host = c.name_after;  // the host file is lower case
    for (char& ch : host) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::vector<uint8_t> expected = testkit::read_file(file(host.c_str()));
    // Only the case named "empty" may expect no bytes; for the others, two empty vectors would
    // compare equal and prove nothing.
    ASSERT_FALSE(expected.empty() && host != "empty");
    EXPECT_EQ(progress_bytes(), expected);  // copied whole, whatever its length
    const std::vector<uint8_t> report = testkit::read_file(file("misc3.kvd"));
    EXPECT_NE(std::string(report.begin(), report.end()).find("1 file(s) copied"), std::string::npos);
    EXPECT_NE(text_at(9, 19, 27), launcher::FILE_NOT_FOUND_MESSAGE);
  } else {
    // A refused name must leave no progress file at all, not even an empty one. The message is
    // compared over its full 27 cells, so its text and this count have to change together.
    EXPECT_FALSE(testkit::exists(file("misc2.kvd")));
    EXPECT_EQ(text_at(9, 19, 27), launcher::FILE_NOT_FOUND_MESSAGE);
  }
  EXPECT_EQ(text_at(9, 17, 6), " Name:");
  EXPECT_FALSE(testkit::exists(file("x")));  // no redirection ever made a file
  EXPECT_EQ(testkit::read_file(file("quest")), save_);  // the save is untouched
}

// Backspace is not a one-character delete here: "ab\bquest" ends as "quest", not "aquest". Names
// stop at 12 characters, so the x after "savegame.dat" is lost. In a new row, beware that a hex
// escape takes in following hex digits: "\x1b" directly before a letter from a to f would become
// another character.
const LoadCase LOAD_CASES[] = {
    {"a five-letter name", "quest\r", true, "quest"},
    {"upper case is the same name", "QUEST\r", true, "QUEST"},
    {"Backspace clears everything typed", "ab\bquest\r", true, "quest"},
    {"Esc clears everything typed", "ab\x1bquest\r", true, "quest"},
    {"a 13th character is not taken", "savegame.datx\r", true, "savegame.dat"},
    {"an empty save is still a file", "empty\r", true, "empty"},
    {"a name that does not exist", "nosuch\r", false, "nosuch"},
    {"Enter alone", "\r", false, ""},
    {"two letters, Backspace, Enter", "xy\b\r", false, ""},
    {"a blank in the name", "my save\r", false, "my save"},
    {"a redirection", "quest>x\r", false, "quest>x"},
    {"a pipe", "quest|x\r", false, "quest|x"},
    {"a concatenation", "quest+my\r", false, "quest+my"},
    {"a switch", "quest/b\r", false, "quest/b"},
    {"a path into a directory", "sub/save\r", false, "sub/save"},
    {"a path with backslash", "sub\\save\r", false, "sub\\save"},
    {"the parent directory", "../quest\r", false, "../quest"},
    {"a directory", "savedir\r", false, "savedir"},
    {"the console device", "con\r", false, "con"},
    {"the null device", "NUL\r", false, "NUL"},
    {"a device with an extension", "prn.txt\r", false, "prn.txt"},
    {"a serial port", "com1\r", false, "com1"},
};

// Test names may hold no blanks or punctuation and must be unique, so "a five-letter name" becomes
// "afivelettername". Two descriptions that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Names, LoadPromptTest, ::testing::ValuesIn(LOAD_CASES),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                           std::string n;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

// The two extended keys stand between the letters, so the result "ab" shows that they neither add
// a character, nor clear the name, nor end the prompt.
TEST_F(LauncherTest, AnExtendedKeyAtThePromptIsNoPartOfTheName) {
  ASSERT_TRUE(pc::key_push('a'));
  ASSERT_TRUE(pc::key_push(dos::words::LEFT));
  ASSERT_TRUE(pc::key_push(dos::words::F1));
  ASSERT_TRUE(pc::key_push('b'));
  ASSERT_TRUE(pc::key_push(dos::words::ENTER));
  launcher::read_save_name();
  EXPECT_STREQ(launcher::state.save_name, "ab");
}

TEST_F(LauncherTest, ThePromptAndItsMessageLandOnTheGraphicsGridOverThePicture) {
  bios::set_video_mode(pc::MODE_VGA);
  // Clears the whole 320 x 200 screen, one byte a pixel, so that a nonzero pixel found later was
  // drawn by the prompt or its message.
  std::memset(pc::vga_memory(), 0, 64000);
  type("nosuch\r");
  EXPECT_FALSE(launcher::load_saved_game());
  // Lit pixels per 8 x 8 cell row: the prompt's row 17 (pixels 128..135) from column 9
  // (x 64), the message's row 19 (pixels 144..151); nothing on the rows between.
  auto lit = [](int y0, int x0, int x1) {
    int n = 0;
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0; x < x1; ++x) n += pc::vga_memory()[y * 320 + x] != 0;
    return n;
  };
  // The 8 added to x 64 skips the blank that starts " Name:", leaving five letters of 8 pixels, x
  // 72 to 111. Column 19 starts at 18 x 8 = 144. The limits are only lower bounds, so the exact
  // glyph shapes don't matter.
  EXPECT_GT(lit(128, 64 + 8, 64 + 48), 20);   // "Name:"
  EXPECT_GT(lit(128, 144, 144 + 48), 20);     // "nosuch" at column 19
  EXPECT_GT(lit(144, 64 + 8, 64 + 200), 100); // "ERROR!! - File not found!"
  EXPECT_EQ(lit(136, 0, 320), 0);
  EXPECT_EQ(lit(0, 0, 320), 0);
}

// ---- the chain table ----

TEST(ChainTable, EveryCodeNamesItsProgramAndOnlyTheHubTakesArguments) {
  struct Row {
    int code;
    const char* file;
    // The arguments after argv[0], which is why the size expected below is one larger.
    std::vector<std::string> args;
  };
  const Row rows[] = {
      {1, "oru.ovl", {"0", "0"}}, {2, "halvenor.ovl", {}}, {3, "tobrik.ovl", {}},
      {4, "oru.ovl", {"1", "0"}}, {5, "quesdale.ovl", {}}, {6, "oru.ovl", {"2", "1"}},
      {7, "lumvane.ovl", {}},     {8, "lumorra.ovl", {}},  {9, "oru.ovl", {"3", "1"}},
      {10, "zendrel.ovl", {}},    {11, "zenfin.ovl", {}},  {12, "oru.ovl", {"4", "1"}},
      {13, "kethmor.ovl", {}},    {14, "oru.ovl", {"5", "1"}}, {15, "varnoks.ovl", {}},
      {16, "vantu.ovl", {}},      {17, "gorv.ovl", {}},    {18, "tarlux.ovl", {}},
  };
  for (const Row& row : rows) {
    const chain::ChainStep* step = chain::chain_step(static_cast<int16_t>(row.code));
    // Has to be fatal, as the step is dereferenced right after it.
    ASSERT_NE(step, nullptr) << row.code;
    const std::string file = chain::program_file(step->program);
    EXPECT_EQ(file, row.file) << row.code;
    // The result holds bare pointers that own no text, so the file name is kept in a named string
    // that lives as long as they are read.
    const std::vector<const char*> argv = chain::step_arguments(*step, file);
    ASSERT_EQ(argv.size(), row.args.size() + 1) << row.code;
    EXPECT_EQ(std::string(argv[0]), file);
    for (size_t i = 0; i < row.args.size(); ++i) EXPECT_EQ(argv[i + 1], row.args[i]) << row.code;
    // Code 18 is the one step with a second program to run after its own; the others must have
    // none.
    EXPECT_EQ(step->then_program != nullptr, row.code == 18);
  }
  EXPECT_STREQ(chain::chain_step(18)->then_program, "credits");
  const chain::ChainStep& hub = *chain::chain_step(9);
  const std::string hub_file = chain::program_file(hub.program);
  // The extra argument goes after the step's own, so code 9 gives oru.ovl, 3, 1, d.
  const std::vector<const char*> demo = chain::step_arguments(hub, hub_file, "d");
  ASSERT_EQ(demo.size(), 4u);
  EXPECT_STREQ(demo[3], "d");
  // 0 and 19 are the direct neighbours of the valid range 1 to 18; the rest lie further out, down
  // to the lowest 16-bit value.
  for (int16_t code : {int16_t{0}, int16_t{-1}, int16_t{19}, int16_t{98}, int16_t{99}, int16_t{-32768}})
    EXPECT_EQ(chain::chain_step(code), nullptr) << code;
  EXPECT_EQ(chain::program_file("title", game::Edition::EGA), "title.ega");
  // The call above names its edition, while the one below takes the edition in force. The scope is
  // opened only here because the rows checked earlier expect .ovl names.
  testkit::EditionScope ega(game::Edition::EGA);
  EXPECT_EQ(chain::program_file("oru"), "oru.ega");
}

}  // namespace
