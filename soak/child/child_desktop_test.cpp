// A child's afternoon with the editor: for a given stretch of real time a
// scripted child clicks, drags, types and presses whatever is in reach. It
// takes parts from the tray, wires pins, moves gadgets and bends wires,
// opens the gadgets' property dialogs and changes what is in them, deletes
// and undoes, uses the eraser and the hand, empties the worksheet from the
// Rediger menu, switches backgrounds, light and sound, runs and stops from
// the control panel and with Enter and Escape, plays with the gadgets while
// they run, presses letters and the keypad's + and -, saves with Gem and
// Gem som... (names that are refused too) and opens what it saved again.
//
// Each choice comes from one random generator whose seed is printed first,
// so a run that finds something can be repeated:
//
//   zbchild_desktop_tests --seconds=1800 --seed=12345
//
// After every save and reopen the worksheet on the screen must be what it
// was before, and the saved file, drawn without a window, must look the
// same. At the end the editor is closed as a user closes it, so that the
// sanitizers' leak check runs; it must end with 0 and without a report.
//
// The test runs its own X server and window manager (Xvfb and openbox), and
// drives the sanitizer build of the editor through real X input (xdotool).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "base/resfile.h"
#include "engine/partlimits.h"
#include "engine/runner.h"
#include "engine/tray.h"
#include "engine/traypicture.h"
#include "gadgets/registry.h"
#include "platform/desktop/desktoptesting.h"
#include "platform/headless/headless.h"
#include "platform/desktop/owndesktop.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"

namespace fs = std::filesystem;
using namespace desktoptest;

