#!/usr/bin/env python3
"""Writes the seeds of the InkMarksDocuments fuzz target with pikepdf: pages whose inks are Separation
spaces of odd colorant bytes, a DeviceN space of 64 colorants, an Indexed space over DeviceN, and
pages whose trim box has no width, reaches far out or is missing.

Usage: make-InkMarksDocuments-corpus.py [OUT_FOLDER] (default: fuzz/corpus/InkMarksDocuments)
"""
import os, sys
import pikepdf
from pikepdf import Array, Dictionary, Name
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "InkMarksDocuments")
def write(name, content, spaces, trim=(0, 0, 200, 200), media=(-30, -30, 230, 230), rotate=None):
    pdf = pikepdf.new()
    res = Dictionary(ColorSpace=Dictionary({"/" + k: v(pdf) for k, v in spaces.items()}))
    page = Dictionary(Type=Name.Page, MediaBox=Array(list(media)), Resources=res,
                      Contents=pdf.make_stream(content))
    if trim is not None:
        page.TrimBox = Array(list(trim))
    if rotate is not None:
        page.Rotate = rotate
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(out, name))
def fn(n):
    return lambda pdf: Dictionary(FunctionType=2, Domain=[0, 1], C0=[0] * 4, C1=[1] * 4, N=1)
def sep(name):
    return lambda pdf: Array([Name.Separation, Name(name), Name.DeviceCMYK, fn(1)(pdf)])
def devn(names, colorants=None):
    def make(pdf):
        f = pdf.make_stream(b"{ " + b"pop " * (len(names) - 1) + b"0 0 0 4 -1 roll }")
        f.FunctionType = 4
        f.Domain = [0, 1] * len(names)
        f.Range = [0, 1] * 4
        a = [Name.DeviceN, Array([Name(n) for n in names]), Name.DeviceCMYK, f]
        if colorants:
            a.append(Dictionary(Colorants=Dictionary({n: sep(n)(pdf) for n in colorants})))
        return Array(a)
    return make
write("odd-names.pdf", b"/A cs 1 scn 0 0 10 10 re f /B cs 1 scn 20 0 10 10 re f /C cs 1 scn 40 0 10 10 re f\n",
      {"A": sep("/Gr#FCn"), "B": sep("/#C3#BC#00x"), "C": sep("/#FE#FF#00C#00y#00a#00n")})
names = ["/Ink%d" % i for i in range(64)]
write("devicen-64.pdf", b"/D cs " + b"1 " * 64 + b"scn 0 0 10 10 re f\n", {"D": devn(names)})
def indexed(pdf):
    return Array([Name.Indexed, devn(["/Orange", "/Green"], ["/Green"])(pdf), 1,
                  pikepdf.String(b"\x00\xff\xff\x00")])
write("indexed-devicen.pdf", b"/I cs 0 scn 0 0 10 10 re f /I cs 1 scn 20 0 10 10 re f\n", {"I": indexed})
write("rotated-no-width.pdf", b"0 0 0 1 k 0 0 10 10 re f\n", {}, trim=(50, 50, 50, 50), rotate=90)
write("far-out.pdf", b"1 0 0 0 k 0 0 10 10 re f\n", {}, trim=(0, 0, 1e30, 200), media=(-1e30, 0, 1e30, 300))
write("no-trim.pdf", b"0 1 0 0 K 0 0 10 10 re S\n", {}, trim=None)
