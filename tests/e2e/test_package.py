"""The download, dist/DabnHue-1.0.0-win32.zip: what it holds, and the program
unzipped into a folder whose name lies outside the system code page (1252
here), started from another working directory and used there: the current
color set and copied, a named color added and found in MyColors.txt beside
the exe at the end."""

import importlib.util
import os
import re
import shutil
import struct
import sys
import tempfile
import zipfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402

DPI = h.LAYOUT_DPI
PACKAGE = "DabnHue-1.0.0-win32"
ZIP = os.path.join(h.dist_dir(), PACKAGE + ".zip")
RESOURCES = os.path.join(h.CHECKOUT, "resources")
README_MD = os.path.join(h.CHECKOUT, "README.md")
FOLDER_NAME = "Farben-\u011f-\u2713"  # "ğ" and "✓": neither is in code page 1252

# Main window: the gray mark of 192 (Tag 3) and the RGB label (right-aligned text).
GRAY_192_MARK = h.center(h.layout("Main", DPI).rect("Shape2"))
RGB_LABEL = h.text_end(h.layout("Main", DPI).rect("lblRGB"))
ALICE_BLUE = (0xF0, 0xF8, 0xFF)


def readme_txt_of(markdown):
    """What tools/readme_txt.py, which the build runs, makes of README.md."""
    found = importlib.util.spec_from_file_location(
        "readme_txt", os.path.join(h.CHECKOUT, "tools", "readme_txt.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.readme_txt(markdown)


def user_part_words(markdown):
    """The words of README.md's marked user part, Markdown's marks left out:
    worked out here on its own, so that a slip of the generator shows."""
    parts = re.findall(r"^<!-- README\.txt from here.*?$(.*?)^<!-- README\.txt to here -->",
                       markdown, re.S | re.M)
    text = "\n".join(parts)
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", " ", text)  # pictures
    text = re.sub(r"\]\([^)]*\)", " ", text).replace("[", " ")  # links: their text
    text = re.sub(r"^#+ ", "", text, flags=re.M)  # headings
    text = text.replace("`", "").replace("|", " ")  # code, table cells
    return words(text)


def words(text):
    """Words, without the lines of dashes and equals signs that underline or
    divide and the dashes of list items."""
    return [w for w in text.split() if not re.fullmatch(r"[-=:]+", w)]


def without_stamps(exe):
    """The exe with its PE time stamp and checksum zeroed: each strip writes new ones."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    data = bytearray(exe)
    data[pe + 8:pe + 12] = bytes(4)  # TimeDateStamp
    data[pe + 24 + 64:pe + 24 + 68] = bytes(4)  # CheckSum
    return bytes(data)


class Package(h.E2ETestCase):
    def test_zip_holds_one_folder_with_exe_color_list_and_readme(self):
        with zipfile.ZipFile(ZIP) as z:
            names = set(z.namelist()) - {PACKAGE + "/"}  # the folder entry is optional
            self.assertEqual(names, {PACKAGE + "/DabnHue.exe", PACKAGE + "/HTMLcolors.txt",
                                     PACKAGE + "/README.txt"})
            exe = z.read(PACKAGE + "/DabnHue.exe")
            html = z.read(PACKAGE + "/HTMLcolors.txt")
            readme = z.read(PACKAGE + "/README.txt")

        # A 32-bit x86 GUI program.
        pe = struct.unpack_from("<I", exe, 0x3C)[0]
        self.assertEqual(exe[:2], b"MZ")
        self.assertEqual(exe[pe:pe + 4], b"PE\0\0")
        with open(os.path.join(h.dist_dir(), "DabnHue.exe"), "rb") as f:
            self.assertTrue(without_stamps(exe) == without_stamps(f.read()),
                            "the zip's exe is not the build of dist/DabnHue.exe: a stale zip")
        self.assertEqual(struct.unpack_from("<H", exe, pe + 4)[0], 0x14C, "machine")
        self.assertEqual(struct.unpack_from("<H", exe, pe + 24 + 68)[0], 2, "GUI subsystem")

        with open(os.path.join(RESOURCES, "HTMLcolors.txt"), "rb") as f:
            self.assertTrue(html == f.read(), "HTMLcolors.txt differs from resources/")
        # README.txt is README.md's user part: as the build makes it (not a
        # stale or hand-kept copy), word for word, in plain ASCII text that
        # an 80-column window shows without wrapping.
        with open(README_MD, encoding="utf-8") as f:
            markdown = f.read()
        self.assertTrue(readme == readme_txt_of(markdown),
                        "README.txt is not what the build makes of README.md: a stale zip")
        text = readme.decode("ascii")
        self.assertEqual(words(text), user_part_words(markdown),
                         "README.txt does not say what README.md's user part says")
        self.assertEqual([line for line in text.split("\r\n") if len(line) > 80], [],
                         "lines of README.txt longer than 80 characters")
        self.assertNotRegex(text, r"(?m)[`|]|\]\(|^#", "Markdown marks in README.txt")
        # Text files for Windows: every line ends in CR LF (Notepad of old
        # shows LF-only lines as one).
        for name, data in (("HTMLcolors.txt", html), ("README.txt", readme)):
            self.assertTrue(data.endswith(b"\r\n"), "%s does not end with CR LF" % name)
            self.assertEqual(data.count(b"\n"), data.count(b"\r\n"),
                             "%s has lines that end in LF only" % name)
        # The reader ends lines at CR only: LF-only lines would be one long entry.
        lines = html.split(b"\r\n")
        self.assertEqual(lines[-1], b"", "HTMLcolors.txt does not end with CR LF")
        bad = [line for line in lines[:-1] if not re.fullmatch(rb"[0-9A-F]{6},[^\r\n]+", line)]
        self.assertEqual(bad, [], "lines of HTMLcolors.txt not in the form FFA500,Orange")

    def test_unzipped_program_works_in_a_folder_outside_the_code_page(self):
        base = tempfile.mkdtemp(prefix="dabnhue-e2e-package-")
        top = os.path.join(base, FOLDER_NAME)
        os.mkdir(top)
        with zipfile.ZipFile(ZIP) as z:
            z.extractall(top)
        folder = os.path.join(top, PACKAGE)
        unpacked = sorted(os.listdir(folder))
        passed = False
        try:
            # Started from the folder above: files beside the exe, not in the
            # working directory, are the program's.
            app = h.App(PACKAGE + "/DabnHue.exe", top, dpi=DPI, title=h.MAIN_TITLE,
                        in_place=True)
            with app:
                main = app.wait_window()
                main.click(*GRAY_192_MARK)
                big = ct.big_swatch(DPI)
                main.wait_shot(lambda s: s.colors(big) == {(192, 192, 192): big.w * big.h}, 3,
                               "the big swatch in the gray of the mark")
                main.click(*RGB_LABEL)
                h.clipboard_text(expect="RGB(192, 192, 192)")

                table = ct.Table(app, DPI)
                # HTMLcolors.txt was read from beside the exe.
                table.show_page("tsHTML", ALICE_BLUE, "AliceBlue first in HTML Colors")
                table.add_current_color("Grau \u00fc")  # ü is 0xFC in code page 1252

                ct.click_main(app, DPI)  # Alt+F4 goes to the active window
                self.assertEqual(app.close(), 0)

            with open(os.path.join(folder, "MyColors.txt"), "rb") as f:
                self.assertEqual(f.read(), b"C0C0C0,Grau \xfc\r\n")
            self.assertEqual(sorted(os.listdir(folder)), sorted(unpacked + ["MyColors.txt"]))
            self.assertEqual(sorted(os.listdir(top)), sorted([PACKAGE, "wine-output.log"]),
                             "files in the working directory")
            passed = True
        finally:
            if passed:
                shutil.rmtree(base, ignore_errors=True)
            else:
                sys.stderr.write("kept the unzipped folder %s\n" % base)


if __name__ == "__main__":
    h.main()
