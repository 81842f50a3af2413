// The About window: its layout on screen, the frames of the sweep as the
// image shows them, what closes it during its modal showing and what does
// not, and the main window's About button.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "About/About.h"
#include "About/core/AboutAnimation.h"
#include "GuiTest.h"
#include "MainFixture.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"

namespace gui {
namespace {

// ---- Helpers --------------------------------------------------------------

using AboutPtr = std::unique_ptr<TForm2, DestroyForm>;

// The About window from another layout text, for other image sizes.
class ResizedAbout : public TForm2 {
 public:
  explicit ResizedAbout(const std::string& layoutText) : TForm2(nullptr, layoutText) {}
};

std::string AboutLayoutText() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(module, L"ABOUT", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) return {};
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, res)));
  return std::string(bytes, SizeofResource(module, res));
}

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// What a window shows on screen, read back in one go after it has painted.
class ScreenCopy {
 public:
  // The part of hwnd's client area that starts at from.
  ScreenCopy(HWND hwnd, int width, int height, POINT from = {0, 0}) : bitmap_(width, height) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    ui::WindowDc dc(hwnd);
    BitBlt(bitmap_.Dc(), 0, 0, width, height, dc.get(), from.x, from.y, SRCCOPY);
  }
  TColor At(int x, int y) const { return bitmap_.Pixel(x, y); }
  int Count(const RECT& r, TColor color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == color;
    return n;
  }

 private:
  ui::Bitmap bitmap_;
};

// Which counter feeds red, green and blue in each phase: Column, Row or Tick.
const char* const kMapping[6] = {"CRT", "RCT", "CTR", "RTC", "TCR", "TRC"};

TColor ExpectedPixel(int phase, int x, int y, int tick) {
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const char feed = kMapping[phase][i];
    v[i] = (feed == 'C' ? x : feed == 'R' ? y : tick) & 0xFF;
  }
  return RGB(v[0], v[1], v[2]);
}

// Runs a modal showing and, from inside its message loop, `poll` every
// 10 ms until it returns true. Thread timers come after the messages
// posted before them, so a poll sees what those messages did. When the
// window is still open after a few seconds, the poll closes it (which
// ends the showing with mrCancel) and the test fails; a loop that stops
// pumping altogether ends the whole run.
class ModalScript {
 public:
  ModalScript(std::function<bool()> poll, std::function<HWND()> window)
      : poll_(std::move(poll)), window_(std::move(window)) {}

  void Run(const std::function<void()>& showModal) {
    current_ = this;
    deadline_ = GetTickCount() + kTimeoutMs;
    const UINT_PTR id = SetTimer(nullptr, 0, 10, &ModalScript::Tick);
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(m);
      if (!cv.wait_for(lock, std::chrono::milliseconds(kTimeoutMs + 5000),
                       [&] { return finished; })) {
        std::fprintf(stderr, "the modal showing hangs without pumping messages\n");
        std::abort();
      }
    });
    showModal();
    {
      std::lock_guard<std::mutex> lock(m);
      finished = true;
    }
    cv.notify_one();
    watchdog.join();
    KillTimer(nullptr, id);
    current_ = nullptr;
    EXPECT_TRUE(done_) << "the script did not reach its end";
    EXPECT_FALSE(timedOut_) << "the window did not close in time";
  }

 private:
  static constexpr DWORD kTimeoutMs = 4000;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalScript* self = current_;
    if (!self || self->closing_) return;
    if (!self->done_) self->done_ = self->poll_();
    if (GetTickCount() - self->deadline_ < 0x80000000u) {
      self->timedOut_ = self->closing_ = true;
      if (HWND w = self->window_()) PostMessageW(w, WM_CLOSE, 0, 0);
    }
  }

  static inline ModalScript* current_ = nullptr;
  std::function<bool()> poll_;
  std::function<HWND()> window_;
  DWORD deadline_ = 0;
  bool done_ = false, timedOut_ = false, closing_ = false;
};

// Keyboard state as GetKeyState reports it, for keys posted with modifiers.
void HoldModifiers(bool shift, bool ctrl, bool alt) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const auto set = [&](int vk, bool down) { keys[vk] = down ? 0x80 : 0; };
  set(VK_SHIFT, shift), set(VK_LSHIFT, shift);
  set(VK_CONTROL, ctrl), set(VK_LCONTROL, ctrl);
  set(VK_MENU, alt), set(VK_LMENU, alt);
  SetKeyboardState(keys);
}

