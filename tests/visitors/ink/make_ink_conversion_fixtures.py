"""Writes the documents of the colorant, de-indexing and shading conversion tests with pikepdf.

colorants.pdf   one DeviceN use per page (100 x 100), each filled by a path and a text:
   0 Separation "Spot A" (CMYK 0 0.5 1 0) and DeviceN [Cyan /Spot A] whose Colorants hold only a
     stray entry "Stray"
   1 DeviceN [Cyan Spot B] without attributes; no Separation Spot B anywhere; tint transform
     c s -> (c, 0.25 s, 0.5 s, 0)
   2 NChannel [Cyan Mine], Mine a process component of its DeviceCMYK process
   3 a second Separation "Spot A" (gray alternate), met after the first
colorants-next.pdf  the same colorant names with definitions of their own, and an identifier of
                its own, one DeviceN use per page:
   0 Separation "Spot A" (CMYK 0.2 0 0 0.7) and DeviceN [Cyan /Spot A] without attributes
   1 DeviceN [Cyan Spot B] without attributes; no Separation Spot B anywhere; tint transform
     c s -> (c, s, 0, 0)
xmp.pdf         an ink list in its XMP (185 pms1000c offset normal; Gold metallic; Varn offset
                varnish; 072 pms1000u without attribute) and one page of eight fills, in order:
                Separation "PANTONE 185 C" path, Separation "pantone 185 c" text, DeviceN
                [Cyan /PANTONE 185 C] path, DeviceCMYK path, Indexed over the first Separation,
                Separation Gold, Separation Varn, Separation "PANTONE 072 U"
xmp-none.pdf    the same page without XMP
indexed.pdf     page 0: a 4 x 2 4-bit Indexed RGB image (palette entry i = 17i, 255 - 17i, 128;
                indexes 0 1 2 3 / 12 13 14 15), a 4 x 2 8-bit Indexed RGB image with /Mask [5 7]
                (entry i = 32i, 0, 255 - 32i; indexes 0 1 2 3 / 4 5 6 7) over a gray square, a
                path filled in the first palette's index 2 and stroked in DeviceCMYK, an inline
                3 x 3 8-bit Indexed image of the first palette (indexes 1 to 9);
                page 1: an axial shading in Indexed [DeviceRGB 1 <ff0000 0000ff>], a path
                filled in DeviceGray, and one filled with an uncoloured tiling pattern over
                Indexed [DeviceRGB 1 <ff0000 00ff00>] in index 1
shading.pdf     page 0: two paths filled in DeviceCMYK 0 0 0 1, x 10-30 and 50-70;
                page 1: paths filled in DeviceGray 0.5 (x 10-30) and DeviceRGB 1 0 0 (x 40-60);
                page 2: a path filled and stroked with an axial shading pattern from red to blue
                in DeviceRGB, and a path filled in DeviceGray 0.2 (x 60-80) that gives the only
                extent;
                page 3: /Rotate 90, MediaBox [0 0 100 200], a path filled in DeviceRGB 1 0 0 over
                x 0-100, y 20-60
shading-expected.pdf  page 0 of shading.pdf as the shading conversion is to leave it: both
                paths filled with an axial shading pattern in DeviceCMYK from 0 0 0 1 at (10, 50)
                to 0 0 0 0 at (70, 50), extended at both ends
keys.pdf        three Indexed images of the first palette: 4-bit 2 x 1 (indexes 3 4) with /Mask
                [3 3], 8-bit 2 x 1 (indexes 5 2) with /Mask [5 2], 8-bit 2 x 1 with /Mask [1 2 3 4]
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def tint(pdf, c0, c1):
    return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1))


def font(pdf):
    return pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))


def page(pdf, spaces, fills, extra=None):
    """fills: list of (space resource name, component values)."""
    content = b""
    for name, values in fills:
        vals = b" ".join(b"%g" % v for v in values)
        content += b"/%s cs %s scn 10 10 30 30 re f\n" % (name.encode(), vals)
        content += b"BT /F1 12 Tf /%s cs %s scn 10 60 Td (Ab) Tj ET\n" % (name.encode(), vals)
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        {"/" + k: v for k, v in spaces.items()}), Font=pikepdf.Dictionary(F1=font(pdf)))
    if extra:
        for k, v in extra.items():
            res[k] = v
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def devicen_function(pdf, count, program):
    return pdf.make_indirect(pdf.make_stream(program, FunctionType=4, Domain=[0, 1] * count,
                                             Range=[0, 1] * 4))


def colorants(folder):
    pdf = pikepdf.new()
    spot_a = pdf.make_indirect(pikepdf.Array([N.Separation, N("/Spot#20A"), N.DeviceCMYK,
                                              tint(pdf, [0, 0, 0, 0], [0, 0.5, 1, 0])]))
    stray = pdf.make_indirect(pikepdf.Array([N.Separation, N.Stray, N.DeviceGray,
                                             tint(pdf, [1], [0])]))
    attrs0 = pikepdf.Dictionary(Colorants=pikepdf.Dictionary(Stray=stray))
    dn0 = pdf.make_indirect(pikepdf.Array([
        N.DeviceN, [N.Cyan, N("/Spot#20A")], N.DeviceCMYK,
        devicen_function(pdf, 2, b"{ 0.5 mul 0 exch 3 1 roll exch 0 }"), attrs0]))
    pdf.pages.append(page(pdf, {"SA": spot_a, "DN": dn0}, [("SA", [1]), ("DN", [0.5, 1])]))
    dn1 = pdf.make_indirect(pikepdf.Array([
        N.DeviceN, [N.Cyan, N("/Spot#20B")], N.DeviceCMYK,
        devicen_function(pdf, 2, b"{ dup 0.25 mul exch 0.5 mul 0 }")]))
    pdf.pages.append(page(pdf, {"DN": dn1}, [("DN", [0.5, 1])]))
    process = pikepdf.Dictionary(ColorSpace=N.DeviceCMYK,
                                 Components=[N.Mine, N.Magenta, N.Yellow, N.Black])
    attrs2 = pikepdf.Dictionary(Subtype=N.NChannel, Process=process,
                                Colorants=pikepdf.Dictionary())
    dn2 = pdf.make_indirect(pikepdf.Array([
        N.DeviceN, [N.Cyan, N.Mine], N.DeviceCMYK,
        devicen_function(pdf, 2, b"{ 0 0 0 }"), attrs2]))
    pdf.pages.append(page(pdf, {"DN": dn2}, [("DN", [0.5, 1])]))
    spot_a2 = pdf.make_indirect(pikepdf.Array([N.Separation, N("/Spot#20A"), N.DeviceGray,
                                               tint(pdf, [1], [0.3])]))
    pdf.pages.append(page(pdf, {"SA": spot_a2}, [("SA", [1])]))
    pdf.save(os.path.join(folder, "colorants.pdf"))


def colorants_next(folder):
    pdf = pikepdf.new()
    spot_a = pdf.make_indirect(pikepdf.Array([N.Separation, N("/Spot#20A"), N.DeviceCMYK,
                                              tint(pdf, [0, 0, 0, 0], [0.2, 0, 0, 0.7])]))
    dn0 = pdf.make_indirect(pikepdf.Array([
        N.DeviceN, [N.Cyan, N("/Spot#20A")], N.DeviceCMYK,
        devicen_function(pdf, 2, b"{ 0 0 }")]))
    pdf.pages.append(page(pdf, {"SA": spot_a, "DN": dn0}, [("SA", [1]), ("DN", [0.5, 1])]))
    dn1 = pdf.make_indirect(pikepdf.Array([
        N.DeviceN, [N.Cyan, N("/Spot#20B")], N.DeviceCMYK,
        devicen_function(pdf, 2, b"{ 0 0 }")]))
    pdf.pages.append(page(pdf, {"DN": dn1}, [("DN", [0.5, 1])]))
    # An identifier of its own (a new file gets the same one each time), so that its report is
    # apart from that of colorants.pdf.
    pdf.trailer.ID = pikepdf.Array([pikepdf.String(b"colorants-next"),
                                    pikepdf.String(b"colorants-next")])
    pdf.save(os.path.join(folder, "colorants-next.pdf"))


GR = "http://ns.qzv.example/tolva/grinfo/1.0/"
INK = "http://ns.qzv.example/tolva/inkinfo/1.0/"


def ink(fields):
    return "<rdf:li rdf:parseType=\"Resource\">%s</rdf:li>" % "".join(
        "<tvInk:%s>%s</tvInk:%s>" % (k, v, k) for k, v in fields)


def packet():
    inks = [ink([("name", "185"), ("book", "pms1000c"), ("printingmethod", "offset"),
                 ("attribute", "normal")]),
            ink([("name", "Gold"), ("attribute", "metallic")]),
            ink([("name", "Varn"), ("printingmethod", "offset"), ("attribute", "varnish")]),
            ink([("name", "072"), ("book", "pms1000u")])]
    return ("<?xpacket begin=\"\ufeff\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            "<rdf:Description rdf:about=\"\" xmlns:tvGr=\"%s\" xmlns:tvInk=\"%s\">"
            "<tvGr:inks><rdf:Seq>%s</rdf:Seq></tvGr:inks></rdf:Description></rdf:RDF>"
            "</x:xmpmeta><?xpacket end=\"w\"?>" % (GR, INK, "".join(inks))).encode("utf-8")


def spot_page(pdf):
    def sep(name, c1):
        return pdf.make_indirect(pikepdf.Array([N.Separation, N(name), N.DeviceCMYK,
                                                tint(pdf, [0, 0, 0, 0], c1)]))
    p185 = sep("/PANTONE#20185#20C", [0, 0.8, 0.8, 0])
    spaces = {
        "S1": p185,
        "S2": sep("/pantone#20185#20c", [0, 0.8, 0.8, 0]),
        "DN": pdf.make_indirect(pikepdf.Array([
            N.DeviceN, [N.Cyan, N("/PANTONE#20185#20C")], N.DeviceCMYK,
            devicen_function(pdf, 2, b"{ 0.8 mul dup 0 4 -1 roll 3 1 roll exch 0 }")])),
        "IX": pdf.make_indirect(pikepdf.Array([N.Indexed, p185, 1,
                                               pikepdf.String(b"\x00\xff")])),
        "GO": sep("/Gold", [0, 0.2, 0.9, 0.1]),
        "VA": sep("/Varn", [0, 0, 0, 0.1]),
        "P72": sep("/PANTONE#20072#20U", [1, 0.8, 0, 0]),
    }
    content = (b"/S1 cs 1 scn 0 0 10 10 re f\n"
               b"BT /F1 12 Tf /S2 cs 1 scn 10 60 Td (Ab) Tj ET\n"
               b"/DN cs 0.5 1 scn 10 0 10 10 re f\n"
               b"0 0 0 1 k 20 0 10 10 re f\n"
               b"/IX cs 1 scn 30 0 10 10 re f\n"
               b"/GO cs 1 scn 40 0 10 10 re f\n"
               b"/VA cs 1 scn 50 0 10 10 re f\n"
               b"/P72 cs 1 scn 60 0 10 10 re f\n")
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        {"/" + k: v for k, v in spaces.items()}), Font=pikepdf.Dictionary(F1=font(pdf)))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def spots(folder):
    for name, with_xmp in (("xmp.pdf", True), ("xmp-none.pdf", False)):
        pdf = pikepdf.new()
        pdf.pages.append(spot_page(pdf))
        if with_xmp:
            pdf.Root.Metadata = pdf.make_stream(packet(), Type=N.Metadata, Subtype=N.XML)
        pdf.save(os.path.join(folder, name))


def indexed(folder):
    pdf = pikepdf.new()
    palette1 = bytes(b for i in range(16) for b in (17 * i, 255 - 17 * i, 128))
    indexed1 = pdf.make_indirect(pikepdf.Array([N.Indexed, N.DeviceRGB, 15,
                                                pikepdf.String(palette1)]))
    palette2 = bytes(b for i in range(8) for b in (32 * i, 0, 255 - 32 * i))
    indexed2 = pikepdf.Array([N.Indexed, N.DeviceRGB, 7, pikepdf.String(palette2)])
    im1 = pdf.make_stream(bytes([0x01, 0x23, 0xCD, 0xEF]), Type=N.XObject, Subtype=N.Image,
                          Width=4, Height=2, BitsPerComponent=4, ColorSpace=indexed1)
    im2 = pdf.make_stream(bytes(range(8)), Type=N.XObject, Subtype=N.Image, Width=4, Height=2,
                          BitsPerComponent=8, ColorSpace=indexed2, Mask=[5, 7])
    content = (b"q 40 0 0 20 5 5 cm /Im1 Do Q\n"
               b"0.5 g 5 40 40 20 re f q 40 0 0 20 5 40 cm /Im2 Do Q\n"
               b"/IX cs 2 scn 0 0 0 1 K 4 w 60 10 20 20 re B\n"
               b"q 20 0 0 20 60 50 cm BI /W 3 /H 3 /BPC 8 /CS /IX ID \x01\x02\x03\x04\x05\x06\x07\x08\x09 EI Q\n")
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(IX=indexed1),
                             XObject=pikepdf.Dictionary(Im1=im1, Im2=im2))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100], Resources=res,
        Contents=pdf.make_stream(content))))
    shading = pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=[N.Indexed, N.DeviceRGB, 1,
                                   pikepdf.String(bytes([255, 0, 0, 0, 0, 255]))],
        Coords=[0, 0, 100, 0], Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                          C0=[0], C1=[1], N=1)))
    cell = pdf.make_stream(b"0 0 5 5 re f\n", Type=N.Pattern, PatternType=1, PaintType=2,
                           TilingType=1, BBox=[0, 0, 10, 10], XStep=10, YStep=10,
                           Resources=pikepdf.Dictionary())
    uncoloured = pikepdf.Array([N.Pattern, pikepdf.Array([
        N.Indexed, N.DeviceRGB, 1, pikepdf.String(bytes([255, 0, 0, 0, 255, 0]))])])
    res1 = pikepdf.Dictionary(Shading=pikepdf.Dictionary(Sh=shading),
                              ColorSpace=pikepdf.Dictionary(PI=uncoloured),
                              Pattern=pikepdf.Dictionary(P1=pdf.make_indirect(cell)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100], Resources=res1,
        Contents=pdf.make_stream(b"q 0 0 100 50 re W n /Sh sh Q 0.2 g 10 60 20 20 re f "
                                 b"/PI cs 1 /P1 scn 40 60 20 20 re f\n"))))
    pdf.save(os.path.join(folder, "indexed.pdf"))

    pdf = pikepdf.new()
    indexed1 = pdf.make_indirect(pikepdf.Array([N.Indexed, N.DeviceRGB, 15,
                                                pikepdf.String(palette1)]))
    images = {}
    for name, bits, data, mask in (("A", 4, bytes([0x34]), [3, 3]), ("B", 8, bytes([5, 2]), [5, 2]),
                                   ("C", 8, bytes([5, 2]), [1, 2, 3, 4])):
        images[name] = pdf.make_stream(data, Type=N.XObject, Subtype=N.Image, Width=2, Height=1,
                                       BitsPerComponent=bits, ColorSpace=indexed1, Mask=mask)
    content = b"".join(b"q 20 0 0 10 %d 10 cm /%s Do Q\n" % (10 + 30 * i, n.encode())
                       for i, n in enumerate(sorted(images)))
    res = pikepdf.Dictionary(XObject=pikepdf.Dictionary({"/" + k: v for k, v in images.items()}))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100], Resources=res,
        Contents=pdf.make_stream(content))))
    pdf.save(os.path.join(folder, "keys.pdf"))


def shadings(folder):
    pdf = pikepdf.new()

    def add(content, extra=None, box=(0, 0, 100, 100), rotate=None):
        res = pikepdf.Dictionary()
        if extra:
            res.Pattern = extra
        page = pikepdf.Dictionary(Type=N.Page, MediaBox=list(box), Resources=res,
                                  Contents=pdf.make_stream(content))
        if rotate is not None:
            page.Rotate = rotate
        pdf.pages.append(pikepdf.Page(page))

    add(b"0 0 0 1 k 10 10 20 20 re f 50 60 20 20 re f\n")
    add(b"0.5 g 10 10 20 20 re f 1 0 0 rg 40 40 20 20 re f\n")
    shading = pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=N.DeviceRGB, Coords=[0, 0, 100, 0],
        Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 0, 0], C1=[0, 0, 1],
                                    N=1)))
    patterns = pikepdf.Dictionary(P0=pdf.make_indirect(pikepdf.Dictionary(
        Type=N.Pattern, PatternType=2, Shading=shading)))
    add(b"/Pattern cs /P0 scn /Pattern CS /P0 SCN 4 w 10 10 30 30 re B "
        b"0.2 g 60 60 20 20 re f\n", patterns)
    add(b"1 0 0 rg 0 20 100 40 re f\n", box=(0, 0, 100, 200), rotate=90)
    pdf.save(os.path.join(folder, "shading.pdf"))

    pdf = pikepdf.new()
    shading = pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=N.DeviceCMYK, Coords=[10, 50, 70, 50], Extend=[True, True],
        Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 1],
                                    C1=[0, 0, 0, 0], N=1)))
    res = pikepdf.Dictionary(Pattern=pikepdf.Dictionary(P0=pdf.make_indirect(pikepdf.Dictionary(
        Type=N.Pattern, PatternType=2, Shading=shading))))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100], Resources=res,
        Contents=pdf.make_stream(b"/Pattern cs /P0 scn 10 10 20 20 re f 50 60 20 20 re f\n"))))
    pdf.save(os.path.join(folder, "shading-expected.pdf"))


if __name__ == "__main__":
    shadings(sys.argv[1])
    colorants(sys.argv[1])
    colorants_next(sys.argv[1])
    spots(sys.argv[1])
    indexed(sys.argv[1])
