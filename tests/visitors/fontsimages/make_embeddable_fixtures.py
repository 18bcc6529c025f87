#!/usr/bin/python3
"""Fixtures of the select of texts with an embeddable font, written into the folder given as the
first argument: an installed-font folder fonts/ with two DejaVuSans subsets made by fontTools
(tests/visitors/output/font_fixture_programs.py), renamed (family, full and PostScript names):

  fonts/QzvFree.ttf        "Qzv Free" / QzvFree, OS/2 fsType 0 (installable)
  fonts/QzvRestricted.ttf  "Qzv Restricted" / QzvRestricted, fsType 0x0002 (restricted)

and one-page files showing "Hello" in a TrueType font F1 that is not embedded, named:

  sel-free           QzvFree
  sel-free-spelled   qzv-free_,  (another case, a hyphen, an underscore and a comma)
  sel-free-spaced    Qzv Free
  sel-restricted     QzvRestricted
  sel-missing        QzvNoSuchFont
  sel-helvetica      Helvetica (installed only as a stand-in of another name)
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
os.makedirs(os.path.join(folder, "fonts"), exist_ok=True)


def renamed(family, postscript, fs_type):
    font = TTFont(io.BytesIO(programs.truetype_program(fs_type=fs_type)))
    table = font["name"]
    for record in list(table.names):
        if record.nameID in (1, 3, 4, 6, 16):
            table.removeNames(nameID=record.nameID)
    for name_id, text in ((1, family), (4, family), (6, postscript)):
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    font.save(os.path.join(folder, "fonts", postscript + ".ttf"))


renamed("Qzv Free", "QzvFree", 0)
renamed("Qzv Restricted", "QzvRestricted", 2)

for file, name in (("sel-free", "QzvFree"), ("sel-free-spelled", "qzv-free_,"),
                   ("sel-free-spaced", "Qzv Free"), ("sel-restricted", "QzvRestricted"),
                   ("sel-missing", "QzvNoSuchFont"), ("sel-helvetica", "Helvetica")):
    pdf = pikepdf.new()
    font = programs.truetype_font(pdf, None, encoding=Name.WinAnsiEncoding, name=name)
    programs.new_page(pdf, programs.show_text("F1", programs.TEXT.encode("latin-1")),
                      {"/F1": font})
    pdf.save(os.path.join(folder, file + ".pdf"))
