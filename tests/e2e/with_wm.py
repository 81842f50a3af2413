"""Runs one end-to-end test file, or any command, under a small window
manager (openbox), as on a desktop, where the window manager and not the
test moves the keyboard focus and stacks and frames the windows.

    with_wm.py test_picker.py [unittest arguments]
    with_wm.py COMMAND [ARGS...]

The window manager runs on the test display for this one run only and is
ended, by its pid, when the run is done.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

WM = "openbox"


def wm_ready():
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, timeout=5).stdout.decode(errors="replace")
    if "window id" not in out:
        return False
    wid = out.split()[-1]
    # A check window that outlived an earlier run's manager does not count.
    return subprocess.run(["xprop", "-id", wid, "_NET_WM_NAME"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=5).returncode == 0


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    h.require_env()
    if wm_ready():
        raise h.E2EFailure("a window manager already runs on %s" % os.environ["DISPLAY"])
    if sys.argv[1].endswith(".py"):
        command = [sys.executable, os.path.join(h.HERE, sys.argv[1])] + sys.argv[2:]
    else:
        command = sys.argv[1:]
    # A display that the last run's programs are still leaving can turn a new
    # client away for a moment: a manager that ends at once is tried again.
    for attempt in range(5):
        log = tempfile.TemporaryFile()
        wm = subprocess.Popen([WM, "--sm-disable"], stdin=subprocess.DEVNULL, stdout=log,
                              stderr=subprocess.STDOUT, start_new_session=True)
        h.wait_until(lambda: wm.poll() is not None or wm_ready(), 10, "%s to start" % WM)
        if wm.poll() is None:
            break
        log.seek(0)
        said = log.read().decode(errors="replace")
        if attempt == 4:
            raise h.E2EFailure("%s ended at once: %s" % (WM, said))
        sys.stderr.write("%s ended at once (%s); once more\n" % (WM, said.strip()))
        time.sleep(1)
    try:
        env = dict(os.environ, DABNHUE_WM=WM)
        code = subprocess.call(command, env=env)
    finally:
        wm.terminate()
        try:
            wm.wait(timeout=10)
        except subprocess.TimeoutExpired:
            wm.kill()
            wm.wait()
        # The display is left without a manager for the runs that follow.
        h.wait_until(lambda: not wm_ready(), 5, "%s to be gone from the display" % WM)
        time.sleep(0.2)
    sys.exit(code)


if __name__ == "__main__":
    main()
