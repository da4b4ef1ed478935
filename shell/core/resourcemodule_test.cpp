/*
 * Tests opening the resource libraries for a program folder: in editor mode the gadget and sound
 * libraries load beside the program's own module, and a switched-off or absent sound library sends
 * sound lookups to the own module. A second open, or a missing or broken gadget library, ends in a
 * fatal exit with one system-modal message. Player mode reads everything from its own file. The
 * fixture writes three ELF images built from resource lists into a folder per test, points
 * settings at a file there, and makes the fatal-exit handler throw cFatalExit so a test can catch
 * it. TearDown resets the process-wide libraries so each test starts fresh.
 */
#include "shell/core/resourcemodule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/resource_fixtures.h"
#include "platform/headless/headless.h"
#include "shell/core/settings.h"

namespace fs = std::filesystem;

namespace {

// Carries the text given to the fatal-exit handler so a test can compare it with the expected
// message.
struct cFatalExit {
  std::string message;
};

// The temporary stream closes at the end of the statement, so the file is complete before the next
// step reads it.
void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The first two fields of each resource are the type and id that findResource and findOwnResource
// look up, as the tests below use them.
std::vector<uint8_t> elfWith(const std::vector<fixtures::cResource>& resources) {
  return fixtures::buildElf(fixtures::buildTree(resources, 0));
}

// A program folder: the program with its own resources, and the two libraries.
class ResourceStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("zanbel-startup-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Keys such as NoSoundPlease written by a test go to this private file, not to the user's
    // settings.
    setSettingsPath((dir_ / "ZANBEL.INI").string());
    setCommandLine({"zanbel"});
    // Throwing instead of exiting lets fatalMessage catch the exit; a null message becomes an
    // empty string.
    setFatalExitHandler([](const char* m) { throw cFatalExit{m ? m : ""}; });
    // The program's own resources: four 0x80 bytes as type 1006 id 1, and two bytes as type 1023
    // id 1.
    writeFile(dir_ / "zanbel", elfWith({{1006, 1, 1030, {0x80, 0x80, 0x80, 0x80}}, {1023, 1, 1030, {7, 7}}}));
    // The gadget library holds types 1004 and 1014, both with id 1029.
    writeFile(dir_ / kGadgetLibraryName, elfWith({{1004, 1029, 1030, {'H', 'R', 0, 0}}, {1014, 1029, 1030, {1, 0}}}));
    // The sound library holds one 50-byte resource of type 1006, id 128.
    writeFile(dir_ / kSoundLibraryName, elfWith({{1006, 128, 1030, std::vector<uint8_t>(50, 0x80)}}));
  }
  void TearDown() override {
    // resourceLibraries() is process-wide, so without this release and flag reset the next test
    // would find the modules still open.
    resourceLibraries().release();
    resourceLibraries().setEverythingFromOwn(false);
    setFatalExitHandler(nullptr);
    fs::remove_all(dir_);
  }
  // Editor mode unless told otherwise, with the program file in this test's folder and an empty
  // third argument.
  cResourceStartup startup(cResourceStartMode mode = cResourceStartMode::editor) {
    return {mode, (dir_ / "zanbel").string(), ""};
  }
  // Returns the fatal message, or a marker text when the open returned normally, so a missing
  // fatal exit shows up as a mismatch.
  std::string fatalMessage(const cResourceStartup& s) {
    try {
      openResourceLibraries(s);
    } catch (const cFatalExit& e) {
      return e.message;
    }
    return "(no fatal exit)";
  }

  cHeadlessPlatform hp;
  fs::path dir_;
};

}  // namespace

// Each lookup comes from the module that holds the type: 1014 from the gadget library (2 bytes),
// 1006/128 from the sound library (50 bytes), and 1023 from the own file.
TEST_F(ResourceStartupTest, EditorReadsEachTypeFromItsModule) {
  openResourceLibraries(startup());
  cResourceLibraries& libs = resourceLibraries();
  ASSERT_TRUE(libs.gadgetLibrary() && libs.soundLibrary() && libs.own());
  EXPECT_EQ(libs.gadgetLibrary()->name(), "ZBGADGET.DLL");
  EXPECT_EQ(findResource(1014, 1029).module, libs.gadgetLibrary());
  EXPECT_EQ(lockResource(findResource(1014, 1029)).size(), 2u);
  EXPECT_EQ(lockResource(findResource(1006, 128)).size(), 50u);
  EXPECT_EQ(lockResource(findOwnResource(1023, 1)).size(), 2u);
  EXPECT_TRUE(hp.scriptedUi().messages().empty());
}

