// The help book as built beside the editor, read the way the editor's help
// viewer reads it (the toolkit's archive file system and help data): a sound
// zip archive with its project, contents and index; every entry of the
// contents and the index, and every link and picture of every page, leads to
// something in the archive; every kind of the kind table has its page with
// its own texts, its picture and its icon from the drawer.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <regex>

#include "base/resfile.h"
#include "engine/kinds.h"
#include "graphics/frameset.h"
#include "tools/help/helpbook.h"
#include "tools/texts/textsource.h"

namespace {

const std::string kBook = ZANBEL_BIN_DIR "/Zanbel.hlp";

// Width and height from a PNG's header; {0, 0} for bytes that are no PNG.
std::pair<int, int> pngSize(const std::vector<uint8_t>& png) {
  static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 24 || !std::equal(std::begin(signature), std::end(signature), png.begin())) return {0, 0};
  auto be32 = [&](size_t at) { return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | png[at + 3]; };
  return {be32(16), be32(20)};
}

class ShippedHelpBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    init_ = new wxInitializer;
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    entries_ = new std::map<std::string, std::vector<uint8_t>>;
    wxFFileInputStream file(wxString::FromUTF8(kBook));
    if (!file.IsOk()) return;
    wxZipInputStream zip(file);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
      std::vector<uint8_t> bytes(static_cast<size_t>(entry->GetSize()));
      if (!bytes.empty()) zip.Read(bytes.data(), bytes.size());
      // The stream checks each entry's size and checksum as it ends.
      const bool whole = zip.LastRead() == bytes.size() && (zip.Peek(), zip.Eof() || zip.IsOk());
      (*entries_)[entry->GetName(wxPATH_UNIX).utf8_string()] = whole ? bytes : std::vector<uint8_t>{};
    }
  }
  static void TearDownTestSuite() {
    delete entries_;
    delete init_;
  }
  static std::string text(const std::string& name) {
    const auto it = entries_->find(name);
    return it == entries_->end() ? std::string() : std::string(it->second.begin(), it->second.end());
  }
  static bool has(const std::string& name) { return entries_->count(name) > 0; }

  static wxInitializer* init_;
  static std::map<std::string, std::vector<uint8_t>>* entries_;
};
wxInitializer* ShippedHelpBook::init_ = nullptr;
std::map<std::string, std::vector<uint8_t>>* ShippedHelpBook::entries_ = nullptr;

TEST_F(ShippedHelpBook, IsAnArchiveWithProjectContentsAndIndex) {
  ASSERT_FALSE(entries_->empty()) << kBook << " is missing or no zip archive";
  for (const auto& [name, bytes] : *entries_) EXPECT_FALSE(bytes.empty()) << name << " is empty or damaged";
  const std::string project = text("zanbel.hhp");
  EXPECT_NE(project.find("Contents file=zanbel.hhc"), std::string::npos) << project;
  EXPECT_NE(project.find("Index file=zanbel.hhk"), std::string::npos) << project;
  EXPECT_TRUE(has("zanbel.hhc"));
  EXPECT_TRUE(has("zanbel.hhk"));
}

TEST_F(ShippedHelpBook, ViewerFindsEveryEntryOfContentsAndIndex) {
  wxFileSystem files;
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(kBook)));
  const wxString project = files.FindFirst(url + "#zip:*.hhp", wxFILE);
  ASSERT_FALSE(project.empty());
  wxHtmlHelpData data;
  ASSERT_TRUE(data.AddBook(project));
  ASSERT_EQ(data.GetBookRecArray().size(), 1u);
  EXPECT_EQ(data.GetBookRecArray()[0].GetTitle(), "Zanbel");

  std::set<std::string> pagesInContents;
  auto check = [&](const wxHtmlHelpDataItems& items, const char* list) {
    EXPECT_GT(items.size(), 64u) << list;
    for (size_t i = 0; i < items.size(); ++i) {
      const wxHtmlHelpDataItem& item = items[i];
      // Names with Danish letters come through whole (the lists declare UTF-8).
      EXPECT_FALSE(item.name.empty()) << list << ": an entry without a name for " << item.page;
      wxString page = item.page.BeforeFirst('#');
      EXPECT_TRUE(has(page.utf8_string())) << list << ": " << item.name << " -> " << item.page;
      std::unique_ptr<wxFSFile> opened(files.OpenFile(item.GetFullPath().BeforeFirst('#')));
      EXPECT_TRUE(opened) << list << ": the viewer cannot open " << item.GetFullPath();
      pagesInContents.insert(page.utf8_string());
    }
  };
  check(data.GetContentsArray(), "contents");
  check(data.GetIndexArray(), "index");
  for (const auto& [name, bytes] : *entries_)
    if (name.ends_with(".html")) {
      EXPECT_TRUE(pagesInContents.count(name)) << name << " is in neither list";
    }
  // Danish letters as they are written.
  bool found = false;
  for (size_t i = 0; i < data.GetContentsArray().size(); ++i)
    found |= data.GetContentsArray()[i].name.utf8_string() == "Arbejdsarket og værktøjerne";
  EXPECT_TRUE(found);
}

