#!/usr/bin/env python3
"""Writes the fixtures of the page-box rule, page-box selection, bounding-box, clip and selection
relation tests into a folder (argument 1) with pikepdf, a writer other than ours.

Usage: make_geometry_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
A4 = [0, 0, 595.28, 841.89]
A3 = [0, 0, 841.89, 1190.55]


def add_page(pdf, media, content=b"", rotate=None, resources=None, **boxes):
    entries = Dictionary(Type=Name.Page, MediaBox=Array(media))
    for key, box in boxes.items():
        entries[Name("/" + key)] = Array(box)
    if rotate is not None:
        entries.Rotate = rotate
    entries.Resources = resources if resources is not None else Dictionary()
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


def write(name, pages, content=b""):
    pdf = pikepdf.new()
    for args, kwargs in pages:
        if content and "content" not in kwargs:
            kwargs = dict(kwargs, content=content)
        add_page(pdf, *args, **kwargs)
    pdf.save(os.path.join(OUT, name))


LINE = b"10 10 m 50 50 l S\n"


# Boxes, rotations and origins for the page-box rules and selections.
write("boxes.pdf", [
    # 1: a crop box and nothing else.
    (([0, 0, 600, 800],), {"CropBox": [10, 10, 590, 790]}),
    # 2: square, media box only.
    (([0, 0, 500, 500],), {}),
    # 3: A4 turned by -90.
    ((A4,), {"rotate": -90}),
    # 4: A3 turned by 450.
    ((A3,), {"rotate": 450}),
    # 5: away from the origin, with trim and bleed boxes.
    (([10, 20, 610, 820],), {"TrimBox": [20, 30, 600, 810], "BleedBox": [15, 25, 605, 815]}),
    # 6: landscape, turned by 180.
    (([0, 0, 800, 600],), {"rotate": 180}),
    # 7: A4 among A3, a trim box two columns of 100 with a gap of 10 wide.
    ((A4,), {"TrimBox": [0, 0, 210, 300]}),
    # 8: a square crop box on a portrait page, turned by 270.
    (([0, 0, 400, 600],), {"CropBox": [0, 0, 400, 400], "rotate": 270}),
], LINE)

# Orientations: square pages first, a tie, all agreeing but for square pages.
PORTRAIT = [0, 0, 300, 400]
LANDSCAPE = [0, 0, 400, 300]
SQUARE = [0, 0, 400, 400]
write("square_first.pdf", [((SQUARE,), {}), ((SQUARE,), {}), ((LANDSCAPE,), {}),
                           ((PORTRAIT,), {}), ((LANDSCAPE,), {})], LINE)
write("tie.pdf", [((PORTRAIT,), {}), ((LANDSCAPE,), {}), ((SQUARE,), {}),
                  ((PORTRAIT,), {"rotate": 90})], LINE)
write("all_landscape.pdf", [((SQUARE,), {}), ((LANDSCAPE,), {}), ((PORTRAIT,), {"rotate": -90}),
                            ((SQUARE,), {})], LINE)
# A4 among A3, with trim boxes 12 points inside the media box on two sides.
write("a4_among_a3.pdf", [((A3,), {"TrimBox": [0, 0, 829.89, 1178.55]}),
                          ((A4,), {"TrimBox": [0, 0, 583.28, 829.89]}),
                          ((A3,), {"TrimBox": [0, 0, 829.89, 1190.55]}),
                          ((A3,), {"rotate": 90})], LINE)

# Clips shared by elements, a clipping group of two and an unclipped path; a path of three
# sub-paths. Page 2 holds one unclipped path.
CLIPS = (b"q 0 0 100 100 re W n\n"
         b"10 10 m 20 10 l 20 20 l h 30 30 m 40 30 l 40 40 l h 50 50 m 60 50 l 60 60 l h f\n"
         b"70 70 10 10 re f\n"
         b"Q\n"
         b"q 200 200 100 100 re W n 220 220 50 50 re W n\n"
         b"230 230 10 10 re f\n"
         b"Q\n"
         b"400 400 10 10 re f\n")
write("clips.pdf", [(([0, 0, 612, 792],), {"content": CLIPS}),
                    (([0, 0, 612, 792],), {"content": b"500 500 10 10 re f\n"})])


def collect_fixture():
    """One case of the bounding-box collectors per page, under a crop box of 0 0 500 700."""
    pdf = pikepdf.new()
    media = [0, 0, 612, 792]
    crop = {"CropBox": [0, 0, 500, 700]}
    inner = pdf.make_stream(b"0 0 100 100 re f\n", Type=Name.XObject, Subtype=Name.Form,
                            BBox=Array([0, 0, 50, 50]), Matrix=Array([2, 0, 0, 2, 10, 10]),
                            Resources=Dictionary())
    outer = pdf.make_stream(b"-50 -50 300 300 re f /X2 Do\n", Type=Name.XObject,
                            Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                            Matrix=Array([1, 0, 0, 1, 400, 400]),
                            Resources=Dictionary(XObject=Dictionary(X2=inner)))
    forms = Dictionary(XObject=Dictionary(X1=outer))
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
                         Extend=Array([True, True]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([0]), C1=Array([1]), N=1))
    shadings = Dictionary(Shading=Dictionary(Sh0=shading))
    pages = [
        # 1: a rectangle under a rectangular clip.
        (b"q 100 100 200 200 re W n 50 50 100 100 re f Q\n", None),
        # 2: a clip of two sub-paths over a wider rectangle.
        (b"q 10 600 50 50 re 100 600 50 50 re W n 0 590 200 30 re f Q\n", None),
        # 3: a clipping group of two clips.
        (b"q 200 200 100 100 re W n 250 150 100 100 re W n 150 150 300 300 re f Q\n", None),
        # 4: nested forms, each cutting what it paints.
        (b"/X1 Do\n", forms),
        # 5: one rectangle beyond the crop box, one wholly outside it.
        (b"450 650 100 100 re f 520 10 50 50 re f\n", None),
        # 6: a rectangle wholly outside its clip.
        (b"q 0 0 10 10 re W n 300 300 10 10 re f Q\n", None),
        # 7: a shading over the whole clip region.
        (b"q /Sh0 sh Q\n", shadings),
        # 8: a path of three triangles and two rectangles.
        (b"10 10 m 20 10 l 20 20 l h 30 30 m 40 30 l 40 40 l h 50 50 m 60 50 l 60 60 l h f\n"
         b"100 100 50 50 re f 120 80 100 40 re f\n", None),
        # 9: the shading under a clip.
        (b"q 100 100 50 50 re W n /Sh0 sh Q\n", shadings),
    ]
    for content, resources in pages:
        add_page(pdf, media, content=content, resources=resources, **crop)
    pdf.save(os.path.join(OUT, "collect.pdf"))


collect_fixture()

# Clips to un-share: page 1 three paths under one clip and one unclipped path; page 2 three
# paths under a group of two clips.
write("isolate.pdf", [
    (([0, 0, 612, 792],), {"content": b"q 0 0 100 100 re W n\n"
                                      b"10 10 20 20 re f 60 60 20 20 re f 85 5 10 10 re f\n"
                                      b"Q 400 400 10 10 re f\n"}),
    (([0, 0, 612, 792],), {"content": b"q 200 200 100 100 re W n 250 150 100 100 re W n\n"
                                      b"255 205 10 10 re f 270 210 10 10 re f 285 220 5 5 re f\n"
                                      b"Q\n"}),
])


def text_clip_fixture():
    """Two words shown as one clipping text (render mode 7) over a rectangle or an image, in
    DejaVu Sans embedded. The words' ink boxes, from fontTools' bounds of the glyph outlines
    placed at the advance widths, go to text_clip_words.txt: one line a word, "x0 y0 x1 y1" in
    page space (every page shows the same two words)."""
    from fontTools.pens.boundsPen import BoundsPen
    from fontTools.ttLib import TTFont

    path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    font = TTFont(path)
    upem = font["head"].unitsPerEm
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    first, last = 32, 90
    widths = [font["hmtx"][cmap[c]][0] * 1000.0 / upem if c in cmap else 0
              for c in range(first, last + 1)]

    size = 40.0
    words = [("HI", 100.0, 500.0), ("TELL", 250.0, 500.0)]
    boxes = []
    for text, x, y in words:
        pen_x = x
        box = None
        for ch in text:
            name = cmap[ord(ch)]
            pen = BoundsPen(glyphs)
            glyphs[name].draw(pen)
            x0, y0, x1, y1 = pen.bounds
            scale = size / upem
            glyph = (pen_x + x0 * scale, y + y0 * scale, pen_x + x1 * scale, y + y1 * scale)
            box = glyph if box is None else (min(box[0], glyph[0]), min(box[1], glyph[1]),
                                             max(box[2], glyph[2]), max(box[3], glyph[3]))
            pen_x += font["hmtx"][name][0] * scale
        boxes.append(box)
    with open(os.path.join(OUT, "text_clip_words.txt"), "w") as out:
        for box in boxes:
            out.write("%.6f %.6f %.6f %.6f\n" % box)

    pdf = pikepdf.new()
    with open(path, "rb") as f:
        program = f.read()
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name("/DejaVuSans"), Flags=32,
                            FontBBox=Array([-1021, -463, 1793, 1232]), ItalicAngle=0,
                            Ascent=928, Descent=-236, CapHeight=729, StemV=80,
                            FontFile2=pdf.make_stream(program, Length1=len(program)))
    dejavu = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.TrueType,
                                          BaseFont=Name("/DejaVuSans"), FirstChar=first,
                                          LastChar=last, Widths=Array(widths),
                                          Encoding=Name.WinAnsiEncoding,
                                          FontDescriptor=descriptor))
    image = pdf.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                            ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    resources = Dictionary(Font=Dictionary(F1=dejavu), XObject=Dictionary(Im0=image))
    clip = (b"BT /F1 40 Tf 7 Tr 100 500 Td (HI) Tj 150 0 Td (TELL) Tj ET\n")
    painted = [
        # 1: a rectangle over the whole page.
        b"0 0 612 792 re f\n",
        # 2: a rectangle over the right of the first word and the left of the second.
        b"120 490 180 20 re f\n",
        # 3: an image over the left of the second word (it misses the first).
        b"q 60 0 0 200 240 400 cm /Im0 Do Q\n",
    ]
    for content in painted:
        add_page(pdf, [0, 0, 612, 792], content=b"q " + clip + content + b"Q\n",
                 resources=resources)
    pdf.save(os.path.join(OUT, "text_clip.pdf"))


text_clip_fixture()


def counts_fixture():
    """Pages to count paths, nodes and images on: nothing, one path of three sub-paths, a
    rectangle and a triangle, forms used twice (one nested) with curves and a clip, images as
    XObject uses (one inside a form) and inline, and a page of 3000 rectangles (12000 nodes)."""
    pdf = pikepdf.new()
    media = [0, 0, 612, 792]
    image = pdf.make_stream(b"\x00\x80\xff\x40", Type=Name.XObject, Subtype=Name.Image,
                            Width=2, Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    inner = pdf.make_stream(b"0 0 m 10 0 20 10 30 30 c 40 40 50 50 v 60 60 70 70 y h f\n",
                            Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                            Resources=Dictionary())
    outer = pdf.make_stream(b"q 0 0 80 80 re W n 5 5 m 15 5 l S /In Do /Im Do Q\n",
                            Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                            Resources=Dictionary(XObject=Dictionary(In=inner, Im=image)))
    forms = Dictionary(XObject=Dictionary(Out=outer, Im=image))
    many = b"".join(b"%d %d 2 2 re\n" % (i % 60 * 10, i // 60 * 10) for i in range(3000)) + b"f\n"
    pages = [
        # 1: text only.
        (b"BT /F1 12 Tf 100 100 Td (Hi) Tj ET\n",
         Dictionary(Font=Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                                  BaseFont=Name.Helvetica)))),
        # 2: one path of three sub-paths.
        (b"10 10 m 20 20 l 30 30 m 40 40 l 50 50 m 60 60 l S\n", None),
        # 3: a rectangle and a triangle.
        (b"10 10 100 100 re f 200 200 m 300 200 l 250 300 l h f\n", None),
        # 4: the outer form twice, the image once more and an inline image.
        (b"q 1 0 0 1 100 100 cm /Out Do Q q 1 0 0 1 300 300 cm /Out Do Q\n"
         b"q 20 0 0 20 400 400 cm /Im Do Q\n"
         b"q 10 0 0 10 500 500 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n", forms),
        # 5: 3000 rectangles in one path.
        (many, None),
    ]
    for content, resources in pages:
        add_page(pdf, media, content=content, resources=resources)
    pdf.save(os.path.join(OUT, "counts.pdf"))


counts_fixture()


def paths_fixture():
    """Line art to select by structure. Page 1: a rectangle (4 nodes, closed), an open path of a
    moveto and three linetos (4 nodes), a path of an open and a closed sub-path under a clip
    (clip 4 nodes; sub-paths 2 and 3 nodes), a closed path of 11 nodes."""
    star = b"400 400 m " + b"".join(b"%d %d l " % (400 + 10 * i, 400 + (i % 2) * 10)
                                    for i in range(1, 11)) + b"h f\n"
    write("paths.pdf", [(([0, 0, 612, 792],), {"content": (
        b"10 10 20 20 re f\n"
        b"100 100 m 110 100 l 110 110 l 100 110 l S\n"
        b"q 150 150 300 300 re W n\n"
        b"200 200 m 210 200 l 300 300 m 310 300 l 310 310 l h S\n"
        b"Q\n" + star)})])


paths_fixture()

# Dash phases: below 0 on stroked lines of arrays [3 2], [3] and none, in a form, on a stroked
# text and far below 0 on a short period; a filled rectangle with a negative phase and a line
# with a phase above 0 stay. The expected file holds each negative phase moved into [0, period)
# (twice the sum for an odd array, 0 for a solid line), computed here.
DASHES = [([3, 2], -7, b"S"), ([3], -1, b"S"), ([], -1, b"S"), ([3, 2], -7, b"f"),
          ([4, 1], 2, b"S"), ([0.5, 0.25], -1000000.375, b"S")]


def dash_phase(array, phase):
    period = sum(array) * (2 if len(array) % 2 else 1)
    if phase >= 0:
        return phase
    return phase % period if period > 0 else 0


def number(value):
    return (b"%.6f" % value).rstrip(b"0").rstrip(b".") if value != int(value) else b"%d" % value


def dash_fixture(name, fixed):
    pdf = pikepdf.new()
    content = b"2 w\n"
    for i, (array, phase, paint) in enumerate(DASHES):
        if fixed and paint == b"S":
            phase = dash_phase(array, phase)
        y = 700 - 40 * i
        shape = b"50 %d m 550 %d l" % (y, y) if paint == b"S" else b"50 %d 500 20 re" % (y - 10)
        content += b"q [%s] %s d %s %s Q\n" % (b" ".join(number(v) for v in array),
                                              number(phase), shape, paint)
    form_phase = dash_phase([3, 2], -12) if fixed else -12
    form = pdf.make_stream(b"2 w [3 2] %s d 0 0 m 500 0 l S\n" % number(form_phase),
                           Type=Name.XObject, Subtype=Name.Form, BBox=Array([-10, -10, 510, 10]),
                           Resources=Dictionary())
    text_phase = dash_phase([2, 1], -1) if fixed else -1
    content += b"q 1 0 0 1 50 400 cm /Fm Do Q\n"
    content += (b"BT /F1 60 Tf 1 Tr 1 w [2 1] %s d 50 300 Td (Hi) Tj ET\n" % number(text_phase))
    resources = Dictionary(XObject=Dictionary(Fm=form),
                           Font=Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                                         BaseFont=Name.Helvetica)))
    add_page(pdf, [0, 0, 612, 792], content=content, resources=resources)
    pdf.save(os.path.join(OUT, name))


dash_fixture("dash.pdf", False)
dash_fixture("dash-expected.pdf", True)


def orientation_fixture():
    """Elements to select by size, skew, rotation and mirroring: widths 10.009 and 10.02, turns
    of 30, 60, -30 and 90 degrees, shears of 0.5 and 2 degrees, a mirror, an image, and a
    mirrored rectangle inside a tiling pattern's cell; page 2 the first elements again on a page
    turned by 90."""
    import math
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                            ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    cell = pdf.make_stream(b"q -1 0 0 1 10 0 cm 0 0 5 5 re f Q\n", Type=Name.Pattern,
                           PatternType=1, PaintType=1, TilingType=1, BBox=Array([0, 0, 10, 10]),
                           XStep=10, YStep=10, Resources=Dictionary())

    def turn(degrees, x, y):
        r = math.radians(degrees)
        return b"%.6f %.6f %.6f %.6f %d %d cm" % (math.cos(r), math.sin(r), -math.sin(r),
                                                  math.cos(r), x, y)

    def shear(degrees, x, y):
        return b"1 0 %.6f 1 %d %d cm" % (math.tan(math.radians(degrees)), x, y)

    elements = [b"10 10 10.009 5 re f", b"10 30 10.02 5 re f",
                b"q " + turn(30, 100, 100) + b" 0 0 20 10 re f Q",
                b"q " + turn(60, 200, 200) + b" 0 0 20 10 re f Q",
                b"q " + turn(-30, 300, 300) + b" 0 0 20 10 re f Q",
                b"q " + turn(90, 400, 400) + b" 0 0 20 10 re f Q",
                b"q " + shear(0.5, 100, 600) + b" 0 0 20 10 re f Q",
                b"q " + shear(2, 200, 600) + b" 0 0 20 10 re f Q",
                b"q -1 0 0 1 500 100 cm 0 0 20 10 re f Q",
                b"q 50 0 0 20 100 500 cm /Im Do Q"]
    pattern = b"q /Pattern cs /P0 scn 300 500 40 40 re f Q"
    resources = Dictionary(XObject=Dictionary(Im=image), Pattern=Dictionary(P0=cell))
    for rotate, content in ((None, elements + [pattern]), (90, elements[:2] + elements[-1:])):
        entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]),
                             Resources=resources, Contents=pdf.make_stream(b"\n".join(content)))
        if rotate:
            entries.Rotate = rotate
        pdf.pages.append(pikepdf.Page(entries))
    pdf.save(os.path.join(OUT, "orientation.pdf"))


orientation_fixture()

# Masks, overlaps and hits. Page 1: rectangles without a clip, beside their clip, touching it,
# inside it; a path with one of two sub-paths inside its clip, one with both outside; one under
# two clips that do not meet. Page 2: two rectangles touching along an edge, a rectangle with a
# smaller one on it, a diagonal line 2 wide, and a rectangle under a smaller clip.
MASKS = (b"10 10 20 20 re f\n"
         b"q 100 100 50 50 re W n 200 100 20 20 re f Q\n"
         b"q 100 200 50 50 re W n 150 200 20 20 re f Q\n"
         b"q 100 300 50 50 re W n 110 310 10 10 re f Q\n"
         b"q 100 400 50 50 re W n 120 420 10 10 re 300 420 10 10 re f Q\n"
         b"q 100 500 50 50 re W n 300 500 10 10 re 300 520 10 10 re f Q\n"
         b"q 100 600 50 50 re W n 160 600 50 50 re W n 120 610 10 10 re f Q\n")
HITS = (b"10 10 20 20 re f\n"
        b"30 10 20 20 re f\n"
        b"100 100 40 40 re f\n"
        b"120 120 5 5 re f\n"
        b"2 w 300 300 m 400 400 l S\n"
        b"q 200 200 20 20 re W n 190 190 60 60 re f Q\n")
write("masks.pdf", [(([0, 0, 612, 792],), {"content": MASKS}),
                    (([0, 0, 612, 792],), {"content": HITS})])

# Near the page edge: trim 20 20 280 280, bleed 9 beyond. Rectangles 5 inside the left trim
# edge, 3 beyond it, 20 inside on every side, 5 inside the right edge, 5 beyond the left edge,
# 7 beyond it; a dashed line 5 inside the left edge. Two pages, the second to mirror on.
EDGE = (b"25 100 35 20 re f\n"
        b"17 130 43 20 re f\n"
        b"40 40 20 20 re f\n"
        b"240 100 35 20 re f\n"
        b"15 160 45 20 re f\n"
        b"13 190 47 20 re f\n"
        b"[2 2] 0 d 25 220 m 25 260 l S\n")
write("edge.pdf", [(([0, 0, 300, 300],), {"content": EDGE, "TrimBox": [20, 20, 280, 280],
                                          "BleedBox": [11, 11, 289, 289]})] * 2)


def edge_forms():
    """Forms near the page edge (trim 20 20 280 280, bleed 9 beyond): a form 5 inside the left
    trim edge and the same form 3 beyond it; forms whose own clip hides the rectangle they draw
    5 inside the edge, or lets it through; the same one level deeper, under a form without a
    clip; a path of two sub-paths, one 5 inside the left edge and one across the line 3 beyond."""
    pdf = pikepdf.new()

    def form(content, bbox=(0, 0, 300, 300), resources=None):
        return pdf.make_stream(content, Type=Name.XObject, Subtype=Name.Form, BBox=Array(bbox),
                               Resources=resources if resources is not None else Dictionary())

    small = form(b"0 0 30 20 re f\n", (0, 0, 30, 20))
    hidden = form(b"25 130 30 20 re f\n")
    shown = form(b"25 160 30 20 re f\n")
    deep_hidden = form(b"25 190 30 20 re f\n")
    deep_outer = form(b"q 200 200 10 10 re W n /In Do Q\n",
                      resources=Dictionary(XObject=Dictionary(In=deep_hidden)))
    deep_shown = form(b"25 225 30 20 re f\n")
    deep_shown_outer = form(b"q 0 220 100 30 re W n /In Do Q\n",
                            resources=Dictionary(XObject=Dictionary(In=deep_shown)))
    content = (b"q 1 0 0 1 25 100 cm /Small Do Q\n"
               b"q 1 0 0 1 17 40 cm /Small Do Q\n"
               b"q 200 200 10 10 re W n /Hidden Do Q\n"
               b"q 0 150 100 50 re W n /Shown Do Q\n"
               b"/DeepHidden Do\n"
               b"/DeepShown Do\n"
               b"25 250 30 10 re 15 60 30 20 re f\n")
    resources = Dictionary(XObject=Dictionary(Small=small, Hidden=hidden, Shown=shown,
                                              DeepHidden=deep_outer, DeepShown=deep_shown_outer))
    add_page(pdf, [0, 0, 300, 300], content, resources=resources, TrimBox=[20, 20, 280, 280],
             BleedBox=[11, 11, 289, 289])
    pdf.save(os.path.join(OUT, "edge_forms.pdf"))

    # A clip of three rectangles: 5 inside the left trim edge, in the middle, 3 beyond the edge;
    # on the second page the same rectangles filled, each a path of its own.
    rectangles = [b"25 100 30 20 re ", b"100 100 50 50 re ", b"17 40 30 20 re "]
    edge = dict(TrimBox=[20, 20, 280, 280], BleedBox=[11, 11, 289, 289])
    write("edge_clip.pdf", [(([0, 0, 300, 300],), dict(edge, content=b"q " + b"".join(rectangles) +
                                                           b"W n 0 0 300 300 re f Q\n")),
                            (([0, 0, 300, 300],), dict(edge, content=b"f ".join(rectangles) +
                                                           b"f\n"))])


edge_forms()


def text_clip_mask_fixture():
    """The two words of text_clip.pdf as one clipping text over rectangles: between the words
    within their common extent, over the first word, below both, across both; then one without
    the clip. text_clip_mask_outside.txt holds, per rectangle, 1 when it meets neither word's
    box (shapely's intersects, touching included) and 0 otherwise."""
    from shapely.geometry import box

    with open(os.path.join(OUT, "text_clip_words.txt")) as f:
        words = [box(*[float(v) for v in line.split()]) for line in f if line.strip()]
    source = pikepdf.open(os.path.join(OUT, "text_clip.pdf"))
    pdf = pikepdf.new()
    font = pdf.copy_foreign(source.pages[0].obj.Resources.Font.F1)
    resources = Dictionary(Font=Dictionary(F1=font))
    clipped = [(170, 505, 60, 10), (120, 505, 20, 10), (150, 300, 50, 50), (90, 505, 300, 10)]
    free = (400, 100, 20, 20)
    content = (b"q BT /F1 40 Tf 7 Tr 100 500 Td (HI) Tj 150 0 Td (TELL) Tj ET\n" +
               b"".join(b"%g %g %g %g re f\n" % r for r in clipped) +
               b"Q %g %g %g %g re f\n" % free)
    add_page(pdf, [0, 0, 612, 792], content=content, resources=resources)
    pdf.save(os.path.join(OUT, "text_clip_mask.pdf"))
    outside = [int(not any(box(x, y, x + w, y + h).intersects(word) for word in words))
               for x, y, w, h in clipped] + [0]
    with open(os.path.join(OUT, "text_clip_mask_outside.txt"), "w") as out:
        out.write(" ".join(str(v) for v in outside) + "\n")


text_clip_mask_fixture()