void PostKey(HWND hwnd, UINT vk, bool alt) {
  const LPARAM lp = 1 | (LPARAM(MapVirtualKeyW(vk, 0)) << 16) | (alt ? LPARAM(1) << 29 : 0);
  PostMessageW(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lp);
  PostMessageW(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, vk, lp | (LPARAM(3) << 30));
}

void PostClick(HWND hwnd, POINT pt) {
  const LPARAM lp = MAKELPARAM(pt.x, pt.y);
  PostMessageW(hwnd, WM_MOUSEMOVE, 0, lp);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  PostMessageW(hwnd, WM_LBUTTONUP, 0, lp);
}

// Runs the message loop for about that long.
void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (DWORD now = start; now - start < milliseconds; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - (now - start), QS_ALLINPUT);
    Pump();
  }
}

// ---- Fixture --------------------------------------------------------------

// The animation state as at program start, and a fresh About window.
class AboutWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    about::Phase = 0;
    about::Tick = 0;
    about::ColumnCounter = about::RowCounter = 0;
  }
  void TearDown() override {
    HoldModifiers(false, false, false);
    form.reset();
    Pump();
    GuiTest::TearDown();
  }
  // Nothing is dispatched here, so the timer has not stepped yet.
  void Create() { form.reset(new TForm2()); }
  // Shown without its modal loop, the animation left to the test's own calls.
  void ShowStill() {
    Create();
    form->Timer1->SetEnabled(false);
    form->Show();
    Pump();
  }
  // Panel1's part of the window it is drawn in, read from the screen.
  ScreenCopy PanelOnScreen() const {
    return ScreenCopy(SurfaceOf(*form->Panel1), form->Panel1->Width(), form->Panel1->Height(),
                      OriginOf(*form->Panel1));
  }
  POINT ImageCenter() const { return CenterOf(*form->imageRGB); }

  AboutPtr form;
};

// ---- Layout ---------------------------------------------------------------

TEST_F(AboutWindowTest, BorderlessBlackWindowWithTheImageInAFrame) {
  Create();
  // Created: the timer steps every 50 ms, the frame has the image's size.
  EXPECT_EQ(form->Timer1->Interval(), 50u);
  EXPECT_TRUE(form->Timer1->Running());
  ASSERT_NE(form->FrameBitmap(), nullptr);
  EXPECT_EQ(form->FrameBitmap()->Width(), 257);
  EXPECT_EQ(form->FrameBitmap()->Height(), 257);
  form->Timer1->SetEnabled(false);
  form->Show();
  Pump();
  const HWND hwnd = form->Handle();
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER));
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 275);
  EXPECT_EQ(client.bottom, 431);
  const RECT outer = form->WindowRect();
  EXPECT_EQ(outer.left, 365);
  EXPECT_EQ(outer.top, 192);
  EXPECT_EQ(outer.right - outer.left, 275);  // no frame around the client area

  const RECT panel = form->Panel1->BoundsRect();
  EXPECT_EQ(panel.left, 8);
  EXPECT_EQ(panel.top, 52);
  EXPECT_EQ(form->Panel1->Width(), 261);
  const RECT image = form->imageRGB->BoundsRect();
  EXPECT_EQ(image.left, 2);
  EXPECT_EQ(image.top, 2);
  EXPECT_EQ(form->imageRGB->Width(), 257);
  EXPECT_EQ(form->imageRGB->Height(), 257);

  // Before the first step the image shows nothing, so the black panel shows.
  EXPECT_EQ(form->imageRGB->Picture(), nullptr);
  const ScreenCopy shown = PanelOnScreen();
  EXPECT_EQ(shown.Count({0, 0, 261, 261}, clBlack), 261 * 261);
}

