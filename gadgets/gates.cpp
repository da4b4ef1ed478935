/*
 * The AND, OR and XOR gates share one cycle. It applies a rule to the truth of inputs 0 and 1,
 * stores the answer in boolOut, which every output pin reports, and hands signals on through
 * passSignals. The NOT gate reads its one wire directly and forwards a signal to pin 1 only in a
 * cycle that brought one to pin 0.
 */
#include "gadgets/gates.h"

#include "engine/connection.h"

namespace {

bool andRule(bool a, bool b) { return a && b; }
bool orRule(bool a, bool b) { return a || b; }
bool xorRule(bool a, bool b) { return a != b; }

}  // namespace

// ---- cGate ----

bool cGate::hasBoolOutput(int) { return true; }
bool cGate::boolOutput(int) { return boolOut; }

void cGate::stepTwoInputs(bool (*rule)(bool a, bool b)) {
  boolOut = rule(isTrue(inputValue(0)), isTrue(inputValue(1)));
  passSignals(*this, 2);
}

// ---- the three two-input gates ----

void cAndGate::draw(CWinGDib& surface, const cRect& clip) { drawSingleFrame(*this, share(), 1, surface, clip); }
void cAndGate::step() { stepTwoInputs(andRule); }

void cOrGate::draw(CWinGDib& surface, const cRect& clip) { drawSingleFrame(*this, share(), 1, surface, clip); }
void cOrGate::step() { stepTwoInputs(orRule); }

void cXorGate::draw(CWinGDib& surface, const cRect& clip) { drawSingleFrame(*this, share(), 1, surface, clip); }
void cXorGate::step() { stepTwoInputs(xorRule); }

// ---- cNotGate ----

void cNotGate::draw(CWinGDib& surface, const cRect& clip) { drawSingleFrame(*this, share(), 1, surface, clip); }

bool cNotGate::hasBoolOutput(int) { return true; }
bool cNotGate::boolOutput(int) { return boolOut; }

void cNotGate::step() {
  const cConnection* wire = wireAt(0);
  // With nothing wired to pin 0 the result is false and no signal goes out, so an unwired NOT
  // never reports true.
  if (!wire) {
    boolOut = false;
    return;
  }
  boolOut = !wire->asBool();
  if (takeSignal(0)) signalPin(1);
}
