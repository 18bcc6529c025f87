#!/usr/bin/python3
"""Writes a PDF whose text cairo sets in DejaVu Sans (a composite font over a TrueType subset)
and prints, for every CID that a composite font of it lists, "object|cid|width" with the width
fontTools gives:
the glyph's advance in the embedded program (CID to glyph through CIDToGIDMap) scaled to 1000
units per em.

Usage: make_type0_width_fixture.py <output.pdf>
"""
import io
import sys

import cairo
import pikepdf
from fontTools.ttLib import TTFont


def write_pdf(path):
    surface = cairo.PDFSurface(path, 300, 200)
    context = cairo.Context(surface)
    context.select_font_face("DejaVu Sans")
    context.set_font_size(18)
    context.move_to(10, 50)
    context.show_text("Widths: AVAWiml ÄÖÜ €ΩЖ")
    context.move_to(10, 100)
    context.show_text("1234567890 .,;:!?")
    context.move_to(10, 150)
    context.show_text("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ абвгдежзийклмнопрстуфхцчшщ ŁŚŹĆŃ")
    surface.finish()


def widths(path):
    pdf = pikepdf.open(path)
    for obj in pdf.objects:
        if not isinstance(obj, pikepdf.Dictionary) or obj.get("/Subtype") != "/Type0":
            continue
        descendant = obj.DescendantFonts[0]
        if descendant.get("/Subtype") != "/CIDFontType2":
            continue
        program = TTFont(io.BytesIO(descendant.FontDescriptor.FontFile2.read_bytes()))
        scale = 1000.0 / program["head"].unitsPerEm
        order = program.getGlyphOrder()
        gid_map = descendant.get("/CIDToGIDMap")
        cid_to_gid = None
        if isinstance(gid_map, pikepdf.Stream):
            data = gid_map.read_bytes()
            cid_to_gid = [int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data) - 1, 2)]
        # The CIDs the writer lists in W: the subset program holds further glyphs (parts of
        # composite glyphs) that no code shows.
        listed = set()
        w = list(descendant.get("/W", []))
        i = 0
        while i + 1 < len(w):
            if isinstance(w[i + 1], pikepdf.Array):
                listed.update(range(int(w[i]), int(w[i]) + len(w[i + 1])))
                i += 2
            else:
                listed.update(range(int(w[i]), int(w[i + 1]) + 1))
                i += 3
        for cid in sorted(listed):
            gid = cid_to_gid[cid] if cid_to_gid is not None and cid < len(cid_to_gid) else cid
            if gid >= len(order):
                continue
            advance = program["hmtx"][order[gid]][0]
            print("%d|%d|%.4f" % (obj.objgen[0], cid, advance * scale))


if __name__ == "__main__":
    write_pdf(sys.argv[1])
    widths(sys.argv[1])
