#!/usr/bin/python3
"""Simple fonts written by pikepdf over the programs of fonts-dejavu-core and fonts-urw-base35,
with the widths the programs give for their codes.

make <out.pdf>: writes the fixture and prints
    font|object|label            for every font of the page, and
    width|object|code|width      the program's advance of the code's glyph (fontTools for
                                 TrueType, the AFM's WX for Type 1), in 1000 units per em,
                                 for the fonts that carry no Widths.
check <pdf> <key>: prints "object|number" of the page's font of the resource key, then
    "code|Widths entry|fontTools advance" for FirstChar..LastChar of that TrueType font, the glyph of each code taken from its Differences or
    WinAnsiEncoding and the program's cmap.
"""
import io
import re
import sys

import pikepdf
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NIMBUS_T1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"
NIMBUS_AFM = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm"
NIMBUS_OTF = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"


def truetype_advance(font, glyph):
    return font["hmtx"][glyph][0] * 1000.0 / font["head"].unitsPerEm


def winansi_glyph(font, code, unused_as_bullet=False):
    """The glyph of a WinAnsiEncoding code through the program's cmap. The PDF reference's table
    of the encoding says that its unused codes above octal 40 show the bullet."""
    try:
        # Python's cp1252 gives code 127 the control character DEL, which the encoding lacks.
        if code == 127:
            raise UnicodeDecodeError("cp1252", b"\x7f", 0, 1, "unused")
        char = bytes([code]).decode("cp1252")
    except UnicodeDecodeError:
        return font.getBestCmap().get(0x2022) if unused_as_bullet and code > 0o40 else None
    return font.getBestCmap().get(ord(char))


def type1_sections(path):
    """Clear text, encrypted part (binary, as the file holds it, or from hex) and trailer of a
    Type 1 program without segment headers."""
    data = open(path, "rb").read()
    start = data.index(b"eexec") + len(b"eexec")
    while data[start:start + 1] in (b"\r", b"\n", b" "):
        start += 1
    end = data.rindex(b"cleartomark")
    while data[end - 1:end] in (b"0", b"\r", b"\n", b" "):
        end -= 1
    encrypted = data[start:end]
    if re.fullmatch(rb"[0-9A-Fa-f\s]+", encrypted):
        encrypted = bytes.fromhex(re.sub(rb"\s+", b"", encrypted).decode("ascii"))
    return data[:start], encrypted, data[end:]


def afm_widths():
    widths = {}
    for line in open(NIMBUS_AFM, encoding="latin-1"):
        match = re.match(r"C (-?\d+) ; WX (\d+)", line)
        if match and int(match.group(1)) >= 0:
            widths[int(match.group(1))] = float(match.group(2))
    return widths


