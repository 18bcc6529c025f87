#!/usr/bin/env python3
"""Writes the fixtures of the barcode scan tests into a folder (argument 1): symbols that zint
makes (SVG output, rectangles only), written with pikepdf, a writer other than ours.

For each symbol NAME of the table below:
  NAME.pgm         the symbol as an 8-bit grey raster, 2 pixels per SVG unit, inside a white
                   border of 40 pixels;
  NAME-image.pdf   a 300 x 300 pt page with the raster as a DeviceGray image placed at the
                   symbol's rectangle;
  NAME-vector.pdf  the same page with the symbol's rectangles as filled paths.
Also:
  two-codes.pdf    the QR code and the Code 128 symbol as paths on one page, side by side;
  no-code.pdf      a page with a grey rectangle and no symbol;
  flat.pdf         a page whose only object is a horizontal hairline (a box without height).
fixtures.txt lists, one symbol a line, tab-separated: name, encoded text as zint reports it
(the text shown under the symbol), the box of the symbol's bars on the page (x0 y0 x1 y1), the
raster's size and the box of the bars in the raster (left top right bottom, pixels).
"""
import re
import subprocess
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
# Points per SVG unit on the pages, and where the symbols stand.
UNIT = 0.75
ORIGIN = (40.0, 60.0)
PIXELS_PER_UNIT = 2
BORDER = 40

# name, zint symbology, data
SYMBOLS = [
    ("qr", 58, "Hello 270"),
    ("code128", 20, "ABC-123"),
    ("ean13", 13, "590123412345"),
    ("datamatrix", 71, "DM-270"),
    ("code39", 8, "CODE39"),
    ("code93", 25, "CODE93"),
    ("aztec", 92, "Aztec 270"),
    ("pdf417", 55, "PDF417 270"),
]

RECT = re.compile(r'<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)"'
                  r'( fill="#FFFFFF")? />')


def symbol(kind, data):
    svg = subprocess.run(["zint", "-b", str(kind), "-d", data, "--notext", "--filetype=svg",
                          "--direct"], check=True, capture_output=True, text=True).stdout
    size = re.search(r'<svg width="([0-9.]+)" height="([0-9.]+)"', svg)
    width, height = float(size.group(1)), float(size.group(2))
    rects = []
    for match in RECT.finditer(svg):
        if match.group(5):
            continue
        rects.append(tuple(float(match.group(i)) for i in range(1, 5)))
    if re.search(r"<(path|circle|ellipse|polygon)", svg):
        raise SystemExit(f"zint drew more than rectangles for {data}")
    return width, height, rects


def encoded_text(kind, data):
    # zint's text line under the symbol: for EAN with its check digit.
    svg = subprocess.run(["zint", "-b", str(kind), "-d", data, "--filetype=svg", "--direct"],
                         check=True, capture_output=True, text=True).stdout
    texts = re.findall(r"<text[^>]*>\s*([^<]*?)\s*</text>", svg)
    joined = "".join(t.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")
                     for t in texts)
    return joined.replace(" ", "") if kind == 13 else data


def raster(width, height, rects):
    w = int(round(width * PIXELS_PER_UNIT)) + 2 * BORDER
    h = int(round(height * PIXELS_PER_UNIT)) + 2 * BORDER
    pixels = bytearray([255]) * (w * h)
    for x, y, rw, rh in rects:
        x0 = BORDER + int(round(x * PIXELS_PER_UNIT))
        y0 = BORDER + int(round(y * PIXELS_PER_UNIT))
        x1 = BORDER + int(round((x + rw) * PIXELS_PER_UNIT))
        y1 = BORDER + int(round((y + rh) * PIXELS_PER_UNIT))
        for row in range(y0, y1):
            pixels[row * w + x0:row * w + x1] = bytes(x1 - x0)
    return w, h, bytes(pixels)


