/*
 * Builds the help book as one zip archive from hand-written page sources, the kinds' help texts,
 * the artwork's frame sets and ready PNGs of the kinds. parseHelpPage turns a source into a
 * cHelpPageSource. buildHelpBook wraps each page in a common HTML frame, expands {{skuffer}}, adds
 * a generated page for each kind and builds the contents tree and index alongside. It then checks
 * every href and src, drawing each picture. Only if no fault was found does it write the project,
 * lists, pages and pictures into the archive.
 */
#include "tools/help/helpbook.h"

#include <algorithm>
#include <regex>
#include <set>

#include "engine/kinds.h"
#include "graphics/frameset.h"
#include "graphics/png.h"
#include "graphics/wingdib.h"
#include "tools/help/zipwriter.h"

namespace {

const char* const kProjectName = "zanbel.hhp";
const char* const kContentsName = "zanbel.hhc";
const char* const kIndexName = "zanbel.hhk";
// The project file stays plain ASCII: the viewer reads it without a
// character set, while the pages and the lists declare theirs (UTF-8).
const char* const kBookTitle = "Zanbel";

// The drawers' names, in the tray's order.
const char* const kDrawerNames[kDrawerCount] = {
    "Lamper og skærme", "Ure", "Lyde", "Tal, regning og porte",
    "Kontakter, mus og veje", "Tekst og klistermærker", "Dommeren og fysik"};

// What each sticker shows, by its artwork number (1052 and on).
const char* const kStickerPictures[] = {"en raket", "en sol",  "en robot", "stjerner",
                                        "en hund",  "en kat",  "en fisk",  "en mariehøne",
                                        "en ugle",  "en frø"};

// Escapes the characters that would end text or an attribute value. Each newline becomes <br>, so
// line breaks in help texts still show.
std::string escapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br>\n"; break;
      default: out += c;
    }
  }
  return out;
}

// Strips spaces, tabs and carriage returns from both ends; newlines are kept.
std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// "<!-- KEY: value -->" at the start of `text`; advances past the line.
bool readHeaderLine(std::string_view& text, const std::string& key, std::string& value) {
  const std::string open = "<!-- " + key + ":";
  if (text.substr(0, open.size()) != open) return false;
  const size_t end = text.find("-->");
  const size_t newline = text.find('\n');
  // The header must close on its own line. With no --> at all, or with a newline before it,
  // nothing is consumed and false is returned.
  if (end == std::string_view::npos || (newline != std::string_view::npos && newline < end)) return false;
  // Example: "<!-- titel: Kom i gang -->\n<p>" gives "Kom i gang" and leaves "<p>".
  value = trim(text.substr(open.size(), end - open.size()));
  // Skips the --> and then every CR and LF after it, so blank lines between the header and the
  // body vanish.
  text.remove_prefix(end + 3);
  while (!text.empty() && (text[0] == '\r' || text[0] == '\n')) text.remove_prefix(1);
  return true;
}

// The title is escaped, but the body goes in as it stands, since it is already HTML.
std::string pageHtml(const std::string& title, const std::string& body) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
         "<title>" + escapeHtml(title) + "</title>\n</head>\n<body bgcolor=\"#ffffff\">\n"
         "<h2><font color=\"#336699\">" + escapeHtml(title) + "</font></h2>\n" + body + "</body>\n</html>\n";
}

// Index order: letters without regard to case, and æ, ø, å after z.
std::string sortKey(const std::string& s) {
  std::string key;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The replacements begin with '{', which follows 'z' in ASCII, and their digits keep æ, ø, å
    // in that order. So "Ørn" keys as "{1rn" and sorts after "zebra" and after "Æble" ("{0ble").
    if (c == 0xC3 && i + 1 < s.size()) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      const char* replacement = nullptr;
      if (d == 0xA6 || d == 0x86) replacement = "{0";       // æ Æ
      else if (d == 0xB8 || d == 0x98) replacement = "{1";  // ø Ø
      else if (d == 0xA5 || d == 0x85) replacement = "{2";  // å Å
      if (replacement) {
        key += replacement;
        ++i;
        continue;
      }
    }
    key += static_cast<char>(std::tolower(c));
  }
  return key;
}

