#pragma once
// The application: creates the forms, runs the message loop, shows escaped
// errors, and destroys the forms in the reverse order of their creation.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Win.h"

namespace ui {

class Form;

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance() { return instance_; }

  // Creates a form; the first one created is the main form.
  template <typename T, typename... Args>
  T* CreateForm(T*& global, Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    global = form.get();
    forms_.push_back({std::move(form), &global, [&global] { global = nullptr; }, nullptr});
    return global;
  }
  // Keeps the form's place in the creation order (and so in the reverse
  // order of destruction), but makes it only once the shown main form has
  // painted and the loop is first idle, or earlier when Realize asks for it.
  template <typename T>
  void CreateFormLater(T*& global) {
    CreateFormLater(global, [] { return std::make_unique<T>(); });
  }
  // The same, with the form made by make (which returns a std::unique_ptr<T>).
  template <typename T, typename Make>
  void CreateFormLater(T*& global, Make make) {
    forms_.push_back({nullptr, &global, [&global] { global = nullptr; },
                      [&global, make]() mutable {
                        std::unique_ptr<T> form = make();
                        global = form.get();
                        return std::unique_ptr<Form>(std::move(form));
                      }});
  }
  // Makes a form put off by CreateFormLater now, if it is not made yet.
  template <typename T>
  T* Realize(T*& global) {
    Realize(static_cast<const void*>(&global));
    return global;
  }
  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().form.get(); }
  // Puts a shown main form that stays on top back above every window, on
  // the display too (a window shown after it may lie above it there).
  void KeepMainOnTop();

  // Shows the main form and runs until it is closed.
  void Run();
  // Ends the message loop (the main form's close does this).
  void Terminate();
  // Destroys every form, last created first. Run calls it at its end.
  void DestroyForms();
  // Windows ends the session: the boxes open now as Escape closes them
  // (SessionEscape), then the end that Run's end does, then the process
  // ends, as Windows would end it right after.
  [[noreturn]] void EndSession();

  // Keyboard handling that the loop does before dispatching: Tab between
  // controls, accelerator characters, a form's own keys. True if consumed.
  bool PreTranslate(MSG& msg);
  // Handles the messages waiting, then returns (tests use it); a WM_QUIT
  // among them is left for Run.
  void ProcessMessages();

  // The default error box: the message with a full stop added.
  static void HandleException(const std::exception& e);

  // Title of message and error boxes: the executable's name.
  static std::wstring Title();

 private:
  struct Owned {
    std::unique_ptr<Form> form;
    const void* global;                           // where the caller keeps the form: its key here
    std::function<void()> forget;                 // empties that place
    std::function<std::unique_ptr<Form>()> make;  // set while the form is put off
  };
  void Realize(const void* global);
  // PreTranslate's work, within the error barrier.
  bool PreTranslateKeys(const MSG& msg);
  // Makes the first form still put off; false when none is left.
  bool MakeNextPutOff();

  static Application* instance_;
  std::vector<Owned> forms_;
};

}  // namespace ui
