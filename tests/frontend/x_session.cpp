// Xvfb, screenshots and key events for the window tests.
#include "tests/frontend/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace xtest {
namespace {
// Runs a private X server as a child process and drives it through Xlib. XServer::start forks Xvfb
// and reads the display number it picked from a pipe; a Client is then opened on that display
// name. The Client finds a window by title, and the handle it returns feeds the screenshot, focus
// and closing calls. Keys go to the server rather than to a window, so the target window needs the
// focus before they are sent.
constexpr unsigned long KEY_EVENT_SPACING_MS = 4;
}  // namespace

namespace {

// The Xvfb program on the PATH, or "" when it is not installed.
std::string find_xvfb() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t from = 0;
  // The test is <= so that an empty last entry still counts: with "/usr/bin:" the second pass
  // starts at 9, the string's length, and tries "./Xvfb". An empty PATH entry stands for the
  // current directory.
  while (from <= dirs.size()) {
    size_t colon = dirs.find(':', from);
    std::string dir = dirs.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  return {};
}

}  // namespace

bool XServer::start(int width, int height, std::string& why) {
  std::string program = find_xvfb();
  if (program.empty()) {
    why = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe";
    return false;
  }
  std::string fd_text = std::to_string(fds[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -displayfd: the server takes the first free display number and writes it to the pipe.
  std::vector<std::string> args = {program, "-displayfd", fd_text, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  // These pointers refer into the strings of args, which must stay unchanged until execv. The
  // closing null marks the end of the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Taken before the fork, so the child can tell whether its parent is still the one that started
  // it.
  pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The server ends with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would ever come; the changed
    // parent id reveals that case.
    if (getppid() != parent) _exit(1);
    close(fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's copy of the write end closed, read reports end of file once the server is
  // gone, instead of blocking.
  close(fds[1]);
  if (pid_ < 0) {
    pid_ = -1;
    close(fds[0]);
    why = "cannot start Xvfb: " + std::string(std::strerror(errno));
    return false;
  }
  std::string number;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // Waiting in slices of 200 ms lets the loop notice a server that has exited without writing a
    // number.
    if (poll(&p, 1, 200) <= 0) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // The child has been reaped here, so its id must be forgotten: stop() would otherwise
        // signal a number the system may have reused.
        pid_ = -1;
        break;
      }
      continue;
    }
    char c;
    ssize_t n = read(fds[0], &c, 1);
    if (n <= 0) break;
    // The newline ends the number: "99\n" gives the display name ":99".
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why = "Xvfb did not come up";
    stop();
    return false;
  }
  display_ = ":" + number;
  return true;
}

// Can be called repeatedly, as the destructor calls it too. The wait blocks until the server has
// ended and leaves no zombie.
void XServer::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// A window may go away between two requests (the program under test closes it): the request
// then fails and the test sees the failure, instead of Xlib ending the test process.
static int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// The error handler is process-wide, not tied to this connection. A failed open leaves display_
// null, so check ok() before calling the other methods, which use it unchecked.
Client::Client(const std::string& display) {
  XSetErrorHandler(ignore_x_error);
  display_ = XOpenDisplay(display.c_str());
}

Client::~Client() {
  if (display_) XCloseDisplay(display_);
}

// Looks only at direct children of the root window, and the title must match exactly.
std::vector<Window> Client::windows_titled(const std::string& title) {
  std::vector<Window> found;
  Window root = DefaultRootWindow(display_), parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    // A window that vanished after the query fails here and is skipped, like one that is not
    // mapped.
    if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
    char* name = nullptr;
    if (XFetchName(display_, children[i], &name) && name) {
      if (title == name) found.push_back(children[i]);
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

Window Client::wait_for_window(const std::string& title, double timeout_s) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (std::chrono::steady_clock::now() < deadline) {
    auto w = windows_titled(title);
    // Two windows with the same title keep the wait going, just as none does.
    if (w.size() == 1) return w[0];
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

bool Client::screenshot(Window w, Screenshot& out) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return false;
  XImage* image = XGetImage(display_, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return false;
  out.width = a.width;
  out.height = a.height;
  out.pixels.resize(static_cast<size_t>(a.width) * a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      // Shifting by the mask's trailing zeros brings a channel down to bit 0: a red mask of
      // 0xFF0000 shifts by 16, so 0x123456 gives 0x12.
      uint32_t r = (p & image->red_mask) >> __builtin_ctzl(image->red_mask);
      uint32_t g = (p & image->green_mask) >> __builtin_ctzl(image->green_mask);
      uint32_t b = (p & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
      out.pixels[static_cast<size_t>(y) * a.width + x] = (r << 16) | (g << 8) | b;
    }
  XDestroyImage(image);
  return true;
}

void Client::focus(Window w) {
  XRaiseWindow(display_, w);
  XSetInputFocus(display_, w, RevertToPointerRoot, CurrentTime);
  // Waits until the server has processed both requests, so keys sent next find the focus already
  // moved.
  XSync(display_, False);
}

void Client::press(KeySym key, bool down) {
  KeyCode code = XKeysymToKeycode(display_, key);
  // The server holds each event a few milliseconds, as a typist's keys are apart: SDL takes a
  // release and a press of one key within 2 ms for the desktop's auto-repeat.
  XTestFakeKeyEvent(display_, code, down ? True : False, KEY_EVENT_SPACING_MS);
  XSync(display_, False);
}

void Client::type_chord(const std::vector<KeySym>& keys) {
  for (KeySym k : keys) press(k, true);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) press(*it, false);
}

// The pid must be a child of this process, since waitpid both detects its end and reaps it.
void Client::end_by_closing(pid_t pid, Window w, double timeout_s) {
  if (w) close_window(w);  // the chain ends at its next wait
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

void Client::close_window(Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, which then decides itself how to close.
  XSendEvent(display_, w, False, NoEventMask, &e);
  XSync(display_, False);
}

}  // namespace xtest
