// The editor's own dialogs, from their templates: the start choice (10011),
// the save-time question (10010) and the fit dialog (10014).
#pragma once

#include "platform/userinterface.h"

class wxWindow;

// 1 "Ny opfindelse", 2 "Gemte opfindelser", 0 "Hovedbrud", 3 "Ud"; any other end gives 1.
int runStartDialog(wxWindow* parent);
// Ja, Nej or Annuller, and whether "Husk mit svar" was checked.
cMessageResult runGatherDialog(wxWindow* parent, bool& remember);
// Ja (sizeIndex the checked size, 0 to 4), Nej or Annuller; sizeIndex comes in preset.
cMessageResult runFitDialog(wxWindow* parent, int& sizeIndex);
