#!/usr/bin/python3
"""Writes one-page PDF files of shadings into the folder given, 120 x 90 points each but one (720
points square): function-based, axial and radial shadings painted by sh under a clip and as
pattern fills, with Extend, /Background
and a /BBox; axial and radial shadings over an Indexed space; a triangle mesh and a
Coons patch; a shading whose function is malformed (bad.pdf); some of them again under blend
mode Multiply. pages.txt names the pages to
compare with other renderers and whether MuPDF and poppler serve as references (1) or not (0):
MuPDF paints /Background for sh, poppler samples function-based shadings more coarsely. MuPDF
reads the result of an Indexed shading's function as a fraction of the highest index: for those
pages (MuPDF flag 2) it draws a twin, NAME-mupdf.pdf, whose function gives the same entries as
fractions."""
import struct
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
names = []


def page(name, content, shadings=None, patterns=None, mupdf=1, poppler=1, twin=None,
         listed=True, gstates=None, xobjects=None, size=(120, 90)):
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=size)
    resources = Dictionary()
    if gstates:
        resources.ExtGState = Dictionary({"/" + k: v(pdf) if callable(v) else v
                                          for k, v in gstates.items()})
    if shadings:
        resources.Shading = Dictionary({"/" + k: v(pdf) for k, v in shadings.items()})
    if patterns:
        resources.Pattern = Dictionary({"/" + k: v(pdf) for k, v in patterns.items()})
    if xobjects:
        resources.XObject = Dictionary({"/" + k: v(pdf) for k, v in xobjects.items()})
    pg.obj.Resources = resources
    pg.obj.Contents = Stream(pdf, content.encode("latin-1"))
    pdf.save(folder + "/" + name + ".pdf")
    if twin:
        page(name + "-mupdf", content, twin, listed=False)
    if listed:
        names.append("%s %d %d" % (name, mupdf, poppler))


def ramp(c0, c1, n=1):
    return Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=n)


def axial(extend, background=None, bbox=None, space=Name.DeviceRGB, function=None):
    def make(pdf):
        d = Dictionary(ShadingType=2, ColorSpace=space, Coords=[30, 20, 90, 70],
                       Function=function or ramp([1, 0, 0], [0, 0, 1]), Extend=extend)
        if background is not None:
            d.Background = background
        if bbox is not None:
            d.BBox = bbox
        return d
    return make


def radial(pdf):
    return Dictionary(ShadingType=3, ColorSpace=Name.DeviceRGB, Coords=[50, 40, 5, 60, 45, 40],
                      Function=ramp([1, 1, 0], [0, 0.5, 0]), Extend=[True, True])


def function_based(pdf):
    program = b"{ 2 copy mul 3 1 roll exch 1 exch sub }"
    fn = Stream(pdf, program)
    fn.FunctionType = 4
    fn.Domain = [0, 1, 0, 1]
    fn.Range = [0, 1, 0, 1, 0, 1]
    return Dictionary(ShadingType=1, ColorSpace=Name.DeviceRGB, Domain=[0, 1, 0, 1],
                      Matrix=[100, 0, 0, 70, 10, 10], Function=fn)


def smooth_palette():
    # 256 entries from red over yellow to blue, so that a renderer rounding the index and one
    # truncating it differ by one entry, a level or two.
    out = b""
    for i in range(256):
        t = i / 255
        if t < 0.5:
            rgb = (255, int(round(510 * t)), 0)
        else:
            u = (t - 0.5) * 2
            rgb = (int(round(255 * (1 - u))), int(round(255 * (1 - u))), int(round(255 * u)))
        out += bytes(rgb)
    return Array([Name.Indexed, Name.DeviceRGB, 255, pikepdf.String(out)])


def indexed_axial(scale):
    def make(pdf):
        fn = Dictionary(FunctionType=2, Domain=[0, 1], C0=[0], C1=[255 * scale], N=1)
        return Dictionary(ShadingType=2, ColorSpace=smooth_palette(), Coords=[10, 0, 110, 0],
                          Function=fn, Extend=[True, True])
    return make


def indexed_radial(scale):
    def make(pdf):
        fn = Dictionary(FunctionType=2, Domain=[0, 1], C0=[255 * scale], C1=[0], N=2)
        return Dictionary(ShadingType=3, ColorSpace=smooth_palette(),
                          Coords=[60, 45, 0, 60, 45, 50], Function=fn, Extend=[True, False])
    return make


def rgb_mesh(pdf, shading_type, data, decode=(0, 120, 0, 90, 0, 1, 0, 1, 0, 1)):
    # A mesh shading over the page in DeviceRGB of 16-bit coordinates, 8-bit colours and flags.
    s = Stream(pdf, data)
    s.ShadingType = shading_type
    s.ColorSpace = Name.DeviceRGB
    s.BitsPerCoordinate = 16
    s.BitsPerComponent = 8
    s.BitsPerFlag = 8
    s.Decode = list(decode)
    return s


def triangles(pdf):
    data = b""
    for flag, x, y, r, g, b in [(0, 10, 10, 255, 0, 0), (0, 110, 20, 0, 255, 0),
                                (0, 60, 85, 0, 0, 255), (1, 10, 80, 255, 255, 0)]:
        data += struct.pack(">BHHBBB", flag, int(x / 120 * 65535), int(y / 90 * 65535), r, g, b)
    return rgb_mesh(pdf, 4, data)


def triangles_apart(pdf):
    # Two wide triangles three points apart, one above the other, and a needle less than a point
    # wide beside them: in each row the needle's pixel stands alone after a gap.
    corners = [((10, 51), (110, 51), (60, 82)), ((10, 48), (110, 48), (60, 18)),
               ((114, 8), (114.8, 8), (114.4, 86))]
    colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]
    data = b""
    for triangle in corners:
        for k, (x, y) in enumerate(triangle):
            r, g, b = colours[k]
            data += struct.pack(">BHHBBB", 0, int(x / 120 * 65535), int(y / 90 * 65535), r, g, b)
    return rgb_mesh(pdf, 4, data)


def coons(pdf):
    pts = [(10, 10), (10, 40), (10, 60), (10, 80), (40, 85), (80, 75), (110, 80), (105, 55),
           (115, 30), (110, 10), (80, 20), (40, 5)]
    data = struct.pack(">B", 0)
    for x, y in pts:
        data += struct.pack(">HH", int(x / 120 * 65535), int(y / 90 * 65535))
    for c in [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]:
        data += bytes(c)
    return rgb_mesh(pdf, 6, data)


def pattern_of(shading, matrix=None):
    def make(pdf):
        p = Dictionary(PatternType=2, Shading=shading(pdf))
        if matrix:
            p.Matrix = matrix
        return p
    return make


def bad(pdf):
    fn = Stream(pdf, b"{ 1 add")  # a program that never closes
    fn.FunctionType = 4
    fn.Domain = [0, 1]
    fn.Range = [0, 1, 0, 1, 0, 1]
    return Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[0, 0, 120, 0],
                      Function=fn)


def sampled(pdf, size, outputs, values, domain=(0, 1, 0, 1)):
    fn = Stream(pdf, bytes(values))
    fn.FunctionType = 0
    fn.Domain = list(domain)
    fn.Range = [0, 1] * outputs
    fn.Size = list(size)
    fn.BitsPerSample = 8
    return fn


def postscript(pdf, program, outputs):
    fn = Stream(pdf, program)
    fn.FunctionType = 4
    fn.Domain = [-2, 2, -2, 2]
    fn.Range = [0, 1] * outputs
    return fn


def function_shading(space, function, domain, matrix, background=None, bbox=None):
    def make(pdf):
        d = Dictionary(ShadingType=1, ColorSpace=space, Domain=domain, Matrix=matrix,
                       Function=function(pdf))
        if background is not None:
            d.Background = background
        if bbox is not None:
            d.BBox = bbox
        return d
    return make


clip = "q 5 5 110 80 re W n /S sh Q"
page("axialNoExtend", clip, {"S": axial([False, False])})
page("axialExtend", clip, {"S": axial([True, True])})
page("radial", "q 10 5 100 80 re W n /S sh Q", {"S": radial})
page("functionBased", "/S sh", {"S": function_based}, poppler=0)
page("triangles", "/S sh", {"S": triangles})
page("coons", "/S sh", {"S": coons})
# Not in pages.txt (the row inner pixel test names it): triangles apart and a needle whose pixels
# stand alone in their rows.
page("trianglesApart", "/S sh", {"S": triangles_apart}, listed=False)
# Shadings over an Indexed space: the function gives a palette index, looked up after it.
page("indexedAxial", clip, {"S": indexed_axial(1)}, mupdf=2, twin={"S": indexed_axial(1 / 255)})
page("indexedRadial", "/S sh", {"S": indexed_radial(1)}, mupdf=2,
     twin={"S": indexed_radial(1 / 255)})