struct cTocNode {
  std::string name, local;
  std::vector<cTocNode> children;
};

std::string sitemapItem(const std::string& name, const std::string& local) {
  return "<li><object type=\"text/sitemap\">\n<param name=\"Name\" value=\"" + escapeHtml(name) +
         "\">\n<param name=\"Local\" value=\"" + escapeHtml(local) + "\">\n</object>\n";
}

// Each level becomes its own <ul>, and a node's children follow its own item as a nested list.
void writeToc(const std::vector<cTocNode>& nodes, std::string& out) {
  out += "<ul>\n";
  for (const cTocNode& n : nodes) {
    out += sitemapItem(n.name, n.local);
    if (!n.children.empty()) writeToc(n.children, out);
  }
  out += "</ul>\n";
}

std::string sitemapFile(const std::string& list) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
         "</head>\n<body>\n" + list + "</body>\n</html>\n";
}

// This is the SET-FRAME form that buildHelpBook draws from the frame sets: set 606, frame 12 gives
// "billeder/606-12.png".
std::string pictureName(int set, int frame) {
  return "billeder/" + std::to_string(set) + "-" + std::to_string(frame) + ".png";
}

std::string kindTitle(const cKindInfo& kind) {
  // Artwork 1052-1061 indexes the ten sticker names; for example, artwork 1055 gives "... med
  // stjerner".
  if (kind.artwork >= 1052 && kind.artwork <= 1061)
    return std::string(kind.name) + " med " + kStickerPictures[kind.artwork - 1052];
  return kind.name;
}

// Which drawer (0-6) holds a kind; -1 for none.
int drawerOf(int kindNumber) {
  for (int d = 0; d < kDrawerCount; ++d)
    for (int8_t k : drawerKinds(d))
      if (k == kindNumber) return d;
  return -1;
}

std::string drawersHtml() {
  std::string out;
  for (int d = 0; d < kDrawerCount; ++d) {
    // The anchor skuffe-N, where N = d + 1, is the target of the kind pages' drawer links and of
    // the drawers' contents entries.
    out += "<a name=\"skuffe-" + std::to_string(d + 1) + "\"></a>\n<h3><img src=\"" + pictureName(602, d + 1) +
           "\"> Skuffe " + std::to_string(d + 1) + ": " + escapeHtml(kDrawerNames[d]) + "</h3>\n<p>";
    // The first pass writes a row of kind icons (set 606, frame k), each linking to its kind page;
    // page breaks are skipped. The second pass lists the same kinds by name.
    for (int8_t k : drawerKinds(d)) {
      if (k == kPageBreak) continue;
      const cKindInfo* kind = kindByNumber(k);
      out += "<a href=\"" + kindPageName(k) + "\"><img src=\"" + pictureName(606, k) + "\" alt=\"" +
             escapeHtml(kindTitle(*kind)) + "\"></a> ";
    }
    out += "</p>\n<ul>\n";
    for (int8_t k : drawerKinds(d)) {
      if (k == kPageBreak) continue;
      out += "<li><a href=\"" + kindPageName(k) + "\">" + escapeHtml(kindTitle(*kindByNumber(k))) + "</a></li>\n";
    }
    out += "</ul>\n";
  }
  return out;
}

