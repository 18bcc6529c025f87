#!/usr/bin/env python3
"""Reads the stored table text of the alternate colour-space remap by the format's rules and
prints what it holds, one line each, in order:

  library NAME                  a library block's "LibraryName" (missing: "-")
  colour NAME CYAN MAGENTA YELLOW BLACK   one colour of its "LibraryData", the numbers as text

The text: a line "#BEGINTABLE", one double-quoted, escaped line per library block, "#ENDTABLE".
Unescaping: a backslash before a double quote, an apostrophe or a backslash gives that
character, before t a tab, before n CR LF, before anything else both stay. A block is
dictionary text: "#BEGINDICT", one line of quoted key, blank, quoted value per entry, "#ENDDICT";
the colour table has the frame of the table text, its lines colour blocks with "Name", "Cyan",
"Magenta", "Yellow" and "Black". Names are printed with repr().

Usage: remap_table_probe.py FILE
"""
import sys


def unescape(text):
    out = ""
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n in "\"'\\":
                out += n
            elif n == "t":
                out += "\t"
            elif n == "n":
                out += "\r\n"
            else:
                out += c + n
            i += 2
            continue
        out += c
        i += 1
    return out


def quoted(text, i):
    """The unescaped text of the quoted string at text[i] and the index after it."""
    assert text[i] == '"'
    j = i + 1
    while text[j] != '"':
        j += 2 if text[j] == "\\" else 1
    return unescape(text[i + 1:j]), j + 1


def table_lines(text):
    lines = text.split("\r\n")
    if lines[0].strip() != "#BEGINTABLE":
        return []
    found = []
    for line in lines[1:]:
        line = line.lstrip(" \t")
        if not line.startswith('"'):
            break
        found.append(quoted(line, 0)[0])
    return found


def dictionary(text):
    entries = {}
    for line in text.split("\r\n")[1:]:
        if line.startswith("#ENDDICT") or not line.startswith('"'):
            break
        key, i = quoted(line, 0)
        value, _ = quoted(line, line.index('"', i))
        entries[key] = value
    return entries


def main(path):
    text = open(path, "rb").read().decode("utf-8")
    for block in table_lines(text):
        library = dictionary(block)
        print("library", repr(library.get("LibraryName", "-")))
        for colour in table_lines(library.get("LibraryData", "")):
            c = dictionary(colour)
            print("colour", repr(c.get("Name")), *(c.get(k) for k in ("Cyan", "Magenta", "Yellow",
                                                                      "Black")))


if __name__ == "__main__":
    main(sys.argv[1])
