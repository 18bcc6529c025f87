#!/usr/bin/env python3
"""Writes the XObject, soft-mask and page-copy fixtures of the model's tests into a folder
(argument 1) with pikepdf, so that the files come from a writer other than ours.

xobjects.pdf: one page whose XObject resources are
  Fgroup  a form: BBox in the wrong order [10 10 0 0], Matrix [0 1 -1 0 0 0], a transparency
          group (/DeviceRGB, knockout, not isolated), PieceInfo, OPI, StructParents, a valid
          LastModified and Flate-compressed data
  Fother  a form with Group << /S /Other >>, without Matrix
  Fpat    a form whose group blends in a /Pattern space
  Fbare   a form without BBox whose LastModified is no date
  FPS     a form with Subtype2 /PS
  PS      a PostScript XObject with StructParent
  Plain   an XObject stream without Subtype
  Img     an image
  (fgroup-length.txt holds the length of Fgroup's compressed data)
softmask.pdf: one page with the graphics states GS1 (a luminosity mask over a form with a
  group, backdrop and the identity transfer), GS2 (an alpha mask over a PostScript XObject with
  /Default transfer) and GS3 (an alpha mask over an image); the group form is also painted by
  the page as Shown."""
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

OUT = sys.argv[1]

DATA = b"0 0 m 10 10 l S\n"


def new_pdf(page_count):
    pdf = pikepdf.new()
    for _ in range(page_count):
        pdf.add_blank_page(page_size=(200, 200))
    return pdf


def form(pdf, data=b"", **entries):
    stream = Stream(pdf, data)
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    return pdf.make_indirect(stream)


def xobjects(path):
    pdf = new_pdf(1)
    group = Dictionary(S=Name.Transparency, CS=Name.DeviceRGB, K=True, I=False)
    fgroup = Stream(pdf, zlib.compress(DATA))
    fgroup.Filter = Name.FlateDecode
    fgroup.Type = Name.XObject
    fgroup.Subtype = Name.Form
    fgroup.BBox = Array([10, 10, 0, 0])
    fgroup.Matrix = Array([0, 1, -1, 0, 0, 0])
    fgroup.Group = pdf.make_indirect(group)
    fgroup.PieceInfo = Dictionary(App=Dictionary(Private=Name.Mine))
    fgroup.OPI = Dictionary(Version=2)
    fgroup.StructParents = 3
    fgroup.LastModified = String("D:20200102030405Z")
    fgroup.Resources = Dictionary()
    fgroup = pdf.make_indirect(fgroup)
    plain = pdf.make_indirect(Stream(pdf, b"x"))
    ps = Stream(pdf, b"%!PS")
    ps.Type = Name.XObject
    ps.Subtype = Name.PS
    ps.StructParent = 5
    image = Stream(pdf, b"\x00")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    pdf.pages[0].obj.Resources = Dictionary(XObject=Dictionary(
        Fgroup=fgroup,
        Fother=form(pdf, BBox=Array([0, 0, 10, 10]), Group=Dictionary(S=Name.Other)),
        Fpat=form(pdf, BBox=Array([0, 0, 10, 10]),
                  Group=Dictionary(S=Name.Transparency, CS=Name.Pattern)),
        Fbare=form(pdf, LastModified=String("yesterday")),
        FPS=form(pdf, BBox=Array([0, 0, 1, 1]), Subtype2=Name.PS),
        PS=pdf.make_indirect(ps),
        Plain=plain,
        Img=pdf.make_indirect(image)))
    pdf.save(path, force_version="1.4")


def softmask(path):
    pdf = new_pdf(1)
    group_form = form(pdf, b"0 0 10 10 re f\n", BBox=Array([0, 0, 10, 10]), Resources=Dictionary(),
                      Group=pdf.make_indirect(Dictionary(S=Name.Transparency,
                                                         CS=Name.DeviceGray)))
    ps = Stream(pdf, b"%!PS")
    ps.Type = Name.XObject
    ps.Subtype = Name.PS
    image = Stream(pdf, b"\x00")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    gs1 = Dictionary(Type=Name.ExtGState, SMask=pdf.make_indirect(Dictionary(
        Type=Name.Mask, S=Name.Luminosity, G=group_form, BC=Array([0, 0.5, 1]),
        TR=Name.Identity)))
    gs2 = Dictionary(Type=Name.ExtGState, SMask=pdf.make_indirect(Dictionary(
        Type=Name.Mask, S=Name.Alpha, G=pdf.make_indirect(ps), TR=Name.Default)))
    gs3 = Dictionary(Type=Name.ExtGState, SMask=pdf.make_indirect(Dictionary(
        Type=Name.Mask, S=Name.Alpha, G=pdf.make_indirect(image))))
    pdf.pages[0].obj.Resources = Dictionary(
        ExtGState=Dictionary(GS1=gs1, GS2=gs2, GS3=gs3),
        XObject=Dictionary(Shown=group_form))
    pdf.save(path, force_version="1.4")


xobjects(OUT + "/xobjects.pdf")
with open(OUT + "/fgroup-length.txt", "w") as length:
    length.write("%d\n" % len(zlib.compress(DATA)))
softmask(OUT + "/softmask.pdf")
