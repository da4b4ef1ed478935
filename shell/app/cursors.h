// The editor's cursors: one for each cursor kind 0-6 (0 arrow, 1 eraser,
// 2 over a pin, 3 cross hair, 4 hand, 5 over a wire, 6 over something that
// can be moved, also while dragging), made on first use from the editor's
// own cursor resources 5007 + kind (5000 + kind when that one is missing).
// The wait cursor is the toolkit's busy cursor, which the document shows
// during its long work.
#pragma once

class wxCursor;
class wxWindow;

// The cursor of the kind; the system's arrow when the kind has none.
const wxCursor& cursorOfKind(int kind);
// Shows the kind's cursor over the window.
void setCursorKind(wxWindow* window, int kind);
