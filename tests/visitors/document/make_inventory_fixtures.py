#!/usr/bin/env python3
"""Writes the fixtures of the colour, font, image and OPI inventory tests into a folder
(argument 1) with pikepdf, a writer other than ours.

Usage: make_inventory_fixtures.py OUT_FOLDER
"""
import math
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
BOX = [0, 0, 400, 400]
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def add_page(pdf, content, resources=None, box=BOX):
    page = Dictionary(Type=Name.Page, MediaBox=Array(box),
                      Resources=resources if resources is not None else Dictionary(),
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))


def save(pdf, name):
    pdf.save(os.path.join(OUT, name))


def helvetica(pdf):
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica,
                                        Encoding=Name.WinAnsiEncoding))


def image(pdf, width=2, height=2, space=Name.DeviceGray, bits=8, data=None, **extra):
    components = 1
    if isinstance(space, Name):
        components = {"/DeviceGray": 1, "/DeviceRGB": 3, "/DeviceCMYK": 4}.get(str(space), 1)
    if data is None:
        data = bytes(((width * components * bits + 7) // 8) * height)
    return pdf.make_stream(data, Type=Name.XObject, Subtype=Name.Image, Width=width,
                           Height=height, ColorSpace=space, BitsPerComponent=bits, **extra)


def stencil(pdf):
    return pdf.make_stream(bytes(2), Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
                           ImageMask=True)


# --- colours ---------------------------------------------------------------------------------

def colours():
    pdf = pikepdf.new()
    add_page(pdf, b"0 0 0 1 k 10 10 50 50 re f BT /F1 12 Tf 0 1 0 0 k 100 100 Td (A) Tj ET",
             Dictionary(Font=Dictionary(F1=helvetica(pdf))))
    save(pdf, "colour_cmyk_rect_text.pdf")

    pdf = pikepdf.new()
    add_page(pdf, b"1 0 0 rg 0.5 G 10 10 50 50 re B")
    save(pdf, "colour_fill_stroke.pdf")

    pdf = pikepdf.new()
    bad_icc = pdf.make_stream(b"this is no ICC profile at all", N=3)
    indexed = Array([Name.Indexed, Array([Name.ICCBased, bad_icc]), 1,
                     String(b"\x00\x00\x00\xff\xff\xff")])
    add_page(pdf, b"q 50 0 0 50 10 10 cm /Im1 Do Q",
             Dictionary(XObject=Dictionary(Im1=image(pdf, space=indexed))))
    save(pdf, "colour_indexed_bad_icc.pdf")

    # Two ICCBased arrays, distinct objects with equal contents, one per page; two Separation
    # spaces whose tint transforms differ only in 0.5 against 0.50001, one per page.
    pdf = pikepdf.new()
    with open("/usr/share/color/icc/colord/sRGB.icc", "rb") as f:
        profile = f.read()
    spaces = []
    for tint in ("0.5", "0.50001"):
        function = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                              C1=Array([0, pikepdf.Object.parse(tint.encode()), 0, 0]), N=1)
        spaces.append(pdf.make_indirect(Array([Name.Separation, Name.Spot, Name.DeviceCMYK,
                                               function])))
    for page in range(2):
        icc = pdf.make_indirect(Array([Name.ICCBased, pdf.make_stream(profile, N=3)]))
        add_page(pdf, b"/CS0 cs 0.2 0.3 0.4 sc 10 10 50 50 re f /CS1 cs 1 sc 0 0 5 5 re f",
                 Dictionary(ColorSpace=Dictionary(CS0=icc, CS1=spaces[page])))
    save(pdf, "colour_equivalent_spaces.pdf")

    # Colour only inside a soft mask besides a gray page.
    pdf = pikepdf.new()
    group = pdf.make_stream(b"0 1 0 rg 0 0 400 400 re f", Type=Name.XObject,
                            Subtype=Name.Form, BBox=Array(BOX),
                            Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
    gs = Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity, G=group))
    add_page(pdf, b"/GS1 gs 0.5 g 10 10 50 50 re f",
             Dictionary(ExtGState=Dictionary(GS1=gs)))
    save(pdf, "colour_soft_mask_only.pdf")

    pdf = pikepdf.new()
    add_page(pdf, b"10 10 m 50 50 l n")
    save(pdf, "colour_none.pdf")

    pdf = pikepdf.new()
    for page in range(5):
        add_page(pdf, b"0 0 1 rg 1 1 5 5 re f" if page == 3 else b"0 0 0 1 k 1 1 5 5 re f")
    save(pdf, "colour_pages.pdf")