def make(path):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(300, 300))
    dejavu = TTFont(DEJAVU)
    dejavu_bytes = open(DEJAVU, "rb").read()
    head = dejavu["head"]
    scale = 1000.0 / head.unitsPerEm
    bbox = [round(v * scale) for v in (head.xMin, head.yMin, head.xMax, head.yMax)]
    fonts = {}
    expected = {}

    def descriptor(name, flags, **files):
        d = pikepdf.Dictionary(Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name("/" + name),
                               Flags=flags, FontBBox=bbox, ItalicAngle=0, Ascent=760,
                               Descent=-240, CapHeight=700, StemV=80)
        for key, stream in files.items():
            d[pikepdf.Name("/" + key)] = stream
        return pdf.make_indirect(d)

    def truetype_file():
        return pdf.make_stream(dejavu_bytes, Length1=len(dejavu_bytes))

    # TrueType, embedded, WinAnsiEncoding, no Widths: the advances of the program.
    fonts["F1"] = ("truetype-embedded", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.TrueType, BaseFont=pikepdf.Name.DejaVuSans,
        Encoding=pikepdf.Name.WinAnsiEncoding,
        FontDescriptor=descriptor("DejaVuSans", 32, FontFile2=truetype_file())))
    expected["F1"] = {code: truetype_advance(dejavu, winansi_glyph(dejavu, code))
                      for code in range(32, 256) if winansi_glyph(dejavu, code)}

    # The same as a subset with Widths and a ToUnicode map.
    widths = [round(truetype_advance(dejavu, winansi_glyph(dejavu, c))) for c in range(32, 127)]
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo "
            "<< /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS "
            "def /CMapType 2 def 1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfrange "
            "<20> <7E> <0020> endbfrange endcmap CMapName currentdict /CMap defineresource pop end "
            "end").encode("ascii")
    fonts["F2"] = ("truetype-subset", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.TrueType,
        BaseFont=pikepdf.Name("/ABCDEF+DejaVuSans"), Encoding=pikepdf.Name.WinAnsiEncoding,
        FirstChar=32, LastChar=126, Widths=widths, ToUnicode=pdf.make_stream(cmap),
        FontDescriptor=descriptor("ABCDEF+DejaVuSans", 32, FontFile2=truetype_file())))

    # Type 1, embedded (FontFile with its three lengths), the program's own encoding.
    clear, encrypted, trailer = type1_sections(NIMBUS_T1)
    type1 = pdf.make_stream(clear + encrypted + trailer, Length1=len(clear),
                            Length2=len(encrypted), Length3=len(trailer))
    fonts["F3"] = ("type1-embedded", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
        BaseFont=pikepdf.Name("/NimbusSans-Regular"),
        FontDescriptor=descriptor("NimbusSans-Regular", 32, FontFile=type1)))
    expected["F3"] = afm_widths()

    # A standard font, not embedded, with Differences and Widths.
    fonts["F4"] = ("type1-standard", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1, BaseFont=pikepdf.Name.Helvetica,
        Encoding=pikepdf.Dictionary(Type=pikepdf.Name.Encoding,
                                    BaseEncoding=pikepdf.Name.WinAnsiEncoding,
                                    Differences=[pikepdf.Name.A, pikepdf.Name.B, 65,
                                                 pikepdf.Name.C]),
        FirstChar=65, LastChar=67, Widths=[667, 667, 722]))

    # Symbolic TrueType without Encoding.
    fonts["F5"] = ("truetype-symbolic", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.TrueType,
        BaseFont=pikepdf.Name("/DejaVuSans-Symbolic"),
        FontDescriptor=descriptor("DejaVuSans-Symbolic", 4, FontFile2=truetype_file())))

    # Type 1 as bare CFF (FontFile3 /Type1C), from the OpenType program.
    cff = TTFont(NIMBUS_OTF).getTableData("CFF ")
    fonts["F6"] = ("type1c-embedded", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
        BaseFont=pikepdf.Name("/NimbusSans-Regular"),
        FontDescriptor=descriptor("NimbusSans-Regular", 32,
                                  FontFile3=pdf.make_stream(cff, Subtype=pikepdf.Name.Type1C))))
    expected["F6"] = afm_widths()

    # A multiple-master instance, not embedded.
    fonts["F7"] = ("mmtype1", pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.MMType1,
        BaseFont=pikepdf.Name("/MyriadMM_400_600_"), FirstChar=32, LastChar=33, Widths=[212, 230],
        FontDescriptor=descriptor("MyriadMM_400_600_", 32)))

    resources = pikepdf.Dictionary()
    text = b"BT 12 Tf 10 10 Td (x) Tj ET\n"
    content = b""
    for key, (label, font) in fonts.items():
        resources[pikepdf.Name("/" + key)] = pdf.make_indirect(font)
        content += b"BT /" + key.encode() + b" 12 Tf 10 10 Td (ABC) Tj ET\n"
    page.Resources = pikepdf.Dictionary(Font=resources)
    page.Contents = pdf.make_stream(content)
    pdf.save(path)

    saved = pikepdf.open(path)
    fonts_out = saved.pages[0].Resources.Font
    for key, (label, _) in fonts.items():
        number = fonts_out[pikepdf.Name("/" + key)].objgen[0]
        print("font|%d|%s" % (number, label))
        for code, width in sorted(expected.get(key, {}).items()):
            print("width|%d|%d|%.4f" % (number, code, width))


def check(path, key):
    pdf = pikepdf.open(path)
    font = pdf.pages[0].Resources.Font[pikepdf.Name("/" + key)]
    print("object|%d" % font.objgen[0])
    program = TTFont(io.BytesIO(font.FontDescriptor.FontFile2.read_bytes()))
    differences = {}
    encoding = font.get("/Encoding")
    if isinstance(encoding, pikepdf.Dictionary) and "/Differences" in encoding:
        code = 0
        for item in encoding.Differences:
            if isinstance(item, pikepdf.Name):
                differences[code] = str(item)[1:]
                code += 1
            else:
                code = int(item)
    first = int(font.FirstChar)
    order = program.getGlyphOrder()
    for index, width in enumerate(font.Widths):
        code = first + index
        glyph = differences.get(code) or winansi_glyph(program, code, True) or order[0]
        print("%d|%s|%.4f" % (code, float(width), truetype_advance(program, glyph)))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        check(sys.argv[2], sys.argv[3])
