#pragma once
// A text drawn on its parent's surface, with alignment, word wrap and the
// accelerator underline.
#include "ui/WinControl.h"

namespace ui {

enum class HAlign { Left, Right, Center };
enum class VAlign { Top, Center, Bottom };

class Label;

// The label whose access key focuses c, anywhere in c's form: it names c.
const Label* LabelFor(const Control& c);

class Label : public GraphicControl {
 public:
  std::string Caption() const { return caption_; }  // UTF-8
  virtual void SetCaption(const std::string& utf8);
  HAlign Alignment = HAlign::Left;
  VAlign Layout = VAlign::Top;
  bool WordWrap = false;
  bool ShowAccelChar = true;
  bool Transparent = true;
  // Width and height follow the text (only the height when word-wrapped);
  // the left and top edges stay. On unless a layout says otherwise, so a
  // label shows all of its text, the access key's underline included, at
  // every resolution.
  bool AutoSize = true;
  WinControl* FocusControl = nullptr;

  void Paint(HDC dc) override;
  // The base accelerator step: focuses FocusControl when ch is the caption's
  // accelerator (either case). True if the focus moved.
  bool DialogChar(wchar_t ch) override;
  // A text, unless it names a field: then it is said with the field.
  AccessibleDescription AccessibleSelf(bool withTexts) const override;
  // The character after a single "&" in the caption, or 0.
  static wchar_t AccelOf(const std::wstring& caption);

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  void SetBoundsPx(const RECT& r) override;
  void FontChanged() override;
  // Sizes the control to its text when AutoSize is on.
  void FitText();

  std::string caption_;
};

}  // namespace ui
