#include "ui/Errors.h"

#include "ui/Text.h"

namespace ui {

EConvertError EConvertError::NotAnInteger(const std::string& ansiText) {
  return EConvertError("'" + AnsiToUtf8(ansiText) + "' ist kein g\xC3\xBCltiger Integerwert");
}

EInOutError::EInOutError(int code) : Exception("E/A-Fehler " + std::to_string(code)), code_(code) {}

EFCreateError::EFCreateError(const std::string& utf8FileName)
    : Exception("Datei " + utf8FileName + " kann nicht erstellt werden") {}

}  // namespace ui
