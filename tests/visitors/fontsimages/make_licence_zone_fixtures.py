#!/usr/bin/python3
"""Fixtures of the font licence select and the safe type zone select, written by pikepdf into
the folder given as the first argument; pages are 300 x 100 points.

Licence files show "Hello" in a TrueType DejaVuSans subset embedded with the OS/2 fsType set
by fontTools (fstype.txt lists what fontTools reads back from each embedded program):
  fs-000a       fsType 0x000A (editable and restricted), "DejaVuSans"
  fs-0100-sub   fsType 0x0100, named as a subset "ABCDEF+DejaVuSans"
  fs-0004       fsType 0x0004, embedded whole
  fs-0200       fsType 0x0200, embedded whole
  fs-0002       fsType 0x0002
  type3         a Type 3 font (no program)

Zone files:
  zone          a text inside the page 5 points from the left edge, a rectangle 50 points in,
                a rectangle sticking out of the right edge and one wholly below the page
  mirror        two pages, each with a rectangle from x 12 to 30
  kinds         a text and a rectangle both 2 points from the left edge
"""
import io
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")
fstypes = []


def licence(name, fs_type, font_name="DejaVuSans"):
    program = programs.truetype_program(fs_type=fs_type)
    fstypes.append("%s %d" % (name, TTFont(io.BytesIO(program))["OS/2"].fsType))
    pdf = pikepdf.new()
    font = programs.truetype_font(pdf, program, encoding=Name.WinAnsiEncoding, name=font_name)
    programs.new_page(pdf, programs.show_text("F1", HELLO), {"/F1": font})
    pdf.save(os.path.join(folder, name + ".pdf"))


licence("fs-000a", 0x000A)
licence("fs-0100-sub", 0x0100, "ABCDEF+DejaVuSans")
licence("fs-0004", 0x0004)
licence("fs-0200", 0x0200)
licence("fs-0002", 0x0002)
with open(os.path.join(folder, "fstype.txt"), "w") as out:
    out.write("\n".join(fstypes) + "\n")

pdf = pikepdf.new()
programs.new_page(pdf, programs.show_text("F1", HELLO), {"/F1": programs.type3_font(
    pdf, pikepdf.Dictionary(Type=Name.Encoding,
                            Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o]))})
pdf.save(os.path.join(folder, "type3.pdf"))

def zone_page(pdf, content):
    helv = programs.type1_font(pdf, None, encoding=Name.WinAnsiEncoding, name="Helvetica")
    programs.new_page(pdf, content, {"/F1": helv})


pdf = pikepdf.new()
zone_page(pdf, programs.show_text("F1", HELLO, x=5, y=40, size=12) +
          b"50 30 20 20 re f 290 30 20 20 re f 50 -50 20 20 re f\n")
pdf.save(os.path.join(folder, "zone.pdf"))

pdf = pikepdf.new()
zone_page(pdf, b"12 30 18 20 re f\n")
zone_page(pdf, b"12 30 18 20 re f\n")
pdf.save(os.path.join(folder, "mirror.pdf"))

pdf = pikepdf.new()
zone_page(pdf, programs.show_text("F1", HELLO, x=2, y=40, size=12) + b"2 10 20 20 re f\n")
pdf.save(os.path.join(folder, "kinds.pdf"))