TEST_F(ResourceStartupTest, WithoutTheSoundLibraryEverySoundIsTheOwnSilence) {
  struct cCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* setting;  // the NoSoundPlease key, or null
    bool removeLibrary;
    bool soundLibrary;
  };
  // An argument or a key of "1" switches the sound library off and a key of "0" leaves it on; a
  // missing file also switches it off, with no message.
  const cCase cases[] = {
      {"argument", {"zanbel", "NoSoundPlease"}, nullptr, false, false},
      {"key", {"zanbel"}, "1", false, false},
      {"key set to 0", {"zanbel"}, "0", false, true},
      {"library missing", {"zanbel"}, nullptr, true, false},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    setCommandLine(c.arguments);
    // The settings file survives between cases, so each case writes or removes the key itself.
    if (c.setting) writeSetting("NoSoundPlease", c.setting); else removeSetting("NoSoundPlease");
    // The removal comes last so the earlier cases still find the file.
    if (c.removeLibrary) fs::remove(dir_ / kSoundLibraryName);
    openResourceLibraries(startup());
    EXPECT_EQ(resourceLibraries().soundLibrary() != nullptr, c.soundLibrary);
    if (!c.soundLibrary) {
      // Id 1000 is in no file, yet the lookup still resolves to the own module's four 0x80 bytes
      // from SetUp.
      const cResourceHandle h = findResource(1006, 1000);
      EXPECT_EQ(h.module, resourceLibraries().own());
      EXPECT_EQ(std::vector<uint8_t>(h.bytes.begin(), h.bytes.end()), std::vector<uint8_t>(4, 0x80));
    }
    // Released each pass, because opening while already open is a fatal exit.
    resourceLibraries().release();
  }
  EXPECT_TRUE(hp.scriptedUi().messages().empty());
}

TEST_F(ResourceStartupTest, TheGadgetLibraryMustBeThereAndOpenOnlyOnce) {
  openResourceLibraries(startup());
  // The first open is still in force, so this second one must end fatally.
  EXPECT_EQ(fatalMessage(startup()), "Kan ikke afvikle to kopier af Zanbel");
  resourceLibraries().release();

  // A missing file and 100 bytes of 'x' both give the same fatal text; forget clears earlier
  // messages so exactly one is counted.
  for (const char* broken : {"missing", "not a program"}) {
    SCOPED_TRACE(broken);
    if (std::string(broken) == "missing") fs::remove(dir_ / kGadgetLibraryName);
    else writeFile(dir_ / kGadgetLibraryName, std::vector<uint8_t>(100, 'x'));
    hp.scriptedUi().forget();
    EXPECT_EQ(fatalMessage(startup()), "Failed to load library ZBGADGET.DLL");
    ASSERT_EQ(hp.scriptedUi().messages().size(), 1u);
    EXPECT_EQ(hp.scriptedUi().messages()[0].request.caption, "Zanbel");
    EXPECT_EQ(hp.scriptedUi().messages()[0].request.modality, cModality::system);
    // After the fatal exit the own module is null as well, not just the gadget library.
    EXPECT_EQ(resourceLibraries().own(), nullptr) << "the fatal exit frees the modules";
  }
}

// The gadget library is removed here, yet player mode opens without a fatal exit because it never
// asks for it.
TEST_F(ResourceStartupTest, PlayerReadsEverythingFromItsOwnFile) {
  fs::remove(dir_ / kGadgetLibraryName);
  openResourceLibraries(startup(cResourceStartMode::player));
  cResourceLibraries& libs = resourceLibraries();
  EXPECT_EQ(libs.gadgetLibrary(), nullptr);
  EXPECT_EQ(libs.soundLibrary(), nullptr);
  EXPECT_EQ(findResource(1023, 1).module, libs.own());
  // No silent stand-in in the player: a missing sound asks Retry / Cancel.
  hp.scriptedUi().answerNext(cMessageResult::cancel);
  EXPECT_THROW(findResource(1006, 128), cFatalExit);
  ASSERT_EQ(hp.scriptedUi().messages().size(), 1u);
  EXPECT_EQ(hp.scriptedUi().messages()[0].request.text, "Can't get resource\nid=128,type=1006\n");
}

TEST_F(ResourceStartupTest, AProgramWithoutResourcesHasAnEmptyOwnModule) {
  // A program file without a resource section still yields a non-null own module, which finds
  // nothing.
  writeFile(dir_ / "zanbel", fixtures::buildElf({}, {.noRsrc = true}));
  openResourceLibraries(startup());
  ASSERT_NE(resourceLibraries().own(), nullptr);
  EXPECT_FALSE(resourceLibraries().own()->find(1023, 1).has_value());
}

// The module keeps its file open and reads a resource's bytes when asked;
// the bytes it hands out stay put while it lives.
TEST_F(ResourceStartupTest, FileModuleReadsOnDemand) {
  // A path with no file gives null and a non-empty error text.
  std::string error;
  EXPECT_EQ(cFileResourceModule::open((dir_ / "nothing").string(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  auto m = cFileResourceModule::open((dir_ / kGadgetLibraryName).string());
  ASSERT_TRUE(m);
  // The element stays unloaded until find reads it; the second find returns the same data pointer,
  // and a wrong id or type finds nothing.
  const CWResourceElement* e = m->file().tree()->types.findByKey(1004)->names.first()->languages.first();
  EXPECT_FALSE(e->isLoaded());
  auto first = m->find(1004, 1029);
  ASSERT_TRUE(first);
  EXPECT_TRUE(e->isLoaded());
  EXPECT_EQ(first->data(), m->find(1004, 1029)->data());
  EXPECT_FALSE(m->find(1004, 1030));
  EXPECT_FALSE(m->find(1005, 1029));
}
