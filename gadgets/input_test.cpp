// The child's own input: keys, the mouse, switches, the slider and the keypad.
#include "gadgets/input.h"

#include <cstring>

#include "gadgets/gadgets_testing.h"
#include "graphics/frameset.h"

using namespace gadgettest;

namespace {

class Input : public GadgetTest {
 protected:
  // Clears the whole text buffer before copying, so no bytes of an earlier, longer text remain
  // after the terminator. This matters because reloaded settings are compared byte for byte. The
  // copy stops at kTextLength - 1 characters, so the last byte always stays 0 and the text is
  // terminated even when it is too long.
  static void setText(cGadget& g, int i, const char* text) {
    std::memset(g.settings.text(i), 0, kTextLength);
    std::strncpy(g.settings.text(i), text, kTextLength - 1);
  }
  // A gadget of the kind with a probe on its output, saved and loaded.
  template <class Kind>
  Kind* withProbe(cTypeCode code, const std::function<void(cGadget&)>& setUp = {}) {
    // rig places the gadget of this code and runs setUp on it; its probe on the output is kept in
    // out so the test can read values and signal counts afterwards.
    cRig r = rig(code, {}, setUp);
    out = r.out;
    // dynamic_cast gives nullptr when the placed gadget is not of Kind, which is why every test
    // asserts the result before using it.
    return dynamic_cast<Kind*>(r.gadget);
  }
  // Returns the centre of the gadget's worksheet rectangle, vertical first to match cPoint's
  // order. For example, top 10, left 20, height 40 and width 60 give {30, 50}.
  cPoint middle(const cGadget* g) {
    const cRect r = g->worksheetRect();
    return {r.top + r.height() / 2, r.left + r.width() / 2};
  }
  // The left button pressed on a point of the worksheet (the pointer moves there first).
  void press(cPoint point) {
    // Worksheet points are shifted by the worksheet area's top-left corner to become the pointer
    // coordinates of the scripted input. The pointer moves before the button goes down, so the
    // press is seen at that point.
    hp.scriptedInput().moveTo(point + ws->area.topLeft());
    hp.scriptedInput().press(vk::lbutton);
    // The worksheet's press handler is also called directly. That way a gadget that reacts to the
    // click sees it, as well as one that polls the button state.
    ws->pressAt(point, 1, false);
  }
  // Only the scripted button state changes, with no worksheet call, so a gadget learns of the
  // release only by polling.
  void release() { hp.scriptedInput().release(vk::lbutton); }
  void moveTo(cPoint point) { hp.scriptedInput().moveTo(point + ws->area.topLeft()); }

  // The probe of the gadget most recently made by withProbe; nullptr before the first call.
  cTestProbe* out = nullptr;
};

}  // namespace

TEST_F(Input, AKeyFollowsItsKeyOrTheMouseButtonThatPressedIt) {
  auto* key = withProbe<cKey>("Key_"_tc, [](cGadget& g) { setText(g, 0, "a"); });
  ASSERT_NE(key, nullptr);
  // The text "a" gives the upper-case virtual key 'A'.
  EXPECT_EQ(key->virtualKey(), 'A');
  runFor(20);
  hp.scriptedInput().press('A');
  runFor(20);
  EXPECT_EQ(out->value, 1.0) << "the A key turns the key for \"a\" on";
  EXPECT_EQ(out->signals, 1);
  hp.scriptedInput().release('A');
  runFor(20);
  EXPECT_EQ(out->value, 0.0);

  press(middle(key));
  runFor(200);
  EXPECT_EQ(out->value, 1.0) << "pressed with the mouse it stays on while the button is held";
  // The mouse press adds one signal to the one the A key gave.
  EXPECT_EQ(out->signals, 2);
  release();
  runFor(20);
  EXPECT_EQ(out->value, 0.0);
  stop();

  // A new key has "A".
  ws->removeEverything();
  // Placed without setUp, so its settings are those every new key starts with.
  auto* fresh = place<cKey>("Key_"_tc);
  EXPECT_STREQ(fresh->settings.text(0), "A");
  // Draws a key at rest, turned on, showing two other texts and in error, and compares the
  // drawings with the stored sheet.
  EXPECT_TRUE(sheetMatches("input_Key_", "Key_"_tc,
                           {{kAtRest, [](cGadget& g) { g.boolOut = true; },
                             [](cGadget& g) { setText(g, 0, "7"); }, [](cGadget& g) { setText(g, 0, "\xd8"); },
                             kInError}}));
}

