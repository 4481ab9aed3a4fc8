// Key scripts (KVD_KEYS): one event a line, "<seconds> <key>" or "<seconds> snap <name>", on
// the machine's clock. Events are delivered by whichever program advances the clock past them.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/machine/capture.h"
#include "platform/machine/clock.h"
#include "platform/machine/internal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// Scan codes of a US keyboard for the printable characters (unshifted and shifted share them).
struct CharKey {
  char ch;
  uint8_t scan;
};
// Letters are listed in lower case and last_char_scan() folds capitals to them; the other keys
// list both of their characters. A character without an entry here is refused as an unknown key.
constexpr CharKey CHAR_KEYS[] = {
    {'1', 0x02}, {'!', 0x02}, {'2', 0x03}, {'@', 0x03}, {'3', 0x04}, {'#', 0x04}, {'4', 0x05},
    {'$', 0x05}, {'5', 0x06}, {'%', 0x06}, {'6', 0x07}, {'^', 0x07}, {'7', 0x08}, {'&', 0x08},
    {'8', 0x09}, {'*', 0x09}, {'9', 0x0A}, {'(', 0x0A}, {'0', 0x0B}, {')', 0x0B}, {'-', 0x0C},
    {'_', 0x0C}, {'=', 0x0D}, {'+', 0x0D}, {'q', 0x10}, {'w', 0x11}, {'e', 0x12}, {'r', 0x13},
    {'t', 0x14}, {'y', 0x15}, {'u', 0x16}, {'i', 0x17}, {'o', 0x18}, {'p', 0x19}, {'[', 0x1A},
    {'{', 0x1A}, {']', 0x1B}, {'}', 0x1B}, {'a', 0x1E}, {'s', 0x1F}, {'d', 0x20}, {'f', 0x21},
    {'g', 0x22}, {'h', 0x23}, {'j', 0x24}, {'k', 0x25}, {'l', 0x26}, {';', 0x27}, {':', 0x27},
    {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B}, {'z', 0x2C},
    {'x', 0x2D}, {'c', 0x2E}, {'v', 0x2F}, {'b', 0x30}, {'n', 0x31}, {'m', 0x32}, {',', 0x33},
    {'<', 0x33}, {'.', 0x34}, {'>', 0x34}, {'/', 0x35}, {'?', 0x35}, {' ', 0x39}};

struct NamedKey {
  const char* name;
  uint16_t word;
};
// Each word is the scan code times 256 plus the character, so the cursor keys have character 0.
// Names match exactly, case included, and take no modifier: "Shift+Up" is refused.
constexpr NamedKey NAMED_KEYS[] = {
    {"Esc", 0x011B},   {"Enter", 0x1C0D}, {"Space", 0x3920}, {"Backspace", 0x0E08},
    {"Tab", 0x0F09},   {"Up", 0x4800},    {"Down", 0x5000},  {"Left", 0x4B00},
    {"Right", 0x4D00}, {"Home", 0x4700},  {"End", 0x4F00},   {"PgUp", 0x4900},
    {"PgDn", 0x5100},  {"Ins", 0x5200},   {"Del", 0x5300}};

// F1..F10 are 3Bh..44h; Shift, Ctrl and Alt move them to 54h, 5Eh and 68h. F11/F12 sit apart.
bool function_key(int n, const std::string& modifier, uint16_t& word) {
  if (n < 1 || n > 12) return false;
  int scan;
  if (n <= 10) {
    // The last choice stands for Alt without testing for it, so the caller must let no other
    // modifier through. "F1" gives 3B00h and "Shift+F2" gives 54h + 1, the word 5500h.
    int base = modifier.empty() ? 0x3B : modifier == "Shift" ? 0x54 : modifier == "Ctrl" ? 0x5E : 0x68;
    scan = base + n - 1;
  } else {
    // n - 11 is 0 or 1 here: "F11" gives 8500h, "Alt+F12" gives 8Bh + 1, the word 8C00h.
    int base = modifier.empty() ? 0x85 : modifier == "Shift" ? 0x87 : modifier == "Ctrl" ? 0x89 : 0x8B;
    scan = base + n - 11;
  }
  word = static_cast<uint16_t>(scan << 8);
  return true;
}

// Accepts one to four digits and nothing else, so the value lies in 0..9999 and strtol cannot
// overflow. On false, out keeps what it held.
bool parse_number(const std::string& s, long& out) {
  if (s.empty() || s.size() > 4) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::strtol(s.c_str(), nullptr, 10);
  return true;
}

// Gives -1 for a character the table lacks. 'A' is found through its lower-case form and gives
// 1Eh, the same as 'a'.
int last_char_scan(char c) {
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& k : CHAR_KEYS)
    if (k.ch == lower || k.ch == c) return k.scan;
  return -1;
}

}  // namespace

