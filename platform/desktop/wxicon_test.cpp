#include "platform/desktop/wxicon.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

namespace {

TEST(ProgramIcon, TheWindowGetsTheDrawingAtTheSizesAWindowManagerAsksFor) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "ikon");
  setProgramIcon(*frame);
  const wxIconBundle& icons = frame->GetIcons();
  ASSERT_GE(icons.GetIconCount(), 4u);
  for (int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), size);
    // The drawing itself, not an empty square: the corner is clear and the
    // red button sits in the lower middle.
    const wxImage image = wxBitmap(icon).ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    const int x = size / 2, y = size * 34 / 48;
    EXPECT_GT(image.GetRed(x, y), 180);
    EXPECT_LT(image.GetGreen(x, y), 90);
    EXPECT_EQ(image.GetAlpha(x, y), 255);
  }
  frame->Destroy();
}

}  // namespace
