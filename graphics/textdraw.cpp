/*
 * Draws text onto 8-bit surfaces with FreeType glyphs. A CWFont asks fontconfig for a face file
 * matching a family and weight, opens it with the one shared FreeType library, and sizes it so
 * that the requested height is the whole cell. Each code point is rendered once into a
 * one-byte-per-pixel ink mask and kept in a map owned by that font. Layout splits text at hard
 * breaks and, with word breaking, at spaces, measuring with textWidth. textExtent and drawText
 * both start from that split, and drawText stamps inked pixels in one palette index, clipped to
 * the rectangle and the surface.
 */
#include "graphics/textdraw.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "base/text.h"

// GCC says "address sanitizer" with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define ZANBEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANBEL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(ZANBEL_ADDRESS_SANITIZER)
// fontconfig's configuration lives as long as the process (see findFace); the
// leak check of a sanitizer build should not count it against us. A program
// or test with suppressions of its own replaces this list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
#endif

namespace {

// Made on the first call and shared by every font. A failed init leaves it null for good, so every
// later font is unusable rather than retried.
FT_Library freeType() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

// The family fontconfig is asked for, for a name the program uses.
std::string faceFamily(const std::string& family) {
  // These program names map to one family that fontconfig is asked for; any other name passes
  // through unchanged.
  if (family == "Helvetica" || family == "MS Sans Serif" || family == "Small Fonts")
    return "Liberation Sans";
  return family;
}

// The face file and index that fontconfig finds for the family and weight.
bool findFace(const std::string& family, int weight, std::string& file, int& index) {
  // fontconfig keeps its configuration for the life of the process. It is
  // not given back at exit: in a GTK program pango still holds it then, and
  // fontconfig aborts when it is finished under pango's feet.
  static const bool ready = FcInit() == FcTrue;
  // When FcInit failed once, every lookup fails, and each font made afterwards has no face.
  if (!ready) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Weights from 600 up ask for bold and anything below asks for regular; no other weight is
  // requested.
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The substitutions fill the pattern out before matching. FcFontMatch returns the closest
  // installed font, which need not be of the asked family.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  if (match) {
    FcChar8* path = nullptr;
    int i = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
      // A match without an index is taken as the first face of its file.
      if (FcPatternGetInteger(match, FC_INDEX, 0, &i) != FcResultMatch) i = 0;
      index = i;
      found = true;
    }
    // The match and the pattern are destroyed on every path; only the copied path string and the
    // index outlive them.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

// Owns the FreeType face and caches rendered glyphs by code point. empty is returned where nothing
// can be drawn.
struct CWFont::cFace {
  FT_Face face = nullptr;
  std::map<char32_t, cGlyph> glyphs;
  cGlyph empty;
  ~cFace() {
    if (face) FT_Done_Face(face);
  }
};

CWFont::CWFont(const std::string& family, int height, int weight) : face_(std::make_unique<cFace>()) {
  height = std::max(height, 1);
  int index = 0;
  FT_Library library = freeType();
  // On any failure the font keeps no face and no file name, and its ascent is the whole height, so
  // layout still gets line heights while drawing skips the glyphs.
  if (!library || !findFace(faceFamily(family), weight, file_, index) ||
      FT_New_Face(library, file_.c_str(), index, &face_->face) != 0) {
    face_->face = nullptr;
    file_.clear();
    ascent_ = height;
    return;
  }
  FT_Face f = face_->face;
  // A positive Windows height is the cell height: the em is the part of it
  // that the face's own ascent and descent leave.
  int winAscent = f->ascender, winDescent = -f->descender;
  // The OS/2 table's Windows ascent and descent replace the face's own values when the table
  // exists and they are not both zero.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  }
  const int cell = std::max(winAscent + winDescent, 1);
  // A face reporting zero units per em uses the cell instead, which makes the pixel size equal to
  // the height.
  const int em = f->units_per_EM ? f->units_per_EM : cell;
  // Example: height 16, ascent 1854, descent 434, em 2048 gives cell 2288 and ppem round(16 * 2048
  // / 2288) = 14. The ascent is round(16 * 1854 / 2288) = 13 and the descent is 3.
  const auto ppem = static_cast<FT_UInt>(std::max(1L, std::lround(double(height) * em / cell)));
  FT_Set_Pixel_Sizes(f, 0, ppem);
  ascent_ = static_cast<int>(std::lround(double(height) * winAscent / cell));
  descent_ = height - ascent_;
}

CWFont::~CWFont() = default;

bool CWFont::usable() const { return face_->face != nullptr; }

const CWFont::cGlyph& CWFont::glyph(char32_t codePoint) const {
  // Code points below 0x20 and fonts without a face get the empty glyph, which is not cached.
  if (!face_->face || codePoint < 0x20) return face_->empty;
  auto found = face_->glyphs.find(codePoint);
  if (found != face_->glyphs.end()) return found->second;
  cGlyph g;
  FT_Face f = face_->face;
  // Rendered for a monochrome target. A failed load still caches the default-made glyph, so the
  // load is not retried.
  if (FT_Load_Char(f, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
    const FT_Bitmap& bm = f->glyph->bitmap;
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    // The advance is 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel. For
    // example, 600 (9.375 px) gives 632 >> 6 = 9.
    g.advance = static_cast<int>((f->glyph->advance.x + 32) >> 6);
    g.bits.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows), 0);
    for (int y = 0; y < g.rows; ++y) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        // Mono bitmaps pack eight pixels per byte, most significant bit first. Any other mode is
        // read as one byte per pixel, with ink from 128 up.
        const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                               : row[x] >= 128;
        g.bits[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] = ink;
      }
    }
  }
  // The returned reference stays valid after later insertions, because std::map nodes never move.
  return face_->glyphs.emplace(codePoint, std::move(g)).first->second;
}

