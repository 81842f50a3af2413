#pragma once
// Libraries come from the system folder only. A portable exe is started from
// wherever it was unpacked, often a download folder, and a file there named
// like a system library must never be loaded in its place.
#include "ui/Win.h"

namespace ui {

// Limits every later library search of the process, the system's own loads on
// the program's behalf included, to the system folder, and loads from there
// the libraries that the system loads late by name. Call it first in WinMain.
void RestrictLibrarySearch();

// Loads a library of the system (a file name such as L"comdlg32.dll") from the
// system folder, or from the side-by-side store where the manifest asks for
// it. Null if that fails.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace ui