std::string kindBody(const cKindInfo& kind, const cTextBlock& description, const cTextBlock& tip,
                     const std::string& drawerPage, const std::string& frontPage) {
  const int n = kind.number;
  const int d = drawerOf(n);
  std::string out = "<table cellpadding=\"6\"><tr>\n";
  out += "<td valign=\"top\"><img src=\"billeder/del-" + std::to_string(n) + ".png\"></td>\n";
  out += "<td valign=\"top\">I skuffen ser den sådan ud:<br><img src=\"" + pictureName(606, n) + "\"><br>\n";
  if (d >= 0)
    out += "Du finder den i <a href=\"" + drawerPage + "#skuffe-" + std::to_string(d + 1) + "\">skuffe " +
           std::to_string(d + 1) + ": " + escapeHtml(kDrawerNames[d]) + "</a>.";
  out += "</td>\n</tr></table>\n";
  out += "<h3>Hvad gør den?</h3>\n<p>" + escapeHtml(description.text) + "</p>\n";
  out += "<h3>Et godt råd</h3>\n<p>" + escapeHtml(tip.text) + "</p>\n";
  out += "<p>Dobbeltklik på delen med pilen for at se og ændre dens indstillinger.</p>\n";
  out += "<hr>\n<p>";
  // The previous and next links walk kind numbers 1 to kKindCount. A link to a page the book lacks
  // is caught later by buildHelpBook's link check.
  if (n > 1) out += "<a href=\"" + kindPageName(n - 1) + "\">&lt;&lt; Forrige del</a> &nbsp; ";
  out += "<a href=\"" + drawerPage + "\">Alle skufferne</a> &nbsp; <a href=\"" + frontPage + "\">Forsiden</a>";
  if (n < kKindCount) out += " &nbsp; <a href=\"" + kindPageName(n + 1) + "\">Næste del &gt;&gt;</a>";
  out += "</p>\n";
  return out;
}

// The picture of one frame, alone on white.
bool renderPicture(const cHelpBookInput& input, int set, int frame, std::vector<uint8_t>& png,
                   std::string& error) {
  const auto found = input.frameSets.find(static_cast<uint16_t>(set));
  if (found == input.frameSets.end()) {
    error = "billedsæt " + std::to_string(set) + " findes ikke";
    return false;
  }
  const cFrameSet frames = cFrameSet::borrowing(found->second);
  // The frame must lie within 1..frameCount, be drawable and have a non-empty rectangle; otherwise
  // the message names the set and the frame.
  if (frame < 1 || frame > frames.frameCount() || !frames.frameIsDrawable(frame)) {
    error = "billedsæt " + std::to_string(set) + " har intet billede " + std::to_string(frame);
    return false;
  }
  const cRect r = frames.frameRect(frame);
  if (r.width() <= 0 || r.height() <= 0) {
    error = "billede " + std::to_string(frame) + " i billedsæt " + std::to_string(set) + " er tomt";
    return false;
  }
  CWinGDib surface(r.width(), r.height(), 1);
  surface.fill(nearestIndex(rgb(255, 255, 255)));
  // Drawing is offset by minus the rectangle's corner, so the frame's top-left lands on the origin
  // of a surface exactly the frame's size.
  frames.drawFrame(frame, cPoint(static_cast<int16_t>(-r.top), static_cast<int16_t>(-r.left)),
                   surface.bounds(), surface);
  png = encodePng(surface, builtInProgramPalette());
  return true;
}

}  // namespace

std::string kindPageName(int kindNumber) { return "del-" + std::to_string(kindNumber) + ".html"; }

