"""Writes the document of the alternate colour-space remap tests with pikepdf into the folder
given.

remap.pdf  one page of squares, each filled in one space, all alternates DeviceRGB:
           CS1 Separation Cyan, CS2 Separation Gold, CS3 Separation Unknown, CS4 DeviceN
           Cyan,Magenta, CS5 DeviceN Gold,Silver with a colorant definition of Gold (a
           Separation Gold over DeviceRGB), CS6 DeviceN Gold,Missing; and a square under a
           luminosity soft mask whose group paints in CS7, Separation SoftGold
remap-table.txt the stored table text of two user libraries, escaped as the record keeps it:
           "Golds" with Gold 0.1 0.3 0.9 0 and Silver 0 0 0 0.35, and 'Odd "names"<tab>and \
           slashes' with Cyan 0.5 0 0 0 and "Line<CR LF>end" 1 1 0 0; each colour a
           dictionary-text block inside its library's colour table, that table the value of
           "LibraryData" in the library's block, and the block one quoted line of the table
"""
import sys

import pikepdf


def escape(text):
    """A backslash before a double quote or backslash, a tab as \\t, each line end (CR LF,
    LF CR, a lone CR or LF) as \\n, enclosed in double quotes."""
    out = ""
    i = 0
    while i < len(text):
        c = text[i]
        if c in "\"\\":
            out += "\\" + c
        elif c == "\t":
            out += "\\t"
        elif c in "\r\n":
            if text[i + 1:i + 2] in ("\n\r".replace(c, "")) and text[i + 1:i + 2] != "":
                i += 1
            out += "\\n"
        else:
            out += c
        i += 1
    return '"' + out + '"'


def block(entries):
    return "#BEGINDICT\r\n" + "".join(escape(k) + " " + escape(v) + "\r\n"
                                       for k, v in entries) + "#ENDDICT\r\n"


def table(lines):
    return "#BEGINTABLE\r\n" + "".join(escape(line) + "\r\n" for line in lines) + "#ENDTABLE\r\n"


def library(name, colours):
    data = table([block([("Name", n), ("Cyan", c), ("Magenta", m), ("Yellow", y), ("Black", k)])
                  for n, c, m, y, k in colours])
    return block([("LibraryName", name), ("LibraryData", data)])


def write_table(folder):
    text = table([library("Golds", [("Gold", "0.1", "0.3", "0.9", "0"),
                                    ("Silver", "0", "0", "0", "0.35")]),
                  library('Odd "names"\tand \\ slashes', [("Cyan", "0.5", "0", "0", "0"),
                                                           ("Line\r\nend", "1", "1", "0", "0")])])
    with open(folder + "/remap-table.txt", "wb") as out:
        out.write(text.encode("ascii"))


def main(folder):
    write_table(folder)
    pdf = pikepdf.new()

    def function2(c0, c1):
        return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0,
                                                    C1=c1, N=1))

    def function4(inputs, program):
        stream = pdf.make_stream(program)
        stream.FunctionType = 4
        stream.Domain = [0, 1] * inputs
        stream.Range = [0, 1] * 3
        return pdf.make_indirect(stream)

    def separation(name, c1):
        return pdf.make_indirect(pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/" + name),
                                                pikepdf.Name.DeviceRGB, function2([1, 1, 1], c1)]))

    def devicen(names, attributes=None):
        array = [pikepdf.Name.DeviceN, [pikepdf.Name("/" + n) for n in names],
                 pikepdf.Name.DeviceRGB,
                 function4(2, b"{add 2 div 1 exch sub dup dup}")]
        if attributes is not None:
            array.append(attributes)
        return pdf.make_indirect(pikepdf.Array(array))

    gold = separation("Gold", [0.9, 0.7, 0.1])
    spaces = pikepdf.Dictionary(
        CS1=separation("Cyan", [0, 1, 1]), CS2=gold, CS3=separation("Unknown", [0.2, 0.2, 0.2]),
        CS4=devicen(["Cyan", "Magenta"]),
        CS5=devicen(["Gold", "Silver"], pikepdf.Dictionary(Colorants=pikepdf.Dictionary(Gold=gold))),
        CS6=devicen(["Gold", "Missing"]))
    group = pdf.make_stream(b"/CS7 cs 1 scn 0 0 200 20 re f")
    group.Type = pikepdf.Name.XObject
    group.Subtype = pikepdf.Name.Form
    group.BBox = [0, 0, 200, 20]
    group.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceGray)
    group.Resources = pikepdf.Dictionary(
        ColorSpace=pikepdf.Dictionary(CS7=separation("SoftGold", [0.5, 0.5, 0.5])))
    mask = pikepdf.Dictionary(Type=pikepdf.Name.Mask, S=pikepdf.Name.Luminosity,
                              G=pdf.make_indirect(group))
    states = pikepdf.Dictionary(GSMask=pikepdf.Dictionary(Type=pikepdf.Name.ExtGState, SMask=mask))
    content = (b"/CS1 cs 0.5 scn 0 0 10 10 re f /CS2 cs 0.6 scn 12 0 10 10 re f "
               b"/CS3 cs 0.5 scn 24 0 10 10 re f /CS4 cs 0.5 0.25 scn 36 0 10 10 re f "
               b"/CS5 cs 0.5 1 scn 48 0 10 10 re f /CS6 cs 0.5 0.5 scn 60 0 10 10 re f "
               b"q /GSMask gs 0 0 1 rg 72 0 10 10 re f Q\n")
    resources = pikepdf.Dictionary(ColorSpace=spaces, ExtGState=states)
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 100, 20], Resources=resources,
        Contents=pdf.make_stream(content))))
    pdf.save(folder + "/remap.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
