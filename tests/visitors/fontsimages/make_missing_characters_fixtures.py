#!/usr/bin/python3
"""Fixtures of the missing characters check, written by pikepdf into the folder given as the
first argument. Each file has one page; F1 is a simple TrueType font with /WinAnsiEncoding over
a DejaVuSans subset made by fontTools (tests/visitors/output/font_fixture_programs.py) holding
the glyphs of "abde " and .notdef, unless said otherwise:

  mc-complete        the text "abde b"
  mc-missing-third   "abXde": the third code has no glyph, the fifth's glyph (e) is emptied
  mc-emptied         "abe": the glyph of e is emptied
  mc-space           "a b" over a program whose space glyph has no outline (as always)
  mc-corrupt         CorruptSans, /FontFile2 holding bytes that are no font, shown twice
  mc-type3           a Type 3 font whose glyph procedures are missing for every code used
  mc-installed       DejaVuSans not embedded, a /Differences code 65 /zzqqx the installed
                     program has no glyph of, text "aA"
  mc-installed-ok    DejaVuSans not embedded, text "Hello"
  mc-uninstalled     QzvNoSuchFont not embedded, text "aA" under the same encoding
"""
import io
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]


def save(pdf, name):
    pdf.save(os.path.join(folder, name))


def one_font(name, make, content):
    pdf = pikepdf.new()
    programs.new_page(pdf, content, {"/F1": make(pdf)})
    save(pdf, name)


def text(codes, y=40):
    return programs.show_text("F1", codes.encode("latin-1"), y=y)


def emptied(program, glyph_names):
    font = TTFont(io.BytesIO(program))
    for glyph_name in glyph_names:
        font["glyf"][glyph_name] = Glyph()
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


base = programs.truetype_program(text="abde ")
no_e = emptied(base, ["e"])


def tt(program, name="ABCDEF+DejaVuSans", encoding=Name.WinAnsiEncoding):
    return lambda pdf: programs.truetype_font(pdf, program, encoding=encoding, name=name)


one_font("mc-complete.pdf", tt(base), text("abde b"))
one_font("mc-missing-third.pdf", tt(no_e), text("abXde"))
one_font("mc-emptied.pdf", tt(no_e), text("abe"))
one_font("mc-space.pdf", tt(base), text("a b"))


def corrupt(pdf):
    font = programs.truetype_font(pdf, base, encoding=Name.WinAnsiEncoding,
                                  name="ABCDEF+CorruptSans")
    font.FontDescriptor.FontFile2.write(b"this is no font program at all" * 4)
    return font


one_font("mc-corrupt.pdf", corrupt, text("abe") + text("ab", y=70))
one_font("mc-type3.pdf", lambda pdf: programs.type3_font(pdf, pikepdf.Dictionary(
    Type=Name.Encoding, Differences=[200, Name.box])), text("abe"))
differences = pikepdf.Dictionary(Type=Name.Encoding, BaseEncoding=Name.WinAnsiEncoding,
                                 Differences=[65, Name("/zzqqx")])
one_font("mc-installed.pdf", tt(None, "DejaVuSans", differences), text("aA"))
one_font("mc-installed-ok.pdf", tt(None, "DejaVuSans"), text("Hello"))
one_font("mc-uninstalled.pdf", tt(None, "QzvNoSuchFont", differences), text("aA"))
