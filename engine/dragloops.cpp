/*
 * Carries out one worksheet drag. The constructor puts the moving items into a cDragStep chosen by
 * the action's kind, and follow applies each pointer movement inside that step. finish releases
 * the step before a loose wire end is joined or dropped. cDragLoops polls the mouse, feeding
 * follow and calling between until the buttons are up.
 */
#include "engine/dragloops.h"

#include "engine/keyboard.h"
#include "engine/redrawlist.h"
#include "platform/platform.h"
#include "sound/soundsystem.h"

cWorksheetDrag::cWorksheetDrag(cWorksheetPane& worksheet, cEditAction& action, cPoint press)
    : worksheet_(worksheet), action_(action), last_(press) {
  switch (action_.kind) {
    case cEditAction::dragGadget:
      // Any early return leaves active_ false, so isDrag reports no drag and follow and finish do
      // nothing.
      if (!action_.gadget) return;
      step_ = std::make_unique<cDragStep>(worksheet_);
      step_->list().addGadgetWithWires(*action_.gadget);
      break;
    case cEditAction::dragKnot:
      if (!action_.knot) return;
      step_ = std::make_unique<cDragStep>(worksheet_);
      step_->list().addKnotWithSegments(*action_.knot);
      break;
    case cEditAction::dragWireEnd: {
      cConnection* wire = action_.wireDrag.wire;
      if (!wire) return;
      step_ = std::make_unique<cDragStep>(worksheet_);
      // A loose output end drags segment 0; a loose input end drags the last segment.
      step_->list().addSegment(*wire, action_.wireDrag.freeIsSource ? 0 : wire->segmentCount() - 1);
      break;
    }
    case cEditAction::dragHand:
      worksheet_.flush(1);
      break;
    default:
      return;
  }
  if (step_) step_->start();
  active_ = true;
}

cWorksheetDrag::~cWorksheetDrag() { finish(); }

void cWorksheetDrag::follow(cPoint p) {
  if (!active_ || p == last_) return;
  const cPoint delta = p - last_;
  switch (action_.kind) {
    case cEditAction::dragGadget:
      // moved_ is false only before the first real movement, so the start and loop sounds play
      // once.
      if (!moved_) {
        playSound(kSndDragStart);
        playSoundLooping(kSndDragLoop);
      }
      step_->step([&] { action_.gadget->position += delta; });
      break;
    case cEditAction::dragKnot:
      // The knot takes the pointer's absolute position, not a delta.
      step_->step([&] { action_.knot->data->point = p; });
      break;
    case cEditAction::dragWireEnd:
      step_->step([&] { worksheet_.dragWireEnd(action_, p); });
      break;
    case cEditAction::dragHand:
      // A refused move keeps its starting point, so the invention follows
      // again as soon as the pointer comes back.
      if (!worksheet_.handShift(delta)) return;
      worksheet_.flush(1);
      break;
    default:
      return;
  }
  last_ = p;
  moved_ = true;
}

void cWorksheetDrag::finish() {
  if (!active_) return;
  // Clearing active_ first makes a second call, such as the destructor's, return at once.
  active_ = false;
  // The list goes first, so a wire is whole again before it is joined or dropped.
  step_.reset();
  if (action_.kind == cEditAction::dragWireEnd) worksheet_.releaseWireEnd(action_);
  if (action_.kind == cEditAction::dragGadget && moved_) {
    stopSound(kSndDragLoop);
    playSound(kSndDragEnd);
  }
  worksheet_.flush(1);
}

void cDragLoops::between() {
  soundService();
  if (!hasPlatform()) return;
  // Only a stepped clock is advanced, since a real clock moves by itself.
  if (auto* stepped = dynamic_cast<cSteppedClock*>(&platform().clock())) stepped->advance(10);
}

bool cDragLoops::run(cEditAction& action, cPoint press) {
  cWorksheetDrag drag(worksheet_, action, press);
  if (!drag.isDrag()) return false;
  while (cKeyboard::mouseStillDown()) {
    drag.follow(cKeyboard::toWorksheet(cKeyboard::mousePosition()));
    between();
  }
  drag.finish();
  return drag.moved();
}
