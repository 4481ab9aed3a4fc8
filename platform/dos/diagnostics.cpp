#include "platform/dos/diagnostics.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace dos {
namespace {

std::mutex g_lock;
bool g_problem_met = false;

// Leaked on purpose: a problem met in an exit step is still said after static destructors ran.
std::set<std::string>& said() {
  static auto* lines = new std::set<std::string>;
  return *lines;
}

}  // namespace

bool data_problem_met() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_problem_met;
}

void report_data_problem(const char* file, const char* item, const char* what) {
  std::string line = file ? file : "";
  if (item) {
    line += ": ";
    for (const char* c = item; *c; ++c) line += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  }
  line += ": ";
  line += what ? what : "cannot be read";
  std::lock_guard<std::mutex> hold(g_lock);
  g_problem_met = true;
  if (!said().insert(line).second) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace dos
