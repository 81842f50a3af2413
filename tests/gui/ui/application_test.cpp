// The application's forms: a form put off until the first idle moment keeps
// its place in the order of destruction, and is made early when asked.
#include <algorithm>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace gui {
namespace {

std::vector<std::string> events;

// Forms of three kinds, each logging when it is made, painted and freed.
template <int N>
class TLogged : public ui::Form {
 public:
  TLogged() : ui::Form("TEST") {
    events.push_back("made " + std::to_string(N));
    OnDestroy = [](ui::Component&) { events.push_back("destroyed " + std::to_string(N)); };
    OnPaint = [](ui::Component&) {
      if (events.empty() || events.back() != "painted " + std::to_string(N))
        events.push_back("painted " + std::to_string(N));
    };
    CreateFromText("Form TLogged\n  ClientBounds = 10, 10, 120, 80\n");
  }
  ~TLogged() override { events.push_back("freed " + std::to_string(N)); }
};

// Ends the loop at a tick once the put-off form is made, or after about
// three seconds. A tick that is due keeps the loop from finding itself idle,
// so the first ones may come before that, while the first frame is slow.
void CALLBACK EndLoop(HWND, UINT, UINT_PTR id, DWORD) {
  static int ticks = 0;
  const bool made = std::find(events.begin(), events.end(), "made 1") != events.end();
  if (!made && ++ticks < 300) return;
  ticks = 0;
  KillTimer(nullptr, id);
  PostQuitMessage(0);
}

class ApplicationTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    events.clear();
  }
  ui::Application& app = *ui::Application::Instance();
  TLogged<0>* main = nullptr;
  TLogged<1>* later = nullptr;
  TLogged<2>* last = nullptr;
};

TEST_F(ApplicationTest, APutOffFormIsMadeAfterTheFirstFrameAndFreedInItsPlace) {
  app.CreateForm(main);
  app.CreateFormLater(later);
  app.CreateForm(last);
  EXPECT_EQ(later, nullptr);
  SetTimer(nullptr, 0, 10, &EndLoop);
  app.Run();
  // Every form's OnDestroy runs, last created first, before any is freed.
  const std::vector<std::string> expected = {"made 0",      "made 2",      "painted 0",   "made 1",
                                             "destroyed 2", "destroyed 1", "destroyed 0", "freed 2",
                                             "freed 1",     "freed 0"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(main, nullptr);
  EXPECT_EQ(later, nullptr);
  EXPECT_EQ(last, nullptr);
}

TEST_F(ApplicationTest, RealizeMakesAPutOffFormOnceAndOnlyWhenAsked) {
  app.CreateForm(main);
  app.CreateFormLater(later);
  app.CreateFormLater(last);
  TLogged<1>* made = app.Realize(later);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(made, later);
  EXPECT_EQ(app.Realize(later), made);
  app.DestroyForms();
  // The one never asked for is never made.
  const std::vector<std::string> expected = {"made 0",      "made 1",  "destroyed 1",
                                             "destroyed 0", "freed 1", "freed 0"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(later, nullptr);
  EXPECT_EQ(last, nullptr);
}

}  // namespace
}  // namespace gui
