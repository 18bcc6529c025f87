"""Writes the documents of the ICC tagging tests with pikepdf into the folder given.

Profiles: S = sRGB.icc, A = Resources/ICC/AdobeRGB1998.icc, P = the resource CMYK profile,
L = Resources/ICC/Generic Ostrivo Lab.icm.

untagged.pdf  one page: a DeviceRGB fill, a DeviceRGB stroke, a fill in ICCBased A, a CMYK fill
tagged.pdf    one page: a fill in ICCBased S, a fill in ICCBased L, a stroke in ICCBased P
srgb.pdf      one page: a fill and a stroke in ICCBased S
"""
import os
import sys

import pikepdf

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
S_PATH = "/usr/share/color/icc/sRGB.icc"
A_PATH = os.path.join(ROOT, "Resources/ICC/AdobeRGB1998.icc")
P_PATH = os.path.join(ROOT, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")
L_PATH = os.path.join(ROOT, "Resources/ICC/Generic Ostrivo Lab.icm")


def icc(pdf, path, n, alternate=None):
    with open(path, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    if alternate is not None:
        stream.Alternate = alternate
    if n == 3 and alternate == pikepdf.Name.Lab:
        stream.Range = [0, 100, -128, 127, -128, 127]
    return pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(stream)])


def page(pdf, content, spaces):
    return pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 200, 60],
        Resources=pikepdf.Dictionary(ColorSpace=spaces),
        Contents=pdf.make_stream(content)))


def main(folder):
    pdf = pikepdf.new()
    spaces = pikepdf.Dictionary(CSA=icc(pdf, A_PATH, 3))
    pdf.pages.append(page(pdf, b"0.8 0.3 0.1 rg 5 5 40 40 re f "
                               b"0.1 0.5 0.9 RG 6 w 55 10 30 30 re S "
                               b"/CSA cs 0.2 0.7 0.4 sc 100 5 40 40 re f "
                               b"0.1 0.2 0.3 0.4 k 150 5 40 40 re f\n", spaces))
    pdf.save(os.path.join(folder, "untagged.pdf"))

    pdf = pikepdf.new()
    spaces = pikepdf.Dictionary(CSS=icc(pdf, S_PATH, 3), CSL=icc(pdf, L_PATH, 3, pikepdf.Name.Lab),
                                CSP=icc(pdf, P_PATH, 4))
    pdf.pages.append(page(pdf, b"/CSS cs 0.8 0.3 0.1 sc 5 5 40 40 re f "
                               b"/CSL cs 60 20 -30 sc 55 5 40 40 re f "
                               b"/CSP CS 0.1 0.6 0.9 0.05 SC 6 w 110 10 30 30 re S\n", spaces))
    pdf.save(os.path.join(folder, "tagged.pdf"))

    pdf = pikepdf.new()
    spaces = pikepdf.Dictionary(CSS=icc(pdf, S_PATH, 3))
    pdf.pages.append(page(pdf, b"/CSS cs 0.8 0.3 0.1 sc 5 5 40 40 re f "
                               b"/CSS CS 0.1 0.5 0.9 SC 6 w 55 10 30 30 re S\n", spaces))
    pdf.save(os.path.join(folder, "srgb.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
