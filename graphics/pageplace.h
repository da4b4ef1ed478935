// Where a picture goes on a printed page. Nothing here needs a window.
#pragma once

#include <algorithm>
#include <cstdint>

// A place on a page, in the page's pixels (a printer's pages are larger than
// the 16-bit rectangles hold).
struct cPagePlace {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const cPagePlace&, const cPagePlace&) = default;
};

// Where a width x height picture goes on the page: as large as the page
// allows with the picture's proportions, centred on the axis left free.
// Empty when the picture or the page is.
inline cPagePlace fitPictureToPage(int width, int height, const cPagePlace& page) {
  if (width <= 0 || height <= 0 || page.width <= 0 || page.height <= 0) return {};
  // Compare the proportions in whole numbers: the picture is wider than the
  // page when width / height > page width / page height.
  int64_t w = page.width, h = page.height;
  if (int64_t(width) * page.height > int64_t(page.width) * height)
    h = std::max<int64_t>(1, int64_t(page.width) * height / width);
  else
    w = std::max<int64_t>(1, int64_t(page.height) * width / height);
  return {page.x + int(page.width - w) / 2, page.y + int(page.height - h) / 2, int(w), int(h)};
}
