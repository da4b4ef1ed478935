// The editor's idle cycle with a 50-gadget invention, against the bare cycle
// in the same run. The editor's cycle is one pass of its main loop: the
// toolkit's waiting events, then the idle processing (the worksheet's cycle
// and the changed rectangle copied to the window). Reported: cycles per
// second running in the editor and bare, their ratio, and what hover
// selection adds to an editing cycle. Goal: at least 15,000 editor cycles a
// second while running (gadgets time themselves by the run clock; this keeps
// their steps far finer than a frame); the ratio says how much of a cycle
// the toolkit's loop takes.
//
// Each case is measured in five slices taken in turn with the others, and
// the best slice counts, so that other work on the machine weighs less.
//
// The editor runs in this process on an Xvfb of its own (started here), with
// its own resources attached to this program; no window manager. Prints
// cycles per second of each case and the ratios: build/bench/bin/zbeditor_bench [SECONDS per case, default 5]
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/cycle.h"
#include "engine/invention.h"
#include "engine/worksheet.h"
#include "platform/desktop/wxstartup.h"
#include "platform/desktop/ownxserver.h"
#include "shell/app/editorapp.h"
#include "shell/app/mainframe.h"
#include "shell/app/zanbelview.h"
#include "shell/core/settings.h"
#include "tools/invention/inventiontext.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Ten rows of five: two constants, an adder, a multiplier and a comparator, with six wires.
std::string fiftyGadgets() {
  std::string text = "version 4\nbackground bølger\n\n";
  for (int r = 0; r < 10; ++r) {
    const std::string n = std::to_string(r), y = std::to_string(20 + 50 * r);
    text += "gadget MiCo a" + n + " x 20 y " + y + "\n  text 0 \"" + std::to_string(r + 1) + "\"\n";
    text += "gadget MiCo b" + n + " x 120 y " + y + "\n  text 0 \"" + std::to_string(2 * r + 3) + "\"\n";
    text += "gadget Addr p" + n + " x 220 y " + y + "\n";
    text += "gadget Mulr m" + n + " x 340 y " + y + "\n";
    text += "gadget Comp c" + n + " x 460 y " + y + "\n";
  }
  for (int r = 0; r < 10; ++r) {
    const std::string n = std::to_string(r);
    text += "wire a" + n + ".0 -> p" + n + ".0\nwire b" + n + ".0 -> p" + n + ".1\n";
    text += "wire p" + n + ".2 -> m" + n + ".0\nwire a" + n + ".0 -> m" + n + ".1\n";
    text += "wire m" + n + ".2 -> c" + n + ".0\nwire b" + n + ".0 -> c" + n + ".1\n";
  }
  return text;
}

double perSecond(double seconds, const std::function<void()>& step) {
  long n = 0;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const auto start = Clock::now();
  while (Clock::now() < end) {
    step();
    ++n;
  }
  return double(n) / std::chrono::duration<double>(Clock::now() - start).count();
}

int measure(CEditorApp& app, double seconds) {
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  // One pass of the editor's main loop: the waiting events, then the idle processing.
  auto pass = [&] {
    while (loop.Pending()) loop.Dispatch();
    app.ProcessIdle();
  };
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while ((!app.frame() || !app.frame()->zanbelView()->firstShowDone()) && Clock::now() < deadline) pass();
  if (!app.frame()) return 1;
  CZanbelView& view = *app.frame()->zanbelView();
  cWorksheetPane& ws = view.worksheet();

  const cInventionTextResult invention = compileInventionText(fiftyGadgets());
  if (!invention.ok()) {
    std::fprintf(stderr, "zbeditor_bench: %s\n", invention.error.c_str());
    return 1;
  }
  ws.removeEverything();
  readInvention(ws, invention.image, true);
  ws.redrawAll();
  for (int i = 0; i < 20; ++i) pass();
  std::printf("invention: %d gadgets, %d wires; view %d x %d\n", ws.gadgets.count(), ws.wires.count(),
              view.picture().width(), view.picture().height());

  constexpr int kSlices = 5;
  const double slice = seconds / kSlices;
  double away = 0, hover = 0, editor = 0, bare = 0, hoverAlone = 0;
  for (int round = 0; round < kSlices; ++round) {
    // Editing, the pointer below the worksheet (over the tray), then over the gadgets (hover each cycle).
    view.WarpPointer(10, view.GetClientSize().y + 40);
    for (int i = 0; i < 20; ++i) pass();
    away = std::max(away, perSecond(slice, pass));
    view.WarpPointer(250, 270);
    for (int i = 0; i < 20; ++i) pass();
    hover = std::max(hover, perSecond(slice, pass));
    // The hover selection by itself: the look-up of a knot, a wire and a gadget under the point.
    hoverAlone = std::max(hoverAlone, perSecond(slice, [&] { ws.updateHover(cPoint(270, 250)); }));
    // Running: the editor's loop, and the bare cycle on the same worksheet.
    startRun();
    editor = std::max(editor, perSecond(slice, pass));
    bare = std::max(bare, perSecond(slice, [] { runCycle(); }));
    stopRun();
    for (int i = 0; i < 5; ++i) pass();
  }

  std::printf("running, editor's idle cycle : %10.0f cycles/s\n", editor);
  std::printf("running, bare cycle          : %10.0f cycles/s\n", bare);
  std::printf("ratio editor / bare          : %10.3f\n", editor / bare);
  std::printf("goal: editor >= 15000 cycles/s: %s\n", editor >= 15000 ? "met" : "NOT met");
  std::printf("editing, pointer off the view: %10.0f cycles/s\n", away);
  std::printf("editing, hover over gadgets  : %10.0f cycles/s\n", hover);
  std::printf("hover selection alone        : %10.2f us a cycle, %.1f%% of an editing cycle\n", 1e6 / hoverAlone,
              100.0 * (1.0 / hoverAlone) / (1.0 / hover));
  app.frame()->Destroy();
  for (int i = 0; i < 5; ++i) pass();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  cOwnXServer server(1280, 1024);
  if (!server.started()) {
    std::fputs("zbeditor_bench: Xvfb did not start\n", stderr);
    return 1;
  }
  const fs::path folder = fs::temp_directory_path() / ("zbeditor-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("ZANBEL_INI", (folder / "ZANBEL.INI").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  setSettingsPath((folder / "ZANBEL.INI").string());
  setCommandLine({argv[0], "NoIntroPlease", "NoSoundPlease"});
  auto* app = new CEditorApp;
  const int status = runDesktopProgram(app, argv[0], "zbeditor_bench: ingen skærm\n", [&] { return measure(*app, seconds); });
  fs::remove_all(folder);
  return status;
}
