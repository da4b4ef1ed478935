// The help book Zanbel.hlp beside the program, in the toolkit's HTML help viewer.
#pragma once

class wxWindow;

// While the book is missing: "Kan ikke finde hjælpefilen ..." with Retry and
// Cancel; Cancel gives up. Then the book opens at its contents.
void openHelp(wxWindow* parent);
