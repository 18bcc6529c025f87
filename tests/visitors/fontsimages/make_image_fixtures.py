#!/usr/bin/python3
"""Image fixtures of the image compression, filter, type, bit-depth, resolution, OPI and
corruption tests, written by pikepdf into the folder given as the first argument. Each file has
one page that draws one image (XObject /Im0 unless said otherwise); the names say what it holds:

  compression   dct-big (8 x 8 grey JPEG, stored larger than its 64 samples), dct-half (16 x 16
                grey, 128 stored bytes: ratio 2), dct-ten (40 x 40 grey, 160 bytes: ratio 10),
                flate-grey (40 x 40 grey, Flate)
  filters       none, flate, a85-flate ([ASCII85Decode FlateDecode]), a85-dct ([ASCII85Decode
                DCTDecode]), lzw, rl (RunLengthDecode), ahx-inline (an inline image with
                /AHx), flate-smask-dct (Flate samples, DCT soft mask), none-smask-dct
  bit depth     rgb16 (16-bit RGB, Flate), rgb8
  types         grey1 (1-bit DeviceGray), grey8, calgray8, iccgrey8 (ICCBased, N 1), mask
                (/ImageMask), indexed1 (1-bit Indexed), indexed8, rgb8
  resolution    res-WxH-at-wxh: a W x H grey image placed at w x h pt; res216-rot (300 x 300 at
                100 x 100 turned 90 degrees), res216-shear (sheared), res-page-rotate (/Rotate
                90), res-userunit (/UserUnit 2), res-form (inside a form scaled by 0.5),
                res-smask (300 x 300 at 100 x 100 with a 150 x 150 soft mask), res-mask (a 1-bit
                image mask of 300 x 300 at 100 x 100), res-inline (an inline 4 x 4 at 4 x 4 pt)
  corruption    good-flate, trunc-flate (10 x 10 RGB inflating to 299 bytes), bad-flate (rows
                0-4 inflate, then garbage), wrapped-pdf (a DCT stream that is a PDF file),
                raw-pdf (unfiltered samples that begin with "%PDF-"), raw-short (unfiltered 10 x
                10 RGB of 299 bytes), mask9 (a 9 x 2 image mask of 4 bytes), mask9-short (3
                bytes), bad-dct (a DCT stream of garbage)
  OPI           opi13, opi20, opi-both, opi-none (neither version), opi-notdict (/OPI 5),
                opi-form (a form with a 1.3 OPI around an image without one), opi-form-own (a
                form with 2.0 OPI whose image has 1.3 OPI); the path files: opi-exists (1.3 /F
                naming the file hires.tif beside it, relative), opi-missing (/F
                (Server:Images:photo.tif)), opi-unix (/F dictionary with /UNIX naming an
                absolute existing file and /F the name shown), opi-unix-missing, opi-nof (a 1.3
                dictionary without /F), opi-both-one-missing (1.3 exists, 2.0 missing),
                opi-backslash (/F (C:\\hires\\photo:v1.tif))
"""
import base64
import io
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name
from PIL import Image

folder = sys.argv[1]


def jpeg(width, height, mode="L"):
    img = Image.new(mode, (width, height))
    img.putdata([((x * 7 + y * 13) % 256) if mode == "L" else ((x * 7) % 256, (y * 5) % 256, 99)
                 for y in range(height) for x in range(width)])
    out = io.BytesIO()
    img.save(out, "JPEG", quality=90)
    return out.getvalue()


def a85(data):
    return base64.a85encode(data, adobe=True)[2:]


def lzw(data):
    # LZW with 9-bit codes and a clear code at the start; no early change issues for tiny data.
    codes = [256]
    table = {bytes([i]): i for i in range(256)}
    nxt = 258
    w = b""
    for b in data:
        wc = w + bytes([b])
        if wc in table:
            w = wc
        else:
            codes.append(table[w])
            table[wc] = nxt
            nxt += 1
            w = bytes([b])
    if w:
        codes.append(table[w])
    codes.append(257)
    bits = "".join(format(c, "09b") for c in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def runlength(data):
    out = b""
    for i in range(0, len(data), 128):
        chunk = data[i:i + 128]
        out += bytes([len(chunk) - 1]) + chunk
    return out + b"\x80"


def stream(pdf, data, **entries):
    s = pikepdf.Stream(pdf, data)
    for key, value in entries.items():
        s[Name("/" + key)] = value
    return s


def image(pdf, width, height, data, space=Name.DeviceGray, bpc=8, filters=None, **extra):
    entries = dict(Type=Name.XObject, Subtype=Name.Image, Width=width, Height=height,
                   BitsPerComponent=bpc)
    if space is not None:
        entries["ColorSpace"] = space
    if filters:
        entries["Filter"] = filters[0] if len(filters) == 1 else Array(filters)
    entries.update(extra)
    return stream(pdf, data, **entries)


def one(name, build, content=b"q 100 0 0 100 0 0 cm /Im0 Do Q\n", size=(200, 200), page=None):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=size)
    xobjects = build(pdf)
    p = pdf.pages[0]
    if xobjects is not None:
        p.Resources = Dictionary(XObject=Dictionary(xobjects))
    p.Contents = pdf.make_stream(content)
    for key, value in (page or {}).items():
        p.obj[Name("/" + key)] = value
    # Streams are written as they were made: no filter added, none taken away.
    pdf.save(os.path.join(folder, name + ".pdf"), compress_streams=False,
             stream_decode_level=pikepdf.StreamDecodeLevel.none)


