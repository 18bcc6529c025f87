"""Writes the documents of the spot-count and NChannel tests with pikepdf into the folder.

gold-silver.pdf  a fill in Separation Gold and one in DeviceN [Gold Silver]
pantone.pdf      fills in Separation "PANTONE 185 C" and "PANTONE 185 U"
case.pdf         fills in Separation gold and Separation Gold
process.pdf      a DeviceCMYK fill only
nchannel.pdf     one DeviceN space per page (100 x 100), each filled by a path and a text:
   0 NChannel [C M Y K Orange], Process DeviceCMYK with the components C M Y K
   1 NChannel [R G B Orange], Process DeviceRGB with the components R G B
   2 DeviceN [Cyan Orange] with MixingHints only
   3 NChannel [Cyan Magenta Yellow Black Orange], Process DeviceCMYK with those components
   4 Separation Orange
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def tint(pdf, outputs):
    return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                C0=[0] * len(outputs), C1=outputs, N=1))


def separation(pdf, name, cmyk):
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK,
                                            tint(pdf, cmyk)]))


def devicen(pdf, names, alternate, outputs, attributes=None):
    code = b"{ " + b"pop " * (len(names) - 1) + b"pop " + b" ".join(
        b"%g" % v for v in outputs) + b" }"
    function = pdf.make_stream(code, FunctionType=4, Domain=[0, 1] * len(names),
                               Range=[0, 1] * len(outputs))
    items = [N.DeviceN, [N("/" + n) for n in names], alternate, pdf.make_indirect(function)]
    if attributes is not None:
        items.append(attributes)
    return pdf.make_indirect(pikepdf.Array(items))


def font(pdf):
    return pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))


def page(pdf, spaces, fills):
    """fills: list of (space resource name, component count)."""
    content = b""
    for name, count in fills:
        content += b"/%s cs %s scn 10 10 30 30 re f\n" % (name.encode(), b" ".join([b"0.5"] * count))
        content += b"BT /F1 12 Tf /%s cs %s scn 10 60 Td (Ab) Tj ET\n" % (
            name.encode(), b" ".join([b"0.5"] * count))
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        {"/" + k: v for k, v in spaces.items()}), Font=pikepdf.Dictionary(F1=font(pdf)))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def save(pdf, folder, name):
    pdf.save(os.path.join(folder, name))


def single(folder, name, spaces):
    pdf = pikepdf.new()
    made = {}
    fills = []
    for key, make, count in spaces:
        made[key] = make(pdf)
        fills.append((key, count))
    pdf.pages.append(page(pdf, made, fills))
    save(pdf, folder, name)


def nchannel_attributes(pdf, process_space, components, colorants, mixing=True):
    attributes = pikepdf.Dictionary(Subtype=N.NChannel,
                                    Process=pikepdf.Dictionary(ColorSpace=process_space,
                                                               Components=[N("/" + c)
                                                                           for c in components]),
                                    Colorants=colorants)
    if mixing:
        attributes.MixingHints = pikepdf.Dictionary(Solidities=pikepdf.Dictionary(Orange=0.8))
    return attributes


def nchannel(folder):
    pdf = pikepdf.new()
    orange = lambda: pikepdf.Dictionary(Orange=separation(pdf, "Orange", [0, 0.5, 1, 0]))
    cmyk5 = [0.1, 0.2, 0.3, 0.4]
    pages = [
        devicen(pdf, ["C", "M", "Y", "K", "Orange"], N.DeviceCMYK, cmyk5,
                nchannel_attributes(pdf, N.DeviceCMYK, ["C", "M", "Y", "K"], orange())),
        devicen(pdf, ["R", "G", "B", "Orange"], N.DeviceRGB, [0.2, 0.3, 0.4],
                nchannel_attributes(pdf, N.DeviceRGB, ["R", "G", "B"], orange())),
        devicen(pdf, ["Cyan", "Orange"], N.DeviceCMYK, cmyk5,
                pikepdf.Dictionary(MixingHints=pikepdf.Dictionary(
                    Solidities=pikepdf.Dictionary(Orange=0.8)))),
        devicen(pdf, ["Cyan", "Magenta", "Yellow", "Black", "Orange"], N.DeviceCMYK, cmyk5,
                nchannel_attributes(pdf, N.DeviceCMYK, ["Cyan", "Magenta", "Yellow", "Black"],
                                    orange())),
        separation(pdf, "Orange", [0, 0.5, 1, 0]),
    ]
    counts = [5, 4, 2, 5, 1]
    for space, count in zip(pages, counts):
        pdf.pages.append(page(pdf, {"CS0": space}, [("CS0", count)]))
    save(pdf, folder, "nchannel.pdf")


def main():
    folder = sys.argv[1]
    single(folder, "gold-silver.pdf",
           [("CS0", lambda pdf: separation(pdf, "Gold", [0, 0.2, 0.8, 0.1]), 1),
            ("CS1", lambda pdf: devicen(pdf, ["Gold", "Silver"], N.DeviceCMYK,
                                        [0, 0.2, 0.8, 0.3]), 2)])
    single(folder, "pantone.pdf",
           [("CS0", lambda pdf: separation(pdf, "PANTONE 185 C", [0, 0.9, 0.8, 0]), 1),
            ("CS1", lambda pdf: separation(pdf, "PANTONE 185 U", [0, 0.8, 0.7, 0]), 1)])
    single(folder, "case.pdf",
           [("CS0", lambda pdf: separation(pdf, "gold", [0, 0.2, 0.8, 0.1]), 1),
            ("CS1", lambda pdf: separation(pdf, "Gold", [0, 0.2, 0.8, 0.1]), 1)])
    single(folder, "process.pdf", [("CS0", lambda pdf: N.DeviceCMYK, 4)])
    nchannel(folder)


if __name__ == "__main__":
    main()
