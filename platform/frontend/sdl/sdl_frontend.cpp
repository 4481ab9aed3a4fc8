// The SDL frontend: the one window of the chain, its keyboard and the sound card, owned by the
// process that created the machine. Everything runs on a thread of its own, and every SDL
// video call stays on it. The window shows each picture the running program finishes the
// moment it is finished, for as long as the program holds it, and lives until the creating
// program ends, so the picture one program leaves stays while the next one starts.
#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/frontend/frontend.h"
#include "platform/frontend/sdl/frontend_settings.h"
#include "platform/frontend/sdl/sdl_frontend.h"
#include "platform/frontend/sdl/keyboard_input.h"
#include "platform/frontend/sdl/screen_view.h"
#include "platform/frontend/sdl/sdl_keys.h"
#include "platform/frontend/sdl/sound_card.h"
#include "platform/machine/clock.h"
#include "platform/machine/internal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/screen_render.h"

namespace pc {
namespace {

constexpr const char* WINDOW_TITLE = "kvd";
constexpr int MAX_START_SCALE = 4;             // the first window: up to 1280 x 960
constexpr double START_SCREEN_SHARE = 0.85;    // of the desktop's usable area
// The VGA's cursor changes state every 16 frames of its 70 Hz refresh.
constexpr int64_t CURSOR_BLINK_HALF_NS = 16 * 1000000000ll / 70;
// A screen that changes without its program pausing (one that never sleeps, or the virtual
// clock, which never does) is looked at this often; so is the window's frame watcher for its end.
constexpr int64_t SCREEN_CHECK_NS = 100000000;
constexpr int MAX_WAIT_MS = 100;
// The last resort when the window has been closed and the creating program does not end (it
// neither waits nor polls): after longer than a parent gives a child that does not stop, the
// process ends from here. The other programs of the chain end at their next wait or poll.
constexpr int64_t CREATOR_END_GRACE_NS = 5000000000ll;
constexpr int FIRST_FRAME_WAIT_S = 10;
constexpr int PROBE_WAIT_MS = 10000;

// OpenGL's renderer name as SDL's OpenGL window gives it, on a display SDL has open: whether
// its rasteriser works on the CPU.
bool opengl_renderer_is_software() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool software = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get_string ? reinterpret_cast<const char*>(get_string(GL_RENDERER_NAME)) : nullptr;
    if (name) {
      for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(name, rasteriser)) software = true;
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return software;
}

// Whether OpenGL here draws on the CPU (a desktop without a graphics card, a virtual X server).
// Its renderer would then rasterise every pass of the scaling pixel by pixel in software, at
// several times the cost of SDL's own software renderer, which scales the picture straight into
// the window's memory. The question is put in a short-lived process of its own, before this one
// opens the display: the libraries OpenGL loads to answer it (a whole compiler for a software
// rasteriser) stay loaded where they were once loaded, and the window then draws without them.
bool opengl_draws_on_the_cpu() {
  int answer_pipe[2];
  if (pipe2(answer_pipe, O_CLOEXEC) != 0) return false;
  pid_t probe = fork();
  if (probe == 0) {
    // Only this thread goes on here, and only as far as the answer.
    char answer = 'h';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && opengl_renderer_is_software()) answer = 's';
    [[maybe_unused]] ssize_t written = write(answer_pipe[1], &answer, 1);
    _exit(0);
  }
  close(answer_pipe[1]);
  char answer = 0;
  if (probe > 0) {
    pollfd ready{answer_pipe[0], POLLIN, 0};
    int polled;
    while ((polled = poll(&ready, 1, PROBE_WAIT_MS)) < 0 && errno == EINTR) {
    }
    if (polled <= 0) kill(probe, SIGKILL);  // a display that does not answer: no OpenGL either
    while (polled > 0 && read(answer_pipe[0], &answer, 1) < 0 && errno == EINTR) {
    }
    while (waitpid(probe, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(answer_pipe[0]);
  return answer == 's';
}

class SdlFrontend final : public Frontend {
 public:
  ~SdlFrontend() override { stop(); }

  // Open the window on the frontend's thread; false when there is no display.
  bool open();
  void start() override;
  void stop() override;

 private:
  enum class Phase { OPENING, READY, FAILED, RUNNING };

  void thread_main();
  bool open_window();
  void run();
  void watch_frames();
  void wake_window();
  void close_window(bool process_ending);
  void handle(const SDL_Event& e, int64_t now);
  void show_screen(int64_t now);
  void toggle_fullscreen();
  void request_quit(int64_t now);

  std::thread thread_;
  std::thread frames_thread_;  // the frame watcher, started and joined by the window's thread
  std::mutex lock_;
  std::condition_variable changed_;
  Phase phase_ = Phase::OPENING;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> exit_steps_moved_{false};

  sdl::FrontendSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::ScreenView> view_;
  std::unique_ptr<kbd::KeyboardInput> keyboard_;
  audio::SoundCard card_;
  bool audio_up_ = false;

  // The event the frame watcher wakes the window's thread with (SDL's number for it).
  std::atomic<Uint32> frame_event_{static_cast<Uint32>(-1)};
  bool frame_finished_ = false;  // a picture was finished since the screen was last looked at

  ScreenImage image_;       // the picture in the window
  ScreenImage next_image_;  // the screen drawn again, shown when it differs
  bool shown_any_ = false;
  uint32_t shown_seq_ = 0;
  bool shown_cursor_ = false;
  int64_t next_blink_ns_ = INT64_MAX;  // text mode: the cursor's next change
  bool dirty_ = true;  // the window needs drawing even though the screen did not change
  bool fullscreen_ = false;
  int64_t quit_at_ns_ = -1;
};

bool SdlFrontend::open() {
  settings_ = sdl::read_frontend_settings();
  thread_ = std::thread(&SdlFrontend::thread_main, this);
  std::unique_lock<std::mutex> guard(lock_);
  changed_.wait(guard, [this] { return phase_ != Phase::OPENING; });
  if (phase_ == Phase::FAILED) {
    guard.unlock();
    thread_.join();
    return false;
  }
  return true;
}

void SdlFrontend::start() {
  std::unique_lock<std::mutex> guard(lock_);
  if (phase_ == Phase::READY) phase_ = Phase::RUNNING;
  changed_.notify_all();
  // The program goes on once the window shows its first picture and the machine's exit steps
  // have moved ahead of the graphics driver's (a program that ends at once must not tear the
  // driver down under the window's first frame).
  changed_.wait_for(guard, std::chrono::seconds(FIRST_FRAME_WAIT_S),
                    [this] { return exit_steps_moved_.load() || phase_ != Phase::RUNNING || stopping_.load(); });
}

void SdlFrontend::stop() {
  if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) {
    // The program is ending on the window's own thread: the display went away and its library
    // ends the process from there. Nothing can be joined; the chain is told to end.
    stopping_.store(true);
    machine_request_quit(0);
    thread_.detach();
    return;
  }
  // A sound that ended just now is still on its way through the card's buffers: let it be
  // heard to its end before the card closes (the sound-file player run on its own ends so).
  MachineState& m = *machine();
  if (!m.quit_requested.load() && m.clock_kind == ClockKind::REAL) {
    uint64_t in_flight_slots = static_cast<uint64_t>(2 * settings_.audio_buffer_ms + 15) * PIT_CLOCK_HZ / 1000 / SPEAKER_SLOT_CLOCKS;
    uint64_t now_slot = clock_now() / SPEAKER_SLOT_CLOCKS;
    uint64_t last = m.speaker_last_slot.load();
    if (last > 0 && now_slot < last + in_flight_slots)
      std::this_thread::sleep_for(std::chrono::microseconds((last + in_flight_slots - now_slot) * SPEAKER_SLOT_CLOCKS * 1000000 / PIT_CLOCK_HZ));
  }
  stopping_.store(true);
  {
    std::lock_guard<std::mutex> guard(lock_);
    changed_.notify_all();
  }
  wake_window();
  if (thread_.joinable()) thread_.join();
}

// The window's thread and its frame watcher look at once (at the end: they see stopping_).
void SdlFrontend::wake_window() {
  Uint32 type = frame_event_.load();
  if (type != static_cast<Uint32>(-1)) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  MachineState& m = *machine();
  m.frames_done.fetch_add(1, std::memory_order_release);
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m.frames_done), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

void SdlFrontend::thread_main() {
  pthread_setname_np(pthread_self(), "kvd-window");
  bool ok = open_window();
  {
    std::lock_guard<std::mutex> guard(lock_);
    phase_ = ok ? Phase::READY : Phase::FAILED;
    changed_.notify_all();
  }
  if (!ok) return;
  {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return phase_ == Phase::RUNNING || stopping_.load(); });
  }
  if (!stopping_.load()) run();
  close_window(true);
}

