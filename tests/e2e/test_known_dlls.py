"""The libraries DabnHue.exe names in its import and delayed-import tables are
all Windows' known DLLs: those Windows takes from the system folder only, never
from the exe's folder, since they are loaded before the program's first line
and nothing in it could choose where they come from. Every library loaded
later is loaded from the system folder by the program itself (see
test_planted_libraries.py). The tables are read from the file as the loader
reads them; a small exe that imports version.dll, which is no known DLL, shows
that the check finds such a name."""

import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import harness as h  # noqa: E402

# The values of HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session
# Manager\KnownDLLs on Windows 10 and 11, the key that Microsoft's article
# "Dynamic-link library search order" names as the list of known DLLs (the
# _wow64cpu-like entries of other processor architectures left out). ntdll.dll
# is not in the key, but every process has it from the system before anything.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
    "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
    "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "wldap32.dll", "wow64.dll", "wow64win.dll", "ws2_32.dll", "ntdll.dll",
}

IMPORT_DIRECTORY = 1
DELAY_IMPORT_DIRECTORY = 13


class PortableExecutable:
    """The parts of a PE file the loader reads to find the libraries it names."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise h.E2EFailure("%s is no Windows program" % path)
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise h.E2EFailure("%s has no PE header" % path)
        sections, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        if magic == 0x10B:  # 32-bit
            self.image_base = struct.unpack_from("<I", self.data, optional + 28)[0]
            directories = optional + 96
        else:  # 64-bit
            self.image_base = struct.unpack_from("<Q", self.data, optional + 24)[0]
            directories = optional + 112
        count = struct.unpack_from("<I", self.data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", self.data, directories + 8 * i)
                            for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, address, raw_size, raw = struct.unpack_from("<8xIIII", self.data, table + 40 * i)
            self.sections.append((address, max(size, raw_size), raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise h.E2EFailure("address %#x lies in no section" % rva)

    def name_at(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imports(self):
        """The library names of the import table."""
        names = []
        rva, size = self.directory(IMPORT_DIRECTORY)
        if not rva:
            return names
        at = self.offset(rva)
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or thunks):
                return names
            names.append(self.name_at(name))
            at += 20

    def delayed_imports(self):
        """The library names of the delayed-import table (addresses are
        relative where bit 0 of the attributes says so, else absolute)."""
        names = []
        rva, size = self.directory(DELAY_IMPORT_DIRECTORY)
        if not rva:
            return names
        at = self.offset(rva)
        while True:
            attributes, name = struct.unpack_from("<II", self.data, at)
            if not any(struct.unpack_from("<8I", self.data, at)):
                return names
            names.append(self.name_at(name if attributes & 1 else name - self.image_base))
            at += 32


def unknown(names):
    return sorted(n for n in names if n.lower() not in KNOWN_DLLS)


class KnownDlls(unittest.TestCase):
    def test_the_exe_names_only_known_dlls(self):
        exe = PortableExecutable(os.path.join(h.dist_dir(), "DabnHue.exe"))
        imports = exe.imports()
        self.assertIn("kernel32.dll", [n.lower() for n in imports], "the import table was read")
        self.assertEqual(unknown(imports), [], "imports outside the known DLLs")
        self.assertEqual(unknown(exe.delayed_imports()),
                         [], "delayed imports outside the known DLLs")

    def test_a_library_outside_the_list_is_found(self):
        helper = PortableExecutable(
            h.helper_exe("importsversion.exe"))
        self.assertEqual([n.lower() for n in unknown(helper.imports())], ["version.dll"])


if __name__ == "__main__":
    h.main()
