#include "shell/app/help.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>

#include <filesystem>
#include <memory>

#include "platform/platform.h"
#include "shell/core/resourcemodule.h"

void openHelp(wxWindow* parent) {
  const std::string book = folderOf(runningProgramPath()) + "/Zanbel.hlp";
  std::error_code error;
  while (!std::filesystem::is_regular_file(book, error)) {
    cMessageRequest box;
    box.text = "Kan ikke finde hjælpefilen\nGem filen under navnet Zanbel.hlp i samme bibliotek som Zanbel ";
    box.buttons = cMessageButtons::retryCancel;
    box.icon = cMessageIcon::warning;
    if (platform().ui().messageBox(box) != cMessageResult::retry) return;
  }
  // One viewer while the parent lives; it opens its own window.
  static wxHtmlHelpController* help = nullptr;
  if (!help) {
    auto made = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, parent);
    if (!made->AddBook(wxFileName(wxString::FromUTF8(book)))) return;
    help = made.release();
    if (parent)
      parent->Bind(wxEVT_DESTROY, [parent](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != parent) return;
        delete help;
        help = nullptr;
      });
  }
  help->DisplayContents();
}
