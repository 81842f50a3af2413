"""Headless Chromium (Debian's /usr/bin/chromium), driven over its DevTools
protocol on a pipe: JSON messages ended by a NUL byte, commands on the
browser's fd 3 and answers and events on its fd 4. No port is opened, so
runs at the same time never meet."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import harness as h

CHROMIUM = "/usr/bin/chromium"
CALL_TIMEOUT = 30


class BrowserError(h.E2EFailure):
    pass


class Chromium:
    """One headless browser with a fresh profile; close() ends it and removes
    the profile. page() opens a tab of the given size."""

    def __init__(self):
        if not os.path.exists(CHROMIUM):
            raise h.E2EFailure("%s is missing (scripts/bootstrap installs it)" % CHROMIUM)
        self.profile = tempfile.mkdtemp(prefix="dabnhue-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        args = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # the sandbox refuses to run as root
        commands_r, self._commands = os.pipe()
        self._answers, answers_w = os.pipe()

        def on_fds_3_and_4():
            os.dup2(commands_r, 3)
            os.dup2(answers_w, 4)

        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT, preexec_fn=on_fds_3_and_4,
                                     pass_fds=(3, 4), start_new_session=True)
        os.close(commands_r)
        os.close(answers_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answered = threading.Condition(self._lock)
        self._results = {}
        self._closed = False  # the browser's end of the pipe
        self._ended = False  # close() was called
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        buf = b""
        with os.fdopen(self._answers, "rb", buffering=0) as pipe:
            while True:
                data = pipe.read(1 << 16)
                if not data:
                    break
                buf += data
                *messages, buf = buf.split(b"\0")
                for raw in messages:
                    message = json.loads(raw)
                    if "id" in message:
                        with self._lock:
                            self._results[message["id"]] = message
                            self._answered.notify_all()
        with self._lock:
            self._closed = True
            self._answered.notify_all()

    def call(self, method, params=None, session=None, timeout=CALL_TIMEOUT):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._results:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise BrowserError("%s: no answer from Chromium (%s)" %
                                       (method, "it ended" if self._closed else "timed out"))
                self._answered.wait(left)
            answer = self._results.pop(ident)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def page(self, width, height):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target,
                                                      "flatten": True})["sessionId"]
        page = Page(self, session)
        page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                         "deviceScaleFactor": 1,
                                                         "mobile": False})
        return page

    def close(self):
        if self._ended:
            return
        self._ended = True
        try:
            if self.proc.poll() is None:
                try:
                    self.call("Browser.close", timeout=5)
                except BrowserError:
                    pass
                try:
                    self.proc.wait(10)
                except subprocess.TimeoutExpired:
                    self.proc.kill()
                    self.proc.wait(10)
        finally:
            os.close(self._commands)
            self._reader.join(5)
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab: evaluation, input as a person's mouse and keys, screenshots."""

    def __init__(self, browser, session):
        self.browser, self.session = browser, session

    def call(self, method, params=None, timeout=CALL_TIMEOUT):
        return self.browser.call(method, params, self.session, timeout)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})
        h.wait_until(lambda: self.evaluate("document.readyState") == "complete", 30,
                     "the page %s to load" % url)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression,
                                                "returnByValue": True})
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def mouse(self, kind, x, y, button="none", clicks=0):
        self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button,
                                               "clickCount": clicks})

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, "left", 1)
        self.mouse("mouseReleased", x, y, "left", 1)

    def key(self, key, code, keycode, text=""):
        base = {"key": key, "code": code, "windowsVirtualKeyCode": keycode}
        self.call("Input.dispatchKeyEvent", dict(base, type="keyDown", text=text))
        self.call("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def type_text(self, text):
        """Letters and digits, as keys (a page's key handler sees each)."""
        for ch in text:
            if ch.isdigit():
                self.key(ch, "Digit" + ch, ord(ch), ch)
            elif ch.isalpha() and ch.isascii():
                self.key(ch, "Key" + ch.upper(), ord(ch.upper()), ch)
            else:
                raise ValueError("type_text takes letters and digits: %r" % ch)

    def screenshot(self):
        """The page as shown, as a harness Screenshot."""
        png = base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
        done = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        if done.returncode != 0:
            raise h.E2EFailure("convert failed: " + done.stderr.decode(errors="replace"))
        return h.parse_ppm(done.stdout)