# A pattern fill with Background outside the unextended axis: the rest of the rectangle is gray.
page("patternBackground", "/Pattern cs /P scn 10 10 100 70 re f",
     patterns={"P": pattern_of(axial([False, False], background=[0.5, 0.5, 0.5]))})
# sh of the same shading paints no Background.
page("shBackground", clip, {"S": axial([False, False], background=[0.5, 0.5, 0.5])}, mupdf=0)
# A box narrower than the fill, with a pattern matrix: the box clips the Background too.
page("patternBBox", "/Pattern cs /P scn 5 5 110 80 re f",
     patterns={"P": pattern_of(axial([True, True], background=[0.2, 0.8, 0.2],
                                     bbox=[20, 10, 70, 50]), [1, 0, 0, 1, 10, 5])})
page("bad", "/S sh", {"S": bad}, listed=False)
# DeviceCMYK shadings (not in pages.txt: the test names them): an axial ramp from cyan to
# magenta and black, and a radial one from yellow to cyan.
page("axialCMYK", clip,
     {"S": axial([True, True], space=Name.DeviceCMYK,
                 function=ramp([1, 0, 0, 0], [0, 0.8, 0, 0.4]))}, listed=False)
page("radialCMYK", "/S sh",
     {"S": lambda pdf: Dictionary(ShadingType=3, ColorSpace=Name.DeviceCMYK,
                                  Coords=[50, 40, 5, 60, 45, 40],
                                  Function=ramp([0, 0, 1, 0], [1, 0, 0, 0.2]),
                                  Extend=[True, True])}, listed=False)
# Axial shadings in Lab and in a Separation whose tint transform onto CMYK bends (not in pages.txt:
# the test names them).
page("axialLab", clip,
     {"S": axial([True, True],
                 space=Array([Name.Lab, Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                   Range=[-100, 100, -100, 100])]),
                 function=ramp([20, 60, -40], [90, -50, 70]))}, listed=False)
page("axialSeparation", clip,
     {"S": axial([True, False],
                 space=Array([Name.Separation, Name("/Orange"), Name.DeviceCMYK,
                              Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                         C1=[0, 0.6, 1, 0.1], N=2.2)]),
                 function=ramp([0.05], [1]))}, listed=False)
# Axial shadings whose parameter is or is not the same down the rows (not in pages.txt: the test
# names them): an axis along the rows in RGB and in CMYK, the same axis as a pattern turned a
# quarter and sheared, and an axis along the columns.


def along_rows(coords, space=Name.DeviceRGB, function=None):
    return lambda pdf: Dictionary(ShadingType=2, ColorSpace=space, Coords=coords,
                                  Function=function or ramp([0.9, 0.1, 0], [0, 0.3, 1], 2),
                                  Extend=[True, True])


page("axialAlongRows", clip, {"S": along_rows([15, 45, 105, 45])}, listed=False)
page("axialAlongRowsCMYK", clip,
     {"S": along_rows([15, 45, 105, 45], Name.DeviceCMYK, ramp([1, 0, 0.2, 0], [0, 0.8, 0, 0.3]))},
     listed=False)
page("axialAlongRowsTurned", "/Pattern cs /P scn 5 5 110 80 re f",
     patterns={"P": pattern_of(along_rows([0, 0, 80, 0]), [0, 1, -1, 0, 100, 5])}, listed=False)
page("axialAlongRowsSheared", "/Pattern cs /P scn 5 5 110 80 re f",
     patterns={"P": pattern_of(along_rows([0, 0, 80, 0]), [1, 0, 0.6, 1, 5, 5])}, listed=False)
page("axialAlongColumns", clip, {"S": along_rows([60, 8, 60, 82])}, listed=False)
def disc(pdf):
    return Dictionary(ShadingType=3, ColorSpace=Name.DeviceRGB, Coords=[55, 45, 0, 55, 45, 38],
                      Function=ramp([1, 1, 0], [0, 0.5, 0.8]), Extend=[False, False])


def group_form(content, knockout, isolated):
    def make(pdf):
        return Stream(pdf, content.encode("latin-1"), Type=Name.XObject, Subtype=Name.Form,
                      BBox=[0, 0, 120, 90],
                      Group=Dictionary(S=Name.Transparency, K=knockout, I=isolated),
                      Resources=Dictionary(Shading=Dictionary(S=disc(pdf))))
    return make


def luminosity_mask(pdf):
    mask = Stream(pdf, b"0.4 g 0 0 60 90 re f 1 g 60 0 60 90 re f", Type=Name.XObject,
                  Subtype=Name.Form, BBox=[0, 0, 120, 90],
                  Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
    return Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity, G=mask))


# The disc painted where the compositor does not copy its opaque runs (not in pages.txt: the
# test names them): over a fill inside a knockout group and inside a non-isolated one, each over
# a fill of the page, under an opacity below 1 and under a soft mask.
in_group = "0.9 0.2 0.2 rg 50 20 60 50 re f q 5 5 110 80 re W n /S sh Q"
page("discKnockoutGroup", "0.2 0.6 0.9 rg 10 10 60 60 re f /G Do",
     listed=False, xobjects={"G": group_form(in_group, True, True)})
page("discNonIsolatedGroup", "0.2 0.6 0.9 rg 10 10 60 60 re f /G Do",
     listed=False, xobjects={"G": group_form(in_group, False, False)})
page("discUnderOpacity", "0.2 0.6 0.9 rg 10 10 60 60 re f /A gs q 5 5 110 80 re W n /S sh Q",
     {"S": disc}, listed=False,
     gstates={"A": lambda pdf: Dictionary(Type=Name.ExtGState, ca=0.6)})
page("discUnderSoftMask", "0.2 0.6 0.9 rg 10 10 60 60 re f /M gs q 5 5 110 80 re W n /S sh Q",
     {"S": disc}, listed=False, gstates={"M": luminosity_mask})

# A radial shading over what was painted before it (not in pages.txt: the test names it): its
# disc, whose rows' spans hold partial coverage at both ends around wholly covered pixels, over an
# enlarged image whose rows repeat left of it in the upper rows, a gray fill across its right side
# in the lower rows and another beside it on the right in the middle rows, under a clip with a
# sliver of partial coverage.
page("radialOverPaint",
     "q 4 0 0 30 0 50 cm /Im Do Q 0.5 g 80 8 40 22 re f 100 40 20 15 re f "
     "q 5 5 110 80 re 40.3 5 0.4 80 re W* n /S sh Q",
     {"S": lambda pdf: Dictionary(ShadingType=3, ColorSpace=Name.DeviceRGB,
                                  Coords=[55, 45, 0, 55, 45, 38],
                                  Function=ramp([1, 1, 0], [0, 0.5, 0.8]),
                                  Extend=[False, False])},
     listed=False,
     xobjects={"Im": lambda pdf: Stream(pdf, bytes([200, 30, 30, 30, 200, 30,
                                                    30, 30, 200, 200, 200, 30]),
                                        Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
                                        ColorSpace=Name.DeviceRGB, BitsPerComponent=8)})
# Function-based shadings whose colours are converted into the page's (not in pages.txt: the
# test names them): a sampled CMYK table over the domain; one of 3 x 4 samples over a domain of
# its own, turned and sheared; a PostScript gray; four exponential functions of the first input,
# one per component; a stitching function; a pattern fill with Background and a box; a
# Separation tint; an RGB one, copied as it is.
page("fbSampledCMYK", clip,
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: sampled(pdf, (2, 2), 4, [230, 20, 0, 0, 0, 200, 40, 10,
                                                                 10, 0, 220, 30, 60, 70, 20, 0]),
                            [0, 1, 0, 1], [100, 0, 0, 70, 10, 10])}, listed=False)
# The same over a domain whose left and right sides cut their pixels by different amounts.
page("fbSampledCMYKUneven", clip,
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: sampled(pdf, (2, 2), 4, [230, 20, 0, 0, 0, 200, 40, 10,
                                                                 10, 0, 220, 30, 60, 70, 20, 0]),
                            [0, 1, 0, 1], [100.3, 0, 0, 70, 10, 10])}, listed=False)
