/*
 * Checks the cursor pipeline end to end. Every source in the cursor directory must parse, then
 * encode to a resource image and decode back with the same pixels and hot spot. Badly formed
 * sources and resource bytes must be refused, with a Danish message naming the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/cursorres.h"

namespace {

TEST(Cursors, EverySourceReadsAndComesBackFromItsResourcePixelForPixel) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZANBEL_CURSOR_DIR)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto picture = parseCursorSource(text.str(), error);
    ASSERT_TRUE(picture) << entry.path() << ": " << error;
    const std::vector<uint8_t> image = encodeCursorImage(*picture);
    const auto back = decodeCursorImage(image);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, picture->pixels) << entry.path();
    EXPECT_EQ(back->hotX, picture->hotX);
    EXPECT_EQ(back->hotY, picture->hotY);
    // The hot spot is on the picture, not on a see-through pixel.
    EXPECT_NE(picture->at(picture->hotX, picture->hotY), cCursorPicture::clear) << entry.path();
    // A group written for image 5104 must give 5104 back, whatever the image's size.
    EXPECT_EQ(cursorGroupImage(encodeCursorGroup(5104, uint32_t(image.size()))), 5104);
    ++count;
  }
  // There are seven sources, one for each cursor number 0-6 that the cursor tool accepts.
  EXPECT_EQ(count, 7);
}

TEST(Cursors, MalformedSourcesSayWhatIsWrong) {
  // The well-formed body is 32 rows of 32 dots. Each case below spoils it in one place: no hotspot
  // line, a hot spot at 40, one row cut off by dropping the first 33 characters, an unknown first
  // character, or an extra two-character row.
  const std::string row(32, '.');
  std::string rows;
  for (int i = 0; i < 32; ++i) rows += row + "\n";
  struct {
    std::string text;
    const char* says;
  } cases[] = {
      {rows, "hotspot mangler"},
      {"hotspot 40 1\n" + rows, "hotspot skal"},
      {"hotspot 1 1\n" + rows.substr(33), "32 linjer"},
      {"hotspot 1 1\nx" + rows.substr(1), "ukendt tegn 'x'"},
      {"hotspot 1 1\n..\n" + rows, "32 tegn"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseCursorSource(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_FALSE(decodeCursorImage(std::vector<uint8_t>(100)));
  EXPECT_FALSE(cursorGroupImage(std::vector<uint8_t>(6)));
}

}  // namespace