def grey(width, height, value=0):
    return bytes([value]) * (width * height)


def flate_grey(pdf, width, height, **extra):
    return image(pdf, width, height, zlib.compress(grey(width, height)), filters=[Name.FlateDecode],
                 **extra)


# Compression.
one("dct-big", lambda pdf: {"/Im0": image(pdf, 8, 8, jpeg(8, 8), filters=[Name.DCTDecode])})
one("dct-half", lambda pdf: {"/Im0": image(pdf, 16, 16, b"\xff\xd8" + b"\0" * 126,
                                           filters=[Name.DCTDecode])})
one("dct-ten", lambda pdf: {"/Im0": image(pdf, 40, 40, b"\xff\xd8" + b"\0" * 158,
                                          filters=[Name.DCTDecode])})
one("flate-grey", lambda pdf: {"/Im0": flate_grey(pdf, 40, 40)})

# Filters.
samples = grey(8, 8, 77)
one("none", lambda pdf: {"/Im0": image(pdf, 8, 8, samples)})
one("flate", lambda pdf: {"/Im0": image(pdf, 8, 8, zlib.compress(samples),
                                        filters=[Name.FlateDecode])})
one("a85-flate", lambda pdf: {"/Im0": image(pdf, 8, 8, a85(zlib.compress(samples)),
                                            filters=[Name.ASCII85Decode, Name.FlateDecode])})
one("a85-dct", lambda pdf: {"/Im0": image(pdf, 8, 8, a85(jpeg(8, 8)),
                                          filters=[Name.ASCII85Decode, Name.DCTDecode])})
one("lzw", lambda pdf: {"/Im0": image(pdf, 8, 8, lzw(samples), filters=[Name.LZWDecode])})
one("rl", lambda pdf: {"/Im0": image(pdf, 8, 8, runlength(samples),
                                     filters=[Name.RunLengthDecode])})
one("ahx-inline", lambda pdf: None,
    content=b"q 100 0 0 100 0 0 cm BI /W 2 /H 2 /CS /G /BPC 8 /F /AHx ID 00FF00FF> EI Q\n")


def with_dct_smask(pdf, filtered):
    mask = image(pdf, 8, 8, jpeg(8, 8), filters=[Name.DCTDecode])
    data = zlib.compress(samples) if filtered else samples
    return {"/Im0": image(pdf, 8, 8, data, filters=[Name.FlateDecode] if filtered else None,
                          SMask=mask)}


one("flate-smask-dct", lambda pdf: with_dct_smask(pdf, True))
one("none-smask-dct", lambda pdf: with_dct_smask(pdf, False))

# Bit depth and types.
one("rgb16", lambda pdf: {"/Im0": image(pdf, 4, 4, zlib.compress(b"\x12\x34" * 48),
                                        space=Name.DeviceRGB, bpc=16, filters=[Name.FlateDecode])})
one("rgb8", lambda pdf: {"/Im0": image(pdf, 4, 4, zlib.compress(b"\x80" * 48),
                                       space=Name.DeviceRGB, filters=[Name.FlateDecode])})
one("grey1", lambda pdf: {"/Im0": image(pdf, 8, 8, b"\x55" * 8, bpc=1)})
one("grey8", lambda pdf: {"/Im0": image(pdf, 8, 8, samples)})
one("calgray8", lambda pdf: {"/Im0": image(
    pdf, 8, 8, samples, space=Array([Name.CalGray, Dictionary(WhitePoint=[0.9505, 1, 1.089])]))})
with open("/usr/share/color/icc/ghostscript/sgray.icc", "rb") as f:
    grey_profile = f.read()