namespace {

const std::string kBin = ZANBEL_BIN_DIR;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The control panel: 2 x 2 buttons of 44 with a gap of 4, right of the tray.
constexpr int kPanelSide = 92, kStripMargin = 2;
// Where a child puts things: the part of the worksheet that is saved without
// the question about gathering (a screen of 720 x 540 less its margin), less
// the half of a large gadget around the point it is dropped on.
const cRect kPlayground(30, 30, 460, 640);

// From the command line: how long the afternoon lasts, and its seed.
int gSeconds = 120;
uint32_t gSeed = 0;
bool gSeedGiven = false;

class ChildAfternoon : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_ = std::make_unique<cOwnDesktop>("child", kScreenWidth, kScreenHeight);
    ASSERT_EQ(desktop_->fault(), "");
    x_ = &desktop_->screen();
    desktop_->writeSettings();
    openResourceLibraries({cResourceStartMode::editor, kBin + "/zanbel", ""});
    installGadgetKinds();
    log_.open(path("child.log"));
  }
  void TearDown() override {
    editor_.reset();
    resourceLibraries().release();
    cGadget::releaseSharedPictures();
    log_.close();
    // Kept when something failed: the log, the files and the pictures tell what happened.
    if (HasFailure() || std::getenv("ZANBEL_CHILD_KEEP")) {
      desktop_->keep();
      std::printf("child: the afternoon's files are in %s\n", desktop_->folder().string().c_str());
    }
    desktop_.reset();
  }

  std::string path(const std::string& name) const { return desktop_->path(name); }
  // The output of the editor that runs now (one file per start).
  std::string outputFile() const { return path("zanbel-" + std::to_string(starts_) + ".out"); }
  std::string output() const { return capture("tail -c 20000 " + outputFile()); }
  // Noted in the log and told at once.
  void slow(const std::string& what) {
    note(what);
    std::printf("child: %s\n", what.c_str());
    std::fflush(stdout);
  }
  void note(const std::string& what) {
    const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char line[64];
    std::snprintf(line, sizeof line, "%7.1f s  #%d  ", at, actions_);
    log_ << line << what << std::endl;
  }

  // ---- random choices ----
  int below(int n) { return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(random_)); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  cPoint somewhere(const cRect& r) { return cPoint(r.top + below(r.height()), r.left + below(r.width())); }

  // xdotool, with the calls that take long noted in the log.
  std::string xdo(const std::string& args) {
    const auto began = std::chrono::steady_clock::now();
    std::string out = x_->xdotool(args);
    if (const auto took = std::chrono::steady_clock::now() - began; took > 2s)
      slow("xdotool " + args + " took " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) + " ms");
    return out;
  }

  // ---- the editor's windows ----
  std::string active() {
    std::string id = xdo("getactivewindow");
    if (const size_t nl = id.find('\n'); nl != std::string::npos) id.resize(nl);
    return id;
  }
  std::string nameOf(const std::string& window) {
    std::string name = xdo("getwindowname " + window);
    if (const size_t nl = name.find('\n'); nl != std::string::npos) name.resize(nl);
    return name;
  }
  std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 15s) {
    return desktop_->waitForWindow(name, timeout);
  }
  bool alive() { return !editor_->waitForExit(1ms).has_value(); }
  // The editor ended: with Afslut (the one item a run leaves in Filer) it must
  // have ended well, without a sanitizer report, and the child starts it again
  // with the invention it saved last.
  bool endedWell() {
    const std::optional<int> code = editor_->waitForExit(60s);
    EXPECT_EQ(code, std::optional<int>(0)) << "the editor did not end well (seed " << gSeed << ", action " << actions_
                                           << ")\n" << output();
    const std::string out = capture("cat " + outputFile());
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
      EXPECT_EQ(out.find(report), std::string::npos) << "a sanitizer report (seed " << gSeed << "):\n" << output();
    return code == std::optional<int>(0);
  }
  bool startAgain() {
    ++starts_;
    note("the editor again with " + file_);
    editor_ = std::make_unique<cChild>(std::vector<std::string>{kBin + "/zanbel", file_}, environment(), outputFile());
    const std::string name = fs::path(file_).stem().string();
    main_ = waitForWindow("Zanbel - " + name, 60s);
    if (main_.empty()) return false;
    waitFor([&] { return x_->geometry(main_)[2] >= kScreenWidth - 10; }, 5s);
    std::this_thread::sleep_for(1s);
    light_ = true;
    pointer_ = cPoint(-1, -1);
    known_ = readBack(file_);
    return true;
  }
  // The main window again: its id changes only when the toolkit makes a new
  // one, but its name follows the document.
  void findMain() {
    const std::string id = xdo("search --onlyvisible --name '^Zanbel - '");
    if (!id.empty()) main_ = id.substr(0, id.find('\n'));
  }
  // Keys to the main window, made active first when something else was.
  void keys(const std::string& keys) {
    if (active() != main_) xdo("windowactivate --sync " + main_);
    xdo("key --delay 60 " + keys);
  }
  // A menu's key: when the item is greyed (every item but help is while the
  // invention runs) the menu stays open, and Escape closes it; with the menu
  // closed it stops a run.
  void menuKeys(const std::string& keys) {
    this->keys(keys);
    std::this_thread::sleep_for(300ms);
    xdo("key Escape");
  }
  // Stopped as a child stops it: Escape, and the stop button when that did not do it.
  void stop() {
    for (int tries = 0; tries < 4 && running(); ++tries) {
      if (tries == 0) keys("Escape");
      else click(centreOf(panelButton(1, 0)));
      if (waitFor([&] { return !running(); }, 3s)) return;
      calm("stopping");
    }
    if (running()) {
      shot("running-" + std::to_string(actions_) + ".png");
      ADD_FAILURE() << "neither Escape nor the stop button stopped the invention (seed " << gSeed << ", action "
                    << actions_ << ")";
    }
  }
  // Every window that is not the main window is answered as a child answers
  // it: a message box with Return, anything else with Escape. Returns how
  // many there were.
  int calm(const char* after) {
    int windows = 0;
    std::string last;
    int again = 0;
    for (int round = 0; round < 12; ++round) {
      const std::string id = active();
      if (id.empty() || id == main_) {
        findMain();
        if (active() == main_ || id.empty()) return windows;
      }
      if (id.empty()) {
        std::this_thread::sleep_for(300ms);
        continue;
      }
      const std::string name = nameOf(id);
      if (name.rfind("Zanbel - ", 0) == 0) {
        main_ = id;
        return windows;
      }
      ++windows;
      ++strays_[name];
      note(std::string("a window after ") + after + ": \"" + name + "\"");
      // Only to that window: were it gone, the key would land in the worksheet.
      // A window that stays after two keys is closed by the window manager.
      again = id == last ? again + 1 : 0;
      last = id;
      xdo("windowactivate --sync " + id);
      if (active() == id) xdo(std::string("key ") + (again >= 2 ? "alt+F4" : name == "Zanbel" ? "Return" : "Escape"));
      std::this_thread::sleep_for(400ms);
    }
    return windows;
  }

  // Text to the window, which is made active first ("--": a name may begin with "-").
  void type(const std::string& window, const std::string& text) {
    xdo("windowactivate --sync " + window);
    std::this_thread::sleep_for(200ms);
    xdo("type --delay 40 -- '" + text + "'");
  }

  // ---- the mouse ----
  // xdotool's --sync waits for the pointer to move, some seconds in vain
  // when it is there already: it is moved only when it must.
  std::string to(cPoint p) {
    if (p == pointer_) return "";
    pointer_ = p;
    return "mousemove --sync " + xy(p) + " ";
  }
  void press(cPoint p) { xdo(to(p) + "mousedown 1"); }
  void moveTo(cPoint p) {
    if (const std::string move = to(p); !move.empty()) xdo(move);
  }
  void release(cPoint p) { xdo(to(p) + "mouseup 1"); }
  void click(cPoint p) { xdo(to(p) + "click 1"); }
  void doubleClick(cPoint p) { xdo(to(p) + "click --repeat 2 --delay 80 1"); }
  void drag(cPoint from, cPoint to, int steps = 8) {
    press(from);
    std::this_thread::sleep_for(100ms);
    for (int i = 1; i <= steps; ++i) {
      moveTo(cPoint(from.v + (to.v - from.v) * i / steps, from.h + (to.h - from.h) * i / steps));
      std::this_thread::sleep_for(30ms);
    }
    std::this_thread::sleep_for(100ms);
    release(to);
    std::this_thread::sleep_for(200ms);
  }
  static std::string xy(cPoint p) { return std::to_string(p.h) + " " + std::to_string(p.v); }
  cPoint onView(cPoint p) const { return p + viewOrigin_; }
  cPoint onTray(cPoint p) const { return p + trayOrigin_; }
  static cPoint centreOf(const cRect& r) { return cPoint((r.top + r.bottom) / 2, (r.left + r.right) / 2); }
  // Off the worksheet, between the tray and the control panel: nothing is pointed at.
  cPoint aside() const { return cPoint(trayOrigin_.v + 40, (trayOrigin_.h + kTrayWidth + panelLeft_) / 2); }
  cRect panelButton(int column, int row) const {
    const int top = trayOrigin_.v + row * 48, left = panelLeft_ + column * 48;
    return cRect(top, left, top + 44, left + 44);
  }

  // ---- the screen ----
  std::vector<uint8_t> pixels(const cRgb& s, const cRect& r) const {
    std::vector<uint8_t> out;
    for (int y = r.top; y < r.bottom; ++y) out.insert(out.end(), s.at(r.left, y), s.at(r.right, y));
    return out;
  }
  std::vector<uint8_t> pixels(const cRect& r) const { return pixels(x_->screen(), r); }
  cRect viewOnScreen() const {
    return cRect(viewOrigin_.v, viewOrigin_.h, viewOrigin_.v + viewSize_.v, viewOrigin_.h + viewSize_.h);
  }
  bool running() { return pixels(panelButton(0, 0)) != runIdle_; }
  // The worksheet once it stays the same for half a second (a few seconds at most).
  std::vector<uint8_t> settledView() {
    std::vector<uint8_t> last = pixels(viewOnScreen());
    for (int i = 0; i < 12; ++i) {
      std::this_thread::sleep_for(300ms);
      std::vector<uint8_t> now = pixels(viewOnScreen());
      if (now == last) return now;
      last = std::move(now);
    }
    return last;
  }
  void shot(const std::string& name) { x_->saveScreen(path(name)); }

  // ---- what the editor holds, as far as the last saved file tells ----
  std::unique_ptr<cInventionRunner> readBack(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!loadFileBytes(file, bytes, error)) return nullptr;
    auto runner = std::make_unique<cInventionRunner>(hp_.virtualClock(), hp_.scriptedInput(), viewSize_.h, viewSize_.v);
    if (!runner->load(bytes)) return nullptr;
    return runner;
  }
  // Before aiming at a gadget or a pin: saved to see where things are, when
  // the child has done a few things since.
  void look() {
    if (sinceSeen_ >= 3 && !running()) save();
  }
  std::vector<cGadget*> gadgets() {
    std::vector<cGadget*> out;
    if (known_)
      for (cGadget* g : known_->worksheet().gadgets) out.push_back(g);
    return out;
  }
  std::vector<cConnection*> wires() {
    std::vector<cConnection*> out;
    if (known_)
      for (cConnection* w : known_->worksheet().wires) out.push_back(w);
    return out;
  }
  // A point a child aims at: mostly a gadget, sometimes a wire, sometimes nothing.
  cPoint target() {
    const std::vector<cGadget*> g = gadgets();
    const std::vector<cConnection*> w = wires();
    if (!g.empty() && chance(0.6)) return centreOf(g[size_t(below(int(g.size())))]->worksheetRect());
    if (!w.empty() && chance(0.5)) {
      const cConnection* wire = w[size_t(below(int(w.size())))];
      if (wire->isComplete()) {
        const int i = below(wire->segmentCount());
        const cPoint a = wire->polylinePoint(i), b = wire->polylinePoint(i + 1);
        return cPoint((a.v + b.v) / 2, (a.h + b.h) / 2);
      }
    }
    return somewhere(kPlayground);
  }

  // ---- saving ----
  // Gem: the file on disk becomes what the editor holds (nothing happens
  // when nothing changed, and then the file already is).
  void save() {
    const auto before = fs::exists(file_) ? fs::last_write_time(file_) : fs::file_time_type();
    menuKeys("alt+f g");
    waitFor([&] { return fs::exists(file_) && fs::last_write_time(file_) != before; }, 1500ms);
    calm("Gem");
    ++saves_;
    sinceSeen_ = 0;
    known_ = readBack(file_);
    if (!known_) {
      ADD_FAILURE() << "the file Gem wrote does not open again: " << file_ << " (seed " << gSeed << ")";
      fs::copy_file(file_, path("broken-" + std::to_string(actions_) + ".wgt"), fs::copy_options::overwrite_existing);
    }
  }
  std::string freshName() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::string name;
    const int n = 1 + below(10);
    for (int i = 0; i < n; ++i) name += letters[below(int(sizeof letters) - 1)];
    return name + "_" + std::to_string(++names_);
  }
  // Gem som... under a new name; first, now and then, a name that is
  // refused. True when the editor took the new name.
  bool saveAs(const std::string& name) {
    keys("alt+f m");
    std::string chooser = waitForWindow("Gem opfindelse som", 8s);
    if (chooser.empty()) {
      // The question about gathering a large invention comes first.
      if (const std::string box = x_->windowNamed("Zanbel"); !box.empty()) {
        note("the gathering question before Gem som...");
        shot("gathering-" + std::to_string(actions_) + ".png");
        x_->keysTo(box, "Return");
        chooser = waitForWindow("Gem opfindelse som", 8s);
      }
    }
    if (chooser.empty()) {
      note("no save dialog");
      shot("no-save-dialog-" + std::to_string(actions_) + ".png");
      calm("Gem som");
      return false;
    }
    if (chance(0.2)) {
      x_->keysTo(chooser, "ctrl+a");
      type(chooser, chance(0.5) ? "min bil" : "hej!");
      std::this_thread::sleep_for(300ms);
      x_->keysTo(chooser, "Return");
      const std::string box = waitForWindow("Zanbel", 5s);
      if (box.empty()) {
        ADD_FAILURE() << "a name with a space or a sign was not refused (seed " << gSeed << ")";
      } else {
        ++refusedNames_;
        x_->keysTo(box, "Return");
      }
      chooser = waitForWindow("Gem opfindelse som", 8s);
      if (chooser.empty()) {
        ADD_FAILURE() << "the save dialog did not come again after a refused name (seed " << gSeed << ")";
        calm("a refused name");
        return false;
      }
    }
    x_->keysTo(chooser, "ctrl+a");
    type(chooser, name);
    std::this_thread::sleep_for(300ms);
    x_->keysTo(chooser, "Return");
    const std::string main = waitForWindow("Zanbel - " + name, 10s);
    if (main.empty()) {
      note("Gem som " + name + " did not give the window its name");
      calm("Gem som");
      return false;
    }
    main_ = main;
    file_ = path(name + ".wgt");
    ++saves_;
    return waitFor([&] { return fs::exists(file_); }, 5s);
  }

  // Saved under a new name and opened again: the worksheet on the screen
  // is the same before and after, and the file drawn without a window is
  // what the screen shows.
  void saveAndReopen() {
    stop();
    // In the dark half the time the lamp goes on first, so that the file can be compared too.
    if (!light_ && chance(0.5)) lightOrSound(true);
    moveTo(aside());
    const std::string name = freshName();
    note("save and reopen as " + name);
    if (!saveAs(name)) return;
    moveTo(aside());
    const std::vector<uint8_t> before = settledView();
    const int check = ++checks_;
    shot("check" + std::to_string(check) + "-saved.png");

    const int way = below(3);
    if (way == 0) {
      // Nyt, then Åbn...
      keys("alt+f n");
      if (waitForWindow("Zanbel - udennavn", 8s).empty()) calm("Nyt");
      findMain();
    }
    if (way <= 1) {
      keys("alt+f b");
      const std::string chooser = waitForWindow("Åbn opfindelse", 8s);
      if (chooser.empty()) {
        ADD_FAILURE() << "no open dialog (seed " << gSeed << ", action " << actions_ << ")";
        calm("Åbn");
        return;
      }
      // The dialog shows the folder of the inventions: the name is enough.
      x_->keysTo(chooser, "ctrl+l");
      type(chooser, fs::path(file_).filename().string());
      std::this_thread::sleep_for(300ms);
      x_->keysTo(chooser, "Return");
      waitFor([&] { return x_->windowNamed("Åbn opfindelse").empty(); }, 8s);
      ++opens_;
    } else {
      // A second editor with the file hands it to this one.
      cChild second({kBin + "/zanbel", file_}, environment(), path("second.out"));
      const std::optional<int> code = second.waitForExit(30s);
      EXPECT_EQ(code, std::optional<int>(0)) << "the second editor: " << capture("cat " + path("second.out"));
      ++handOvers_;
    }
    const std::string main = waitForWindow("Zanbel - " + name, 10s);
    if (main.empty()) {
      ADD_FAILURE() << "the saved invention " << name << " did not open again (seed " << gSeed << ")";
      calm("reopening");
      return;
    }
    main_ = main;
    calm("reopening");
    moveTo(aside());
    const std::vector<uint8_t> after = settledView();
    if (after != before) {
      shot("check" + std::to_string(check) + "-reopened.png");
      ADD_FAILURE() << "check " << check << ": the worksheet opened from " << name
                    << ".wgt is not what was on the screen when it was saved (seed " << gSeed << ", action "
                    << actions_ << "; pictures in " << desktop_->folder().string() << ")";
      ++mismatches_;
    }
    known_ = readBack(file_);
    if (!known_) {
      ADD_FAILURE() << "the saved file " << file_ << " does not open again (seed " << gSeed << ")";
      return;
    }
    // Drawn without a window (in the light: the dark is the editor's own
    // view of it and is not saved).
    if (light_) {
      const cRgb drawn = rgbOf(known_->picture());
      const long diff = differences(x_->screen(), drawn, cRect(0, 0, viewSize_.v, viewSize_.h), viewOrigin_);
      if (diff != 0) {
        std::string error;
        known_->writePng(path("check" + std::to_string(check) + "-file.png"), error);
        shot("check" + std::to_string(check) + "-screen.png");
        ADD_FAILURE() << "check " << check << ": " << diff << " pixels of the worksheet differ from " << name
                      << ".wgt drawn without a window (seed " << gSeed << ", action " << actions_ << ")";
        ++mismatches_;
      }
    }
    // The reopened file holds everything: read again, it is the same.
    known_ = readBack(file_);
    ++reopens_;
  }

  std::vector<std::string> environment() const {
    std::vector<std::string> env = desktop_->environment();
    // As the desktop tests run: the toolkits' own leaks are not ours.
    if (!std::getenv("LSAN_OPTIONS"))
      env.push_back("LSAN_OPTIONS=suppressions=" ZANBEL_SOURCE_DIR "/scripts/lsan-desktop.supp:malloc_context_size=2");
    if (!std::getenv("UBSAN_OPTIONS")) env.push_back("UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1");
    return env;
  }

  // ---- what a child does ----
  void takePart() {
    if (running()) return;
    if (chance(0.7)) {
      const int drawer = below(kDrawerCount);
      click(onTray(centreOf(kDrawerTabs[size_t(drawer)])));
      tray_->pressButton(kCmdFirstDrawer + drawer);
    }
    for (int i = below(3); i > 0; --i) {
      const bool on = chance(0.7);
      click(onTray(centreOf(on ? kNextPageRect : kPreviousPageRect)));
      tray_->pressButton(on ? kCmdNextPage : kCmdPreviousPage);
    }
    const std::vector<cTraySlot>& slots = tray_->currentPage().slots;
    if (slots.empty()) return;
    const cTraySlot& slot = slots[size_t(below(int(slots.size())))];
    const cPoint to = somewhere(kPlayground);
    if (chance(0.8)) {
      drag(onTray(centreOf(slot.rect)), onView(to));
    } else {
      // A click on the part, then a click where it goes.
      click(onTray(centreOf(slot.rect)));
      std::this_thread::sleep_for(200ms);
      click(onView(to));
    }
    note("part " + std::to_string(slot.kind) + " to " + xy(to));
  }
  void wire() {
    look();
    std::vector<std::pair<cGadget*, int>> outs, ins;
    for (cGadget* g : gadgets())
      for (int pin = 0; pin < g->pinCount; ++pin)
        (g->pins[size_t(pin)].direction == kPinOutput ? outs : ins).emplace_back(g, pin);
    if (outs.empty() || ins.empty()) return;
    const auto [from, fromPin] = outs[size_t(below(int(outs.size())))];
    const auto [to, toPin] = ins[size_t(below(int(ins.size())))];
    cPoint a = from->pinPosition(fromPin), b = to->pinPosition(toPin);
    // Now and then from the input to the output.
    if (chance(0.2)) std::swap(a, b);
    drag(onView(a), onView(b), 6 + below(10));
    note("wire " + xy(a) + " to " + xy(b));
  }
  void moveGadget() {
    look();
    const std::vector<cGadget*> g = gadgets();
    if (g.empty()) return;
    const cPoint from = centreOf(g[size_t(below(int(g.size())))]->worksheetRect());
    const cPoint to = somewhere(kPlayground);
    drag(onView(from), onView(to), 4 + below(12));
    note("move " + xy(from) + " to " + xy(to));
  }
  void bendWire() {
    const cPoint from = target();
    const cPoint to = from + cPoint(below(121) - 60, below(121) - 60);
    drag(onView(from), onView(to));
    note("drag " + xy(from) + " to " + xy(to));
  }
  void propertyDialog() {
    if (running()) return;
    look();
    const std::vector<cGadget*> g = gadgets();
    if (g.empty()) return;
    const cPoint at = centreOf(g[size_t(below(int(g.size())))]->worksheetRect());
    doubleClick(onView(at));
    std::string dialog;
    waitFor(
        [&] {
          const std::string id = active();
          if (!id.empty() && id != main_) dialog = id;
          return !dialog.empty();
        },
        3s);
    if (dialog.empty()) {
      note("double click at " + xy(at) + ": no dialog");
      return;
    }
    const std::string name = nameOf(dialog);
    ++dialogs_[name];
    std::string typed;
    static const char* const kDialogKeys[] = {"Tab", "Tab", "Tab", "shift+Tab", "Up", "Down", "Down", "space",
                                              "BackSpace", "ctrl+a", "Right", "Home", "End"};
    for (int i = 1 + below(8); i > 0; --i) {
      if (chance(0.35)) {
        // Numbers a child types: small ones, long ones, and letters among them.
        static const char* const kOdd[] = {"99999999999", "-2147483648", "0", "00000", "1.5", ",", "9e99", "-"};
        const std::string text = chance(0.6)   ? std::to_string(below(2000) - 500)
                                 : chance(0.5) ? std::string(kOdd[below(int(std::size(kOdd)))])
                                               : std::string(1, char('a' + below(26)));
        xdo("type --delay 40 '" + text + "'");
        typed += " '" + text + "'";
      } else {
        const char* key = kDialogKeys[below(int(std::size(kDialogKeys)))];
        xdo(std::string("key --delay 60 ") + key);
        typed += std::string(" ") + key;
      }
      // A button may have opened a window of its own (a file, a recording).
      if (active() != dialog) break;
    }
    const bool ok = chance(0.75);
    if (active() == dialog) xdo(ok ? "key Return" : "key Escape");
    note("dialog \"" + name + "\" at " + xy(at) + ":" + typed + (ok ? " Return" : " Escape"));
    waitFor([&] { return active() != dialog; }, 3s);
    calm("a property dialog");
  }
  void deleteSomething() {
    const cPoint at = target();
    moveTo(onView(at));
    std::this_thread::sleep_for(300ms);
    keys("Delete");
    note("Delete at " + xy(at));
  }
  void undo() {
    menuKeys("alt+r r");
    note("Fortryd");
  }
  void background() {
    if (running()) return;
    // "Baggrund" has no key of its own: its title, just above the view.
    click(cPoint(viewOrigin_.v - 12, viewOrigin_.h + 148));
    std::this_thread::sleep_for(400ms);
    const int n = below(4);
    std::string downs;
    for (int i = 0; i <= n; ++i) downs += " Down";
    xdo("key --delay 100" + downs + " Return");
    note("Baggrund " + std::to_string(n));
  }
  void runOrStop() {
    const bool wasRunning = running();
    if (chance(0.5)) {
      click(centreOf(panelButton(wasRunning ? 1 : 0, 0)));
    } else {
      keys(wasRunning ? "Escape" : "Return");
    }
    note(wasRunning ? "stop" : "run");
    std::this_thread::sleep_for(300ms);
  }
  void playWhileRunning() {
    if (!running()) return;
    const cPoint at = target();
    if (chance(0.5)) click(onView(at));
    else drag(onView(at), onView(at + cPoint(below(81) - 40, below(81) - 40)), 5);
    note("play at " + xy(at));
  }
  void randomKeys() {
    static const char* const kKeys[] = {"Escape", "Return", "Delete", "KP_Add", "KP_Subtract", "l", "space"};
    const cPoint at = chance(0.8) ? target() : cPoint(-1, -1);
    if (at.v >= 0) moveTo(onView(at));
    else moveTo(onTray(somewhere(kPageArea)));
    std::string pressed;
    for (int i = 1 + below(4); i > 0; --i) {
      const std::string key = chance(0.5) ? std::string(1, char('a' + below(26))) : kKeys[below(int(std::size(kKeys)))];
      keys(key);
      pressed += " " + key;
    }
    note("keys" + pressed);
    calm("keys");
  }
  void tools() {
    if (running()) return;
    const int tool = below(4);
    const cPoint at = target();
    if (tool == 0) {
      // The eraser from the tray, one or two strokes, and the arrow back.
      click(onTray(centreOf(kEraserToolRect)));
      click(onView(at));
      if (chance(0.5)) click(onView(target()));
      click(onTray(centreOf(kArrowToolRect)));
    } else if (tool == 1) {
      // The hand: everything moves a little.
      click(onTray(centreOf(kHandToolRect)));
      drag(onView(at), onView(at + cPoint(below(41) - 20, below(41) - 20)), 5);
      click(onTray(centreOf(kArrowToolRect)));
    } else if (tool == 2) {
      // Shift held: the eraser while it is held.
      moveTo(onView(at));
      xdo("keydown shift");
      std::this_thread::sleep_for(200ms);
      click(onView(at));
      xdo("keyup shift");
    } else {
      // Ctrl held: the hand while it is held.
      moveTo(onView(at));
      xdo("keydown ctrl");
      std::this_thread::sleep_for(200ms);
      drag(onView(at), onView(at + cPoint(below(41) - 20, below(41) - 20)), 5);
      xdo("keyup ctrl");
    }
    note("tool " + std::to_string(tool) + " at " + xy(at));
  }
  void editMenu() {
    // Only a worksheet with many things on it is emptied.
    if (running() || gadgets().size() < 8) return;
    // Fjern alt, Fjern alle ledninger, Fjern alle led: the first three items
    // that can be chosen while Fortryd is greyed (one further down when not).
    const int item = chance(0.2) ? 0 : 1 + below(2);
    std::string downs;
    for (int i = 0; i < item; ++i) downs += " Down";
    keys("alt+r" + downs + " Return");
    note("Rediger item " + std::to_string(item));
    calm("Rediger");
  }
  void lightOrSound() { lightOrSound(chance(0.5)); }
  void lightOrSound(bool light) {
    click(centreOf(panelButton(light ? 0 : 1, 1)));
    if (light) light_ = !light_;
    note(light ? (light_ ? "light" : "dark") : "sound switch");
  }
  void revert() {
    if (running()) return;
    // Åbn seneste version: the answer to its question decides.
    keys("alt+f Down Down Down Down Down Return");
    note("Åbn seneste version");
    calm("Åbn seneste version");
  }

  // Nyt: the question about the changes gets any of its answers; a new
  // invention gets a name at once (so that Gem saves without asking).
  void newInvention() {
    if (running()) return;
    keys("alt+f n");
    std::string answer = "none";
    if (const std::string box = waitForWindow("Zanbel", 3s); !box.empty()) {
      static const char* const kAnswers[] = {"alt+j", "alt+n", "Escape"};
      answer = kAnswers[below(3)];
      x_->keysTo(box, answer);
      // Ja on a file that needs gathering asks that first.
      calm("Nyt");
    }
    note("Nyt, answered " + answer);
    if (!waitForWindow("Zanbel - udennavn", 5s).empty()) {
      findMain();
      if (saveAs(freshName())) known_ = readBack(file_);
    }
  }

  void runTheAfternoon();

  cHeadlessPlatform hp_;
  std::ofstream log_;
  std::unique_ptr<cOwnDesktop> desktop_;
  const cXScreen* x_ = nullptr;
  std::unique_ptr<cChild> editor_;
  std::string main_;
  cPoint viewOrigin_, trayOrigin_, viewSize_{kWorksheetHeight, kWorksheetWidth};
  int panelLeft_ = 0;
  cPoint pointer_{-1, -1};
  std::vector<uint8_t> runIdle_;
  cPartLimits limits_;
  std::unique_ptr<cTrayPicture> art_;
  std::unique_ptr<cTray> tray_;
  std::unique_ptr<cInventionRunner> known_;
  std::string file_;
  std::mt19937 random_;
  std::chrono::steady_clock::time_point start_;
  bool light_ = true;
  int actions_ = 0, saves_ = 0, opens_ = 0, handOvers_ = 0, reopens_ = 0, checks_ = 0, names_ = 0;
  int refusedNames_ = 0, mismatches_ = 0, sinceSeen_ = 0, starts_ = 1;
  std::map<std::string, int> strays_, dialogs_;
};

