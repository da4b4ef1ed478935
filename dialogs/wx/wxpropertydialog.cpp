/*
 * Runs a property dialog for a gadget by linking a framework dialog (cDialog) to wx controls built
 * from a Windows-style dialog template. CPropertyDialog lets CTemplateDialog build the controls,
 * then wraps each control whose id is 1 to 0xFFFF in a cWxControlWindow kept in windows_. The
 * cDialog reads and writes text, checks, selections and list entries through these wrappers.
 * Control notifications pass from onControlCommand to dialog_->onCommand, and postCommand delays
 * one through CallAfter. Owner-drawn items ask the cDialog for a picture at every paint and
 * convert it to a bitmap.
 */
#include "dialogs/wx/wxpropertydialog.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "graphics/wingdib.h"
#include "platform/desktop/wxview.h"
#include "shell/core/resources.h"
#include "base/text.h"

namespace {

constexpr uint16_t kCreditsText = 10000;
constexpr uint16_t kAboutDialog = 100;
constexpr int kAboutTextItem = 101;

// One control of the dialog as the framework sees it.
class cWxControlWindow : public cControlWindow {
 public:
  // Holds references to the owner, the window and the template item, so all three must outlive the
  // wrapper. addStyle changes only the copy in style_, never the template.
  cWxControlWindow(CTemplateDialog& owner, wxWindow& window, const cDialogItemTemplate& item)
      : owner_(owner), window_(window), item_(item), style_(item.style) {}

  int id() const override { return static_cast<int>(item_.id); }
  std::string className() const override { return item_.className; }
  uint32_t style() const override { return style_; }
  void addStyle(uint32_t bits) override { style_ |= bits; }
  uint32_t helpId() const override { return item_.helpId; }

  // A pending text comes first, so between a refused edit and its restore the framework reads the
  // text it set. After that come edit fields, then the selected entry of a list, then any other
  // control's label.
  std::string text() const override {
    if (pending_) return *pending_;
    if (auto* t = dynamic_cast<wxTextCtrl*>(&window_)) return fromWx(t->GetValue());
    if (auto* c = dynamic_cast<wxItemContainerImmutable*>(&window_)) return fromWx(c->GetStringSelection());
    return fromWx(window_.GetLabel());
  }
  void setText(const std::string& text) override {
    if (auto* t = dynamic_cast<wxTextCtrl*>(&window_)) {
      if (owner_.reportingTextOf(id())) {
        // A change refused while GTK makes it: put the old text back right
        // after, with the cursor where it was before the refused typing.
        const long typed = t->GetLastPosition() - static_cast<long>(toWx(text).length());
        // Example: a field holding "12x" (3 characters) is set back to "12" (2), so typed is 1. An
        // insertion point of 3 gives a caret of 2, clamped to 0..2.
        const long caret = std::clamp(t->GetInsertionPoint() - typed, 0L, static_cast<long>(toWx(text).length()));
        pending_ = text;
        // If several refusals queue callbacks, the first puts back the latest pending text and the
        // rest find pending_ empty.
        owner_.CallAfter([this, t, caret] {
          if (!pending_) return;
          const std::string put = *pending_;
          pending_.reset();
          t->SetValue(toWx(put));
          t->SetInsertionPoint(caret);
        });
        return;
      }
      t->SetValue(toWx(text));  // reports the change, as an edit field does
      t->SetInsertionPointEnd();
    } else {
      window_.SetLabel(toWx(text));
      window_.Refresh();
    }
  }
  // Marks each row the field wrapped by itself with "\r\r\n" before its first character. Then any
  // bare "\n" becomes "\r\n", so "ab\ncd" comes back as "ab\r\ncd" while the soft-break marks keep
  // their form.
  std::string textWithSoftBreaks() const override {
    auto* t = dynamic_cast<wxTextCtrl*>(&window_);
    if (!t || !t->IsMultiLine()) return text();
    // Where a character starts a new row without a line break before it,
    // the field wrapped the line by itself.
    const wxString value = t->GetValue();
    wxString marked;
    int row = -1;
    for (size_t i = 0; i < value.length(); ++i) {
      // Characters the field cannot map to coordinates leave the current row as it was.
      const wxPoint at = t->PositionToCoords(static_cast<long>(i));
      if (at != wxDefaultPosition) {
        if (row >= 0 && at.y > row && i > 0 && value[i - 1] != '\n' && value[i] != '\n') marked += "\r\r\n";
        row = at.y;
      }
      marked += value[i];
    }
    std::string out = utf8ToCp1252(marked.ToStdString(wxConvUTF8));
    std::string withCrLf;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\n' && (i == 0 || out[i - 1] != '\r')) withCrLf += '\r';
      withCrLf += out[i];
    }
    return withCrLf;
  }

  bool isEnabled() const override { return window_.IsEnabled(); }
  void setEnabled(bool on) override { window_.Enable(on); }

