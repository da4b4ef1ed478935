// The one list of the gadget kinds this program can make.
#pragma once

#include <vector>

#include "engine/factory.h"

// Enters kinds into a factory by their class and keeps the codes it could
// not enter: a code outside the kind table, or one entered before.
class cKindRegister {
 public:
  explicit cKindRegister(cGadgetFactory& factory) : factory_(factory) {}

  // A kind made with cKind (gadgets/kindshare.h): its code and record size
  // come from the kind's plan.
  template <class Kind>
  void add() {
    const cTypeCode code = Kind::kPlan.typeCode;
    if (factory_.knows(code) || !factory_.add<Kind>(code, Kind::kPlan.recordSize)) refused_.push_back(code);
  }

  const std::vector<cTypeCode>& refused() const { return refused_; }

 private:
  cGadgetFactory& factory_;
  std::vector<cTypeCode> refused_;
};

// Enters every built kind into the factory, one line per kind; returns the
// codes it could not enter (none, as long as the list is right).
std::vector<cTypeCode> registerGadgetKinds(cGadgetFactory& factory);
// Enters them into the program's factory, once.
void installGadgetKinds();
