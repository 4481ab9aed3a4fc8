// A private X server for the window tests (Xvfb on a display number of its own choosing) and
// what the tests do with it: find the game's window, take a screenshot of it, type keys into
// it through the XTEST extension, close it as a window manager would.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include <X11/X.h>

struct _XDisplay;

namespace xtest {

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { stop(); }

  // Start one screen of width x height at 24 bits. False, with the reason, when no X server
  // can be started here (no Xvfb installed, or it does not come up).
  bool start(int width, int height, std::string& why);
  void stop();
  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
};

class Client {
 public:
  explicit Client(const std::string& display);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The viewable top-level windows with this title.
  std::vector<Window> windows_titled(const std::string& title);
  // Wait up to the timeout for exactly one such window to be viewable; 0 when none came.
  Window wait_for_window(const std::string& title, double timeout_s);
  bool screenshot(Window w, Screenshot& out);
  void focus(Window w);
  // Press (and release) keys by their key symbols; pressed in order, released in reverse.
  void type_chord(const std::vector<KeySym>& keys);
  void press(KeySym key, bool down);
  // The window manager's close button.
  void close_window(Window w);
  // A program ended as a player ends it: its window closed (none: 0), the program waited for,
  // and killed if it has not ended after `timeout_s`.
  void end_by_closing(pid_t pid, Window w, double timeout_s = 10);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace xtest
