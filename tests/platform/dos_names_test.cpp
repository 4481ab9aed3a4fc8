// DOS names for every file operation: 8.3 shortening, one case, devices, directories and the
// names that are no plain file name at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/dos/files.h"
#include "platform/dos/process.h"
#include "tests/support/test_support.h"

namespace {

// Every test works in a scratch directory made current for its duration, because the DOS names
// resolve against the current directory. One table of names drives three of the tests: how a name
// maps, what the file operations do with a plain name, and that they refuse all others. Effects
// are checked on the host side, by looking at the mapped file directly. The other tests cover
// directories, a pipe and the small command interpreter with its redirections.
class DosNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::start_virtual_machine(); }
  void SetUp() override {
    // The old directory has to be read before the change, since TearDown returns to it.
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  // Runs before the members are destroyed, so the process has left the scratch directory by the
  // time dir_ goes.
  void TearDown() override { ASSERT_EQ(chdir(cwd_), 0); }
  testkit::ScratchDir dir_;
  char cwd_[4096];
};

// What a name opens: the host file, or none (nullptr).
struct NameCase {
  const char* name;
  const char* host;
};
constexpr NameCase NAME_CASES[] = {
    // Plain names in one case.
    {"misc2.kvd", "misc2.kvd"}, {"./BOING", "boing"}, {"MySave", "mysave"}, {"a.b", "a.b"},
    {"MISC2.KVD", "misc2.kvd"}, {"save.", "save"},
    // Shortened as DOS shortens them.
    {"abcdefghij.text", "abcdefgh.tex"}, {"ABCDEFGHIJ", "abcdefgh"}, {"abcdefghi", "abcdefgh"},
    {"a.bcde", "a.bcd"}, {"longsavename", "longsave"}, {"./verylongname.kvdx", "verylong.kvd"},
    // Devices, in any case, with or without an extension.
    {"con", nullptr}, {"NUL", nullptr}, {"Prn", nullptr}, {"aux", nullptr}, {"clock$", nullptr},
    {"COM1", nullptr}, {"com4", nullptr}, {"lpt1", nullptr}, {"LPT3", nullptr}, {"nul.kvd", nullptr},
    {"Con.txt", nullptr}, {"./aux.x", nullptr},
    // Near devices are plain files.
    {"com5", "com5"}, {"lpt4", "lpt4"}, {"console", "console"}, {"nul1", "nul1"}, {"clock", "clock"},
    // No plain file name at all.
    {"", nullptr}, {"../x", nullptr}, {"dir/x", nullptr}, {"a b", nullptr}, {"x>y", nullptr},
    {"x|y", nullptr}, {"..", nullptr}, {".hidden", nullptr}, {"a.b.c", nullptr}, {"c:\\x", nullptr},
    {"x*", nullptr}, {"what?", nullptr}, {"/etc/passwd", nullptr}, {"tab\tname", nullptr},
};

TEST_F(DosNames, NamesMapToTheirHostFiles) {
  for (const auto& c : NAME_CASES) {
    std::string host;
    const bool ok = dos::host_name(c.name, host);
    EXPECT_EQ(ok, c.host != nullptr) << c.name;
    // The host name is compared only after a success, as a refused name promises nothing about the
    // string.
    if (c.host && ok) {
      EXPECT_EQ(host, c.host) << c.name;
    }
  }
}

