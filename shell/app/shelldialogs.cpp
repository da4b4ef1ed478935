/*
 * Runs the editor's three template dialogs. Each template is looked up by id, and a CShellDialog
 * is built from it. Listed buttons close that dialog, with their own id as the ShowModal result.
 * The start dialog maps its button ids 101 to 104 onto the values 1, 2, 0 and 3. The gather and
 * fit dialogs end on the codes 6, 7 and 2, which answerOf turns into yes, no or cancel.
 */
#include "shell/app/shelldialogs.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <initializer_list>
#include <optional>

#include "dialogs/wx/wxpropertydialog.h"
#include "dialogs/wx/wxtemplatedialog.h"

namespace {

enum : uint16_t { kGatherDialog = 10010, kStartDialog = 10011, kFitDialog = 10014 };
enum : int { kYes = 6, kNo = 7, kCancel = 2 };

// A dialog whose listed buttons end it with their own id.
class CShellDialog : public CTemplateDialog {
 public:
  CShellDialog(wxWindow* parent, const cDialogTemplate& t, std::initializer_list<int> ends)
      : CTemplateDialog(parent, t), ends_(ends) {
    // The controls are built in the constructor, so control() can find them before ShowModal;
    // runFitDialog relies on this to preset a radio button.
    buildControls();
  }

 protected:
  // Only ids in ends_ finish the modal loop; every other command goes to the template dialog's own
  // handling.
  void onControlCommand(int id, int notification) override {
    for (int end : ends_)
      if (id == end) {
        EndModal(id);
        return;
      }
    CTemplateDialog::onControlCommand(id, notification);
  }

 private:
  std::vector<int> ends_;
};

cMessageResult answerOf(int code) {
  switch (code) {
    case kYes: return cMessageResult::yes;
    case kNo: return cMessageResult::no;
    // Any code other than 6 or 7, including a dialog closed without a listed button, counts as
    // cancel.
    default: return cMessageResult::cancel;
  }
}

}  // namespace

int runStartDialog(wxWindow* parent) {
  const std::optional<cDialogTemplate> t = ownDialogTemplate(kStartDialog);
  // Without the template the result is 1, the same as an unlisted end.
  if (!t) return 1;
  CShellDialog dialog(parent, *t, {101, 102, 103, 104});
  switch (dialog.ShowModal()) {
    case 102: return 2;
    case 103: return 0;
    case 104: return 3;
    default: return 1;
  }
}

cMessageResult runGatherDialog(wxWindow* parent, bool& remember) {
  // remember is cleared first, so it stays false when the template is missing and no dialog runs.
  remember = false;
  const std::optional<cDialogTemplate> t = ownDialogTemplate(kGatherDialog);
  if (!t) return cMessageResult::no;
  CShellDialog dialog(parent, *t, {kYes, kNo, kCancel});
  const int code = dialog.ShowModal();
  // The checkbox is read after ShowModal has returned, while the dialog object is still in scope.
  if (auto* box = dynamic_cast<wxCheckBox*>(dialog.control(103))) remember = box->GetValue();
  return answerOf(code);
}

cMessageResult runFitDialog(wxWindow* parent, int& sizeIndex) {
  const std::optional<cDialogTemplate> t = ownDialogTemplate(kFitDialog);
  if (!t) return cMessageResult::no;
  CShellDialog dialog(parent, *t, {kYes, kNo, kCancel});
  // The preset index picks the control: sizeIndex 2 checks control 103. If that id is not a radio
  // button, nothing is preset.
  if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.control(101 + sizeIndex))) radio->SetValue(true);
  const int code = dialog.ShowModal();
  // Radios 101 to 105 are scanned after the dialog ends, whatever the answer was. The checked one
  // sets sizeIndex, and if none is checked the preset index is kept.
  for (int i = 0; i < 5; ++i)
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.control(101 + i)); radio && radio->GetValue()) sizeIndex = i;
  return answerOf(code);
}
