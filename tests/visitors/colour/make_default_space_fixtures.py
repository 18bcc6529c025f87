"""Writes the documents of the default-colour-space tests with pikepdf into the folder given.

Profiles: P = Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc (CMYK), Q = Ghostscript's
default_cmyk.icc (CMYK), S = sRGB.icc (RGB).

separation.pdf   one page painting only a Separation "Spot" with a DeviceCMYK alternate
unused-rgb.pdf   one page painting DeviceCMYK only, with a DefaultRGB over S
default-cmyk.pdf one page painting DeviceCMYK, with a DefaultCMYK over Q
default-p.pdf    one page painting DeviceCMYK, with a DefaultCMYK over a copy of P
rgb.pdf          one page painting DeviceRGB squares, no default space
default-rgb.pdf  one page painting DeviceRGB, with a DefaultRGB over S
gray.pdf         one page painting DeviceGray
form.pdf         one page painting only a form that paints DeviceRGB
gray-form.pdf    one page painting DeviceGray itself and a form that paints DeviceRGB
"""
import os
import sys

import pikepdf

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
P_PATH = os.path.join(ROOT, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")
Q_PATH = "/usr/share/color/icc/ghostscript/default_cmyk.icc"
S_PATH = "/usr/share/color/icc/sRGB.icc"


def icc(pdf, path, n):
    with open(path, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    return pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(stream)])


def page(pdf, content, resources=None):
    return pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page,
        MediaBox=[0, 0, 120, 60],
        Resources=resources if resources is not None else pikepdf.Dictionary(),
        Contents=pdf.make_stream(content),
    ))


def save(pdf, folder, name):
    pdf.save(os.path.join(folder, name))


CMYK = b"0.1 0.6 0.9 0.05 k 10 10 40 40 re f 0.7 0.2 0 0.1 K 4 w 70 14 30 30 re S\n"
RGB = b"0.8 0.3 0.1 rg 10 10 40 40 re f 0.1 0.4 0.9 RG 4 w 70 14 30 30 re S\n"


def main(folder):
    pdf = pikepdf.new()
    tint = pdf.make_stream(b"{dup 0.2 mul exch dup 0.9 mul exch dup 0 mul exch 0.1 mul}")
    tint.FunctionType = 4
    tint.Domain = [0, 1]
    tint.Range = [0, 1, 0, 1, 0, 1, 0, 1]
    sep = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Spot"),
                         pikepdf.Name.DeviceCMYK, pdf.make_indirect(tint)])
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(CS0=sep))
    pdf.pages.append(page(pdf, b"/CS0 cs 0.7 scn 10 10 40 40 re f\n", res))
    save(pdf, folder, "separation.pdf")

    for name, default, path, n, content in [
            ("unused-rgb.pdf", "DefaultRGB", S_PATH, 3, CMYK),
            ("default-cmyk.pdf", "DefaultCMYK", Q_PATH, 4, CMYK),
            ("default-p.pdf", "DefaultCMYK", P_PATH, 4, CMYK),
            ("default-rgb.pdf", "DefaultRGB", S_PATH, 3, RGB)]:
        pdf = pikepdf.new()
        res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary({"/" + default: icc(pdf, path, n)}))
        pdf.pages.append(page(pdf, content, res))
        save(pdf, folder, name)

    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, RGB))
    save(pdf, folder, "rgb.pdf")

    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, b"0.5 g 0 50 120 10 re f\n"))
    save(pdf, folder, "gray.pdf")

    pdf = pikepdf.new()
    form = pdf.make_stream(RGB)
    form.Type = pikepdf.Name.XObject
    form.Subtype = pikepdf.Name.Form
    form.BBox = [0, 0, 120, 60]
    form.Resources = pikepdf.Dictionary()
    res = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fm0=pdf.make_indirect(form)))
    pdf.pages.append(page(pdf, b"/Fm0 Do\n", res))
    save(pdf, folder, "form.pdf")

    pdf = pikepdf.new()
    form = pdf.make_stream(RGB)
    form.Type = pikepdf.Name.XObject
    form.Subtype = pikepdf.Name.Form
    form.BBox = [0, 0, 120, 60]
    form.Resources = pikepdf.Dictionary()
    res = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fm0=pdf.make_indirect(form)))
    pdf.pages.append(page(pdf, b"0.5 g 0 50 120 10 re f /Fm0 Do\n", res))
    save(pdf, folder, "gray-form.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
