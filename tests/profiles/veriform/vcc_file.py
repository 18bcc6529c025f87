#!/usr/bin/env python3
"""Reads and writes profile-compare configuration files on their own, from the file format:
UTF-16 text (Python's "utf-16" codec, byte-order mark first) with the lines

    #BEGINPREFS
    (an empty line)
    "Group"
    #BEGINDICT
    "key" "value"          inside quotes: \\t tab, \\n line break (CR LF), \\" \\\\ escaped
    #ENDDICT
    ...
    #ENDPREFS

each ended by CR LF. A value of the "ProfileConfig" group is itself a #BEGINDICT block.

dump FILE
    one line per key, "group<TAB>key<TAB>value" in file order, the value with CR, LF and TAB
    shown as \\r, \\n and \\t; then for each value that is a block holding "ProfilePath" a line
    "group<TAB>key.ProfilePath<TAB>path". The first line of the file comes first as
    "#first<TAB><TAB>text".
write SPEC OUT
    SPEC holds lines "group<TAB>key<TAB>value" (\\n and \\t in value stand for CR LF and TAB; a
    value "@path:TEXT" becomes a block whose one entry is "ProfilePath" TEXT) and optionally
    "#first<TAB><TAB>text" to write another first line.
"""
import sys

CRLF = "\r\n"


def unquote(line, start):
    """The quoted string at line[start] (a double quote) and the index after it."""
    assert line[start] == '"', line
    out = []
    i = start + 1
    while line[i] != '"':
        c = line[i]
        if c == "\\":
            n = line[i + 1]
            i += 2
            if n == "t":
                out.append("\t")
            elif n == "n":
                out.append(CRLF)
            elif n in "\"\\'":
                out.append(n)
            else:
                out.append("\\" + n)
            continue
        out.append(c)
        i += 1
    return "".join(out), i + 1


def quote(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\t":
            out.append("\\t")
        elif c in "\r\n":
            out.append("\\n")
            if i + 1 < len(text) and text[i + 1] in "\r\n" and text[i + 1] != c:
                i += 1
        elif c in "\"\\":
            out.append("\\" + c)
        else:
            out.append(c)
        i += 1
    return '"' + "".join(out) + '"'


def parse_block(lines, i):
    """Entries of the #BEGINDICT block starting at lines[i], and the index after #ENDDICT."""
    assert lines[i] == "#BEGINDICT", lines[i]
    i += 1
    entries = []
    while lines[i] != "#ENDDICT":
        key, after = unquote(lines[i], 0)
        while lines[i][after] == " ":
            after += 1
        value, _ = unquote(lines[i], after)
        entries.append((key, value))
        i += 1
    return entries, i + 1


def parse(text):
    lines = text.split(CRLF)
    groups = []
    i = 1
    while i < len(lines) and lines[i] != "#ENDPREFS":
        if lines[i] == "":
            i += 1
            continue
        name, _ = unquote(lines[i], 0)
        entries, i = parse_block(lines, i + 1)
        groups.append((name, entries))
    return lines[0], groups


def shown(text):
    return text.replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t")


def dump(path):
    with open(path, "rb") as f:
        first, groups = parse(f.read().decode("utf-16"))
    out = ["#first\t\t" + first]
    nested = []
    for name, entries in groups:
        for key, value in entries:
            out.append(name + "\t" + key + "\t" + shown(value))
            if value.startswith("#BEGINDICT"):
                block, _ = parse_block(value.split(CRLF), 0)
                for inner, text in block:
                    if inner == "ProfilePath":
                        nested.append(name + "\t" + key + ".ProfilePath\t" + text)
    sys.stdout.write("\n".join(out + nested) + "\n")


def block_text(path):
    return "#BEGINDICT" + CRLF + quote("ProfilePath") + " " + quote(path) + CRLF + "#ENDDICT" + CRLF


def write(spec, out):
    first = "#BEGINPREFS"
    groups = []
    with open(spec, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if not line:
                continue
            group, key, value = line.split("\t", 2)
            if group == "#first":
                first = value
                continue
            if value.startswith("@path:"):
                value = block_text(value[len("@path:"):])
            else:
                value = value.replace("\\n", CRLF).replace("\\t", "\t")
            for name, entries in groups:
                if name == group:
                    entries.append((key, value))
                    break
            else:
                groups.append((group, [(key, value)]))
    lines = [first]
    for name, entries in groups:
        lines += ["", quote(name), "#BEGINDICT"]
        lines += [quote(k) + " " + quote(v) for k, v in entries]
        lines.append("#ENDDICT")
    lines += ["", "#ENDPREFS", ""]
    with open(out, "wb") as f:
        f.write(CRLF.join(lines).encode("utf-16"))


if __name__ == "__main__":
    if sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        write(sys.argv[2], sys.argv[3])
