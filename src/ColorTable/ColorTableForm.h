#pragma once
// The color table window: My Colors and HTML Colors on two pages, drawn as
// swatches with names; a double-click applies an entry to the main window,
// "> > >" adds the current color, the popup menus delete, rename and copy.
// Made hidden, with both lists read at start (or read here when made
// without them), hidden when closed, and at the end of the program it
// writes My Colors back when it changed.
#include <filesystem>

#include "ColorTable/ColorListBox.h"
#include "ColorTable/TableHost.h"
#include "ColorTable/core/ColorListFile.h"
#include "ColorTable/core/ColorTableLists.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"

class TfrmColTable : public ui::Form {
 public:
  // Reads the lists as it is made. folder holds HTMLcolors.txt and
  // MyColors.txt; empty means the executable's directory.
  explicit TfrmColTable(TableHost& host, std::filesystem::path folder = {});
  // Shows the lists read before; their errors were shown then.
  TfrmColTable(TableHost& host, TColorTableLists lists);
  ~TfrmColTable() override;

  // The layout's components, each bound to its field by name as the layout loads.
  FORM_COMPONENT(ui::Panel, Panel1);
  FORM_COMPONENT(ui::WindowlessPanel, Panel2);
  FORM_COMPONENT(ui::Panel, Panel3);
  FORM_COMPONENT(ui::Label, Label1);
  FORM_COMPONENT(ui::PageControl, PageControl1);
  FORM_COMPONENT(ui::TabSheet, tsMine);
  FORM_COMPONENT(ui::TabSheet, tsHTML);
  FORM_COMPONENT(TColorListBox, lstMyColors);
  FORM_COMPONENT(TColorListBox, lstHTMLColors);
  FORM_COMPONENT(ui::PopupMenu, popMine);
  FORM_COMPONENT(ui::PopupMenu, popHTMLColors);
  FORM_COMPONENT(ui::MenuItem, mnuDeletemycolor);
  FORM_COMPONENT(ui::MenuItem, RenameColor1);
  FORM_COMPONENT(ui::MenuItem, mnuCopytoMyColors);

  bool Modified = false;  // My Colors changed since it was loaded
  std::filesystem::path HTMLColorsFile;
  std::filesystem::path MyColorsFile;

  // Named by the layout's On... properties; the constructor binds each (FORM_HANDLER).
  void FormCreate(ui::Component& sender);
  void FormShow(ui::Component& sender);
  void FormDestroy(ui::Component& sender);
  void ColorListDrawItem(ui::Component& sender, int index, const RECT& rect, unsigned state);
  void ColorListDoubleClick(ui::Component& sender);
  void Label1Click(ui::Component& sender);
  void popMinePopup(ui::Component& sender);
  void popHTMLColorsPopup(ui::Component& sender);
  void mnuDeletemycolorClick(ui::Component& sender);
  void RenameColor1Click(ui::Component& sender);
  void mnuCopytoMyColorsClick(ui::Component& sender);

 private:
  TfrmColTable(TableHost& host, std::filesystem::path folder, TColorTableLists lists,
               bool listsRead);
  // Names, values and actions for screen readers (ColorTableAccessibility.cpp).
  void DescribeForScreenReaders();

  TableHost& host_;
  std::filesystem::path folder_;
  TColorTableLists lists_;  // until FormCreate hands them to the list boxes
  bool listsRead_;
  // What the load of MyColors.txt read and did not make entries of (or that
  // it never ran), so that the save keeps every line the file holds.
  ColorFileBase myColorsBase_;
};

extern TfrmColTable* frmColTable;