# The same under overprint (nonzero mode) over a fill, clipped by a slanted path.
uneven = function_shading(Name.DeviceCMYK,
                          lambda pdf: sampled(pdf, (2, 2), 4, [230, 20, 0, 0, 0, 200, 40, 10,
                                                               10, 0, 220, 30, 60, 70, 20, 0]),
                          [0, 1, 0, 1], [100.3, 0, 0, 70, 10, 10])
slanted = "60 45 m 115 10 l 110 85 l 8 70 l h W n"
page("fbUnevenOverprint", "0.2 0.5 0 0.1 k 0 0 120 90 re f q /O gs " + slanted + " /S sh Q",
     {"S": uneven}, listed=False,
     gstates={"O": Dictionary(Type=Name.ExtGState, OP=True, op=True, OPM=1)})

# The same under blend mode Screen at full opacity, onto the page's initial pixels.
page("fbUnevenScreen", "q /B gs " + slanted + " /S sh Q", {"S": uneven}, listed=False,
     gstates={"B": Dictionary(Type=Name.ExtGState, BM=Name.Screen)})
# An exponential CMYK function of the first input without a Range whose cyan passes 1 past the
# middle of the domain: the cells there take their colours' own conversion, clipped by a slanted
# path whose sides cut pixels.
page("fbExponentialPastOne", "q " + slanted + " /S sh Q",
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: Dictionary(FunctionType=2, Domain=[0, 1],
                                                   C0=[0.1, 0.6, 0, 0], C1=[1.8, 0.1, 0.5, 0.2],
                                                   N=1),
                            [0, 1, 0, 1], [100.3, 0, 0, 70, 10, 10])}, listed=False)

# A sampled Lab table of 3 x 2 samples whose values lie within 0 ... 1 over the left half of the
# domain and leave it on the right (L rising to 78): the rows' spans run from table cells that
# serve into cells that take their colours' own conversion, clipped by a slanted path.
def lab_dark_to_light(pdf):
    fn = Stream(pdf, bytes([0, 128, 128, 1, 128, 128, 200, 128, 128,
                            1, 128, 128, 0, 128, 128, 230, 128, 128]))
    fn.FunctionType = 0
    fn.Domain = [0, 1, 0, 1]
    fn.Range = [0, 100, -100, 100, -100, 100]
    fn.Size = [3, 2]
    fn.BitsPerSample = 8
    return fn


page("fbSampledLabDarkToLight", "q " + slanted + " /S sh Q",
     {"S": function_shading(Array([Name.Lab, Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                         Range=[-100, 100, -100, 100])]),
                            lab_dark_to_light, [0, 1, 0, 1], [100.3, 0, 0, 70, 10, 10])},
     listed=False)

# A fill under a luminosity soft mask whose gray group paints a sampled gray table over the domain
# and the CMYK one, each clipped by a slanted path.
def function_based_mask(pdf):
    mask = Stream(pdf, b"q 60 45 m 115 10 l 110 85 l 8 70 l h W n /S sh Q "
                       b"q 0 0 m 60 0 l 30 50 l h W n /C sh Q")
    mask.Type = Name.XObject
    mask.Subtype = Name.Form
    mask.BBox = [0, 0, 120, 90]
    mask.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask.Resources = Dictionary(Shading=Dictionary(
        S=function_shading(Name.DeviceGray,
                           lambda pdf: sampled(pdf, (3, 2), 1, [20, 240, 90, 200, 30, 250]),
                           [0, 1, 0, 1], [100.3, 0, 0, 70, 10, 10])(pdf),
        C=uneven(pdf)))
    return Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity, G=mask))


page("fbGrayMask", "/M gs 0.9 0.2 0.1 rg 0 0 120 90 re f", listed=False,
     gstates={"M": function_based_mask})

# The sampled CMYK table over what was painted before it: an enlarged image across the left of
# the upper rows, a gray fill across the right of the lower rows and another in the middle of the
# middle rows, clipped by a slanted path.
page("fbSampledOverPaint",
     "q 4 0 0 30 0 50 cm /Im Do Q 0.5 g 80 8 40 22 re f 50 38 20 12 re f q " + slanted +
     " /S sh Q", {"S": uneven}, listed=False,
     xobjects={"Im": lambda pdf: Stream(pdf, bytes([200, 30, 30, 30, 200, 30,
                                                    30, 30, 200, 200, 200, 30]),
                                        Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
                                        ColorSpace=Name.DeviceRGB, BitsPerComponent=8)})

# The sampled CMYK table painted opaque over a fill inside a knockout group and inside a
# non-isolated one, each over a fill of the page, clipped by a slanted path.
def uneven_in_group(knockout, isolated):
    def make(pdf):
        return Stream(pdf, ("0.9 0.2 0.2 rg 50 20 60 50 re f q " + slanted + " /S sh Q")
                      .encode("latin-1"), Type=Name.XObject, Subtype=Name.Form,
                      BBox=[0, 0, 120, 90],
                      Group=Dictionary(S=Name.Transparency, K=knockout, I=isolated),
                      Resources=Dictionary(Shading=Dictionary(S=uneven(pdf))))
    return make


page("fbKnockoutGroup", "0.2 0.6 0.9 rg 10 10 60 60 re f /G Do", listed=False,
     xobjects={"G": uneven_in_group(True, True)})
page("fbNonIsolatedGroup", "0.2 0.6 0.9 rg 10 10 60 60 re f /G Do", listed=False,
     xobjects={"G": uneven_in_group(False, False)})


# The same twice in a knockout group over a fill: once under Multiply at opacity 0.6, once
# under a luminosity soft mask, clipped by a slanted path.
def uneven_group(pdf):
    mask = Stream(pdf, b"/S sh")
    mask.Type = Name.XObject
    mask.Subtype = Name.Form
    mask.BBox = [0, 0, 120, 90]
    mask.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask.Resources = Dictionary(Shading=Dictionary(
        S=Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=[0, 0, 120, 0],
                     Function=ramp([0.2], [1]), Extend=[True, True])))
    form = Stream(pdf, ("q /T gs " + slanted + " /S sh Q q /M gs 20 10 70 60 re W n /S sh Q")
                  .encode("latin-1"))
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = [0, 0, 120, 90]
    form.Group = Dictionary(S=Name.Transparency, K=True)
    form.Resources = Dictionary(
        Shading=Dictionary(S=uneven(pdf)),
        ExtGState=Dictionary(
            T=Dictionary(Type=Name.ExtGState, BM=Name.Multiply, ca=0.6, CA=0.6),
            M=Dictionary(Type=Name.ExtGState,
                         SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=mask))))
    return form


page("fbUnevenGroup", "0.2 0.5 0 0.1 k 0 0 120 90 re f /G Do", listed=False,
     xobjects={"G": uneven_group})
# An unextended CMYK axis under overprint (nonzero mode) over a fill, clipped by a slanted path,
# and a radial shading twice in a knockout group over a fill: under Multiply at opacity 0.6 and
# under a luminosity soft mask.
page("axialUnevenOverprint", "0.2 0.5 0 0.1 k 0 0 120 90 re f q /O gs " + slanted + " /S sh Q",
     {"S": axial([False, False], space=Name.DeviceCMYK,
                 function=ramp([1, 0, 0, 0], [0, 0.8, 0, 0.4]))}, listed=False,
     gstates={"O": Dictionary(Type=Name.ExtGState, OP=True, op=True, OPM=1)})


def radial_group(pdf):
    mask = Stream(pdf, b"/S sh")
    mask.Type = Name.XObject
    mask.Subtype = Name.Form
    mask.BBox = [0, 0, 120, 90]
    mask.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask.Resources = Dictionary(Shading=Dictionary(
        S=Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=[0, 0, 120, 0],
                     Function=ramp([0.2], [1]), Extend=[True, True])))
    form = Stream(pdf, ("q /T gs " + slanted + " /S sh Q q /M gs 20 10 70 60 re W n /S sh Q")
                  .encode("latin-1"))
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = [0, 0, 120, 90]
    form.Group = Dictionary(S=Name.Transparency, K=True)
    form.Resources = Dictionary(
        Shading=Dictionary(S=radial(pdf)),
        ExtGState=Dictionary(
            T=Dictionary(Type=Name.ExtGState, BM=Name.Multiply, ca=0.6, CA=0.6),
            M=Dictionary(Type=Name.ExtGState,
                         SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=mask))))
    return form


