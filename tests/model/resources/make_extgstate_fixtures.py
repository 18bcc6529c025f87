#!/usr/bin/env python3
"""Writes the graphics-state fixture of the model's tests into a folder (argument 1) with
pikepdf, so that the file comes from a writer other than ours.

extgstate.pdf: one page whose ExtGState resources are
  Typical  ca 0.5, CA 0.25, BM /Multiply, SMask /None, op false, OP true, OPM 1
  Font     Font [F0 12] over the Type 0 font F0 (a CIDFontType2 descendant), and LW 3
  Mask     SMask: a luminosity soft mask over a form with a transparency group
  Devices  BG (an exponential function) next to BG2 /Default, UCR /Identity, TR an array of four
           functions, HT a type 1 halftone, HTP [3 70000], HTO [10 20]
  Lines    LC 3, LJ 2, ML 4, FL 0.5, D [[2 1] 1], RI /Saturation, SA true, SM 0.02
  Wrong    LW 2, then ML /Half (a name where a number belongs), then SM 0.3 (qpdf writes
           keys in sorted order)
  Empty1 .. Empty6  empty dictionaries for the setters to fill
and the page's Properties resource Func is the indirect exponential function used by Devices."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

OUT = sys.argv[1]


def function(pdf, c1):
    return pdf.make_indirect(
        Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([c1]), N=1))


def main():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[0]

    descendant = pdf.make_indirect(
        Dictionary(Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/Sans"),
                   CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                            Ordering=pikepdf.String("Identity"), Supplement=0),
                   DW=1000))
    type0 = pdf.make_indirect(
        Dictionary(Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/Sans"),
                   Encoding=Name("/Identity-H"), DescendantFonts=Array([descendant])))

    group_form = Stream(pdf, b"0 0 10 10 re f\n")
    group_form.Type = Name.XObject
    group_form.Subtype = Name.Form
    group_form.BBox = Array([0, 0, 10, 10])
    group_form.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask = pdf.make_indirect(
        Dictionary(Type=Name.Mask, S=Name.Luminosity, G=pdf.make_indirect(group_form)))

    func = function(pdf, 1)
    halftone = pdf.make_indirect(
        Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=60, Angle=45,
                   SpotFunction=Name.Round))

    ext = Dictionary()
    ext.Typical = Dictionary(Type=Name.ExtGState, ca=0.5, CA=0.25, BM=Name.Multiply,
                             SMask=Name("/None"), op=False, OP=True, OPM=1)
    ext.Font = Dictionary(Font=Array([type0, 12]), LW=3)
    ext.Mask = Dictionary(SMask=mask)
    devices = Dictionary()
    devices.BG = func
    devices.BG2 = Name.Default
    devices.UCR = Name.Identity
    devices.TR = Array([function(pdf, 0.9), function(pdf, 0.8), function(pdf, 0.7),
                        function(pdf, 0.6)])
    devices.HT = halftone
    devices.HTP = Array([3, 70000])
    devices.HTO = Array([10, 20])
    ext.Devices = devices
    ext.Lines = Dictionary(LC=3, LJ=2, ML=4, FL=0.5, D=Array([Array([2, 1]), 1]),
                           RI=Name.Saturation, SA=True, SM=0.02)
    wrong = Dictionary()
    wrong.LW = 2
    wrong.ML = Name("/Half")
    wrong.SM = 0.3
    ext.Wrong = wrong
    for i in range(1, 7):
        ext[Name("/Empty%d" % i)] = pdf.make_indirect(Dictionary())
    page.Resources = Dictionary(ExtGState=ext, Properties=Dictionary(Func=func))
    pdf.save(OUT + "/extgstate.pdf", object_stream_mode=pikepdf.ObjectStreamMode.disable)


main()