bool SdlFrontend::open_window() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the machine handles the signals itself
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  // A player's own choice of SDL's renderer stands; otherwise OpenGL only where it has a
  // graphics card to draw with (asked before this process opens the display).
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool accelerate = (chosen && *chosen) || !opengl_draws_on_the_cpu();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "kvd: no window (%s): running without one\n", SDL_GetError());
    return false;
  }
  int scale = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    double fit = std::min(usable.w * START_SCREEN_SHARE / 320, usable.h * START_SCREEN_SHARE / 240);
    scale = std::clamp(static_cast<int>(fit), 1, MAX_START_SCALE);
  }
  window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale, 240 * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // A software renderer draws into the window's own memory, which the X server is handed as it
  // is (not through a texture of a software OpenGL again).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (window_) {
    if (accelerate) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!window_ || !renderer_) {
    std::fprintf(stderr, "kvd: no window (%s): running without one\n", SDL_GetError());
    close_window(false);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  view_ = std::make_unique<sdl::ScreenView>(renderer_, settings_.scale);
  kbd::Typematic typematic{static_cast<int64_t>(settings_.typematic_delay_ms * 1e6),
                           static_cast<int64_t>(1e9 / settings_.typematic_rate)};
  keyboard_ = std::make_unique<kbd::KeyboardInput>(typematic, [](uint16_t word) {
    key_push(word);  // a full buffer drops the key, as the BIOS does
    machine_notify();
  });
  return true;
}

