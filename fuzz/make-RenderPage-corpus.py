#!/usr/bin/env python3
"""Writes the seed corpus of the RenderPage fuzz target into fuzz/corpus/RenderPage/, with
pikepdf (run it with the system's /usr/bin/python3).

Seeds: each page of the rendering tests' fixtures as a file of its own (caps, joins, dashes,
clips, forms, groups, soft masks, blend modes, tiling patterns, fill and stroke alpha, in RGB and
CMYK; spot inks; a group outside the page; a pattern step of 0.0001; a damaged content stream),
and hostile pages: a form that paints itself, a pattern whose cell paints the pattern, a soft
mask whose group is no form, a dash array of zeros and huge numbers; a shading whose sampled
function holds 2^20 samples and an image 1 x 10^7 pixels.

Text seeds from the text rendering tests' fixtures: every text render mode, text knockout and a
shading-pattern fill, their DejaVu Sans program cut down to the glyphs shown (fontTools), and the
Type 3 pages (glyphs of their own and of the text's colour, a glyph's own alpha, a clipped text,
knockout, and a glyph that shows itself), and a Type 3 glyph of 10^5 operators.

Tiling cells that draw images of their own, kept by the band's cells and drawn again.

Edge pages: Type 3 glyphs across the raster's top and bottom edges and past its sides, a path
with a wide stroke under a luminosity soft mask, and images side by side in one row (opaque,
with a colour key and with a soft mask), their samples uncompressed.

Small tiling patterns whose cells move by whole pixels, so that one rendered cell is stamped
onto the others: a skewed grid, cells larger than their steps (they overlap, partly
transparent), cells cut by the raster's edges, and a grid whose cell of column 0, row 0 lies
beyond the 32 bits of the pixel coordinates; and two pages sharing one axial shading function,
painted by sh and as a pattern fill, with a radial shading over it too.

Meshes of hostile counts: Coons patches past the 2^20 points a mesh may hold and just under them
(their grids past the points a mesh may be tessellated into), 3,100 of them (their grids near
those points, painted twice), a free-form strip
of 2^14 vertices, lattices of 2 vertices a row over 2^12 rows and of 2^31 - 1 vertices a row,
tensor patches over the whole page, and triangles of coordinates near 10^30. Tiling patterns of
tiny steps: scaled up to whole pixels by their matrix, negative, beside a step of 8, and under
cells of 10^4 points. Images of a row of 2^21 pixels at a bit each, a Gray image and an
image mask, stretched, scaled to a point a pixel and turned; an image a sample wide and 2^18
rows high; images of a few pixels magnified 10^4 times and turned; 11,520 TrueType and 6,000
Type 3 glyphs of a few to a pixel and under a pixel each. Images of a few hundred samples turned
and magnified two to three times (RGB, Gray, CMYK, Indexed), and Gray ones about the half million
footprint rows that are stamped device row by device row; function-based shadings over a page of
14,400 points and over domains tiny and huge; CMYK images of an embedded CMYK profile converted
into the CMYK render through a pipeline.
"""
import functools
import itertools
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "RenderPage")
TESTS = os.path.join(HERE, "..", "tests", "graphics", "render")


def image_stream(pdf, width, height, space, bits, data, **extra):
    """An image XObject of pdf over data's bytes, uncompressed (no ColorSpace where space is
    None: an image mask), with the other entries given."""
    stream = pdf.make_indirect(Stream(pdf, bytes(data)))
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    if space is not None:
        stream.ColorSpace = space
    stream.BitsPerComponent = bits
    for key, value in extra.items():
        stream[Name("/" + key)] = value
    return stream


def split_fixtures():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(TESTS, "make_render_fixtures.py"), folder],
                       check=True)
        for name in ("features_rgb.pdf", "features_cmyk.pdf", "small.pdf"):
            source = pikepdf.open(os.path.join(folder, name))
            for i, page in enumerate(source.pages):
                # The big page of the band test is left out: the target renders 64 x 64 anyway.
                if name == "small.pdf" and i + 1 in (1, 10):
                    continue
                single = pikepdf.new()
                single.pages.append(page)
                single.save(os.path.join(OUT, "%s-%d.pdf" % (name[:-4], i + 1)))


def text_seeds():
    from fontTools import subset
    from fontTools.ttLib import TTFont
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(TESTS, "make_text_render_fixtures.py"),
                        folder], check=True)
        font = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
        options = subset.Options()
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="RasterAV")
        subsetter.subset(font)
        cut = os.path.join(folder, "cut.ttf")
        font.save(cut)
        program = open(cut, "rb").read()
        for name in ["mode%d" % m for m in range(8)] + ["knockout", "shaded"]:
            pdf = pikepdf.open(os.path.join(folder, name + ".pdf"))
            descriptor = pdf.pages[0].Resources.Font.F.FontDescriptor
            descriptor.FontFile2 = Stream(pdf, program)
            descriptor.FontFile2.Length1 = len(program)
            pdf.save(os.path.join(OUT, "text-%s.pdf" % name))
            if name == "mode0":
                tiny_glyph_page(pdf, os.path.join(OUT, "text-tiny-glyphs.pdf"))
        for name in ("stencil", "coloured", "glyphalpha", "clipped", "type3knockout",
                     "selfshowing"):
            pikepdf.open(os.path.join(folder, name + ".pdf")).save(
                os.path.join(OUT, "type3-%s.pdf" % name))


def tiny_glyph_page(pdf, path):
    """The page of pdf's font /F rewritten to show 7,680 glyphs at 0.3 points, a few to a
    pixel, in 48 lines over the page, and half as many again turned and at 0.02 points, under a
    pixel each (a glyph draw takes some 40 us in the fuzzing build)."""
    line = "(RasterAV) Tj " * 20
    content = ["0 0 1 rg BT /F 0.3 Tf 1.25 TL 1 63 Td"]
    content += ["T* " + line for _ in range(48)]
    content.append("ET 1 0 0 rg BT 0.8 0.6 -0.6 0.8 30 5 Tm /F 0.02 Tf 0.05 TL")
    content += ["T* " + line for _ in range(24)]
    content.append("ET")
    pdf.pages[0].obj.Contents = Stream(pdf, "\n".join(content).encode("latin-1"))
    pdf.save(path)


