"""The build's check of the core folders (cmake/CheckCoreIncludes.cmake): a
core file that includes ui, a module's window, a file outside the core
folders or a system's header fails it, naming the file and the include;
the core's own includes pass, and so does the tree as it is."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CHECK = os.path.join(ROOT, "cmake", "CheckCoreIncludes.cmake")


def run_check(source_dir, stamp=None):
    args = ["cmake", "-DSOURCE_DIR=" + source_dir]
    if stamp:
        args.append("-DSTAMP=" + stamp)
    return subprocess.run(args + ["-P", CHECK], capture_output=True, text=True)


class CoreIncludesTest(unittest.TestCase):
    def setUp(self):
        self.src = self.new_tree()

    def new_tree(self):
        """A small tree: a shared core, a module with a core folder and a window."""
        self.src = tempfile.mkdtemp(prefix="core-includes-")
        self.addCleanup(shutil.rmtree, self.src)
        self.write("core/Text.h", "#pragma once\n#include <string>\n")
        self.write("ColorTable/core/ColorList.h", '#pragma once\n#include "core/Text.h"\n')
        self.write("ColorTable/ColorTableForm.h", "#pragma once\n#include <windows.h>\n")
        self.write("ui/Win.h", "#pragma once\n#include <windows.h>\n")
        return self.src

    def write(self, rel, text):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def test_core_includes_of_each_kind_pass(self):
        self.write("ColorTable/core/LineMatch.cpp",
                   '#include "ColorTable/core/LineMatch.h"\n'
                   "\n#include <algorithm>\n#  include <vector>\n\n"
                   '#include "ColorTable/core/ColorList.h"\n'
                   '#include "core/Text.h"\n'
                   '#include "LineMatch.h"\n'
                   "// #include <windows.h> in a comment is no include\n")
        self.write("ColorTable/core/LineMatch.h", "#pragma once\n")
        stamp = os.path.join(self.src, "stamp")
        result = run_check(self.src, stamp)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(stamp))

    def test_an_include_that_breaks_the_rule_fails_naming_it(self):
        cases = [
            ("core/Errors.cpp", '#include "ui/Win.h"', '"ui/Win.h" is outside the core folders'),
            ("ColorTable/core/ColorList.cpp", '#include "ColorTable/ColorTableForm.h"',
             '"ColorTable/ColorTableForm.h" is outside the core folders'),
            ("Main/core/Farbe.h", "#include <windows.h>",
             "<windows.h> is not of the C++ standard library"),
            ("core/Text.h", "  #  include <commctrl.h>",
             "<commctrl.h> is not of the C++ standard library"),
            ("core/Colors.cpp", '#include "../ui/Win.h"',
             '"../ui/Win.h" climbs out of its folder'),
            ("core/Layout.cpp", '#include "Win.h"', '"Win.h" is outside the core folders'),
        ]
        for rel, line, expected in cases:
            with self.subTest(rel=rel, line=line):
                self.new_tree()
                self.write(rel, "#include <string>\n" + line + "\n")
                stamp = os.path.join(self.src, "stamp")
                result = run_check(self.src, stamp)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(rel + ": " + expected, result.stderr)
                self.assertFalse(os.path.exists(stamp))

    def test_the_tree_as_it_is_passes(self):
        result = run_check(os.path.join(ROOT, "src"))
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
