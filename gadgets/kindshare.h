// The kind pattern: what every gadget kind is made of.
//
// A kind is one class derived from cKind<Base, Art, Plan>, where Base is
// cGadget or an intermediate base of a family (cGate, cOneInputCruncher,
// ...). cKind supplies what every kind needs before its behaviour:
//
//   - the two constructors, a new gadget at a drop point and a gadget read
//     from its file record, both ending in completeKind;
//   - the share, the frame set, position table and sound of the kind's art
//     (share()), loaded with the first gadget and freed with the last;
//   - the gadget's place in the share's count (a cKindHold).
//
// So a kind is its behaviour (overrides of cGadget's virtual operations)
// and one line in gadgets/registry.cpp:
//
//   class cAndGate : public cKind<cGate, cKindArt{.artwork = 1029}, cKindPlan{.typeCode = "AndG"_tc}> {
//    public:
//     using cKind::cKind;
//     void draw(CWinGDib& surface, const cRect& clip) override;
//     void step() override;
//   };
//
//   kinds.add<cAndGate>();   // in registerGadgetKinds
//
// completeKind runs the kind's initialisation in the order every kind keeps:
// type code, bounds from the kind's bounds frame, text number, startFresh
// where the plan sets it, a new gadget centred on its drop point, the pin
// table, invalidate. It runs in cKind's constructors, that is before the
// kind's own members are made and with the virtual operations of Base (a
// kind's own invalidate is not called there). A kind that needs more at
// construction, say settings other than zero in a new gadget, writes that
// constructor on top of cKind's and keeps the other by the using line:
//
//   explicit cComparison(cPoint dropPoint) : cKind(dropPoint) { settings.bools[0] = kEqual; }
//
// All gadgets whose kinds name the same cKindArt share one cKindShare (the
// four two-input calculators draw one frame set); the share counts them.
//
// Position table, resource type 1010 (little-endian), where a kind draws the
// parts of its picture (digits, symbols, pressed buttons):
//
//   offset  size  content
//   0       2     count n (unsigned)
//   2 + 4i  2     point i: v (signed), relative to the gadget's position
//   4 + 4i  2     point i: h (signed)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gadget.h"
#include "base/types.h"

class cFrameSet;

inline constexpr uint16_t kPositionTableResourceType = 1010;

// The resources a kind shares; 0 where the kind has none.
struct cKindArt {
  uint16_t artwork = 0;        // frame set, type 1004
  uint16_t positionTable = 0;  // type 1010
  uint16_t sound = 0;          // the kind's own sound, loaded with the first gadget
};

class cKindShare {
 public:
  // Constant: every share is ready before any code runs.
  constexpr explicit cKindShare(cKindArt art) : art_(art) {}
  ~cKindShare();
  cKindShare(const cKindShare&) = delete;
  cKindShare& operator=(const cKindShare&) = delete;

  // One gadget more or fewer: the first loads the shared resources, the last frees them.
  void acquire();
  void release();
  int instances() const { return instances_; }

  // Valid while a gadget of the kind lives.
  const cFrameSet& frames() const { return *frames_; }
  cRect frameRect(int frame) const;
  // Entry i of the position table; (0, 0) for an entry the table lacks.
  cPoint position(int i) const;

  // Draws a frame with its origin at the gadget's position.
  void draw(const cGadget& g, int frame, CWinGDib& surface, const cRect& clip) const;
  // Draws a frame at entry `entry` of the position table.
  void drawAt(const cGadget& g, int frame, int entry, CWinGDib& surface, const cRect& clip) const;

 private:
  cKindArt art_;
  int instances_ = 0;
  // Its deleter lives where cFrameSet is known, so the constant constructor needs no more than its name.
  struct cFramesDeleter {
    void operator()(cFrameSet* frames) const;
  };
  std::unique_ptr<cFrameSet, cFramesDeleter> frames_;
  std::vector<cPoint> positions_;
};

// A gadget's place in its kind's count, for the gadget's lifetime.
class cKindHold {
 public:
  explicit cKindHold(cKindShare& share) : share_(share) { share_.acquire(); }
  ~cKindHold() { share_.release(); }
  cKindHold(const cKindHold&) = delete;
  cKindHold& operator=(const cKindHold&) = delete;

 private:
  cKindShare& share_;
};

// What completeKind and the factory need to know of a kind beyond the kind table.
struct cKindPlan {
  cTypeCode typeCode = 0;
  int boundsFrame = 1;
  bool startFresh = false;
  // The shortest record body the kind reads: the common body, unless the
  // kind stores more (then it also overrides recordSize and writeRecord).
  int recordSize = kGadgetRecordSize;
};

// The kind's part of both constructors (see the top of this file). The text
// number and the pin table come from the kind table; dropPoint is null for a
// gadget read from a file, which keeps the position of its record.
void completeKind(cGadget& g, const cKindShare& share, const cKindPlan& plan, const cPoint* dropPoint);

// The one share of each art, whichever kinds name it.
template <cKindArt Art>
constinit inline cKindShare gKindShare{Art};

// The base of every kind (see the top of this file).
template <class Base, cKindArt Art, cKindPlan Plan>
class cKind : public Base {
 public:
  static constexpr cKindArt kArt = Art;
  static constexpr cKindPlan kPlan = Plan;

  explicit cKind(cPoint dropPoint) { completeKind(*this, share(), Plan, &dropPoint); }
  explicit cKind(const cGadgetRecord& record) : Base(record) { completeKind(*this, share(), Plan, nullptr); }

  // Valid for the frames while a gadget of the art lives, so in every gadget of the kind.
  static cKindShare& share() { return gKindShare<Art>; }

 private:
  cKindHold hold_{gKindShare<Art>};
};

// A picture of one frame: the frame at the gadget's position, then the error
// marker when the gadget is in error.
void drawSingleFrame(cGadget& g, const cKindShare& share, int frame, CWinGDib& surface, const cRect& clip);

// Takes the signals of inputs 0 and 1 (both, so that one arriving with the
// other does not wait for a later cycle) and signals `outputPin` when either
// had one.
void passSignals(cGadget& g, int outputPin);

// The truth of a number on a wire: anything other than 0 is true, and a
// value that is not a number is false.
inline bool isTrue(double x) { return x < 0.0 || x > 0.0; }
