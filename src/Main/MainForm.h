#pragma once
// The main window: the current color in every notation, the controls that
// set it, and the two refreshes every other window calls after a change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ColorTable/TableHost.h"
#include "LabelButton/LabelButton.h"
#include "Main/core/Farbe.h"
#include "ScreenPicker/PickerHost.h"
#include "core/HexPair.h"
#include "ui/Button.h"
#include "ui/ColorDialog.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/ScrollBar.h"
#include "ui/Shape.h"

struct Notation;

// It is the host of the picker and the table windows, which reach it only
// through those two interfaces.
class TForm1 : public ui::Form, public PickerHost, public TableHost {
 public:
  TForm1();
  ~TForm1() override;

  // The layout's components, each bound to its field by name as the layout loads.
  FORM_COMPONENT(ui::WindowlessPanel, Panel1);
  FORM_COMPONENT(ui::WindowlessPanel, PanColView);
  FORM_COMPONENT(ui::Panel, Panel2);
  FORM_COMPONENT(ui::WindowlessPanel, Panel3);
  FORM_COMPONENT(ui::Panel, panConvert);
  FORM_COMPONENT(ui::Label, Label4);
  FORM_COMPONENT(ui::Label, Label1);
  FORM_COMPONENT(ui::Label, Label2);
  FORM_COMPONENT(ui::Label, Label3);
  FORM_COMPONENT(ui::Label, Label5);
  FORM_COMPONENT(ui::Shape, Shape4);
  FORM_COMPONENT(ui::Shape, Shape3);
  FORM_COMPONENT(ui::Shape, Shape1);
  FORM_COMPONENT(ui::Shape, Shape2);
  FORM_COMPONENT(ui::Shape, Shape5);
  FORM_COMPONENT(ui::ScrollBar, scrRed);
  FORM_COMPONENT(ui::ScrollBar, scrGreen);
  FORM_COMPONENT(ui::ScrollBar, scrBlue);
  FORM_COMPONENT(ui::WindowlessPanel, panRed);
  FORM_COMPONENT(ui::WindowlessPanel, PanGreen);
  FORM_COMPONENT(ui::WindowlessPanel, PanBlue);
  FORM_COMPONENT(TLabelButton, lblRGB);
  FORM_COMPONENT(TLabelButton, lblhex);
  FORM_COMPONENT(TLabelButton, lbl32bit);
  FORM_COMPONENT(TLabelButton, lblPov);
  FORM_COMPONENT(ui::Button, btnWinCol);
  FORM_COMPONENT(ui::Button, Button1);
  FORM_COMPONENT(ui::Button, btnNamedColors);
  FORM_COMPONENT(ui::Button, btnAbout);
  FORM_COMPONENT(ui::MaskEdit, txtHEX);
  FORM_COMPONENT(ui::MaskEdit, txtR);
  FORM_COMPONENT(ui::MaskEdit, TxtG);
  FORM_COMPONENT(ui::MaskEdit, txtB);
  FORM_COMPONENT(ui::ColorDialog, dlgColor);
  FORM_COMPONENT(ui::PopupMenu, popHex);
  FORM_COMPONENT(ui::PopupMenu, PopPov);
  FORM_COMPONENT(ui::MenuItem, popHexDefault);
  FORM_COMPONENT(ui::MenuItem, PopHexDollar);
  FORM_COMPONENT(ui::MenuItem, Usenone1);
  FORM_COMPONENT(ui::MenuItem, PasteBGCOLOR1);
  FORM_COMPONENT(ui::MenuItem, UsePovRayFormatdefault1);
  FORM_COMPONENT(ui::MenuItem, POVRayTransparent1);
  FORM_COMPONENT(ui::MenuItem, POVRayFilter1);
  FORM_COMPONENT(ui::MenuItem, Noformattingjustvalues1);
  FORM_COMPONENT(ui::MenuItem, Pastewithpigment1);
  FORM_COMPONENT(ui::Image, Image1);

