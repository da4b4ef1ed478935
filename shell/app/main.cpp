// zanbel: the editor.
//
//   zanbel [FILE.wgt] [option words]
//                          the editor, with the invention FILE.wgt when it
//                          names one (handed to an editor that already runs)
//   zanbel --dialog CODE   opens the property dialog of a new gadget of the
//                          kind CODE ("AndG", "1ncr", ...) and prints its
//                          settings when the dialog closes: OK keeps what was
//                          set, Annuller what there was
//   zanbel --about         opens "Om Zanbel"
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/wx/wxpropertydialog.h"
#include "engine/factory.h"
#include "engine/kinds.h"
#include "gadgets/registry.h"
#include "graphics/wingdib.h"
#include "platform/desktop/wxapp.h"
#include "platform/desktop/wxstartup.h"
#include "shell/app/editorapp.h"
#include "shell/app/settingstext.h"
#include "shell/core/resourcemodule.h"
#include "shell/core/resources.h"

namespace {

// The editor's application: the resource libraries and the display are
// opened with it and given back when it ends.
class CZanbelApp : public CDesktopApp {
 public:
  bool OnInit() override {
    if (!CDesktopApp::OnInit()) return false;
    openResourceLibraries();
    display_ = std::make_unique<CWinGInfo>();
    return true;
  }
  int OnExit() override {
    cGadget::releaseSharedPictures();
    display_.reset();
    resourceLibraries().release();
    return CDesktopApp::OnExit();
  }

 private:
  std::unique_ptr<CWinGInfo> display_;
};

int usage() {
  std::fputs("brug: zanbel [OPFINDELSE.wgt]\n"
             "      zanbel --dialog KODE   (egenskaber for en ny del, fx zanbel --dialog AndG)\n"
             "      zanbel --about         (Om Zanbel)\n",
             stderr);
  return 2;
}

// The dialog of a new gadget; its settings afterwards on standard output.
int showDialog(const std::string& code) {
  const cKindInfo* kind = code.size() == 4 ? kindByCode(makeTypeCode(code)) : nullptr;
  if (!kind) {
    std::fprintf(stderr, "zanbel: der findes ingen del med koden \"%s\"\n", code.c_str());
    return 1;
  }
  installGadgetKinds();
  std::unique_ptr<cGadget> gadget = mNewGadget(nullptr, kind->typeCode, cPoint(240, 320), {}, false);
  if (!gadget) {
    std::fprintf(stderr, "zanbel: delen %s (%s) kan ikke laves endnu\n", code.c_str(), kind->name);
    return 1;
  }
  const int result = runPropertyDialog(nullptr, *gadget);
  if (result == 0) {
    std::fprintf(stderr, "zanbel: der er ingen dialog til %s (%s)\n", code.c_str(), kind->name);
    return 1;
  }
  std::printf("resultat %s\n%s", result == 1 ? "OK" : "Annuller", settingsText(*gadget).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dialogCode;
  bool about = false;
  if (argc == 3 && std::strcmp(argv[1], "--dialog") == 0) dialogCode = argv[2];
  else if (argc == 2 && std::strcmp(argv[1], "--about") == 0) about = true;
  else if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0) return usage();
  else return runEditor(argc, argv);

  return runDesktopProgram(new CZanbelApp, argv[0], "zanbel: kan ikke åbne et vindue (ingen skærm)\n", [&] {
    if (about) {
      showAboutBox(nullptr);
      return 0;
    }
    return showDialog(dialogCode);
  });
}
