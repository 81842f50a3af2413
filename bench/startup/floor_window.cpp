// The floor of the start-up benchmark: the main window as it first shows,
// written straight in Win32. The same window class, child windows (classes,
// styles, IDs, stacking, fonts, texts, scroll positions), focus and pixels as
// DabnHue.exe's, the same manifest and resources, and the same two color
// files read before it shows; the panels without a window, the labels and
// the gray marks are drawn by the one paint procedure of the windows they lie
// in. Nothing else: no layout text, no objects behind the controls, no menus,
// cursor or other windows made for later. What DabnHue.exe needs beyond this
// is what its own code adds to the start.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "FirstIdleLoop.h"
#include "ui/FontChoice.h"
#include "ui/StartupTrace.h"

namespace {

// The start color and what the window shows of it.
constexpr int kRed = 208, kGreen = 15, kBlue = 53;

int dpi = 120;
// Layout units (pixels at 120 dpi) to pixels, rounded half away from zero.
int Px(int units) { return (units * dpi + 60) / 120; }

// A rectangle in layout units within a parent whose top lies at originY
// pixels: each edge scaled on its own, as the product's layout does.
RECT Box(int left, int top, int width, int height, int originY = 0) {
  return {Px(left), originY + Px(top), Px(left + width), originY + Px(top + height)};
}

// The bands aligned to the top of the window, in pixels: each below the
// last, as high as its scaled edges are apart.
int Panel2Top() { return Px(105); }
int Panel3Top() { return Panel2Top() + Px(105 + 88) - Px(105); }

HFONT font13 = nullptr, font15 = nullptr;
HWND panel2 = nullptr, panConvert = nullptr, scrRed = nullptr;
HBRUSH face = nullptr;
volatile int linesRead = 0;

HFONT MakeFont(int units) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(units, dpi, 120);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
  // The product's choice of face for a height the raster face lacks.
  return ui::CreateFontAt(lf).release();
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// A one-pixel frame: topLeft over bottomRight where they meet.
void Bevel(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  Fill(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
  Fill(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
}

// A label: its text clipped to its box, the accelerator's underline too.
void Text(HDC dc, const wchar_t* text, RECT r, UINT flags, COLORREF color) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  SetTextColor(dc, color);
  DrawTextW(dc, text, -1, &r, flags);
  RestoreDC(dc, saved);
}

// A label sized to its text, at a layout place.
void SizedText(HDC dc, const wchar_t* text, int left, int top, COLORREF color) {
  RECT r = Box(left, top, 0, 0);
  DrawTextW(dc, text, -1, &r, DT_LEFT | DT_CALCRECT);
  Text(dc, text, r, DT_LEFT, color);
}

// A gray mark: black, outlined in the face color with a 2-unit pen, clipped
// to its box.
void Mark(HDC dc, int left) {
  const RECT r = Box(left, 10, 5, 7);
  const int pen = dpi / 60 > 0 ? dpi / 60 : 1;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, CreatePen(PS_SOLID, pen, GetSysColor(COLOR_BTNFACE)));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const int x = r.left + pen / 2, y = r.top + pen / 2;
  Rectangle(dc, x, y, x + (r.right - r.left) - pen + 1, y + (r.bottom - r.top) - pen + 1);
  DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
  RestoreDC(dc, saved);
}

// The notation texts of the start color.
void Pov(wchar_t* out, size_t size) {
  wchar_t parts[3][16];
  const int values[3] = {kRed, kGreen, kBlue};
  for (int i = 0; i < 3; ++i) {
    // Five decimals, trailing zeros dropped ("0.#####").
    const long scaled = (values[i] * 100000L + 127) / 255;
    swprintf(parts[i], 16, L"%ld.%05ld", scaled / 100000, scaled % 100000);
    wchar_t* end = parts[i] + lstrlenW(parts[i]) - 1;
    while (*end == L'0') *end-- = 0;
    if (*end == L'.') *end = 0;
  }
  swprintf(out, size, L"rgb <%ls, %ls, %ls>", parts[0], parts[1], parts[2]);
}

void PaintMain(HDC dc, const RECT& client) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  FillRect(dc, &client, face);
  // The large swatch, inside a one-pixel border.
  const RECT view{1, 1, client.right - 1, Panel2Top() - 1};
  Fill(dc, view, RGB(kRed, kGreen, kBlue));
  Bevel(dc, view, shadow, light);
  // The four notations, right-aligned, black.
  SelectObject(dc, font13);
  SetBkMode(dc, TRANSPARENT);
  wchar_t rgb[32], hex[16], number[16], pov[64];
  swprintf(rgb, 32, L"RGB(%d, %d, %d)", kRed, kGreen, kBlue);
  swprintf(hex, 16, L"#%.2X%.2X%.2X", kRed, kGreen, kBlue);
  swprintf(number, 16, L"%d", kRed | kGreen << 8 | kBlue << 16);
  Pov(pov, 64);
  const UINT flags = DT_RIGHT | DT_WORDBREAK;
  const int top = Panel3Top();
  Text(dc, rgb, Box(3, 8, 174, 16, top), flags, 0);
  Text(dc, hex, Box(8, 30, 169, 16, top), flags, 0);
  Text(dc, number, Box(6, 53, 171, 16, top), flags, 0);
  Text(dc, pov, Box(8, 76, 169, 41, top), flags, 0);
}