page("radialGroup", "0.2 0.5 0 0.1 k 0 0 120 90 re f /G Do", listed=False,
     xobjects={"G": radial_group})
# An axis extended before its start only: the rows' long runs of the start's parameter lie in
# spans of covers that end at the unextended end, cut by the pieces of the covers; once more
# under Multiply at opacity 0.6 over a fill, where a pixel painted twice shows.
page("axialOneEnd", clip, {"S": axial([True, False])}, listed=False)
page("axialOneEndMultiply", "0.9 0.6 0.3 rg 0 0 120 90 re f q /T gs 5.3 5.3 110 80 re W n /S sh Q",
     {"S": axial([True, False])}, listed=False,
     gstates={"T": Dictionary(Type=Name.ExtGState, BM=Name.Multiply, ca=0.6, CA=0.6)})
# An axis extended past its end only: the rows' long runs of the end's parameter reach the
# clip's partly covered right side within one span of covers, so that the wholly covered piece
# before that side cuts its last run; once more under Multiply at opacity 0.6 over a fill.
page("axialPastEnd", clip, {"S": axial([False, True])}, listed=False)
page("axialPastEndMultiply",
     "0.9 0.6 0.3 rg 0 0 120 90 re f q /T gs 5.3 5.3 110 80 re W n /S sh Q",
     {"S": axial([False, True])}, listed=False,
     gstates={"T": Dictionary(Type=Name.ExtGState, BM=Name.Multiply, ca=0.6, CA=0.6)})
page("fbSampledTurned", "/S sh",
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: sampled(pdf, (3, 4), 4, [(i * 37 + k * 61) % 200 + 20
                                                                 for i in range(12)
                                                                 for k in range(4)],
                                                (-1, 1, 0, 2)),
                            [-1, 1, 0, 2], [43.3, 25, -20, 45, 60, 20])}, listed=False)
page("fbPostScriptGray", clip,
     {"S": function_shading(Name.DeviceGray,
                            lambda pdf: postscript(pdf, b"{ mul abs sqrt 0.9 mul 0.05 add }", 1),
                            [-1, 1, -1, 1], [50, 10, -12, 40, 60, 45])}, listed=False)


def exponentials(pdf):
    return [Dictionary(FunctionType=2, Domain=[-2, 2], C0=[c0], C1=[c1], N=n)
            for c0, c1, n in [(0.1, 0.9, 1), (0.8, 0.1, 2), (0.2, 0.6, 0.5), (0, 0.3, 1)]]


page("fbExponentialCMYK", clip,
     {"S": function_shading(Name.DeviceCMYK, exponentials, [0, 1, 0, 1],
                            [100, 0, 30, 70, 5, 10])}, listed=False)
page("fbStitchingCMYK", clip,
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: Dictionary(
                                FunctionType=3, Domain=[0, 1], Bounds=[0.4], Encode=[0, 1, 0, 1],
                                Functions=[ramp([0.9, 0.1, 0, 0], [0.2, 0.7, 0.1, 0]),
                                           ramp([0.2, 0.7, 0.1, 0], [0, 0.1, 0.9, 0.2], 2)]),
                            [0, 1, 0, 1], [100, 0, 0, 70, 10, 10])}, listed=False)
page("fbPatternBackground", "/Pattern cs /P scn 5 5 110 80 re f",
     patterns={"P": pattern_of(function_shading(
         Name.DeviceCMYK, lambda pdf: sampled(pdf, (2, 2), 4, [230, 20, 0, 0, 0, 200, 40, 10,
                                                              10, 0, 220, 30, 60, 70, 20, 0]),
         [0, 1, 0, 1], [60, 0, 0, 40, 20, 15], background=[0, 0.5, 0.5, 0],
         bbox=[10, 5, 90, 60]), [1, 0, 0, 1, 5, 5])}, listed=False)
page("fbSeparation", clip,
     {"S": function_shading(
         Array([Name.Separation, Name("/Orange"), Name.DeviceCMYK,
                Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 0.5, 1, 0],
                           N=1)]),
         lambda pdf: postscript(pdf, b"{ add 0.5 mul abs }", 1), [0, 1, 0, 1],
         [100, 0, 0, 70, 10, 10])}, listed=False)
# A Separation tint from a sampled function, its exponential tint transform onto CMYK.
page("fbSeparationSampled", clip,
     {"S": function_shading(
         Array([Name.Separation, Name("/Orange"), Name.DeviceCMYK,
                Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 0.5, 1, 0],
                           N=1)]),
         lambda pdf: sampled(pdf, (2, 2), 1, [20, 230, 120, 250]), [0, 1, 0, 1],
         [100, 0, 0, 70, 10, 10])}, listed=False)
# A Separation tint jumping from 0 to 1 within one sample interval, its exponential tint
# transform clamping the tints to 0.2 ... 0.3.
page("fbSeparationNarrowTint", clip,
     {"S": function_shading(
         Array([Name.Separation, Name("/Orange"), Name.DeviceCMYK,
                Dictionary(FunctionType=2, Domain=[0.2, 0.3], C0=[0, 0, 0, 0],
                           C1=[0, 0.5, 1, 0], N=1)]),
         lambda pdf: sampled(pdf, (32, 2), 1, ([0] * 16 + [255] * 16) * 2), [0, 1, 0, 1],
         [100, 0, 0, 70, 10, 10])}, listed=False)
# A Separation tint from a sampled function rising and falling steeply along both axes (a few
# device levels a third of a pixel), its exponential tint transform bending onto CMYK: a cell
# read a little off its place shows.
page("fbSeparationSteep", clip,
     {"S": function_shading(
         Array([Name.Separation, Name("/Orange"), Name.DeviceCMYK,
                Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0.1, 0, 0], C1=[0, 0.6, 1, 0],
                           N=2)]),
         lambda pdf: sampled(pdf, (12, 9), 1, [(i + k) % 2 * 235 + 10
                                               for k in range(9) for i in range(12)]),
         [0, 1, 0, 1], [100, 0, 0, 70, 10, 10])}, listed=False)
page("fbSampledRGB", clip,
     {"S": function_shading(Name.DeviceRGB,
                            lambda pdf: sampled(pdf, (2, 2), 3, [230, 20, 0, 0, 200, 40,
                                                                 10, 0, 220, 60, 70, 20]),
                            [0, 1, 0, 1], [100, 0, 0, 70, 10, 10])}, listed=False)
# Function-based shadings with detail finer than a table over the domain would hold: a
# PostScript function with a stripe 1 point wide, and a sampled table of 41 x 2 samples
# alternating over a tenth of the shading's domain (clamped beyond it).
page("fbStripePostScript", clip,
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: postscript(
                                pdf, b"{ pop dup 0.525 ge exch 0.535 lt and { 1 } { 0.2 } ifelse"
                                     b" 0.1 0 0 }", 4),
                            [0, 1, 0, 1], [100, 0, 0, 70, 10, 10])}, listed=False)
page("fbSampledNarrowDomain", clip,
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: sampled(pdf, (41, 2), 4,
                                                [[0, 255, 0, 0, 255][i % 5] if k == 0 else 40
                                                 for j in range(2) for i in range(41)
                                                 for k in range(4)],
                                                (0, 0.1, 0, 1)),
                            [0, 1, 0, 1], [100, 0, 0, 70, 10, 10])}, listed=False)
# A sampled function whose Encode spans far more than its samples: the three samples (a peak of
# black) fill a 40th of the domain, between what a table built for three samples would read.
def wide_encode(pdf):
    fn = sampled(pdf, (3, 2), 4, [[0, 255, 0][i] if k == 3 else 40 * k
                                  for j in range(2) for i in range(3) for k in range(4)])
    fn.Encode = [-9, 31, 0, 1]
    return fn


page("fbSampledWideEncode", clip,
     {"S": function_shading(Name.DeviceCMYK, wide_encode, [0, 1, 0, 1],
                            [100, 0, 0, 70, 10, 10])}, listed=False)
# A sampled function whose Decode reaches past its Range: the Range clips a steep ramp of
# black inside one sample interval, straight at its ends and its middle.
def decode_past_range(pdf):
    fn = sampled(pdf, (2, 2), 4, [[0, 255][i] if k == 3 else 40
                                  for j in range(2) for i in range(2) for k in range(4)])
    fn.Range = [0, 1, 0, 1, 0, 1, 0, 0.4]
    fn.Decode = [0, 1, 0, 1, 0, 1, 0.4 * -3.7857142857142856, 0.4 * 16.214285714285715]
    return fn


