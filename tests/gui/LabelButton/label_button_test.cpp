// The link label in a real window: hover, leave, the click flash, the
// disabled state, the accelerator rules and the file name check.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "GuiTest.h"
#include "LabelButton/LabelButton.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/MaskEdit.h"

namespace gui {
namespace {

const char kLayout[] = R"(Form LabelForm
  ClientBounds = 20, 20, 300, 160
  Color = clBtnFace
  LabelButton lblA
    Bounds = 10, 10, 200, 20
    Caption = "&Copy"
    Font = "MS Sans Serif", 13, #FF0000
    OnClick = Clicked
  LabelButton lblB
    Bounds = 10, 40, 200, 20
    Caption = "Also &Copy"
    OnClick = Clicked
  LabelButton lblAmp
    Bounds = 10, 70, 200, 20
    Caption = "Salt && Pepper"
    OnClick = Clicked
  MaskEdit edit
    Bounds = 10, 100, 60, 24
    EditMask = "999;0; "
)";

class LabelForm : public ui::Form {
 public:
  LabelForm() : ui::Form("LabelForm") {
    ui::LayoutBuilder::Register<TLabelButton>("LabelButton");
    Field("lblA", lblA);
    Field("lblB", lblB);
    Field("lblAmp", lblAmp);
    Field("edit", edit);
    Handler("Clicked", &LabelForm::Clicked);
    CreateFromText(kLayout);
  }
  void Clicked(ui::Component& sender) {
    clicks.push_back(sender.Name);
    if (onClick) onClick();
  }
  TLabelButton *lblA, *lblB, *lblAmp;
  ui::MaskEdit* edit;
  std::vector<std::string> clicks;
  std::function<void()> onClick;
};

class LabelButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<LabelForm>();
    form->Show();
    Pump();
  }
  void TearDown() override {
    form->Destroy();
    form.reset();
    GuiTest::TearDown();
  }
  // How many pixels of exactly this color the label shows on screen.
  int PixelsOf(const TLabelButton& label, TColor color) {
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CountOnScreen(form->Handle(), label.BoundsRect(), color);
  }
  // One copy of the rectangle, then counted: fast enough to sample the
  // screen several times during the 80 ms flash.
  static int CountOnScreen(HWND hwnd, RECT r, TColor color) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    ui::Bitmap copy(w, h);
    {
      ui::WindowDc dc(hwnd);
      BitBlt(copy.Dc(), 0, 0, w, h, dc.get(), r.left, r.top, SRCCOPY);
    }
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (copy.Pixel(x, y) == color) ++n;
    return n;
  }
  void Hover(const TLabelButton& label) {
    POINT c = CenterOf(label);
    MouseMoveTo(form->Handle(), c.x, c.y);
  }
  void Leave() {
    MouseMoveTo(form->Handle(), 280, 150);  // empty part of the form
  }
  std::unique_ptr<LabelForm> form;
};

TEST_F(LabelButtonTest, CreatedAndLoadedWithTheStandardLook) {
  // The layout asked for a red font: loading gives the standard color.
  EXPECT_EQ(form->lblA->Look().FontColor, clBlack);
  EXPECT_EQ(form->lblA->Font().color, clBlack);
  EXPECT_EQ(form->lblA->StandardFontColor(), clBlack);
  EXPECT_EQ(form->lblA->HighLightColor(), clBlue);
  EXPECT_TRUE(form->lblA->Transparent);
  EXPECT_TRUE(form->lblA->WordWrap);
  EXPECT_GT(PixelsOf(*form->lblA, clBlack), 0);
  EXPECT_EQ(PixelsOf(*form->lblA, RGB(255, 0, 0)), 0);
}

TEST_F(LabelButtonTest, HoverUnderlinesInBlueAndLeaveRestores) {
  Hover(*form->lblA);
  EXPECT_TRUE(form->lblA->Font().underline);
  EXPECT_EQ(form->lblA->Font().color, clBlue);
  EXPECT_GT(PixelsOf(*form->lblA, clBlue), 0);
  EXPECT_EQ(PixelsOf(*form->lblA, clBlack), 0);
  Leave();
  EXPECT_FALSE(form->lblA->Font().underline);
  EXPECT_EQ(PixelsOf(*form->lblA, clBlue), 0);
  EXPECT_GT(PixelsOf(*form->lblA, clBlack), 0);
}