TEST_F(AboutWindowTest, TextLinesTakeTheirWidthAndAreCentered) {
  Create();
  for (ui::Label* label : {form->Label4, form->Label5, form->Label6}) {
    ui::WindowDc screen(nullptr);
    ui::Selected font(screen.get(), label->FontHandle());
    const std::wstring text = ui::Widen(label->Caption());
    SIZE extent{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    EXPECT_EQ(label->Width(), extent.cx) << label->Name;
    EXPECT_EQ(label->Height(), extent.cy) << label->Name;
    const int middle = (label->BoundsRect().left + label->BoundsRect().right) / 2;
    EXPECT_NEAR(middle, 144, 3) << label->Name << " at " << label->Left() << ", " << label->Width()
                                << " wide";
  }
  // The logo and the notice keep their given sizes.
  struct Fixed {
    ui::Label* label;
    int width, height;
  };
  for (const Fixed& f : {Fixed{form->Label1, 86, 38}, Fixed{form->Label7, 78, 38},
                         Fixed{form->Label3, 122, 37}, Fixed{form->Label10, 253, 45}}) {
    EXPECT_EQ(f.label->Width(), f.width) << f.label->Name;
    EXPECT_EQ(f.label->Height(), f.height) << f.label->Name;
  }
}

TEST_F(AboutWindowTest, TransparentLabelsInTheirColorsColoredWordsOverTheirShadows) {
  ShowStill();
  const RECT client{0, 0, 275, 431};
  const ScreenCopy shown(form->Handle(), 275, 431);
  struct Ink {
    ui::Label* label;
    TColor color;
  };
  const TColor gray = RGB(128, 128, 128), white = RGB(255, 255, 255);
  for (const Ink& ink :
       {Ink{form->Label1, RGB(255, 0, 0)}, Ink{form->Label2, RGB(0, 128, 0)},
        Ink{form->Label3, RGB(0, 0, 255)}, Ink{form->Label4, white}, Ink{form->Label5, white},
        Ink{form->Label6, white}, Ink{form->Label10, white}}) {
    const RECT& r = ink.label->BoundsRect();
    EXPECT_GT(shown.Count(r, ink.color), 10) << ink.label->Name << " shows no letters";
    EXPECT_GT(shown.Count(r, clBlack), 10) << ink.label->Name << " is not transparent";
  }
  // The shadows show below the words...
  EXPECT_GT(shown.Count(form->Label7->BoundsRect(), gray), 10);
  EXPECT_GT(shown.Count(form->Label9->BoundsRect(), gray), 10);
  // ...and beneath them: without the red word, gray shows where it was.
  std::vector<POINT> red;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 275; ++x)
      if (shown.At(x, y) == RGB(255, 0, 0)) red.push_back({x, y});
  form->Label1->SetVisible(false);
  const ScreenCopy without(form->Handle(), 275, 431);
  const int grayWhereRed = static_cast<int>(
      std::count_if(red.begin(), red.end(), [&](POINT p) { return without.At(p.x, p.y) == gray; }));
  EXPECT_GT(grayWhereRed, 10);
  EXPECT_EQ(shown.Count(client, RGB(255, 0, 0)), static_cast<int>(red.size()))
      << "red outside the logo";
}

// ---- The sweep ------------------------------------------------------------

TEST_F(AboutWindowTest, EachStepShowsItsPlaneInTheImage) {
  ShowStill();
  const RECT image = form->imageRGB->BoundsRect();
  for (int phase = 0; phase < 6; ++phase) {
    for (const int tick : {0, 131, 255}) {
      about::Phase = static_cast<uint8_t>(phase);
      about::Tick = tick;
      form->Timer1Timer(*form->Timer1);
      ASSERT_NE(form->imageRGB->Picture(), nullptr);
      EXPECT_NE(form->imageRGB->Picture(), form->FrameBitmap()) << "the image needs a copy";
      const ScreenCopy shown = PanelOnScreen();
      int wrong = 0;
      for (int y = 0; y < 257; ++y) {
        for (int x = 0; x < 257; ++x) {
          const TColor want = ExpectedPixel(phase, x, y, tick);
          const TColor got = shown.At(image.left + x, image.top + y);
          if (got != want && ++wrong <= 3)
            ADD_FAILURE() << "phase " << phase << ", Tick " << tick << ", pixel (" << x << ", " << y
                          << "): " << std::hex << got << " instead of " << want;
        }
      }
      EXPECT_EQ(wrong, 0) << "phase " << phase << ", Tick " << tick;
      // Column and row 256 repeat column and row 0.
      for (int i = 0; i < 257; i += 16) {
        EXPECT_EQ(shown.At(image.left + 256, image.top + i), shown.At(image.left, image.top + i));
        EXPECT_EQ(shown.At(image.left + i, image.top + 256), shown.At(image.left + i, image.top));
      }
      // The 2-pixel black frame around the picture.
      const RECT frameParts[] = {
          {0, 0, 261, 2}, {0, 259, 261, 261}, {0, 0, 2, 261}, {259, 0, 261, 261}};
      for (const RECT& part : frameParts)
        EXPECT_EQ(shown.Count(part, clBlack), (part.right - part.left) * (part.bottom - part.top));
    }
  }
}