def hostile(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0].obj
    looping = pdf.make_indirect(Stream(pdf, b"/F Do 0 0 10 10 re f"))
    looping.Type = Name.XObject
    looping.Subtype = Name.Form
    looping.BBox = Array([0, 0, 50, 50])
    looping.Group = Dictionary(S=Name.Transparency)
    looping.Resources = Dictionary(XObject=Dictionary(F=looping))
    cell = pdf.make_indirect(Stream(pdf, b"/Pattern cs /P scn 0 0 4 4 re f"))
    cell.Type = Name.Pattern
    cell.PatternType = 1
    cell.PaintType = 1
    cell.TilingType = 1
    cell.BBox = Array([0, 0, 4, 4])
    cell.XStep = 5
    cell.YStep = 5
    cell.Resources = Dictionary(Pattern=Dictionary(P=cell))
    no_group = Dictionary(Type=Name.ExtGState,
                          SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=5, BC=Array([2])))
    page.Resources = Dictionary(XObject=Dictionary(F=looping), Pattern=Dictionary(P=cell),
                                ExtGState=Dictionary(M=no_group))
    page.Contents = pdf.make_stream(
        b"/F Do /Pattern cs /P scn 0 0 50 50 re f q /M gs 0 g 0 0 20 20 re f Q "
        b"[0 0] 0 d 2 w 0 0 m 90 90 l S [1e30 1e-30] 1e38 d 10 0 m 10 90 l S "
        b"1e30 0 0 1e30 0 0 cm 0 0 1 1 re f")
    pdf.save(path)


def large_tables(folder):
    """A shading whose sampled function holds 2^20 samples, and an image 1 x 10^7 pixels: what
    the renderer tabulates or walks per row meets hostile sizes."""
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0].obj
    samples = 1 << 20
    function = pdf.make_indirect(Stream(pdf, bytes(i & 255 for i in range(samples))))
    function.FunctionType = 0
    function.Domain = Array([0, 1])
    function.Range = Array([0, 1])
    function.Size = Array([samples])
    function.BitsPerSample = 8
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 30]),
                         Function=function, Extend=Array([True, True]))
    page.Resources = Dictionary(Shading=Dictionary(S=shading))
    page.Contents = pdf.make_stream(b"q 0 0 100 60 re W n /S sh Q")
    pdf.save(os.path.join(folder, "shading-sampled-2e20.pdf"))

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0].obj
    width = 10 ** 7
    image = pdf.make_indirect(Stream(pdf, bytes(i * 7 & 255 for i in range(256)) * (width // 256)
                                     + bytes(width % 256)))
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = width
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    page.Resources = Dictionary(XObject=Dictionary(Im=image))
    page.Contents = pdf.make_stream(b"q 100 0 0 80 0 10 cm /Im Do Q q 1e5 0 0 3 -50 90 cm /Im Do Q")
    pdf.save(os.path.join(folder, "image-1x1e7.pdf"))


def long_glyph(path):
    """A Type 3 font whose one glyph is a procedure of 10^5 operators (25,000 closed triangles
    and their fill), shown at three sizes and twice at each."""
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[0].obj
    parts = [b"1000 0 d0"]
    for i in range(25000):
        x = i % 100
        y = (i // 100) % 100
        parts.append(b"%d %d m %d %d l %d %d l h" % (x * 10, y * 10, x * 10 + 9, y * 10,
                                                      x * 10 + 4, y * 10 + 9))
    parts.append(b"f")
    procedure = pdf.make_indirect(Stream(pdf, b"\n".join(parts)))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 1000, 1000]),
                      FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
                      CharProcs=Dictionary(g=procedure), Encoding=Dictionary(
                          Type=Name.Encoding, Differences=Array([97, Name.g])),
                      FirstChar=97, LastChar=97, Widths=Array([1000]))
    page.Resources = Dictionary(Font=Dictionary(T=pdf.make_indirect(font)))
    page.Contents = pdf.make_stream(
        b"BT /T 12 Tf 10 10 Td (aa) Tj /T 40 Tf 0 20 Td (aa) Tj /T 90 Tf 0 50 Td (aa) Tj ET")
    pdf.save(path, compress_streams=True)


def tiny_type3_glyphs(path):
    """A Type 3 font of two glyphs, a filled triangle and a stroked cross, shown 4,000 times at
    0.4 points in rows over the page, and 2,000 times skewed at 0.01 points, so that each glyph
    procedure runs for a fraction of a pixel."""
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    triangle = pdf.make_indirect(Stream(
        pdf, b"1000 0 0 0 1000 1000 d1 0 0 m 1000 0 l 500 1000 l f"))
    cross = pdf.make_indirect(Stream(
        pdf, b"1000 0 d0 120 w 0 0 m 1000 1000 l 0 1000 m 1000 0 l S"))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 1000, 1000]),
                      FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
                      CharProcs=Dictionary(t=triangle, x=cross), Encoding=Dictionary(
                          Type=Name.Encoding, Differences=Array([97, Name.t, Name.x])),
                      FirstChar=97, LastChar=98, Widths=Array([1000, 1000]))
    page.Resources = Dictionary(Font=Dictionary(T=pdf.make_indirect(font)))
    line = b"(" + b"ab" * 50 + b") Tj "
    content = [b"0 0 1 rg BT /T 0.4 Tf 1.6 TL 2 63 Td"]
    content += [b"T* " + line for _ in range(40)]
    content.append(b"ET 1 0 0 RG BT 1 0.2 0.5 1 10 10 Tm /T 0.01 Tf 0.02 TL")
    content += [b"T* " + line for _ in range(20)]
    content.append(b"ET")
    page.Contents = Stream(pdf, b"\n".join(content))
    pdf.save(path)


