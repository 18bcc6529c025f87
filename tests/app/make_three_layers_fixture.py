"""Writes three-layers.pdf with pikepdf into the folder given: one page painting three squares,
each under /OC of its own layer "Layer 1", "Layer 2" and "Cut"."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(300, 100))
groups = [
    pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(name)))
    for name in ("Layer 1", "Layer 2", "Cut")
]
pdf.Root.OCProperties = Dictionary(OCGs=Array(groups), D=Dictionary(Order=Array(groups)))
page = pdf.pages[0]
page.obj.Resources = Dictionary(
    Properties=Dictionary({"/L%d" % i: g for i, g in enumerate(groups)})
)
page.obj.Contents = pdf.make_stream(
    b"".join(
        b"/OC /L%d BDC 0 0 1 rg %d 20 60 60 re f EMC\n" % (i, 20 + 100 * i)
        for i in range(len(groups))
    )
)
pdf.save(folder + "/three-layers.pdf")
