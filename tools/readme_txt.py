#!/usr/bin/env python3
"""Writes the zip's README.txt from the user part of README.md, so that the
two never tell different things.

Usage: readme_txt.py README.md OUTPUT.txt

The user part is every stretch of README.md between a line that begins with
"<!-- README.txt from here" and the next "<!-- README.txt to here -->".
The Markdown there is turned into plain text for Notepad: headings
underlined, paragraphs and list items wrapped at 78 columns, tables as two
columns, code marks and link targets left out, pictures dropped. The text
is ASCII, which every code page shows alike, with CR LF line ends; a
character outside ASCII stops the build with its line.
"""
import re
import sys
import textwrap

BEGIN = "<!-- README.txt from here"
END = "<!-- README.txt to here -->"
WIDTH = 78
KEEP = "\0"  # a space that wrapping keeps
FIRST_COLUMN_MAX = 30  # a table's first column; longer cells take a line of their own


def user_parts(markdown):
    """The lines of every marked stretch, each stretch ended by a blank line."""
    lines, inside, found = [], False, False
    for number, line in enumerate(markdown.splitlines(), 1):
        if line.startswith(BEGIN):
            if inside:
                raise ValueError("line %d: a second begin mark before the end mark" % number)
            inside = found = True
        elif line.startswith(END):
            if not inside:
                raise ValueError("line %d: an end mark without a begin mark" % number)
            inside = False
            lines.append("")
        elif inside:
            lines.append(line)
    if inside:
        raise ValueError("README.md: a begin mark without an end mark")
    if not found:
        raise ValueError("README.md has no user part (no %r line)" % BEGIN)
    return lines


def inline(text, keep=" "):
    """Markdown inline marks out: pictures dropped, links as their text, code
    as is. The spaces inside code and inside "> > >" become keep."""
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"`([^`]*)`", lambda m: m.group(1).replace(" ", keep), text)
    return text.replace("> > >", keep.join(">>>")).strip()


def wrapped(text, first="", rest=""):
    """text wrapped at WIDTH, never inside code or "> > >"."""
    lines = textwrap.wrap(inline(text, KEEP), WIDTH, initial_indent=first,
                          subsequent_indent=rest, break_long_words=False,
                          break_on_hyphens=False) or [first.rstrip()]
    return [line.replace(KEEP, " ") for line in lines]


def table(rows):
    """A Markdown table's rows (separator row included) as two columns."""
    cells = [[inline(c) for c in row.strip().strip("|").split("|")] for row in rows]
    cells = [c for c in cells if not all(re.fullmatch(r":?-+:?", x) for x in c)]
    width = min(FIRST_COLUMN_MAX, max(len(c[0]) for c in cells)) + 2
    out = []
    for i, row in enumerate(cells):
        key, rest = row[0], " ".join(row[1:])
        if len(key) + 2 > width:
            out.append(key)
            out += wrapped(rest, " " * width, " " * width)
        else:
            out += wrapped(rest, key.ljust(width), " " * width)
        if i == 0:  # the header
            out.append("-" * min(WIDTH, max(len(line) for line in out)))
    return out


def blocks(lines):
    """Markdown blocks: (kind, lines), kind one of heading, list, table, code, text."""
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip() or line.lstrip().startswith("<!--"):
            i += 1
        elif line.startswith("#"):
            yield "heading", [line]
            i += 1
        elif line.startswith("|"):
            j = i
            while j < len(lines) and lines[j].startswith("|"):
                j += 1
            yield "table", lines[i:j]
            i = j
        elif line.startswith("    "):
            j = i
            while j < len(lines) and (lines[j].startswith("    ") or not lines[j].strip()):
                j += 1
            yield "code", [x[4:] for x in lines[i:j]]
            i = j
        elif line.startswith("- "):
            j = i + 1
            while j < len(lines) and lines[j].startswith("  ") and lines[j].strip():
                j += 1
            yield "list", lines[i:j]
            i = j
        else:
            j = i + 1
            while (j < len(lines) and lines[j].strip() and not lines[j].startswith(("#", "|", "- "))
                   and not lines[j].lstrip().startswith("<!--")):
                j += 1
            yield "text", lines[i:j]
            i = j


def plain_text(markdown):
    """The user part of README.md as the lines of README.txt."""
    out, last = [], None
    for kind, lines in blocks(user_parts(markdown)):
        if kind == "heading":
            level = len(lines[0]) - len(lines[0].lstrip("#"))
            title = inline(lines[0].lstrip("#"))
            block = [title, ("=" if level == 1 else "-") * len(title)]
        elif kind == "table":
            block = table(lines)
        elif kind == "code":
            while lines and not lines[-1].strip():
                lines = lines[:-1]
            block = ["    " + x if x.strip() else "" for x in lines]
        elif kind == "list":
            block = wrapped(" ".join(x.strip() for x in lines)[2:], "- ", "  ")
        else:
            block = wrapped(" ".join(x.strip() for x in lines))
        if out and not (kind == "list" and last == "list"):
            out.append("")
        out += block
        last = kind
    return out


def encoded(lines):
    """README.txt's bytes: ASCII, CR LF after every line."""
    for number, line in enumerate(lines, 1):
        bad = [c for c in line if ord(c) > 127]
        if bad:
            raise ValueError("README.txt line %d has %r, which is not ASCII: %s" %
                             (number, "".join(bad), line))
    return "".join(line.rstrip() + "\r\n" for line in lines).encode("ascii")


def readme_txt(markdown):
    return encoded(plain_text(markdown))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        markdown = f.read()
    try:
        data = readme_txt(markdown)
    except ValueError as e:
        sys.exit("%s: %s" % (sys.argv[1], e))
    with open(sys.argv[2], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