bool parseHelpPage(std::string_view text, const std::string& name, cHelpPageSource& page, std::string& error) {
  std::string file = name;
  // Only the last path component names the page, and a leading number and dash are then dropped:
  // "/x/20-kom-i-gang.html" gives "kom-i-gang.html".
  const size_t slash = file.find_last_of('/');
  if (slash != std::string::npos) file.erase(0, slash + 1);
  size_t digits = 0;
  while (digits < file.size() && std::isdigit(static_cast<unsigned char>(file[digits]))) ++digits;
  if (digits > 0 && digits < file.size() && file[digits] == '-') file.erase(0, digits + 1);
  // The name needs something before ".html" and may hold only lowercase ASCII letters, digits,
  // dashes and dots. So "10-.html" (left as ".html") and "æble.html" are refused.
  if (file.size() < 6 || file.substr(file.size() - 5) != ".html" ||
      file.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-.") != std::string::npos) {
    error = name + ": sidens navn skal være små bogstaver a-z, tal og bindestreg og ende på .html";
    return false;
  }
  // The page is reset first, so a reused page keeps no keywords from an earlier call.
  page = {};
  page.file = file;
  if (!readHeaderLine(text, "titel", page.title) || page.title.empty()) {
    error = name + ": første linje skal være <!-- titel: ... -->";
    return false;
  }
  std::string words;
  if (readHeaderLine(text, "stikord", words)) {
    size_t start = 0;
    // Using <= lets the piece after the last ';' be read too. Empty pieces are dropped, so "bygge;
    // køre ; ; gemme" gives three words.
    while (start <= words.size()) {
      size_t end = words.find(';', start);
      if (end == std::string::npos) end = words.size();
      const std::string word = trim(std::string_view(words).substr(start, end - start));
      if (!word.empty()) page.keywords.push_back(word);
      start = end + 1;
    }
  }
  page.body = std::string(text);
  return true;
}

