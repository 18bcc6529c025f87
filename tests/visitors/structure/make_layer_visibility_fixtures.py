"""Writes the layer-visibility fixtures with pikepdf into the folder given as argument.

visibility.pdf  layers A, B, C, D; /D with the default base state, /OFF [B] and /Order
                [A [C] [(Sub) C]]: B and D are missing from the order, C is listed twice.
baseoff.pdf     layers A and B; /D /BaseState /OFF, /ON [A], /Order [A B].
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def layers(pdf, names):
    return [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in names]


pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
a, b, c, d = layers(pdf, "ABCD")
pdf.Root.OCProperties = Dictionary(
    OCGs=Array([a, b, c, d]),
    D=Dictionary(OFF=Array([b]), Order=Array([a, Array([c]), Array([String("Sub"), c])])),
)
pdf.save(folder + "/visibility.pdf")

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
a, b = layers(pdf, "AB")
pdf.Root.OCProperties = Dictionary(
    OCGs=Array([a, b]), D=Dictionary(BaseState=Name.OFF, ON=Array([a]), Order=Array([a, b]))
)
pdf.save(folder + "/baseoff.pdf")
