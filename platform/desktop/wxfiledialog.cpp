/*
 * Builds the toolkit's open and save chooser from a cFileDialogRequest. wildcardFor turns the
 * filters into the wx wildcard string, adding a letter-case-free form of each pattern with
 * anyCasePattern. After a save, showFileDialog adds the default extension with
 * withDefaultExtension and asks its own overwrite question about the completed name. If the user
 * says no, it shows the chooser again.
 */
#include "platform/desktop/wxfiledialog.h"

#include <wx/filedlg.h>

#include <sys/stat.h>

#include "platform/desktop/wxmessagebox.h"

// Only the bytes 'a' to 'z' and 'A' to 'Z' get a bracket pair; every other byte is copied as is,
// including each byte of a UTF-8 letter such as 'å'.
std::string anyCasePattern(const std::string& pattern) {
  std::string out;
  for (char c : pattern) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    if (!lower && !upper) {
      out += c;
      continue;
    }
    // The bracket always holds the lowercase letter first, whichever case the pattern used, so
    // "*.WGT" and "*.wgt" give the same result.
    const char small = lower ? c : static_cast<char>(c - 'A' + 'a');
    out += '[';
    out += small;
    out += static_cast<char>(small - 'a' + 'A');
    out += ']';
  }
  return out;
}

wxString wildcardFor(const std::vector<cFileFilter>& filters) {
  wxString wildcard;
  for (const cFileFilter& filter : filters) {
    wxString patterns;
    for (const std::string& p : filter.patterns) {
      if (!patterns.empty()) patterns += ';';
      patterns += wxString::FromUTF8(p);
      const std::string any = anyCasePattern(p);
      // A pattern with no ASCII letters, such as "*", is its own any-case form and is not
      // repeated.
      if (any != p) patterns += ';' + wxString::FromUTF8(any);
    }
    // A filter without patterns shows every file.
    if (patterns.empty()) patterns = "*";
    if (!wildcard.empty()) wildcard += '|';
    wildcard += wxString::FromUTF8(filter.description) + '|' + patterns;
  }
  return wildcard;
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The dot must lie after the last slash, so "/home/barn.d/robot" still gains ".wgt".
  const size_t dot = path.rfind('.');
  // A leading dot (".profile") makes a hidden name, not an extension.
  if (dot != std::string::npos && dot > nameStart) return path;
  return path + "." + extension;
}

namespace {

// Any failure of stat counts as no file, so an unreadable path is never asked about.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> showFileDialog(const cFileDialogRequest& request) {
  // Open accepts only existing files. The toolkit's own overwrite prompt is requested only when
  // the caller asked for one.
  long style = request.save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  if (request.save && request.askOverwrite) style |= wxFD_OVERWRITE_PROMPT;
  // An empty title falls back to "Gem som" for saving and "Åbn" for opening.
  const std::string title = !request.title.empty() ? request.title : request.save ? "Gem som" : "Åbn";
  wxFileDialog dialog(nullptr, wxString::FromUTF8(title), wxString::FromUTF8(request.initialFolder),
                      wxString::FromUTF8(request.initialName), wildcardFor(request.filters), style);
  // The loop runs again only when the user answers no to the overwrite question below; cancelling
  // the chooser ends it.
  for (;;) {
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const std::string chosen = dialog.GetPath().utf8_string();
    if (!request.save) return chosen;
    const std::string path = withDefaultExtension(chosen, request.defaultExtension);
    // The chooser asked about the name it was given, not about the one with
    // the extension added.
    if (path == chosen || !request.askOverwrite || !exists(path)) return path;
    cMessageRequest ask;
    ask.text = path.substr(path.rfind('/') + 1) + " findes allerede.\nVil du erstatte den?";
    ask.buttons = cMessageButtons::yesNo;
    ask.icon = cMessageIcon::warning;
    if (showMessageBox(ask) == cMessageResult::yes) return path;
    // The chooser comes back holding the completed name, so the user sees the file that was asked
    // about.
    dialog.SetPath(wxString::FromUTF8(path));
  }
}
