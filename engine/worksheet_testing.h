// The worksheet tests' fixture: a worksheet on the headless platform with a
// host that records what the worksheet asked of it.
#pragma once

#include <vector>

#include "engine/engine_testing.h"
#include "engine/worksheet.h"
#include "platform/input.h"

namespace enginetest {

// The program around the worksheet, as much as the tests look at.
class cTestHost : public cWorksheetHost {
 public:
  int tool = kArrowTool;
  int changes = 0;
  int dialogs = 0;
  int kindShown = 0;
  std::vector<int> trayKeys;
  int currentTool() override { return tool; }
  void selectTool(int t) override { tool = t; }
  void documentChanged() override { ++changes; }
  void showKindName(int k) override { kindShown = k; }
  bool trayKeyDown(int key) override {
    trayKeys.push_back(key);
    return true;
  }
  bool openPropertyDialog(cGadget&) override {
    ++dialogs;
    return true;
  }
};

class WorksheetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ws->setHost(&host);
  }
  void TearDown() override {
    hp.scriptedInput().release(vk::lbutton);
    EngineTest::TearDown();
  }
  void holdButton(bool down) {
    if (down) hp.scriptedInput().press(vk::lbutton);
    else hp.scriptedInput().release(vk::lbutton);
  }
  cPoint pinOf(cGadget* g, int pin) { return g->pinPosition(pin); }
  cTestHost host;
};

}  // namespace enginetest
