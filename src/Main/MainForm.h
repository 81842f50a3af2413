#pragma once
// The main window: the current color in every notation, the controls that
// set it, and the two refreshes every other window calls after a change.
#include <cstdint>
#include <memory>

#include "LabelButton/LabelButton.h"
#include "Main/Farbe.h"
#include "Main/HexPair.h"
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

class TForm1 : public ui::Form {
 public:
  TForm1();
  ~TForm1() override;

  // Layout components.
  ui::Panel *Panel1, *PanColView, *Panel2, *Panel3, *panConvert;
  ui::Label *Label4, *Label1, *Label2, *Label3, *Label5;
  ui::Shape *Shape4, *Shape3, *Shape1, *Shape2, *Shape5;
  ui::ScrollBar *scrRed, *scrGreen, *scrBlue;
  ui::Panel *panRed, *PanGreen, *PanBlue;
  TLabelButton *lblRGB, *lblhex, *lbl32bit, *lblPov;
  ui::Button *btnWinCol, *Button1, *btnNamedColors, *btnAbout;
  ui::MaskEdit *txtHEX, *txtR, *TxtG, *txtB;
  ui::ColorDialog* dlgColor;
  ui::PopupMenu *popHex, *PopPov;
  ui::MenuItem *popHexDefault, *PopHexDollar, *Usenone1, *PasteBGCOLOR1;
  ui::MenuItem *UsePovRayFormatdefault1, *POVRayTransparent1, *POVRayFilter1,
      *Noformattingjustvalues1, *Pastewithpigment1;
  ui::Image* Image1;

  // Own members.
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

  // Handlers.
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
};

extern TForm1* Form1;
