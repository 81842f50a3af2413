#include "ui/Label.h"

#include "ui/AccessibleElements.h"
#include "ui/LoadContext.h"

namespace ui {

void Label::SetCaption(const std::string& utf8) {
  if (caption_ == utf8) return;
  caption_ = utf8;
  // FitText invalidates the old place before it resizes, and the Invalidate after it covers the
  // new one. The accessibility event goes last, when the new caption is already in place.
  FitText();
  Invalidate();
  NotifyAccessible(*this, EVENT_OBJECT_NAMECHANGE);
}

void Label::SetBoundsPx(const RECT& r) {
  // The base takes the bounds first because a wrapped label is measured against its Width(). With
  // AutoSize on, the fit then replaces the given height, and the width too when not wrapping.
  GraphicControl::SetBoundsPx(r);
  FitText();
}

void Label::FontChanged() { FitText(); }

void Label::FitText() {
  // An aligned label is left alone: its size comes from the alignment, not from its text.
  if (!AutoSize || align_ != Align::None) return;
  Invalidate();  // where the text was
  WindowDc screen(nullptr);
  Selected font(screen.get(), FontHandle());
  RECT calc{0, 0, WordWrap ? Width() : 0, 0};
  UINT flags = DT_CALCRECT | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  if (!ShowAccelChar) flags |= DT_NOPREFIX;
  std::wstring text = Widen(caption_);
  DrawTextW(screen.get(), text.c_str(), -1, &calc, flags);
  // rect_ is changed directly because SetBoundsPx would call FitText again without end. With left
  // at 10 and a measured width of 80, right becomes 90.
  if (!WordWrap) rect_.right = rect_.left + calc.right;
  rect_.bottom = rect_.top + calc.bottom;
}

wchar_t Label::AccelOf(const std::wstring& caption) {
  // Comparing i + 1 with the size keeps a trailing "&" from reading past the end and makes an
  // empty caption return 0. In "A&&B&C" the pair at 1 and 2 is skipped, and the "&" at 4 gives C.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return caption[i + 1];
    ++i;  // "&&" shows one ampersand
  }
  return 0;
}

void Label::Paint(HDC dc) {
  RECT r{0, 0, Width(), Height()};
  if (!Transparent) {
    UniqueBrush bg(CreateSolidBrush(ToColorRef(color_)));
    FillRect(dc, &r, bg.get());
  }
  Selected font(dc, FontHandle());
  SetBkMode(dc, TRANSPARENT);
  UINT flags = Alignment == HAlign::Right    ? DT_RIGHT
               : Alignment == HAlign::Center ? DT_CENTER
                                             : DT_LEFT;
  if (WordWrap) flags |= DT_WORDBREAK;
  if (!ShowAccelChar) flags |= DT_NOPREFIX;
  std::wstring text = Widen(caption_);
  if (Layout != VAlign::Top) {
    RECT calc = r;
    DrawTextW(dc, text.c_str(), -1, &calc, flags | DT_CALCRECT);
    int h = calc.bottom - calc.top;
    // DrawTextW has no vertical placing for wrapped text, so the rectangle is moved instead. In a
    // height of 40, text 16 high moves down 12 when centred and 24 at the bottom; text taller than
    // the label gets a negative offset.
    int offset = Layout == VAlign::Center ? (r.bottom - h) / 2 : r.bottom - h;
    OffsetRect(&r, 0, offset);
  }
  if (enabled_) {
    SetTextColor(dc, ToColorRef(font_.color));
    DrawTextW(dc, text.c_str(), -1, &r, flags);
  } else {
    // The disabled look: engraved text.
    RECT shifted = r;
    // The light copy lies one pixel right and down and must be drawn first, so that the dark text
    // covers it where they overlap.
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, ToColorRef(clBtnHighlight));
    DrawTextW(dc, text.c_str(), -1, &shifted, flags);
    SetTextColor(dc, ToColorRef(clBtnShadow));
    DrawTextW(dc, text.c_str(), -1, &r, flags);
  }
}

bool Label::DialogChar(wchar_t ch) {
  if (!FocusControl || !enabled_ || !ShowAccelChar) return false;
  wchar_t accel = AccelOf(Widen(caption_));
  if (!accel || UpperChar(accel) != UpperChar(ch)) return false;
  if (!FocusControl->CanFocus()) return false;
  FocusControl->FocusFromKeyboard();
  return true;
}

bool Label::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Caption") {
    caption_ = ctx.Text(p);
  } else if (p.name == "Alignment") {
    Alignment = ctx.Choice<HAlign>(
        p, {{"left", HAlign::Left}, {"right", HAlign::Right}, {"center", HAlign::Center}});
  } else if (p.name == "Layout") {
    Layout = ctx.Choice<VAlign>(
        p, {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
  } else if (p.name == "WordWrap") {
    WordWrap = ctx.Bool(p);
  } else if (p.name == "ShowAccelChar") {
    ShowAccelChar = ctx.Bool(p);
  } else if (p.name == "Transparent") {
    Transparent = ctx.Bool(p);
  } else if (p.name == "AutoSize") {
    AutoSize = ctx.Bool(p);
  } else if (p.name == "FocusControl") {
    // The control named may stand further down in the layout, so the pointer is set by the
    // callback later. The callback holds this, so the label must stay alive until the references
    // are resolved.
    ctx.Reference<WinControl>(p, [this](WinControl* c) { FocusControl = c; });
  } else {
    return GraphicControl::LoadProperty(p, ctx);
  }
  return true;
}

AccessibleDescription Label::AccessibleSelf(bool) const {
  AccessibleDescription d;
  if (FocusControl) return d;
  d.role = AccRole::StaticText;
  d.name = ShowAccelChar ? CaptionText(caption_) : caption_;
  if (ShowAccelChar) d.shortcut = AccessKeyText(caption_);
  if (OnClick) d.actionName = kPressAction;
  return d;
}

const Label* LabelFor(const Control& c) {
  const Control* root = &c;
  while (root->Parent()) root = root->Parent();
  std::vector<const Control*> todo{root};
  while (!todo.empty()) {
    const Control* at = todo.back();
    todo.pop_back();
    if (auto* label = dynamic_cast<const Label*>(at); label && label->FocusControl == &c)
      return label;
    if (auto* inner = dynamic_cast<const Container*>(at))
      todo.insert(todo.end(), inner->Controls().begin(), inner->Controls().end());
  }
  return nullptr;
}

}  // namespace ui
