"""Writes the layer renaming and processing-step fixtures with pikepdf into the folder given.

steps.pdf   layers, each painting a square under /OC: "Cut" (/GTS_Metadata /GTS_ProcStepsGroup
            /Structural /GTS_ProcStepsType /Cutting), "cut" (group /structural, type /Cutting),
            "Legend" (group /Legend, no type), "BadMeta" (/GTS_Metadata 5), "StrGroup"
            (/GTS_ProcStepsGroup as the string "Structural"), "Layer 1", "Layer 2", "Dup" twice.
plain.pdf   one page, no optional content.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(400, 100))
specs = [
    ("Cut", Dictionary(GTS_ProcStepsGroup=Name.Structural, GTS_ProcStepsType=Name.Cutting)),
    ("cut", Dictionary(GTS_ProcStepsGroup=Name("/structural"), GTS_ProcStepsType=Name.Cutting)),
    ("Legend", Dictionary(GTS_ProcStepsGroup=Name.Legend)),
    ("BadMeta", 5),
    ("StrGroup", Dictionary(GTS_ProcStepsGroup=String("Structural"))),
    ("Layer 1", None),
    ("Layer 2", None),
    ("Dup", None),
    ("Dup", None),
]
groups = []
for name, meta in specs:
    group = Dictionary(Type=Name.OCG, Name=String(name))
    if meta is not None:
        group.GTS_Metadata = meta
    groups.append(pdf.make_indirect(group))
pdf.Root.OCProperties = Dictionary(OCGs=Array(groups), D=Dictionary(Order=Array(groups)))
page = pdf.pages[0]
page.obj.Resources = Dictionary(
    Properties=Dictionary({"/L%d" % i: g for i, g in enumerate(groups)})
)
page.obj.Contents = pdf.make_stream(
    b"".join(b"/OC /L%d BDC %d 10 30 30 re f EMC\n" % (i, 10 + 40 * i) for i in range(len(groups)))
)
pdf.save(folder + "/steps.pdf")

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
pdf.save(folder + "/plain.pdf")
