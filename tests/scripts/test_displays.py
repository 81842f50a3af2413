"""Scripts that start their virtual display at the same moment (scripts/test
runs the two implementations of Windows and the GUI shards side by side) each
get a display of their own: a display that another one's server holds is
never taken for ours, even while our own server is still ending on it."""

import os
import subprocess
import sys
import unittest

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib.sh")
STARTERS = 8
FIRST = 191  # apart from the displays of a test run going on meanwhile


class DisplaysTest(unittest.TestCase):
    def test_starters_at_the_same_moment_get_displays_of_their_own(self):
        script = ('. "$0"; trap cleanup_started EXIT; start_xvfb 320x240 >/dev/null || exit 1; '
                  'echo "$DISPLAY"; read -r _')
        env = dict(os.environ, DABNHUE_DISPLAY_FROM=str(FIRST))
        for _ in range(3):
            starters = [subprocess.Popen(["bash", "-c", script, LIB], env=env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                        for _ in range(STARTERS)]
            displays = [p.stdout.readline().decode().strip() for p in starters]
            for p in starters:
                p.communicate(b"\n", timeout=30)
            self.assertEqual([p.returncode for p in starters], [0] * STARTERS, displays)
            self.assertEqual(len(set(displays)), STARTERS, displays)


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    unittest.main()