def cell_images(folder):
    """Tiling cells that draw images, so that a band's cells keep the images' decoded bytes and
    draw them again: two 8 x 8 RGB images side by side in Multiply; an Indexed image with a
    decode array and a colour key beside a 1-bit image mask; a Gray image with a soft mask; in
    cells of 8 points over 64 x 64 points (64 cells), the second page's cells 7.5 points apart.
    The samples are not compressed, so that mutations reach them."""
    pdf = pikepdf.new()

    image = functools.partial(image_stream, pdf)

    rgb = [image(8, 8, Name.DeviceRGB, 8,
                 [(x * 31 + seed * 40) & 255 for x in range(8 * 8 * 3)]) for seed in (1, 2)]
    palette = pikepdf.String(bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255]))
    indexed = image(8, 8, Array([Name.Indexed, Name.DeviceRGB, 3, palette]), 2,
                    [(i * 57) & 255 for i in range(16)], Decode=Array([3, 0]),
                    Mask=Array([1, 1]))
    stencil = image(16, 16, None, 1, [0xF0, 0x3C] * 16, ImageMask=True)
    alpha = image(8, 8, Name.DeviceGray, 8, [i * 4 for i in range(64)])
    gray = image(8, 8, Name.DeviceGray, 8, [255 - i * 3 for i in range(64)], SMask=alpha)

    def placed(name, x, y, w, h):
        return "q %g 0 0 %g %g %g cm /%s Do Q " % (w, h, x, y, name)

    def cell_page(step, content, images):
        cell = Stream(pdf, content.encode("latin-1"))
        cell.Type = Name.Pattern
        cell.PatternType = 1
        cell.PaintType = 1
        cell.TilingType = 1
        cell.BBox = Array([0, 0, step, step])
        cell.XStep = step
        cell.YStep = step
        cell.Resources = Dictionary(
            ExtGState=Dictionary(M=Dictionary(Type=Name.ExtGState, BM=Name.Multiply)),
            XObject=Dictionary({"/I%d" % i: im for i, im in enumerate(images)}))
        page = pdf.add_blank_page(page_size=(64, 64))
        page.obj.Contents = Stream(pdf, b"/Pattern cs /P scn 0 0 64 64 re f")
        page.obj.Resources = Dictionary(Pattern=Dictionary(P=pdf.make_indirect(cell)))

    cell_page(8, "/M gs " + placed("I0", 0, 0, 4, 8) + placed("I1", 4, 0, 4, 8), rgb)
    cell_page(7.5, "0 0 1 rg " + placed("I0", 0, 0, 4, 7.5) + placed("I1", 4, 0, 3.5, 3.5) +
              placed("I2", 4, 4, 3.5, 3.5), [indexed, stencil, gray])
    pdf.save(os.path.join(folder, "cell-images.pdf"), compress_streams=False)


def edge_pages(folder):
    """Type 3 glyphs cut by the raster's edges, shown twice so that the second draws what the
    first kept; a wide stroke under a soft mask whose group covers part of the path only; and
    three images touching in one row."""
    pdf = pikepdf.new()

    glyph = pdf.make_indirect(Stream(
        pdf, b"1000 0 0 0 1000 1000 d1 0 0 m 1000 0 l 500 1000 l h 200 100 m 800 100 l "
             b"500 700 l h f* 100 450 800 100 re f"))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 1000, 1000]),
                      FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
                      CharProcs=Dictionary(g=glyph), Encoding=Dictionary(
                          Type=Name.Encoding, Differences=Array([97, Name.g])),
                      FirstChar=97, LastChar=97, Widths=Array([1000]))
    page = pdf.add_blank_page(page_size=(64, 64))
    page.obj.Resources = Dictionary(Font=Dictionary(T=pdf.make_indirect(font)))
    page.obj.Contents = Stream(
        pdf, b"BT /T 20 Tf -10 56 Td (aaaa) Tj 0 -66 Td (aaaa) Tj 1 0 0 rg 0 3 Tr "
             b"/T 33 Tf 3 24 Td (aa) Tj ET")

    mask_group = Stream(pdf, b"0.8 g 0 0 40 64 re f 0.3 g 40 20 24 20 re f")
    mask_group.Type = Name.XObject
    mask_group.Subtype = Name.Form
    mask_group.BBox = Array([0, 0, 64, 64])
    mask_group.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    state = Dictionary(Type=Name.ExtGState, SMask=Dictionary(
        Type=Name.Mask, S=Name.Luminosity, G=pdf.make_indirect(mask_group),
        BC=Array([0])))
    page = pdf.add_blank_page(page_size=(64, 64))
    page.obj.Resources = Dictionary(ExtGState=Dictionary(S=state))
    page.obj.Contents = Stream(
        pdf, b"/S gs 0 0.5 1 RG 18 w 1 J 1 j -5 10 m 30 60 l 70 30 l S "
             b"1 0 0 rg 10 10 20 20 re f")

    image = functools.partial(image_stream, pdf)

    opaque = image(6, 4, Name.DeviceRGB, 8, [(i * 23) & 255 for i in range(6 * 4 * 3)])
    keyed = image(6, 4, Name.DeviceGray, 8, [0 if i % 3 == 0 else i * 9 for i in range(24)],
                  Mask=Array([0, 0]))
    alpha = image(6, 4, Name.DeviceGray, 8, [i * 10 for i in range(24)])
    soft = image(6, 4, Name.DeviceRGB, 8, [(i * 41) & 255 for i in range(72)], SMask=alpha)
    page = pdf.add_blank_page(page_size=(64, 64))
    page.obj.Resources = Dictionary(XObject=Dictionary(A=opaque, B=keyed, C=soft))
    page.obj.Contents = Stream(
        pdf, b"q 20 0 0 16 2 24 cm /A Do Q q 20 0 0 16 22 24 cm /B Do Q "
             b"q 20 0 0 16 42 24 cm /C Do Q q 31 0 0 9 -8 50 cm /A Do Q "
             b"q 31 0 0 9 23 50 cm /C Do Q")
    for i, name in ((0, "edge-type3"), (1, "edge-softmask-stroke"), (2, "edge-images-row")):
        single = pikepdf.new()
        single.pages.append(pdf.pages[i])
        single.save(os.path.join(folder, name + ".pdf"), compress_streams=False)


