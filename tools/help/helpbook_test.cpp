// The help book's builder: page sources are read as written, and a book with
// a fault in it (a link or a picture that leads nowhere, a kind without its
// texts or picture) is refused with the fault named instead of being made.
#include <gtest/gtest.h>

#include <functional>

#include "base/resfile.h"
#include "graphics/frameset.h"
#include "tools/help/helpbook.h"

namespace {

TEST(HelpPageSource, ReadsTitleKeywordsAndBody) {
  cHelpPageSource page;
  std::string error;
  // The directory and the leading "20-" are dropped from the page's name, and the extra spaces and
  // the empty piece vanish from the keywords.
  ASSERT_TRUE(parseHelpPage("<!-- titel: Kom i gang -->\n<!-- stikord: bygge;  køre ; ; gemme -->\n<p>Hej</p>\n",
                            "/x/20-kom-i-gang.html", page, error))
      << error;
  EXPECT_EQ(page.file, "kom-i-gang.html");
  EXPECT_EQ(page.title, "Kom i gang");
  EXPECT_EQ(page.keywords, (std::vector<std::string>{"bygge", "køre", "gemme"}));
  EXPECT_EQ(page.body, "<p>Hej</p>\n");

  // The same page object is reused. Because parseHelpPage resets it, no keywords from the first
  // page remain, and the CRLF after the header is skipped.
  ASSERT_TRUE(parseHelpPage("<!-- titel: Taster -->\r\n<p>x</p>", "taster.html", page, error)) << error;
  EXPECT_EQ(page.file, "taster.html");
  EXPECT_TRUE(page.keywords.empty());
  EXPECT_EQ(page.body, "<p>x</p>");
}

TEST(HelpPageSource, RefusesPagesItCannotName) {
  // Each case gives a source, a file name and a word the error must contain. The cases cover a
  // missing, blank or unclosed title, uppercase or non-ASCII names, a wrong ending, and a name
  // that is only ".html" once its number is dropped.
  struct Case {
    const char* text;
    const char* name;
    const char* why;
  } cases[] = {
      {"<p>ingen titel</p>", "a.html", "titel"},
      {"<!-- titel:  -->\n<p>x</p>", "a.html", "titel"},
      {"<!-- titel: X\n-->", "a.html", "titel"},
      {"<!-- titel: X -->", "Side.html", "små bogstaver"},
      {"<!-- titel: X -->", "æble.html", "små bogstaver"},
      {"<!-- titel: X -->", "side.htm", ".html"},
      {"<!-- titel: X -->", "10-.html", ".html"},
  };
  for (const Case& c : cases) {
    cHelpPageSource page;
    std::string error;
    EXPECT_FALSE(parseHelpPage(c.text, c.name, page, error)) << c.name << ": " << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// The real help texts and artwork, two small pages and a stand-in picture for
// every kind: a sound book, which each case then spoils in one place.
class HelpBookBuilder : public ::testing::Test {
 protected:
  // Loads the real help texts and the frame sets from the artwork. The front page links to
  // skuffer.html, which uses picture 601-1 and holds the {{skuffer}} marker that buildHelpBook
  // requires.
  void SetUp() override {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(loadFileBytes(ZANBEL_SOURCE_DIR "/resources/texts/helptexts.txt", bytes, error)) << error;
    texts = parseTextSource(std::string(bytes.begin(), bytes.end()), "helptexts.txt");
    ASSERT_TRUE(texts.ok());
    ASSERT_TRUE(loadFileBytes(ZANBEL_ARTWORK_RES, bytes, error)) << error;
    for (const cResEntry& e : readResFile(bytes).entries)
      if (e.type == kFrameSetResourceType) input.frameSets[e.name] = e.data;
    input.texts = &texts;
    input.pages = {{"forside.html", "Forsiden", {"start"}, "<p><a href=\"skuffer.html\">Skufferne</a></p>"},
                   {"skuffer.html", "Skufferne", {}, "<p><img src=\"billeder/601-1.png\"></p>{{skuffer}}"}};
    // Kind pictures are only copied into the archive and never decoded, so four bytes for each of
    // kinds 1-64 are enough.
    for (int kind = 1; kind <= 64; ++kind) input.kindPictures[kind] = {0x89, 'P', 'N', 'G'};
  }
  cTextSource texts;
  cHelpBookInput input;
};

TEST_F(HelpBookBuilder, MakesASoundBook) {
  std::vector<std::string> errors;
  const std::vector<uint8_t> book = buildHelpBook(input, errors);
  // buildHelpBook clears errors at its start, so the second call below is judged on its own bytes
  // alone.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // An end-of-central-directory record without a comment is 22 bytes long, so its PK 5 6 signature
  // must sit exactly that far from the end.
  ASSERT_GT(book.size(), 22u);
  // A zip archive: local header first, end of the central directory last.
  EXPECT_EQ(std::vector<uint8_t>(book.begin(), book.begin() + 4), (std::vector<uint8_t>{'P', 'K', 3, 4}));
  EXPECT_EQ(std::vector<uint8_t>(book.end() - 22, book.end() - 18), (std::vector<uint8_t>{'P', 'K', 5, 6}));
  // The same input gives the same bytes.
  EXPECT_EQ(buildHelpBook(input, errors), book);
}

TEST_F(HelpBookBuilder, RefusesABookWithAFaultAndNamesIt) {
  struct Case {
    const char* what;
    std::function<void(cHelpBookInput&, cTextSource&)> spoil;
    const char* named;
  } cases[] = {
      {"a link to a page that is not there",
       [](cHelpBookInput& in, cTextSource&) { in.pages[0].body += "<a href=\"mangler.html#x\">?</a>"; }, "mangler.html"},
      {"a picture from a set the artwork lacks",
       [](cHelpBookInput& in, cTextSource&) { in.pages[0].body += "<img src=\"billeder/9999-1.png\">"; }, "9999"},
      {"a frame past the end of its set",
       [](cHelpBookInput& in, cTextSource&) { in.pages[0].body += "<img src=\"billeder/601-99.png\">"; }, "99"},
      {"a picture not from the artwork",
       [](cHelpBookInput& in, cTextSource&) { in.pages[0].body += "<img src=\"foto.jpg\">"; }, "foto.jpg"},
      {"no page for the drawers",
       [](cHelpBookInput& in, cTextSource&) { in.pages[1].body = "<p>tom</p>"; }, "{{skuffer}}"},
      {"two pages of one name",
       [](cHelpBookInput& in, cTextSource&) { in.pages.push_back(in.pages[0]); }, "forside.html"},
      {"a kind without its tip",
       [](cHelpBookInput&, cTextSource& t) {
         // Block 4008 is a kind's tip (its text number plus 2000). Without it, the error must name
         // that kind.
         std::erase_if(t.blocks, [](const cTextBlock& b) { return b.id == 4008; });
       },
       "Og-port"},
      {"a kind without its picture",
       [](cHelpBookInput& in, cTextSource&) { in.kindPictures.erase(33); }, "del-33.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils copies. spoilt.texts is pointed at the copied texts, so removing a block
    // never touches the fixture's texts.
    cHelpBookInput spoilt = input;
    cTextSource spoiltTexts = texts;
    spoilt.texts = &spoiltTexts;
    c.spoil(spoilt, spoiltTexts);
    std::vector<std::string> errors;
    // A refused book is empty, and the joined errors must contain the named piece.
    EXPECT_TRUE(buildHelpBook(spoilt, errors).empty());
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.named), std::string::npos) << all;
  }
}

}  // namespace