# --- fonts -----------------------------------------------------------------------------------

def fonts():
    with open(DEJAVU, "rb") as f:
        program = f.read()

    pdf = pikepdf.new()
    font = helvetica(pdf)
    add_page(pdf, b"BT /F1 12 Tf 10 10 Td (A) Tj ET BT /F1 10 Tf 10 50 Td (B) Tj ET",
             Dictionary(Font=Dictionary(F1=font)))
    save(pdf, "font_one_resource.pdf")

    # Two dictionaries of the same embedded subset font.
    pdf = pikepdf.new()
    file = pdf.make_stream(program, Length1=len(program))
    subset = []
    for _ in range(2):
        descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name("/ABCDEF+DejaVuSans"),
                                Flags=32, FontBBox=Array([0, -200, 1000, 900]), ItalicAngle=0,
                                Ascent=900, Descent=-200, CapHeight=700, StemV=80,
                                FontFile2=file)
        subset.append(pdf.make_indirect(Dictionary(
            Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/ABCDEF+DejaVuSans"),
            FirstChar=65, LastChar=66, Widths=Array([600, 600]),
            Encoding=Name.WinAnsiEncoding, FontDescriptor=descriptor)))
    add_page(pdf, b"BT /F1 12 Tf 10 10 Td (A) Tj ET BT /F2 12 Tf 10 50 Td (B) Tj ET",
             Dictionary(Font=Dictionary(F1=subset[0], F2=subset[1])))
    save(pdf, "font_same_description.pdf")

    # One font of each kind, one text each: the fixture's own expectations in the test.
    pdf = pikepdf.new()
    type0_tt = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/DejaVuSans"),
        Encoding=Name("/Identity-H"),
        DescendantFonts=Array([Dictionary(
            Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/DejaVuSans"),
            CIDSystemInfo=Dictionary(Registry=String("Adobe"), Ordering=String("Identity"),
                                     Supplement=0),
            FontDescriptor=Dictionary(Type=Name.FontDescriptor, FontName=Name("/DejaVuSans"),
                                      Flags=32, FontBBox=Array([0, -200, 1000, 900]),
                                      ItalicAngle=0, Ascent=900, Descent=-200, CapHeight=700,
                                      StemV=80),
            CIDToGIDMap=Name.Identity)])))
    cmap = pdf.make_stream(
        b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        b"/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
        b"/CMapName /Own-Horizontal def /CMapType 1 def\n"
        b"1 begincodespacerange <00> <FF> endcodespacerange\n"
        b"1 begincidrange <00> <FF> 0 endcidrange\n"
        b"endcmap CMapName currentdict /CMap defineresource pop end end\n",
        Type=Name.CMap, CMapName=Name("/Own-Horizontal"),
        CIDSystemInfo=Dictionary(Registry=String("Adobe"), Ordering=String("Identity"),
                                 Supplement=0))
    type0_t1 = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/KozMinPro-Regular"),
        Encoding=cmap,
        DescendantFonts=Array([Dictionary(
            Type=Name.Font, Subtype=Name.CIDFontType0, BaseFont=Name("/KozMinPro-Regular"),
            CIDSystemInfo=Dictionary(Registry=String("Adobe"), Ordering=String("Identity"),
                                     Supplement=0),
            FontDescriptor=Dictionary(Type=Name.FontDescriptor,
                                      FontName=Name("/KozMinPro-Regular"), Flags=32,
                                      FontBBox=Array([0, -200, 1000, 900]), ItalicAngle=0,
                                      Ascent=900, Descent=-200, CapHeight=700, StemV=80))])))
    tt_builtin = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/DejaVuSans"), FirstChar=65,
        LastChar=65, Widths=Array([600]),
        FontDescriptor=Dictionary(Type=Name.FontDescriptor, FontName=Name("/DejaVuSans"),
                                  Flags=4, FontBBox=Array([0, -200, 1000, 900]), ItalicAngle=0,
                                  Ascent=900, Descent=-200, CapHeight=700, StemV=80,
                                  FontFile2=pdf.make_stream(program, Length1=len(program)))))
    t1_builtin = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/Symbol")))
    mac = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                       BaseFont=Name("/Times-Roman"),
                                       Encoding=Name.MacRomanEncoding))
    add_page(pdf,
             b"BT /F1 12 Tf 10 10 Td <0041> Tj ET BT /F2 12 Tf 10 50 Td <41> Tj ET "
             b"BT /F3 12 Tf 10 90 Td (A) Tj ET BT /F4 12 Tf 10 130 Td (a) Tj ET "
             b"BT /F5 12 Tf 10 170 Td (a) Tj ET",
             Dictionary(Font=Dictionary(F1=type0_tt, F2=type0_t1, F3=tt_builtin, F4=t1_builtin,
                                        F5=mac)))
    save(pdf, "font_kinds.pdf")

    # Text only as a clip, and text only inside a soft mask.
    pdf = pikepdf.new()
    group = pdf.make_stream(b"BT /F1 12 Tf 10 10 Td (A) Tj ET", Type=Name.XObject,
                            Subtype=Name.Form, BBox=Array(BOX),
                            Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray),
                            Resources=Dictionary(Font=Dictionary(F1=helvetica(pdf))))
    gs = Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity, G=group))
    courier = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                           BaseFont=Name.Courier,
                                           Encoding=Name.WinAnsiEncoding))
    add_page(pdf, b"q /GS1 gs 0.5 g 10 10 50 50 re f Q "
                  b"q BT 7 Tr /F2 12 Tf 100 100 Td (C) Tj ET 0 0 400 400 re f Q",
             Dictionary(ExtGState=Dictionary(GS1=gs), Font=Dictionary(F2=courier)))
    save(pdf, "font_clip_and_soft_mask.pdf")

    pdf = pikepdf.new()
    add_page(pdf, b"0 g 10 10 50 50 re f")
    save(pdf, "font_none.pdf")


