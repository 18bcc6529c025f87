#!/usr/bin/env python3
"""Writes the documents of the page and object profile-run tests into a folder (argument 1) with
pikepdf, a writer other than ours.

objects.pdf: two pages of different sizes. Page 1 (600 x 800, /UserUnit 1, a thumbnail, marked
content) carries annotations of several subtypes, printing and not: a note, free text, a square,
a stamp, a file attachment, a screen, a 3D annotation, one of an unknown subtype, a URI link, a
Launch link, a link to a named destination and the widget of the one form field. The document has
an outline item, an article thread, a used and an unused named destination, document JavaScript
and a layer whose print state is off. Page 2 is 595 x 842; in marked content it paints a path of
two sub-paths, and one in the layer alone; it has a marked-content point and an empty sequence.
plain.pdf: one 600 x 800 page painting a square, with right-to-left binding and nothing else.
geometry.pdf: one 600 x 800 page with a trim box 50 points in: invisible text, 4-point text,
12-point text, a square painted with flatness 2, a square outside the trim box, a square that
only clips (W n) the square painted after it, and a square ended without painting or clipping.
layers.pdf: four pages, 600 x 800 (with a trim box of 596 x 800), 596 x 842, 800 x 596 and
500 x 500, and three layers: one whose print usage the default configuration leaves unapplied
(no /AS entry names it), one applied off and one applied on for printing.

Usage: make_page_object_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
PRINT = 4

pdf = pikepdf.new()
content = (b"/Span <</MCID 0>> BDC 0 0 1 rg 100 100 50 50 re f EMC\n"
           b"1 0 0 rg 300 300 100 100 re f\n")
first = pdf.make_indirect(Dictionary(
    Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), UserUnit=1, Resources=Dictionary(),
    Contents=pdf.make_stream(content),
    Thumb=pdf.make_stream(b"\x80" * 12, Width=2, Height=2, ColorSpace=Name.DeviceRGB,
                          BitsPerComponent=8)))
second = pdf.make_indirect(Dictionary(
    Type=Name.Page, MediaBox=Array([0, 0, 595, 842]), Resources=Dictionary(),
    Contents=pdf.make_stream(b"0 g 50 50 100 100 re f\n"
                             b"/Span <</MCID 1>> BDC 200 200 20 20 re 240 240 20 20 re f EMC\n"
                             b"/Note MP /Empty BMC EMC\n"
                             b"/OC /L1 BDC 400 400 10 10 re f EMC\n")))
pdf.pages.append(pikepdf.Page(first))
pdf.pages.append(pikepdf.Page(second))
first = pdf.pages[0].obj
second = pdf.pages[1].obj


def annotation(subtype, flags, x, **extra):
    return pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name(subtype),
                                        Rect=Array([x, 700, x + 20, 720]), F=flags, P=first,
                                        **extra))


widget = annotation("/Widget", PRINT, 560, FT=Name.Tx, T=String("name"), V=String("x"))
annotations = [
    annotation("/Text", PRINT, 10, Contents=String("note")),
    annotation("/FreeText", 0, 40, Contents=String("free"), DA=String("0 g /Helv 10 Tf")),
    annotation("/Square", PRINT, 70),
    annotation("/Stamp", PRINT | 2, 100),
    annotation("/FileAttachment", PRINT, 130,
               FS=Dictionary(Type=Name.Filespec, F=String("a.txt"))),
    annotation("/Screen", 0, 160),
    annotation("/3D", PRINT, 190),
    annotation("/Gadget", PRINT, 220),
    annotation("/Link", PRINT, 250,
               A=Dictionary(S=Name.URI, URI=String("https://example.com/"))),
    annotation("/Link", 0, 280,
               A=Dictionary(S=Name.Launch, F=String("other.pdf"))),
    annotation("/Link", PRINT, 310, Dest=String("used")),
    widget,
]
first.Annots = Array(annotations)
pdf.Root.AcroForm = Dictionary(Fields=Array([widget]))

outline = pdf.make_indirect(Dictionary(Title=String("Start"), Dest=Array([first, Name.Fit])))
outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, First=outline, Last=outline, Count=1))
outline.Parent = outlines
pdf.Root.Outlines = outlines

thread = pdf.make_indirect(Dictionary(Type=Name.Thread, I=Dictionary(Title=String("Story"))))
bead = pdf.make_indirect(Dictionary(Type=Name.Bead, T=thread, P=first,
                                    R=Array([0, 0, 300, 400])))
bead.N = bead
bead.V = bead
thread.F = bead
first.B = Array([bead])
pdf.Root.Threads = Array([thread])

javascript = pdf.make_indirect(Dictionary(S=Name.JavaScript, JS=String("app.alert(1);")))
pdf.Root.Names = Dictionary(
    Dests=Dictionary(Names=Array([String("unused"), Array([second, Name.Fit]),
                                  String("used"), Array([first, Name.Fit])])),
    JavaScript=Dictionary(Names=Array([String("hello"), javascript])))

layer = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String("Notes"),
                                     Usage=Dictionary(Print=Dictionary(PrintState=Name.OFF))))
pdf.Root.OCProperties = Dictionary(OCGs=Array([layer]),
                                   D=Dictionary(ON=Array([layer]), Order=Array([layer])))
second.Resources.Properties = Dictionary(L1=layer)
pdf.save(os.path.join(OUT, "objects.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=Dictionary(),
                  Contents=pdf.make_stream(b"0 0 1 rg 100 100 200 200 re f\n"))
pdf.pages.append(pikepdf.Page(page))
pdf.Root.ViewerPreferences = Dictionary(Direction=Name.R2L)
pdf.save(os.path.join(OUT, "plain.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
content = (b"BT /F1 12 Tf 3 Tr 100 700 Td (hidden) Tj ET\n"
           b"BT /F1 4 Tf 0 Tr 100 650 Td (tiny) Tj ET\n"
           b"BT /F1 12 Tf 0 Tr 100 600 Td (normal) Tj ET\n"
           b"q 2 i 0 0 1 rg 100 100 50 50 re f Q\n"
           b"0 0 0 rg 10 10 20 20 re f\n"
           b"q 200 200 40 40 re W n 0 1 0 rg 180 180 100 100 re f Q\n"
           b"300 200 40 40 re n\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]),
                  TrimBox=Array([50, 50, 550, 750]),
                  Resources=Dictionary(Font=Dictionary(F1=font)),
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "geometry.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
for width, height in ((600, 800), (596, 842), (800, 596), (500, 500)):
    pdf.pages.append(pikepdf.Page(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, width, height]), Resources=Dictionary(),
        Contents=pdf.make_stream(b"0 g 10 10 20 20 re f\n"))))
pdf.pages[0].obj.TrimBox = Array([2, 0, 598, 800])


def print_layer(name, state):
    return pdf.make_indirect(Dictionary(
        Type=Name.OCG, Name=String(name),
        Usage=Dictionary(Print=Dictionary(PrintState=Name(state)))))


unapplied = print_layer("Unapplied", "/OFF")
off = print_layer("Off", "/OFF")
on = print_layer("On", "/ON")
pdf.Root.OCProperties = Dictionary(
    OCGs=Array([unapplied, off, on]),
    D=Dictionary(ON=Array([unapplied, off, on]), Order=Array([unapplied, off, on]),
                 AS=Array([Dictionary(Event=Name.Print, OCGs=Array([off, on]),
                                      Category=Array([Name.Print]))])))
pdf.save(os.path.join(OUT, "layers.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)
