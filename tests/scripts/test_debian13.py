"""scripts/debian13's mounts (/proc, /sys, /dev, /dev/pts, /tmp and the
checkout) are there for the command it runs in the Debian 13 tree, never in
the machine's own mount table, and gone when the command has ended: normally,
with a failure, by Ctrl+C or by SIGTERM.

Run by scripts/test as root, after the tree is made (scripts/debian13 true).
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = os.path.join(CHECKOUT, "scripts", "debian13")


def tree():
    cache = os.environ.get("DABNHUE_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache"),
        "dabnhue")
    return os.path.join(cache, "debian13")


def mount_points(pid):
    """The mount points of a process's mount namespace."""
    with open("/proc/%s/mountinfo" % pid) as f:
        return {line.split()[4] for line in f}


def namespace_of(pid):
    try:
        return os.readlink("/proc/%s/ns/mnt" % pid)
    except OSError:
        return None


def processes_in(namespace):
    return [p for p in os.listdir("/proc") if p.isdigit() and namespace_of(p) == namespace]


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %s s waiting for %s" % (timeout, what))
        time.sleep(0.05)


class MountsTest(unittest.TestCase):
    def test_mounts_are_the_commands_only_and_go_with_it(self):
        t = tree()
        wanted = {t + "/proc", t + "/sys", t + "/dev", t + "/dev/pts", t + "/tmp", t + CHECKOUT}
        cases = [
            # what, the command's end, how the test ends it, exit code
            ("normal end", "exit 0", None, 0),
            ("failure", "exit 3", None, 3),
            ("Ctrl+C", "exec sleep 600", "ctrl-c", -signal.SIGINT),
            ("SIGTERM", "exec sleep 600", signal.SIGTERM, -signal.SIGTERM),
        ]
        for what, end, ending, code in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                # /tmp is the machine's own inside too: the command says
                # there who it is and what it sees.
                said = os.path.join(folder, "said")
                inner = ("echo $$ > %s.pid; cat /proc/self/mountinfo > %s.mounts; "
                         "mv %s.pid %s; %s" % (said, said, said, said, end))
                proc = subprocess.Popen([SCRIPT, "/bin/sh", "-c", inner],
                                        stdin=subprocess.DEVNULL, start_new_session=True)
                try:
                    wait_until(lambda: os.path.exists(said), 60, "the command to start")
                    with open(said) as f:
                        pid = f.read().strip()
                    namespace = namespace_of(pid)
                    with open(said + ".mounts") as f:
                        inside = {line.split()[4] for line in f}
                    # As seen from inside the tree, the checkout is at its own path.
                    for path in sorted(wanted):
                        inner_path = path[len(t):]
                        self.assertIn(inner_path, inside, "%s is mounted for the command" %
                                      inner_path)
                    self.assertFalse(wanted & mount_points("self"),
                                     "the machine's mount table has none of them")
                    if ending == "ctrl-c":
                        os.killpg(proc.pid, signal.SIGINT)  # as the terminal sends it
                    elif ending is not None:
                        proc.send_signal(ending)
                    self.assertEqual(proc.wait(timeout=60), code)
                finally:
                    if proc.poll() is None:
                        proc.kill()
                        proc.wait()
                if namespace is not None:
                    wait_until(lambda: not processes_in(namespace), 10,
                               "every process of the command's mounts to end")
                for p in os.listdir("/proc"):
                    if p.isdigit():
                        try:
                            self.assertFalse(wanted & mount_points(p),
                                             "process %s still sees the mounts" % p)
                        except OSError:
                            pass  # gone meanwhile


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    unittest.main(verbosity=2)