TEST_F(AboutWindowTest, TheEmptyStepKeepsTheLastFrame) {
  ShowStill();
  about::Phase = 5;
  about::Tick = 255;
  form->Timer1Timer(*form->Timer1);  // the last frame of phase 5
  const ui::Bitmap* last = form->imageRGB->Picture();
  ASSERT_NE(last, nullptr);
  const TColor before = PanelOnScreen().At(2 + 10, 2 + 20);
  EXPECT_EQ(before, ExpectedPixel(5, 10, 20, 255));
  form->Timer1Timer(*form->Timer1);  // phase 6: draws nothing
  EXPECT_EQ(int(about::Phase), 6);
  EXPECT_EQ(form->imageRGB->Picture(), last);
  EXPECT_EQ(PanelOnScreen().At(2 + 10, 2 + 20), before);
  form->Timer1Timer(*form->Timer1);  // phase 0 again, at Tick 1
  EXPECT_EQ(PanelOnScreen().At(2 + 10, 2 + 20), ExpectedPixel(0, 10, 20, 1));
}

TEST_F(AboutWindowTest, AnImageOfAnotherSizeGetsAFrameOfThatSize) {
  // As a scaled layout would give: the plane still starts at 0 in the top left
  // and steps by 1 per pixel, wrapping after 255.
  std::string text = AboutLayoutText();
  ASSERT_FALSE(text.empty());
  ReplaceOnce(text, "ClientBounds = 365, 192, 275, 431", "ClientBounds = 365, 192, 340, 431");
  ReplaceOnce(text, "Bounds = 8, 52, 261, 261", "Bounds = 8, 52, 304, 304");
  form.reset(new ResizedAbout(text));
  form->Timer1->SetEnabled(false);
  form->Show();
  Pump();
  ASSERT_EQ(form->imageRGB->Width(), 300);
  ASSERT_NE(form->FrameBitmap(), nullptr);
  EXPECT_EQ(form->FrameBitmap()->Width(), 300);
  EXPECT_EQ(form->FrameBitmap()->Height(), 300);
  about::Tick = 200;
  about::Phase = 3;
  form->Timer1Timer(*form->Timer1);
  const ScreenCopy shown = PanelOnScreen();
  for (const POINT p : {POINT{0, 0}, POINT{255, 0}, POINT{256, 3}, POINT{299, 299}, POINT{17, 270},
                        POINT{280, 256}}) {
    EXPECT_EQ(shown.At(2 + p.x, 2 + p.y), ExpectedPixel(3, p.x, p.y, 200))
        << "pixel (" << p.x << ", " << p.y << ")";
  }
}

// ---- Closing --------------------------------------------------------------

TEST_F(AboutWindowTest, EscapeAndEnterCloseWithOrWithoutModifiers) {
  struct Case {
    const char* what;
    UINT vk;
    bool shift, ctrl, alt;
  };
  const Case cases[] = {
      {"Esc", VK_ESCAPE, false, false, false},
      {"Enter", VK_RETURN, false, false, false},
      {"Shift+Enter", VK_RETURN, true, false, false},
      {"Ctrl+Esc", VK_ESCAPE, false, true, false},
      {"Alt+Enter", VK_RETURN, false, false, true},
      {"Shift+Ctrl+Esc", VK_ESCAPE, true, true, false},
  };
  for (const Case& c : cases) {
    Create();
    int result = ui::mrNone;
    ModalScript script(
        [&] {
          // The keys go where the keyboard sends them: the focused window.
          EXPECT_EQ(GetFocus(), form->Handle()) << c.what;
          HoldModifiers(c.shift, c.ctrl, c.alt);
          const ui::ShiftState want =
              (c.shift ? ui::ssShift : 0) | (c.ctrl ? ui::ssCtrl : 0) | (c.alt ? ui::ssAlt : 0);
          EXPECT_EQ(ui::KeyboardShift(), want) << c.what;
          PostKey(GetFocus(), c.vk, c.alt);
          return true;
        },
        [&] { return form->Handle(); });
    script.Run([&] { result = form->ShowModal(); });
    HoldModifiers(false, false, false);
    EXPECT_EQ(result, ui::mrOk) << c.what;
    EXPECT_FALSE(IsWindowVisible(form->Handle())) << c.what;
    form.reset();
    Pump();
  }
}

