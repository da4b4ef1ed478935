/*
 * Enters each gadget kind the program can make into a factory, one add line per kind, through
 * cKindRegister. cKindRegister takes each kind's type code and record size from the kind's plan. A
 * code the factory already knows, or refuses, is collected instead of entered, and the list goes
 * on with the next line, so the first line for a code wins. installGadgetKinds runs the list
 * against the program's factory once, through a function-local static, and in debug builds asserts
 * that nothing was refused.
 */
#include "gadgets/registry.h"

#include <cassert>

#include "gadgets/clocks.h"
#include "gadgets/comparison.h"
#include "gadgets/constants.h"
#include "gadgets/counting.h"
#include "gadgets/crunchers.h"
#include "gadgets/displays.h"
#include "gadgets/gates.h"
#include "gadgets/input.h"
#include "gadgets/stickers.h"
#include "gadgets/soundkinds.h"
#include "gadgets/physics.h"
#include "gadgets/texts.h"

std::vector<cTypeCode> registerGadgetKinds(cGadgetFactory& factory) {
  cKindRegister kinds(factory);
  // One line per kind.
  kinds.add<cAdder>();
  kinds.add<cSubtracter>();
  kinds.add<cMultiplier>();
  kinds.add<cDivider>();
  kinds.add<cConstant>();
  kinds.add<cOneNumberCruncher>();
  kinds.add<cAreaVolume>();
  kinds.add<cConversion>();
  kinds.add<cComparison>();
  kinds.add<cAndGate>();
  kinds.add<cOrGate>();
  kinds.add<cXorGate>();
  kinds.add<cNotGate>();
  kinds.add<cMiniConstant>();
  kinds.add<cDisplay>();
  kinds.add<cDisplay10>();
  kinds.add<cLightBulb>();
  kinds.add<cRGBDisplay>();
  kinds.add<cGraphicProjector>();
  kinds.add<cStripChart>();
  kinds.add<cTextBox>();
  kinds.add<cTextLine>();
  kinds.add<cTextLabel>();
  kinds.add<cHeart>();
  kinds.add<cMetronome>();
  kinds.add<cDigitalClock>();
  kinds.add<cStopWatch>();
  kinds.add<cStopper>();
  kinds.add<cPendulum>();
  kinds.add<cDropChamber>();
  kinds.add<cPhysicsCanon>();
  kinds.add<cPlanet>();
  kinds.add<cAnimalSound>();
  kinds.add<cMiscSound>();
  kinds.add<cTuningFork>();
  kinds.add<cTapePlayer>();
  kinds.add<cSoundTransformer>();
  kinds.add<cSpeaker>();
  kinds.add<cSoundSwitch>();
  kinds.add<cSticker1>();
  kinds.add<cSticker2>();
  kinds.add<cSticker3>();
  kinds.add<cSticker4>();
  kinds.add<cSticker5>();
  kinds.add<cSticker6>();
  kinds.add<cSticker7>();
  kinds.add<cSticker8>();
  kinds.add<cSticker9>();
  kinds.add<cSticker10>();
  kinds.add<cCounter>();
  kinds.add<cTotaler>();
  kinds.add<cMultiplexer>();
  kinds.add<cSplitter2>();
  kinds.add<cSplitter3>();
  kinds.add<cSplitter4>();
  kinds.add<cRandomNumberGenerator>();
  kinds.add<cCoinToss>();
  kinds.add<cKey>();
  kinds.add<cMouseClick>();
  kinds.add<cMouseMove>();
  kinds.add<cSwitch>();
  kinds.add<cDynamitePlunger>();
  kinds.add<cSlider>();
  kinds.add<cNumericKeyPad>();
  // Empty when every line was entered; otherwise the refused codes, in the order of their lines.
  return kinds.refused();
}

void installGadgetKinds() {
  // The static's initializer runs on the first call only; later calls find it already set and do
  // nothing.
  static const bool installed = [] {
    // refused is read only by the assert, which NDEBUG removes, so the attribute keeps such builds
    // from warning about it.
    [[maybe_unused]] const std::vector<cTypeCode> refused = registerGadgetKinds(gadgetFactory());
    assert(refused.empty() && "every line of the registry names a kind of the table once");
    return true;
  }();
  (void)installed;
}
