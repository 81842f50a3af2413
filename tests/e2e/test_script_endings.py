"""scripts/test and scripts/bench start Xvfb and a Wine server of their own;
when they end, nothing of what they started runs on: Wine's server, and the
helper processes it runs for the prefix (services.exe, plugplay.exe...),
are gone by the time the script has ended.

Each script is run as it is, from a copy of scripts/ with stand-ins for the
install, the builds, the fuzzer and the test runner (the last one runs one
Wine program, as the tests do), so that a run takes seconds. It gets the Wine
prefix of the scripts/run tests (made once, beside the build); this test
process becomes the subreaper of everything the script starts, so even
daemons that leave their parent are seen."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import run_script as rs  # noqa: E402

SCRIPTS = os.path.join(h.CHECKOUT, "scripts")
TIMEOUT = 300  # a first run makes the prefix

# Stand-ins: (folder, name, body). The test runner runs a Wine program for
# the Windows build, which brings up Wine's helpers under the script's server.
STAND_INS = [
    ("scripts", "bootstrap", "exit 0"),
    ("scripts", "fuzz", "exit 0"),
    ("bin", "cmake", "exit 0"),
    ("bin", "clang-format", "exit 0"),
    ("bin", "ctest", 'case "$*" in *win32*) wine cmd /c exit 0 </dev/null || exit 1 ;; esac'),
    # Read by Python: the first line is a comment there.
    ("tests/scripts", "test_displays.py", "pass"),
    ("tests/scripts", "test_core_includes.py", "pass"),
]


class ScriptEndingTest(h.E2ETestCase):
    @classmethod
    def setUpClass(cls):
        rs.become_subreaper()

    def tree(self):
        """A checkout of scripts only: the script under test, lib.sh and the stand-ins."""
        root = tempfile.mkdtemp(prefix="dabnhue-scripts-")
        self.addCleanup(shutil.rmtree, root, True)
        for folder in {folder for folder, _, _ in STAND_INS}:
            os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name in ("test", "test-windows", "bench", "lib.sh"):
            shutil.copy2(os.path.join(SCRIPTS, name), os.path.join(root, "scripts", name))
        for folder, name, body in STAND_INS:
            path = os.path.join(root, folder, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n%s\n" % body)
            os.chmod(path, 0o755)
        # scripts/test checks the style of the tracked sources: there are none.
        subprocess.run(["git", "init", "-q", root], check=True)
        return root

    def env(self, root):
        build = os.environ.get("DABNHUE_BUILD") or os.path.join(h.CHECKOUT, "build")
        env = dict(os.environ)
        for name in ("DISPLAY", "WINEPREFIX"):
            env.pop(name, None)
        env["PATH"] = os.path.join(root, "bin") + os.pathsep + env["PATH"]
        env["DABNHUE_WINEPREFIX"] = os.path.join(build, "wineprefix-run")
        # The pass on this system's own Wine, in one GUI shard: the stand-ins
        # build nothing that needs a prefix per shard.
        env["DABNHUE_WINE"] = "8"
        env["DABNHUE_GUI_SHARDS"] = "1"
        return env

    def kill_left(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in rs.descendants():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            try:
                h.wait_until(lambda: not rs.descendants(), 5, "the script's processes to end")
                return
            except h.E2EFailure:
                pass

    def test_nothing_runs_on_once_the_script_has_ended(self):
        # scripts/bench fails at its first benchmark, which the stand-ins do not build.
        for script, ends_well in (("test", True), ("bench", False)):
            with self.subTest(script=script):
                root = self.tree()
                self.addCleanup(self.kill_left)
                done = subprocess.run([os.path.join(root, "scripts", script)], env=self.env(root),
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT, timeout=TIMEOUT,
                                      start_new_session=True)
                output = done.stdout.decode(errors="replace")
                self.assertEqual(done.returncode == 0, ends_well, output)
                left = {}

                def ended():
                    left.clear()
                    left.update({pid: cmd for pid, (_, cmd) in rs.descendants().items()})
                    return not left

                try:
                    h.wait_until(ended, rs.ENDED_GRACE, "every process of scripts/%s to end"
                                 % script)
                except h.E2EFailure as e:
                    raise h.E2EFailure("%s; left: %r\n%s" % (e, left, output))


if __name__ == "__main__":
    h.main()