TEST_F(AboutWindowTest, OnlyAClickOnTheImageCloses) {
  Create();
  int result = ui::mrNone;
  int step = 0;
  // Clicks at points of Panel1, sent to the window it is drawn in.
  const HWND surface = SurfaceOf(*form->Panel1);
  const POINT at = OriginOf(*form->Panel1);
  auto panel = [&](POINT p) { PostClick(surface, {at.x + p.x, at.y + p.y}); };
  ModalScript script(
      [&] {
        if (step++ == 0) {
          // Keys other than Escape and Enter, clicks on the logo, the texts,
          // the black frame around the image and the window's background.
          for (const UINT vk : {UINT('A'), UINT(VK_SPACE), UINT(VK_TAB), UINT(VK_F1), UINT('0')})
            PostKey(form->Handle(), vk, false);
          for (ui::Label* label : {form->Label1, form->Label2, form->Label3, form->Label9,
                                   form->Label4, form->Label5, form->Label6, form->Label10})
            PostClick(form->Handle(), CenterOf(*label));
          PostClick(form->Handle(), {3, 425});
          panel({1, 1});
          panel({259, 130});
          panel({130, 260});
          return false;
        }
        // Everything above has been handled by now.
        EXPECT_TRUE(form->IsModal());
        EXPECT_EQ(form->ModalResult, ui::mrNone);
        EXPECT_TRUE(IsWindowVisible(form->Handle()));
        PostClick(SurfaceOf(*form->imageRGB), ImageCenter());
        return true;
      },
      [&] { return form->Handle(); });
  script.Run([&] { result = form->ShowModal(); });
  EXPECT_EQ(result, ui::mrOk);
  EXPECT_TRUE(Fakes().errors.empty());
}

// ---- From the main window ----------------------------------------------------

class AboutButtonTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    about::Phase = 0;
    about::Tick = 0;
  }
};

TEST_F(AboutButtonTest, ShowsAModalWindowPerClickAndTheSweepGoesOn) {
  // Where an earlier showing stopped: mid phase 2 at Tick 40.
  about::Phase = 2;
  about::Tick = 40;
  for (int showing = 0; showing < 2; ++showing) {
    const int32_t tickBefore = about::Tick;
    int firstDrawnTick = -1;
    ModalScript script(
        [&] {
          EXPECT_NE(Form2, nullptr);
          if (!Form2) return true;
          EXPECT_TRUE(Form2->IsModal());
          EXPECT_EQ(GetWindow(Form2->Handle(), GW_OWNER), form->Handle());
          EXPECT_FALSE(IsWindowEnabled(form->Handle())) << "the main window takes input";
          const ui::Bitmap* picture = Form2->imageRGB->Picture();
          if (!picture) return false;
          if (firstDrawnTick < 0) {
            // Phase 0 again, at the Tick where the last showing stopped.
            EXPECT_EQ(int(about::Phase), 0);
            EXPECT_EQ(picture->Pixel(5, 7) & 0xFFFF, RGB(5, 7, 0));
            firstDrawnTick = static_cast<int>(picture->Pixel(5, 7) >> 16);
            EXPECT_EQ(firstDrawnTick, about::Tick - 1);
          }
          // A few steps of the real timer, then Escape.
          if (about::Tick < tickBefore + 4) return false;
          PostKey(Form2->Handle(), VK_ESCAPE, false);
          return true;
        },
        [] { return Form2 ? Form2->Handle() : nullptr; });
    script.Run([&] { form->btnAbout->Click(); });
    // The poll comes within a step or two of the first one.
    EXPECT_GE(firstDrawnTick, tickBefore) << "showing " << showing;
    EXPECT_LT(firstDrawnTick, tickBefore + 5) << "showing " << showing;
    EXPECT_EQ(Form2, nullptr);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    const int32_t tickAtClose = about::Tick;
    // The window and its timer are gone.
    PumpFor(150);
    EXPECT_EQ(about::Tick, tickAtClose) << "showing " << showing;
  }
  EXPECT_TRUE(Fakes().errors.empty());
}

}  // namespace
}  // namespace gui
