// The kinds that every layout may name.
#include "ui/Button.h"
#include "ui/ColorDialog.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/ScrollBar.h"
#include "ui/Shape.h"
#include "ui/Timer.h"

namespace ui {

void RegisterStandardComponents() {
  Form::RegisterClass<Panel>("Panel");
  Form::RegisterClass<Label>("Label");
  Form::RegisterClass<Button>("Button");
  Form::RegisterClass<ScrollBar>("ScrollBar");
  Form::RegisterClass<MaskEdit>("MaskEdit");
  Form::RegisterClass<Shape>("Shape");
  Form::RegisterClass<Image>("Image");
  Form::RegisterClass<PopupMenu>("PopupMenu");
  Form::RegisterClass<MenuItem>("MenuItem");
  Form::RegisterClass<ColorDialog>("ColorDialog");
  Form::RegisterClass<Timer>("Timer");
  Form::RegisterClass<ListBox>("ListBox");
  Form::RegisterClass<PageControl>("PageControl");
  Form::RegisterClass<TabSheet>("TabSheet");
}

}  // namespace ui
