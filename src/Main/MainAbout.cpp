// Showing the About window from the main window.
#include <memory>

#include "About/About.h"
#include "Main/MainForm.h"
#include "core/Finally.h"

namespace {

// Frees a form as the program does: its destruction handler first.
struct DestroyForm {
  void operator()(ui::Form* form) const {
    form->Destroy();
    delete form;
  }
};

}  // namespace

void TForm1::btnAboutClick(ui::Component&) {
  // A new window for each showing, owned by this one so it stays above it.
  std::unique_ptr<TForm2, DestroyForm> about(new TForm2(Handle()));
  Form2 = about.get();
  ui::Finally forget([] { Form2 = nullptr; });
  about->ShowModal();  // its result is not looked at
}
