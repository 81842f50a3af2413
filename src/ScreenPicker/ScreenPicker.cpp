#include "ScreenPicker/ScreenPicker.h"

#include "ScreenPicker/core/Magnifier.h"
#include "ui/AccessibleElements.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/Screen.h"

TfrmDT* frmDT = nullptr;

void TPixelImage::SetBoundsPx(const RECT&) {
  rect_ = {design_.left, design_.top, design_.left + design_.right, design_.top + design_.bottom};
}

TfrmDT::TfrmDT(PickerHost& host) : ui::Form("SCREENPICKER"), host_(host) {
  ui::LayoutBuilder::Register<TPixelImage>("PixelImage");
  FORM_HANDLER(FormPaint);
  FORM_HANDLER(FormMouseDown);
  FORM_HANDLER(FormDestroy);
  FORM_HANDLER(mnuExit1Click);
  FORM_HANDLER(FormMouseMove);
  FORM_HANDLER(FormCreate);
  // No owner and not topmost: the main window, which stays on top, remains
  // above the frozen screen.
  CreateFromLayout(nullptr);
  DescribeForScreenReaders();
}

void TfrmDT::ShowOverTheScreen() {
  if (!Handle() || IsWindowVisible(Handle())) return;
  // Of the screen's size already while hidden, before it counts as
  // maximized: without a window manager Wine never resizes the X window of a
  // maximized window, so only a window of the screen's size shows maximized
  // over all of it.
  const UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  SetWindowPos(Handle(), nullptr, 0, 0, ui::Screen::Width(), ui::Screen::Height(),
               flags | SWP_NOZORDER);
  SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) | WS_MAXIMIZE);
  // Shown without the activation, which stays with the main window: a window
  // manager keeps a window of the screen's size above every other one while
  // it is active, the main window included. The picker handles no keys.
  // For a moment the top one of all windows: only then does the display
  // restack it, above the windows made after it too.
  const UINT place = flags | SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, place | SWP_SHOWWINDOW);
  SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, place);
  visible_ = true;
  if (auto* app = ui::Application::Instance()) app->KeepMainOnTop();
}

void TfrmDT::FormCreate(ui::Component&) { SetCursor(ui::Screen::Cursor(5)); }

void TfrmDT::FormPaint(ui::Component&) {
  const ui::Bitmap* capture = host_.FrozenScreen();
  if (!capture) return;
  // The whole screen 1:1; drawing is clipped to what needs repainting.
  BitBlt(PaintCanvas(), 0, 0, ui::Screen::Width(), ui::Screen::Height(), capture->Dc(), 0, 0,
         SRCCOPY);
}

TColor TfrmDT::ShownColor(int x, int y) const {
  const ui::Bitmap* capture = host_.FrozenScreen();
  const ui::Bitmap* lens = Image1->Picture();
  using magnifier::Layer;
  switch (magnifier::LayerAt({x, y}, lens != nullptr, capture ? capture->Width() : 0,
                             capture ? capture->Height() : 0)) {
    case Layer::Magnifier:
      return lens->Pixel(x - Image1->Left(), y - Image1->Top());
    case Layer::Capture:
      return capture->Pixel(x, y);
    case Layer::Background:
      break;
  }
  return ui::ToColorRef(Color());
}

void TfrmDT::FormMouseDown(ui::Component&, ui::MouseButton button, ui::ShiftState, int x, int y) {
  // Presses on the magnifier go to the image and never arrive here.
  if (button != ui::MouseButton::Left) return;
  host_.ApplyPickedColor(ShownColor(x, y));
}

void TfrmDT::FormMouseMove(ui::Component&, ui::ShiftState shift, int x, int y) {
  if (!(shift & ui::ssShift)) return;
  using namespace magnifier;
  // The source square as this window shows it now, the magnifier's own
  // picture included where the square overlaps it.
  const Rect source = SourceRect({x, y});
  underPointer_ = ShownColor(x, y);
  const bool first = Image1->Picture() == nullptr;
  ui::Bitmap square(kSourceSize, kSourceSize);
  for (int row = 0; row < kSourceSize; ++row) {
    uint8_t* p = square.Row(row);
    for (int col = 0; col < kSourceSize; ++col, p += 3) {
      const TColor c = ShownColor(source.left + col, source.top + row);
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
    }
  }

  ui::Bitmap& lens = Image1->PictureOfSize(kSize, kSize);
  // Whole-factor enlargement with no smoothing: each pixel an 8 by 8 block.
  SetStretchBltMode(lens.Dc(), COLORONCOLOR);
  StretchBlt(lens.Dc(), 0, 0, kSize, kSize, square.Dc(), 0, 0, kSourceSize, kSourceSize, SRCCOPY);

  ui::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  {
    ui::Selected selected(lens.Dc(), pen.get());
    for (const Line& line : kCrosshair) {
      MoveToEx(lens.Dc(), line.from.x, line.from.y, nullptr);
      LineTo(lens.Dc(), line.to.x, line.to.y);
    }
  }
  // Shown at once: drawn straight onto the window as the image paints itself,
  // since a paint cycle of the full-screen window takes milliseconds under Wine.
  ui::WindowDc window(Handle());
  BitBlt(window.get(), Image1->Left(), Image1->Top(), kSize, kSize, lens.Dc(), 0, 0, SRCCOPY);
  if (first) ui::NotifyAccessible(*Image1, EVENT_OBJECT_SHOW);
  ui::NotifyAccessible(*Image1, EVENT_OBJECT_VALUECHANGE);
}

void TfrmDT::mnuExit1Click(ui::Component&) {
  host_.EndPickerMode();
  Close();
  // Hiding the active window lets the system activate whichever window was
  // active before; the user goes on in the main window.
  host_.FocusHost();
}

void TfrmDT::FormDestroy(ui::Component&) {
  // The host is destroyed after this window, so it still exists here.
  host_.EndPickerMode();
}

LRESULT TfrmDT::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETMINMAXINFO: {
      // Maximized means the whole primary screen, not only its work area.
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      info->ptMaxPosition = {0, 0};
      info->ptMaxSize = {ui::Screen::Width(), ui::Screen::Height()};
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // A press picks or opens the menu; the main window stays active.
      return MA_NOACTIVATE;
    default:
      break;
  }
  return Form::HandleMessage(msg, wp, lp);
}
