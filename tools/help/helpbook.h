// The help book Zanbel.hlp: a zip archive with an HTML help project (.hhp),
// its contents (.hhc) and index (.hhk), the pages and their pictures.
//
// Hand-written pages come from resources/help/, one file a page, in the order
// of their names. A page source begins with two comment lines, then its body:
//
//   <!-- titel: Kom i gang -->
//   <!-- stikord: bygge; ledning; køre -->      (index words; may be left out)
//   <p>Body in plain HTML ...</p>
//
// The book adds a page for every gadget kind, made from the kind's help texts
// (description and tip) with the kind's picture (billeder/del-N.png, as it
// stands on the worksheet) and its icon in the drawer.
// In a body, {{skuffer}} becomes the seven drawers with their kinds' icons;
// the page that holds it gets the kinds' pages below it in the contents.
// Every picture a page names as "billeder/SET-FRAME.png" is drawn from frame
// set SET of the artwork library, that frame alone on white.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/texts/textsource.h"

struct cHelpPageSource {
  std::string file;   // the page's name in the book: "kom-i-gang.html"
  std::string title;
  std::vector<std::string> keywords;
  std::string body;
};

// Reads one page source; `name` is the source's file name ("20-kom-i-gang.html":
// a leading number and dash are dropped from the page's name). False with a
// Danish error text.
bool parseHelpPage(std::string_view text, const std::string& name, cHelpPageSource& page,
                   std::string& error);

struct cHelpBookInput {
  std::vector<cHelpPageSource> pages;  // in contents order; the first is the front page
  const cTextSource* texts = nullptr;  // the help texts
  std::map<uint16_t, std::vector<uint8_t>> frameSets;  // artwork by set id
  std::map<int, std::vector<uint8_t>> kindPictures;    // PNG by kind number
};

// The page name of a kind's page ("del-33.html" for kind 33).
std::string kindPageName(int kindNumber);

// The archive; on any fault (a kind without its texts, a picture the artwork
// does not have, a link to a page that is not there) nothing and the faults.
std::vector<uint8_t> buildHelpBook(const cHelpBookInput& input, std::vector<std::string>& errors);
