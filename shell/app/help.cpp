#include "shell/app/help.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <filesystem>
#include <memory>

#include "platform/platform.h"
#include "shell/core/resourcemodule.h"

namespace {

// The book is a zip archive; the viewer reads it through the file system's
// archive handler, and finds the project file inside it. (Handed the archive
// itself under its own name, the viewer would take the whole archive for a
// project file and show an empty book.)
wxString projectInBook(const std::string& book) {
  static bool handlerAdded = false;
  if (!handlerAdded) {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    handlerAdded = true;
  }
  wxFileSystem files;
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(book)));
  return files.FindFirst(url + "#zip:*.hhp", wxFILE);
}

void tell(const char* text) {
  cMessageRequest box;
  box.text = text;
  box.buttons = cMessageButtons::ok;
  box.icon = cMessageIcon::warning;
  platform().ui().messageBox(box);
}

}  // namespace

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
    // One book: its chapters stand at the top of the contents, not under the book.
    auto made = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE | wxHF_MERGE_BOOKS, parent);
    made->SetTitleFormat(wxString::FromUTF8("Zanbel hjælp - %s"));
    bool read = false;
    {
      // A damaged book is told below in Danish, not in the toolkit's log window.
      wxLogNull quiet;
      const wxString project = projectInBook(book);
      read = !project.empty() && made->AddBook(project, false);
    }
    if (!read) {
      tell("Hjælpefilen Zanbel.hlp kan ikke læses.\nDen er måske ødelagt. Prøv at installere Zanbel igen.");
      return;
    }
    help = made.release();
    if (parent)
      parent->Bind(wxEVT_DESTROY, [parent](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != parent) return;
        delete help;
        help = nullptr;
      });
  }
  if (help->GetFrame()) {
    help->DisplayContents();
    return;
  }
  // The viewer's own words (its tabs and buttons) come from the toolkit's
  // Danish catalogue while its window is made, as the print preview's do;
  // kept longer, the toolkit would put its stock words on our message boxes.
  const bool borrowWords = wxTranslations::Get() == nullptr;
  if (borrowWords) {
    auto* words = new wxTranslations;
    words->SetLanguage(wxLANGUAGE_DANISH);
    words->AddStdCatalog();
    wxTranslations::Set(words);
  }
  help->DisplayContents();
  if (borrowWords) wxTranslations::Set(nullptr);
  // Room for a page with its pictures beside the contents.
  if (wxFrame* frame = help->GetFrame()) {
    frame->SetSize(frame->FromDIP(wxSize(960, 720)));
    frame->CentreOnScreen();
  }
}
