// What the desktop tests of the programs share: a child process with its
// output in a file, waiting for a condition instead of sleeping, the screen
// of an X server as RGB, comparing regions of it with a picture, and xdotool.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "graphics/wingdib.h"

extern char** environ;

namespace desktoptest {

using namespace std::chrono_literals;

// What a shell command prints on standard output.
inline std::string capture(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// A child process with its output in a file.
class cChild {
 public:
  cChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
         const std::string& outputFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~cChild() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  cChild(const cChild&) = delete;
  cChild& operator=(const cChild&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit status once the process has ended within the time, or nothing.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!exited_ && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(50ms);
      }
    }
    return exited_ ? std::optional<int>(status_) : std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

// An RGB picture: the screen, or what it should show.
struct cRgb {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
  const uint8_t* at(int x, int y) const { return &bytes[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

inline cRgb rgbOf(const CWinGDib& surface) {
  cRgb out{surface.width(), surface.height(), std::vector<uint8_t>(size_t(surface.width()) * surface.height() * 3)};
  const cColourTable& colours = surface.colourTable();
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) {
      const cRGBQuad& c = colours[*surface.pixelAddress(x, y)];
      uint8_t* p = &out.bytes[(size_t(y) * size_t(out.width) + size_t(x)) * 3];
      p[0] = c.red;
      p[1] = c.green;
      p[2] = c.blue;
    }
  return out;
}

// Counts the pixels of a region of the expected picture that the screen
// shows differently, the region placed at `origin` on the screen.
inline long differences(const cRgb& screen, const cRgb& expected, const cRect& region, cPoint origin) {
  long n = 0;
  for (int y = std::max<int>(region.top, 0); y < std::min<int>(region.bottom, expected.height); ++y)
    for (int x = std::max<int>(region.left, 0); x < std::min<int>(region.right, expected.width); ++x) {
      const int sx = origin.h + x, sy = origin.v + y;
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) {
        ++n;
        continue;
      }
      if (std::memcmp(screen.at(sx, sy), expected.at(x, y), 3) != 0) ++n;
    }
  return n;
}

// A picture with every pixel repeated factor times across and down (what an
// enlarged view shows), and a rectangle of it.
inline cRgb scaledUp(const cRgb& picture, int factor) {
  cRgb out{picture.width * factor, picture.height * factor,
           std::vector<uint8_t>(size_t(picture.width) * picture.height * 3 * factor * factor)};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      std::memcpy(&out.bytes[(size_t(y) * out.width + x) * 3], picture.at(x / factor, y / factor), 3);
  return out;
}
inline cRect scaledUp(const cRect& r, int factor) {
  return cRect(r.top * factor, r.left * factor, r.bottom * factor, r.right * factor);
}

// The X server of `display`, seen and driven through xdotool and ImageMagick.
class cXScreen {
 public:
  cXScreen(std::string display, int width, int height) : display_(std::move(display)), width_(width), height_(height) {}

  cRgb screen() const {
    const std::string raw = capture("import -display " + display_ + " -window root -depth 8 rgb:-");
    cRgb s{width_, height_, std::vector<uint8_t>(raw.begin(), raw.end())};
    if (s.bytes.size() != size_t(width_) * height_ * 3) s.bytes.assign(size_t(width_) * height_ * 3, 0);
    return s;
  }
  void saveScreen(const std::string& file) const {
    capture("import -display " + display_ + " -window root " + file);
  }
  std::string xdotool(const std::string& args) const { return capture("DISPLAY=" + display_ + " xdotool " + args); }
  // The first visible window whose whole name is `name`, or "".
  std::string windowNamed(const std::string& name) const {
    std::string id = xdotool("search --onlyvisible --name '^" + name + "$'");
    if (const size_t nl = id.find('\n'); nl != std::string::npos) id.resize(nl);
    return id;
  }
  // The window's place on the screen: x, y, width, height.
  std::vector<int> geometry(const std::string& window) const {
    const std::string out = xdotool("getwindowgeometry --shell " + window);
    std::vector<int> g(4, 0);
    const char* keys[] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
    for (int i = 0; i < 4; ++i)
      if (const size_t at = out.find(keys[i]); at != std::string::npos)
        g[size_t(i)] = std::atoi(out.c_str() + at + std::strlen(keys[i]));
    return g;
  }
  // Keys through the X test extension to the window with the focus: the
  // toolkit ignores keys sent to a window directly.
  void keysTo(const std::string& window, const std::string& keys) const {
    xdotool("windowactivate --sync " + window);
    std::this_thread::sleep_for(200ms);
    xdotool("key --delay 60 " + keys);
  }
  // Keys whose effect can be seen: pressed again while `seen` stays false
  // (a key can be lost on a busy machine while the window is being laid out
  // after the last one). Only for keys where a second press does no harm.
  bool keysToUntil(const std::string& window, const std::string& keys, const std::function<bool()>& seen,
                   int tries = 3, std::chrono::milliseconds each = 3s) const {
    for (int i = 0; i < tries; ++i) {
      keysTo(window, keys);
      if (waitFor(seen, each)) return true;
    }
    return false;
  }
  void typeTo(const std::string& window, const std::string& text) const {
    xdotool("windowactivate --sync " + window);
    std::this_thread::sleep_for(200ms);
    xdotool("type --delay 40 '" + text + "'");
  }
  void click(int x, int y) const {
    xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  void moveTo(int x, int y) const { xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)); }
  void moveTo(cPoint p) const { moveTo(p.h, p.v); }
  void press(cPoint p) const { xdotool("mousemove --sync " + xy(p) + " mousedown 1"); }
  void release(cPoint p) const { xdotool("mousemove --sync " + xy(p) + " mouseup 1"); }
  // A press, a walk in small steps, and a release, as a hand drags.
  void drag(cPoint from, cPoint to) const {
    press(from);
    std::this_thread::sleep_for(100ms);
    for (int i = 1; i <= 8; ++i) {
      moveTo(cPoint(from.v + (to.v - from.v) * i / 8, from.h + (to.h - from.h) * i / 8));
      std::this_thread::sleep_for(30ms);
    }
    std::this_thread::sleep_for(100ms);
    release(to);
    std::this_thread::sleep_for(300ms);
  }
  // Where a region of an expected picture stands on the screen, the origins
  // searched given as a rectangle; waits up to the timeout for it to show.
  std::optional<cPoint> find(const cRgb& expected, const cRect& region, const cRect& origins,
                             std::chrono::milliseconds timeout) const {
    std::optional<cPoint> at;
    waitFor(
        [&] {
          const cRgb s = screen();
          for (int v = origins.top; v < origins.bottom; ++v)
            for (int h = origins.left; h < origins.right; ++h)
              if (differences(s, expected, region, cPoint(v, h)) == 0) {
                at = cPoint(v, h);
                return true;
              }
          return false;
        },
        timeout);
    return at;
  }

 private:
  static std::string xy(cPoint p) { return std::to_string(p.h) + " " + std::to_string(p.v); }

  std::string display_;
  int width_, height_;
};

// Where the worksheet's view begins on the screen: the window's left edge,
// and as far below the window's top as the regions of the picture drawn
// without a window show up unchanged (the menu bar's height). Waits up to the
// timeout for the window to show them; nothing when it never does.
inline std::optional<cPoint> viewOrigin(const cXScreen& x, const std::vector<int>& window, const cRgb& expected,
                                        const std::vector<cRect>& regions, std::chrono::milliseconds timeout = 10s) {
  std::optional<cPoint> found;
  waitFor(
      [&] {
        const cRgb s = x.screen();
        for (int menuBar = 0; menuBar < 120; ++menuBar) {
          const cPoint origin(int16_t(window[1] + menuBar), int16_t(window[0]));
          bool all = true;
          for (const cRect& r : regions)
            if (differences(s, expected, r, origin) != 0) {
              all = false;
              break;
            }
          if (all) {
            found = origin;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

// The view's height: where, below the origin, the grey strip of the tray and
// the control panel begins (five grey rows in the window's middle column);
// -1 when there is none.
inline int viewHeightBelow(const cXScreen& x, cPoint origin, int windowWidth, int screenHeight) {
  const cRgb s = x.screen();
  const int column = origin.h + windowWidth / 2;
  auto grey = [&](int y) {
    const uint8_t* p = s.at(column, y);
    return p[0] == 192 && p[1] == 192 && p[2] == 192;
  };
  for (int y = origin.v + 100; y + 5 < screenHeight; ++y)
    if (grey(y) && grey(y + 1) && grey(y + 2) && grey(y + 3) && grey(y + 4)) return y - origin.v;
  return -1;
}

}  // namespace desktoptest
