// Menu resources against arbitrary bytes: a menu is either read whole or
// refused with a reason, and a menu that was read, written out again item
// by item, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "shell/core/menuresource.h"
#include "shell/core/strings.h"

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void write(const std::vector<cMenuItem>& items, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < items.size(); ++i) {
    const cMenuItem& m = items[i];
    // An empty item that is no separator carries a flag of no meaning.
    const bool emptyItem = !m.popup && !m.separator && m.command == 0 && m.text.empty() && !m.greyed && !m.checked;
    put16(out, uint16_t((m.greyed ? 0x01 : 0) | (m.checked ? 0x08 : 0) | (m.popup ? 0x10 : 0) |
                        (i + 1 == items.size() ? 0x80 : 0) | (emptyItem ? 0x4000 : 0)));
    if (!m.popup) put16(out, m.command);
    for (char16_t c : utf8ToUtf16(m.text)) put16(out, c);
    put16(out, 0);
    if (m.popup) write(m.items, out);
  }
}

bool same(const std::vector<cMenuItem>& a, const std::vector<cMenuItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text || a[i].command != b[i].command || a[i].popup != b[i].popup ||
        a[i].separator != b[i].separator || a[i].greyed != b[i].greyed || a[i].checked != b[i].checked ||
        !same(a[i].items, b[i].items))
      return false;
  return true;
}

// Every list read ends with its last item, so none is empty.
bool noEmptyList(const std::vector<cMenuItem>& items) {
  for (const cMenuItem& m : items)
    if (m.popup && (m.items.empty() || !noEmptyList(m.items))) return false;
  return !items.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so that a read past it is seen.
  const std::vector<uint8_t> bytes(data, data + size);
  std::string error;
  const auto bar = parseMenuResource(bytes, &error);
  if (bar.has_value() == !error.empty()) std::abort();
  if (!bar) return 0;
  if (!noEmptyList(*bar)) std::abort();
  std::vector<uint8_t> out;
  put16(out, 0);
  put16(out, 0);
  write(*bar, out);
  const auto again = parseMenuResource(out);
  if (!again || !same(*again, *bar)) std::abort();
  return 0;
}
