"""Writes the documents of the output-intent colour tests with pikepdf into the folder given.

Profiles: P = the CMYK profile of the intents (Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc),
Q = another CMYK profile (Ghostscript's default_cmyk.icc), S = an RGB profile (sRGB.icc).

separated.pdf  four pages, each a filled and a stroked square; pages 0 and 2 carry SeparationInfo
intent-<k>.pdf one page; a GTS_PDFX intent with profile P (k = cmyk), S (rgb), a GTS_PDFA1 one
               with S (pdfa-rgb), none (none)
page-intents.pdf  a GTS_PDFX intent with P; three pages, page 1 with its own GTS_PDFX intent S
icc-objects.pdf   a GTS_PDFX intent with P; page 0 paints ICC_OBJECTS, one square each; page 1 has
               its own GTS_PDFX intent with Q and paints a square in P and one in Q
device-<k>.pdf one page per DEVICE_CASES entry; k = cmyk (a GTS_PDFX intent with P), rgb (one
               with S), none (no intent), pdfa-cmyk (a GTS_PDFA1 intent with P)
icc-objects-pdfa.pdf  a GTS_PDFA1 intent with P; one page with four filled squares: ICCBased over
               the intent's very profile stream, ICCBased over a copy of P, ICCBased over Q,
               DeviceCMYK
groups.pdf     a GTS_PDFX intent with P; page 0 a DeviceRGB square in a page group in DeviceRGB,
               page 1 the same square in a page group in ICC RGB (S), page 2 the square in an
               ICC RGB form group on a page without group
versions.pdf   one page per VERSION_PROFILES entry: a square in an ICCBased space of that profile;
               a GTS_PDFX intent with the first two too-new profiles of the list; each profile is
               also written as <name>.icc for exiftool
"""
import os
import sys

import pikepdf

# The source tree, three levels above this script.
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
P_PATH = "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc"
Q_PATH = "/usr/share/color/icc/ghostscript/default_cmyk.icc"
S_PATH = "/usr/share/color/icc/sRGB.icc"

# Each entry paints one square on page 0 of icc-objects.pdf:
# (space kind, profile, how it paints).
ICC_OBJECTS = [
    ("icc", "P", "fill"),
    ("indexed", "P", "fill"),
    ("device", None, "fill"),
    ("icc", "Q", "fill"),
    ("icc", "P", "stroke"),
]

# Each entry is one page of device-<k>.pdf: (name, content, resources key).
DEVICE_CASES = [
    ("cmyk fill", b"0 0 0 1 k 10 10 50 50 re f"),
    ("rgb image", b"q 50 0 0 50 10 10 cm /Im0 Do Q"),
    ("gray fill", b"0.5 g 10 10 50 50 re f"),
    ("separation Cyan over RGB", b"/Cyan cs 1 scn 10 10 50 50 re f"),
    ("spot over RGB", b"/Spot cs 1 scn 10 10 50 50 re f"),
    ("indexed over RGB", b"/IndexedRGB cs 0 scn 10 10 50 50 re f"),
    ("rgb fill and rgb stroke", b"1 0 0 rg 0 1 0 RG 10 10 50 50 re B"),
    ("lab fill", b"/LabCS cs 50 0 0 scn 10 10 50 50 re f"),
]

# (name, profile file, patched version bytes 8 and 9 or None).
VERSION_PROFILES = [
    ("v210", Q_PATH, None),
    ("v220", P_PATH, None),
    ("v230", P_PATH, (0x02, 0x30)),
    ("v239", P_PATH, (0x02, 0x39)),
    ("v240", P_PATH, (0x02, 0x40)),
    ("v420", "/usr/share/color/icc/ghostscript/ps_cmyk.icc", None),
    ("v500", P_PATH, (0x05, 0x00)),
]


def read(path):
    if not path.startswith("/"):
        path = f"{ROOT}/{path}"
    with open(path, "rb") as f:
        return f.read()


def icc_stream(pdf, data, n):
    return pdf.make_stream(data, N=n)


def square_page(pdf, content, resources=None, **extra):
    page = pikepdf.Dictionary(Type=pikepdf.Name.Page, MediaBox=[0, 0, 100, 100],
                              Contents=pdf.make_stream(content),
                              Resources=resources or pikepdf.Dictionary(), **extra)
    pdf.pages.append(pikepdf.Page(page))


