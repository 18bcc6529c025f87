#!/usr/bin/python3
"""Fixtures of the invalid-character, glyph-set, CMap and CIDToGIDMap actions, written by pikepdf
into the folder given as the first argument. Programs come from fonts-urw-base35 (NimbusSans
as Type 1 and as CFF) and fonts-dejavu-core (DejaVuSans, subset by fontTools).

notdef-t1-empty.pdf    Type 1 NimbusSans with /Differences [1 /.notdef] (an empty .notdef):
                       one text with code 1 inside, at both ends and as a whole string, with
                       character and word spacing; one text showing only code 1.
notdef-t1-visible.pdf  the same text in a Type1C program whose .notdef draws the outline of "H".
notdef-t1-missing.pdf  /Differences [1 /nosuchglyph]: a code whose glyph the program lacks.
notdef-t1-space.pdf    /Differences [32 /.notdef]: the space between two letters is the empty
                       .notdef, under character and word spacing.
notdef-t1-undefined.pdf  code 5, which WinAnsiEncoding leaves undefined (no /Differences entry
                       for it): the program's own .notdef is shown.
notdef-tt-empty.pdf    TrueType DejaVuSans subset with an empty .notdef, code 1 named .notdef.
notdef-tt-visible.pdf  the same with DejaVuSans' own (visible) .notdef.
notdef-cid-empty.pdf   Type 0 Identity-H over the empty-.notdef subset as CIDFontType2: CID 0
                       between two letters, and a vertical (Identity-V) text of the same codes.
notdef-t1-modes.pdf    code 1 of notdef-t1-empty.pdf's font in rendering mode 3, in rendering mode 7
                       (a clip) and in a form XObject drawn once.
notdef-cid0.pdf        the same texts over a CIDFontType0 descendant whose program is the CFF of
                       NimbusSans (FontFile3 /CIDFontType0C, CIDs taken as glyph indices).
glyphset-*.pdf         tagged (subset) fonts: Type 1 with a true /CharSet (every glyph name of the
                       program as fontTools' t1Lib reads it, .notdef aside), a lying one (a name
                       the program lacks), a partial one (/A/B/C of the program's 855 glyphs),
                       an empty one and none (the last used by three texts on two pages), a
                       TrueType subset without one,
                       an untagged Type 1 without one, CIDFontType2 with a true, a lying and no
                       /CIDSet.
cmap-*.pdf             Type 0 fonts over DejaVuSans: Identity-H and Identity-V by name, a
                       predefined CMap by name, and embedded CMaps that agree, name another
                       collection, another supplement, /WMode 1 over a horizontal body, use
                       Identity-H, or lack /CIDSystemInfo.
cidtogid-*.pdf         CIDFontType2 descendants with /CIDToGIDMap /Identity, a stream, none (two
                       texts; -invisible: the first in rendering mode 3, -all-invisible: both;
                       texts), another name; and a CIDFontType0 descendant without one.
"""
import io
import sys

import pikepdf
from fontTools import subset
from fontTools.ttLib import TTFont
from pikepdf import Array, Dictionary, Name, String

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NIMBUS_T1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"
NIMBUS_OTF = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"
folder = sys.argv[1]
TEXT = "ABCHQ"


def dejavu_subset(notdef_outline):
    font = TTFont(DEJAVU)
    options = subset.Options()
    options.notdef_outline = notdef_outline
    options.glyph_names = True
    options.recalc_bounds = True
    # Unhinted: a glyph program of one glyph never changes how the next one renders.
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=TEXT)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue(), font


def type1_program():
    data = open(NIMBUS_T1, "rb").read()
    start = data.index(b"eexec") + len(b"eexec")
    while data[start:start + 1] in (b"\r", b"\n"):
        start += 1
    end = data.rindex(b"cleartomark")
    trailer = data.rfind(b"0" * 64, 0, end)
    while trailer > 0 and data[trailer - 1:trailer] in b"0\r\n":
        trailer -= 1
    return data, start, trailer - start, len(data) - trailer


def visible_notdef_cff():
    font = TTFont(NIMBUS_OTF)
    cff = font["CFF "].cff
    top = cff.topDictIndex[0]
    strings = top.CharStrings
    h = strings["H"]
    h.decompile()
    notdef = strings[".notdef"]
    notdef.decompile()
    notdef.program = list(h.program)
    out = io.BytesIO()
    cff.compile(out, font)
    return out.getvalue()


