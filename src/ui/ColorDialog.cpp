/*
 * Runs the color choice through the current dialogs object and checks the layout's options without
 * storing them.
 */
#include "ui/ColorDialog.h"

#include "ui/Dialogs.h"
#include "ui/LoadContext.h"

namespace ui {

bool ColorDialog::Execute(HWND owner) {
  // Works on a copy so that a cancelled dialog leaves Color as it was.
  TColor chosen = Color;
  if (!CurrentDialogs().ExecuteColorDialog(owner, chosen)) return false;
  Color = chosen;
  return true;
}

bool ColorDialog::LoadProperty(const LayoutProperty& p, LoadContext& ctx) {
  if (p.name == "Options") {
    // The dialog always opens expanded and offers every color.
    for (const std::string& o : SplitList(p.value))
      if (o != "fullOpen" && o != "anyColor") ctx.Fail(p, "unknown option " + o);
    return true;
  }
  return Component::LoadProperty(p, ctx);
}

}  // namespace ui