  // Only check boxes and radio buttons report 1; every other control reads as 0.
  int check() const override {
    if (auto* c = dynamic_cast<wxCheckBox*>(&window_)) return c->GetValue() ? 1 : 0;
    if (auto* r = dynamic_cast<wxRadioButton*>(&window_)) return r->GetValue() ? 1 : 0;
    return 0;
  }
  // Clearing a radio button goes through uncheckRadio, which checks the group's hidden button,
  // because the toolkit has no direct way to uncheck one.
  void setCheck(int state) override {
    if (auto* c = dynamic_cast<wxCheckBox*>(&window_)) c->SetValue(state != 0);
    if (auto* r = dynamic_cast<wxRadioButton*>(&window_)) {
      if (state) r->SetValue(true);
      else owner_.uncheckRadio(r);
    }
  }

  int selection() const override {
    auto* c = dynamic_cast<wxItemContainerImmutable*>(&window_);
    return c ? c->GetSelection() : -1;
  }
  // An index outside 0..count-1, including -1, clears the selection.
  void setSelection(int index) override {
    if (auto* c = dynamic_cast<wxItemContainerImmutable*>(&window_))
      c->SetSelection(index >= 0 && index < static_cast<int>(c->GetCount()) ? index : wxNOT_FOUND);
  }
  int entryCount() const override {
    auto* c = dynamic_cast<wxItemContainerImmutable*>(&window_);
    return c ? static_cast<int>(c->GetCount()) : 0;
  }
  // Returns the index Append reports, or -1 for a control that holds no list.
  int addEntry(const std::string& text) override {
    auto* c = dynamic_cast<wxItemContainer*>(&window_);
    return c ? c->Append(toWx(text)) : -1;
  }

  // The owner records the target as well as focusing it, so run can give the focus back after the
  // dialog appears.
  void setFocus() override { owner_.focusOn(&window_); }
  void selectAllText() override {
    if (auto* t = dynamic_cast<wxTextCtrl*>(&window_)) t->SelectAll();
  }
  cSpriteSize clientSize() const override {
    const wxSize s = window_.GetClientSize();
    return {s.GetWidth(), s.GetHeight()};
  }
  void redraw() override { window_.Refresh(false); }

 private:
  CTemplateDialog& owner_;
  wxWindow& window_;
  const cDialogItemTemplate& item_;
  uint32_t style_;
  std::optional<std::string> pending_;  // a text to put back once GTK is done
};

// The surface through the program's colours into a bitmap.
wxBitmap bitmapOf(const CWinGDib& surface) {
  // Three bytes per pixel with no alpha, so each converted row is width*3 bytes long, which is the
  // layout of wxImage data.
  wxImage image(surface.width(), surface.height(), false);
  convertToRgb(surface.topRowAddress(), surface.rowStride(), surface.width(), surface.height(),
               surface.colourTable(), image.GetData(), surface.width() * 3, cRgbLayout{});
  return wxBitmap(image);
}

}  // namespace

// An owner-drawn button: the framework draws it, a click is a command.
class COwnerDrawnItem : public wxWindow {
 public:
  COwnerDrawnItem(CPropertyDialog& owner, int id, const wxRect& rect, bool tabStop, std::function<void()> click)
      : wxWindow(&owner, id, rect.GetPosition(), rect.GetSize(), wxFULL_REPAINT_ON_RESIZE),
        owner_(owner),
        click_(std::move(click)),
        tabStop_(tabStop) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &COwnerDrawnItem::onPaint, this);
    // Capturing the mouse makes the release arrive even outside the item; while the capture lasts,
    // pressed_ follows whether the pointer is inside.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      pressed_ = true;
      if (tabStop_) SetFocus();
      CaptureMouse();
      Refresh(false);
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      if (!HasCapture()) return;
      const bool inside = GetClientRect().Contains(e.GetPosition());
      if (inside != pressed_) {
        pressed_ = inside;
        Refresh(false);
      }
    });
    // A click counts only when the button is released inside the item.
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      if (!HasCapture()) return;
      ReleaseMouse();
      const bool clicked = pressed_;
      pressed_ = false;
      Refresh(false);
      if (clicked) click_();
    });
    // Losing the capture cancels the press without a click.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
      pressed_ = false;
      Refresh(false);
    });
    // Space clicks at once on key down; every other key is passed on for navigation.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_SPACE) click_();
      else e.Skip();
    });
  }

  bool AcceptsFocus() const override { return tabStop_; }

 private:
  // The framework draws the item again at every paint, with the current pressed state. If it
  // returns no picture, the item is filled with the parent's background.
  void onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const CWinGDib* picture = owner_.dialog().drawItem(GetId(), pressed_);
    if (!picture) {
      dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
      dc.Clear();
      return;
    }
    dc.DrawBitmap(bitmapOf(*picture), 0, 0);
  }

  CPropertyDialog& owner_;
  std::function<void()> click_;
  bool tabStop_;
  bool pressed_ = false;
};