TEST_F(Input, TheMouseButtonIgnoresThePressHeldAtRun) {
  auto* m = withProbe<cMouseClick>("MsCl"_tc);
  ASSERT_NE(m, nullptr);
  // The button goes down before the run starts, through the scripted input only, so the run begins
  // with the button already held.
  hp.scriptedInput().press(vk::lbutton);
  runFor(100);
  EXPECT_EQ(out->value, 0.0) << "the click that started the invention is not reported";
  EXPECT_EQ(out->signals, 0);
  release();
  runFor(20);
  // The right button is pressed without a worksheet call; the gadget sees it by polling alone.
  hp.scriptedInput().press(vk::rbutton);
  runFor(20);
  EXPECT_EQ(out->value, 1.0) << "either button";
  EXPECT_EQ(out->signals, 1);
  hp.scriptedInput().release(vk::rbutton);
  runFor(20);
  EXPECT_EQ(out->value, 0.0);
  EXPECT_EQ(out->signals, 1) << "only the press is signalled";
  stop();
  // armed is read after Stop; it must be false again so the next run ignores a held button once
  // more.
  EXPECT_FALSE(m->armed) << "Stop disarms it again";
  EXPECT_TRUE(sheetMatches("input_MsCl", "MsCl"_tc, {{kAtRest, [](cGadget& g) { g.boolOut = true; }, kInError}}));
}

TEST_F(Input, TheMouseSensorMeasuresOnlyDragsInCentimetres) {
  auto* m = withProbe<cMouseMove>("MsMv"_tc);
  ASSERT_NE(m, nullptr);
  moveTo({100, 100});
  runFor(20);
  moveTo({100, 300});
  runFor(20);
  EXPECT_EQ(out->value, 0.0) << "moving without a button adds nothing";
  EXPECT_EQ(out->signals, 0);
  hp.scriptedInput().press(vk::lbutton);
  // Both coordinates change together: a drag of 60 and 80 pixels, whose straight-line length is
  // 100 pixels.
  moveTo({160, 380});  // 60 down, 80 across: 100 pixels
  runFor(20);
  EXPECT_NEAR(out->value, 3.527, 0.001) << "a 100-pixel drag";
  EXPECT_EQ(out->signals, 1);
  // A fast drag raises the speed level, a pause lowers it again.
  for (int i = 0; i < 20; ++i) {
    moveTo({160, i % 2 ? 380 : 480});
    cycle(20);
  }
  EXPECT_EQ(m->animationStep, 3);
  release();
  // Half a second with no movement and the button up lets the speed level fall back to 1.
  runFor(500);
  EXPECT_EQ(m->animationStep, 1);
  stop();
  // Stop sets the measured distance back to 0.
  EXPECT_EQ(m->numberOutput(0), 0.0);
  // One drawing for each of the three speed levels, plus the error drawing.
  EXPECT_TRUE(sheetMatches("input_MsMv", "MsMv"_tc,
                           {{[](cGadget& g) { g.animationStep = 1; }, [](cGadget& g) { g.animationStep = 2; },
                             [](cGadget& g) { g.animationStep = 3; }, kInError}}));
}