// At the end of the creating program, or when no window could be opened (the machine then
// goes on headless and SDL is closed down whole).
void SdlFrontend::close_window(bool process_ending) {
  card_.close();
  if (audio_up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_up_ = false;
  view_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  // At the process's end the video subsystem is left to the exit, which closes the display
  // connection anyway; unloading the display's libraries first would only leave what they still
  // hold unattributable to the leak checker of sanitizer builds.
  if (!process_ending) SDL_Quit();
}

void SdlFrontend::run() {
  SDL_StopTextInput();  // keys are read by position; no input method in between
  SDL_ShowWindow(window_);
  MachineState& m = *machine();
  // The speaker follows machine time; a virtual clock has no pace a sound card could keep.
  if (m.clock_kind == ClockKind::REAL && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_up_ = true;
    card_.open(m.speaker_ring, settings_.audio_buffer_ms, settings_.speaker_filter);
  }
  Uint32 frame_event = SDL_RegisterEvents(1);
  frame_event_.store(frame_event);
  if (frame_event != static_cast<Uint32>(-1)) frames_thread_ = std::thread(&SdlFrontend::watch_frames, this);
  bool first = true;
  int64_t next_check = host_monotonic_ns();
  while (!stopping_.load()) {
    int64_t now = host_monotonic_ns();
    int64_t next_repeat = keyboard_->run_until(now);
    int64_t deadline = std::min({next_check, next_blink_ns_, next_repeat});
    int wait_ms = static_cast<int>(std::clamp<int64_t>((deadline - now + 999999) / 1000000, 0, MAX_WAIT_MS));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait_ms)) {
      now = host_monotonic_ns();
      handle(e, now);
      while (SDL_PollEvent(&e)) handle(e, now);
    }
    now = host_monotonic_ns();
    keyboard_->run_until(now);
    if (frame_finished_ || dirty_ || now >= next_check || now >= next_blink_ns_) {
      frame_finished_ = false;
      show_screen(now);
      next_check = now + SCREEN_CHECK_NS;
    }
    if (first) {
      first = false;
      // The first picture has loaded and started the graphics driver; its exit steps were
      // registered after the machine's, so they would run first and tear the driver down
      // under this thread. The machine's steps (which stop this thread) now go first.
      machine_exit_steps_before_libraries();
      std::lock_guard<std::mutex> guard(lock_);
      exit_steps_moved_.store(true);
      changed_.notify_all();
    }
    if (quit_at_ns_ >= 0 && now - quit_at_ns_ > CREATOR_END_GRACE_NS) {
      std::fprintf(stderr, "kvd: the window was closed but the program did not end; ending it\n");
      std::_Exit(0);
    }
  }
  if (frames_thread_.joinable()) frames_thread_.join();
}

