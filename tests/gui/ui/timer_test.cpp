// The timer component: it ticks while enabled, stops and restarts with its
// settings, hands errors of its handler to the error box, and a timer that
// is gone never ticks again.
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace gui {
namespace {

const char kLayout[] = R"(Form TimerForm
  ClientBounds = 20, 20, 120, 60
  Timer Timer1
    Interval = 20
    OnTimer = Ticked
  Timer Idle
    Interval = 20
    Enabled = false
    OnTimer = Ticked
)";

// Ticks land in a list outside the form, so they can be counted after it is gone.
class TimerForm : public ui::Form {
 public:
  explicit TimerForm(std::vector<std::string>& ticks) : ui::Form("TimerForm"), ticks_(ticks) {
    Field("Timer1", Timer1);
    Field("Idle", Idle);
    Handler("Ticked", &TimerForm::Ticked);
    CreateFromText(kLayout);
  }
  void Ticked(ui::Component& sender) {
    ticks_.push_back(sender.Name);
    if (onTick) onTick(static_cast<ui::Timer&>(sender));
  }
  ui::Timer *Timer1, *Idle;
  std::function<void(ui::Timer&)> onTick;

 private:
  std::vector<std::string>& ticks_;
};

// Runs the message loop for about that long.
void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (DWORD now = start; now - start < milliseconds; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - (now - start), QS_ALLINPUT);
    Pump();
  }
}

int CountOf(const std::vector<std::string>& ticks, const std::string& name) {
  int n = 0;
  for (const std::string& t : ticks) n += t == name;
  return n;
}

class TimerTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TimerForm>(ticks);
  }
  void TearDown() override {
    if (form) form->Destroy();
    form.reset();
    GuiTest::TearDown();
  }
  std::vector<std::string> ticks;
  std::unique_ptr<TimerForm> form;
};

TEST_F(TimerTest, TicksWhileEnabledWithAnInterval) {
  // The layout's settings: Timer1 runs from the start, Idle waits.
  EXPECT_EQ(form->Timer1->Interval(), 20u);
  EXPECT_TRUE(form->Timer1->Running());
  EXPECT_FALSE(form->Idle->Enabled());
  EXPECT_FALSE(form->Idle->Running());

  // Each step changes one setting; then the loop runs for a while.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool timer1Ticks, idleTicks;
  };
  const Step steps[] = {
      {"as loaded", [] {}, true, false},
      {"Timer1 disabled", [&] { form->Timer1->SetEnabled(false); }, false, false},
      {"Idle enabled", [&] { form->Idle->SetEnabled(true); }, false, true},
      {"Idle at interval 0", [&] { form->Idle->SetInterval(0); }, false, false},
      {"Idle at interval 30", [&] { form->Idle->SetInterval(30); }, false, true},
      {"Timer1 enabled again", [&] { form->Timer1->SetEnabled(true); }, true, true},
  };
  for (const Step& s : steps) {
    s.change();
    ticks.clear();
    PumpFor(250);
    // Wine's timers are coarse: a handful of ticks in 250 ms is all we ask.
    const int timer1 = CountOf(ticks, "Timer1"), idle = CountOf(ticks, "Idle");
    EXPECT_TRUE(s.timer1Ticks ? timer1 >= 3 : timer1 == 0) << s.what << ": Timer1 " << timer1;
    EXPECT_TRUE(s.idleTicks ? idle >= 3 : idle == 0) << s.what << ": Idle " << idle;
  }
  EXPECT_EQ(form->Idle->Interval(), 30u);
}

TEST_F(TimerTest, ANewIntervalCountsFromNow) {
  // A running timer takes a new interval at once, longer or shorter: the
  // count restarts, so the rest of the old interval does not matter.
  form->Timer1->SetInterval(5000);
  PumpFor(150);
  EXPECT_EQ(CountOf(ticks, "Timer1"), 0) << "still ticking at the old interval";
  form->Timer1->SetInterval(20);
  PumpFor(250);
  EXPECT_GE(CountOf(ticks, "Timer1"), 3) << "waiting for the old interval";
}

TEST_F(TimerTest, HandlerErrorsGoToTheErrorBoxAndTheTimerGoesOn) {
  Fakes().ExpectBoxes();
  form->onTick = [](ui::Timer&) { throw std::runtime_error("E/A-Fehler 5"); };
  PumpFor(250);
  ASSERT_GE(Fakes().errors.size(), 2u);
  for (const std::string& e : Fakes().errors) EXPECT_EQ(e, "E/A-Fehler 5.");
}

TEST_F(TimerTest, ErrorsWithoutAGermanTextOfTheirOwnGetOne) {
  // The library's English what() and a throw of no exception class at all
  // reach the German box in German.
  struct {
    const char* what;
    std::function<void()> fail;
    const char* shown;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
      {"no exception", [] { throw 42; }, "Unbekannter Fehler."},
  };
  for (const auto& c : cases) {
    Fakes().ExpectBoxes();
    Fakes().errors.clear();
    form->onTick = [&c](ui::Timer& t) {
      t.SetEnabled(false);
      c.fail();
    };
    form->Timer1->SetEnabled(true);
    PumpFor(150);
    ASSERT_EQ(Fakes().errors.size(), 1u) << c.what;
    EXPECT_EQ(Fakes().errors[0], c.shown) << c.what;
  }
}

TEST_F(TimerTest, AHandlerMayStopItsOwnTimer) {
  form->onTick = [](ui::Timer& t) { t.SetEnabled(false); };
  PumpFor(250);
  EXPECT_EQ(CountOf(ticks, "Timer1"), 1);
  EXPECT_FALSE(form->Timer1->Running());
}

TEST_F(TimerTest, AGoneTimerNeverTicks) {
  // Due ticks wait in the queue while the form goes away.
  form->Timer1->SetInterval(1);
  Sleep(30);
  form->Destroy();
  form.reset();
  ticks.clear();
  PumpFor(100);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace gui