void ChildAfternoon::runTheAfternoon() {
  struct cAction {
    const char* name;
    int weight;
    void (ChildAfternoon::*act)();
  };
  const cAction kActions[] = {
      {"part from the tray", 14, &ChildAfternoon::takePart},
      {"wire", 12, &ChildAfternoon::wire},
      {"move a gadget", 7, &ChildAfternoon::moveGadget},
      {"drag a wire or a gadget", 4, &ChildAfternoon::bendWire},
      {"property dialog", 10, &ChildAfternoon::propertyDialog},
      {"Delete", 5, &ChildAfternoon::deleteSomething},
      {"Fortryd", 5, &ChildAfternoon::undo},
      {"background", 2, &ChildAfternoon::background},
      {"run or stop", 7, &ChildAfternoon::runOrStop},
      {"play while running", 6, &ChildAfternoon::playWhileRunning},
      {"keys", 6, &ChildAfternoon::randomKeys},
      {"eraser or hand", 4, &ChildAfternoon::tools},
      {"Rediger: fjern", 1, &ChildAfternoon::editMenu},
      {"light or sound", 2, &ChildAfternoon::lightOrSound},
      {"Åbn seneste version", 1, &ChildAfternoon::revert},
      {"Gem", 5, &ChildAfternoon::save},
      {"Nyt", 1, &ChildAfternoon::newInvention},
  };
  int total = 0;
  for (const cAction& a : kActions) total += a.weight;
  std::map<std::string, int> done;
  std::map<std::string, std::chrono::steady_clock::duration> took;

  const auto end = start_ + std::chrono::seconds(gSeconds);
  // A save and reopen at least this often, and one at the end.
  const auto checkEvery = std::chrono::seconds(std::clamp(gSeconds / 4, 30, 90));
  auto lastCheck = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    if (std::chrono::steady_clock::now() - lastCheck > checkEvery) {
      saveAndReopen();
      ++done["save and reopen"];
      took["save and reopen"] += std::chrono::steady_clock::now() - lastCheck - checkEvery;
      lastCheck = std::chrono::steady_clock::now();
    } else {
      int pick = below(total);
      const cAction* chosen = &kActions[0];
      for (const cAction& a : kActions)
        if ((pick -= a.weight) < 0) {
          chosen = &a;
          break;
        }
      ++actions_;
      ++done[chosen->name];
      note(chosen->name);
      const auto began = std::chrono::steady_clock::now();
      (this->*chosen->act)();
      took[chosen->name] += std::chrono::steady_clock::now() - began;
      ++sinceSeen_;
      // Every few actions the child saves, and the script learns what is on the worksheet.
      if (actions_ % 8 == 0) {
        const auto saving = std::chrono::steady_clock::now();
        save();
        ++done["Gem, to see"];
        took["Gem, to see"] += std::chrono::steady_clock::now() - saving;
      }
    }
    if (!alive()) {
      note("the editor ended");
      ++done["the editor ended and started again"];
      if (!endedWell() || !startAgain()) {
        ADD_FAILURE() << "the editor ended during action " << actions_ << " (seed " << gSeed << ")\n" << output();
        break;
      }
    }
    calm("an action");
    if (HasFatalFailure()) break;
  }
  if (alive()) {
    saveAndReopen();
    ++done["save and reopen"];
  }

  std::printf("child: seed %u, %d s, %d actions, %d saves (%d refused names), %d reopened (%d Åbn, %d handed over), "
              "%d differences\n",
              gSeed, int(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count()),
              actions_, saves_, refusedNames_, reopens_, opens_, handOvers_, mismatches_);
  for (const auto& [name, n] : done)
    std::printf("child:   %-26s %5d  %6.1f s\n", name.c_str(), n, std::chrono::duration<double>(took[name]).count());
  for (const auto& [name, n] : dialogs_) std::printf("child:   dialog \"%s\" %d\n", name.c_str(), n);
  for (const auto& [name, n] : strays_) std::printf("child:   window answered \"%s\" %d\n", name.c_str(), n);
}

