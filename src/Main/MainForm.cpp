#include "Main/MainForm.h"

#include "ui/Screen.h"
#include "ui/TextFormat.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : ui::Form("MAIN") {
  ui::Form::RegisterClass<TLabelButton>("LabelButton");
  FORM_FIELD(Panel1), FORM_FIELD(PanColView), FORM_FIELD(Panel2), FORM_FIELD(Panel3),
      FORM_FIELD(panConvert);
  FORM_FIELD(Label4), FORM_FIELD(Label1), FORM_FIELD(Label2), FORM_FIELD(Label3),
      FORM_FIELD(Label5);
  FORM_FIELD(Shape4), FORM_FIELD(Shape3), FORM_FIELD(Shape1), FORM_FIELD(Shape2),
      FORM_FIELD(Shape5);
  FORM_FIELD(scrRed), FORM_FIELD(scrGreen), FORM_FIELD(scrBlue);
  FORM_FIELD(panRed), FORM_FIELD(PanGreen), FORM_FIELD(PanBlue);
  FORM_FIELD(lblRGB), FORM_FIELD(lblhex), FORM_FIELD(lbl32bit), FORM_FIELD(lblPov);
  FORM_FIELD(btnWinCol), FORM_FIELD(Button1), FORM_FIELD(btnNamedColors), FORM_FIELD(btnAbout);
  FORM_FIELD(txtHEX), FORM_FIELD(txtR), FORM_FIELD(TxtG), FORM_FIELD(txtB);
  FORM_FIELD(dlgColor), FORM_FIELD(popHex), FORM_FIELD(PopPov);
  FORM_FIELD(popHexDefault), FORM_FIELD(PopHexDollar), FORM_FIELD(Usenone1),
      FORM_FIELD(PasteBGCOLOR1);
  FORM_FIELD(UsePovRayFormatdefault1), FORM_FIELD(POVRayTransparent1), FORM_FIELD(POVRayFilter1);
  FORM_FIELD(Noformattingjustvalues1), FORM_FIELD(Pastewithpigment1);
  FORM_FIELD(Image1);
  FORM_HANDLER(FormCreate), FORM_HANDLER(FormShow), FORM_HANDLER(ColAdj),
      FORM_HANDLER(Shape1MouseDown);
  FORM_HANDLER(RGBTextKeyDown), FORM_HANDLER(txtHEXKeyDown), FORM_HANDLER(txtHEXExit);
  FORM_HANDLER(CopyToClipboard), FORM_HANDLER(btnWinColClick), FORM_HANDLER(SetHexFormatString);
  FORM_HANDLER(SetPOVFormatString), FORM_HANDLER(Button1Click), FORM_HANDLER(btnNamedColorsClick);
  FORM_HANDLER(btnAboutClick);
  CreateFromLayout();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(ui::Component&) {
  ui::Screen::SetCursor(5, LoadCursorW(GetModuleHandleW(nullptr), L"EYEDRP"));
  Updating = false;
  // Number texts always use "." as the decimal point (see ui::FormatFloat5),
  // whatever the regional settings say.
  Farbe = std::make_unique<TFarbe>();
}

void TForm1::FormShow(ui::Component&) { ApplyColor(RGB(208, 15, 53)); }

void TForm1::SetControls() {
  const TFarbe& f = *Farbe;
  PanColView->SetColor(f.Color);
  panRed->SetColor(RGB(f.RedByte, 0, 0));
  PanGreen->SetColor(RGB(0, f.GreenByte, 0));
  PanBlue->SetColor(RGB(0, 0, f.BlueByte));
  lblRGB->SetCaption(f.RGBText);
  lblhex->SetCaption(f.HexText);
  lblPov->SetCaption(f.PovText);
  lbl32bit->SetCaption(ui::IntToStr(static_cast<int32_t>(f.Color)));
  txtR->SetText(ui::IntToStr(f.Red));
  TxtG->SetText(ui::IntToStr(f.Green));
  txtB->SetText(ui::IntToStr(f.Blue));
  if (PickerMode) {
    Label4->SetVisible(true);
    ui::FontSpec font = Label4->Font();
    font.color =
        f.Color == 8421504 ? RGB(255, 255, 255) : RGB(255 - f.Red, 255 - f.Green, 255 - f.Blue);
    Label4->SetFont(font);
  } else {
    Label4->SetVisible(false);
  }
}

void TForm1::SyncScrollBars() {
  // The bars' change handler sees Updating and leaves the record alone.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(Updating);
  scrRed->SetPosition(Farbe->RedByte);
  scrGreen->SetPosition(Farbe->GreenByte);
  scrBlue->SetPosition(Farbe->BlueByte);
}

void TForm1::ApplyColor(uint8_t kind, const TColorParts& source, Refresh refresh) {
  Farbe->SetColor(kind, source);
  if (refresh == Refresh::FocusFirst) FocusForm();
  SetControls();
  if (refresh != Refresh::SkipScrollBars) SyncScrollBars();
}

void TForm1::ApplyColor(TColor color, Refresh refresh) {
  WorkColor.Color = color;
  ApplyColor(0, WorkColor, refresh);
}
