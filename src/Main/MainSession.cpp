// The end of the Windows session (log-off, shut-down, restart, and the
// Restart Manager's ENDSESSION_CLOSEAPP): nothing to ask the user, since
// the list is kept without asking; the end saves it as the program's own
// end does, before Windows ends the process.
#include "Main/MainForm.h"
#include "ui/Application.h"

LRESULT TForm1::SessionMessage(UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_QUERYENDSESSION) return TRUE;
  // FALSE: another program refused, and the session goes on.
  if (wp && ui::Application::Instance()) ui::Application::Instance()->EndSession();
  return 0;
}
