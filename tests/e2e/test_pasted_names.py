"""Names pasted into the real DabnHue.exe's input box ("> > >" and Rename) from
a clipboard another program owns: a line break and a character 26 are left
out, with Ctrl+V and Shift+Insert, and a character the code page lacks becomes
"?" (no look-alike letter). The file then loads whole at the next start."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402
import table as ct  # noqa: E402
import copies as ow  # noqa: E402
import clipboard as pe  # noqa: E402


def paste_into_box(table, box, keys="ctrl+v"):
    box.click(*h.center(table.input_box.rect("txtValue")))
    box.key(keys)
    box.key("Return")
    box.wait_gone(5)


class PastedNames(h.E2ETestCase):
    def test_pasted_names_lose_line_breaks_and_character_26(self):
        with ow.Folder(ow.TWO) as folder:
            app = folder.start()
            table = ct.Table(app)
            with pe.OutsideClipboard("Sky\rline"):
                table.window.click(*table.add_strip())
                paste_into_box(table, app.wait_window("New Color"))
            with pe.OutsideClipboard("ab\x1acd"):
                ow.item_menu(table, ow.ORANGE, 0, "r")  # &Rename Color on Orange
                paste_into_box(table, app.wait_window("New Color"))
            with pe.OutsideClipboard("Gr\u00fcn \u2713 \u03a9"):
                table.window.click(*table.add_strip())
                paste_into_box(table, app.wait_window("New Color"), "shift+Insert")
            # A character of two UTF-16 units is one character: one '?'.
            with pe.OutsideClipboard("Sm\U0001F600le"):
                table.window.click(*table.add_strip())
                paste_into_box(table, app.wait_window("New Color"))
            ow.exit_copy(app)
            self.assertEqual(folder.read(), b"FFA500,abcd\r\n00FF00,Green\r\nD00F35,Skyline\r\n"
                                            b"D00F35,Gr\xfcn ? ?\r\nD00F35,Sm?le\r\n")
            ow.check_next_start(folder, ow.ORANGE, "Orange first, no error")


if __name__ == "__main__":
    h.main()
