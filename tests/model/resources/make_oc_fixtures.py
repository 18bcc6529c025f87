#!/usr/bin/env python3
"""Writes the optional-content fixtures of the layer tests into a folder (argument 1) with
pikepdf, so that the files come from a writer other than ours.

Each page is 40 points high and holds one 20 x 20 black square per entry of its /Properties,
square i (property P<i>) at x = 10 + 30 i, y = 10, drawn inside /OC /P<i> BDC ... EMC on a
white page: a renderer that honours the default configuration paints exactly the visible ones.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]


def layer(pdf, name, **entries):
    return pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(name), **entries))


def member(pdf, **entries):
    return pdf.make_indirect(Dictionary(Type=Name.OCMD, **entries))


def page_of(pdf, items):
    ops = [b"1 g 0 0 %d 40 re f 0 g" % (30 * len(items) + 20)]
    for i in range(len(items)):
        ops.append(b"/OC /P%d BDC %d 10 20 20 re f EMC" % (i, 10 + 30 * i))
    content = pdf.make_stream(b"\n".join(ops))
    props = Dictionary({"/P%d" % i: item for i, item in enumerate(items)})
    page = pikepdf.Page(Dictionary(Type=Name.Page,
                                   MediaBox=Array([0, 0, 30 * len(items) + 20, 40]),
                                   Contents=content,
                                   Resources=Dictionary(Properties=props)))
    pdf.pages.append(page)


def write(name, build):
    pdf = pikepdf.new()
    build(pdf)
    pdf.save(OUT + "/" + name, compress_streams=False, object_stream_mode=pikepdf.ObjectStreamMode.disable)


def layers(pdf):
    """A B C D; B off by the default configuration, A locked, an order with a label."""
    a, b, c, d = (layer(pdf, n) for n in "ABCD")
    a.Usage = Dictionary(Print=Dictionary(PrintState=Name.OFF))
    pdf.Root.OCProperties = Dictionary(
        OCGs=Array([a, b, c, d]),
        D=Dictionary(Name=String("Default"), BaseState=Name.ON, OFF=Array([b]),
                     Locked=Array([a]),
                     Order=Array([a, Array([b, c]), Array([String("Label"), d])])),
        Configs=Array([Dictionary(Name=String("All off"), BaseState=Name.OFF)]))
    page_of(pdf, [
        a, b, c, d,
        member(pdf, OCGs=Array([a, b]), P=Name.AnyOff),
        member(pdf, OCGs=Array([a, b]), P=Name.AllOff),
        member(pdf, OCGs=Array([a, c]), P=Name.AllOn),
        member(pdf, OCGs=Array([b, c])),
        member(pdf, OCGs=b),
        member(pdf, VE=Array([Name.Not, b])),
        member(pdf, VE=Array([Name.And, a, Array([Name.Or, b, d])])),
        member(pdf, VE=Array([Name.Or, b, Array([Name.Not, c])])),
    ])


def base_off(pdf):
    """Everything off but A."""
    a, b = layer(pdf, "A"), layer(pdf, "B")
    pdf.Root.OCProperties = Dictionary(OCGs=Array([a, b]),
                                       D=Dictionary(BaseState=Name.OFF, ON=Array([a])))
    page_of(pdf, [a, b, member(pdf, OCGs=Array([a, b]), P=Name.AllOn),
                  member(pdf, VE=Array([Name.Not, b]))])


write("layers.pdf", layers)
write("base-off.pdf", base_off)