// The frame watcher: each picture a program of the chain finishes (machine.h, frames_done)
// wakes the window's thread through its event queue, whichever process the program runs in.
void SdlFrontend::watch_frames() {
  pthread_setname_np(pthread_self(), "kvd-frames");
  MachineState& m = *machine();
  uint32_t seen = m.frames_done.load(std::memory_order_acquire);
  while (!stopping_.load()) {
    struct timespec timeout {0, SCREEN_CHECK_NS};
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m.frames_done), FUTEX_WAIT, seen, &timeout, nullptr, 0);
    uint32_t done = m.frames_done.load(std::memory_order_acquire);
    if (done == seen) continue;
    seen = done;
    SDL_Event e{};
    e.type = frame_event_.load();
    SDL_PushEvent(&e);
  }
}

void SdlFrontend::handle(const SDL_Event& e, int64_t now) {
  if (e.type == frame_event_.load()) {
    frame_finished_ = true;
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      request_quit(now);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) request_quit(now);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_->release_all();
      dirty_ = true;  // exposed, resized, moved to another display
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      view_ = std::make_unique<sdl::ScreenView>(renderer_, settings_.scale);
      dirty_ = true;
      shown_any_ = false;
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;  // the frontend makes the typematic repeats itself
      const SDL_Keysym& k = e.key.keysym;
      if (k.scancode == SDL_SCANCODE_RETURN && (k.mod & KMOD_ALT)) {
        toggle_fullscreen();
        break;
      }
      keyboard_->press(sdl::pc_key(k.scancode), (k.mod & KMOD_CAPS) != 0, (k.mod & KMOD_NUM) != 0, now);
      break;
    }
    case SDL_KEYUP:
      keyboard_->release(sdl::pc_key(e.key.keysym.scancode));
      break;
    default:
      break;
  }
}

void SdlFrontend::show_screen(int64_t now) {
  next_blink_ns_ = INT64_MAX;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return;
  const MachineState& m = *machine();
  // The sequence number is read before the screen: a change made while it is drawn is drawn
  // again when it is next looked at.
  uint32_t seq = m.video_seq.load(std::memory_order_acquire);
  bool text = !is_graphics_mode(m.video_mode);
  bool cursor = (now / CURSOR_BLINK_HALF_NS) % 2 == 0;
  if (text) next_blink_ns_ = (now / CURSOR_BLINK_HALF_NS + 1) * CURSOR_BLINK_HALF_NS;
  bool changed = false;
  if (!shown_any_ || seq != shown_seq_ || (text && cursor != shown_cursor_)) {
    render_screen(m, next_image_, cursor);
    // Writes that leave the picture as it was (the same copy again) change the sequence number
    // but not the picture, which is not presented a second time.
    changed = !shown_any_ || next_image_.width != image_.width || next_image_.height != image_.height ||
              next_image_.pixels != image_.pixels;
    if (changed) std::swap(image_, next_image_);
    shown_any_ = true;
    shown_seq_ = seq;
    shown_cursor_ = cursor;
  }
  if (changed || dirty_) view_->present(image_, changed);
  dirty_ = false;
}

void SdlFrontend::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  dirty_ = true;
}

// Closing the window ends the chain: every program of it ends at its next wait or poll.
void SdlFrontend::request_quit(int64_t now) {
  if (quit_at_ns_ >= 0) return;
  quit_at_ns_ = now;
  machine_request_quit(0);
  SDL_HideWindow(window_);
  card_.close();
}

}  // namespace

std::unique_ptr<Frontend> sdl::open_window() {
  auto frontend = std::make_unique<SdlFrontend>();
  if (!frontend->open()) return nullptr;
  return frontend;
}

}  // namespace pc
