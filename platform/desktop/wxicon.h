// The program's icon (the drawing the menu entry shows) on a window.
#pragma once

class wxTopLevelWindow;

// Gives the window the icon at the sizes a window manager asks for.
void setProgramIcon(wxTopLevelWindow& window);
