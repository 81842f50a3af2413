/*
 * Turns pointer, click and accelerator events into changes of a label's look. Each handler first
 * changes look_, then ApplyLook copies color and underline into the label's font, and only then is
 * a repaint asked for; in another order the old look would be drawn. Layout values come in through
 * LoadProperty, and Loaded settles the color afterwards.
 */
#include "LabelButton/LabelButton.h"

#include "core/Text.h"
#include "ui/Dialogs.h"
#include "ui/LoadContext.h"

TLabelButton::TLabelButton() {
  AutoSize = false;  // keeps the size it is given
  Transparent = true;
  WordWrap = true;
  ShowAccelChar = true;
  look_.SetHighLightColor(clBlue);
  SetStandardFontColor(clBlack);
}

ui::AccessibleDescription TLabelButton::AccessibleSelf(bool withTexts) const {
  ui::AccessibleDescription d = Label::AccessibleSelf(withTexts);
  d.role = ui::AccRole::Link;
  return d;
}

void TLabelButton::ApplyLook() {
  ui::FontSpec f = font_;
  f.color = look_.FontColor;
  f.underline = look_.Underline;
  if (f.color != font_.color || f.underline != font_.underline) {
    // Taken before font_ is overwritten. Underline is part of a GDI font, so a change drops
    // hfont_; color is not, so a mere color change keeps it.
    const bool sizeChange = f.underline != font_.underline;
    font_ = f;
    if (sizeChange) hfont_ = nullptr;
  }
}

void TLabelButton::SetStandardFontColor(TColor c) {
  look_.SetStandardFontColor(c);
  ApplyLook();
  Invalidate();
}

void TLabelButton::SetFilename(const ui::AnsiText& name) {
  if (!name.empty()) {
    // The whole name is tested, before it is cut; a folder does not count.
    DWORD attrs = GetFileAttributesW(ui::AnsiToWide(name).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
      ui::CurrentDialogs().ShowMessage("Datei existiert nicht");
      return;
    }
  }
  FFilename.Assign(name.bytes());
}

void TLabelButton::Loaded() {
  look_.Loaded();
  ApplyLook();
}

void TLabelButton::Click() {
  ui::Label::Click();  // the click event runs first, to its end
  look_.FlashOn();
  ApplyLook();
  // Sleep blocks this thread for 80 ms, so the yellow has to be painted before it. Afterwards the
  // highlight color stays, even after a keyboard click, until something such as MouseLeave sets
  // another.
  Repaint();
  Sleep(80);
  look_.FlashOff();
  ApplyLook();
  Repaint();
}

void TLabelButton::MouseEnter() {
  if (!look_.Enter(Enabled())) return;
  ApplyLook();
  Repaint();
}

void TLabelButton::MouseLeave() {
  if (!look_.Leave(Enabled())) return;
  ApplyLook();
  Repaint();
}

bool TLabelButton::DialogChar(wchar_t ch) {
  const char c = static_cast<char>(ch & 0xFF);
  // The caption goes to ANSI because only the low byte of ch is compared.
  if (!CaptionHasAccel(ui::Utf8ToAnsi(Caption()).bytes(), c)) return false;
  const bool handled = ui::Label::DialogChar(ch);  // may move the focus
  Click();
  return handled;
}

bool TLabelButton::LoadProperty(const ui::LayoutProperty& p, ui::LoadContext& ctx) {
  if (p.name == "StandardFontColor") {
    SetStandardFontColor(ctx.Color(p));
  } else if (p.name == "HighLightColor") {
    SetHighLightColor(ctx.Color(p));
  } else if (p.name == "Filename") {
    SetFilename(ui::Utf8ToAnsi(ctx.Text(p)));
  } else if (p.name == "Info") {
    SetInfo(ui::Utf8ToAnsi(ctx.Text(p)));
  } else if (p.name == "WordWrap" || p.name == "Transparent" || p.name == "Color" ||
             p.name == "Layout" || p.name == "Visible") {
    ctx.Fail(p, "not a property of a link label");
  } else {
    return ui::Label::LoadProperty(p, ctx);
  }
  return true;
}
