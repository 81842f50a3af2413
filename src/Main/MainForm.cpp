/*
 * Builds the main window from its layout and keeps its displays in step with one color record. A
 * color passes through ApplyColor into Farbe->SetColor, which rebuilds the texts; SetControls then
 * copies them to the controls and SyncScrollBars moves the bars. FormCreate makes the record, so
 * no refresh may run before it.
 */
#include "Main/MainForm.h"

#include <stdexcept>

#include "Main/core/Notations.h"
#include "core/Finally.h"
#include "core/TextFormat.h"
#include "ui/Screen.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : ui::Form("MAIN") {
  ui::LayoutBuilder::Register<TLabelButton>("LabelButton");
  FORM_HANDLER(FormCreate);
  FORM_HANDLER(FormShow);
  FORM_HANDLER(ColAdj);
  FORM_HANDLER(Shape1MouseDown);
  FORM_HANDLER(RGBTextKeyDown);
  FORM_HANDLER(txtHEXKeyDown);
  FORM_HANDLER(txtHEXExit);
  FORM_HANDLER(CopyToClipboard);
  FORM_HANDLER(btnWinColClick);
  FORM_HANDLER(SetHexFormatString);
  FORM_HANDLER(SetPOVFormatString);
  FORM_HANDLER(Button1Click);
  FORM_HANDLER(btnNamedColorsClick);
  FORM_HANDLER(btnAboutClick);
  // A format menu that no handler above serves chooses through the table.
  for (const Notation& n : kNotations)
    if (n.formats.command && !FindHandler(n.formats.handler))
      Handler(n.formats.handler, &TForm1::ChooseFormat);
  CreateFromLayout();
  // Looks components up by name, so the layout must already be loaded.
  BindNotations();
  BuildKeyboardMenu();
  DescribeForScreenReaders();
}

TForm1::~TForm1() = default;

void TForm1::BindNotations() {
  for (const Notation& n : kNotations) {
    auto* control = dynamic_cast<ui::Control*>(FindComponent(n.control));
    auto* label = dynamic_cast<ui::Label*>(control);
    // A missing component stays null through both casts and ends in the same throw as a wrong one.
    // For example, "lblhex" must be a label with Tag 1 and a popup menu, while the swatch "panRed"
    // needs only Tag 3.
    const bool fits = control && control->Tag == n.tag && (n.swatch || label) &&
                      (!n.formats.command || control->GetPopupMenu());
    if (!fits)
      throw std::logic_error(std::string("layout MAIN: no control ") + n.control + " with Tag " +
                             std::to_string(n.tag) + " for its notation");
    notations_.push_back({&n, control, n.swatch ? nullptr : label});
  }
}

void TForm1::FormCreate(ui::Component&) {
  ui::Screen::SetCursor(5, LoadCursorW(GetModuleHandleW(nullptr), L"EYEDRP"));
  Updating = false;
  // Number texts always use "." as the decimal point (see ui::FormatFloat5),
  // whatever the regional settings say.
  Farbe = std::make_unique<TFarbe>();
}

// Fills the displays for the first time; in the default hex format this color reads #d00f35.
void TForm1::FormShow(ui::Component&) { ApplyColor(RGB(208, 15, 53)); }

void TForm1::SetControls() {
  const TFarbe& f = *Farbe;
  PanColView->SetColor(f.Color);
  for (const NotationControl& n : notations_) {
    if (n.label)
      n.label->SetCaption(n.row->text(f));
    else
      n.control->SetColor(n.row->swatch(f));
  }
  txtR->SetText(ui::AnsiText(ui::IntToStr(f.Red)));
  TxtG->SetText(ui::AnsiText(ui::IntToStr(f.Green)));
  txtB->SetText(ui::AnsiText(ui::IntToStr(f.Blue)));
  if (PickerMode) {
    Label4->SetVisible(true);
    ui::FontSpec font = Label4->Font();
    // The inverse color: 208, 15, 53 gives 47, 240, 202. 8421504 is 128 in each component, whose
    // inverse, 127, is almost the same gray, so white stands in.
    font.color =
        f.Color == 8421504 ? RGB(255, 255, 255) : RGB(255 - f.Red, 255 - f.Green, 255 - f.Blue);
    Label4->SetFont(font);
  } else {
    Label4->SetVisible(false);
  }
}

void TForm1::SyncScrollBars() {
  // The bars' change handler sees Updating and leaves the record alone.
  Updating = true;
  // Runs on an exception too; a flag left set would keep the bars from changing the color.
  const ui::Finally clear([this] { Updating = false; });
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
  // Only Color is set; the other members may be stale, which kind 0 never reads.
  WorkColor.Color = color;
  ApplyColor(0, WorkColor, refresh);
}