bool script_key_word(const std::string& name, uint16_t& word) {
  for (const auto& k : NAMED_KEYS)
    if (name == k.name) {
      word = k.word;
      return true;
    }
  // Single characters are settled before the search for a modifier, so "+" is a key of its own.
  // The character goes into the word as written: "a" gives 1E61h, "A" gives 1E41h.
  if (name.size() == 1) {
    int scan = last_char_scan(name[0]);
    if (scan < 0) return false;
    word = static_cast<uint16_t>(scan << 8 | static_cast<uint8_t>(name[0]));
    return true;
  }
  std::string modifier, rest = name;
  auto plus = name.find('+');
  // A '+' at either end splits nothing; such a name then fits none of the forms below and is
  // refused.
  if (plus != std::string::npos && plus > 0 && plus + 1 < name.size()) {
    modifier = name.substr(0, plus);
    rest = name.substr(plus + 1);
    if (modifier != "Shift" && modifier != "Ctrl" && modifier != "Alt") return false;
  }
  long n = 0;
  // Needs at least one digit after the F, so "Alt+F" and "Ctrl+F" pass on to the letter cases
  // below.
  if (rest.size() >= 2 && rest[0] == 'F' && parse_number(rest.substr(1), n)) return function_key(static_cast<int>(n), modifier, word);
  if (modifier == "Alt" && parse_number(rest, n)) {
    // A code typed on the numeric keypad with Alt held: the character alone, scan code 0.
    if (n < 1 || n > 255) return false;
    word = static_cast<uint16_t>(n);
    return true;
  }
  // An Alt letter has character 0: "Alt+a" gives 1E00h. Digits never get here, since "Alt+5" was
  // taken above as character code 5. The table has all 26 letters, so the lookup cannot give -1.
  if (modifier == "Alt" && rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    word = static_cast<uint16_t>(last_char_scan(rest[0]) << 8);
    return true;
  }
  if (modifier == "Ctrl" && rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    // Ctrl turns a letter into its place in the alphabet: "Ctrl+C" is 3 with scan code 2Eh, the
    // word 2E03h.
    int c = std::tolower(static_cast<unsigned char>(rest[0])) - 'a' + 1;
    word = static_cast<uint16_t>(last_char_scan(rest[0]) << 8 | c);
    return true;
  }
  return false;
}

bool parse_key_script(const std::string& text, ParsedScript& out, std::string& error) {
  out = ParsedScript{};
  std::istringstream in(text);
  std::string line;
  int line_number = 0;
  // Empties out as well, so a failed parse never leaves half a script behind. A line number of 0
  // drops the "line N" prefix.
  auto fail = [&](const std::string& why) {
    error = (line_number ? "line " + std::to_string(line_number) + ": " : std::string()) + why;
    out = ParsedScript{};
    return false;
  };
  // True from one event past the limit on, so a script of exactly SCRIPT_MAX_EVENTS events is
  // accepted.
  auto too_many = [&] { return out.events.size() > SCRIPT_MAX_EVENTS; };
  while (std::getline(in, line)) {
    ++line_number;
    auto hash = line.find('#');
    // A '#' starts a comment in the first column alone; anywhere else it stays in the line,
    // because '#' is also a key a script can press.
    std::string body = line.substr(0, hash == 0 ? 0 : std::string::npos);
    std::istringstream fields(body);
    std::string seconds_text, key;
    if (!(fields >> seconds_text)) continue;
    char* end = nullptr;
    // The test below is written as a negated range so that "nan", which strtod accepts, fails it
    // too; a leftover such as the "s" of "1.5s" is caught through end.
    double seconds = std::strtod(seconds_text.c_str(), &end);
    // Beyond a few years of machine time a moment no longer fits the clock's count.
    if (!end || *end || !(seconds >= 0 && seconds <= SCRIPT_MAX_SECONDS)) return fail("bad time '" + seconds_text + "'");
    // A key is the rest of the line's first field; a lone blank is written "Space".
    if (!(fields >> key)) return fail("no key after the time");
    uint64_t at = static_cast<uint64_t>(std::llround(seconds * PIT_CLOCK_HZ));
    if (key == "snap") {
      std::string name;
      if (!(fields >> name)) return fail("snap needs a name");
      for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return fail("bad snap name '" + name + "'");
      // The 1 is for the zero byte that ends each name and lets delivery read it as a C string.
      // After "title" the next name starts at offset 6. Offsets are kept in 16 bits, so the pool
      // must not outgrow 65536 bytes.
      if (out.names.size() + name.size() + 1 > SCRIPT_NAME_POOL) return fail("too many snap names");
      ScriptEvent e{};
      e.at_clock = at;
      e.kind = ScriptEventKind::SNAP;
      e.name_offset = static_cast<uint16_t>(out.names.size());
      out.names += name;
      out.names += '\0';
      out.events.push_back(e);
      if (too_many()) break;
      continue;
    }
    long repeat = 1;
    auto star = key.rfind('*');
    // The last '*' splits off the count, and one in first place is the key itself: "*" is one
    // press, "**3" three presses of '*', and "a*" an error for want of a count.
    if (star != std::string::npos && star > 0) {
      if (!parse_number(key.substr(star + 1), repeat) || repeat < 1) return fail("bad repeat in '" + key + "'");
      key = key.substr(0, star);
    }
    uint16_t word = 0;
    if (!script_key_word(key, word)) return fail("unknown key '" + key + "'");
    // N presses as a held key gives them: the first at once, the next after the typematic
    // delay, then at the typematic rate.
    double t = seconds;
    // With the default timing "2 Down*3" falls at 2.0, 2.5 and about 2.592 seconds. The moments
    // add up in seconds and are rounded one by one, so rounding to clocks does not build up.
    for (long i = 0; i < repeat && !too_many(); ++i) {
      ScriptEvent e{};
      e.at_clock = static_cast<uint64_t>(std::llround(t * PIT_CLOCK_HZ));
      e.kind = ScriptEventKind::KEY;
      e.key_word = word;
      out.events.push_back(e);
      t += (i == 0) ? typematic_delay_ms() / 1000.0 : 1.0 / typematic_rate_per_second();
    }
    if (too_many()) break;
  }
  if (too_many()) {
    // The limit concerns the whole script, so the message names no line.
    line_number = 0;
    return fail("more than " + std::to_string(SCRIPT_MAX_EVENTS) + " events");
  }
  // Delivery stops at the first event not yet due, so the list must be in time order; lines may
  // come in any order and repeats may overlap later lines. The stable sort keeps events of one
  // moment as the script wrote them.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_clock < b.at_clock; });
  return true;
}

