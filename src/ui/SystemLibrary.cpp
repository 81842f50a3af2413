#include "ui/SystemLibrary.h"

#include <string>

namespace ui {

void RestrictLibrarySearch() {
  // Looked up, not imported: a loader without it (an un-updated Windows 7)
  // would refuse to start the exe at all.
  using SetDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto set = kernel ? reinterpret_cast<SetDirectoriesFunction>(reinterpret_cast<void (*)()>(
                                GetProcAddress(kernel, "SetDefaultDllDirectories")))
                          : nullptr;
  if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Libraries of the system load some of theirs late, on first use: the input
  // method support ole32 as the first window is made, the theme engine msimg32
  // as it first draws. Not every loader applies the restriction to such
  // delayed loads (Wine's does not), so they come from the system folder now,
  // and a later load by name finds them loaded. They stay for the run.
  for (const wchar_t* name : {L"ole32.dll", L"msimg32.dll"}) LoadSystemLibrary(name);
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return library;
  }
  // A loader that predates the search flags rejects them: name the folder.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::wstring path(folder, length);
  path += L'\\';
  path += name;
  return LoadLibraryW(path.c_str());
}

}  // namespace ui
