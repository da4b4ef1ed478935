// Making the editor's tray window (shell/app/traywnd.h) without seeing its
// insides: the window is made, given to the view as its tray, and returned
// for the frame's tray slot.
#pragma once

class CZanbelView;
class wxWindow;

wxWindow* createTrayWindow(wxWindow* parent, CZanbelView& view);