one("iccgrey8", lambda pdf: {"/Im0": image(
    pdf, 8, 8, samples, space=Array([Name.ICCBased, stream(pdf, grey_profile, N=1,
                                                           Alternate=Name.DeviceGray)]))})
one("mask", lambda pdf: {"/Im0": image(pdf, 8, 8, b"\x55" * 8, space=None, bpc=1,
                                       ImageMask=True)})
one("indexed1", lambda pdf: {"/Im0": image(
    pdf, 8, 8, b"\x55" * 8, bpc=1,
    space=Array([Name.Indexed, Name.DeviceRGB, 1, pikepdf.String(b"\0\0\0\xff\0\0")]))})
one("indexed8", lambda pdf: {"/Im0": image(
    pdf, 8, 8, samples[:64], space=Array([Name.Indexed, Name.DeviceRGB, 255,
                                          pikepdf.String(bytes(768))]))})

# Resolution.
RESOLUTION_CASES = [
    (300, 300, 100, 100), (724, 724, 720, 720), (714, 714, 720, 720), (726, 726, 720, 720),
    (716, 716, 720, 720), (725, 725, 720, 720), (150, 600, 72, 72), (151, 151, 72, 72),
    (1504, 1504, 720, 720), (1495, 1495, 720, 720), (3005, 3005, 720, 720),
    (63, 2000, 100, 100), (64, 64, 100, 100),
]
for W, H, w, h in RESOLUTION_CASES:
    one("res-%dx%d-at-%dx%d" % (W, H, w, h), lambda pdf, W=W, H=H: {"/Im0": flate_grey(pdf, W, H)},
        content=b"q %d 0 0 %d 10 10 cm /Im0 Do Q\n" % (w, h), size=(800, 800))
one("res216-rot", lambda pdf: {"/Im0": flate_grey(pdf, 300, 300)},
    content=b"q 0 100 -100 0 150 10 cm /Im0 Do Q\n")
one("res216-shear", lambda pdf: {"/Im0": flate_grey(pdf, 300, 300)},
    content=b"q 100 0 50 100 10 10 cm /Im0 Do Q\n")
one("res-page-rotate", lambda pdf: {"/Im0": flate_grey(pdf, 300, 300)}, page={"Rotate": 90})
one("res-userunit", lambda pdf: {"/Im0": flate_grey(pdf, 300, 300)}, page={"UserUnit": 2})


def form_around(pdf, inner, matrix, opi=None):
    form = stream(pdf, b"q 100 0 0 100 0 0 cm /Im0 Do Q\n", Type=Name.XObject, Subtype=Name.Form,
                  BBox=[0, 0, 100, 100], Matrix=matrix,
                  Resources=Dictionary(XObject=Dictionary(Im0=inner)))
    if opi is not None:
        form[Name.OPI] = opi
    return form


one("res-form", lambda pdf: {"/Fm0": form_around(pdf, flate_grey(pdf, 300, 300),
                                                 [0.5, 0, 0, 0.5, 0, 0])},
    content=b"/Fm0 Do\n")
one("res-smask", lambda pdf: {"/Im0": flate_grey(pdf, 300, 300, SMask=flate_grey(pdf, 150, 150))})
one("res-mask", lambda pdf: {"/Im0": image(pdf, 300, 300, zlib.compress(bytes(300 * 38)),
                                           space=None, bpc=1, ImageMask=True,
                                           filters=[Name.FlateDecode])})
one("res-inline", lambda pdf: None,
    content=b"q 4 0 0 4 10 10 cm BI /W 4 /H 4 /CS /G /BPC 8 /F /AHx ID "
            b"00000000000000000000000000000000> EI Q\n")

# Corruption.
rgb = bytes(range(100)) * 3
one("good-flate", lambda pdf: {"/Im0": image(pdf, 10, 10, zlib.compress(rgb), space=Name.DeviceRGB,
                                             filters=[Name.FlateDecode])})
one("trunc-flate", lambda pdf: {"/Im0": image(pdf, 10, 10, zlib.compress(rgb[:299]),
                                              space=Name.DeviceRGB, filters=[Name.FlateDecode])})
compressor = zlib.compressobj()
bad = compressor.compress(rgb[:150]) + compressor.flush(zlib.Z_FULL_FLUSH) + b"\xff" * 40
one("bad-flate", lambda pdf: {"/Im0": image(pdf, 10, 10, bad, space=Name.DeviceRGB,
                                            filters=[Name.FlateDecode])})