page("fbSampledDecodePastRange", clip,
     {"S": function_shading(Name.DeviceCMYK, decode_past_range, [0, 1, 0, 1],
                            [100, 0, 0, 70, 10, 10])}, listed=False)
# An axial shading over 601 samples whose red the Decode takes past its Range, from one sample
# to the next far below and far above it: the Range clips each interval into a step at its
# middle, which lies on the line between the interval's ends. A long axis spreads the intervals
# over several pixels each (not in pages.txt: the test names it).
def axial_decode_past_range(pdf):
    fn = sampled(pdf, (601,), 3, [[0, 255][i % 2] if k == 0 else 60 + 60 * k
                                  for i in range(601) for k in range(3)], domain=(0, 1))
    fn.Decode = [-10, 11, 0, 1, 0, 1]
    return fn


page("axialSampledDecodePastRange", clip,
     {"S": lambda pdf: Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB,
                                  Coords=[-1000, 20, 1100, 70],
                                  Function=axial_decode_past_range(pdf),
                                  Extend=[False, False])}, listed=False)
# Mesh shadings of one function of one input (not in pages.txt: the test names them), the
# vertices carrying the function's parameter. Coordinates and parameters are 16 bits over
# Decode (0 ... 120, 0 ... 90 and the parameter interval given).
def mesh_values(x, y, t, t0, t1):
    return struct.pack(">HHH", round(x / 120 * 65535), round(y / 90 * 65535),
                       round((t - t0) / (t1 - t0) * 65535))


def mesh_shading(kind, space, function, data, t0=0, t1=1, background=None, bbox=None,
                 per_row=None):
    def make(pdf):
        s = Stream(pdf, data)
        s.ShadingType = kind
        s.ColorSpace = space
        s.BitsPerCoordinate = 16
        s.BitsPerComponent = 16
        if kind == 5:
            s.VerticesPerRow = per_row
        else:
            s.BitsPerFlag = 8
        s.Decode = [0, 120, 0, 90, t0, t1]
        s.Function = function(pdf)
        if background is not None:
            s.Background = background
        if bbox is not None:
            s.BBox = bbox
        return s
    return make


def free_form(vertices, t0=0, t1=1):
    return b"".join(struct.pack(">B", f) + mesh_values(x, y, t, t0, t1)
                    for f, x, y, t in vertices)


# Free-form triangles: a fan of shared edges continued by flags 1 and 2, a sliver a tenth of a
# point high, a triangle whose vertices lie on a line and one of two equal vertices.
fan = [(0, 5, 5, 0), (0, 60, 10, 0.3), (0, 30, 45, 0.9), (1, 70, 50, 0.1), (2, 110, 20, 1),
       (1, 100, 80, 0.6), (2, 40, 85, 0.2), (0, 5, 60, 0), (0, 115, 60.1, 1), (0, 60, 60, 0.5),
       (0, 10, 70, 0.2), (0, 60, 72, 0.7), (0, 110, 74, 0.9), (0, 20, 3, 1), (0, 20, 3, 1),
       (0, 100, 8, 0)]
# A lattice of 4 x 3 vertices over a domain of its own.
lattice = b"".join(mesh_values(10 + 33 * i + 4 * j, 8 + 35 * j + 3 * i, 2 + (i * 3 + j * 5) % 7,
                               2, 8) for j in range(3) for i in range(4))


def patch_points(x0, y0, w, h):
    """The twelve boundary points of a Coons patch over a rectangle, in the order of a patch of
    flag 0."""
    return ([(x0, y0 + h * k / 3) for k in range(4)] +
            [(x0 + w * k / 3, y0 + h) for k in range(1, 4)] +
            [(x0 + w, y0 + h - h * k / 3) for k in range(1, 4)] +
            [(x0 + w - w * k / 3, y0) for k in range(1, 3)])


def patches(kind, records, t0=0, t1=1):
    """Patch records (flag, points, parameters): the points and parameters a record of that
    flag carries, the interior points of a tensor patch after the boundary ones."""
    data = b""
    for flag, points, ts in records:
        data += struct.pack(">B", flag)
        for x, y in points:
            data += struct.pack(">HH", round(x / 120 * 65535), round(y / 90 * 65535))
        for t in ts:
            data += struct.pack(">H", round((t - t0) / (t1 - t0) * 65535))
    return data


def interior(x0, y0, w, h, bend=0):
    return [(x0 + w / 3 + bend, y0 + h / 3), (x0 + w / 3, y0 + 2 * h / 3 - bend),
            (x0 + 2 * w / 3, y0 + 2 * h / 3), (x0 + 2 * w / 3 - bend, y0 + h / 3)]


def continued(x0, y0, w, h):
    """The eight new points of a patch continuing its neighbour's edge, over a rectangle."""
    return patch_points(x0, y0, w, h)[4:]


coons_records = [(0, patch_points(8, 8, 40, 35), [0, 0.4, 1, 0.7]),
                 (1, continued(48, 8, 30, 35), [0.2, 0.9]),
                 (2, continued(48, 43, 30, 40), [0.5, 0.1]),
                 (3, continued(8, 43, 40, 38), [1, 0.3])]
tensor_records = [(0, patch_points(10, 5, 50, 40) + interior(10, 5, 50, 40, 9), [0, 0.6, 1, 0.3]),
                  (1, continued(60, 5, 50, 40) + interior(60, 5, 50, 40, -7), [0.8, 0.1]),
                  (2, continued(60, 45, 50, 40) + interior(60, 45, 50, 40), [0.4, 0.9]),
                  (3, continued(10, 45, 50, 40) + interior(10, 45, 50, 40, 5), [0.2, 0.7])]
cmyk_ramp = lambda pdf: ramp([0, 0.2, 1, 0], [1, 0.7, 0, 0.3], 2.2)
rgb_stitched = lambda pdf: Dictionary(FunctionType=3, Domain=[0, 1], Bounds=[0.4],
                                      Encode=[0, 1, 0, 1],
                                      Functions=[ramp([0.9, 0.1, 0.1], [0.1, 0.8, 0.2]),
                                                 ramp([0.1, 0.8, 0.2], [0.2, 0.1, 0.9], 0.5)])
page("meshFnTriangles", "/S sh",
     {"S": mesh_shading(4, Name.DeviceCMYK, cmyk_ramp, free_form(fan))}, listed=False)
page("meshFnLatticeTurned", "/Pattern cs /P scn 0 0 120 90 re f",
     patterns={"P": pattern_of(mesh_shading(
         5, Name.DeviceRGB,
         lambda pdf: sampled(pdf, (5,), 3, [230, 20, 0, 0, 200, 40, 10, 0, 220, 60, 70, 20,
                                            250, 250, 0], (2, 8)),
         lattice, 2, 8, per_row=4), [0.8, 0.35, -0.4, 0.7, 40, 2])}, listed=False)
page("meshFnCoonsBackground", "/Pattern cs /P scn 5 5 110 80 re f",
     patterns={"P": pattern_of(mesh_shading(6, Name.DeviceRGB, rgb_stitched,
                                            patches(6, coons_records),
                                            background=[0.5, 0.5, 0.2], bbox=[10, 5, 70, 60]),
                               [1, 0.2, 0, 1, 5, 0])}, listed=False)
page("meshFnTensor", clip,
     {"S": mesh_shading(7, Name.DeviceCMYK, cmyk_ramp, patches(7, tensor_records))},
     listed=False)
page("meshFnSeparation", "/S sh",
     {"S": mesh_shading(
         4, Array([Name.Separation, Name("/Orange"), Name.DeviceCMYK,
                   Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                              C1=[0, 0.5, 1, 0], N=1)]),
         lambda pdf: Dictionary(FunctionType=2, Domain=[0, 1], C0=[0.1], C1=[0.9], N=1),
         free_form(fan))},
     listed=False)
# A wide pair of triangles over a narrow stretch of parameters (0.5 ... 0.502) beside a small
# triangle over all of them: the stripes of a function that flips every 1/4000 cross the wide
# pair some eight times, while a 1024th of the whole interval holds two of them.
narrow = [(0, 5, 10, 0.5), (0, 115, 10, 0.502), (0, 5, 88, 0.5), (1, 115, 88, 0.502),
          (0, 2, 2, 0), (0, 8, 2, 1), (0, 5, 7, 0.5)]