TEST_F(Input, TheSwitchTogglesAndThePlungerStaysDownUntilStop) {
  // One row per gadget and start state. sound and sounds are the sound that must be played and how
  // many times over the three clicks.
  const struct {
    cTypeCode code;
    uint8_t atStart;
    // the output after Run and after each of three clicks
    double outputs[4];
    int signals;
    uint16_t sound;
    int sounds;
  } cases[] = {
      {"swit"_tc, cSwitch::kOffAtStart, {0, 1, 0, 1}, 2, kSwitchSound, 3},
      {"swit"_tc, cSwitch::kOnAtStart, {1, 0, 1, 0}, 1, kSwitchSound, 3},
      {"DnPl"_tc, 0, {0, 1, 1, 1}, 1, kPlungerSound, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(typeCodeText(c.code) + " " + std::to_string(c.atStart));
    ws->removeEverything();
    // For the plunger, bools[0] is left at 0.
    cGadget* g = withProbe<cGadget>(c.code, [&](cGadget& x) { x.settings.bools[0] = c.atStart; });
    ASSERT_NE(g, nullptr);
    // Forgets the sounds of earlier rows, so played counts only this row.
    sounds->forget();
    runFor(20);
    EXPECT_EQ(out->value, c.outputs[0]);
    // Remembered so the click loop's signals can be counted apart from the one Run may give.
    const int atRun = out->signals;
    EXPECT_EQ(atRun, c.outputs[0] != 0.0 ? 1 : 0) << "Run signals a switch that starts on";
    for (int i = 1; i <= 3; ++i) {
      // Each click is a press and release with 20 ms of running after each step, so the gadget
      // sees both edges.
      press(middle(g));
      runFor(20);
      release();
      runFor(20);
      EXPECT_EQ(out->value, c.outputs[i]) << "click " << i;
    }
    // Counting turns to on in the outputs: 0,1,0,1 gives 2; 1,0,1,0 gives 1 (click 2); 0,1,1,1
    // gives 1.
    EXPECT_EQ(out->signals - atRun, c.signals) << "a signal each time it turns on";
    EXPECT_EQ(sounds->played(c.sound), c.sounds) << "the plunger sounds only once";
    stop();
    // boolOutput(0) after Stop must equal the output at Run, so a switch that ends on but started
    // off goes back to off.
    EXPECT_EQ(g->boolOutput(0), c.outputs[0] != 0.0) << "Stop puts it back";
  }
  EXPECT_TRUE(sheetMatches("input_swit", "swit"_tc,
                           {{kAtRest, [](cGadget& g) { g.boolOut = true; }, kInError}}));
  EXPECT_TRUE(sheetMatches("input_DnPl", "DnPl"_tc,
                           {{kAtRest, [](cGadget& g) { g.boolOut = true; }, kInError}}));
}

TEST_F(Input, TheSlidersValueComesFromItsKnob) {
  // typed selects a range from the list or from the typed texts; list is that list entry; from and
  // to are the typed texts; knob is the knob place; want is the expected output.
  const struct {
    uint8_t typed;
    int32_t list;
    const char* from;
    const char* to;
    int16_t knob;
    double want;
  } cases[] = {
      {cSlider::kFromList, cSlider::kZeroToTen, "", "", 50, 5},
      {cSlider::kFromList, cSlider::kZeroToHundred, "", "", 37, 37},
      {cSlider::kTyped, 0, "50", "10", 50, 30},
      {cSlider::kTyped, 0, "10", "50", 50, 30},
      {cSlider::kTyped, 0, "-1", "1", 0, -1},
      {cSlider::kTyped, 0, "2.5", "", 100, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to + " at " + std::to_string(c.knob));
    ws->removeEverything();
    auto* s = withProbe<cSlider>("Sldr"_tc, [&](cGadget& g) {
      g.settings.bools[0] = c.typed;
      g.settings.values[0] = c.list;
      setText(g, 0, c.from);
      setText(g, 1, c.to);
    });
    ASSERT_NE(s, nullptr);
    // The knob is placed directly, before Run, so the first output already reflects it.
    s->knob = c.knob;
    runFor(20);
    EXPECT_DOUBLE_EQ(out->value, c.want);
    // Only a non-zero value is signalled at Run, so the -1..1 row at knob 0 expects a signal and
    // none of the rows expects 0.
    EXPECT_EQ(out->signals, c.want != 0.0 ? 1 : 0) << "Run signals a value that is not 0";
    stop();
  }
  ws->removeEverything();
  // Together with the kinds test, which expects values[0] == 1 for a new slider, this ties
  // kZeroToHundred to 1.
  EXPECT_EQ(place<cSlider>("Sldr"_tc)->settings.values[0], cSlider::kZeroToHundred) << "a new one goes to 100";
}

TEST_F(Input, TheSlidersArrowsMoveTheKnobAndDraggingPlacesIt) {
  auto* s = withProbe<cSlider>("Sldr"_tc);
  ASSERT_NE(s, nullptr);
  runFor(20);
  // The slider's own frame set, the same artwork number the kinds table gives for Sldr.
  const cFrameSet frames(1015);
  const auto centreOf = [&](int frame, cPoint at) {
    // Frame rectangles are offset by the gadget's position plus at, giving worksheet points;
    // centreOf returns their centre.
    const cRect r = frames.frameRect(frame).offsetBy(s->position + at);
    return cPoint(r.top + r.height() / 2, r.left + r.width() / 2);
  };
  // Frame 15 placed at {3, 157} is the arrow that raises the knob, and frame 17 at {3, 3} is the
  // one that lowers it.
  const cPoint right = centreOf(15, {3, 157}), left = centreOf(17, {3, 3});
  for (int i = 0; i < 3; ++i) {
    press(right);
    runFor(100);
    release();
    runFor(100);
  }
  // Each click steps the knob by 1 from its start at 0.
  EXPECT_EQ(s->knob, 3);
  EXPECT_EQ(out->value, 3.0);
  EXPECT_EQ(out->signals, 3) << "each released arrow signals";
  press(left);
  runFor(100);
  release();
  runFor(100);
  EXPECT_EQ(s->knob, 2);
  EXPECT_EQ(out->value, 2.0);

  // The knob follows the pointer while the button is held, within the track.
  press(centreOf(18, {20, 29 + s->knob}));
  EXPECT_TRUE(s->dragging);
  // The pointer 40 pixels past position.h + 29 + 9 puts the knob at 40, one knob step per pixel.
  moveTo(cPoint(s->position.v + 30, s->position.h + 29 + 9 + 40));
  runFor(20);
  EXPECT_EQ(s->knob, 40);
  EXPECT_EQ(out->value, 40.0);
  // A point far past the track end clamps the knob to 100.
  moveTo(cPoint(s->position.v + 30, s->position.h + 400));
  runFor(20);
  EXPECT_EQ(s->knob, 100) << "held at the end of the track";
  release();
  runFor(20);
  EXPECT_FALSE(s->dragging);
  stop();
  EXPECT_EQ(s->knob, 100) << "the knob keeps its place at Stop";
  // Drawings at rest, with the knob at 50 and 100, and with each arrow shown pressed (frame 15 at
  // position 3, frame 17 at position 2).
  EXPECT_TRUE(sheetMatches("input_Sldr", "Sldr"_tc,
                           {{kAtRest, [](cGadget& g) { dynamic_cast<cSlider&>(g).knob = 50; },
                             [](cGadget& g) { dynamic_cast<cSlider&>(g).knob = 100; },
                             [](cGadget& g) {
                               auto& pressed = dynamic_cast<cSlider&>(g);
                               pressed.buttonPressed = true;
                               pressed.pressedFrame = 15;
                               pressed.pressedPosition = 3;
                             },
                             [](cGadget& g) {
                               auto& pressed = dynamic_cast<cSlider&>(g);
                               pressed.buttonPressed = true;
                               pressed.pressedFrame = 17;
                               pressed.pressedPosition = 2;
                             },
                             kInError}}));
}

TEST_F(Input, TheKeypadEntersANumberAsItsKeysAreClicked) {
  auto* pad = withProbe<cNumericKeyPad>("NmKP"_tc);
  ASSERT_NE(pad, nullptr);
  // shown() is right-aligned in ten characters, padded with spaces.
  EXPECT_STREQ(pad->shown(), "         0");
  runFor(20);
  EXPECT_EQ(out->signals, 0) << "Run enters the start number; 0 is not signalled";

  // The key areas of the rectangle list, clicked as a child would.
  const auto key = [&](int k) {
    const auto bytes = *artwork->find(kRectangleListResourceType, 1027);
    const auto at = [&](int i) { return int16_t(bytes[size_t(2 + 8 * k + 2 * i)] | bytes[size_t(3 + 8 * k + 2 * i)] << 8); };
    press(pad->position + cPoint((at(0) + at(2)) / 2, (at(1) + at(3)) / 2));
    runFor(20);
    EXPECT_TRUE(pad->keyPressed);
    release();
    runFor(20);
  };
  // 2 + 14 * 8 = 114 bytes means 14 rectangles, so every key index used below lies inside the
  // list.
  ASSERT_EQ(artwork->find(kRectangleListResourceType, 1027)->size(), 2u + 14 * 8);
  const struct {
    int key;
    const char* shown;
    int refusals;
  } steps[] = {
      {1, "         1", 0},
      {2, "        12", 0},
      {cNumericKeyPad::kPointKey, "       12.", 0},
      {5, "      12.5", 0},
      {cNumericKeyPad::kPointKey, "      12.5", 1},  // a second point is no number
      {cNumericKeyPad::kSignKey, "     -12.5", 1},
      {cNumericKeyPad::kSignKey, "      12.5", 1},
      {cNumericKeyPad::kSignKey, "     -12.5", 1},
      {cNumericKeyPad::kEnterKey, "     -12.5", 1},
      {7, "         7", 1},  // a digit after enter starts a new number
      {cNumericKeyPad::kClearKey, "         0", 1},
      {cNumericKeyPad::kSignKey, "        -0", 1},
      {3, "        -3", 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    key(s.key);
    EXPECT_STREQ(pad->shown(), s.shown);
    // played counts from the start of the test, so the refusal count only ever grows.
    EXPECT_EQ(sounds->played(kKeypadRefusalSound), s.refusals);
  }
  // The out value is still the number entered before the later keys: only Enter gives the pad's
  // number to the output.
  EXPECT_EQ(out->value, -12.5) << "enter gave the number";
  EXPECT_EQ(out->signals, 1);

  // Ten places: the eleventh character is refused, and so is a sign.
  key(cNumericKeyPad::kClearKey);
  for (int i = 0; i < 10; ++i) key(9);
  EXPECT_STREQ(pad->shown(), "9999999999");
  // The eleventh 9 and the sign are both refused, since the display has no room left: one earlier
  // refusal plus these two gives 3.
  key(9);
  key(cNumericKeyPad::kSignKey);
  EXPECT_STREQ(pad->shown(), "9999999999");
  EXPECT_EQ(sounds->played(kKeypadRefusalSound), 3);
  stop();
}

TEST_F(Input, TheKeypadsOptionsLockHideAndResetTheNumber) {
  // Builds a set-up step. start is captured as a pointer to a string literal, and settingsChanged
  // is called so the pad takes its start number from the text.
  const auto withStart = [](const char* start, uint32_t options) {
    return [=](cGadget& g) {
      setText(g, 0, start);
      g.settings.flags32 = options;
      cTestDialog dialog;
      g.settingsChanged(dialog);  // as after the dialog or reading the record
    };
  };
  // The start number is taken character by character up to the first refused.
  const struct {
    const char* start;
    const char* shown;
  } starts[] = {{"12.5", "      12.5"}, {"-3", "        -3"}, {"1e5", "       1e5"}, {"007", "         7"},
                {"12a4", "        12"}, {"12345678901", "1234567890"}, {"", "         0"}, {"1.2.3", "       1.2"}};
  for (const auto& s : starts) {
    SCOPED_TRACE(s.start);
    ws->removeEverything();
    auto* pad = withProbe<cNumericKeyPad>("NmKP"_tc, withStart(s.start, 0));
    EXPECT_STREQ(pad->shown(), s.shown);
  }
  EXPECT_EQ(sounds->played(kKeypadRefusalSound), 0) << "the start number is taken quietly";

  // Locked: clicks do nothing. Without automatic reset the typed number outlives Stop.
  ws->removeEverything();
  auto* pad = withProbe<cNumericKeyPad>("NmKP"_tc, withStart("4", 1u << cNumericKeyPad::kLockBit));
  runFor(20);
  // A start number that is not 0 is output and signalled at Run.
  EXPECT_EQ(out->value, 4.0);
  EXPECT_EQ(out->signals, 1);
  // This offset falls inside the 0 key; with the lock bit, keyPressed stays false and the display
  // is unchanged.
  press(pad->position + cPoint(98, 17));  // the 0 key
  runFor(20);
  EXPECT_FALSE(pad->keyPressed);
  EXPECT_STREQ(pad->shown(), "         4");
  release();
  stop();
  for (bool autoReset : {false, true}) {
    ws->removeEverything();
    pad = withProbe<cNumericKeyPad>("NmKP"_tc, withStart("4", autoReset ? 1u << cNumericKeyPad::kAutoResetBit : 0));
    runFor(20);
    // pressKey is called directly, without the mouse, to type 8 during the run.
    pad->pressKey(cNumericKeyPad::kClearKey);
    pad->pressKey(8);
    stop();
    // With the automatic reset bit, Stop brings back the start number 4; without it, the typed 8
    // remains.
    EXPECT_STREQ(pad->shown(), autoReset ? "         4" : "         8");
  }
  EXPECT_TRUE(sheetMatches("input_NmKP", "NmKP"_tc,
                           {{kAtRest, withStart("-12.5", 0), withStart("1.5e-12", 0),
                             withStart("42", 1u << cNumericKeyPad::kHideBit),
                             [](cGadget& g) {
                               auto& p = dynamic_cast<cNumericKeyPad&>(g);
                               // A pressed key rectangle is set before Enter is pressed, so the
                               // drawing shows that key held.
                               p.keyRect = cRect(70, 71, 107, 89);
                               p.pressKey(cNumericKeyPad::kEnterKey);
                             },
                             kInError}}));
}

TEST_F(Input, AnInventionTakesClicksAndKeysAsAChildGivesThem) {
  // indtastning.txt: the keypad, a key for "a", the plunger and the slider.
  checkInvention({"indtastning",
                  3000,
                  {click(37, 98, 200), click(58, 98, 400), click(79, 118, 600), click(58, 78, 800),
                   click(100, 108, 1000), click(179, 110, 1200), click(188, 187, 1400), click(188, 187, 1600),
                   click(188, 187, 1800)},
                  {{1, 0, 12.5}, {2, 0, 1.0}, {3, 0, 1.0}, {4, 0, 3.0}},
                  {{'A', 2500, 1000}}});
  // Stops the runner before the test ends, as the other invention test does after each case.
  runner->stop();
}