def stamped_tilings(folder):
    """Tiling cells 64 x 64 points render at a pixel a point, so whole steps move a cell by whole
    pixels: a grid skewed by its matrix; cells of 12 points stepped by 8 and 7, half
    transparent, so that neighbours overlap and their order shows; cells of 10 points whose
    grid starts off the page, so that cells are cut by every edge of the raster; and a grid
    moved by whole steps 3e9 and 5e9 points, its origin's cell out of the pixel coordinates'
    reach. Their content streams are not compressed, so that mutations reach them."""
    def cell(pdf, bbox, xstep, ystep, matrix, content, resources=None):
        stream = Stream(pdf, content)
        stream.Type = Name.Pattern
        stream.PatternType = 1
        stream.PaintType = 1
        stream.TilingType = 1
        stream.BBox = Array(bbox)
        stream.XStep = xstep
        stream.YStep = ystep
        stream.Matrix = Array(matrix)
        stream.Resources = resources if resources is not None else Dictionary()
        return pdf.make_indirect(stream)

    def one_page(name, pattern, content, gstates=None):
        pdf = pikepdf.new()
        page = pdf.add_blank_page(page_size=(64, 64))
        page.obj.Resources = Dictionary(Pattern=Dictionary(P=pattern(pdf)))
        if gstates:
            page.obj.Resources.ExtGState = gstates
        page.obj.Contents = Stream(pdf, content)
        pdf.save(os.path.join(folder, name + ".pdf"), compress_streams=False)

    half = Dictionary(ExtGState=Dictionary(H=Dictionary(Type=Name.ExtGState, ca=0.5)))
    one_page("tiling-skewed", lambda pdf: cell(
        pdf, [0, 0, 6, 6], 8, 8, [1, 0, 0.5, 1, -3, 2],
        b"1 0 0 rg 0 0 m 6 0 l 3 6 l h f 0 0 1 rg 1 1 2 2 re f"),
        b"/Pattern cs /P scn 0 0 64 64 re f 0 g 10 10 m 54 20 l 30 50 l h W n "
        b"/Pattern cs /P scn 0 0 64 64 re f")
    one_page("tiling-overlapping", lambda pdf: cell(
        pdf, [0, 0, 12, 12], 8, 7, [1, 0, 0, 1, 1, 1],
        b"/H gs 0 0.6 0.2 rg 0 0 12 12 re f 1 0 1 rg 2 2 m 10 2 l 6 10 l h f", half),
        b"/Pattern cs /P scn 4 4 56 56 re f")
    one_page("tiling-edge", lambda pdf: cell(
        pdf, [0, 0, 10, 10], 10, 10, [1, 0, 0, 1, -5, -3],
        b"0.9 0.5 0 rg 0 0 10 10 re f 0 0 0.8 rg 2 2 6 6 re f"),
        b"/Pattern cs /P scn -20 -20 104 104 re f 1 0 0 1 0.25 0.5 cm "
        b"/Pattern cs /P scn 40 50 30 30 re f")
    one_page("tiling-far-origin", lambda pdf: cell(
        pdf, [0, 0, 6, 6], 8, 8, [1, 0, 0, 1, 3e9, 5e9], b"/H gs 1 0 0 rg 0 0 6 6 re f", half),
        b"/Pattern cs /P scn 0 0 64 64 re f")


def shared_axial_function(path):
    """Two pages whose axial shadings take one function object (a stitching function of an
    exponential and a sampled part): the first paints it by sh under a clip, the second as a
    pattern fill, over other coordinates, with a radial shading of the same function beside."""
    pdf = pikepdf.new()
    sampled = pdf.make_indirect(Stream(pdf, bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])))
    sampled.FunctionType = 0
    sampled.Domain = Array([0, 1])
    sampled.Range = Array([0, 1, 0, 1, 0, 1])
    sampled.Size = Array([4])
    sampled.BitsPerSample = 8
    exponential = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([1, 1, 1]),
                             C1=Array([1, 0, 0]), N=1.5)
    function = pdf.make_indirect(Dictionary(
        FunctionType=3, Domain=Array([0, 1]), Functions=Array([exponential, sampled]),
        Bounds=Array([0.4]), Encode=Array([0, 1, 0, 1])))

    def axial(coords, extend):
        return Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array(coords),
                          Function=function, Extend=Array(extend))

    page = pdf.add_blank_page(page_size=(64, 64))
    page.obj.Resources = Dictionary(Shading=Dictionary(S=axial([4, 8, 60, 40], [True, True])))
    page.obj.Contents = Stream(pdf, b"q 2 2 60 60 re W n /S sh Q")
    page = pdf.add_blank_page(page_size=(64, 64))
    pattern = Dictionary(Type=Name.Pattern, PatternType=2,
                         Shading=axial([60, 0, 0, 64], [False, True]))
    radial = Dictionary(ShadingType=3, ColorSpace=Name.DeviceRGB,
                        Coords=Array([32, 32, 2, 36, 30, 24]), Function=function,
                        Extend=Array([True, False]))
    page.obj.Resources = Dictionary(Pattern=Dictionary(P=pattern), Shading=Dictionary(R=radial))
    page.obj.Contents = Stream(
        pdf, b"/Pattern cs /P scn 0 0 40 64 re f q 40 0 24 64 re W n /R sh Q")
    pdf.save(path, compress_streams=False)