int CWFont::textWidth(std::string_view text) const {
  int w = 0;
  // Each byte is one character. The width is the plain sum of the advances, with no kerning.
  for (unsigned char c : text) w += glyph(cp1252CodePoint(c)).advance;
  return w;
}

// Each shared font is built on first use and then kept for the life of the process.
const CWFont& CWFont::smallFonts11() {
  static const CWFont font("Small Fonts", 11);
  return font;
}
const CWFont& CWFont::helvetica16() {
  static const CWFont font("Helvetica", 16);
  return font;
}
const CWFont& CWFont::helvetica16Bold() {
  static const CWFont font("Helvetica", 16, 700);
  return font;
}
const CWFont& CWFont::helvetica24() {
  static const CWFont font("Helvetica", 24);
  return font;
}

// --- layout ----------------------------------------------------------------

std::vector<std::string> breakLines(const CWFont& font, std::string_view text, int width, unsigned flags) {
  std::vector<std::string> lines;
  // Single-line text is one line exactly as given, breaks and all.
  if (flags & kTextSingleLine) {
    lines.emplace_back(text);
    return lines;
  }
  // Hard line breaks first: "\r\n", "\n" or "\r".
  std::vector<std::string_view> paragraphs;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    // A CR directly followed by LF counts as one break. Text that ends in a break gets a final
    // empty paragraph.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));
  for (std::string_view p : paragraphs) {
    // Without word breaking, each paragraph is one line however wide it is.
    if (!(flags & kTextWordBreak)) {
      lines.emplace_back(p);
      continue;
    }
    // Words go on a line while they fit; a word wider than the line stands alone.
    std::string line;
    size_t i = 0;
    while (i < p.size()) {
      size_t j = i;
      while (j < p.size() && p[j] == ' ') ++j;
      size_t k = j;
      while (k < p.size() && p[k] != ' ') ++k;
      // The candidate keeps the spaces before the word; when it overflows, the new line starts at
      // the word itself and drops them. The first word of a line is always taken, even when it is
      // too wide.
      const std::string candidate = line + std::string(p.substr(i, k - i));
      if (!line.empty() && font.textWidth(candidate) > width) {
        lines.push_back(line);
        line = std::string(p.substr(j, k - j));
      } else {
        line = candidate;
      }
      i = k;
    }
    // Spaces that end a line take no room.
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // An empty or all-space paragraph still gives one empty line.
    lines.push_back(line);
  }
  return lines;
}

cSpriteSize textExtent(const CWFont& font, std::string_view text, int width, unsigned flags) {
  const std::vector<std::string> lines = breakLines(font, text, width, flags);
  int w = 0;
  for (const std::string& l : lines) w = std::max(w, font.textWidth(l));
  // Height is the line count times the font height, so empty text still measures one line high.
  return {w, static_cast<int>(lines.size()) * font.height()};
}

int drawText(CWUnpackedSprite& surface, const CWFont& font, std::string_view text, const cWinRect& rect,
             cColorRef colour, unsigned flags) {
  const std::vector<std::string> lines = breakLines(font, text, rect.right - rect.left, flags);
  const int lineHeight = font.height();
  // An unusable font draws nothing but still returns the height the text would take.
  if (!font.usable()) return static_cast<int>(lines.size()) * lineHeight;
  const uint8_t index = wingInfo().nearestIndex(colour);
  const cSpriteSize size = surface.size();
  // The clip is the rectangle cut to the surface; each glyph pixel is tested against it.
  const int clipLeft = std::max(rect.left, 0), clipTop = std::max(rect.top, 0);
  const int clipRight = std::min(rect.right, size.width), clipBottom = std::min(rect.bottom, size.height);

  int top = rect.top;
  // Vertical centring applies only to single-line text. For example, a rectangle 40 high with line
  // height 16 puts the top 12 below rect.top.
  if ((flags & kTextSingleLine) && (flags & kTextVCenter)) top += (rect.bottom - rect.top - lineHeight) / 2;
  for (const std::string& line : lines) {
    int x = rect.left;
    // A line wider than the rectangle gets a negative offset and starts left of it.
    if (flags & kTextCenter) x += (rect.right - rect.left - font.textWidth(line)) / 2;
    const int baseline = top + font.ascent();
    for (unsigned char c : line) {
      const CWFont::cGlyph& g = font.glyph(cp1252CodePoint(c));
      for (int gy = 0; gy < g.rows; ++gy) {
        // g.top is the bitmap's height above the baseline, so bitmap row 0 lands at baseline -
        // g.top.
        const int y = baseline - g.top + gy;
        if (y < clipTop || y >= clipBottom) continue;
        // The row comes from pixelAddress so that bottom-up surfaces are handled; within one row,
        // pixels are contiguous and px indexes them directly.
        uint8_t* row = surface.pixelAddress(0, y);
        for (int gx = 0; gx < g.width; ++gx) {
          const int px = x + g.left + gx;
          if (px < clipLeft || px >= clipRight) continue;
          // Only inked pixels are written; everything else on the surface stays as it was.
          if (g.bits[static_cast<size_t>(gy) * static_cast<size_t>(g.width) + static_cast<size_t>(gx)])
            row[px] = index;
        }
      }
      x += g.advance;
    }
    top += lineHeight;
  }
  return static_cast<int>(lines.size()) * lineHeight;
}
