/*
 * Gives a top-level window the program's icon, rendered from the built-in SVG at several square
 * sizes and collected into one icon bundle. Sizes that fail to render are left out, and the window
 * keeps its icons when none render.
 */
#include "platform/desktop/wxicon.h"

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>
#include <wx/toplevel.h>

#include "zanbel_icon_svg.h"

void setProgramIcon(wxTopLevelWindow& window) {
  // 48 x 48 is only the drawing's default size; each bitmap below is rendered at its own size.
  const wxBitmapBundle drawing = wxBitmapBundle::FromSVG(kZanbelIconSvg, wxSize(48, 48));
  if (!drawing.IsOk()) return;
  wxIconBundle icons;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const wxBitmap bitmap = drawing.GetBitmap(wxSize(size, size));
    if (!bitmap.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  // An empty bundle would clear the window's icons, so it is never set.
  if (!icons.IsEmpty()) window.SetIcons(icons);
}