page("meshFnStripes", "/S sh",
     {"S": mesh_shading(4, Name.DeviceRGB,
                        lambda pdf: Stream(pdf, b"{ 2000 mul dup floor sub 0.5 gt "
                                           b"{ 0.9 0.2 0.1 } { 0.1 0.3 0.8 } ifelse }",
                                           FunctionType=4, Domain=[0, 1],
                                           Range=[0, 1, 0, 1, 0, 1]), free_form(narrow))},
     listed=False)
# The same wide pair over -0.2 ... 1.2 of an exponential function's domain 0 ... 1, the small
# triangle over -768.25 ... 767.75: a 1024th of that interval holds both ends of the domain,
# where the clamped parameters bend the colours, around a middle on the line between its ends.
wide = (-768.25, 767.75)
beyond = [(0, 5, 10, -0.2), (0, 115, 10, 1.2), (0, 5, 88, -0.2), (1, 115, 88, 1.2),
          (0, 2, 2, wide[0]), (0, 8, 2, wide[1]), (0, 5, 7, 0)]
page("meshFnBeyondDomain", "/S sh",
     {"S": mesh_shading(4, Name.DeviceRGB, lambda pdf: ramp([0.9, 0.2, 0.1], [0.1, 0.3, 0.8]),
                        free_form(beyond, *wide), *wide)},
     listed=False)
# The wide pair over 0.4995 ... 0.501 of an exponential function whose red goes from -1024.5 to
# 1023.5, which the range clips at 0.500244140625 and 0.500732421875, the small triangle over
# an interval whose 1024th from 0.5 holds them both around its middle, where the red is 0.5.
steep = (-0.015625, 0.984375)
clipped = [(0, 5, 10, 0.4995), (0, 115, 10, 0.501), (0, 5, 88, 0.4995), (1, 115, 88, 0.501),
           (0, 2, 2, steep[0]), (0, 8, 2, steep[1]), (0, 5, 7, 0.5)]
page("meshFnSteepClip", "/S sh",
     {"S": mesh_shading(4, Name.DeviceRGB, lambda pdf: ramp([-1024.5, 0.2, 0.1], [1023.5, 0.3, 0.8]),
                        free_form(clipped, *steep), *steep)},
     listed=False)
# The pages above once more under blend mode Multiply (not in pages.txt: the test names them):
# over white it paints what Normal paints, by way of the raster a blend mode needs.
multiply = {"M": Dictionary(Type=Name.ExtGState, BM=Name.Multiply)}
page("multiplyAxialExtend", "q /M gs 5 5 110 80 re W n /S sh Q", {"S": axial([True, True])},
     listed=False, gstates=multiply)
page("multiplyAxialNoExtend", "q /M gs 5 5 110 80 re W n /S sh Q",
     {"S": axial([False, False])}, listed=False, gstates=multiply)
page("multiplyRadial", "q /M gs 10 5 100 80 re W n /S sh Q", {"S": radial}, listed=False,
     gstates=multiply)
page("multiplyCoons", "/M gs /S sh", {"S": coons}, listed=False, gstates=multiply)


# The triangle mesh with a Decode whose red and blue reach past 0 ... 1 (not in pages.txt: the test
# names it): the cells there take the clamped colours.
def triangles_beyond(pdf):
    s = triangles(pdf)
    s.Decode = [0, 120, 0, 90, -0.25, 1.25, 0, 1, -0.5, 1.125]
    return s


page("trianglesBeyond", "/S sh", {"S": triangles_beyond}, listed=False)


# The triangle mesh and the Coons patch where their cells' colours go straight into the planes and
# where not (not in pages.txt: the test names them): over fills painted before them across and
# beside their rows, under a slanted clip whose rows hold partial coverage around wholly covered
# pixels, inside a knockout group over a fill and under an opacity below 1.
over_paint = ("0.5 g 80 8 40 22 re f 0 40 15 20 re f "
              "q 5 5 m 60 88 l 115 5 l h 40.3 5 0.4 80 re W* n /S sh Q")


def mesh_group(shading, knockout=True, content=b"0.9 0.2 0.2 rg 50 20 60 50 re f /S sh"):
    def make(pdf):
        return Stream(pdf, content, Type=Name.XObject,
                      Subtype=Name.Form, BBox=[0, 0, 120, 90],
                      Group=Dictionary(S=Name.Transparency, K=knockout, I=knockout),
                      Resources=Dictionary(Shading=Dictionary(S=shading(pdf))))
    return make


opacity = {"A": lambda pdf: Dictionary(Type=Name.ExtGState, ca=0.6)}
page("trianglesOverPaint", over_paint, {"S": triangles}, listed=False)
page("coonsOverPaint", over_paint, {"S": coons}, listed=False)
# One mesh painted twice, in two clips (not in pages.txt: the test of kept mesh records names
# them).
twice = "q 10 5 50 40 re W n /S sh Q q 55 40 60 45 re W n /S sh Q"
page("coonsTwice", twice, {"S": coons}, listed=False)
page("trianglesTwice", twice, {"S": triangles}, listed=False)


def coons_near_the_grid_cap(pdf, cache={}):
    # A Coons patch over the whole page of 64 points, then 3,099 patches folded flat onto lines
    # across it, of 2-bit coordinates in gray: drawn at 72 dpi their grids come near the points a
    # mesh may be tessellated into. One stream for the page, painted by sh and as a pattern's fill.
    if id(pdf) in cache:
        return cache[id(pdf)][1]
    square = [0, 0, 0, 1, 0, 2, 0, 3, 1, 3, 2, 3, 3, 3, 3, 2, 3, 1, 3, 0, 2, 0, 1, 0]
    records = [[0] + square + [0, 1, 2, 3]]
    for k in range(1, 3100):
        records.append([0] + [(j * 5 + k) % 4 for j in range(24)] + [(k + c) % 4 for c in range(4)])
    data = bytearray()
    for fields in records:
        word = 0
        for value in fields:
            word = (word << 2) | value
        data += (word << 6).to_bytes(8, "big")
    s = Stream(pdf, zlib.compress(bytes(data), 9))
    s.Filter = Name.FlateDecode
    s.ShadingType = 6
    s.ColorSpace = Name.DeviceGray
    s.BitsPerCoordinate = 2
    s.BitsPerComponent = 2
    s.BitsPerFlag = 2
    s.Decode = [0, 64, 0, 64, 0, 1]
    # The document is held with its stream, so that its id is not taken by another.
    cache[id(pdf)] = (pdf, pdf.make_indirect(s))
    return cache[id(pdf)][1]


# Not in pages.txt: the test of the mesh points a band may build names them.
page("coonsNearTheGridCap", "q 4 4 24 56 re W n /S sh Q /Pattern cs /P scn "
     "36 8 m 60 8 l 48 56 l f", {"S": coons_near_the_grid_cap},
     {"P": pattern_of(coons_near_the_grid_cap)}, listed=False, size=(64, 64))
page("coonsNearTheGridCapBySh", "q 4 4 24 56 re W n /S sh Q", {"S": coons_near_the_grid_cap},
     listed=False, size=(64, 64))
page("coonsFirstOfTwo", "q 10 5 50 40 re W n /S sh Q", {"S": coons}, listed=False)


def coons_in_cells(pdf, patches=320):
    # A tiling cell of 4 points painting by sh a mesh of that many Coons patches, each the cell's
    # square in its own gray, stacked: every cell builds the whole mesh again. Its 32 x 32 cells
    # over a page of 128 points build, at 144 dpi, more points than one mesh may hold and fewer
    # than four.
    edge = [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1), (3, 0),
            (2, 0), (1, 0)]
    data = bytearray()
    for k in range(patches):
        data.append(0)
        for x, y in edge:
            data += bytes((x * 85, y * 85))
        data += bytes((k * 37 + c * 29) % 128 for c in range(4))
    s = Stream(pdf, bytes(data))
    s.ShadingType = 6
    s.ColorSpace = Name.DeviceGray
    s.BitsPerCoordinate = 8
    s.BitsPerComponent = 8
    s.BitsPerFlag = 8
    s.Decode = [0, 4, 0, 4, 0, 1]
    cell = Stream(pdf, b"/S sh")
    cell.Type = Name.Pattern
    cell.PatternType = 1
    cell.PaintType = 1
    cell.TilingType = 1
    cell.BBox = Array([0, 0, 4, 4])
    cell.XStep = 4
    cell.YStep = 4
    cell.Resources = Dictionary(Shading=Dictionary(S=pdf.make_indirect(s)))
    return pdf.make_indirect(cell)