def symbol_only_raster(width, height, rects):
    w = int(round(width * PIXELS_PER_UNIT))
    h = int(round(height * PIXELS_PER_UNIT))
    pixels = bytearray([255]) * (w * h)
    for x, y, rw, rh in rects:
        x0, y0 = int(round(x * PIXELS_PER_UNIT)), int(round(y * PIXELS_PER_UNIT))
        x1 = int(round((x + rw) * PIXELS_PER_UNIT))
        y1 = int(round((y + rh) * PIXELS_PER_UNIT))
        for row in range(y0, y1):
            pixels[row * w + x0:row * w + x1] = bytes(x1 - x0)
    return w, h, bytes(pixels)


def paths(width, height, rects, origin):
    # SVG y runs down: flip into the page with the symbol's top edge at origin y + height.
    ox, oy = origin
    ops = [b"0 g"]
    for x, y, rw, rh in rects:
        px = ox + x * UNIT
        py = oy + (height - y - rh) * UNIT
        ops.append(f"{px:.4f} {py:.4f} {rw * UNIT:.4f} {rh * UNIT:.4f} re".encode())
    ops.append(b"f")
    return b"\n".join(ops) + b"\n"


def page(name, content, setup=None):
    pdf = pikepdf.new()
    pg = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]), Resources=Dictionary(),
                    Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(pg))
    if setup:
        setup(pdf, pdf.pages[0])
    pdf.save(f"{OUT}/{name}")


lines = []
drawn = {}
for name, kind, data in SYMBOLS:
    width, height, rects = symbol(kind, data)
    drawn[name] = (width, height, rects)
    w, h, pixels = raster(width, height, rects)
    with open(f"{OUT}/{name}.pgm", "wb") as pgm:
        pgm.write(b"P5\n%d %d\n255\n" % (w, h) + pixels)
    x0, y0 = ORIGIN
    x1, y1 = x0 + width * UNIT, y0 + height * UNIT
    ink = (x0 + min(r[0] for r in rects) * UNIT, y0 + (height - max(r[1] + r[3] for r in rects)) * UNIT,
           x0 + max(r[0] + r[2] for r in rects) * UNIT, y0 + (height - min(r[1] for r in rects)) * UNIT)
    ink_pixels = (BORDER + min(r[0] for r in rects) * PIXELS_PER_UNIT,
                  BORDER + min(r[1] for r in rects) * PIXELS_PER_UNIT,
                  BORDER + max(r[0] + r[2] for r in rects) * PIXELS_PER_UNIT,
                  BORDER + max(r[1] + r[3] for r in rects) * PIXELS_PER_UNIT)
    lines.append(f"{name}\t{encoded_text(kind, data)}\t" + " ".join(f"{v:g}" for v in ink) +
                 f"\t{w} {h}\t" + " ".join(f"{v:g}" for v in ink_pixels))

    sw, sh, spixels = symbol_only_raster(width, height, rects)

    def with_image(pdf, pg, sw=sw, sh=sh, spixels=spixels):
        image = pdf.make_stream(zlib.compress(spixels), Type=Name.XObject, Subtype=Name.Image,
                                Width=sw, Height=sh, ColorSpace=Name.DeviceGray,
                                BitsPerComponent=8, Filter=Name.FlateDecode)
        pg.Resources.XObject = Dictionary(Im0=image)

    page(f"{name}-image.pdf",
         f"q {x1 - x0:.4f} 0 0 {y1 - y0:.4f} {x0} {y0} cm /Im0 Do Q\n".encode(), with_image)
    page(f"{name}-vector.pdf", paths(width, height, rects, ORIGIN))

qr = drawn["qr"]
code128 = drawn["code128"]
page("two-codes.pdf",
     paths(*qr, (20.0, 150.0)) + paths(*code128, (20.0, 20.0)))
page("no-code.pdf", b"0.5 g 40 40 120 80 re f\n")
page("flat.pdf", b"0 w 0 G 20 150 m 280 150 l S\n")

with open(f"{OUT}/fixtures.txt", "w") as listing:
    listing.write("\n".join(lines) + "\n")