def new_pdf():
    pdf = pikepdf.new()
    return pdf


def page(pdf, contents, fonts):
    resources = Dictionary(Font=Dictionary({"/" + k: v for k, v in fonts.items()}))
    stream = pdf.make_stream(contents.encode("latin-1"))
    pg = pdf.add_blank_page(page_size=(300, 200))
    pg.obj.Resources = resources
    pg.obj.Contents = stream
    return pg


def widths_array(first, last, width_of):
    return Array([width_of(c) for c in range(first, last + 1)])


def nimbus_width(code):
    # Code 1 is the .notdef of 500 units; letters take NimbusSans' own widths.
    table = {1: 500, 32: 278, 65: 667, 66: 667, 67: 722, 72: 722, 81: 778}
    return table.get(code, 500)


def type1_font(pdf, name, charset=None, notdef_name=".notdef", program="t1", notdef_code=1,
               differences=True):
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name("/" + name), Flags=32,
                            FontBBox=Array([-200, -300, 1200, 1000]), ItalicAngle=0,
                            Ascent=900, Descent=-200, CapHeight=700, StemV=80)
    if program == "t1":
        data, l1, l2, l3 = type1_program()
        descriptor.FontFile = pdf.make_stream(data, Length1=l1, Length2=l2, Length3=l3)
    else:
        descriptor.FontFile3 = pdf.make_stream(visible_notdef_cff(), Subtype=Name.Type1C)
    if charset is not None:
        descriptor.CharSet = String(charset)
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/" + name), FirstChar=1, LastChar=90,
        Widths=widths_array(1, 90, nimbus_width),
        Encoding=Dictionary(Type=Name.Encoding, BaseEncoding=Name.WinAnsiEncoding,
                            Differences=Array([notdef_code, Name("/" + notdef_name)]))
        if differences else Name.WinAnsiEncoding,
        FontDescriptor=pdf.make_indirect(descriptor)))


def cff_cid0_font(pdf, name):
    """A Type 0 font over a CIDFontType0 descendant holding NimbusSans' CFF; its codes are glyph
    indices (two bytes, Identity-H)."""
    font = TTFont(NIMBUS_OTF)
    out = io.BytesIO()
    font["CFF "].cff.compile(out, font)
    order = font.getGlyphOrder()
    widths = Array([0, Array([font["hmtx"][g][0] for g in order])])
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name("/" + name), Flags=4,
                            FontBBox=Array([-200, -300, 1200, 1000]), ItalicAngle=0,
                            Ascent=900, Descent=-200, CapHeight=700, StemV=80,
                            FontFile3=pdf.make_stream(out.getvalue(),
                                                      Subtype=Name.CIDFontType0C))
    descendant = Dictionary(Type=Name.Font, Subtype=Name.CIDFontType0, BaseFont=Name("/" + name),
                            CIDSystemInfo=Dictionary(Registry=String("Adobe"),
                                                     Ordering=String("Identity"), Supplement=0),
                            FontDescriptor=pdf.make_indirect(descriptor), DW=1000, W=widths)
    codes = "".join("%04X" % order.index(c) for c in "AB")
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/" + name),
        Encoding=Name("/Identity-H"), DescendantFonts=Array([pdf.make_indirect(descendant)]))), \
        codes[:4] + "0000" + codes[4:]


def truetype_font(pdf, name, program, font):
    scale = 1000.0 / font["head"].unitsPerEm
    cmap = font.getBestCmap()
    order = font.getGlyphOrder()

    def width(code):
        if code == 1:
            return round(font["hmtx"][".notdef"][0] * scale)
        glyph = cmap.get(code)
        return round(font["hmtx"][glyph][0] * scale) if glyph else 0

    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name("/" + name), Flags=32,
                            FontBBox=Array([-200, -300, 1200, 1000]), ItalicAngle=0,
                            Ascent=900, Descent=-200, CapHeight=700, StemV=80,
                            FontFile2=pdf.make_stream(program))
    del order
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/" + name), FirstChar=1,
        LastChar=90, Widths=widths_array(1, 90, width),
        Encoding=Dictionary(Type=Name.Encoding, BaseEncoding=Name.WinAnsiEncoding,
                            Differences=Array([1, Name("/.notdef")])),
        FontDescriptor=pdf.make_indirect(descriptor)))