void PaintPanel2(HDC dc, const RECT& client) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  FillRect(dc, &client, face);
  for (int left : {23, 49, 74, 101, 125}) Mark(dc, left);
  // The component swatches.
  const struct {
    int top, height;
    COLORREF color;
  } swatches[] = {
      {18, 15, RGB(kRed, 0, 0)}, {39, 15, RGB(0, kGreen, 0)}, {61, 15, RGB(0, 0, kBlue)}};
  for (const auto& s : swatches) {
    const RECT r = Box(154, s.top, 25, s.height);
    Fill(dc, r, s.color);
    Bevel(dc, r, light, shadow);
  }
}

void PaintConvert(HDC dc, const RECT& client) {
  FillRect(dc, &client, face);
  SelectObject(dc, font13);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  SizedText(dc, L"He&x Value (no '#')", 16, 17, text);
  SizedText(dc, L"&R", 4, 56, text);
  SizedText(dc, L"&G", 66, 56, text);
  SizedText(dc, L"&B", 128, 56, text);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      ui::StartupTrace::Mark("paint");
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client;
      GetClientRect(window, &client);
      if (window == panel2)
        PaintPanel2(dc, client);
      else if (window == panConvert)
        PaintConvert(dc, client);
      else
        PaintMain(dc, client);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(face);
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) SetFocus(scrRed);
      return 0;
    case WM_DESTROY:
      if (!GetParent(window)) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, const RECT& r,
           HWND parent, int id, HFONT font) {
  HWND w = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | style,
                           r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Each later sibling lies above the earlier ones, as in the product.
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return w;
}

HWND Bar(HWND parent, int top, int id, int position) {
  HWND bar =
      Child(L"SCROLLBAR", L"", WS_TABSTOP | SBS_HORZ, 0, Box(6, top, 141, 13), parent, id, font13);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, 0, 255, 0, position, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  return bar;
}

HWND Edit(HWND parent, const RECT& r, int id, int limit, const wchar_t* text) {
  HWND edit =
      Child(L"EDIT", text, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, r, parent, id, font15);
  SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
  return edit;
}

// Reads a file beside the exe whole, as the product reads its color lists.
void ReadBeside(const wchar_t* name) {
  wchar_t path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  lstrcpynW(path + n, name, static_cast<int>(MAX_PATH * 4 - n));
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  if (size.QuadPart > 0 && size.QuadPart < (1 << 30)) {
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);
    char* buffer = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    DWORD read = 0;
    if (buffer && ReadFile(file, buffer, bytes, &read, nullptr)) {
      // Looked at, as a reader would, so that the read is not for nothing.
      for (DWORD i = 0; i < read; ++i) linesRead = linesRead + (buffer[i] == '\n');
    }
    HeapFree(GetProcessHeap(), 0, buffer);
  }
  CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ui::StartupTrace::Mark("WinMain");
  {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  ui::StartupTrace::Mark("display");
  face = GetSysColorBrush(COLOR_BTNFACE);
  font13 = MakeFont(13);
  font15 = MakeFont(15);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  wc.lpszClassName = L"DabnHue.Window";
  if (!RegisterClassExW(&wc)) return 1;

  const DWORD style = WS_CLIPCHILDREN | WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_TOPMOST;
  RECT outer{0, 0, Px(187), Px(492)};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  HWND main = CreateWindowExW(exStyle, wc.lpszClassName, L"Floor window", style, 50, 161,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              instance, nullptr);
  if (!main) return 1;

  // The windowed children in the product's order and stacking; the panels
  // that only contain and paint have none.
  const DWORD container = WS_CLIPCHILDREN;
  RECT client;
  GetClientRect(main, &client);
  const RECT band2{0, Panel2Top(), client.right, Panel3Top()};
  panel2 = Child(wc.lpszClassName, L"", container, WS_EX_CONTROLPARENT, band2, main, 100, font13);
  scrRed = Bar(panel2, 18, 100, kRed);
  Bar(panel2, 40, 101, kGreen);
  Bar(panel2, 62, 102, kBlue);
  const RECT bottom{0, client.bottom - (Px(399 + 93) - Px(399)), client.right, client.bottom};
  panConvert =
      Child(wc.lpszClassName, L"", container, WS_EX_CONTROLPARENT, bottom, main, 101, font13);
  Edit(panConvert, Box(132, 13, 50, 24), 100, 6, L"");
  Edit(panConvert, Box(18, 53, 43, 24), 101, 3, L"208");
  Edit(panConvert, Box(78, 53, 43, 24), 102, 3, L"15");
  Edit(panConvert, Box(139, 53, 43, 24), 103, 3, L"53");
  const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
  Child(L"BUTTON", L"&WinColors", button, 0, Box(3, 320, 181, 21), main, 102, font13);
  Child(L"BUTTON", L"Color &Picker Mode", button, 0, Box(3, 340, 181, 21), main, 103, font13);
  Child(L"BUTTON", L"Named &Colors", button, 0, Box(3, 360, 181, 22), main, 104, font13);
  Child(L"BUTTON", L"&About ...", button, 0, Box(3, 381, 181, 22), main, 105, font13);

  ui::StartupTrace::Mark("windows made");
  ReadBeside(L"HTMLcolors.txt");
  ReadBeside(L"MyColors.txt");

  ui::StartupTrace::Mark("lists read");
  ShowWindow(main, SW_SHOW);
  ui::StartupTrace::Mark("shown");
  SetForegroundWindow(main);

  return RunMessageLoop();
}
