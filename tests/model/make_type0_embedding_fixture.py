#!/usr/bin/python3
"""Fixtures of the composite-font embedding tests, written into a folder, and their checks.

write <folder>: writes
- referred.pdf (pikepdf): a Type 0 font over DejaVu Sans that is not embedded (CIDFontType2,
  Identity-H, Adobe-Identity, CIDToGIDMap /Identity, ToUnicode, W from fontTools' advances),
  showing "Hello, Ψ" with each code the glyph index fontTools gives for the character;
- cairo.pdf: cairo sets Noto Sans CJK (a CID CFF subset) and DejaVu Sans (a CID TrueType
  subset);
and prints "object|hex codes" for every composite font of cairo.pdf with the codes its page
shows in that font.

check <file>: prints one line per composite font of the file:
- "map <object> <n> <bad>": CIDToGIDMap entries checked against fontTools' glyph of each
  ToUnicode character of the embedded program (n checked, bad of them wrong), with "len <bytes>";
- "cidset <object> <same>": the CIDSet bits against the CIDs whose glyph the embedded program
  holds (a CFF program's charset; a TrueType program's glyphs with outlines, glyph 0 and the
  glyphs of the codes shown), 1 when equal;
"""
import io
import re
import sys

import cairo
import pikepdf
from fontTools.cffLib import CFFFontSet
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TEXT = "Hello, \u03a8"


def write_referred(path):
    program = TTFont(DEJAVU)
    cmap = program.getBestCmap()
    scale = 1000.0 / program["head"].unitsPerEm
    gids = [program.getGlyphID(cmap[ord(c)]) for c in TEXT]
    pairs = "".join("<%04X> <%04X>\n" % (g, ord(c)) for g, c in zip(gids, TEXT))
    to_unicode = (
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CMapName /U def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n%d beginbfchar\n%s"
        "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n"
        % (len(gids), pairs))
    widths = []
    for g in sorted(set(gids)):
        widths += [g, [round(program["hmtx"][program.getGlyphName(g)][0] * scale)]]
    pdf = pikepdf.new()
    descriptor = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name("/DejaVuSans"), Flags=32,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80))
    descendant = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.CIDFontType2,
        BaseFont=pikepdf.Name("/DejaVuSans"), FontDescriptor=descriptor,
        CIDSystemInfo=pikepdf.Dictionary(Registry="Adobe", Ordering="Identity", Supplement=0),
        CIDToGIDMap=pikepdf.Name.Identity, W=widths))
    font = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type0, BaseFont=pikepdf.Name("/DejaVuSans"),
        Encoding=pikepdf.Name("/Identity-H"), DescendantFonts=[descendant],
        ToUnicode=pdf.make_stream(to_unicode.encode("ascii"))))
    pdf.add_blank_page(page_size=(200, 60))
    pdf.pages[0].Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font))
    codes = "".join("%04X" % g for g in gids)
    pdf.pages[0].Contents = pdf.make_stream(
        ("BT /F1 20 Tf 10 20 Td <%s> Tj ET" % codes).encode("ascii"))
    pdf.save(path)


def write_cairo(path):
    surface = cairo.PDFSurface(path, 300, 120)
    context = cairo.Context(surface)
    context.set_font_size(18)
    context.select_font_face("Noto Sans CJK JP")
    context.move_to(10, 40)
    context.show_text("日本語のテキスト")
    context.select_font_face("DejaVu Sans")
    context.move_to(10, 90)
    context.show_text("Grüße € Ǻ")
    surface.finish()


def shown_codes(pdf):
    """Object number of each composite font of the first page -> the bytes shown with it."""
    page = pdf.pages[0]
    fonts = page.Resources.get("/Font", {})
    shown = {}
    current = None
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        if op == "Tf":
            current = fonts.get(str(operands[0]))
        elif op in ("Tj", "'", '"', "TJ") and current is not None:
            if current.get("/Subtype") != "/Type0":
                continue
            items = operands[-1] if op != "TJ" else operands[0]
            strings = [items] if op != "TJ" else [i for i in items if isinstance(i, pikepdf.String)]
            key = current.objgen[0]
            for s in strings:
                shown[key] = shown.get(key, b"") + bytes(s)
    return shown


def to_unicode_pairs(font):
    stream = font.get("/ToUnicode")
    if not isinstance(stream, pikepdf.Stream):
        return []
    text = stream.read_bytes().decode("latin-1")
    pairs = []
    for block in re.findall(r"beginbfchar(.*?)endbfchar", text, re.S):
        for code, uni in re.findall(r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
            if len(uni) == 4:
                pairs.append((int(code, 16), int(uni, 16)))
    return pairs


def check(path):
    pdf = pikepdf.open(path)
    shown = shown_codes(pdf)
    for obj in pdf.objects:
        if not isinstance(obj, pikepdf.Dictionary) or obj.get("/Subtype") != "/Type0":
            continue
        number = obj.objgen[0]
        descendant = obj.DescendantFonts[0]
        descriptor = descendant.FontDescriptor
        gid_map = descendant.get("/CIDToGIDMap")
        table = gid_map.read_bytes() if isinstance(gid_map, pikepdf.Stream) else None

        def gid_of(cid):
            if table is None:
                return cid
            return int.from_bytes(table[2 * cid:2 * cid + 2], "big") if 2 * cid + 1 < len(table) else 0

        if "/FontFile2" in descriptor:
            program = TTFont(io.BytesIO(descriptor.FontFile2.read_bytes()))
            if table is not None:
                cmap = program.getBestCmap() or {}
                checked = bad = 0
                for cid, uni in to_unicode_pairs(obj):
                    if uni in cmap:
                        checked += 1
                        bad += gid_of(cid) != program.getGlyphID(cmap[uni])
                print("map %d %d %d len %d" % (number, checked, bad, len(table)))
            if "/CIDSet" in descriptor:
                glyf = program["glyf"]
                order = program.getGlyphOrder()
                kept = {0}
                for g, name in enumerate(order):
                    glyph = glyf[name]
                    if glyph.numberOfContours != 0:
                        kept.add(g)
                codes = shown.get(number, b"")
                for i in range(0, len(codes) - 1, 2):
                    kept.add(gid_of(int.from_bytes(codes[i:i + 2], "big")))
                count = len(order)
                expected = {0} | {c for c in range(65536)
                                  if 0 < gid_of(c) < count and gid_of(c) in kept}
                print("cidset %d %d" % (number, int(bits(descriptor.CIDSet) == expected)))
        elif "/FontFile3" in descriptor and "/CIDSet" in descriptor:
            cff = CFFFontSet()
            cff.decompile(io.BytesIO(descriptor.FontFile3.read_bytes()), None)
            charset = cff[cff.fontNames[0]].charset
            expected = {0} | {int(name[3:]) for name in charset if name.startswith("cid")}
            print("cidset %d %d" % (number, int(bits(descriptor.CIDSet) == expected)))


def bits(stream):
    data = stream.read_bytes()
    return {8 * i + b for i, byte in enumerate(data) for b in range(8) if byte & (0x80 >> b)}


if __name__ == "__main__":
    if sys.argv[1] == "write":
        folder = sys.argv[2]
        write_referred(folder + "/referred.pdf")
        write_cairo(folder + "/cairo.pdf")
        for number, codes in sorted(shown_codes(pikepdf.open(folder + "/cairo.pdf")).items()):
            print("%d|%s" % (number, codes.hex()))
    else:
        check(sys.argv[2])
