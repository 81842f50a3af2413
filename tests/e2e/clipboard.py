"""The clipboard as a Windows program sees it, and text on it that another
program (xclip) owns, as when a person copies from another program."""

import subprocess

import harness as h


def windows_clipboard():
    """The clipboard's text as a Windows program reads it (None when none)."""
    done = subprocess.run(["wine", h.helper_exe("sendpaste.exe")], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30)
    if done.returncode != 0:
        return None
    return done.stdout.decode("utf-8", errors="replace").replace("\r", "")


class OutsideClipboard:
    """Text on the clipboard, owned by another program (xclip) while it lives."""

    def __init__(self, text):
        self.proc = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.proc.stdin.write(text.encode("utf-8"))
        self.proc.stdin.close()
        # Wine takes note of a new owner of the X clipboard a little later.
        h.wait_until(lambda: windows_clipboard() == text.replace("\r", ""), 5,
                     "Windows programs to see %r on the clipboard" % text)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait(timeout=5)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
