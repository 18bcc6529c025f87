"""Writes the document of the ICC-tag check tests with pikepdf into the folder given.

Profiles: S = sRGB.icc, P = the resource CMYK profile.

objects.pdf  one page, in this order: a DeviceCMYK fill, an ICCBased P fill, an ICCBased S fill,
             an Indexed fill over ICCBased S, a Separation fill with an ICCBased P alternate, an
             ICCBased P stroke, and an ICCBased S fill that is also stroked in DeviceRGB
"""
import os
import sys

import pikepdf

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
S_PATH = "/usr/share/color/icc/sRGB.icc"
P_PATH = os.path.join(ROOT, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")


def icc(pdf, path, n):
    with open(path, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    return pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(stream)])


def main(folder):
    pdf = pikepdf.new()
    s = icc(pdf, S_PATH, 3)
    p = icc(pdf, P_PATH, 4)
    tint = pdf.make_stream(b"{dup 0.5 mul exch dup 0.2 mul exch dup 0 mul exch 0.1 mul}")
    tint.FunctionType = 4
    tint.Domain = [0, 1]
    tint.Range = [0, 1, 0, 1, 0, 1, 0, 1]
    spaces = pikepdf.Dictionary(
        CSS=s, CSP=p,
        CSI=pikepdf.Array([pikepdf.Name.Indexed, s, 1, pikepdf.String(b"\xff\x00\x00\x00\xff\x00")]),
        CSN=pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Spot"), p, pdf.make_indirect(tint)]))
    content = (b"0.1 0.2 0.3 0.4 k 5 5 20 20 re f "
               b"/CSP cs 0.1 0.2 0.3 0.4 sc 30 5 20 20 re f "
               b"/CSS cs 0.8 0.3 0.1 sc 55 5 20 20 re f "
               b"/CSI cs 1 sc 80 5 20 20 re f "
               b"/CSN cs 0.5 sc 105 5 20 20 re f "
               b"/CSP CS 0.1 0.6 0.9 0.05 SC 4 w 130 8 15 15 re S "
               b"/CSS cs 0.2 0.7 0.4 sc 0.1 0.5 0.9 RG 160 8 15 15 re B\n")
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 200, 40],
        Resources=pikepdf.Dictionary(ColorSpace=spaces), Contents=pdf.make_stream(content))))
    pdf.save(os.path.join(folder, "objects.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
