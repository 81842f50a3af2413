#pragma once
// A one-line entry field with an edit mask. The masks in use: "aaaaaa;0; "
// (up to six letters or digits) and "999;0; " (up to three digits); every
// place is optional and a blank stands for an empty place.
#include "core/Text.h"
#include "ui/WinControl.h"

namespace ui {

class MaskEdit : public WinControl {
 public:
  // Text as single-byte characters in the system code page.
  AnsiText Text() const;
  void SetText(const AnsiText& text);
  const std::string& EditMask() const { return mask_; }
  int MaxLength() const { return static_cast<int>(places_.size()); }
  // Whether the mask lets ch stand in its places.
  bool Accepts(wchar_t ch) const;
  // Inserts the clipboard's text at the caret, in place of the selection:
  // only the characters the mask lets stand in a place (no blanks), and no
  // more than the field has room for. Every way of pasting ends here.
  void PasteFromClipboard();
  // An editable text; its label names it.
  AccessibleDescription AccessibleSelf(bool withTexts) const override;

  bool LoadProperty(const LayoutProperty& p, LoadContext& ctx) override;

 protected:
  WindowParams Describe() const override;
  void HandleCreated() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // Enter acts through the key handler only; its character would beep.
  bool TakesDialogKey(WPARAM vk) const override { return vk == VK_RETURN; }
  bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void SetMask(const std::string& mask);
  std::string mask_;
  std::string places_;  // the mask's place characters: 'a' or '9'
};

}  // namespace ui
