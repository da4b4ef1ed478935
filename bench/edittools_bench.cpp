// Benchmark of the drag step, against a baseline of the same run:
//
//   BM_DragStep/W/H     one drag step of a gadget with four wires on a W x H
//                       worksheet: restore, move, save, draw, and the touched
//                       area sent on (goal: the same time at every size, and
//                       within 5 times the baseline)
//   BM_DragCopy/W/H     the baseline: copying the moving items' rectangles
//                       (the gadget's, grown by 1, and each segment's bounding
//                       rectangle) once, row by row
//
// The worksheet has the sand background and the border of the built artwork;
// the gadget moves back and forth by a few pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "base/byteio.h"
#include "shell/core/resourcemodule.h"
#include "engine/connection.h"
#include "engine/gadget.h"
#include "engine/redrawlist.h"
#include "engine/worksheet.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"
#include "shell/core/resources.h"

namespace {

// A box of 80 x 46 with two inputs on the left and two outputs on the right.
class cBenchBox : public cGadget {
 public:
  explicit cBenchBox(cPoint p) {
    typeCode = "AndG"_tc;
    bounds = cRect(0, 0, 46, 80);
    std::vector<uint8_t> table(2 + 4 * 6);
    const int pins[4][3] = {{12, 2, kPinInput}, {34, 2, kPinInput}, {12, 77, kPinOutput}, {34, 77, kPinOutput}};
    byteio::putU16LE(table.data(), 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) byteio::putU16LE(&table[size_t(2 + 6 * i + 2 * j)], uint16_t(pins[i][j]));
    setPinsFromTable(table);
    centreOn(p);
  }
  void draw(CWinGDib& surface, const cRect& clip) override {
    const cRect r = worksheetRect() & clip & surface.bounds();
    for (int y = r.top; y < r.bottom; ++y)
      std::memset(surface.pixelAddress(r.left, y), 40 + (y & 7), size_t(r.width()));
  }
};

// The artwork the build makes: the worksheet's border and background.
bool loadArtwork() {
  std::string error;
  std::unique_ptr<cResourceModule> gadgets = openResourceModule(ZANBEL_ARTWORK_RES, error);
  if (!gadgets) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  resourceLibraries().setGadgetLibrary(std::move(gadgets));
  resourceLibraries().setOwn(std::make_unique<cMemoryResourceModule>("zanbel"));
  return true;
}

struct cScene {
  cHeadlessPlatform platform;
  bool artwork = loadArtwork();
  CWinGDib surface;
  cWorksheetPane ws;
  cGadget* moving = nullptr;

  cScene(int width, int height) : surface(width, height, -1), ws(&surface) {
    ws.setSize(width, height);
    ws.setBackgroundQuietly(kBackgroundSand);
    // The moving box in the middle of a 720 x 540 worksheet, four partners
    // 150 pixels away, one wire on each of its pins.
    moving = add({270, 360});
    cGadget* left1 = add({200, 150});
    cGadget* left2 = add({340, 150});
    cGadget* right1 = add({200, 570});
    cGadget* right2 = add({340, 570});
    wire(left1, 2, moving, 0);
    wire(left2, 3, moving, 1);
    wire(moving, 2, right1, 0);
    wire(moving, 3, right2, 1);
  }
  cGadget* add(cPoint at) {
    auto g = std::make_unique<cBenchBox>(at);
    cGadget* p = g.get();
    ws.addGadget(std::move(g));
    return p;
  }
  void wire(cGadget* a, int pa, cGadget* b, int pb) {
    auto w = std::make_unique<cConnection>(a, uint16_t(pa), b, uint16_t(pb));
    w->attachEnds();
    ws.addWire(std::move(w));
  }
};

}  // namespace

static void BM_DragStep(benchmark::State& state) {
  cScene scene(int(state.range(0)), int(state.range(1)));
  scene.ws.redrawAll();
  cDragStep drag(scene.ws);
  drag.list().addGadgetWithWires(*scene.moving);
  drag.start();
  int n = 0;
  for (auto _ : state) {
    const cPoint delta = (n++ & 1) ? cPoint(-3, -2) : cPoint(3, 2);
    drag.step([&] { scene.moving->position += delta; });
    benchmark::DoNotOptimize(scene.surface.bits());
  }
  state.counters["elements"] = drag.list().count();
}
BENCHMARK(BM_DragStep)->Args({720, 540})->Args({1920, 1080});

static void BM_DragCopy(benchmark::State& state) {
  cScene scene(int(state.range(0)), int(state.range(1)));
  std::vector<cRect> areas{scene.moving->worksheetRect().grownBy(1)};
  for (const cConnection* w : scene.ws.wires) {
    const cPoint a = w->sourcePoint(), b = w->targetPoint();
    areas.push_back(cRect(std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v) + 1,
                          std::max(a.h, b.h) + 1));
  }
  std::vector<uint8_t> scratch(size_t(state.range(0)) * size_t(state.range(1)));
  for (auto _ : state) {
    uint8_t* out = scratch.data();
    for (const cRect& r : areas)
      for (int y = r.top; y < r.bottom; ++y) {
        std::memcpy(out, scene.surface.pixelAddress(r.left, y), size_t(r.width()));
        out += r.width();
      }
    benchmark::DoNotOptimize(scratch.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DragCopy)->Args({720, 540})->Args({1920, 1080});