std::vector<uint8_t> buildHelpBook(const cHelpBookInput& input, std::vector<std::string>& errors) {
  errors.clear();
  if (input.pages.empty() || !input.texts) {
    errors.push_back("bogen har ingen sider eller ingen hjælpetekster");
    return {};
  }
  const std::string frontPage = input.pages.front().file;
  std::string drawerPage;
  // If several bodies hold {{skuffer}}, the last of them becomes the drawer page.
  for (const cHelpPageSource& p : input.pages)
    if (p.body.find("{{skuffer}}") != std::string::npos) drawerPage = p.file;
  if (drawerPage.empty()) {
    errors.push_back("ingen side har {{skuffer}}: delene ville ikke stå i indholdet");
    return {};
  }

  std::map<std::string, std::string> pages;  // name -> HTML
  std::vector<cTocNode> toc;
  std::vector<std::pair<std::string, std::string>> index;  // word, page

  for (const cHelpPageSource& p : input.pages) {
    // A duplicate name is reported but the work goes on, and the later page overwrites the earlier
    // one in the map.
    if (pages.count(p.file)) errors.push_back("to sider hedder " + p.file);
    std::string body = p.body;
    const size_t at = body.find("{{skuffer}}");
    // Only the first {{skuffer}} in a body is replaced; 11 is the marker's length.
    if (at != std::string::npos) body.replace(at, 11, drawersHtml());
    if (p.file != frontPage)
      body += "<hr>\n<p><a href=\"" + frontPage + "\">Forsiden</a></p>\n";
    pages[p.file] = pageHtml(p.title, body);
    cTocNode node{p.title, p.file, {}};
    if (p.file == drawerPage) {
      for (int d = 0; d < kDrawerCount; ++d) {
        cTocNode drawer{"Skuffe " + std::to_string(d + 1) + ": " + kDrawerNames[d],
                        p.file + "#skuffe-" + std::to_string(d + 1), {}};
        for (int8_t k : drawerKinds(d))
          if (k != kPageBreak) drawer.children.push_back({kindTitle(*kindByNumber(k)), kindPageName(k), {}});
        node.children.push_back(std::move(drawer));
      }
    }
    toc.push_back(std::move(node));
    index.emplace_back(p.title, p.file);
    for (const std::string& w : p.keywords) index.emplace_back(w, p.file);
  }

  for (const cKindInfo& kind : kindTable()) {
    // A kind needs its description (textNumber) and its tip (textNumber + 2000). If either is
    // missing, the kind gets no page and an error is recorded.
    const cTextBlock* description = input.texts->find(kind.textNumber);
    const cTextBlock* tip = input.texts->find(static_cast<uint16_t>(kind.textNumber + 2000));
    if (!description || !tip) {
      errors.push_back(std::string("delen ") + kind.name + " har ingen hjælpetekst " +
                       std::to_string(kind.textNumber) + " med råd");
      continue;
    }
    const std::string name = kindPageName(kind.number);
    pages[name] = pageHtml(kindTitle(kind), kindBody(kind, *description, *tip, drawerPage, frontPage));
    index.emplace_back(kindTitle(kind), name);
    // Kinds in no drawer would be absent from the drawer page's subtree, so they go at the top
    // level after the hand-written pages.
    if (drawerOf(kind.number) < 0) toc.push_back({kindTitle(kind), name, {}});
  }

  // Every link must lead to a page of the book, and every picture be drawn.
  cZipWriter zip;
  // The picture paths are gathered in a set, so a picture used on several pages is drawn and
  // stored once.
  std::set<std::string> pictures;
  const std::regex link("(href|src)=\"([^\"]*)\"");
  for (const auto& [name, html] : pages) {
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
      std::string target = (*it)[2];
      if ((*it)[1] == "src") {
        pictures.insert(target);
        continue;
      }
      if (target.rfind("http:", 0) == 0 || target.rfind("https:", 0) == 0 || target.rfind("mailto:", 0) == 0)
        continue;
      // The fragment is dropped before lookup, so "mangler.html#x" is checked as "mangler.html". A
      // bare "#x" leaves an empty target, which is not checked.
      const size_t hash = target.find('#');
      if (hash != std::string::npos) target.erase(hash);
      if (!target.empty() && !pages.count(target))
        errors.push_back(name + ": henvisningen " + std::string((*it)[2]) + " fører ingen steder hen");
    }
  }
  // Only two picture forms are accepted: del-N, taken from the kind pictures, and SET-FRAME, drawn
  // from the frame sets. regex_match needs the whole path to fit.
  const std::regex picture("billeder/([0-9]+)-([0-9]+)\\.png"), kindPicture("billeder/del-([0-9]+)\\.png");
  std::map<std::string, std::vector<uint8_t>> pngs;
  for (const std::string& p : pictures) {
    std::smatch m;
    if (std::regex_match(p, m, kindPicture)) {
      const auto found = input.kindPictures.find(std::stoi(m[1]));
      if (found == input.kindPictures.end()) errors.push_back(p + ": delen har intet billede");
      else pngs[p] = found->second;
      continue;
    }
    if (!std::regex_match(p, m, picture)) {
      errors.push_back("billedet " + p + " er ikke et billede fra billedsættene (billeder/SÆT-BILLEDE.png)");
      continue;
    }
    std::string error;
    std::vector<uint8_t> png;
    if (!renderPicture(input, std::stoi(m[1]), std::stoi(m[2]), png, error))
      errors.push_back(p + ": " + error);
    else
      pngs[p] = std::move(png);
  }
  // Any error, from pages, kinds, links or pictures, means no archive at all.
  if (!errors.empty()) return {};

  std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) {
    return std::make_pair(sortKey(a.first), a.second) < std::make_pair(sortKey(b.first), b.second);
  });
  // The index is sorted by sortKey and then by page. Only pairs equal in both word and page are
  // merged, such as a title that is also its own page's keyword.
  index.erase(std::unique(index.begin(), index.end()), index.end());
  std::string indexList = "<ul>\n";
  for (const auto& [word, page] : index) indexList += sitemapItem(word, page);
  indexList += "</ul>\n";
  std::string contents;
  writeToc(toc, contents);

  zip.add(kProjectName, std::string("[OPTIONS]\nContents file=") + kContentsName + "\nIndex file=" + kIndexName +
                            "\nTitle=" + kBookTitle + "\nDefault topic=" + frontPage + "\n");
  zip.add(kContentsName, sitemapFile(contents));
  zip.add(kIndexName, sitemapFile(indexList));
  // Pages and pictures come out of std::map in name order, so the archive's order does not depend
  // on the input order.
  for (const auto& [name, html] : pages) zip.add(name, html);
  for (const auto& [name, png] : pngs) zip.add(name, png);
  return zip.finish();
}