def intent(pdf, subtype, data, n):
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.OutputIntent, S=pikepdf.Name(subtype),
        OutputConditionIdentifier=pikepdf.String("Custom"),
        DestOutputProfile=icc_stream(pdf, data, n)))


def profiles():
    return {"P": (read(P_PATH), 4), "Q": (read(Q_PATH), 4), "S": (read(S_PATH), 3)}


def write_separated(folder):
    pdf = pikepdf.new()
    for n in range(4):
        extra = {}
        if n in (0, 2):
            extra["SeparationInfo"] = pikepdf.Dictionary(
                DeviceColorant=pikepdf.Name.Cyan, Pages=pikepdf.Array())
        square_page(pdf, b"0.5 g 10 10 30 30 re f 1 w 50 50 30 30 re S", **extra)
    pdf.save(f"{folder}/separated.pdf")


def write_intents(folder, prof):
    for kind, subtype, key in [("cmyk", "/GTS_PDFX", "P"), ("rgb", "/GTS_PDFX", "S"),
                               ("pdfa-rgb", "/GTS_PDFA1", "S"), ("none", None, None)]:
        pdf = pikepdf.new()
        square_page(pdf, b"0.5 g 10 10 50 50 re f")
        if subtype:
            pdf.Root.OutputIntents = pikepdf.Array([intent(pdf, subtype, *prof[key])])
        pdf.save(f"{folder}/intent-{kind}.pdf")

    pdf = pikepdf.new()
    pdf.Root.OutputIntents = pikepdf.Array([intent(pdf, "/GTS_PDFX", *prof["P"])])
    for n in range(3):
        extra = {}
        if n == 1:
            extra["OutputIntents"] = pikepdf.Array([intent(pdf, "/GTS_PDFX", *prof["S"])])
        square_page(pdf, b"0.5 g 10 10 50 50 re f", **extra)
    pdf.save(f"{folder}/page-intents.pdf")


def write_icc_objects(folder, prof):
    pdf = pikepdf.new()
    pdf.Root.OutputIntents = pikepdf.Array([intent(pdf, "/GTS_PDFX", *prof["P"])])
    # Spaces over streams of their own with the profiles' bytes: the same profile, not the same
    # object as the intent's.
    spaces = {key: pikepdf.Array([pikepdf.Name.ICCBased, icc_stream(pdf, *prof[key])])
              for key in ("P", "Q")}
    resources = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        P=spaces["P"], Q=spaces["Q"],
        IP=pikepdf.Array([pikepdf.Name.Indexed, spaces["P"], 1, pikepdf.String(b"\0" * 8)])))
    content = b""
    for n, (kind, key, paint) in enumerate(ICC_OBJECTS):
        name = {"icc": key, "indexed": "I" + (key or ""), "device": None}[kind]
        x = 5 + 15 * n
        if paint == "fill":
            setter = (b"/" + name.encode() + b" cs 1 scn") if name else b"0 0 0 1 k"
            content += setter + b" %d 10 10 10 re f\n" % x
        else:
            setter = (b"/" + name.encode() + b" CS 1 SCN") if name else b"0 0 0 1 K"
            content += setter + b" %d 10 10 10 re S\n" % x
    square_page(pdf, content, resources)
    square_page(pdf, b"/P cs 1 scn 10 10 10 10 re f /Q cs 1 scn 30 10 10 10 re f",
                pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(P=spaces["P"], Q=spaces["Q"])),
                OutputIntents=pikepdf.Array([intent(pdf, "/GTS_PDFX", *prof["Q"])]))
    pdf.save(f"{folder}/icc-objects.pdf")


def device_resources(pdf):
    rgb_image = pdf.make_stream(b"\xff\x00\x00", Type=pikepdf.Name.XObject,
                                Subtype=pikepdf.Name.Image, Width=1, Height=1,
                                ColorSpace=pikepdf.Name.DeviceRGB, BitsPerComponent=8)
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 1, 1],
                                                C1=[0, 1, 1], N=1))
    return pikepdf.Dictionary(
        XObject=pikepdf.Dictionary(Im0=rgb_image),
        ColorSpace=pikepdf.Dictionary(
            Cyan=pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name.Cyan,
                                pikepdf.Name.DeviceRGB, tint]),
            Spot=pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/PANTONE 185 C"),
                                pikepdf.Name.DeviceRGB, tint]),
            IndexedRGB=pikepdf.Array([pikepdf.Name.Indexed, pikepdf.Name.DeviceRGB, 1,
                                      pikepdf.String(b"\xff\x00\x00\x00\xff\x00")]),
            LabCS=pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(
                WhitePoint=[0.9505, 1.0, 1.089])])))


