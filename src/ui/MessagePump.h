#pragma once
// The one way a message of the thread is handled, for every loop there is:
// the application's run, a modal form's showing, and the tests' draining.
#include "ui/Win.h"

namespace ui {

// What a turn of a loop found.
enum class Pumped { Message, Quit, Nothing };

// Takes the thread's next message (waiting for one when wait, else only one
// that waits already) and runs it through the application's keyboard
// handling (Application::PreTranslate), TranslateMessage and
// DispatchMessage. At WM_QUIT (or when the queue fails) the message is
// taken and handled by no one: Quit, with its exit code in exitCode.
Pumped PumpMessage(bool wait, int& exitCode);

}  // namespace ui