def cid_font(pdf, name, program, font, encoding=Name("/Identity-H"), cidset=None,
             cidtogid="identity", subtype="/CIDFontType2", system_info=None):
    scale = 1000.0 / font["head"].unitsPerEm
    order = font.getGlyphOrder()
    widths = Array([0, Array([round(font["hmtx"][g][0] * scale) for g in order])])
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name("/" + name), Flags=4,
                            FontBBox=Array([-200, -300, 1200, 1000]), ItalicAngle=0,
                            Ascent=900, Descent=-200, CapHeight=700, StemV=80,
                            FontFile2=pdf.make_stream(program))
    if cidset is not None:
        descriptor.CIDSet = pdf.make_stream(cidset)
    info = system_info or Dictionary(Registry=String("Adobe"), Ordering=String("Identity"),
                                     Supplement=0)
    descendant = Dictionary(Type=Name.Font, Subtype=Name(subtype), BaseFont=Name("/" + name),
                            CIDSystemInfo=info, FontDescriptor=pdf.make_indirect(descriptor),
                            DW=1000, W=widths)
    if cidtogid == "identity":
        descendant.CIDToGIDMap = Name.Identity
    elif cidtogid == "stream":
        table = b"".join(i.to_bytes(2, "big") for i in range(len(order)))
        descendant.CIDToGIDMap = pdf.make_stream(table)
    elif cidtogid is not None:
        descendant.CIDToGIDMap = Name(cidtogid)
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/" + name), Encoding=encoding,
        DescendantFonts=Array([pdf.make_indirect(descendant)])))


def gid_codes(font, text):
    order = font.getGlyphOrder()
    cmap = font.getBestCmap()
    return "".join("%04X" % order.index(cmap[ord(c)]) for c in text)