def write_device(folder, prof):
    for kind, key, subtype in [("cmyk", "P", "/GTS_PDFX"), ("rgb", "S", "/GTS_PDFX"),
                               ("none", None, None), ("pdfa-cmyk", "P", "/GTS_PDFA1")]:
        pdf = pikepdf.new()
        if key:
            pdf.Root.OutputIntents = pikepdf.Array([intent(pdf, subtype, *prof[key])])
        resources = device_resources(pdf)
        for _, content in DEVICE_CASES:
            square_page(pdf, content, resources)
        pdf.save(f"{folder}/device-{kind}.pdf")


def write_icc_objects_pdfa(folder, prof):
    pdf = pikepdf.new()
    pdfa = intent(pdf, "/GTS_PDFA1", *prof["P"])
    pdf.Root.OutputIntents = pikepdf.Array([pdfa])
    resources = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        Same=pikepdf.Array([pikepdf.Name.ICCBased, pdfa.DestOutputProfile]),
        Copy=pikepdf.Array([pikepdf.Name.ICCBased, icc_stream(pdf, *prof["P"])]),
        Q=pikepdf.Array([pikepdf.Name.ICCBased, icc_stream(pdf, *prof["Q"])])))
    square_page(pdf, b"/Same cs 1 scn 5 10 10 10 re f /Copy cs 1 scn 20 10 10 10 re f "
                     b"/Q cs 1 scn 35 10 10 10 re f 0 0 0 1 k 50 10 10 10 re f", resources)
    pdf.save(f"{folder}/icc-objects-pdfa.pdf")


def write_groups(folder, prof):
    pdf = pikepdf.new()
    pdf.Root.OutputIntents = pikepdf.Array([intent(pdf, "/GTS_PDFX", *prof["P"])])
    srgb = pikepdf.Array([pikepdf.Name.ICCBased, icc_stream(pdf, *prof["S"])])
    square = b"1 0 0 rg 10 10 50 50 re f"
    for space in (pikepdf.Name.DeviceRGB, srgb):
        square_page(pdf, square, Group=pikepdf.Dictionary(
            Type=pikepdf.Name.Group, S=pikepdf.Name.Transparency, CS=space))
    form = pdf.make_stream(square, Type=pikepdf.Name.XObject, Subtype=pikepdf.Name.Form,
                           BBox=[0, 0, 100, 100], Resources=pikepdf.Dictionary(),
                           Group=pikepdf.Dictionary(Type=pikepdf.Name.Group,
                                                    S=pikepdf.Name.Transparency, CS=srgb))
    square_page(pdf, b"/Fm0 Do", pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fm0=form)))
    pdf.save(f"{folder}/groups.pdf")


def write_versions(folder):
    pdf = pikepdf.new()
    intents = []
    for name, path, patch in VERSION_PROFILES:
        data = bytearray(read(path))
        if patch:
            data[8], data[9] = patch
        with open(f"{folder}/{name}.icc", "wb") as f:
            f.write(data)
        stream = icc_stream(pdf, bytes(data), 4)
        square_page(pdf, b"/C cs 1 0 0 0 scn 10 10 50 50 re f", pikepdf.Dictionary(
            ColorSpace=pikepdf.Dictionary(C=pikepdf.Array([pikepdf.Name.ICCBased, stream]))))
        if name in ("v240", "v420"):
            intents.append(pdf.make_indirect(pikepdf.Dictionary(
                Type=pikepdf.Name.OutputIntent, S=pikepdf.Name.GTS_PDFX,
                OutputConditionIdentifier=pikepdf.String(name), DestOutputProfile=stream)))
    pdf.Root.OutputIntents = pikepdf.Array(intents)
    pdf.save(f"{folder}/versions.pdf")


def main(folder):
    prof = profiles()
    write_separated(folder)
    write_intents(folder, prof)
    write_icc_objects(folder, prof)
    write_icc_objects_pdfa(folder, prof)
    write_device(folder, prof)
    write_groups(folder, prof)
    write_versions(folder)


if __name__ == "__main__":
    main(sys.argv[1])
