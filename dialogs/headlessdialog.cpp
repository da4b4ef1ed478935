/*
 * Runs dialogs with no windows: the host builds one control per template item, with its text
 * converted to the 8-bit encoding and its rectangle in pixels. open() lets the dialog initialise
 * against the host and then delivers posted commands in order. The scripted actions click, type,
 * choose and focusCombo change a control's state first and then report it through notify, which
 * passes it to the dialog's onCommand.
 */
#include "dialogs/headlessdialog.h"

#include "base/text.h"

namespace {

// Only edit fields with this style bit get soft line breaks.
constexpr uint32_t kEsMultiLine = 0x0004;


}  // namespace

cHeadlessControl::cHeadlessControl(cHeadlessDialogHost& host, const cDialogItemTemplate& item,
                                   const cWinRect& rect)
    : host_(host),
      id_(static_cast<int>(item.id)),
      className_(item.className),
      style_(item.style),
      helpId_(item.helpId),
      rect_(rect),
      text_(utf8ToCp1252(item.text)),
      enabled_((item.style & kWsDisabled) == 0) {}

// An edit field reports a change even when the text is the same; other controls change silently.
void cHeadlessControl::setText(const std::string& text) {
  text_ = text;
  if (isWindowClass(className_, "Edit")) host_.notify(id_, kNotifyEditChanged);
}

// With wrapColumn 3, "abcdef" becomes "abc\r\r\ndef": when "d" arrives the column has reached 3,
// so the break goes in before it. A break is only added before a further character, so text that
// exactly fills its last line has none, and a real line break starts the count again.
std::string cHeadlessControl::textWithSoftBreaks() const {
  if (!(style_ & kEsMultiLine) || wrapColumn_ <= 0) return text_;
  std::string out;
  int column = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '\r' || c == '\n') {
      column = 0;
    } else if (column == wrapColumn_) {
      out += "\r\r\n";
      column = 0;
    }
    out += c;
    if (c != '\r' && c != '\n') ++column;
  }
  return out;
}

// An index outside the entries clears the selection to -1.
void cHeadlessControl::setSelection(int index) {
  selection_ = index >= 0 && index < entryCount() ? index : -1;
}

// A negative limit means no limit; at the limit nothing is added and -1 comes back, otherwise the
// index of the new entry.
int cHeadlessControl::addEntry(const std::string& text) {
  if (entryLimit_ >= 0 && entryCount() >= entryLimit_) return -1;
  entries_.push_back(text);
  return entryCount() - 1;
}

void cHeadlessControl::setFocus() { host_.setFocusTo(id_); }

cSpriteSize cHeadlessControl::clientSize() const {
  return {rect_.right - rect_.left, rect_.bottom - rect_.top};
}

// Controls are keyed by id, so a later item replaces an earlier one with the same id; items with
// id 0xFFFFFFFF all map to -1 and only the last is kept.
cHeadlessDialogHost::cHeadlessDialogHost(const cDialogTemplate& dialogTemplate, cDialogBaseUnits base)
    : template_(dialogTemplate) {
  for (const cDialogItemTemplate& item : template_.items)
    controls_[static_cast<int>(item.id)] =
        std::make_unique<cHeadlessControl>(*this, item, itemPixelRect(item, base));
}

// The dialog is known before initDialog, so notifications raised during it already reach the
// dialog; with deliver false a test can look at the dialog before posted commands run.
void cHeadlessDialogHost::open(cDialog& dialog, bool deliver) {
  dialog_ = &dialog;
  dialog.initDialog(*this);
  if (deliver) deliverPosted();
}

// Each command is removed before it is handled, and the loop checks again, so commands posted
// while delivering also run and none runs twice.
void cHeadlessDialogHost::deliverPosted() {
  while (!posted_.empty()) {
    const int command = posted_.front();
    posted_.pop_front();
    if (dialog_) dialog_->onCommand(command, 0);
  }
}

cControlWindow* cHeadlessDialogHost::item(int id) {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second.get();
}

cWinRect cHeadlessDialogHost::itemRect(int id) {
  const auto it = controls_.find(id);
  return it == controls_.end() ? cWinRect{} : it->second->rect();
}

void cHeadlessDialogHost::notify(int id, int notification) {
  if (dialog_) dialog_->onCommand(id, notification);
}

// An unknown or disabled control gets no state change and sends no notification. For buttons,
// style 3 flips the check and style 9 sets it, before the dialog hears of the click, so it reads
// the new state.
void cHeadlessDialogHost::click(int id) {
  cHeadlessControl* c = control(id);
  if (!c || !c->isEnabled()) return;
  if (isWindowClass(c->className(), "Button")) {
    switch (c->style() & 0xF) {
      case 3: c->setCheck(c->check() ? 0 : 1); break;  // auto check box
      case 9: c->setCheck(1); break;                  // auto radio button
      default: break;
    }
  }
  notify(id, kNotifyClicked);
}

// Focus moves before the text is set, so the edit-changed notification arrives with the field
// focused.
void cHeadlessDialogHost::type(int id, const std::string& text) {
  if (cHeadlessControl* c = control(id)) {
    focus_ = id;
    c->setText(text);
  }
}

// The notification goes out even when the index was out of range and the selection became -1.
void cHeadlessDialogHost::choose(int id, int index) {
  if (cHeadlessControl* c = control(id)) {
    c->setSelection(index);
    notify(id, 1);  // the selection changed
  }
}

// Focus is set and the dialog told even when no control has this id.
void cHeadlessDialogHost::focusCombo(int id) {
  focus_ = id;
  notify(id, kNotifyComboFocus);
}
