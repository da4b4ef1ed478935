// Presenting a changed rectangle of the worksheet enlarged 2 and 3 times,
// against the same rectangle at its own size, in one run on a display
// (xvfb-run). The enlarged copy should cost little more than the pixels it
// puts on the screen: compare items_per_second of each factor with factor 1
// (the /1, /2, /3 argument). BM_Enlarge* measure the conversion alone.
// Real time is measured: much of a copy's work is done by the X server.
#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <vector>

#include "platform/desktop/surfacescale.h"
#include "platform/desktop/wxapp.h"
#include "platform/desktop/wxstartup.h"
#include "platform/desktop/wxview.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

struct cBench {
  CWinGDib surface{kWidth, kHeight};
  CDesktopFrame* frame = nullptr;
  CSurfaceView* view = nullptr;

  cBench() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) *surface.pixelAddress(x, y) = static_cast<uint8_t>(x ^ y);
    frame = new CDesktopFrame("Zanbel bench", wxPoint(0, 0), wxSize(kWidth * 3, kHeight * 3));
    view = new CSurfaceView(frame);
    frame->setView(view);
    view->setSurface(&surface);
    frame->Show();
    frame->SetClientSize(kWidth * 3, kHeight * 3);
    while (!view->IsShownOnScreen()) wxTheApp->Yield();
    for (int i = 0; i < 50; ++i) wxTheApp->Yield();
  }
};

cBench* gBench = nullptr;

// The view's factor is set without resizing the frame, which is already big
// enough for factor 3.
void useFactor(int factor) {
  while (gBench->view->scale() < factor) gBench->view->setScale(gBench->view->scale() + 1);
  while (gBench->view->scale() > factor) gBench->view->setScale(gBench->view->scale() - 1);
  for (int i = 0; i < 20; ++i) wxTheApp->Yield();
}

// A gadget-sized rectangle (100 x 40) and a quarter of the worksheet.
void BM_PresentGadget(benchmark::State& state) {
  useFactor(static_cast<int>(state.range(0)));
  for (auto _ : state) gBench->view->present(cRect(100, 150, 140, 250));
  state.SetItemsProcessed(state.iterations());
}

void BM_PresentQuarter(benchmark::State& state) {
  useFactor(static_cast<int>(state.range(0)));
  for (auto _ : state) gBench->view->present(cRect(0, 0, kHeight / 2, kWidth / 2));
  state.SetItemsProcessed(state.iterations());
}

void BM_EnlargeGadget(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  std::vector<uint8_t> out(static_cast<size_t>(100 * factor * 40 * factor * 4));
  for (auto _ : state) {
    convertToRgbScaled(gBench->surface.pixelAddress(150, 100), gBench->surface.rowStride(), 100, 40,
                       gBench->surface.colourTable(), out.data(), 100 * factor * 4, cRgbLayout{4, 2, 1, 0},
                       factor);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PresentGadget)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PresentQuarter)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EnlargeGadget)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  return runDesktopProgram(new CDesktopApp, argv[0], "zbscale_bench: no display (run under xvfb-run)\n", [] {
    cBench bench;
    gBench = &bench;
    benchmark::RunSpecifiedBenchmarks();
    bench.frame->Destroy();
    gBench = nullptr;
    return 0;
  });
}