  bool Updating = false;
  bool PickerMode = false;
  TColorParts WorkColor;
  std::unique_ptr<TFarbe> Farbe;

  // What follows SetColor when a color is applied.
  enum class Refresh {
    All,             // SetControls, then SyncScrollBars
    SkipScrollBars,  // SetControls only: the bars set the color, or a format changed
    FocusFirst,      // FocusForm, SetControls, SyncScrollBars: a pick from the screen
  };
  // The one way every window sets the current color: Farbe->SetColor(kind,
  // source), then the refresh steps.
  void ApplyColor(uint8_t kind, const TColorParts& source, Refresh refresh = Refresh::All);
  // The commands' form of it: the color through WorkColor, kind 0.
  void ApplyColor(TColor color, Refresh refresh = Refresh::All);

  // All displays from the record; leaves txtHEX and the scroll bars alone.
  void SetControls();
  // The scroll bars from the record, with their change handler held off.
  void SyncScrollBars();
  int32_t HexPairValue(const std::string& text) const { return ::HexPairValue(text); }
  // The gray that the mark with that Tag sets, or -1 for no mark.
  static int32_t GrayOfMark(int tag);

  // The notations' keys (Notations.h): Ctrl+<key> copies one as a click
  // does, Ctrl+Shift+<key> opens its format menu at its label. The window's
  // own menu (Shift+F10, the menu key) lists the same commands with their keys.
  bool ShortcutKey(WPARAM key, ui::ShiftState shift) override;

  // PickerHost
  const ui::Bitmap* FrozenScreen() const override { return Image1->Picture(); }
  void ApplyPickedColor(TColor color) override;
  void EndPickerMode() override;
  void FocusHost() override { FocusForm(); }
  // TableHost
  colortable::WindowBox HostWindowBox() const override;
  aColor CurrentColor() const override;
  void ApplyTableColor(int32_t red, int32_t green, int32_t blue) override;

  // Named by the layout's On... properties; the constructor binds each (FORM_HANDLER).
  void FormCreate(ui::Component& sender);
  void FormShow(ui::Component& sender);
  void ColAdj(ui::Component& sender);
  void Shape1MouseDown(ui::Component& sender, ui::MouseButton button, ui::ShiftState shift, int x,
                       int y);
  void RGBTextKeyDown(ui::Component& sender, uint16_t& key, ui::ShiftState shift);
  void txtHEXKeyDown(ui::Component& sender, uint16_t& key, ui::ShiftState shift);
  void txtHEXExit(ui::Component& sender);
  void CopyToClipboard(ui::Component& sender);
  void btnWinColClick(ui::Component& sender);
  void SetHexFormatString(ui::Component& sender);
  void SetPOVFormatString(ui::Component& sender);
  void Button1Click(ui::Component& sender);
  void btnNamedColorsClick(ui::Component& sender);
  void btnAboutClick(ui::Component& sender);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // Windows asks whether the session may end, and ends it (MainSession.cpp).
  LRESULT SessionMessage(UINT msg, WPARAM wp, LPARAM lp);

 private:
  // Names, roles and values for screen readers (MainAccessibility.cpp).
  void DescribeForScreenReaders();
  // The window's menu of the notations' commands (MainCommands.cpp).
  void BuildKeyboardMenu();
  // A notation's format menu, opened at its label.
  void OpenFormatMenu(ui::Control& label);
  // The control of each row of kNotations, found in the layout.
  struct NotationControl {
    const Notation* row;
    ui::Control* control;
    ui::Label* label;  // the control as a label; null for a swatch
  };
  std::vector<NotationControl> notations_;
  void BindNotations();
  const NotationControl* NotationWithKey(char key) const;
  // The handler of every notation's format menu: the item at the sender's
  // Tag chooses the format.
  void ChooseFormat(ui::Component& sender);
  ui::PopupMenu notationsMenu_;
  std::vector<std::unique_ptr<ui::MenuItem>> notationsItems_;
};

extern TForm1* Form1;
