#!/usr/bin/python3
"""Writes groups.pdf into the folder given: one page whose content holds paths in nested
"TOLK:Group" marked content (inline property lists and one from the page's Properties), marks
without a GroupID, other tags, a path without marks, a clip made inside a group, and a form
placed in a group whose own content is grouped and places the form itself again; written by
pikepdf and checked with qpdf --check. The content lists the paths in this order:
A (G1), B (G1 G2), C (G1), D (G3, then a group mark without id), E (/Other with a GroupID),
F (a group mark without properties), G (no marks), H (G4 from the Properties resource), the form
(G1) and K (no marks of its own, clipped by a clip made in G6)."""
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(200, 200))

form = pdf.make_stream(b"/TOLK:Group <</GroupID /G5>> BDC 1 1 2 2 re f EMC\n/Fm1 Do\n")
form.Type = Name.XObject
form.Subtype = Name.Form
form.BBox = Array([0, 0, 10, 10])
form.Resources = Dictionary(XObject=Dictionary(Fm1=form))

page.obj.Resources = Dictionary(
    XObject=Dictionary(Fm1=form),
    Properties=Dictionary(P4=pdf.make_indirect(Dictionary(GroupID=Name.G4, Note=Name.kept))))
page.obj.Contents = pdf.make_stream(b"""
/TOLK:Group <</GroupID /G1 /Extra 7>> BDC
0 0 10 10 re f
/TOLK:Group <</GroupID /G2>> BDC
10 10 5 5 re f
EMC
EMC
/TOLK:Group <</GroupID /G1>> BDC 20 20 5 5 re f EMC
/TOLK:Group <</GroupID /G3>> BDC /TOLK:Group <</Other 1>> BDC 30 30 5 5 re f EMC EMC
/Other <</GroupID /X>> BDC 40 40 5 5 re f EMC
/TOLK:Group BMC 45 45 5 5 re f EMC
50 50 5 5 re f
/TOLK:Group /P4 BDC 55 55 5 5 re f EMC
/TOLK:Group <</GroupID /G1>> BDC q 10 0 0 10 100 100 cm /Fm1 Do Q EMC
q
/TOLK:Group <</GroupID /G6>> BDC 0 0 150 150 re W n EMC
60 60 5 5 re f
Q
""")
path = os.path.join(folder, "groups.pdf")
pdf.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)
