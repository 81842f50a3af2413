"""The end of the Windows session on the real DabnHue.exe: Wine sends every
window WM_QUERYENDSESSION and WM_ENDSESSION as Windows does at log-off,
shut-down and restart (wineboot --end-session, with and without --force, and
wineboot --shutdown), and an installer's Restart Manager sends them with
ENDSESSION_CLOSEAPP. Each time the program ends and MyColors.txt holds what
the normal end would have saved; a name box open then is closed as Escape
closes it, which adds the color with an empty name; a session end that
another program called off changes nothing."""

import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402
import copies as ow  # noqa: E402
import win32  # noqa: E402

STORED = b"FFA500,Orange\r\n"
# Log-off, the same when forced, and Wine's shut-down (its --shutdown alone
# tells no program anything and ends none: it is the end of the session with
# --end-session). With --kill as well it also ends Wine's own desktop
# processes, and the next Wine program of a prefix whose server stays (as the
# suite's does) waits for ever: not here.
SESSION_ENDS = (["--end-session"], ["--end-session", "--force"], ["--end-session", "--shutdown"])


def wineboot(*args):
    """Wine's own session end, for every program of the prefix."""
    return subprocess.run(["wineboot"] + list(args), stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


class SessionEnd(h.E2ETestCase):
    def ended_with(self, end, open_box=None):
        """Adds a color named "Neu" (or, with open_box "name", leaves its
        name box open with a name typed; with "message", then opens a
        message box from the main window), ends the session with end(), and
        gives the file once the program has ended."""
        with ow.Folder(STORED) as folder:
            app = folder.start()
            table = ct.Table(app)
            if open_box == "name":
                table.window.click(*table.add_strip())
                box = app.wait_window("New Color")
                box.click(*h.center(table.input_box.rect("txtValue")))
                box.type_text("Halb")
            else:
                table.add_current_color("Neu")
            if open_box == "message":
                # Five hex digits: the main window says six are needed.
                ct.click_main(app)
                app.main.key("alt+x")
                app.main.type_text("12345")
                app.main.key("Return")
                h.wait_window(win32.MESSAGE_TITLE, 5, app.proc)
            end()
            self.assertEqual(app.wait_exit(20), 0, "the program's exit code")
            return folder.read()

    def test_log_off_saves_the_colors(self):
        for args in SESSION_ENDS:
            with self.subTest(wineboot=" ".join(args)):
                self.assertEqual(self.ended_with(lambda: wineboot(*args)),
                                 STORED + b"D00F35,Neu\r\n")

    def test_a_name_box_open_at_the_end_is_cancelled_and_adds_the_color_unnamed(self):
        for args in (["--end-session"], ["--end-session", "--force"]):
            with self.subTest(wineboot=" ".join(args)):
                self.assertEqual(self.ended_with(lambda: wineboot(*args), open_box="name"),
                                 STORED + b"D00F35,\r\n")

    def test_a_message_box_open_at_the_end_does_not_stop_the_save(self):
        self.assertEqual(self.ended_with(lambda: wineboot("--end-session"), open_box="message"),
                         STORED + b"D00F35,Neu\r\n")

    def test_restart_manager_closes_the_program_after_it_saved(self):
        helper = h.helper_exe("closeapp.exe")
        answers = []

        def close_app():
            out = subprocess.run(["wine", helper, "1"], stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=60)
            answers.append(out.stdout.strip())

        self.assertEqual(self.ended_with(close_app), STORED + b"D00F35,Neu\r\n")
        self.assertEqual(answers, [b"1"], "the query is answered TRUE")

    def test_a_session_end_called_off_changes_nothing(self):
        helper = h.helper_exe("closeapp.exe")
        with ow.Folder(STORED) as folder:
            app = folder.start()
            ct.Table(app).add_current_color("Neu")
            subprocess.run(["wine", helper, "0"], stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=60)
            self.assertTrue(app.running, "the program goes on")
            self.assertEqual(folder.read(), STORED)
            ow.exit_copy(app)
            self.assertEqual(folder.read(), STORED + b"D00F35,Neu\r\n")


if __name__ == "__main__":
    h.main()
