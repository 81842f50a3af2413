// The kinds that every layout may name.
#include "ui/Button.h"
#include "ui/ColorDialog.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/ScrollBar.h"
#include "ui/Shape.h"
#include "ui/Timer.h"

namespace ui {

void RegisterStandardComponents() {
  LayoutBuilder::RegisterContainer<Panel, WindowlessPanel>("Panel");
  LayoutBuilder::Register<Label>("Label");
  LayoutBuilder::Register<Button>("Button");
  LayoutBuilder::Register<ScrollBar>("ScrollBar");
  LayoutBuilder::Register<MaskEdit>("MaskEdit");
  LayoutBuilder::Register<Shape>("Shape");
  LayoutBuilder::Register<Image>("Image");
  LayoutBuilder::Register<PopupMenu>("PopupMenu");
  LayoutBuilder::Register<MenuItem>("MenuItem");
  LayoutBuilder::Register<ColorDialog>("ColorDialog");
  LayoutBuilder::Register<Timer>("Timer");
  LayoutBuilder::Register<PageControl>("PageControl");
  LayoutBuilder::Register<TabSheet>("TabSheet");
}

}  // namespace ui
