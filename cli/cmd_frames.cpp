// zanbel-cli frames FIL NUMMER --png UD.png [--on grå|hvid|sort|700|701|702] [--mørk] [--gange N]
//
// A contact sheet of every frame of frame set NUMMER in FIL (a .res file, or
// a program or library with resources), numbered, on grey or on another
// background, written as a PNG.
#include <cctype>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "cli/commands.h"
#include "graphics/contactsheet.h"
#include "graphics/png.h"
#include "shell/core/resourcemodule.h"

namespace {

// Accepts only when strtol used up the whole non-empty text and the value lies in [low, high]. So
// "12x", "" and "0" with low 1 fail, and out holds the parsed value even when the call returns
// false.
bool parseNumber(const std::string& text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && out >= low && out <= high;
}

}  // namespace

int cmdFrames(cCliContext& c) {
  const cCliCommand& self = *findCliCommand("frames");
  std::vector<std::string> plain;
  std::string png, on = "grå";
  bool dark = false;
  long scale = 1;
  // Options may come anywhere among the arguments. An option whose value is missing, such as a
  // trailing --png, falls through and is kept as a plain argument, which then fails the count
  // check below.
  for (size_t i = 0; i < c.args.size(); ++i) {
    const std::string& a = c.args[i];
    if (a == "--png" && i + 1 < c.args.size()) png = c.args[++i];
    else if (a == "--on" && i + 1 < c.args.size()) on = c.args[++i];
    else if (a == "--mørk") dark = true;
    else if (a == "--gange" && i + 1 < c.args.size()) {
      if (!parseNumber(c.args[++i], 1, 16, scale)) {
        c.err << "zanbel-cli frames: --gange skal være et tal fra 1 til 16\n";
        return kCliUsage;
      }
    } else plain.push_back(a);
  }
  long id = 0;
  // Exactly two plain arguments, FIL and NUMMER, and a --png path are required; anything else
  // prints the command's usage.
  if (plain.size() != 2 || png.empty()) return cliUsage(self, c.err);
  // The range 1 to 65535 lets the number be cast to the 16-bit resource id without wrapping.
  if (!parseNumber(plain[1], 1, 65535, id)) {
    c.err << "zanbel-cli frames: " << plain[1] << " er ikke et billedsætnummer (1-65535)\n";
    return kCliUsage;
  }
  std::string error;
  std::unique_ptr<cResourceModule> module = openResourceModule(plain[0], error);
  if (!module) {
    c.err << "zanbel-cli frames: kan ikke læse ressourcerne i " << plain[0] << ": " << error << "\n";
    return kCliFailed;
  }
  const auto bytes = module->find(kFrameSetResourceType, static_cast<uint16_t>(id));
  if (!bytes) {
    c.err << "zanbel-cli frames: " << plain[0] << " har intet billedsæt " << id << "\n";
    return kCliFailed;
  }
  // The file's own palette when it has one, else the program palette.
  const auto paletteBytes = module->find(kPaletteResourceType, kPaletteResourceId);
  const cColourTable colours = paletteBytes ? colourTableFromBytes(*paletteBytes) : builtInProgramPalette();

  cContactSheetOptions options;
  // Declared outside the branch so that options.pattern still points at a live object when the
  // sheet is rendered.
  cFrameSet pattern;
  // --mørk picks frame 2 of the pattern instead of frame 1; with grå, hvid or sort it has no
  // effect.
  const int patternFrame = dark ? 2 : 1;
  if (on == "hvid") options.background = rgb(255, 255, 255);
  else if (on == "sort") options.background = rgb(0, 0, 0);
  else if (on == "700" || on == "701" || on == "702") {
    // The three pattern names are also frame set numbers, looked up in the same file as the
    // frames.
    const auto p = module->find(kFrameSetResourceType, static_cast<uint16_t>(std::atoi(on.c_str())));
    if (!p) {
      c.err << "zanbel-cli frames: " << plain[0] << " har intet mønster " << on << "\n";
      return kCliFailed;
    }
    pattern = cFrameSet::borrowing(*p);
    options.pattern = &pattern;
    options.patternFrame = patternFrame;
  } else if (on != "grå") {
    c.err << "zanbel-cli frames: --on kender grå, hvid, sort, 700, 701 og 702\n";
    return kCliUsage;
  }
  // The set borrows the bytes found in module, which stays open until the function returns.
  const cFrameSet set = cFrameSet::borrowing(*bytes);
  std::unique_ptr<CWinGDib> sheet = renderContactSheet(set, options);
  if (scale > 1) sheet = enlarged(*sheet, static_cast<int>(scale));
  if (!writePng(png, *sheet, colours, error)) {
    c.err << "zanbel-cli frames: " << error << "\n";
    return kCliFailed;
  }
  // Undrawable frames are counted for the summary, e.g. "billedsæt 700: 12 billeder, heraf 1
  // beskadigede (ikke tegnet) -> ud.png".
  int damaged = 0;
  for (int i = 1; i <= set.frameCount(); ++i)
    if (!set.frameIsDrawable(i)) ++damaged;
  c.out << "billedsæt " << id << ": " << set.frameCount() << " billeder";
  if (damaged) c.out << ", heraf " << damaged << " beskadigede (ikke tegnet)";
  c.out << " -> " << png << "\n";
  return kCliOk;
}
