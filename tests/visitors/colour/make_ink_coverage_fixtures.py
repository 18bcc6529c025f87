"""Writes the documents of the ink-coverage tests with pikepdf into the folder. Pages are
100 x 100 points with a TrimBox of 0 0 100 100 unless said otherwise; fills are DeviceCMYK
rectangles on whole points, so that a 72 dpi rendering covers whole pixels.

full.pdf       a 10 x 10 fill of 1 1 1 1 (400 %) at 20 20
dark.pdf       a 40 x 40 fill of 1 0.9 0.9 0 (280 %)
over300.pdf    a 20 x 20 fill of 1 1 1 0.1 (310 %)
at300.pdf      a 20 x 20 fill of 1 1 0.9 0.1 (300 %)
band.pdf       a 400 % band 4 points wide, x 41 to 45, over the whole height
square.pdf     a 400 % square of 40 x 40 at 30 30
cyan.pdf       a 20 x 20 fill of 1 0 0 0 at 10 10 and one of 0.9 0.9 0.9 0.9 at 60 60
gray90.pdf     a 20 x 20 fill of 0.9 0.9 0.9 0.9 only
tint.pdf       a 20 x 20 fill of 0.05 0 0 0 (a 5 % tint) at 40 40
blackcyan.pdf  the whole page 0 0 0 1, with a 20 x 20 patch of 0.03 0 0 1 at 40 40
cyan4.pdf      the whole page 0 0 0 1, with a 20 x 20 patch of 0.04 0 0 1
cyan5.pdf      as cyan4.pdf with 0.05
cyan46.pdf     as cyan4.pdf with 0.046
dot.pdf        a single 1 x 1 point of 0.05 0 0 0 at 50 50 on white paper
spot.pdf       a 20 x 20 fill of Separation Gold at tint 0.1
regions.pdf    page 0: 10 x 10 fills of 1 1 1 1 at 10 10 and 40 10; page 1: the same with a
               10 x 6 fill of 1 1 1 1 at 20 12 joining them
boxes.pdf      MediaBox 0 0 200 200, TrimBox 50 50 150 150, a 400 % fill of 0 0 40 40 (outside
               the trim) and a 20 x 20 fill of 0.5 0 0 0 at 60 60
tints.pdf      four 20 x 20 fills in 0.05 0 0 0, 0 0.05 0 0, 0 0 0.05 0 and 0 0 0 0.05
pages.pdf      three pages: full.pdf's, dark.pdf's and tint.pdf's content
huge.pdf       a page of 14400 x 14400 points, too large to be rendered at 72 dpi
objects.pdf    one object per page for the object coverage checks:
               1 fill 1 1 1 0.1; 2 fill 1 1 0.9 0.1; 3 fill 0.75004 0.75 0.75 0.75;
               4 stroke of gray 0.95; 5 stroke of gray 0.9; 6 fill 0 0 0 0 stroked 1 1 1 1;
               7 a path painted neither way (n) in 1 1 1 1; 8 fills in Separation None and All
               at 1; 9 fill in DeviceN [Gold None] at 1 1; 10 fill in DeviceRGB 1 0 0;
               11 a 4 x 4 DeviceCMYK image over 40 x 40 points, its top-left 2 x 2 pixels
               1 1 1 1, the rest 0; 12 a 4 x 4 DeviceRGB image; 13 a stencil mask painted in
               1 1 1 1; 14 a fill with an axial shading pattern over DeviceCMYK
graypage.pdf   fills of DeviceGray 0.3 and of 0 0 0 0.6, and one of DeviceRGB 0.4 0.4 0.4
colourpage.pdf a fill of 1 0 0 0 over 30 x 100 of the page, the rest black
sepia.pdf      a fill of DeviceRGB 0.44 0.26 0.08 over the left half, the right half gray
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def page(pdf, content, spaces=None, media=(0, 0, 100, 100), trim=None):
    res = pikepdf.Dictionary()
    if spaces:
        res.ColorSpace = pikepdf.Dictionary({"/" + k: v for k, v in spaces.items()})
    d = pikepdf.Dictionary(Type=N.Page, MediaBox=list(media), Resources=res,
                           Contents=pdf.make_stream(content))
    d.TrimBox = list(trim if trim else media)
    return pikepdf.Page(d)


def separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def fill(cmyk, x, y, w, h):
    return b"%s k %d %d %d %d re f\n" % (" ".join("%g" % c for c in cmyk).encode(), x, y, w, h)


def save(folder, name, makers):
    pdf = pikepdf.new()
    for make in makers:
        pdf.pages.append(make(pdf))
    pdf.save(os.path.join(folder, name))


def simple(content, **kw):
    return lambda pdf: page(pdf, content, **kw)


def black_with_patch(cyan):
    return simple(fill((0, 0, 0, 1), 0, 0, 100, 100) + fill((cyan, 0, 0, 1), 40, 40, 20, 20))


def main():
    folder = sys.argv[1]
    full = fill((1, 1, 1, 1), 20, 20, 10, 10)
    dark = fill((1, 0.9, 0.9, 0), 30, 30, 40, 40)
    tint = fill((0.05, 0, 0, 0), 40, 40, 20, 20)
    save(folder, "full.pdf", [simple(full)])
    save(folder, "dark.pdf", [simple(dark)])
    save(folder, "over300.pdf", [simple(fill((1, 1, 1, 0.1), 40, 40, 20, 20))])
    save(folder, "at300.pdf", [simple(fill((1, 1, 0.9, 0.1), 40, 40, 20, 20))])
    save(folder, "band.pdf", [simple(fill((1, 1, 1, 1), 41, 0, 4, 100))])
    save(folder, "square.pdf", [simple(fill((1, 1, 1, 1), 30, 30, 40, 40))])
    save(folder, "cyan.pdf", [simple(fill((1, 0, 0, 0), 10, 10, 20, 20) +
                                     fill((0.9, 0.9, 0.9, 0.9), 60, 60, 20, 20))])
    save(folder, "gray90.pdf", [simple(fill((0.9, 0.9, 0.9, 0.9), 60, 60, 20, 20))])
    save(folder, "tint.pdf", [simple(tint)])
    save(folder, "blackcyan.pdf", [black_with_patch(0.03)])
    save(folder, "cyan4.pdf", [black_with_patch(0.04)])
    save(folder, "cyan5.pdf", [black_with_patch(0.05)])
    save(folder, "cyan46.pdf", [black_with_patch(0.046)])
    save(folder, "dot.pdf", [simple(fill((0.05, 0, 0, 0), 50, 50, 1, 1))])
    save(folder, "spot.pdf", [lambda pdf: page(pdf, b"/Gold cs 0.1 scn 40 40 20 20 re f\n",
                                               {"Gold": separation(pdf, "Gold",
                                                                   [0, 0.3, 1, 0])})])
    two = fill((1, 1, 1, 1), 10, 10, 10, 10) + fill((1, 1, 1, 1), 40, 10, 10, 10)
    save(folder, "regions.pdf", [simple(two), simple(two + fill((1, 1, 1, 1), 20, 12, 20, 6))])
    save(folder, "boxes.pdf", [simple(fill((1, 1, 1, 1), 0, 0, 40, 40) +
                                      fill((0.5, 0, 0, 0), 60, 60, 20, 20),
                                      media=(0, 0, 200, 200), trim=(50, 50, 150, 150))])
    save(folder, "tints.pdf", [simple(fill((0.05, 0, 0, 0), 10, 10, 20, 20) +
                                      fill((0, 0.05, 0, 0), 40, 10, 20, 20) +
                                      fill((0, 0, 0.05, 0), 10, 40, 20, 20) +
                                      fill((0, 0, 0, 0.05), 40, 40, 20, 20))])
    save(folder, "pages.pdf", [simple(full), simple(dark), simple(tint)])
    save(folder, "huge.pdf", [simple(full, media=(0, 0, 14400, 14400))])
    save(folder, "objects.pdf", object_pages())
    save(folder, "graypage.pdf", [simple(b"0.3 g 0 0 50 100 re f 0 0 0 0.6 k 50 0 50 50 re f "
                                         b"0.4 0.4 0.4 rg 50 50 50 50 re f\n")])
    save(folder, "colourpage.pdf", [simple(fill((0, 0, 0, 1), 30, 0, 70, 100) +
                                           fill((1, 0, 0, 0), 0, 0, 30, 100))])
    save(folder, "sepia.pdf", [simple(b"0.44 0.26 0.08 rg 0 0 50 100 re f "
                                      b"0.5 g 50 0 50 100 re f\n")])


def image_page(pdf, stream_dict, data, paint=b""):
    image = pdf.make_stream(data, **stream_dict)
    res = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=image))
    d = pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100], TrimBox=[0, 0, 100, 100],
                           Resources=res,
                           Contents=pdf.make_stream(paint + b"q 40 0 0 40 30 30 cm /Im0 Do Q\n"))
    return pikepdf.Page(d)


def pattern_page(pdf):
    shading = pikepdf.Dictionary(ShadingType=2, ColorSpace=N.DeviceCMYK, Coords=[0, 0, 100, 0],
                                 Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                             C0=[0, 0, 0, 0], C1=[1, 1, 1, 1],
                                                             N=1))
    pattern = pdf.make_indirect(pikepdf.Dictionary(PatternType=2, Shading=shading))
    res = pikepdf.Dictionary(Pattern=pikepdf.Dictionary(P0=pattern))
    d = pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100], TrimBox=[0, 0, 100, 100],
                           Resources=res,
                           Contents=pdf.make_stream(b"/Pattern cs /P0 scn 10 10 80 80 re f\n"))
    return pikepdf.Page(d)


def object_pages():
    rect = b" 20 20 60 60 re "
    cmyk_image = bytes([255, 255, 255, 255] * 2 + [0, 0, 0, 0] * 2) * 2 + bytes(4 * 8)

    def devicen(pdf):
        function = pdf.make_stream(b"{ pop 0 exch 0 0 }", FunctionType=4, Domain=[0, 1, 0, 1],
                                   Range=[0, 1] * 4)
        return pdf.make_indirect(pikepdf.Array([N.DeviceN, [N.Gold, N("/None")], N.DeviceCMYK,
                                                pdf.make_indirect(function)]))

    return [
        simple(b"1 1 1 0.1 k" + rect + b"f\n"),
        simple(b"1 1 0.9 0.1 k" + rect + b"f\n"),
        simple(b"0.75004 0.75 0.75 0.75 k" + rect + b"f\n"),
        simple(b"4 w 0.95 G" + rect + b"S\n"),
        simple(b"4 w 0.9 G" + rect + b"S\n"),
        simple(b"4 w 0 0 0 0 k 1 1 1 1 K" + rect + b"B\n"),
        simple(b"1 1 1 1 k 1 1 1 1 K" + rect + b"n\n"),
        lambda pdf: page(pdf, b"/CN cs 1 scn 10 10 30 30 re f /CA cs 1 scn 50 50 30 30 re f\n",
                         {"CN": separation(pdf, "None", [1, 1, 1, 1]),
                          "CA": separation(pdf, "All", [1, 1, 1, 1])}),
        lambda pdf: page(pdf, b"/DN cs 1 1 scn" + rect + b"f\n", {"DN": devicen(pdf)}),
        simple(b"1 0 0 rg" + rect + b"f\n"),
        lambda pdf: image_page(pdf, dict(Type=N.XObject, Subtype=N.Image, Width=4, Height=4,
                                         ColorSpace=N.DeviceCMYK, BitsPerComponent=8),
                               cmyk_image),
        lambda pdf: image_page(pdf, dict(Type=N.XObject, Subtype=N.Image, Width=4, Height=4,
                                         ColorSpace=N.DeviceRGB, BitsPerComponent=8),
                               bytes([255, 0, 0] * 16)),
        lambda pdf: image_page(pdf, dict(Type=N.XObject, Subtype=N.Image, Width=8, Height=8,
                                         ImageMask=True, BitsPerComponent=1),
                               bytes([0x0F] * 8), b"1 1 1 1 k "),
        pattern_page,
    ]


if __name__ == "__main__":
    main()
