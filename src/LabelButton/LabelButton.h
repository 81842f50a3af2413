#pragma once
// A label that behaves like a link: underlined and highlighted under the
// pointer, a short yellow flash when clicked, clickable by its accelerator.
#include "LabelButton/LabelLook.h"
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
  std::string Filename() const { return FFilename.Get(); }
  void SetFilename(const std::string& ansiName);
  // At most 255 characters are kept.
  std::string Info() const { return FInfo.Get(); }
  void SetInfo(const std::string& ansiText) { FInfo.Assign(ansiText); }

  const LabelLook& Look() const { return look_; }

  // Clicks the label exactly as the mouse does.
  void KlickMich() { Click(); }

  void Loaded() override;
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
