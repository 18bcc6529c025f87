"""Writes the documents of the default-colour-space check tests with pikepdf into the folder.

Profiles: P = Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc (CMYK), S = sRGB.icc (RGB).

intent-cmyk.pdf  a GTS_PDFX output intent with P; page 0 DeviceRGB, page 1 DeviceGray, page 2 a
                 Separation with a DeviceRGB alternate, page 3 DeviceCMYK
intent-rgb.pdf   a GTS_PDFX output intent with S; page 0 DeviceGray, page 1 DeviceCMYK
intent-pdfa-rgb.pdf  the same pages under a GTS_PDFA1 output intent with S
no-intent.pdf    no output intent; page 0 DeviceCMYK, page 1 DeviceRGB and DeviceGray
intent-gray.pdf  a GTS_PDFX output intent with G = Gray.icc; page 0 DeviceRGB, page 1 DeviceGray
intent-unknown.pdf  a GTS_PDFA1 output intent whose profile is no ICC profile; page 0 DeviceCMYK
defaults.pdf     DefaultRGB over S on every page; page 0 a DeviceRGB fill and a DeviceCMYK
                 fill, page 1 only DeviceCMYK, page 2 an uncoloured tiling pattern over
                 DeviceRGB, page 3 a Separation with a DeviceRGB alternate
"""
import os
import sys

import pikepdf

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
P_PATH = os.path.join(ROOT, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")
S_PATH = "/usr/share/color/icc/sRGB.icc"
G_PATH = "/usr/share/color/icc/Gray.icc"

RGB = b"0.8 0.3 0.1 rg 10 10 40 40 re f\n"
GRAY = b"0.4 g 10 10 40 40 re f\n"
CMYK = b"0.1 0.6 0.9 0.05 k 60 10 40 40 re f\n"


def profile(pdf, path, n):
    with open(path, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    return pdf.make_indirect(stream)


def page(pdf, content, resources=None):
    return pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 60],
        Resources=resources if resources is not None else pikepdf.Dictionary(),
        Contents=pdf.make_stream(content)))


def intent(pdf, path, n, kind="/GTS_PDFX"):
    pdf.Root.OutputIntents = pikepdf.Array([pikepdf.Dictionary(
        Type=pikepdf.Name.OutputIntent, S=pikepdf.Name(kind),
        OutputConditionIdentifier=pikepdf.String("Custom"),
        DestOutputProfile=profile(pdf, path, n))])


def separation(pdf, alternate, outputs):
    tint = pdf.make_stream(b"{" + b" ".join([b"dup 0.5 mul exch"] * (outputs - 1)) +
                           b" 0.5 mul}")
    tint.FunctionType = 4
    tint.Domain = [0, 1]
    tint.Range = [0, 1] * outputs
    return pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Spot"), alternate,
                          pdf.make_indirect(tint)])


def sep_page(pdf, extra=None):
    spaces = pikepdf.Dictionary(CS0=separation(pdf, pikepdf.Name.DeviceRGB, 3))
    if extra:
        for key, value in extra.items():
            spaces[key] = value  # keys given with their slash
    return page(pdf, b"/CS0 cs 0.7 scn 10 10 40 40 re f\n",
                pikepdf.Dictionary(ColorSpace=spaces))


def main(folder):
    pdf = pikepdf.new()
    intent(pdf, P_PATH, 4)
    for content in (RGB, GRAY):
        pdf.pages.append(page(pdf, content))
    pdf.pages.append(sep_page(pdf))
    pdf.pages.append(page(pdf, CMYK))
    pdf.save(os.path.join(folder, "intent-cmyk.pdf"))

    pdf = pikepdf.new()
    intent(pdf, S_PATH, 3)
    for content in (GRAY, CMYK):
        pdf.pages.append(page(pdf, content))
    pdf.save(os.path.join(folder, "intent-rgb.pdf"))

    pdf = pikepdf.new()
    intent(pdf, S_PATH, 3, "/GTS_PDFA1")
    for content in (GRAY, CMYK):
        pdf.pages.append(page(pdf, content))
    pdf.save(os.path.join(folder, "intent-pdfa-rgb.pdf"))

    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, CMYK))
    pdf.pages.append(page(pdf, RGB + GRAY))
    pdf.save(os.path.join(folder, "no-intent.pdf"))

    pdf = pikepdf.new()
    intent(pdf, G_PATH, 1)
    for content in (RGB, GRAY):
        pdf.pages.append(page(pdf, content))
    pdf.save(os.path.join(folder, "intent-gray.pdf"))

    pdf = pikepdf.new()
    intent(pdf, S_PATH, 4, "/GTS_PDFA1")
    pdf.Root.OutputIntents[0].DestOutputProfile.write(b"not a profile" * 16)
    pdf.pages.append(page(pdf, CMYK))
    pdf.save(os.path.join(folder, "intent-unknown.pdf"))

    pdf = pikepdf.new()
    srgb = pikepdf.Array([pikepdf.Name.ICCBased, profile(pdf, S_PATH, 3)])

    def res(**more):
        spaces = pikepdf.Dictionary(DefaultRGB=srgb)
        resources = pikepdf.Dictionary(ColorSpace=spaces)
        for key, value in more.items():
            if key == "Pattern":
                resources.Pattern = value
            else:
                spaces["/" + key] = value
        return resources

    pdf.pages.append(page(pdf, RGB + CMYK, res()))
    pdf.pages.append(page(pdf, CMYK, res()))
    cell = pdf.make_stream(b"0 0 5 5 re f\n")
    cell.Type = pikepdf.Name.Pattern
    cell.PatternType = 1
    cell.PaintType = 2
    cell.TilingType = 1
    cell.BBox = [0, 0, 10, 10]
    cell.XStep = 10
    cell.YStep = 10
    cell.Resources = pikepdf.Dictionary()
    pattern_space = pikepdf.Array([pikepdf.Name.Pattern, pikepdf.Name.DeviceRGB])
    pdf.pages.append(page(pdf, b"/PS0 cs 0.2 0.4 0.6 /P0 scn 10 10 40 40 re f\n",
                          res(PS0=pattern_space,
                              Pattern=pikepdf.Dictionary(P0=pdf.make_indirect(cell)))))
    pdf.pages.append(sep_page(pdf, {"/DefaultRGB": srgb}))
    pdf.save(os.path.join(folder, "defaults.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
