#!/usr/bin/env python3
"""Writes the seed corpus of the Inventories fuzz target into fuzz/corpus/Inventories/, with
pikepdf (run it with the system's /usr/bin/python3).

Seeds: the inventory test fixtures without an embedded font program (colour spaces, images,
placements, graphics states, OPI dictionaries), and hostile files: a font whose descendant
list is empty, a font dictionary that is a number, an image of negative size, an image whose
colour space is an Indexed space over itself, an ICCBased space whose stream is a name, OPI
dictionaries whose entries have the wrong types, and a form that draws itself.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Array, Dictionary, Name, String

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "Inventories")
FIXTURES = os.path.join(HERE, "..", "tests", "visitors", "document",
                        "make_inventory_fixtures.py")
# Fixtures that carry a whole font program are too large for seeds.
LARGE = {"font_same_description.pdf", "font_kinds.pdf"}


def page(pdf, content, resources):
    pdf.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                                             Resources=resources,
                                             Contents=pdf.make_stream(content))))


def hostile():
    pdf = pikepdf.new()
    type0 = Dictionary(Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/X"),
                       Encoding=Name("/Identity-H"), DescendantFonts=Array([]))
    page(pdf, b"BT /F1 12 Tf (A) Tj /F2 12 Tf (B) Tj ET",
         Dictionary(Font=Dictionary(F1=type0, F2=7)))
    pdf.save(os.path.join(OUT, "broken-fonts.pdf"))

    pdf = pikepdf.new()
    negative = pdf.make_stream(b"\0" * 4, Type=Name.XObject, Subtype=Name.Image, Width=-2,
                               Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    indexed = pdf.make_indirect(Array([Name.Indexed, Name.DeviceRGB, 0, String(b"\0\0\0")]))
    indexed[1] = indexed
    looped = pdf.make_stream(b"\0" * 4, Type=Name.XObject, Subtype=Name.Image, Width=2,
                             Height=2, ColorSpace=indexed, BitsPerComponent=8)
    icc_name = pdf.make_stream(b"\0" * 4, Type=Name.XObject, Subtype=Name.Image, Width=2,
                               Height=2, ColorSpace=Array([Name.ICCBased, Name.Nothing]),
                               BitsPerComponent=8)
    page(pdf, b"q 10 0 0 10 0 0 cm /A Do /B Do /C Do Q",
         Dictionary(XObject=Dictionary(A=negative, B=looped, C=icc_name)))
    pdf.save(os.path.join(OUT, "broken-images.pdf"))

    pdf = pikepdf.new()
    wrong = Dictionary()
    wrong[Name("/1.3")] = Dictionary(F=7, CropRect=String(b"no"), Position=Array([String(b"x")]),
                                     Color=Array([1, 2]), ImageType=Array([1e12, -5]),
                                     Tint=String(b"x"),
                                     Comments=Array([]), Transparency=3)
    wrong[Name("/2.0")] = Dictionary(F=Dictionary(DOS=7, Mac=Dictionary()), Inks=5,
                                     IncludedImageDimensions=Array([1e40, 2]),
                                     Size=String(b"big"))
    image = pdf.make_stream(b"\0" * 4, Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8,
                            OPI=wrong)
    form = pdf.make_stream(b"/Me Do", Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, 1, 1]), OPI=Array([wrong]))
    form.Resources = Dictionary(XObject=Dictionary(Me=form))
    page(pdf, b"/I Do /F Do", Dictionary(XObject=Dictionary(I=image, F=form)))
    pdf.save(os.path.join(OUT, "broken-opi.pdf"))


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, FIXTURES, folder], check=True)
        for name in sorted(os.listdir(folder)):
            if name not in LARGE:
                shutil.copy(os.path.join(folder, name), os.path.join(OUT, name))
    hostile()


main()
