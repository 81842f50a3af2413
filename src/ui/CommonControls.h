#pragma once
// The common controls library is loaded on first need, not at start: only
// the tab control needs it from the program itself. (With the version 6
// manifest the system loads it as well the first time a themed standard
// control is made.)
namespace ui {

// Loads the library and registers the classes the program uses, once. If
// that fails, making a window of its classes fails as it would have anyway.
void EnsureCommonControls();

}  // namespace ui
