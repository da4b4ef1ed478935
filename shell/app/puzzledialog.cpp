/*
 * Shows the puzzle list from dialog template 10000 and turns the user's pick into a puzzle number.
 * The dialog fills its list from the choice's lines and enables the reset button as the choice
 * says. A double-click on a chosen line closes it as OK. Reset asks first, then resets the choice
 * and rewrites the lines in place.
 */
#include "shell/app/puzzledialog.h"

#include <wx/listbox.h>

#include <optional>

#include "dialogs/wx/wxpropertydialog.h"
#include "dialogs/wx/wxtemplatedialog.h"
#include "platform/platform.h"

namespace {

enum : int { kPuzzleDialog = 10000, kList = 107, kReset = 105, kOk = 1, kDoubleClick = 2 };

constexpr const char* kResetQuestion = "Vil du virkelig nulstille alle hovedbrud?\nDu kan ikke fortryde senere!\n";

class CPuzzleDialog : public CTemplateDialog {
 public:
  CPuzzleDialog(wxWindow* parent, const cDialogTemplate& t, cPuzzleChoice& choice)
      : CTemplateDialog(parent, t), choice_(choice) {
    buildControls();
    if (wxListBox* list = listBox()) {
      for (const std::string& line : choice_.lines()) list->Append(wxString::FromUTF8(line));
      // Selecting the first line up front lets Return take it with no click.
      if (list->GetCount() > 0) list->SetSelection(0);
      focusOn(list);
    }
    if (wxWindow* reset = control(kReset)) reset->Enable(choice_.resetEnabled());
  }

  // The chosen line, or -1.
  int selection() const {
    const wxListBox* list = listBox();
    return list ? list->GetSelection() : wxNOT_FOUND;
  }

 protected:
  void onControlCommand(int id, int notification) override {
    if (id == kList && notification == kDoubleClick) {
      // A double-click with no line chosen leaves the dialog open.
      if (selection() != wxNOT_FOUND) EndModal(kOk);
      return;
    }
    if (id == kReset) {
      askAndReset();
      return;
    }
    CTemplateDialog::onControlCommand(id, notification);
  }

 private:
  wxListBox* listBox() const { return dynamic_cast<wxListBox*>(control(kList)); }

  void askAndReset() {
    cMessageRequest box;
    box.text = kResetQuestion;
    box.buttons = cMessageButtons::okCancel;
    box.icon = cMessageIcon::question;
    if (platform().ui().messageBox(box) != cMessageResult::ok) return;
    choice_.reset();
    if (wxListBox* list = listBox()) {
      // The selection is kept so rewriting the lines doesn't lose the user's pick.
      const int selected = list->GetSelection();
      // Bounded by both counts so a list and a line set of different lengths never index past
      // either.
      for (unsigned i = 0; i < list->GetCount() && i < choice_.lines().size(); ++i)
        list->SetString(i, wxString::FromUTF8(choice_.lines()[i]));
      if (selected != wxNOT_FOUND) list->SetSelection(selected);
    }
    // Disabled after the reset, so a second press asks nothing.
    if (wxWindow* reset = control(kReset)) reset->Enable(false);
  }

  cPuzzleChoice& choice_;
};

}  // namespace

int CPuzzleDialogChooser::choose(cPuzzleChoice& choice) {
  const std::optional<cDialogTemplate> t = ownDialogTemplate(kPuzzleDialog);
  if (!t) return 0;
  CPuzzleDialog dialog(parent_, *t, choice);
  if (dialog.ShowModal() != kOk) return 0;
  const int line = dialog.selection();
  return line == wxNOT_FOUND ? 0 : line + 1;
}