# Not in pages.txt: the test of the mesh points a band may build names it.
page("coonsInTilingCells", "/Pattern cs /P scn 0 0 128 128 re f", patterns={"P": coons_in_cells},
     listed=False, size=(128, 128))
page("coonsKnockoutGroup", "0.2 0.6 0.9 rg 10 10 60 60 re f /G Do", listed=False,
     xobjects={"G": mesh_group(coons)})
page("trianglesUnderOpacity", "0.2 0.6 0.9 rg 10 10 60 60 re f /A gs /S sh", {"S": triangles},
     listed=False, gstates=opacity)


# Colours past 0 ... 1, which go the clamped way after the planes have taken some of them, where
# pixels of partial coverage and fills painted before them lie in their rows: on the page and in
# a non-isolated group over a fill (not in pages.txt: the test names them).
page("trianglesBeyondOverPaint", over_paint, {"S": triangles_beyond}, listed=False)
page("trianglesBeyondNonIsolatedGroup", "0.2 0.6 0.9 rg 10 10 60 60 re f /G Do", listed=False,
     xobjects={"G": mesh_group(triangles_beyond, knockout=False,
                               content=("0.9 0.2 0.2 rg 50 20 60 50 re f " + over_paint).encode())})


# Two triangles over the page whose red reaches far past 0 ... 1 (clamped over most of the page)
# while the green and blue change by less than a level over several pixels (not in pages.txt: the
# test names it): runs of such cells merge, so a span of clamped cells painted by the runs shows.
def shallow_beyond(pdf):
    data = b""
    for flag, x, y, r, g, b in [(0, 0, 0, 0, 0, 0), (0, 120, 0, 255, 60, 10),
                                (0, 0, 90, 140, 30, 5), (1, 120, 90, 210, 90, 0)]:
        data += struct.pack(">BHHBBB", flag, int(x / 120 * 65535), int(y / 90 * 65535), r, g, b)
    return rgb_mesh(pdf, 4, data, decode=[0, 120, 0, 90, -2, 3, 0.3, 0.34, 0.6, 0.7])


page("shallowBeyond", "/S sh", {"S": shallow_beyond}, listed=False)


# Function-based tiles of one sampled CMYK table (not in pages.txt: the test names it), each its
# own shading object: twins of the first under other matrices (moved, mirrored, turned upside
# down) and near twins that differ from it in one thing each: a sample a few levels off, a
# Decode, an Encode, a Range, cubic interpolation, the domain, the tile's size, the rendering
# intent. And the same in RGB (fbTwinTilesRGB).
twin_samples = [230, 20, 0, 0, 0, 200, 40, 10, 120, 60, 10, 90, 40, 140, 200, 0,
                10, 0, 220, 30, 60, 70, 20, 0, 200, 180, 30, 5, 90, 10, 160, 60]


def twin_function(samples=twin_samples, decode=None, encode=None, range_=None, order=None,
                  outputs=4):
    def make(pdf):
        fn = sampled(pdf, (len(samples) // (2 * outputs), 2), outputs, samples)
        if decode is not None:
            fn.Decode = decode
        if encode is not None:
            fn.Encode = encode
        if range_ is not None:
            fn.Range = range_
        if order is not None:
            fn.Order = order
        return fn
    return make


def twin(x, y, size=22, function=None, domain=(0, 1, 0, 1), space=Name.DeviceCMYK, flip=None):
    matrix = [size, 0, 0, size, x, y]
    if flip == "x":
        matrix = [-size, 0, 0, size, x + size, y]
    elif flip == "y":
        matrix = [size, 0, 0, -size, x, y + size]
    elif flip == "turn":
        matrix = [0, size, -size, 0, x + size, y]
    return function_shading(space, function or twin_function(), list(domain), matrix)


off_sample = list(twin_samples)
off_sample[9] += 6
tiles = {
    "A": twin(5, 5), "B": twin(33, 5), "C": twin(61, 5, flip="x"), "D": twin(89, 5, flip="y"),
    "E": twin(5, 33, function=twin_function(off_sample)),
    "F": twin(33, 33, function=twin_function(decode=[0, 1, 0, 1, 0, 0.96, 0, 1])),
    "G": twin(61, 33, function=twin_function(encode=[0, 3, 0, 0.9])),
    "H": twin(89, 33, function=twin_function(range_=[0, 1, 0, 0.7, 0, 1, 0, 1])),
    "I": twin(5, 61, function=twin_function(order=3)),
    "J": twin(33, 61, domain=(0, 1, 0, 0.93)),
    "K": twin(61, 61, size=19),
    "L": twin(89, 61),
}
tile_places = {"A": (5, 5), "B": (33, 5), "C": (61, 5), "D": (89, 5), "E": (5, 33),
               "F": (33, 33), "G": (61, 33), "H": (89, 33), "I": (5, 61), "J": (33, 61),
               "K": (61, 61), "L": (89, 61)}
# L is a twin under a rendering intent of its own.
tile_content = "".join("q %d %d 22 22 re W n %s/%s sh Q\n" % (x, y, "/R gs " if k == "L" else "", k)
                       for k, (x, y) in tile_places.items())
page("fbTwinTiles", tile_content, tiles, listed=False,
     gstates={"R": Dictionary(Type=Name.ExtGState, RI=Name.AbsoluteColorimetric)})
# The same in RGB: a twin turned upside down, a sample a few levels off, a Decode, a twin under
# a rendering intent of its own, a twin turned a quarter.
rgb_samples = [230, 20, 0, 0, 200, 40, 120, 60, 10, 10, 0, 220, 60, 70, 20, 200, 180, 30]
rgb_off = list(rgb_samples)
rgb_off[7] += 6
rgb_tiles = {
    "A": twin(5, 5, space=Name.DeviceRGB, function=twin_function(rgb_samples, outputs=3)),
    "B": twin(33, 5, space=Name.DeviceRGB, function=twin_function(rgb_samples, outputs=3),
              flip="y"),
    "C": twin(61, 5, space=Name.DeviceRGB, function=twin_function(rgb_off, outputs=3)),
    "D": twin(89, 5, space=Name.DeviceRGB,
              function=twin_function(rgb_samples, decode=[0, 1, 0, 0.96, 0, 1], outputs=3)),
}
rgb_tiles["E"] = twin(5, 33, space=Name.DeviceRGB, function=twin_function(rgb_samples, outputs=3))
rgb_tiles["F"] = twin(33, 33, space=Name.DeviceRGB, function=twin_function(rgb_samples, outputs=3),
                      flip="turn")
page("fbTwinTilesRGB", "".join("q %d %d 22 22 re W n %s/%s sh Q\n" % (x, y, "/R gs " if k == "E" else "", k)
                               for k, x, y in (("A", 5, 5), ("B", 33, 5), ("C", 61, 5),
                                               ("D", 89, 5), ("E", 5, 33), ("F", 33, 33))),
     rgb_tiles, listed=False, gstates={"R": Dictionary(Type=Name.ExtGState, RI=Name.AbsoluteColorimetric)})

# A CMYK shading over both bands of a page so wide that its 500 rows come in two bands of 250
# (not in pages.txt: the test names it).
page("fbAcrossBands", "q 100 150 300 200 re W n /S sh Q",
     {"S": function_shading(Name.DeviceCMYK,
                            lambda pdf: sampled(pdf, [2, 2], 4,
                                                [0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255,
                                                 64]),
                            [0, 1, 0, 1], [300, 0, 0, 200, 100, 150])},
     listed=False, size=(14400, 500))

# Pairs of documents alike but for one datum of their shading's colours (not in pages.txt: the
# test names them): an Indexed axial shading whose palettes differ in a run of entries, and a
# CMYK axial shading whose stitching function's sampled part differs in one sample.
def palette_with(changed):
    palette = smooth_palette()
    entries = bytearray(bytes(palette[3]))
    if changed:
        for i in range(100, 120):
            entries[3 * i:3 * i + 3] = bytes((20, 200, 90))
    palette[3] = pikepdf.String(bytes(entries))
    return palette


def stitched_cmyk(changed):
    def make(pdf):
        values = [0, 0, 0, 0, 200, 40, 0, 10, 30, 220, 0, 0, 0, 60, 255, 20, 90, 0, 40, 200]
        if changed:
            values[5] += 40
        part = sampled(pdf, [5], 4, values, domain=(0, 1))
        fn = Dictionary(FunctionType=3, Domain=[0, 1], Bounds=[0.4],
                        Functions=[ramp([0, 1, 0, 0], [0, 0, 0, 0]), part], Encode=[0, 1, 0, 1])
        return Dictionary(ShadingType=2, ColorSpace=Name.DeviceCMYK, Coords=[10, 0, 110, 0],
                          Function=fn, Extend=[True, True])
    return make


for changed, suffix in ((False, "A"), (True, "B")):
    page("keptPalette" + suffix, clip,
         {"S": lambda pdf, changed=changed: Dictionary(
             ShadingType=2, ColorSpace=palette_with(changed), Coords=[10, 0, 110, 0],
             Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=[0], C1=[255], N=1),
             Extend=[True, True])}, listed=False)
    page("keptStitched" + suffix, clip, {"S": stitched_cmyk(changed)}, listed=False)

# A Type 3 glyph that takes the text's colour paints a function-based shading into a raster of
# the text colour's space, the shading's own (CalRGB, or Lab), then the page, in RGB, paints a
# twin of it at the same size (not in pages.txt: the test names them).
def glyph_then_page_shading(name, text_space):
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=(140, 80))
    values = []
    for j in range(17):
        for i in range(17):
            values += [(i * 15) % 256, (j * 15) % 256, ((i + j) * 37) % 256]
    function = pdf.make_indirect(sampled(pdf, [17, 17], 3, values))
    space = pdf.make_indirect(text_space)

    def shading(matrix):
        return Dictionary(ShadingType=1, ColorSpace=space, Domain=[0, 1, 0, 1],
                          Matrix=matrix, Function=function)
    glyph = Stream(pdf, b"1000 0 0 0 1000 1000 d1 q 0 0 1000 1000 re W n /G sh Q")
    font = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 1000, 1000],
                      FontMatrix=[0.001, 0, 0, 0.001, 0, 0],
                      CharProcs=Dictionary(a=glyph),
                      Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
                      FirstChar=97, LastChar=97, Widths=[1000],
                      Resources=Dictionary(Shading=Dictionary(G=shading([1000, 0, 0, 1000, 0,
                                                                          0]))))
    pg.obj.Resources = Dictionary(Font=Dictionary(T=font), ColorSpace=Dictionary(C=space),
                                  Shading=Dictionary(P=shading([60, 0, 0, 60, 75, 10])))
    pg.obj.Contents = Stream(pdf, b"BT /C cs 0.5 0.5 0.5 sc /T 60 Tf 5 10 Td (a) Tj ET "
                                  b"q 75 10 60 60 re W n /P sh Q")
    pdf.save(folder + "/" + name + ".pdf")