def mesh_stream(pdf, data, **entries):
    """A mesh shading stream over data, compressed (the seeds' data repeats), in DeviceGray with
    the entries given."""
    stream = pdf.make_indirect(Stream(pdf, zlib.compress(bytes(data), 9)))
    stream.Filter = Name.FlateDecode
    stream.ColorSpace = Name.DeviceGray
    stream.Decode = Array([0, 64, 0, 64, 0, 1])
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    return stream


def packed(records):
    """Records of (value, bit count) fields, each record padded to a whole byte."""
    data = bytearray()
    for fields in records:
        word, bits = 0, 0
        for value, width in fields:
            word = (word << width) | value
            bits += width
        pad = -bits % 8
        data += (word << pad).to_bytes((bits + pad) // 8, "big")
    return data


def huge_meshes(folder):
    """Mesh shadings of hostile counts at a byte or a few a record (coordinates of 2 bits, so
    that the pieces span large parts of the page): a free-form strip of 2^14 vertices, a lattice
    of 2 vertices a row over 2^12 rows and one of 2^31 - 1 vertices a row, 87,382 Coons patches
    (their last point past the 2^20 a mesh may hold, within the 1 MiB a fuzzed stream may decode
    to) and 256 tensor patches over the whole page, and triangles whose coordinates reach 10^30.
    Larger counts that are drawn take seconds a render in the fuzzing build: the seeds keep a
    replay within a few seconds."""
    free = packed([(0 if i < 3 else 1 + (i & 1), 2), (i % 4, 2), (i // 4 % 4, 2), (i % 3, 2)]
                  for i in range(1 << 14))
    far = packed([(0 if i < 3 else 1 + (i & 1), 8), (i * 37 % 256, 8), (255 * (i & 1), 8),
                  (i * 11 % 256, 8)] for i in range(60))
    narrow = packed([((i & 1) * 3, 2), (i // 2 % 4, 2), (i % 16, 4)] for i in range(1 << 13))
    wide = packed([(i % 16, 4), (i // 16 % 16, 4), (i % 256, 8)] for i in range(1000))
    # 87,382 patches of 12 points: 2^20 + 8 points, the last patch past what a mesh may hold.
    coons = packed([(0, 2)] + [((j * 5 + k) % 4, 2) for j in range(24)] +
                   [((k + c) % 4, 2) for c in range(4)] for k in range(87382))
    # 87,381 patches: 2^20 - 4 points, read whole; their grids pass the 2^20 points a mesh may
    # be tessellated into.
    coons_read = coons[:87381 * 8]
    # 3,100 of them: accepted, their grids near the 2^20 points, built for the sh and again for
    # the pattern fill within the mesh points a band may build.
    coons_near = coons[:3100 * 8]
    tensor = packed([(0, 2)] + [((j * 3 + k) % 4, 2) for j in range(32)] +
                    [((k + c) % 4, 2) for c in range(4)] for k in range(1 << 8))

    def save(name, shadings):
        pdf = pikepdf.new()
        for make in shadings:
            page = pdf.add_blank_page(page_size=(64, 64))
            shading = make(pdf)
            pattern = Dictionary(Type=Name.Pattern, PatternType=2, Shading=shading)
            page.obj.Resources = Dictionary(Shading=Dictionary(S=shading),
                                            Pattern=Dictionary(P=pattern))
            page.obj.Contents = Stream(
                pdf, b"q 4 4 56 56 re W n /S sh Q /Pattern cs /P scn 20 20 m 60 30 l 30 60 l f")
        pdf.save(os.path.join(folder, name), compress_streams=False)

    def mesh(data, kind, coordinate, component, **entries):
        return lambda pdf: mesh_stream(pdf, data, ShadingType=kind, BitsPerCoordinate=coordinate,
                                       BitsPerComponent=component, **entries)

    save("mesh-freeform-strip.pdf", [
        mesh(free, 4, 2, 2, BitsPerFlag=2),
        mesh(far, 4, 8, 8, BitsPerFlag=8, Decode=Array([-1e30, 1e30, -1e30, 1e30, 0, 1]))])
    save("mesh-lattice-rows.pdf", [mesh(narrow, 5, 2, 4, VerticesPerRow=2),
                                   mesh(wide, 5, 4, 8, VerticesPerRow=2147483647)])
    save("mesh-patches-cap.pdf", [mesh(coons, 6, 2, 2, BitsPerFlag=2),
                                   mesh(tensor, 7, 2, 2, BitsPerFlag=2)])
    save("mesh-patches-grid-cap.pdf", [mesh(coons_read, 6, 2, 2, BitsPerFlag=2)])
    save("mesh-patches-near-grid-cap.pdf", [mesh(coons_near, 6, 2, 2, BitsPerFlag=2)])


def tiny_steps(path):
    """Tiling patterns of tiny steps beyond the fixtures' 0.0001: steps of 10^-6 scaled up by
    the pattern's matrix to whole pixels (a million cells a step of the cell's space, few on the
    page), negative steps of 10^-5 under a matrix scaled down, a step of 10^-30 beside one of 8,
    and cells of 10^4 points stepped by 10^-3, on one page each."""
    pdf = pikepdf.new()
    cases = [([0, 0, 6e-6, 6e-6], 1e-6, 1e-6, [1e6, 0, 0, 1e6, 0, 0]),
             ([0, 0, 6, 6], -1e-5, -1e-5, [0.5, 0, 0, 0.5, 3, 3]),
             ([0, 0, 6, 6], 1e-30, 8, [1, 0, 0, 1, 0, 0]),
             ([0, 0, 1e4, 1e4], 1e-3, 1e-3, [1, 0, 0.3, 1, 0, 0])]
    for bbox, xstep, ystep, matrix in cases:
        cell = Stream(pdf, b"1 0 0 rg 0 0 m %g 0 l 0 %g l h f" % (bbox[2], bbox[3]))
        cell.Type = Name.Pattern
        cell.PatternType = 1
        cell.PaintType = 1
        cell.TilingType = 2
        cell.BBox = Array(bbox)
        cell.XStep = xstep
        cell.YStep = ystep
        cell.Matrix = Array(matrix)
        page = pdf.add_blank_page(page_size=(64, 64))
        page.obj.Resources = Dictionary(Pattern=Dictionary(P=pdf.make_indirect(cell)))
        page.obj.Contents = Stream(pdf, b"/Pattern cs /P scn 2 2 60 60 re f")
    for i in range(len(cases)):
        single = pikepdf.new()
        single.pages.append(pdf.pages[i])
        single.save(path % (i + 1), compress_streams=False)


def wide_bit_images(path):
    """Images of one row of 2^21 pixels at a bit each: the row of 10^7 bytes of the 8-bit seed
    lies beyond the 1 MiB a fuzzed stream may decode to, and is refused before it is read; these
    are drawn (at about a second a render in the fuzzing build). A Gray image with an inverting
    Decode and an image mask, stretched over the page, scaled so that a pixel is a point wide
    and flipped, and turned."""
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    width = 1 << 21
    row = zlib.compress(bytes((i * 37) & 255 for i in range(256)) * (width // 8 // 256), 9)

    def wide(**entries):
        stream = pdf.make_indirect(Stream(pdf, row))
        stream.Filter = Name.FlateDecode
        stream.Type = Name.XObject
        stream.Subtype = Name.Image
        stream.Width = width
        stream.Height = 1
        stream.BitsPerComponent = 1
        for key, value in entries.items():
            stream[Name("/" + key)] = value
        return stream

    page.Resources = Dictionary(XObject=Dictionary(
        G=wide(ColorSpace=Name.DeviceGray, Decode=Array([1, 0])), M=wide(ImageMask=True)))
    page.Contents = Stream(
        pdf, b"q 64 0 0 20 0 2 cm /G Do Q q -2097152 0 0 6 70 24 cm /G Do Q "
             b"0 0 1 rg q 64 0 0 20 0 32 cm /M Do Q q 0 64 -1 0 60 0 cm /M Do Q")
    pdf.save(path, compress_streams=False)


def tall_images(path):
    """An image a sample wide and 2^18 rows high, stretched over the page upright and upside
    down: thousands of sample rows fall inside each device row, which each cost a spread over
    all the columns the image covers until they were pooled."""
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    rows = 1 << 18
    stream = pdf.make_indirect(Stream(pdf, zlib.compress(
        bytes((i * 37) & 255 for i in range(256)) * (rows // 256), 9)))
    stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = 1
    stream.Height = rows
    stream.ColorSpace = Name.DeviceGray
    stream.BitsPerComponent = 8
    page.Resources = Dictionary(XObject=Dictionary(T=stream))
    page.Contents = Stream(pdf, b"q 64 0 0 40 0 2 cm /T Do Q q 50 0 0 -20 7 63 cm /T Do Q")
    pdf.save(path, compress_streams=False)


def magnified_images(path):
    """Images of a few pixels magnified 10^4 times and turned: an 8 x 8 RGB image, interpolated
    and not, turned by 30 degrees, a 16 x 16 image mask turned by 90 degrees and flipped, and a
    2 x 2 Indexed image skewed, each image pixel thousands of raster pixels wide, placed so that
    the page sees a corner, an edge or the inside of one pixel."""
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    image = functools.partial(image_stream, pdf)
    rgb = image(8, 8, Name.DeviceRGB, 8, [(i * 29) & 255 for i in range(8 * 8 * 3)])
    smooth = image(8, 8, Name.DeviceRGB, 8, [(i * 53) & 255 for i in range(8 * 8 * 3)],
                   Interpolate=True)
    stencil = image(16, 16, None, 1, [0xA5, 0x3C] * 16, ImageMask=True)
    palette = pikepdf.String(bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0]))
    indexed = image(2, 2, Array([Name.Indexed, Name.DeviceRGB, 3, palette]), 8, [0, 1, 2, 3])
    page.Resources = Dictionary(XObject=Dictionary(A=rgb, B=smooth, M=stencil, I=indexed))
    page.Contents = Stream(
        pdf, b"q 8660.25 5000 -5000 8660.25 -20000 -30000 cm /A Do Q "
             b"q 0 0 32 64 re W n 8660.25 -5000 5000 8660.25 -2500 -1200 cm /B Do Q "
             b"0 0.5 0 rg q 0 -1e4 -1e4 0 64 64 cm /M Do Q "
             b"q 1e4 3e3 -2e3 1e4 -4990 -5010 cm /I Do Q")
    pdf.save(path, compress_streams=False)


def turned_small_images(path):
    """Images of a few hundred samples turned and magnified two to three times, whose samples
    are few enough to be placed whole and stamped device row by device row: RGB turned by 30
    degrees, Gray skewed, CMYK turned by -20 degrees (on the CMYK render too, its colours
    evaluated into four channels), an Indexed image turned by 60 degrees and mirrored, and Gray
    images of 256 x 256 and 400 x 400 samples turned by 45 degrees, whose footprint rows lie
    about the half million row by row stamps hold; the second page draws them in a soft-masked
    group and under a clip that cuts their footprints."""
    pdf = pikepdf.new()
    image = functools.partial(image_stream, pdf)

    def turned(w, h, scale, degrees, x, y, name, mirrored=False):
        a = math.radians(degrees)
        sw, sh = w * scale, h * scale * (-1 if mirrored else 1)
        return b"q %.4f %.4f %.4f %.4f %.3f %.3f cm /%s Do Q " % (
            sw * math.cos(a), sw * math.sin(a), -sh * math.sin(a), sh * math.cos(a), x, y,
            name.encode())

    def flate_gray(w, h):
        data = zlib.compress(bytes((i * 7 + (i // w) * 13) & 255 for i in range(w * h)), 9)
        return image(w, h, Name.DeviceGray, 8, data, Filter=Name.FlateDecode)

    rgb = image(20, 15, Name.DeviceRGB, 8, [(i * 29) & 255 for i in range(20 * 15 * 3)])
    gray = image(16, 12, Name.DeviceGray, 8, [(i * 53) & 255 for i in range(16 * 12)])
    cmyk = image(18, 14, Name.DeviceCMYK, 8, [(i * 37) & 255 for i in range(18 * 14 * 4)])
    palette = pikepdf.String(bytes((i * 71) & 255 for i in range(3 * 16)))
    indexed = image(12, 24, Array([Name.Indexed, Name.DeviceRGB, 15, palette]), 4,
                    [(i * 19) & 255 for i in range(6 * 24)])
    resources = Dictionary(XObject=Dictionary(A=rgb, G=gray, C=cmyk, I=indexed,
                                              H=flate_gray(256, 256), K=flate_gray(400, 400)))
    first = (turned(20, 15, 2.5, 30, 30, 2, "A") +
             b"q 48 10 12 36 2 26 cm /G Do Q " +
             turned(18, 14, 2.2, -20, 2, 14, "C") +
             turned(12, 24, 2, 60, 60, 30, "I", True))
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    page.Resources = resources
    page.Contents = Stream(pdf, first)
    # 256 x 256 samples 2.5 pixels wide and 400 x 400 samples 2 pixels wide, the page seeing
    # the middle of each.
    second = (turned(256, 256, 2.5, 45, 32, -420, "H") +
              b"q 0 0 64 64 re W n " + turned(400, 400, 2, 45, 32, -534, "K") + b"Q ")
    mask = pdf.make_indirect(Stream(pdf, b"0.6 g 0 0 64 64 re f 0 g 8 8 48 48 re f"))
    mask.Type = Name.XObject
    mask.Subtype = Name.Form
    mask.BBox = Array([0, 0, 64, 64])
    mask.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    group = pdf.make_indirect(Stream(pdf, turned(20, 15, 3, 30, 34, 4, "A") +
                                     b"q 5 5 30 50 re W n " + turned(18, 14, 2.5, -20, 2, 14, "C")
                                     + b"Q"))
    group.Type = Name.XObject
    group.Subtype = Name.Form
    group.BBox = Array([0, 0, 64, 64])
    group.Group = Dictionary(S=Name.Transparency)
    group.Resources = resources
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    page.Resources = Dictionary(
        XObject=Dictionary(F=group, H=resources.XObject.H, K=resources.XObject.K),
        ExtGState=Dictionary(M=Dictionary(SMask=Dictionary(S=Name.Luminosity, G=mask))))
    page.Contents = Stream(pdf, second + b"/M gs /F Do")
    pdf.save(path, compress_streams=False)


def function_shading_large_page(path):
    """Function-based shadings over a page of 14,400 points drawn 64 pixels wide (a pixel
    some 225 points): a sampled function of two inputs over the whole page painted by sh, and a
    calculator function under a pattern fill whose matrix turns the domain; a second page of 64
    points paints the same shadings over domains a thousandth of a point and 10^6 points wide,
    in DeviceCMYK."""
    pdf = pikepdf.new()
    sampled = pdf.make_indirect(Stream(pdf, bytes((i * 37) & 255 for i in range(8 * 8 * 3))))
    sampled.FunctionType = 0
    sampled.Domain = Array([0, 1, 0, 1])
    sampled.Range = Array([0, 1, 0, 1, 0, 1])
    sampled.Size = Array([8, 8])
    sampled.BitsPerSample = 8
    calculator = pdf.make_indirect(Stream(pdf, b"{ 2 copy mul 3 1 roll add 2 div dup 0.5 mul }"))
    calculator.FunctionType = 4
    calculator.Domain = Array([0, 1, 0, 1])
    calculator.Range = Array([0, 1, 0, 1, 0, 1])
    cmyk = pdf.make_indirect(Stream(pdf, b"{ 2 copy add 2 div 3 1 roll 2 copy sub abs exch 0 }"))
    cmyk.FunctionType = 4
    cmyk.Domain = Array([0, 1, 0, 1])
    cmyk.Range = Array([0, 1, 0, 1, 0, 1, 0, 1])

    def shading(function, matrix, space=Name.DeviceRGB):
        return Dictionary(ShadingType=1, ColorSpace=space, Domain=Array([0, 1, 0, 1]),
                          Matrix=Array(matrix), Function=function)

    page = pdf.add_blank_page(page_size=(14400, 14400)).obj
    page.Resources = Dictionary(
        Shading=Dictionary(S=shading(sampled, [14400, 0, 0, 14400, 0, 0])),
        Pattern=Dictionary(P=Dictionary(Type=Name.Pattern, PatternType=2, Shading=shading(
            calculator, [7200, 7200, -7200, 7200, 7200, 0]))))
    page.Contents = Stream(pdf, b"q 100 100 14200 14200 re W n /S sh Q "
                                b"/Pattern cs /P scn 0 0 m 14400 3000 l 3000 14400 l f")
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    page.Resources = Dictionary(
        Shading=Dictionary(S=shading(cmyk, [0.001, 0, 0, 0.001, 32, 32], Name.DeviceCMYK),
                           W=shading(sampled, [1e6, 0, 0, 1e6, -5e5, -5e5])),
        Pattern=Dictionary(P=Dictionary(Type=Name.Pattern, PatternType=2, Shading=shading(
            cmyk, [64, 0, 0, 64, 0, 0], Name.DeviceCMYK))))
    page.Contents = Stream(pdf, b"q 0 0 32 64 re W n /S sh Q q 32 0 32 32 re W n /W sh Q "
                                b"/Pattern cs /P scn 32 32 32 32 re f")
    pdf.save(path, compress_streams=False)


def small_cmyk_profile():
    """A CMYK output profile of two grid points an axis (version 2, lut16 tables both ways):
    small, and other than the default CMYK profile, so that CMYK colours are converted into the
    CMYK render through a pipeline rather than copied."""
    def fixed(v):
        return struct.pack(">i", int(round(v * 65536)))

    def lab_words(lab):
        l, a, b = lab
        return struct.pack(">3H", int(round(l / 100 * 0xFF00)), int(round((a + 128) * 256)),
                           int(round((b + 128) * 256)))

    def lut16(inputs, outputs, grid):
        head = b"mft2" + bytes(4) + bytes([inputs, outputs, 2, 0])
        head += b"".join(fixed(1 if i % 4 == 0 else 0) for i in range(9))
        head += struct.pack(">2H", 2, 2)
        tables = struct.pack(">2H", 0, 0xFFFF)
        return head + tables * inputs + grid + tables * outputs

    corners = []
    for c, m, y, k in itertools.product((0, 1), repeat=4):
        light = 100 * (1 - k) * (1 - 0.6 * c) * (1 - 0.5 * m) * (1 - 0.1 * y)
        corners.append(lab_words((light, 60 * (m - c), 70 * (y - (c + m) / 2))))
    a2b = lut16(4, 3, b"".join(corners))
    inks = []
    for l, a, b in itertools.product((0, 1), repeat=3):
        k = 1 - l
        c, m, y = (1 - a) * 0.5, a * 0.5, b * 0.7
        inks.append(struct.pack(">4H", *(int(round(v * 0xFFFF)) for v in (c, m, y, k))))
    b2a = lut16(3, 4, b"".join(inks))
    text = b"Small CMYK\0"
    desc = b"desc" + bytes(4) + struct.pack(">I", len(text)) + text + bytes(4 + 4 + 2 + 1 + 67)
    white = b"XYZ " + bytes(4) + fixed(0.9642) + fixed(1.0) + fixed(0.8249)
    copyright = b"text" + bytes(4) + b"No copyright\0"
    tags = [(b"desc", desc), (b"wtpt", white), (b"cprt", copyright), (b"A2B0", a2b),
            (b"B2A0", b2a)]
    offset = 128 + 4 + 12 * len(tags)
    table, body = b"", b""
    for signature, data in tags:
        data += bytes(-len(data) % 4)
        table += signature + struct.pack(">2I", offset + len(body), len(data))
        body += data
    size = offset + len(body)
    header = (struct.pack(">I", size) + b"none" + bytes([2, 0x10, 0, 0]) + b"prtrCMYKLab " +
              bytes(12) + b"acsp" + bytes(4 + 4 + 4 + 4 + 8 + 4) +
              fixed(0.9642) + fixed(1.0) + fixed(0.8249) + bytes(4))
    header += bytes(128 - len(header))
    return header + struct.pack(">I", len(tags)) + table + body


def cmyk_profile_images(path):
    """CMYK images of an embedded CMYK profile other than the default one, on the CMYK render
    converted through a pipeline of four channels in and out: one upright (a colour repeated
    along its rows), one turned by 25 degrees and magnified 2.5 times, and one turned by a
    quarter turn; and a shading and a fill in that space, with a DeviceCMYK image beside."""
    pdf = pikepdf.new()
    profile = pdf.make_indirect(Stream(pdf, small_cmyk_profile()))
    profile.N = 4
    profile.Alternate = Name.DeviceCMYK
    space = Array([Name.ICCBased, profile])
    image = functools.partial(image_stream, pdf)
    flat = image(24, 8, space, 8, [(i // 16 * 41) & 255 for i in range(24 * 8 * 4)])
    varied = image(18, 14, space, 8, [(i * 37) & 255 for i in range(18 * 14 * 4)])
    device = image(10, 10, Name.DeviceCMYK, 8, [(i * 23) & 255 for i in range(10 * 10 * 4)])
    axial = Dictionary(ShadingType=2, ColorSpace=space, Coords=Array([0, 0, 64, 0]),
                       Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                           C0=Array([0, 0, 0, 0]), C1=Array([1, 0.5, 0, 0.2]),
                                           N=1))
    page = pdf.add_blank_page(page_size=(64, 64)).obj
    page.Resources = Dictionary(XObject=Dictionary(F=flat, V=varied, D=device),
                                ColorSpace=Dictionary(P=space), Shading=Dictionary(S=axial))
    page.Contents = Stream(
        pdf, b"q 0 0 64 8 re W n /S sh Q /P cs 0.1 0.7 0.2 0.05 scn 0 56 64 8 re f "
             b"q 40 0 0 16 2 40 cm /F Do Q "
             b"q 40.7878 19.0201 -14.7885 31.7139 30 6 cm /V Do Q "
             b"q 0 -20 20 0 42 40 cm /V Do Q q 14 0 0 14 46 44 cm /D Do Q")
    pdf.save(path, compress_streams=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    split_fixtures()
    text_seeds()
    hostile(os.path.join(OUT, "hostile.pdf"))
    large_tables(OUT)
    long_glyph(os.path.join(OUT, "type3-long-glyph.pdf"))
    tiny_type3_glyphs(os.path.join(OUT, "type3-tiny-glyphs.pdf"))
    cell_images(OUT)
    edge_pages(OUT)
    stamped_tilings(OUT)
    shared_axial_function(os.path.join(OUT, "shading-shared-axial-function.pdf"))
    huge_meshes(OUT)
    tiny_steps(os.path.join(OUT, "tiling-tiny-steps-%d.pdf"))
    wide_bit_images(os.path.join(OUT, "image-1x2e21-bits.pdf"))
    magnified_images(os.path.join(OUT, "image-magnified-1e4.pdf"))
    tall_images(os.path.join(OUT, "image-1x2e18-rows.pdf"))
    turned_small_images(os.path.join(OUT, "image-turned-small.pdf"))
    function_shading_large_page(os.path.join(OUT, "shading-function-large-page.pdf"))
    cmyk_profile_images(os.path.join(OUT, "image-cmyk-profile.pdf"))


if __name__ == "__main__":
    main()