def cidset_bytes(cids):
    size = max(cids) // 8 + 1
    data = bytearray(size)
    for cid in cids:
        data[cid // 8] |= 0x80 >> (cid % 8)
    return bytes(data)


def save(pdf, name):
    pdf.save(folder + "/" + name, compress_streams=False)


# The text of the invalid-character fixtures: code 1 in the middle, at the end, at the start and
# alone, then a space after it; a second text shows code 1 only.
NOTDEF_TEXT = ("BT /F1 24 Tf 2 Tc 3 Tw 20 120 Td [(A\\001B) -100 (C\\001) 50 (\\001H) 30 (\\001)"
               " 40 (Q \\001 A)] TJ ET\nBT /F1 24 Tf 20 60 Td (\\001) Tj ET\n"
               "BT /F1 24 Tf 150 60 Td (AB) Tj ET\n")


def notdef_fixtures():
    pdf = new_pdf()
    page(pdf, NOTDEF_TEXT, {"F1": type1_font(pdf, "NimbusSans-Regular")})
    save(pdf, "notdef-t1-empty.pdf")
    pdf = new_pdf()
    page(pdf, NOTDEF_TEXT, {"F1": type1_font(pdf, "NimbusSans-Regular", program="cff")})
    save(pdf, "notdef-t1-visible.pdf")
    pdf = new_pdf()
    page(pdf, NOTDEF_TEXT, {"F1": type1_font(pdf, "NimbusSans-Regular", notdef_name="nosuchglyph")})
    save(pdf, "notdef-t1-missing.pdf")
    pdf = new_pdf()
    page(pdf, "BT /F1 24 Tf 1 Tc 5 Tw 20 120 Td (A B) Tj ET\n",
         {"F1": type1_font(pdf, "NimbusSans-Regular", notdef_code=32)})
    save(pdf, "notdef-t1-space.pdf")
    pdf = new_pdf()
    page(pdf, "BT /F1 24 Tf 20 120 Td (A\\005B) Tj ET\nBT /F1 24 Tf 150 60 Td (AB) Tj ET\n",
         {"F1": type1_font(pdf, "NimbusSans-Regular", differences=False)})
    save(pdf, "notdef-t1-undefined.pdf")
    pdf = new_pdf()
    font = type1_font(pdf, "NimbusSans-Regular")
    form = pdf.make_stream(b"BT /F1 24 Tf 20 20 Td (A\\001) Tj ET", Type=Name.XObject,
                           Subtype=Name.Form, BBox=[0, 0, 300, 200],
                           Resources=Dictionary(Font=Dictionary(F1=font)))
    pg = page(pdf, "BT 3 Tr /F1 24 Tf 20 120 Td (A\\001) Tj ET\n"
              "q BT 7 Tr /F1 24 Tf 20 60 Td (\\001B) Tj ET 0 0 300 200 re f Q\n/Fm0 Do\n",
              {"F1": font})
    pg.obj.Resources.XObject = Dictionary(Fm0=form)
    save(pdf, "notdef-t1-modes.pdf")
    pdf = new_pdf()
    cid0, cid0_codes = cff_cid0_font(pdf, "NimbusSans-Regular")
    page(pdf, "BT /F1 24 Tf 20 120 Td <%s> Tj ET\nBT /F1 24 Tf 20 60 Td <%s> Tj ET\n"
         "BT /F1 24 Tf 150 60 Td <%s> Tj ET\n" % (cid0_codes, cid0_codes, cid0_codes[:4]),
         {"F1": cid0})
    save(pdf, "notdef-cid0.pdf")
    for outline, name in ((False, "empty"), (True, "visible")):
        program, font = dejavu_subset(outline)
        pdf = new_pdf()
        page(pdf, NOTDEF_TEXT, {"F1": truetype_font(pdf, "ABCDEF+DejaVuSans", program, font)})
        save(pdf, "notdef-tt-%s.pdf" % name)
    program, font = dejavu_subset(False)
    codes = gid_codes(font, "A") + "0000" + gid_codes(font, "B")
    pdf = new_pdf()
    page(pdf, "BT /F1 24 Tf 1 Tc 20 120 Td <%s> Tj ET\nBT /F2 24 Tf 200 180 Td <%s> Tj ET\n"
         % (codes, codes),
         {"F1": cid_font(pdf, "ABCDEF+DejaVuSans", program, font),
          "F2": cid_font(pdf, "ABCDEF+DejaVuSans", program, font, Name("/Identity-V"))})
    save(pdf, "notdef-cid-empty.pdf")


def type1_glyph_names():
    from fontTools.t1Lib import T1Font
    program = T1Font(NIMBUS_T1)
    program.parse()
    return [name for name in program.font["CharStrings"].keys() if name != ".notdef"]


def glyphset_fixtures():
    everything = "".join("/" + name for name in type1_glyph_names())
    cases = {
        "glyphset-t1-true.pdf": ("ABCDEF+NimbusSans-Regular", everything),
        "glyphset-t1-lying.pdf": ("ABCDEF+NimbusSans-Regular", everything + "/nosuchglyph"),
        "glyphset-t1-partial.pdf": ("ABCDEF+NimbusSans-Regular", "/A/B/C"),
        "glyphset-t1-empty.pdf": ("ABCDEF+NimbusSans-Regular", ""),
        "glyphset-t1-none.pdf": ("ABCDEF+NimbusSans-Regular", None),
        "glyphset-t1-untagged.pdf": ("NimbusSans-Regular", None),
    }
    for file, (name, charset) in cases.items():
        pdf = new_pdf()
        font = type1_font(pdf, name, charset)
        text = "BT /F1 12 Tf 20 120 Td (ABC) Tj ET\nBT /F1 12 Tf 20 60 Td (CBA) Tj ET\n"
        page(pdf, text, {"F1": font})
        if charset is None:
            page(pdf, "BT /F1 12 Tf 20 120 Td (AB) Tj ET\n", {"F1": font})
        save(pdf, file)
    program, font = dejavu_subset(True)
    pdf = new_pdf()
    page(pdf, "BT /F1 12 Tf 20 120 Td (ABC) Tj ET\n",
         {"F1": truetype_font(pdf, "ABCDEF+DejaVuSans", program, font)})
    save(pdf, "glyphset-tt.pdf")
    count = len(font.getGlyphOrder())
    codes = gid_codes(font, "ABC")
    for file, cidset in (("glyphset-cid-true.pdf", cidset_bytes(range(count))),
                         ("glyphset-cid-lying.pdf", cidset_bytes([0, 1, 2, 5000])),
                         ("glyphset-cid-none.pdf", None)):
        pdf = new_pdf()
        page(pdf, "BT /F1 12 Tf 20 120 Td <%s> Tj ET\n" % codes,
             {"F1": cid_font(pdf, "ABCDEF+DejaVuSans", program, font, cidset=cidset)})
        save(pdf, file)


CMAP_BODY = """/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def
/CMapName /Test-H def
/CMapType 1 def
1 begincodespacerange
<0000> <FFFF>
endcodespacerange
1 begincidrange
<0000> <FFFF> 0
endcidrange
endcmap
CMapName currentdict /CMap defineresource pop
end
end
"""


def cmap_stream(pdf, registry="Adobe", ordering="Identity", supplement=0, wmode=None,
                usecmap=None, info=True):
    entries = dict(Type=Name.CMap, CMapName=Name("/Test-H"))
    if info:
        entries["CIDSystemInfo"] = Dictionary(Registry=String(registry),
                                              Ordering=String(ordering), Supplement=supplement)
    if wmode is not None:
        entries["WMode"] = wmode
    if usecmap is not None:
        entries["UseCMap"] = Name(usecmap)
    return pdf.make_stream(CMAP_BODY.encode(), **entries)


def cmap_fixtures():
    program, font = dejavu_subset(True)
    codes = gid_codes(font, "ABC")
    names = {
        "cmap-identity-h.pdf": lambda pdf: Name("/Identity-H"),
        "cmap-identity-v.pdf": lambda pdf: Name("/Identity-V"),
        "cmap-predefined.pdf": lambda pdf: Name("/UniJIS-UCS2-H"),
        "cmap-embedded.pdf": lambda pdf: cmap_stream(pdf),
        "cmap-embedded-ros.pdf": lambda pdf: cmap_stream(pdf, ordering="Japan1"),
        "cmap-embedded-supplement.pdf": lambda pdf: cmap_stream(pdf, supplement=5),
        "cmap-embedded-wmode.pdf": lambda pdf: cmap_stream(pdf, wmode=1),
        "cmap-embedded-usecmap.pdf": lambda pdf: cmap_stream(pdf, ordering="Japan1",
                                                             usecmap="/Identity-H"),
        "cmap-embedded-noinfo.pdf": lambda pdf: cmap_stream(pdf, wmode=1, info=False),
    }
    for file, make in names.items():
        pdf = new_pdf()
        page(pdf, "BT /F1 12 Tf 20 120 Td <%s> Tj ET\n" % codes,
             {"F1": cid_font(pdf, "DejaVuSans", program, font, encoding=make(pdf))})
        save(pdf, file)


def cidtogid_fixtures():
    program, font = dejavu_subset(True)
    codes = gid_codes(font, "ABC")
    two = "BT /F1 12 Tf 20 120 Td <%s> Tj ET\nBT /F1 12 Tf 20 60 Td <%s> Tj ET\n" % (codes, codes)
    for file, value, subtype in (("cidtogid-identity.pdf", "identity", "/CIDFontType2"),
                                 ("cidtogid-stream.pdf", "stream", "/CIDFontType2"),
                                 ("cidtogid-none.pdf", None, "/CIDFontType2"),
                                 ("cidtogid-othername.pdf", "/Table", "/CIDFontType2"),
                                 ("cidtogid-type0.pdf", None, "/CIDFontType0")):
        pdf = new_pdf()
        page(pdf, two, {"F1": cid_font(pdf, "DejaVuSans", program, font, cidtogid=value,
                                        subtype=subtype)})
        save(pdf, file)
    # Without a map, the first text invisible (rendering mode 3), the second filled.
    pdf = new_pdf()
    page(pdf, "3 Tr " + two.replace("Tj ET\nBT", "Tj ET\n0 Tr BT", 1),
         {"F1": cid_font(pdf, "DejaVuSans", program, font, cidtogid=None)})
    save(pdf, "cidtogid-none-invisible.pdf")
    pdf = new_pdf()
    page(pdf, "3 Tr " + two, {"F1": cid_font(pdf, "DejaVuSans", program, font, cidtogid=None)})
    save(pdf, "cidtogid-none-all-invisible.pdf")


notdef_fixtures()
glyphset_fixtures()
cmap_fixtures()
cidtogid_fixtures()
