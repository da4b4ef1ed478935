// Combo texts against arbitrary bytes: every record read has a control and
// a text without a zero in it, all of them within the bytes, and the records written out read back the
// same and write out to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "dialogs/combotexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so that a read past it is seen.
  const std::vector<uint8_t> bytes(data, data + size);
  const std::vector<cComboText> records = parseComboTexts(bytes);
  size_t total = 0;
  for (const cComboText& r : records) {
    if (r.control == 0 || r.text.find('\0') != std::string::npos) std::abort();
    total += 8 + r.text.size();  // the zero may be missing at the end
  }
  if (total > size) std::abort();
  const std::vector<uint8_t> written = comboTextBytes(records);
  if (parseComboTexts(written) != records) std::abort();
  if (comboTextBytes(parseComboTexts(written)) != written) std::abort();
  return 0;
}
