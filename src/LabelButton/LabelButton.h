#pragma once
// A label that behaves like a link: underlined and highlighted under the
// pointer, a short yellow flash when clicked, clickable by its accelerator.
#include "LabelButton/core/LabelLook.h"
#include "core/Text.h"
#include "ui/Label.h"

class TLabelButton : public ui::Label {
 public:
  TLabelButton();  // Create

  TColor StandardFontColor() const { return look_.StandardFontColor(); }
  void SetStandardFontColor(TColor c);
  TColor HighLightColor() const { return look_.HighLightColor(); }
  void SetHighLightColor(TColor c) { look_.SetHighLightColor(c); }

  // Accepts the empty name or that of an existing file, else says so and
  // keeps the old name. At most 80 characters are kept.
  ui::AnsiText Filename() const { return ui::AnsiText(FFilename.Get()); }
  void SetFilename(const ui::AnsiText& name);
  // At most 255 characters are kept.
  ui::AnsiText Info() const { return ui::AnsiText(FInfo.Get()); }
  void SetInfo(const ui::AnsiText& text) { FInfo.Assign(text.bytes()); }

  const LabelLook& Look() const { return look_; }

  // Clicks the label exactly as the mouse does.
  void KlickMich() { Click(); }

  void Loaded() override;
  // A link, said as its text.
  ui::AccessibleDescription AccessibleSelf(bool withTexts) const override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool DialogChar(wchar_t ch) override;
  bool LoadProperty(const ui::LayoutProperty& p, ui::LoadContext& ctx) override;

 private:
  void ApplyLook();
  LabelLook look_;
  BoundedText<80> FFilename;
  BoundedText<255> FInfo;
};