glyph_then_page_shading("fbGlyphThenPageCalRGB",
                        Array([Name.CalRGB, Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                       Gamma=[1, 1, 1])]))
glyph_then_page_shading("fbGlyphThenPageLab",
                        Array([Name.Lab, Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                    Range=[-100, 100, -100, 100])]))


def device_mesh(shading_type, space, data, components):
    # A mesh shading in a device space of that many components, 16-bit coordinates, 8-bit colours
    # and flags.
    def make(pdf):
        s = Stream(pdf, data)
        s.ShadingType = shading_type
        s.ColorSpace = space
        s.BitsPerCoordinate = 16
        s.BitsPerComponent = 8
        s.BitsPerFlag = 8
        s.Decode = [0, 120, 0, 90] + [0, 1] * components
        return s
    return make


def mesh_point(x, y):
    return struct.pack(">HH", int(min(x, 120) / 120 * 65535), int(min(y, 90) / 90 * 65535))


# Meshes in DeviceCMYK and DeviceGray (not in pages.txt: the test names them): a strip of small
# triangles, a pixel or two a side, over a wide one, so that rows of four and of one value a cell
# take spans of every short length, one of them at the page's last column, and a Coons patch.
def strip_triangles(components):
    data = b""
    corners = [((0, 2), (120, 8), (60, 88))]
    for i in range(60):
        x = 1.95 * i
        corners.append(((x, 40 + i % 7), (x + 0.9 + (i % 3) * 0.6, 41 + i % 5),
                        (x + 0.3, 43.5 + i % 4)))
    corners.append(((117.5, 20), (120, 21), (118.5, 30)))
    for n, triangle in enumerate(corners):
        for k, (x, y) in enumerate(triangle):
            colour = bytes((37 * n + 91 * k + 53 * c) % 256 for c in range(components))
            data += struct.pack(">B", 0) + mesh_point(x, y) + colour
    return data


def coons_of(components):
    pts = [(10, 10), (10, 40), (10, 60), (10, 80), (40, 85), (80, 75), (110, 80), (105, 55),
           (120, 30), (110, 10), (80, 20), (40, 5)]
    data = struct.pack(">B", 0) + b"".join(mesh_point(x, y) for x, y in pts)
    for corner in range(4):
        data += bytes((255 if c == corner % components else 40 * corner) % 256
                      for c in range(components))
    return data


page("trianglesCMYK", "/S sh", {"S": device_mesh(4, Name.DeviceCMYK, strip_triangles(4), 4)},
     listed=False)
page("coonsCMYK", "/S sh", {"S": device_mesh(6, Name.DeviceCMYK, coons_of(4), 4)}, listed=False)
page("trianglesGray", "/S sh", {"S": device_mesh(4, Name.DeviceGray, strip_triangles(1), 1)},
     listed=False)


# A function-based shading over a page large enough that its planes outgrow the processor's
# caches (720 points square: 1,500 pixels at 150 dpi), its cells written past them (not in
# pages.txt: the span bytes switch test names it): beside an axial shading, whose colours stay in
# the caches, that it joins on either side, apart from it and with it painted left of both later
# (their edges on whole pixels at 150 dpi, 24 points being 50 pixels), under translucent fills
# over one of them and across their meeting, clipped to strips of a few rows that rows below
# repeat, in a knockout group over a fill and under a soft mask.
def function_over_page(pdf):
    corners = [255, 30, 0, 0, 200, 90, 40, 0, 255, 250, 240, 20]
    return Dictionary(ShadingType=1, ColorSpace=Name.DeviceRGB, Domain=[0, 1, 0, 1],
                      Matrix=[720, 0, 0, 720, 0, 0], Function=sampled(pdf, (2, 2), 3, corners))


def page_group(content, knockout):
    def make(pdf):
        return Stream(pdf, content.encode("latin-1"), Type=Name.XObject, Subtype=Name.Form,
                      BBox=[0, 0, 720, 720],
                      Group=Dictionary(S=Name.Transparency, K=knockout, I=True),
                      Resources=Dictionary(Shading=Dictionary(S=function_over_page(pdf))))
    return make


def page_mask(pdf):
    mask = Stream(pdf, b"0.4 g 0 0 360 720 re f 1 g 360 0 360 720 re f", Type=Name.XObject,
                  Subtype=Name.Form, BBox=[0, 0, 720, 720],
                  Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
    return Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity, G=mask))


strips = " ".join("%d %d 700 2.5 re" % (10, 300 + 6 * i) for i in range(12))
page("functionBasedOverPlanes",
     "q 0 0 192 600 re W n /X sh Q q 216 0 216 720 re W n /S sh Q "
     "q 432 0 72 720 re W n /X sh Q q 504 0 216 360 re W n /S sh Q "
     "q 528 600 192 60 re W n /X sh Q q 0 600 192 60 re W n /X sh Q "
     "q /A gs 0.9 0.1 0.1 rg 24 100 96 80 re f 480 500 80 40 re f Q "
     "q " + strips + " W n /S sh Q "
     "q 0 0 720 60 re W n /K Do Q q /M gs 0 660 720 60 re W n /S sh Q",
     {"S": function_over_page, "X": axial([True, True])}, listed=False, size=(720, 720),
     gstates={"A": lambda pdf: Dictionary(Type=Name.ExtGState, ca=0.5), "M": page_mask},
     xobjects={"K": page_group("0.9 0.8 0.1 rg 100 0 300 60 re f q 0 0 720 60 re W n "
                               "/S sh Q", True)})

with open(folder + "/pages.txt", "w") as out:
    out.write("\n".join(names) + "\n")