TEST_F(LabelButtonTest, ClickRunsTheEventThenFlashesYellowFor80ms) {
  Hover(*form->lblA);
  std::atomic<bool> done{false};
  std::atomic<int> yellowSeen{0};
  std::thread sampler;
  bool flashAfterEvent = true;
  form->onClick = [&] {
    // The event runs before the flash: nothing is yellow yet.
    flashAfterEvent = form->lblA->Font().color != clYellow;
    sampler = std::thread([&] {
      while (!done) {
        int n = CountOnScreen(form->Handle(), form->lblA->BoundsRect(), clYellow);
        if (n > yellowSeen) yellowSeen = n;
      }
    });
  };
  const DWORD start = GetTickCount();
  POINT c = CenterOf(*form->lblA);
  ClickAt(form->Handle(), c.x, c.y);
  const DWORD took = GetTickCount() - start;
  done = true;
  sampler.join();
  EXPECT_EQ(form->clicks, std::vector<std::string>{"lblA"});
  EXPECT_TRUE(flashAfterEvent);
  EXPECT_GT(yellowSeen, 0) << "no yellow text during the flash";
  EXPECT_GE(took, 75u);
  // After the flash: highlight color, underline from the hover kept.
  EXPECT_EQ(form->lblA->Font().color, clBlue);
  EXPECT_TRUE(form->lblA->Font().underline);
  Leave();
  EXPECT_EQ(form->lblA->Font().color, clBlack);
  EXPECT_FALSE(form->lblA->Font().underline);
}

// A click is a press and a release over the same label; the pointer may
// wander in between.
TEST_F(LabelButtonTest, OnlyAReleaseOverThePressedLabelClicksIt) {
  const POINT a = CenterOf(*form->lblA), b = CenterOf(*form->lblB);
  struct {
    const char* what;
    POINT releasedAt;
    std::vector<std::string> clicks;
  } cases[] = {
      {"over another label", b, {}},
      {"over no label", {280, 150}, {}},
      {"back over the pressed label", a, {"lblA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form->clicks.clear();
    MouseDownAt(form->Handle(), a.x, a.y);
    MouseMoveTo(form->Handle(), b.x, b.y, MK_LBUTTON);
    MouseMoveTo(form->Handle(), c.releasedAt.x, c.releasedAt.y, MK_LBUTTON);
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.releasedAt.x, c.releasedAt.y));
    Pump();
    EXPECT_EQ(form->clicks, c.clicks);
  }
}