CPropertyDialog::CPropertyDialog(wxWindow* parent, const cDialogTemplate& dialogTemplate, cGadget& gadget)
    : CTemplateDialog(parent, dialogTemplate),
      dialog_(std::make_unique<cDialog>(gadget, gadget.previewCallback)) {
  // Wrappers are made only for ids 1 to 0xFFFF that have a built control; other ids give item()
  // nullptr.
  buildControls();
  for (const cDialogItemTemplate& item : this->dialogTemplate().items) {
    if (item.id < 1 || item.id > 0xFFFF) continue;
    if (wxWindow* w = control(static_cast<int>(item.id)))
      windows_[static_cast<int>(item.id)] = std::make_unique<cWxControlWindow>(*this, *w, item);
  }
}

CPropertyDialog::~CPropertyDialog() = default;

// Groups radio buttons by a key taken from their caption and ignores the template's group number.
// Buttons that are interleaved in the template can therefore still form separate groups.
std::string CPropertyDialog::radioGroupKey(const cDialogItemTemplate& item, int) const {
  const std::string caption = utf8ToCp1252(item.text);
  return std::string(1, ::radioGroupKey(caption));
}

wxWindow* CPropertyDialog::makeOwnerDrawn(const cDialogItemTemplate& item, const wxRect& rect) {
  const int id = static_cast<int>(item.id);
  // A click is reported like a push button press: the item's id with notification 0.
  return new COwnerDrawnItem(*this, id, rect, (item.style & kWsTabStop) != 0,
                             [this, id] { onControlCommand(id, 0); });
}

int CPropertyDialog::run() {
  // initDialog runs before the focus target is read, so a focus request made while the dialog
  // initialises is the one applied.
  dialog_->initDialog(*this);
  // The toolkit gives the focus to a control of its choice when the dialog
  // appears; the framework's choice wins.
  wxWindow* focus = focusTarget();
  const bool selectAll = dynamic_cast<wxTextCtrl*>(focus) != nullptr;
  // Delayed until the modal loop has shown the dialog, after the toolkit's own focus choice.
  CallAfter([focus, selectAll] {
    if (!focus) return;
    focus->SetFocus();
    if (selectAll) static_cast<wxTextCtrl*>(focus)->SelectAll();
  });
  return ShowModal();
}

cControlWindow* CPropertyDialog::item(int id) {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

cWinRect CPropertyDialog::itemRect(int id) {
  const wxWindow* w = control(id);
  if (!w) return {};
  const wxRect r = w->GetRect();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void CPropertyDialog::postCommand(int command) {
  // Runs the command after the current event handler returns instead of inside it.
  CallAfter([this, command] { dialog_->onCommand(command, 0); });
}

void CPropertyDialog::endDialog(int result) {
  // Outside the modal loop, for example before ShowModal, only the return code is recorded.
  if (IsModal()) EndModal(result);
  else SetReturnCode(result);
}

void CPropertyDialog::onControlCommand(int id, int notification) {
  if (dialog_) dialog_->onCommand(id, notification);
}

// Returns nullopt when there is no own resource module or the template is not in it.
std::optional<cDialogTemplate> ownDialogTemplate(uint16_t id) {
  cResourceModule* own = resourceLibraries().own();
  if (!own) return std::nullopt;
  const auto bytes = own->find(kDialogResourceType, id);
  if (!bytes) return std::nullopt;
  return parseDialogTemplate(*bytes);
}

int runPropertyDialog(wxWindow* parent, cGadget& gadget) {
  // Returns 0 when the gadget's template is missing; otherwise it returns the code that ended the
  // modal dialog.
  const auto t = ownDialogTemplate(static_cast<uint16_t>(gadget.textNumber));
  if (!t) return 0;
  CPropertyDialog dialog(parent, *t, gadget);
  return dialog.run();
}

// The about box is a plain template dialog with no framework dialog behind it. The credits are
// read from resource type 1020 up to the first NUL or the end of the data. ChangeValue sends no
// text event, and the insertion point at 0 shows the start of the text.
void showAboutBox(wxWindow* parent) {
  const auto t = ownDialogTemplate(kAboutDialog);
  if (!t) return;
  CTemplateDialog about(parent, *t);
  about.buildControls();
  if (auto* text = dynamic_cast<wxTextCtrl*>(about.control(kAboutTextItem))) {
    std::string credits;
    if (cResourceModule* own = resourceLibraries().own())
      if (const auto bytes = own->find(1020, kCreditsText)) {
        const char* p = reinterpret_cast<const char*>(bytes->data());
        credits.assign(p, strnlen(p, bytes->size()));
      }
    text->ChangeValue(toWx(credits));
    text->SetInsertionPoint(0);
  }
  about.ShowModal();
}