one("wrapped-pdf", lambda pdf: {"/Im0": image(pdf, 8, 8, b"%PDF-1.4\n%\xe2\xe3\n1 0 obj\n<<>>\n"
                                              b"endobj\n%%EOF\n", filters=[Name.DCTDecode])})
one("raw-pdf", lambda pdf: {"/Im0": image(pdf, 8, 8, (b"%PDF-1.4\n" + bytes(64))[:64])})
one("raw-short", lambda pdf: {"/Im0": image(pdf, 10, 10, rgb[:299], space=Name.DeviceRGB)})
one("mask9", lambda pdf: {"/Im0": image(pdf, 9, 2, b"\xff\x80\x7f\x00", space=None, bpc=1,
                                        ImageMask=True)})
one("mask9-short", lambda pdf: {"/Im0": image(pdf, 9, 2, b"\xff\x80\x7f", space=None, bpc=1,
                                              ImageMask=True)})
one("bad-dct", lambda pdf: {"/Im0": image(pdf, 8, 8, b"\xff\xd8\xff\xe0garbage" * 4,
                                          filters=[Name.DCTDecode])})


# OPI.
def opi13(f):
    d = Dictionary(Type=Name.OPI, Version=1.3, Size=[8, 8], CropRect=[0, 0, 8, 8],
                   Position=[0, 0, 0, 8, 8, 8, 8, 0])
    if f is not None:
        d[Name.F] = f
    return d


def opi20(f):
    d = Dictionary(Type=Name.OPI, Version=2.0)
    if f is not None:
        d[Name.F] = f
    return d


def opi_image(pdf, opi):
    im = image(pdf, 8, 8, samples)
    if opi is not None:
        im[Name.OPI] = opi
    return {"/Im0": im}


one("opi13", lambda pdf: opi_image(pdf, Dictionary({"/1.3": opi13(pikepdf.String("a.tif"))})))
one("opi20", lambda pdf: opi_image(pdf, Dictionary({"/2.0": opi20(pikepdf.String("a.tif"))})))
one("opi-both", lambda pdf: opi_image(pdf, Dictionary({"/1.3": opi13(pikepdf.String("a.tif")),
                                                       "/2.0": opi20(pikepdf.String("a.tif"))})))
one("opi-none", lambda pdf: opi_image(pdf, Dictionary(Other=1)))
one("opi-notdict", lambda pdf: opi_image(pdf, 5))
one("opi-form", lambda pdf: {"/Fm0": form_around(pdf, image(pdf, 8, 8, samples), [1, 0, 0, 1, 0, 0],
                                                 opi=Dictionary({"/1.3": opi13(
                                                     pikepdf.String("f.tif"))}))},
    content=b"/Fm0 Do\n")


def form_own(pdf):
    inner = image(pdf, 8, 8, samples)
    inner[Name.OPI] = Dictionary({"/1.3": opi13(pikepdf.String("i.tif"))})
    return {"/Fm0": form_around(pdf, inner, [1, 0, 0, 1, 0, 0],
                                opi=Dictionary({"/2.0": opi20(pikepdf.String("f.tif"))}))}


one("opi-form-own", form_own, content=b"/Fm0 Do\n")
with open(os.path.join(folder, "hires.tif"), "wb") as f:
    f.write(b"II*\0")
hires = os.path.join(folder, "hires.tif")
one("opi-exists", lambda pdf: opi_image(pdf, Dictionary({"/1.3": opi13(pikepdf.String("hires.tif"))})))
one("opi-missing", lambda pdf: opi_image(
    pdf, Dictionary({"/1.3": opi13(pikepdf.String("Server:Images:photo.tif"))})))
one("opi-unix", lambda pdf: opi_image(pdf, Dictionary({"/2.0": opi20(Dictionary(
    Type=Name.Filespec, F=pikepdf.String("shown/hires.tif"), UNIX=pikepdf.String(hires)))})))
one("opi-unix-missing", lambda pdf: opi_image(pdf, Dictionary({"/2.0": opi20(Dictionary(
    Type=Name.Filespec, F=pikepdf.String("hires/photo.tif"),
    UNIX=pikepdf.String(os.path.join(folder, "nothere.tif"))))})))
one("opi-nof", lambda pdf: opi_image(pdf, Dictionary({"/1.3": opi13(None)})))
one("opi-both-one-missing", lambda pdf: opi_image(pdf, Dictionary({
    "/1.3": opi13(pikepdf.String("hires.tif")), "/2.0": opi20(pikepdf.String("gone.tif"))})))
one("opi-backslash", lambda pdf: opi_image(
    pdf, Dictionary({"/1.3": opi13(pikepdf.String("C:\\hires\\photo:v1.tif"))})))