// The pointer's real paths, not only a move in and a move out: a press with
// no move before it (the pointer came back where it had been), a leave that
// is handled once the pointer is already back, and a jump from one label to
// another. Each time the label under the pointer is the hovered one and the
// window is told when the pointer leaves.
TEST_F(LabelButtonTest, HoverFollowsThePointerWhateverItsPath) {
  const auto onScreen = [&](const TLabelButton& label) {
    POINT p = CenterOf(label);
    ClientToScreen(form->Handle(), &p);
    return p;
  };
  const auto hovered = [](const TLabelButton& label) {
    return label.Font().underline && label.Font().color == clBlue;
  };
  const auto normal = [](const TLabelButton& label) {
    return !label.Font().underline && label.Font().color == clBlack;
  };
  // The real pointer, and the input that its move makes handled here.
  const auto warp = [](POINT to) {
    SetCursorPos(to.x, to.y);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 50;) {
      Pump();
      Sleep(5);
    }
  };
  const auto away = [&] { warp({1270, 1010}); };
  const POINT a = onScreen(*form->lblA);
  ASSERT_EQ(WindowFromPoint(a), form->Handle());

  // A press and release with no move before them: the click, then the hover
  // look, and the leave is tracked from there on.
  // The system notices a leave on its own, within its hover time.
  const auto leftAlone = [&](const TLabelButton& label) {
    for (DWORD start = GetTickCount(); !normal(label) && GetTickCount() - start < 3000;) {
      Pump();
      Sleep(10);
    }
    return normal(label);
  };
  warp(a);
  ASSERT_TRUE(hovered(*form->lblA)) << "the move there";
  away();
  ASSERT_TRUE(leftAlone(*form->lblA)) << "the move away";
  SetCursorPos(a.x, a.y);  // back, and a press before any move is handled
  const POINT c = CenterOf(*form->lblA);
  SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(form->clicks, std::vector<std::string>{"lblA"});
  EXPECT_TRUE(hovered(*form->lblA)) << "clicked without the hover look";
  Pump();
  TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.hwndTrack, form->Handle());
  EXPECT_TRUE(query.dwFlags & TME_LEAVE);
  away();
  EXPECT_TRUE(leftAlone(*form->lblA)) << "still blue after the pointer left the window";

  // A leave handled once the pointer is back over the label keeps the hover.
  warp(a);
  Hover(*form->lblA);
  SendMessageW(form->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(hovered(*form->lblA)) << "a late leave ended the hover";
  away();
  SendMessageW(form->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(normal(*form->lblA));

  // From one label straight to a press on the next.
  Hover(*form->lblA);
  const POINT b = CenterOf(*form->lblB);
  SendMessageW(form->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(b.x, b.y));
  EXPECT_TRUE(normal(*form->lblA));
  EXPECT_TRUE(hovered(*form->lblB));
  SendMessageW(form->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(normal(*form->lblB));
  away();
}

TEST_F(LabelButtonTest, KlickMichAwayFromThePointerLeavesHighlightWithoutUnderline) {
  form->lblA->KlickMich();
  EXPECT_EQ(form->clicks, std::vector<std::string>{"lblA"});
  EXPECT_EQ(form->lblA->Font().color, clBlue);
  EXPECT_FALSE(form->lblA->Font().underline);
}

TEST_F(LabelButtonTest, DisabledLabelIgnoresThePointer) {
  form->lblA->SetEnabled(false);
  Hover(*form->lblA);
  EXPECT_EQ(form->lblA->Font().color, clBlack);
  EXPECT_FALSE(form->lblA->Font().underline);
  Leave();
  // Disabled while hovered: keeps the hover look until an enabled leave.
  form->lblA->SetEnabled(true);
  Hover(*form->lblA);
  form->lblA->SetEnabled(false);
  Leave();
  EXPECT_EQ(form->lblA->Font().color, clBlue);
  EXPECT_TRUE(form->lblA->Font().underline);
  form->lblA->SetEnabled(true);
  Hover(*form->lblA);
  Leave();
  EXPECT_EQ(form->lblA->Font().color, clBlack);
}

TEST_F(LabelButtonTest, ColorWritesWhileHovered) {
  Hover(*form->lblA);
  form->lblA->SetHighLightColor(RGB(0, 128, 0));
  EXPECT_EQ(form->lblA->Font().color, clBlue);  // not until the next hover or click
  form->lblA->SetStandardFontColor(RGB(128, 0, 128));
  EXPECT_EQ(form->lblA->Font().color, RGB(128, 0, 128));  // at once
  EXPECT_GT(PixelsOf(*form->lblA, RGB(128, 0, 128)), 0);
}

TEST_F(LabelButtonTest, AcceleratorCharacters) {
  struct {
    wchar_t ch;
    std::vector<std::string> clicks;
  } cases[] = {
      {L'C', {"lblA", "lblB"}},  // both match, in the order the form offers it
      {L'c', {}},                // case differs
      {L'x', {}},                // no caption has it
      {L'&', {"lblAmp"}},        // a doubled ampersand reacts to "&"
  };
  for (const auto& c : cases) {
    form->clicks.clear();
    AltKey(form->Handle(), c.ch);
    EXPECT_EQ(form->clicks, c.clicks) << "Alt+" << static_cast<char>(c.ch);
  }
}

TEST_F(LabelButtonTest, AcceleratorClicksDisabledLabelsAndMovesFocusToItsControl) {
  form->lblA->SetEnabled(false);
  form->clicks.clear();
  AltKey(form->Handle(), L'C');
  EXPECT_EQ(form->clicks, (std::vector<std::string>{"lblA", "lblB"}));
  // With a focus control the first label moves the focus and ends the offer.
  form->lblA->SetEnabled(true);
  form->lblA->FocusControl = form->edit;
  form->clicks.clear();
  AltKey(form->Handle(), L'C');
  EXPECT_EQ(form->clicks, std::vector<std::string>{"lblA"});
  EXPECT_EQ(GetFocus(), form->edit->Handle());
}

TEST_F(LabelButtonTest, FilenameAcceptsEmptyOrExistingFilesOnly) {
  Fakes().ExpectBoxes();
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "dabnhue-label-test";
  fs::create_directories(dir);
  std::string longName = (dir / (std::string(90, 'n') + ".txt")).string();
  std::ofstream(longName) << "x";
  TLabelButton& l = *form->lblA;

  l.SetFilename(ui::AnsiText(longName));
  EXPECT_EQ(l.Filename().bytes(), longName.substr(0, 80));
  EXPECT_TRUE(Fakes().messages.empty());

  l.SetFilename(ui::AnsiText(dir.string()));  // a folder is no file
  EXPECT_EQ(Fakes().messages, std::vector<std::string>{"Datei existiert nicht"});
  EXPECT_EQ(l.Filename().bytes(), longName.substr(0, 80));

  l.SetFilename(ui::AnsiText((dir / "missing.txt").string()));
  EXPECT_EQ(Fakes().messages.size(), 2u);

  l.SetFilename(ui::AnsiText());
  EXPECT_EQ(l.Filename().bytes(), "");
  l.SetInfo(ui::AnsiText(std::string(300, 'i')));
  EXPECT_EQ(l.Info().bytes(), std::string(255, 'i'));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gui
