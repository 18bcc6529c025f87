"""Writes the documents of the spot-library name and remap tests with pikepdf into the folder.

names.pdf  one case per page (100 x 100), each painted by a filled path and a filled text in the
           space (the name between single quotes; "DeviceN" spaces over DeviceCMYK):
   0 Separation 'pantone185c'          5 Separation 'PANTONE 185 C'
   1 Separation 'PMS 185 C'            6 Separation 'PANTONE 999 X'
   2 Separation '  PANTONE  185 C '    7 DeviceN ['PMS 185 C', 'PANTONE 185 C']
   3 Separation 'PANTONE 185'          8 DeviceN ['PMS 186 U', 'Magenta']
   4 Separation 'Spot Red'             9 an 8 x 8 image in Separation 'pantone 186 c', a shading
                                          in Separation 'PANTONE186C'
remap.pdf  the coated and uncoated remap cases:
   0 Separation 'PANTONE 185 C', DeviceCMYK alternate
   1 Separation 'PANTONE 185 C', Lab alternate
   2 Separation 'PANTONE 185C'
   3 Separation 'Pantone 185 C'
   4 DeviceN ['PANTONE 185 C', 'PANTONE 186 C', 'Cyan'] in a path and a text (0.5 0.25 0.1 each)
   5 DeviceN ['PANTONE 185 C', 'PANTONE 185 U'] (the second is the first's remapped name)
   6 Separation 'PANTONE 100 C'
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def cmyk_separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def lab_separation(pdf, name, lab):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[100, 0, 0],
                                                C1=lab, N=1))
    space = [N.Lab, pikepdf.Dictionary(WhitePoint=[0.9642, 1, 0.8249],
                                       Range=[-128, 127, -128, 127])]
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), space, tint]))


def devicen(pdf, names):
    # Each colorant puts half its tint into cyan, magenta, yellow and black in turn.
    count = len(names)
    program = "{ " + " ".join(["pop"] * count) + " 0.2 0.3 0.4 0 }"
    function = pdf.make_stream(program.encode(), FunctionType=4, Domain=[0, 1] * count,
                               Range=[0, 1] * 4)
    return pdf.make_indirect(pikepdf.Array([N.DeviceN, [N("/" + n) for n in names],
                                            N.DeviceCMYK, pdf.make_indirect(function)]))


def page(pdf, space, tints, extra_content=b"", extra_resources=None):
    font = pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))
    values = b" ".join(b"%g" % t for t in tints)
    content = b"/CS0 cs %s scn 10 10 30 30 re f\n" % values
    content += b"/CS0 cs %s scn BT /F1 12 Tf 10 60 Td (Ab) Tj ET\n" % values
    content += extra_content
    res = pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font),
                             ColorSpace=pikepdf.Dictionary({"/CS0": space}))
    for key, value in (extra_resources or {}).items():
        res[key] = value
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def names_pdf(folder):
    pdf = pikepdf.new()
    for name in ["pantone185c", "PMS 185 C", "  PANTONE  185 C ", "PANTONE 185", "Spot Red",
                 "PANTONE 185 C", "PANTONE 999 X"]:
        pdf.pages.append(page(pdf, cmyk_separation(pdf, name, [0, 0.8, 0.7, 0]), [0.5]))
    pdf.pages.append(page(pdf, devicen(pdf, ["PMS 185 C", "PANTONE 185 C"]), [0.5, 0.5]))
    pdf.pages.append(page(pdf, devicen(pdf, ["PMS 186 U", "Magenta"]), [0.5, 0.5]))
    image = pdf.make_stream(bytes(range(0, 256, 4)), Type=N.XObject, Subtype=N.Image, Width=8,
                            Height=8, BitsPerComponent=8,
                            ColorSpace=cmyk_separation(pdf, "pantone 186 c", [0.1, 0.9, 0, 0]))
    shading = pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=cmyk_separation(pdf, "PANTONE186C", [0, 0.5, 0.5, 0]),
        Coords=[0, 0, 100, 0], Function=pdf.make_indirect(pikepdf.Dictionary(
            FunctionType=2, Domain=[0, 1], C0=[0], C1=[1], N=1))))
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "Spot Red", [0, 1, 1, 0]), [0.5],
                          b"q 40 0 0 40 50 50 cm /Im0 Do Q q 0 0 100 10 re W n /Sh0 sh Q\n",
                          {"/XObject": pikepdf.Dictionary(Im0=image),
                           "/Shading": pikepdf.Dictionary(Sh0=shading)}))
    pdf.save(os.path.join(folder, "names.pdf"))


def remap_pdf(folder):
    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "PANTONE 185 C", [0, 0.91, 0.76, 0]), [1]))
    pdf.pages.append(page(pdf, lab_separation(pdf, "PANTONE 185 C", [47, 70, 40]), [1]))
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "PANTONE 185C", [0, 0.91, 0.76, 0]), [1]))
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "Pantone 185 C", [0, 0.91, 0.76, 0]), [1]))
    pdf.pages.append(page(pdf, devicen(pdf, ["PANTONE 185 C", "PANTONE 186 C", "Cyan"]),
                          [0.5, 0.25, 0.1]))
    pdf.pages.append(page(pdf, devicen(pdf, ["PANTONE 185 C", "PANTONE 185 U"]), [0.5, 0.5]))
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "PANTONE 100 C", [0, 0.5, 0, 0]), [1]))
    pdf.save(os.path.join(folder, "remap.pdf"))


def main():
    folder = sys.argv[1]
    names_pdf(folder)
    remap_pdf(folder)


if __name__ == "__main__":
    main()