TEST_F(ShippedHelpBook, EveryLinkAndPictureOfEveryPageIsInTheArchive) {
  const std::regex reference("(href|src)=\"([^\"#]*)[^\"]*\"");
  int pages = 0;
  for (const auto& [name, bytes] : *entries_) {
    if (!name.ends_with(".html")) continue;
    ++pages;
    const std::string html(bytes.begin(), bytes.end());
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos) << name;
    for (std::sregex_iterator it(html.begin(), html.end(), reference), end; it != end; ++it) {
      const std::string target = (*it)[2];
      if (target.empty()) continue;
      EXPECT_TRUE(has(target)) << name << " names " << target;
      if ((*it)[1] == "src" && has(target)) {
        EXPECT_NE(pngSize(entries_->at(target)).first, 0) << target << " is no PNG";
      }
    }
  }
  EXPECT_GT(pages, 64);
}

TEST_F(ShippedHelpBook, EveryKindHasItsPageWithItsTextsAndPictures) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(loadFileBytes(ZANBEL_SOURCE_DIR "/resources/texts/helptexts.txt", bytes, error)) << error;
  const cTextSource texts = parseTextSource(std::string(bytes.begin(), bytes.end()), "helptexts.txt");
  ASSERT_TRUE(loadFileBytes(ZANBEL_ARTWORK_RES, bytes, error)) << error;
  std::optional<cFrameSet> icons;
  const cResReadResult artwork = readResFile(bytes);
  for (const cResEntry& e : artwork.entries)
    if (e.type == kFrameSetResourceType && e.name == 606) icons = cFrameSet::borrowing(e.data);
  ASSERT_TRUE(icons);

  // The first words of a text as the page shows it.
  auto opening = [](const std::string& t) {
    std::string words = t.substr(0, t.find_first_of("\n&<>\"")).substr(0, 40);
    return words.substr(0, words.find_last_of(' '));
  };
  for (const cKindInfo& kind : kindTable()) {
    SCOPED_TRACE(kind.name);
    const std::string page = text(kindPageName(kind.number));
    ASSERT_FALSE(page.empty());
    const cTextBlock* description = texts.find(kind.textNumber);
    const cTextBlock* tip = texts.find(static_cast<uint16_t>(kind.textNumber + 2000));
    ASSERT_TRUE(description && tip);
    EXPECT_NE(page.find(opening(description->text)), std::string::npos) << opening(description->text);
    EXPECT_NE(page.find(opening(tip->text)), std::string::npos) << opening(tip->text);
    EXPECT_NE(page.find(std::string("<title>") + kind.name), std::string::npos);

    // The kind as it stands on the worksheet: a picture of its own, not blank.
    const std::string picture = "billeder/del-" + std::to_string(kind.number) + ".png";
    EXPECT_NE(page.find("src=\"" + picture + "\""), std::string::npos);
    ASSERT_TRUE(has(picture));
    const auto [w, h] = pngSize(entries_->at(picture));
    EXPECT_GT(w, 8);
    EXPECT_GT(h, 8);
    // Its icon from the drawer, at the icon's size.
    const std::string icon = "billeder/606-" + std::to_string(kind.number) + ".png";
    EXPECT_NE(page.find("src=\"" + icon + "\""), std::string::npos);
    ASSERT_TRUE(has(icon));
    const cRect r = icons->frameRect(kind.number);
    EXPECT_EQ(pngSize(entries_->at(icon)), std::make_pair(int(r.width()), int(r.height())));
  }
  // Kinds that share artwork still get pictures of their own.
  EXPECT_NE(entries_->at("billeder/del-22.png"), entries_->at("billeder/del-23.png"));
}

}  // namespace