# --- images ----------------------------------------------------------------------------------

def images():
    # One 8-bit gray image of 4 x 2 pixels, 80 x 40 units large, one placement per page: its
    # axes turned, mirrored and sheared.
    pdf = pikepdf.new()
    im = image(pdf, width=4, height=2)
    placements = []
    for degrees in (0, 90, 30, 120, -100):
        r = math.radians(degrees)
        c, s_ = math.cos(r), math.sin(r)
        placements.append((80 * c, 80 * s_, -40 * s_, 40 * c))
    placements.append((-80, 0, 0, 40))
    r = math.radians(80)
    placements.append((80, 0, 40 * math.cos(r), 40 * math.sin(r)))
    for a, b, c, d in placements:
        add_page(pdf, b"q %.6f %.6f %.6f %.6f 200 200 cm /Im1 Do Q" % (a, b, c, d),
                 Dictionary(XObject=Dictionary(Im1=im)))
    save(pdf, "image_placements.pdf")

    # Kinds of images, one each.
    pdf = pikepdf.new()
    rgb = image(pdf, space=Name.DeviceRGB)
    one_bit = image(pdf, bits=1)
    gray = image(pdf)
    mask = stencil(pdf)
    add_page(pdf, b"q 20 0 0 20 10 10 cm /Mask Do Q q 20 0 0 20 40 10 cm /One Do Q "
                  b"q 20 0 0 20 70 10 cm /Gray Do Q q 20 0 0 20 100 10 cm /RGB Do Q "
                  b"q 20 0 0 20 130 10 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x00\x00\x00\x00 EI Q",
             Dictionary(XObject=Dictionary(Mask=mask, One=one_bit, Gray=gray, RGB=rgb)))
    save(pdf, "image_kinds.pdf")

    # A form XObject drawing a 4 x 2 image at its own size, the form placed at a fifth of it
    # and turned by 30 degrees: 90 pixels an inch along both axes, at 30 degrees on the page.
    pdf = pikepdf.new()
    inner = pdf.make_stream(b"q 4 0 0 2 0 0 cm /Im0 Do Q", Type=Name.XObject,
                            Subtype=Name.Form, BBox=Array([0, 0, 4, 2]),
                            Resources=Dictionary(XObject=Dictionary(Im0=image(pdf, width=4,
                                                                              height=2))))
    c, s_ = math.cos(math.radians(30)), math.sin(math.radians(30))
    add_page(pdf, b"q %.6f %.6f %.6f %.6f 100 100 cm /Fm0 Do Q" % (0.8 * c, 0.8 * s_, -0.8 * s_,
                                                                     0.8 * c),
             Dictionary(XObject=Dictionary(Fm0=inner)))
    save(pdf, "image_in_form.pdf")

    # The same image on three pages.
    pdf = pikepdf.new()
    shared = image(pdf)
    for _ in range(3):
        add_page(pdf, b"q 20 0 0 20 10 10 cm /Im1 Do Q",
                 Dictionary(XObject=Dictionary(Im1=shared)))
    save(pdf, "image_three_pages.pdf")

    # A graphics state with its own black generation, undercolour removal, transfer and
    # halftone, and one without.
    pdf = pikepdf.new()
    identity = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]),
                          N=1)
    halftone = Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=60, Angle=45,
                          SpotFunction=Name.Round)
    gs = Dictionary(Type=Name.ExtGState, BG=identity, UCR=identity, TR=identity, HT=halftone)
    add_page(pdf, b"q /GS1 gs 20 0 0 20 10 10 cm /Im1 Do Q q 20 0 0 20 50 10 cm /Im1 Do Q",
             Dictionary(XObject=Dictionary(Im1=image(pdf)), ExtGState=Dictionary(GS1=gs)))
    save(pdf, "image_graphics_state.pdf")


