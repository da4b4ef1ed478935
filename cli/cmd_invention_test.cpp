// zanbel-cli run, info and check, against the built program's resources and
// the built gadget library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "base/resfile.h"
#include "platform/headless/headless.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"
#include "tools/invention/inventiontext.h"

namespace {

// Exit code and the two streams that one runCli call wrote.
struct cRun {
  int code;
  std::string out, err;
};

class CliInventionTest : public ::testing::Test {
 protected:
  // Opens the built zanbel-cli binary as the program's own resources and ZBGADGET.DLL as the
  // gadget library. A failed open stops the test in SetUp and shows the error text.
  void SetUp() override {
    // zanbel-cli carries the editor's resources (the example among them).
    std::string error;
    auto own = cFileResourceModule::open(std::string(ZANBEL_BIN_DIR) + "/zanbel-cli", &error);
    auto gadgets = cFileResourceModule::open(std::string(ZANBEL_BIN_DIR) + "/ZBGADGET.DLL", &error);
    ASSERT_TRUE(own && gadgets) << error;
    resourceLibraries().setOwn(std::move(own));
    resourceLibraries().setGadgetLibrary(std::move(gadgets));
    // The folder name carries the process id, so concurrent test runs do not share files.
    folder_ = std::filesystem::temp_directory_path() / ("zanbel-cli-inv-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // The modules set in SetUp are released after every test, so none outlives its fixture.
    resourceLibraries().release();
    std::filesystem::remove_all(folder_);
  }

  cRun run(std::vector<std::string> args) {
    // runCli expects the program name as its first argument, as in argv.
    args.insert(args.begin(), "zanbel-cli");
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
  }
  // An invention from its text, written to a file of the test's folder.
  std::string invention(const std::string& name, const std::string& text) {
    const cInventionTextResult r = compileInventionText(text);
    // EXPECT rather than ASSERT: a text that fails to compile is reported, and whatever image came
    // back is still written.
    EXPECT_TRUE(r.ok()) << r.error;
    return write(name, r.image);
  }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    std::string error;
    EXPECT_TRUE(saveFileBytes(path, bytes, error)) << error;
    return path;
  }

  // The headless platform is a member, so it exists from before SetUp until after TearDown of
  // every test.
  cHeadlessPlatform hp;
  std::filesystem::path folder_;
};

// Constants 3 and 5 are wired to the comparator's inputs 0 and 1, and the tests expect its output
// pin 2 to be true. The gadgets get keys ff000001 to ff000003 in the order of the text.
const char* kThreeBelowFive =
    "gadget MiCo tre x 20 y 100\n  text 0 \"3\"\n"
    "gadget MiCo fem x 100 y 20\n  text 0 \"5\"\n"
    "gadget Comp mindre x 100 y 100\n  choice 0 0\n"
    "wire tre.0 -> mindre.0\nwire fem.0 -> mindre.1\n";

}  // namespace