TEST_F(ChildAfternoon, NothingAChildDoesCrashesLeaksOrLosesTheInvention) {
  if (!gSeedGiven) gSeed = std::random_device()();
  random_.seed(gSeed);
  std::printf("child: seed %u, %d seconds (repeat with --seed=%u --seconds=%d)\n", gSeed, gSeconds, gSeed, gSeconds);
  std::fflush(stdout);
  start_ = std::chrono::steady_clock::now();

  editor_ = std::make_unique<cChild>(std::vector<std::string>{kBin + "/zanbel", "NoIntroPlease"}, environment(),
                                     outputFile());
  main_ = waitForWindow("Zanbel - udennavn", 60s);
  ASSERT_FALSE(main_.empty()) << output();
  waitFor([&] { return x_->geometry(main_)[2] >= kScreenWidth - 10; }, 5s);

  // The tray as drawn without a window tells where the tray is and where its parts are.
  art_ = std::make_unique<cTrayPicture>();
  tray_ = std::make_unique<cTray>(limits_, art_->iconSizes());
  CWinGDib trayPicture(kTrayWidth, kTrayHeight, 1);
  art_->draw(*tray_, trayPicture);
  const cRgb trayRgb = rgbOf(trayPicture);
  ASSERT_TRUE(waitFor(
      [&] {
        const cRgb s = x_->screen();
        for (int v = kScreenHeight - 300; v < kScreenHeight - kTrayHeight + 1; ++v)
          for (int h = 0; h < 16; ++h)
            if (differences(s, trayRgb, kArrowToolRect, cPoint(v, h)) == 0) {
              trayOrigin_ = cPoint(v, h);
              return true;
            }
        return false;
      },
      30s))
      << "the tray is not on the screen\n"
      << output() << (shot("no-tray.png"), "");
  // The worksheet's top-left corner, found twice in the same place a second
  // apart (the menu bar comes after the window).
  cInventionRunner empty(hp_.virtualClock(), hp_.scriptedInput());
  const cRgb emptyRgb = rgbOf(empty.picture());
  std::optional<cPoint> last;
  ASSERT_TRUE(waitFor(
      [&] {
        const cRgb s = x_->screen();
        for (int v = 0; v < 140; ++v)
          for (int h = 0; h < 16; ++h)
            if (differences(s, emptyRgb, cRect(0, 0, 54, 84), cPoint(v, h)) == 0) {
              const bool same = last == cPoint(v, h);
              last = viewOrigin_ = cPoint(v, h);
              if (!same) std::this_thread::sleep_for(1s);
              return same;
            }
        return false;
      },
      30s))
      << "the worksheet is not on the screen";
  const std::vector<int> g = x_->geometry(main_);
  viewSize_ = cPoint(trayOrigin_.v - kStripMargin - viewOrigin_.v, g[2]);
  panelLeft_ = viewOrigin_.h + g[2] - kStripMargin - kPanelSide;
  runIdle_ = pixels(panelButton(0, 0));
  note("view at " + xy(viewOrigin_) + " size " + xy(viewSize_) + ", tray at " + xy(trayOrigin_));

  // The first thing: the invention gets a name.
  ASSERT_TRUE(saveAs(freshName())) << output();
  known_ = readBack(file_);

  runTheAfternoon();

  // Home time: stopped, Afslut, and whatever the question, an answer.
  if (alive()) {
    stop();
    calm("the end");
    keys("alt+f a");
    if (const std::string box = waitForWindow("Zanbel", 3s); !box.empty()) x_->keysTo(box, chance(0.5) ? "alt+j" : "alt+n");
  }
  endedWell();
}

}  // namespace

// The duration and the seed come before GoogleTest's own arguments.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--seconds=", 0) == 0) gSeconds = std::max(1, std::atoi(a.c_str() + 10));
    else if (a.rfind("--seed=", 0) == 0) {
      gSeed = uint32_t(std::strtoul(a.c_str() + 7, nullptr, 10));
      gSeedGiven = true;
    }
  }
  return RUN_ALL_TESTS();
}