TEST_F(DosNames, EveryFileOperationUsesTheShortenedName) {
  for (const auto& c : NAME_CASES) {
    // Names without a host file have their own test below.
    if (!c.host) continue;
    SCOPED_TRACE(c.name);
    std::FILE* f = dos::open_stream(c.name, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("record", f);
    std::fclose(f);
    EXPECT_TRUE(testkit::exists(dir_.file(c.host)));
    EXPECT_TRUE(dos::file_exists(c.name));
    int handle = dos::open_read(c.name);
    ASSERT_GE(handle, 0);
    // The six bytes of "record", found under the same unshortened name.
    EXPECT_EQ(dos::file_length(handle), 6);
    dos::close_handle(handle);
    ASSERT_TRUE(dos::replace_file(c.name, "12345", 5));
    // Five bytes where there were six: the new content replaces the file and leaves no tail of the
    // old one.
    EXPECT_EQ(testkit::read_file(dir_.file(c.host)).size(), 5u);
    // Several names in the table share a host file, such as misc2.kvd and MISC2.KVD, so each round
    // must end with it gone for the next to prove its own creation.
    EXPECT_TRUE(dos::remove_file(c.name));
    EXPECT_FALSE(testkit::exists(dir_.file(c.host)));
  }
}

TEST_F(DosNames, NoFileOperationReachesANameThatIsNoPlainFile) {
  // Host files that a device name or a hostile name might otherwise reach.
  for (const char* host : {"nul", "con", "con.txt", "nul.kvd", "aux.x", "lpt1"}) testkit::write_text(dir_.file(host), "kept");
  for (const auto& c : NAME_CASES) {
    if (c.host) continue;
    SCOPED_TRACE(c.name);
    // The modes include those that would create, empty or extend a file, not only the reading one.
    for (const char* mode : {"rb", "wb", "ab", "w+b", "r+b"}) {
      // Cleared first, so that a nonzero value must come from this call.
      errno = 0;
      EXPECT_EQ(dos::open_stream(c.name, mode), nullptr) << mode;
      EXPECT_NE(errno, 0) << mode;
    }
    EXPECT_LT(dos::open_read(c.name), 0);
    EXPECT_FALSE(dos::file_exists(c.name));
    EXPECT_FALSE(dos::remove_file(c.name));
    EXPECT_FALSE(dos::replace_file(c.name, "x", 1));
    EXPECT_EQ(dos::spawn_wait(c.name, {"x"}), -1);
  }
  // Still the four bytes of "kept": no refused call emptied, extended or removed a file of that
  // name.
  for (const char* host : {"nul", "con", "con.txt", "nul.kvd", "aux.x", "lpt1"})
    EXPECT_EQ(testkit::read_file(dir_.file(host)).size(), 4u) << host;
}

TEST_F(DosNames, ADirectoryOrAPipeIsNoFile) {
  ASSERT_EQ(mkdir(dir_.file("saves").c_str(), 0755), 0);
  // longdirname shortens to these eight letters, so the directory is found only if the check is
  // made on the shortened name.
  ASSERT_EQ(mkdir(dir_.file("longdirn").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(dir_.file("pipe").c_str(), 0644), 0);
  for (const char* name : {"saves", "SAVES", "longdirname", "pipe"}) {
    SCOPED_TRACE(name);
    for (const char* mode : {"rb", "wb", "ab", "w+b"}) {
      errno = 0;
      EXPECT_EQ(dos::open_stream(name, mode), nullptr) << mode;
      // The refusal has a definite error here, where the names above only need some nonzero one.
      EXPECT_EQ(errno, EACCES) << mode;
    }
    EXPECT_LT(dos::open_read(name), 0);  // a pipe without a writer would hang a plain open
    EXPECT_FALSE(dos::file_exists(name));
    EXPECT_FALSE(dos::remove_file(name));
    EXPECT_FALSE(dos::replace_file(name, "x", 1));
  }
  // Looks at both again after the refused calls: neither was removed or replaced by a regular
  // file.
  struct stat st {};
  ASSERT_EQ(stat(dir_.file("saves").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(stat(dir_.file("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(DosNames, RedirectionsToNulDiscardTheReport) {
  testkit::write_text(dir_.file("mysave"), "52 bytes of record");
  // The command shortens and lowers its names too, so MYSAVE finds mysave, and the report goes to
  // a real file.
  EXPECT_EQ(dos::run_command("copy MYSAVE misc2.kvd > misc3.kvd"), 0);
  EXPECT_TRUE(testkit::exists(dir_.file("misc3.kvd")));
  EXPECT_EQ(dos::run_command("copy mysave misc2.kvd > nul"), 0);
  EXPECT_EQ(dos::run_command("del misc2.kvd > nul"), 0);
  EXPECT_FALSE(testkit::exists(dir_.file("misc2.kvd")));
  // The failure still comes back as a nonzero result although its message is discarded.
  EXPECT_NE(dos::run_command("del misc2.kvd > NUL"), 0);  // nothing left to delete; nothing said
  // The redirections to nul, in either case, must not leave a host file of that name.
  EXPECT_FALSE(testkit::exists(dir_.file("nul")));
  EXPECT_EQ(dos::run_command("copy mysave nul > misc3.kvd"), 1);  // a device is no destination
  EXPECT_FALSE(testkit::exists(dir_.file("nul")));
}

std::string text_of(const std::string& path) {
  const std::vector<uint8_t> b = testkit::read_file(path);
  return std::string(b.begin(), b.end());
}

// A name in the game directory that is a symbolic link to somewhere outside it: every write
// replaces the link by a file of its own and leaves the link's target as it was; a link whose
// target does not exist creates nothing outside. Reading follows the link.
TEST_F(DosNames, AWriteReplacesALinkAndNeverItsTarget) {
  testkit::ScratchDir outside;
  const std::string kept = outside.file("kept"), missing = outside.file("missing");
  struct Case {
    const char* what;
    const char* name;
    bool dangling;
    std::function<bool()> write;
  };
  const uint8_t bytes[52] = {1, 2, 3};
  const Case cases[] = {
      {"the copy report", "misc3.kvd", false,
       [] { return dos::run_command("copy nothere misc2.kvd > misc3.kvd") == 1; }},
      {"the copy report, dangling", "misc3.kvd", true,
       [] { return dos::run_command("copy nothere misc2.kvd > misc3.kvd") == 1; }},
      {"a whole file", "misc2.kvd", false,
       [&] { return dos::replace_file("misc2.kvd", bytes, sizeof bytes); }},
      {"a whole file, dangling", "misc2.kvd", true,
       [&] { return dos::replace_file("misc2.kvd", bytes, sizeof bytes); }},
      {"a stream", "zenfin.rec", false,
       [] {
         std::FILE* f = dos::open_stream("zenfin.rec", "w+b");
         if (f) std::fclose(f);
         return f != nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::write_text(kept, "the target's own text");
    std::remove(missing.c_str());
    std::remove(c.name);
    ASSERT_EQ(symlink((c.dangling ? missing : kept).c_str(), c.name), 0);
    EXPECT_TRUE(c.write());
    EXPECT_EQ(text_of(kept), "the target's own text");
    EXPECT_FALSE(testkit::exists(missing)) << "written outside through a dangling link";
    struct stat st {};
    ASSERT_EQ(lstat(c.name, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is still there";
  }
  // An update in place ("r+") through a link is refused, the target untouched.
  ASSERT_EQ(symlink(kept.c_str(), "inplace"), 0);
  EXPECT_EQ(dos::open_stream("inplace", "r+b"), nullptr);
  EXPECT_EQ(text_of(kept), "the target's own text");
  // Reading goes on through a link.
  std::FILE* f = dos::open_stream("inplace", "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

}  // namespace
