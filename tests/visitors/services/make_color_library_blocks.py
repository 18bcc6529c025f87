"""Writes colour-library blocks by the format of the visitors' CMYK colour libraries, with the
colours each block holds, for GOVCMYKColorLibraryTest.

A library block is a dictionary text ("#BEGINDICT", one '"key" "value"' line per entry,
"#ENDDICT", CR LF line ends; tab, line breaks, double quote and backslash escaped inside the
quotes) of "LibraryName" and "LibraryData". The data is a table text: "#BEGINTABLE", one line per
colour holding that colour's entry block as one escaped, quoted string, "#ENDTABLE". Entry blocks
hold "Name", "Cyan", "Magenta", "Yellow" and "Black", the numbers as C's "%f" stripped of trailing
zeros. The table text is ASCII: a UTF-16 unit outside ASCII is written as a \\uXXXX escape.

Usage: make_color_library_blocks.py FOLDER. Writes FOLDER/<case>.txt (UTF-8) and
FOLDER/expected.txt, one line per case: "<case> <hex of the UTF-8 library name> <count>", then
one line per colour: "<hex of the UTF-8 name> <c> <m> <y> <k>" (repr of the float)."""

import sys

CRLF = "\r\n"


def escape(text):
    out = []
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\t":
            out.append("\\t")
        elif ch in "\r\n":
            out.append("\\n")
            if i + 1 < len(text) and text[i + 1] in "\r\n" and text[i + 1] != ch:
                i += 1
        else:
            out.append(ch)
        i += 1
    return '"' + "".join(out) + '"'


def dictionary_text(pairs):
    lines = ["#BEGINDICT"]
    lines += [escape(key) + " " + escape(value) for key, value in pairs]
    lines.append("#ENDDICT")
    return CRLF.join(lines) + CRLF


def number(value):
    text = "%f" % value
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def ascii_units(text):
    data = text.encode("utf-16-le")
    out = []
    for k in range(0, len(data), 2):
        unit = data[k] | (data[k + 1] << 8)
        out.append(chr(unit) if unit < 0x80 else "\\u%04X" % unit)
    return "".join(out)


def table_text(blocks, first_line="#BEGINTABLE"):
    lines = [first_line] + [ascii_units(escape(block)) for block in blocks] + ["#ENDTABLE"]
    return CRLF.join(lines) + CRLF


def entry_block(name, c, m, y, k, order=("Name", "Cyan", "Magenta", "Yellow", "Black")):
    values = {"Name": name, "Cyan": number(c), "Magenta": number(m), "Yellow": number(y),
              "Black": number(k)}
    return dictionary_text([(key, values[key]) for key in order])


DEFAULT_NAME = "CMYK Color Library"

CASES = []


def case(name, library_name, colours, block):
    CASES.append((name, library_name, colours, block))


plain = [("Warm Red", 0.0, 0.75, 0.9, 0.0), ("Cool Gray 11", 0.0, 0.0, 0.0, 1.0),
         ("Cool Gray 11", 0.25, 0.0, 0.0, 0.5), ("warm red", 0.1, 0.2, 0.3, 0.4)]
case("plain", "Spot inks", plain,
     dictionary_text([("LibraryName", "Spot inks"),
                      ("LibraryData", table_text([entry_block(*c) for c in plain]))]))

# Keys in another order, names with escapes and characters outside ASCII (one beyond the BMP).
odd = [('Rot "Ä" \\ \u20ac\tTab', 1.0, 0.5, 0.0, 0.125), ("\U0001F3A8 \\u00e9", 0.0, 0.0, 1.0, 0.0)]
order = ("Black", "Yellow", "Name", "Magenta", "Cyan")
case("escapes", "Farben \u00e4\u00f6\u00fc", odd,
     dictionary_text([("LibraryData", table_text([entry_block(*c, order=order) for c in odd])),
                      ("LibraryName", "Farben \u00e4\u00f6\u00fc")]))

one = [("Only", 0.0, 1.0, 0.0, 0.0)]
case("noname", DEFAULT_NAME, one,
     dictionary_text([("LibraryData", table_text([entry_block(*c) for c in one]))]))
case("nodata", "Empty", [], dictionary_text([("LibraryName", "Empty")]))
case("badtable", "Bad", [],
     dictionary_text([("LibraryName", "Bad"),
                      ("LibraryData", table_text([entry_block(*c) for c in one], "#BEGINDICT"))]))

# Entry blocks with keys missing: an empty name, components 0.
partial = [dictionary_text([("Name", "Half"), ("Cyan", "0.5")]),
           dictionary_text([("Black", "1")])]
case("partial", "Partial", [("Half", 0.5, 0.0, 0.0, 0.0), ("", 0.0, 0.0, 0.0, 1.0)],
     dictionary_text([("LibraryName", "Partial"), ("LibraryData", table_text(partial))]))


def main():
    folder = sys.argv[1]
    expected = []
    for name, library_name, colours, block in CASES:
        with open("%s/%s.txt" % (folder, name), "w", encoding="utf-8", newline="") as out:
            out.write(block)
        expected.append("%s %s %d" % (name, library_name.encode("utf-8").hex(), len(colours)))
        for colour in colours:
            expected.append(" ".join([colour[0].encode("utf-8").hex() or "-"] +
                                     [repr(float(v)) for v in colour[1:]]))
    with open(folder + "/expected.txt", "w", encoding="ascii") as out:
        out.write("\n".join(expected) + "\n")


main()
