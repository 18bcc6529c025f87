#!/usr/bin/python3
"""Fixtures of the font change, the font consolidation and the font substitution, written by
pikepdf into the folder given as the first argument. One page each, texts at 24 points:

  fc-two       F1 Helvetica (Type 1, not embedded, WinAnsiEncoding) "Hello" above
               F2 DejaVuSans (TrueType, not embedded, the installed program's widths) "World"
  fc-twice     F1 and F2: two font dictionaries of DejaVuSans, each embedding the complete
               program (two equal font-file streams); F1 shows "Held", F2 "own"
  fc-helv-emb  F1 "Helvetica", a TrueType font embedding the DejaVuSans program (no installed
               TrueType program has that name)
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
DEJAVU_FULL = open(programs.DEJAVU, "rb").read()


def document(name, fonts, content):
    pdf = pikepdf.new()
    programs.new_page(pdf, content, {key: make(pdf) for key, make in fonts.items()})
    pdf.save(os.path.join(folder, name))


def dejavu(embedded, name="DejaVuSans"):
    def make(pdf):
        font = programs.truetype_font(pdf, DEJAVU_FULL, encoding=Name.WinAnsiEncoding, name=name)
        if not embedded:
            del font.FontDescriptor["/FontFile2"]
        return font
    return make


def helvetica(pdf):
    return programs.type1_font(pdf, None, encoding=Name.WinAnsiEncoding, name="Helvetica")


def show(key, text, y):
    return programs.show_text(key, text.encode("latin-1"), y=y)


document("fc-two.pdf", {"/F1": helvetica, "/F2": dejavu(False)},
         show("F1", "Hello", 60) + show("F2", "World", 20))
document("fc-twice.pdf", {"/F1": dejavu(True), "/F2": dejavu(True)},
         show("F1", "Held", 60) + show("F2", "own", 20))
document("fc-helv-emb.pdf", {"/F1": dejavu(True, "Helvetica")}, show("F1", "Hello", 40))
