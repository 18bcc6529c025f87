#!/usr/bin/env python3
"""Writes the documents of the transparency, overprint, black-text, node-count and empty-page
profile runs into a folder (argument 1) with pikepdf, a writer other than ours.

objects.pdf, pages of 200 by 200 points:
  1  a page group /S /Transparency without /CS: a CMYK square under ca 0.5, a square in the
     Separation Spot1 under ca 0.5, a CMYK square under ca 0.5 with fill overprint on, and an
     opaque CMYK square
  2  a page group with /CS /DeviceCMYK: a square under BM /Multiply
  3  empty: an empty content stream
  4  white only: a square in CMYK 0 0 0 0
  5  a filled path of 999 nodes, one of 1001 nodes and a rectangle; a line stroked 0.1 wide and
     one stroked 1 wide; a 2 by 2 gray image
  6  text, each stroked in white: black 10 pt text without overprint, black 10 pt text with
     overprint on, 4 pt text in two plates, 4 pt black text and red 10 pt text

opaque.pdf: objects.pdf made opaque by pikepdf, what removing its transparency should give:
every ExtGState gets ca and CA 1 and BM /Normal, and the pages lose their transparency groups.

plain.pdf: one page with an opaque square and a red text, nothing the checks report.

transfer.pdf: one page: a gray and a CMYK square under an ExtGState whose /TR inverts, and a
gray square without one.

untransferred.pdf: transfer.pdf without its /TR, what removing the transfer functions should give.

blended-forms.pdf: three pages, each placing a form that fills an orange square under an
ExtGState with /BM /Darken: 1 the form with a transparency group, 2 without one, 3 with a group
and /OC membership of a layer that is on, placed from the second of two content streams.

Usage: make_transparency_run_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def state(**entries):
    return Dictionary(Type=Name.ExtGState, **entries)


def add_page(pdf, content, resources=None, group=None):
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=resources or Dictionary(), Contents=pdf.make_stream(content))
    if group is not None:
        page.Group = group
    pdf.pages.append(pikepdf.Page(page))


def polyline(nodes, x0, y0):
    # One moveto and nodes - 1 linetos along a zigzag.
    parts = [b"%d %d m" % (x0, y0)]
    for i in range(1, nodes):
        parts.append(b"%.2f %d l" % (x0 + i * 0.08, y0 + (i % 2) * 10))
    return b"\n".join(parts) + b"\nf\n"


def text(font_size, y, colour, extra=b""):
    return (b"q " + extra + colour + b" 0 0 0 0 K BT /F1 %d Tf 20 %d Td (Text) Tj ET Q\n"
            % (font_size, y))


def save(pdf, name):
    pdf.save(os.path.join(OUT, name), compress_streams=False,
             object_stream_mode=pikepdf.ObjectStreamMode.disable)


def main():
    pdf = pikepdf.new()
    spot = Array([Name.Separation, Name.Spot1, Name.DeviceCMYK,
                  Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                             C1=Array([0, 0.5, 1, 0]), N=1)])
    add_page(pdf,
             b"q /GA gs 0.5 0 0 0 k 10 10 40 40 re f Q\n"
             b"q /GA gs /Sp cs 1 scn 60 10 40 40 re f Q\n"
             b"q /GO gs 0 0.5 0 0 k 110 10 40 40 re f Q\n"
             b"0 0 0.5 0 k 10 110 40 40 re f\n",
             Dictionary(ExtGState=Dictionary(GA=state(ca=0.5),
                                             GO=state(ca=0.5, op=True, OPM=1)),
                        ColorSpace=Dictionary(Sp=spot)),
             Dictionary(Type=Name.Group, S=Name.Transparency))
    add_page(pdf, b"q /GB gs 0 0.5 0.5 0 k 10 10 80 80 re f Q\n",
             Dictionary(ExtGState=Dictionary(GB=state(BM=Name.Multiply))),
             Dictionary(Type=Name.Group, S=Name.Transparency, CS=Name.DeviceCMYK))
    add_page(pdf, b"")
    add_page(pdf, b"0 0 0 0 k 10 10 80 80 re f\n")
    image = pdf.make_stream(b"\x80\x40\xc0\x20", Type=Name.XObject, Subtype=Name.Image,
                            Width=2, Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    add_page(pdf, b"0 0 0 0.5 k\n" + polyline(999, 10, 20) + polyline(1001, 10, 60) +
             b"10 120 50 50 re f\n"
             b"0 0 0 1 K 0.1 w 120 120 m 190 120 l S 1 w 120 140 m 190 140 l S\n"
             b"q 40 0 0 40 120 160 cm /Im Do Q\n",
             Dictionary(XObject=Dictionary(Im=image)))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
    add_page(pdf,
             text(10, 170, b"0 0 0 1 k") +
             text(10, 140, b"0 0 0 1 k", b"/GP gs ") +
             text(4, 110, b"0.5 0.5 0 0 k") +
             text(4, 80, b"0 0 0 1 k") +
             text(10, 50, b"0 1 1 0 k"),
             Dictionary(Font=Dictionary(F1=font),
                        ExtGState=Dictionary(GP=state(op=True, OP=True, OPM=1))))
    save(pdf, "objects.pdf")

    opaque = pikepdf.open(os.path.join(OUT, "objects.pdf"))
    for page in opaque.pages:
        if "/Group" in page.obj:
            del page.obj["/Group"]
        states = page.obj.Resources.get("/ExtGState", Dictionary())
        for key in list(states.keys()):
            entry = states[key]
            entry.ca = 1
            entry.CA = 1
            entry.BM = Name.Normal
    save(opaque, "opaque.pdf")

    plain = pikepdf.new()
    add_page(plain, b"0 0.5 0.5 0 k 10 10 80 80 re f\n" + text(10, 150, b"0 1 1 0 k"),
             Dictionary(Font=Dictionary(F1=font)))
    save(plain, "plain.pdf")

    transfer = pikepdf.new()
    invert = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([1]), C1=Array([0]), N=1)
    add_page(transfer,
             b"q /GT gs 0.25 g 10 10 80 80 re f Q\n"
             b"q /GT gs 0.2 0.4 0 0 k 10 110 80 80 re f Q\n"
             b"0.5 g 110 10 80 80 re f\n",
             Dictionary(ExtGState=Dictionary(GT=state(TR=invert))))
    save(transfer, "transfer.pdf")

    untransferred = pikepdf.open(os.path.join(OUT, "transfer.pdf"))
    for page in untransferred.pages:
        for key in list(page.obj.Resources.ExtGState.keys()):
            del page.obj.Resources.ExtGState[key]["/TR"]
    save(untransferred, "untransferred.pdf")

    blended = pikepdf.new()
    layer = blended.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("Layer")))
    blended.Root.OCProperties = Dictionary(OCGs=Array([layer]), D=Dictionary(ON=Array([layer])))
    for grouped, member, split in ((True, False, False), (False, False, False),
                                   (True, True, True)):
        form = blended.make_stream(b"1 0.6 0 rg 10 10 50 50 re f", Type=Name.XObject,
                                   Subtype=Name.Form, BBox=Array([0, 0, 100, 100]))
        if grouped:
            form.Group = Dictionary(S=Name.Transparency)
        if member:
            form.OC = layer
        resources = Dictionary(ExtGState=Dictionary(BB=state(BM=Name.Darken)),
                               XObject=Dictionary(Fm=form))
        background = b"0 0 1 rg 0 0 100 100 re f\n"
        placement = b"q /BB gs /Fm Do Q\n"
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]), Resources=resources)
        if split:
            page.Contents = Array([blended.make_stream(background),
                                   blended.make_stream(placement)])
        else:
            page.Contents = blended.make_stream(background + placement)
        blended.pages.append(pikepdf.Page(page))
    save(blended, "blended-forms.pdf")


if __name__ == "__main__":
    main()
