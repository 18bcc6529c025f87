#!/usr/bin/env python3
"""Writes the seed corpus of the GatherColorInfo fuzz target into fuzz/corpus/GatherColorInfo/,
with pikepdf (run it with the system's /usr/bin/python3).

Seeds: the colour-information test fixtures (equal spaces, CMYK values, Indexed images and
stencils, tiling and shading patterns, forms with transparency groups, annotations with
appearances), and hostile files: an Indexed space whose base is itself, an uncoloured pattern
space whose underlying space is itself, a cell that paints its own pattern, a form that draws
itself, annotations with colour arrays of strings or of the wrong length, and a Type 3 font
whose glyph fills in a Separation space.
"""
import os
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "GatherColorInfo")
FIXTURES = os.path.join(HERE, "..", "tests", "visitors", "services", "make_color_info_fixtures.py")


def page(pdf, content, resources, **extra):
    pdf.pages.append(
        pikepdf.Page(
            Dictionary(
                Type=Name.Page,
                MediaBox=Array([0, 0, 100, 100]),
                Contents=Stream(pdf, content),
                Resources=resources,
                **extra,
            )
        )
    )


def save(pdf, name):
    pdf.save(os.path.join(OUT, name), compress_streams=False)


os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory() as folder:
    subprocess.run([sys.executable, FIXTURES, folder], check=True)
    for name in sorted(os.listdir(folder)):
        # Uncompressed, so that the fuzzer finds the operators in the bytes.
        with pikepdf.open(os.path.join(folder, name)) as pdf:
            save(pdf, name)

# An Indexed space whose base is itself, and a pattern space whose underlying space is itself.
pdf = pikepdf.new()
indexed = pdf.make_indirect(Array([Name.Indexed, Name.DeviceRGB, 0, pikepdf.String(b"\0\0\0")]))
indexed[1] = indexed
pattern_space = pdf.make_indirect(Array([Name.Pattern, Name.DeviceRGB]))
pattern_space[1] = pattern_space
cell = Stream(pdf, b"0 0 5 5 re f")
cell.PatternType = 1
cell.PaintType = 2
cell.TilingType = 1
cell.BBox = Array([0, 0, 10, 10])
cell.XStep = 10
cell.YStep = 10
cell.Resources = Dictionary()
page(
    pdf,
    b"/I cs 0 sc 0 0 10 10 re f /P cs 1 /T scn 0 0 10 10 re f /I CS 0 SC 0 0 5 5 re S",
    Dictionary(ColorSpace=Dictionary(I=indexed, P=pattern_space), Pattern=Dictionary(T=cell)),
)
save(pdf, "spaces-name-themselves.pdf")

# A coloured cell that paints its own pattern and a form that draws itself.
pdf = pikepdf.new()
cell = Stream(pdf, b"/Pattern cs /T scn 0 0 5 5 re f 1 0 0 rg 0 0 2 2 re f")
cell.PatternType = 1
cell.PaintType = 1
cell.TilingType = 1
cell.BBox = Array([0, 0, 10, 10])
cell.XStep = 10
cell.YStep = 10
cell = pdf.make_indirect(cell)
cell.Resources = Dictionary(Pattern=Dictionary(T=cell))
form = Stream(pdf, b"0 1 0 rg 0 0 3 3 re f /F Do")
form.Type = Name.XObject
form.Subtype = Name.Form
form.BBox = Array([0, 0, 10, 10])
form.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceCMYK)
form = pdf.make_indirect(form)
form.Resources = Dictionary(XObject=Dictionary(F=form))
page(
    pdf,
    b"/Pattern cs /T scn 0 0 50 50 re f /F Do",
    Dictionary(Pattern=Dictionary(T=cell), XObject=Dictionary(F=form)),
)
save(pdf, "paints-itself.pdf")

# Annotations whose colours are no colours.
pdf = pikepdf.new()
page(pdf, b"0 0 10 10 re f", Dictionary())
pdf.pages[0].obj.Annots = Array(
    [
        pdf.make_indirect(
            Dictionary(Type=Name.Annot, Subtype=subtype, Rect=Array([0, 0, 10, 10]), **entries)
        )
        for subtype, entries in [
            (Name.Square, dict(C=Array([pikepdf.String("x"), 1, 2]), IC=Array([1, 2]))),
            (Name.Circle, dict(C=Array([]), IC=Array([0, 0, 0, 0, 0]))),
            (Name.Line, dict(C=Name.Red, IC=Array([0.5]))),
        ]
    ]
)
save(pdf, "annotation-colours.pdf")

# A Type 3 font whose glyph fills in a Separation space.
pdf = pikepdf.new()
separation = Array(
    [
        Name.Separation,
        Name.Gold,
        Name.DeviceCMYK,
        Dictionary(FunctionType=2, Domain=Array([0, 1]), C1=Array([0, 0.1, 0.8, 0.2]), N=1),
    ]
)
glyph = Stream(pdf, b"10 0 d0 /S cs 1 sc 0 0 10 10 re f")
font = Dictionary(
    Type=Name.Font,
    Subtype=Name.Type3,
    FontBBox=Array([0, 0, 10, 10]),
    FontMatrix=Array([0.1, 0, 0, 0.1, 0, 0]),
    CharProcs=Dictionary(a=glyph),
    Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
    FirstChar=97,
    LastChar=97,
    Widths=Array([10]),
    Resources=Dictionary(ColorSpace=Dictionary(S=separation)),
)
page(pdf, b"BT /F1 12 Tf 10 10 Td (a) Tj ET", Dictionary(Font=Dictionary(F1=font)))
save(pdf, "type3-separation.pdf")
