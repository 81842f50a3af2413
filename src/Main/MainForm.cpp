#include "Main/MainForm.h"

#include "ui/Screen.h"
#include "ui/TextFormat.h"

TForm1* Form1 = nullptr;

#define FIELD(name) Field(#name, name)
#define HANDLER(name) Handler(#name, &TForm1::name)

TForm1::TForm1() : ui::Form("MAIN") {
  ui::Form::RegisterClass<TLabelButton>("LabelButton");
  FIELD(Panel1), FIELD(PanColView), FIELD(Panel2), FIELD(Panel3), FIELD(panConvert);
  FIELD(Label4), FIELD(Label1), FIELD(Label2), FIELD(Label3), FIELD(Label5);
  FIELD(Shape4), FIELD(Shape3), FIELD(Shape1), FIELD(Shape2), FIELD(Shape5);
  FIELD(scrRed), FIELD(scrGreen), FIELD(scrBlue);
  FIELD(panRed), FIELD(PanGreen), FIELD(PanBlue);
  FIELD(lblRGB), FIELD(lblhex), FIELD(lbl32bit), FIELD(lblPov);
  FIELD(btnWinCol), FIELD(Button1), FIELD(btnNamedColors), FIELD(btnAbout);
  FIELD(txtHEX), FIELD(txtR), FIELD(TxtG), FIELD(txtB);
  FIELD(dlgColor), FIELD(popHex), FIELD(PopPov);
  FIELD(popHexDefault), FIELD(PopHexDollar), FIELD(Usenone1), FIELD(PasteBGCOLOR1);
  FIELD(UsePovRayFormatdefault1), FIELD(POVRayTransparent1), FIELD(POVRayFilter1);
  FIELD(Noformattingjustvalues1), FIELD(Pastewithpigment1);
  FIELD(Image1);
  HANDLER(FormCreate), HANDLER(FormShow), HANDLER(ColAdj), HANDLER(Shape1MouseDown);
  HANDLER(RGBTextKeyDown), HANDLER(txtHEXKeyDown), HANDLER(txtHEXExit);
  HANDLER(CopyToClipboard), HANDLER(btnWinColClick), HANDLER(SetHexFormatString);
  HANDLER(SetPOVFormatString), HANDLER(Button1Click), HANDLER(btnNamedColorsClick);
  HANDLER(btnAboutClick);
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

void TForm1::FormShow(ui::Component&) {
  WorkColor.Color = RGB(208, 15, 53);
  Farbe->SetColor(0, WorkColor);
  SetControls();
  SyncScrollBars();
}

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

void TForm1::ApplyColor(TColor color, bool syncScrollBars) {
  WorkColor.Color = color;
  Farbe->SetColor(0, WorkColor);
  SetControls();
  if (syncScrollBars) SyncScrollBars();
}