// A key script is a few thousand lines at most; far larger is not a script.
constexpr off_t SCRIPT_MAX_BYTES = 4 << 20;

ParsedScript read_key_script(const std::string& path) {
  // Only a regular file of at most SCRIPT_MAX_BYTES is read: a device, a pipe or a directory
  // named by mistake ends the program at once with a clear word.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    std::fprintf(stderr, "KVD_KEYS: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  if (!S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "KVD_KEYS: %s is not a regular file\n", path.c_str());
    std::exit(2);
  }
  if (st.st_size > SCRIPT_MAX_BYTES) {
    std::fprintf(stderr, "KVD_KEYS: %s is longer than %lld bytes\n", path.c_str(),
                 static_cast<long long>(SCRIPT_MAX_BYTES));
    std::exit(2);
  }
  std::ifstream in(path);
  // stat() succeeds without read permission on the file itself, so an unreadable file is first
  // noticed here.
  if (!in) {
    std::fprintf(stderr, "KVD_KEYS: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  std::ostringstream text;
  // An empty file adds no text and parses as a script without events, which is no error.
  text << in.rdbuf();
  ParsedScript script;
  std::string error;
  if (!parse_key_script(text.str(), script, error)) {
    std::fprintf(stderr, "KVD_KEYS: %s %s\n", path.c_str(), error.c_str());
    std::exit(2);
  }
  return script;
}

// Copies without checking sizes: the arrays in MachineState must hold what parse_key_script() lets
// through. Without KVD_KEYS the script is empty and the count becomes 0.
void install_key_script(MachineState& m, const ParsedScript& script) {
  std::copy(script.events.begin(), script.events.end(), m.script);
  std::memcpy(m.script_names, script.names.data(), script.names.size());
  m.script_count = static_cast<int32_t>(script.events.size());
  m.script_next = 0;
}

// The position is kept in the shared machine, so whichever program calls next goes on from there.
// All events due are delivered in one go, and a key that finds the buffer full is lost: of 20 keys
// due at once, an empty buffer that nobody reads meanwhile keeps 15.
void deliver_script_until(uint64_t until) {
  MachineState& m = *machine();
  while (m.script_next < m.script_count && m.script[m.script_next].at_clock <= until) {
    ScriptEvent e = m.script[m.script_next++];
    if (e.kind == ScriptEventKind::KEY) {
      key_push(e.key_word);
    } else {
      capture_snap(std::string(m.script_names + e.name_offset));
    }
  }
}

// Unset, empty, malformed, zero and negative values all give the fallback, so the typematic rate
// is never a zero divisor.
static double env_double(const char* name, double fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  double x = std::strtod(v, &end);
  return (end && *end == 0 && x > 0) ? x : fallback;
}

uint32_t typematic_delay_ms() {
  // Read from the environment once per process; a fraction of a millisecond is dropped.
  static const uint32_t delay = static_cast<uint32_t>(env_double("KVD_TYPEMATIC_DELAY", 500));
  return delay;
}

double typematic_rate_per_second() {
  static const double rate = env_double("KVD_TYPEMATIC_RATE", 10.9);
  return rate;
}

}  // namespace pc
