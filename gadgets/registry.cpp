#include "gadgets/registry.h"

#include <cassert>

#include "gadgets/comparison.h"
#include "gadgets/constants.h"
#include "gadgets/crunchers.h"
#include "gadgets/gates.h"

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
  return kinds.refused();
}

void installGadgetKinds() {
  static const bool installed = [] {
    [[maybe_unused]] const std::vector<cTypeCode> refused = registerGadgetKinds(gadgetFactory());
    assert(refused.empty() && "every line of the registry names a kind of the table once");
    return true;
  }();
  (void)installed;
}