TEST_F(CliInventionTest, RunPrintsEveryOutputPinOfTheExample) {
  // Without a file, run uses the example from the program's own resources.
  const cRun r = run({"run", "--values", "--seconds", "2"});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  // The example's constants 1, 0 and 10 and the comparison are built kinds.
  EXPECT_NE(r.out.find(" MiCo ff000004 pin=0 number 10\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" Comp ff000002 pin=2 bool "), std::string::npos) << r.out;
}

TEST_F(CliInventionTest, RunComputesAFileAndDrawsIt) {
  const std::string file = invention("mindre.wgt", kThreeBelowFive);
  const std::string png = (folder_ / "mindre.png").string();
  const cRun r = run({"run", file, "--seconds", "1", "--values", "--png", png});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  // Values are listed from the last gadget of the text to the first, each with its key and output
  // pin.
  EXPECT_EQ(r.out,
            "0 Comp ff000003 pin=2 bool true\n"
            "1 MiCo ff000002 pin=0 number 5\n"
            "2 MiCo ff000001 pin=0 number 3\n");
  std::ifstream picture(png, std::ios::binary);
  char magic[8] = {};
  picture.read(magic, 8);
  // A PNG file begins with one byte and then the letters PNG, so bytes 1 to 3 are checked.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  // A comma is accepted as the decimal mark, and the summary prints the time with a point.
  const cRun summary = run({"run", file, "--seconds", "0,5"});
  EXPECT_EQ(summary.out, "Kørte " + file + " i 0.5 sekunder: 3 dimser, 2 ledninger.\n");
}

TEST_F(CliInventionTest, RunTellsWhenAJudgeStoppedTheInventionAndItsVerdict) {
  // A judge that wins (or loses) on a true input, and a window showing 7.
  const std::string judged =
      "gadget MiCo en x 20 y 20\n  text 0 \"1\"\n"
      "gadget Stop dommer x 120 y 20\n  choice 3 %d\n"
      "wire en.0 -> dommer.0\n"
      "gadget MiCo syv x 20 y 120\n  text 0 \"7\"\n"
      "gadget disp vindue x 120 y 120\n"
      "wire syv.0 -> vindue.0\n";
  for (int loser : {0, 1}) {
    char text[400];
    // The %d fills in the value of the judge's choice 3, which is 0 or 1 and decides between the
    // winning and the losing sound.
    std::snprintf(text, sizeof text, judged.c_str(), loser);
    const std::string file = invention("dommer.wgt", text);
    const std::string png = (folder_ / "dommer.png").string();
    // The picture is removed first, so the check below proves that this run wrote it even though
    // the invention stopped early.
    std::filesystem::remove(png);
    const cRun r = run({"run", file, "--seconds", "10", "--png", png});
    ASSERT_EQ(r.code, kCliOk) << r.err;
    // The invention stops at about 3.3 seconds, well inside the ten it was given.
    EXPECT_NE(r.err.find("Opfindelsen stoppede efter 3.3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(loser ? "Dommeren gav taberlyden." : "Dommeren gav vinderlyden."), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(png));
  }
  // Without a judge nothing is said of one.
  const cRun plain = run({"run", invention("mindre.wgt", kThreeBelowFive), "--seconds", "1"});
  EXPECT_EQ(plain.err.find("Dommeren"), std::string::npos);
}

TEST_F(CliInventionTest, RunDragsASlidersKnobAndTheMouseSensorMeasuresTheDrag) {
  // The knob of a slider at (20,20) lies from (49,40) to (67,64); dragged 40 pixels to the right it stands at 40.
  const std::string file =
      invention("traek.wgt", "gadget Sldr vaelger x 20 y 20\n  number 0 1\ngadget MsMv maaler x 300 y 20\n");
  // --drag X1,Y1-X2,Y2@T: pressed at 58,52 inside the knob and released at 98,52, 40 pixels to the
  // right, at 0.5 seconds.
  const cRun r = run({"run", file, "--seconds", "2", "--values", "--drag", "58,52-98,52@0.5"});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  EXPECT_NE(r.out.find("Sldr ff000001 pin=0 number 40\n"), std::string::npos) << r.out;
  // 40 pixels at 0.0353 cm each; the way to the knob before the press is no drag.
  EXPECT_NE(r.out.find("MsMv ff000002 pin=0 number 1.41093474426"), std::string::npos) << r.out;
  // Backwards, and with negative numbers in the points.
  const cRun back = run({"run", file, "--seconds", "2", "--values", "--drag", "58,52--100,52@0.5"});
  ASSERT_EQ(back.code, kCliOk) << back.err;
  // In the second drag, the double minus is the separator followed by -100; dragged left that far,
  // the knob ends at 0.
  EXPECT_NE(back.out.find("Sldr ff000001 pin=0 number 0\n"), std::string::npos) << back.out;
}

TEST_F(CliInventionTest, RunRefusesBadArgumentsInDanish) {
  // Each malformed option must fail with kCliUsage and name the problem in Danish.
  struct { std::vector<std::string> args; const char* says; } cases[] = {
      {{"run", "--seconds", "lang"}, "\"lang\" er ikke et antal sekunder"},
      {{"run", "--key", "A"}, "skriv --key TAST@SEKUNDER"},
      {{"run", "--key", "hop@1"}, "kender ikke tasten \"hop\""},
      {{"run", "--click", "12@1"}, "\"12\" skal skrives X,Y"},
      {{"run", "--click", "1,2,3@1"}, "\"1,2,3\" skal skrives X,Y"},
      {{"run", "--drag", "1,2-3,4"}, "skriv --drag X1,Y1-X2,Y2@SEKUNDER"},
      {{"run", "--drag", "1,2@1"}, "\"1,2\" skal skrives X1,Y1-X2,Y2"},
      {{"run", "--drag", "1,2-3@1"}, "\"1,2-3\" skal skrives X1,Y1-X2,Y2"},
  };
  for (const auto& c : cases) {
    const cRun r = run(c.args);
    EXPECT_EQ(r.code, kCliUsage);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // A file that does not exist, and one that is not an invention, fail with kCliFailed instead.
  const cRun missing = run({"run", (folder_ / "findes-ikke.wgt").string()});
  EXPECT_EQ(missing.code, kCliFailed);
  EXPECT_NE(missing.err.find("Der opstod en fejl under læsning af filen."), std::string::npos);
  const cRun foreign = run({"run", write("tekst.wgt", {'h', 'e', 'j'})});
  EXPECT_EQ(foreign.code, kCliFailed);
  EXPECT_NE(foreign.err.find("Denne fil er ikke gemt i Zanbel"), std::string::npos);
}

TEST_F(CliInventionTest, InfoShowsWhatTheFileHolds) {
  // The text adds the Bølger background, a locked third wire with a knot at 5,6 and a tray limit
  // of 2 comparators, so every part of info's output is checked.
  const std::string file = invention("mindre.wgt",
                                     std::string("background bølger\n") + kThreeBelowFive +
                                         "wire mindre.2 -> tre.0 via 5,6 locked\nlimit Comp 2\n");
  const cRun r = run({"info", file});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  for (const char* line : {"Version: 4\n", "Baggrund: 701 (Bølger)\n", "Dimser: 3 (bagerst først)\n",
                           "  1 MiCo ff000001 \"Konstant\" x 20 y 100\n", "     tekst0 \"3\"\n",
                           "  3 Comp ff000003 \"Sammenligner\" x 100 y 100\n", "Ledninger: 3\n",
                           "  3 ff000003.2 -> ff000001.0  knæk 5,6  låst\n", "Grænser i bakken: Comp=2\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  // info without a file is a usage error.
  EXPECT_EQ(run({"info"}).code, kCliUsage);
}

TEST_F(CliInventionTest, CheckSaysWhatIsWrong) {
  const cInventionTextResult good = compileInventionText(kThreeBelowFive);
  const cRun ok = run({"check", write("god.wgt", good.image)});
  EXPECT_EQ(ok.code, kCliOk);
  EXPECT_NE(ok.out.find("er en gyldig Zanbel-opfindelse (version 4, 3 dimser, 2 ledninger)"), std::string::npos)
      << ok.out;

  // Dropping the last 20 bytes must be reported as a cut-off file.
  std::vector<uint8_t> cut(good.image.begin(), good.image.end() - 20);
  const cRun truncated = run({"check", write("kort.wgt", cut)});
  EXPECT_EQ(truncated.code, kCliFailed);
  EXPECT_NE(truncated.out.find("er ikke en gyldig Zanbel-opfindelse"), std::string::npos);
  EXPECT_NE(truncated.out.find("filen er skåret af her"), std::string::npos) << truncated.out;

  // The wire names pin 7, which the comparator does not have, and check must say so.
  const cInventionTextResult dangling = compileInventionText(std::string(kThreeBelowFive) + "wire tre.0 -> mindre.7\n");
  const cRun badPin = run({"check", write("ben.wgt", dangling.image)});
  EXPECT_EQ(badPin.code, kCliFailed);
  EXPECT_NE(badPin.out.find("ben 7, som dimsen ikke har"), std::string::npos) << badPin.out;

  // check reports its findings on out, while run and info put such errors on err.
  const cRun foreign = run({"check", write("tekst.wgt", {'h', 'e', 'j'})});
  EXPECT_EQ(foreign.code, kCliFailed);
  EXPECT_NE(foreign.out.find("er ikke en Zanbel-opfindelse"), std::string::npos);
}
