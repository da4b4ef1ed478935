/*
 * Draws each gadget kind, just made on a worksheet, onto white with a small margin and encodes it
 * as a PNG keyed by kind number. The work needs this order: the artwork is installed as the gadget
 * library, the kinds are installed, then a runner on the headless platform's clock and input
 * provides the worksheet. The inner block ends the display and the runner before the shared
 * pictures and the libraries are released.
 */
#include "tools/help/kindpictures.h"

#include <memory>

#include "engine/factory.h"
#include "engine/kinds.h"
#include "engine/runner.h"
#include "gadgets/registry.h"
#include "graphics/png.h"
#include "graphics/wingdib.h"
#include "platform/headless/headless.h"
#include "shell/core/resources.h"

namespace {
constexpr int kMargin = 2;
}

std::map<int, std::vector<uint8_t>> drawKindPictures(const std::vector<cResEntry>& artwork,
                                                     std::vector<std::string>& errors) {
  // This only works on the headless platform, whose virtual clock and scripted input the runner
  // needs. Otherwise it returns one error and no pictures.
  auto* hp = dynamic_cast<cHeadlessPlatform*>(&platform());
  std::map<int, std::vector<uint8_t>> pictures;
  if (!hp) {
    errors.push_back("delenes billeder tegnes kun uden vindue");
    return pictures;
  }
  auto library = std::make_unique<cMemoryResourceModule>("artwork.res");
  for (const cResEntry& e : artwork) library->add(e.type, e.name, e.data);
  resourceLibraries().setGadgetLibrary(std::move(library));
  installGadgetKinds();
  {
    CWinGInfo display;
    cInventionRunner runner(hp->virtualClock(), hp->scriptedInput());
    for (const cKindInfo& kind : kindTable()) {
      // Each kind is made from its type code at (0, 0). A kind that cannot be made, or whose
      // bounds are empty, is named in errors and left out.
      std::unique_ptr<cGadget> g = mNewGadget(&runner.worksheet(), kind.typeCode, {0, 0}, {}, false);
      if (!g) {
        errors.push_back(std::string("delen ") + kind.name + " kan ikke laves");
        continue;
      }
      const cRect b = g->bounds;
      if (b.width() <= 0 || b.height() <= 0) {
        errors.push_back(std::string("delen ") + kind.name + " har ingen størrelse");
        continue;
      }
      // The margin is kMargin pixels of white on each side: bounds of 32 by 20 give a 36 by 24
      // surface.
      CWinGDib surface(b.width() + 2 * kMargin, b.height() + 2 * kMargin, +1);
      surface.fill(nearestIndex(rgb(255, 255, 255)));
      g->drawAt(surface, cPoint(static_cast<int16_t>(kMargin - b.top), static_cast<int16_t>(kMargin - b.left)),
                false);
      pictures[kind.number] = encodePng(surface, builtInProgramPalette());
    }
  }
  cGadget::releaseSharedPictures();
  resourceLibraries().release();
  return pictures;
}