# --- OPI -------------------------------------------------------------------------------------

def versions(v13=None, v20=None):
    dictionary = Dictionary()
    if v13 is not None:
        dictionary[Name("/1.3")] = v13
    if v20 is not None:
        dictionary[Name("/2.0")] = v20
    return dictionary


def opi():
    pdf = pikepdf.new()
    def with_opi(name, dictionary, form=False):
        if form:
            xobject = pdf.make_stream(b"0 g 0 0 1 1 re f", Type=Name.XObject, Subtype=Name.Form,
                                      BBox=Array([0, 0, 1, 1]), OPI=dictionary)
        else:
            xobject = image(pdf, OPI=dictionary)
        return name, xobject

    v13_apr = Dictionary(Type=Name.OPI, Version=1.3, F=String("apr.tif"),
                         Comments=String("made by ScitexAPR 2"), Size=Array([100, 200]),
                         CropRect=Array([0, 0, 100, 200]), ImageType=Array([4, 8]), Tint=0)
    v13_bare = Dictionary(Type=Name.OPI, Version=1.3,
                          F=Dictionary(Type=Name.Filespec, Mac=String("mac.tif"),
                                       Unix=String("unix.tif")))
    v20_inks = Dictionary(Type=Name.OPI, Version=2.0, F=String("main.eps"),
                          Inks=Array([Name.monochrome, String("Black"), 1.0]),
                          IncludedImageDimensions=Array([640, 480]), IncludedImageQuality=2,
                          MainImage=String("main image"), Overprint=True)
    both = versions(Dictionary(Type=Name.OPI, Version=1.3, F=String("both13.tif"),
                                            Position=Array([0, 0, 0, 10, 10, 10, 10, 0]),
                                            Color=Array([0, 0.5, 1, 0, String("Spot 1")]),
                                            ColorType=Name.Spot, Transparency=False,
                                            Resolution=Array([300, 300])),
                    Dictionary(Type=Name.OPI, Version=2.0,
                                            F=String("both20.eps"), Inks=Name.full_color,
                                            Size=Array([10.5, 20]),
                                            CropRect=Array([1, 2, 3, 4])))
    entries = [
        with_opi("APR", versions(v13_apr)),
        with_opi("Bare13", versions(v13_bare)),
        with_opi("Inks20", versions(v20=v20_inks)),
        with_opi("Both", both),
        with_opi("Neither", Dictionary()),
        with_opi("Form13", versions(Dictionary(F=String("form.tif"))), form=True),
        with_opi("NotDict", Array([1, 2])),
    ]
    content = b"".join(b"q 10 0 0 10 %d 10 cm /%s Do Q " % (20 * i, name.encode())
                       for i, (name, _) in enumerate(entries))
    add_page(pdf, content, Dictionary(XObject=Dictionary({"/" + n: x for n, x in entries})))
    save(pdf, "opi_kinds.pdf")

    pdf = pikepdf.new()
    add_page(pdf, b"q 10 0 0 10 10 10 cm /Im1 Do Q",
             Dictionary(XObject=Dictionary(Im1=image(pdf))))
    save(pdf, "opi_none.pdf")


colours()
fonts()
images()
opi()
