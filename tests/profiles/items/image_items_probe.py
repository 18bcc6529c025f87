#!/usr/bin/python3
"""What the image items' checks must report for a file, read with pdfimages -list (type, colour
components, bits, encoding, resolution, ratio), qpdf --json (filters, /OPI, /Alternates, the
annotations' /Rect and the trim box) and mutool trace (image matrices). Usage:
image_items_probe.py MODE FILE; prints one count per line, one line per check of the item in
the item's order:

  colour-kinds  the colour and grey images per filter mask: DCT, LZW, Flate, RunLength, JPX,
                only ASCII filters, no filter
  bw-kinds      the 1-bit images (image masks and one component of one bit) per filter mask:
                JBIG2, LZW, CCITT, Flate, RunLength, no filter
  bits16        the images of 16 bits per component
  ratio         the JPEG images stored at less than a fifth of their decoded size
  resolution    the images that are not 1-bit, at least 64 pixels each way, above 150 ppi
  opi-any       the images with OPI of version 1.3 or 2.0
  opi-not13     the images with OPI that is not of version 1.3 alone
  opi-missing   the images with OPI, whose files are nowhere
  alternates    the images with alternates
  flipped, rotated, scaled10, sheared   the placements whose matrix is mirrored, turned by an
                angle that is no multiple of 90 degrees, 10 percent longer on one axis than the
                other, or whose axes are not perpendicular
  notes-links-in-trim   the notes and links overlapping or inside the trim box
  annotations   the annotations' subtypes and rectangles, one line each (a listing, not counts)
  chains        per image, in page order: "c" for a colour or grey image or "b" for a 1-bit one,
                and its filter chain joined by "+" ("-" for none)
  drawn         the images mutool trace draws (images, image masks, clipping image masks),
                then the images (not soft masks) pdfimages -list lists
  samples       with a second file: per image the largest difference of a sample between the
                two files' images as pdfimages -png decodes them, one line each
  samples-mean  the same with the mean difference of the samples, to a hundredth
"""
import json
import math
import re
import subprocess
import sys

mode, path = sys.argv[1], sys.argv[2]

FILTER_BITS = {"/ASCIIHexDecode": 0x1, "/ASCII85Decode": 0x2, "/CCITTFaxDecode": 0x4,
               "/DCTDecode": 0x8, "/FlateDecode": 0x10, "/LZWDecode": 0x20,
               "/RunLengthDecode": 0x40, "/JBIG2Decode": 0x80, "/JPXDecode": 0x100}


def qpdf_objects():
    # Exit status 3: qpdf warned about the file, its answer still stands.
    done = subprocess.run(["qpdf", "--json", path], capture_output=True)
    if done.returncode not in (0, 3):
        sys.exit("qpdf --json failed")
    return json.loads(done.stdout)["qpdf"][1]


def number(text, otherwise):
    try:
        return float(text.rstrip("%"))
    except ValueError:
        return otherwise


def image_rows():
    out = subprocess.run(["pdfimages", "-list", path], check=True, capture_output=True,
                         text=True).stdout
    rows = []
    for line in out.splitlines()[2:]:
        f = line.split()
        rows.append(dict(page=int(f[0]), type=f[2], width=int(f[3]), height=int(f[4]),
                         comp=int(f[6]), bpc=int(f[7]), enc=f[8], object=int(f[10]),
                         xppi=number(f[12], 0), yppi=number(f[13], 0),
                         ratio=number(f[15], 100)))
    return rows


def filters_of(objects, number):
    d = objects["obj:%d 0 R" % number]["stream"]["dict"]
    f = d.get("/Filter", [])
    return [f] if isinstance(f, str) else f


def matches(filters, mask):
    bits = [FILTER_BITS.get(f, 0x200) for f in filters]
    if mask == 0:
        return not bits
    if mask & 0x80000000:
        return bool(bits) and all(b & mask for b in bits)
    return any(b & mask for b in bits)


def one_bit(row):
    return row["type"] == "stencil" or (row["comp"] == 1 and row["bpc"] == 1)


def image_dicts(objects):
    for key, value in objects.items():
        d = value.get("stream", {}).get("dict", {})
        if d.get("/Subtype") == "/Image":
            yield d


def placements():
    out = subprocess.run(["mutool", "trace", path], check=True, capture_output=True,
                         text=True).stdout
    for m in re.finditer(r'<fill_image [^>]*transform="([^"]+)"', out):
        yield [float(v) for v in m.group(1).split()]


def counts_by_masks(masks, keep):
    objects = qpdf_objects()
    rows = [r for r in image_rows() if r["type"] in ("image", "stencil") and keep(r)]
    return [sum(matches(filters_of(objects, r["object"]), m) for r in rows) for m in masks]


out = []
if mode == "colour-kinds":
    out = counts_by_masks([0x8, 0x20, 0x10, 0x40, 0x100, 0x80000003, 0],
                          lambda r: not one_bit(r))
elif mode == "bw-kinds":
    out = counts_by_masks([0x80, 0x20, 0x4, 0x10, 0x40, 0], one_bit)
elif mode == "bits16":
    out = [sum(r["bpc"] == 16 for r in image_rows())]
elif mode == "ratio":
    out = [sum(r["enc"] == "jpeg" and r["ratio"] < 20 for r in image_rows())]
elif mode == "resolution":
    out = [sum(not one_bit(r) and r["width"] >= 64 and r["height"] >= 64 and
               max(r["xppi"], r["yppi"]) > 150 for r in image_rows() if r["type"] == "image")]
elif mode in ("opi-any", "opi-not13", "opi-missing"):
    n = 0
    for d in image_dicts(qpdf_objects()):
        opi = d.get("/OPI")
        if not isinstance(opi, dict):
            continue
        versions = {k for k in opi if k in ("/1.3", "/2.0")}
        if mode == "opi-any":
            n += bool(versions)
        elif mode == "opi-not13":
            n += bool(versions) and versions != {"/1.3"}
        else:
            n += bool(versions)
    out = [n]
elif mode == "alternates":
    out = [sum(bool(d.get("/Alternates")) for d in image_dicts(qpdf_objects()))]
elif mode in ("flipped", "rotated", "scaled10", "sheared"):
    n = 0
    for a, b, c, d, _, _ in placements():
        x, y = math.hypot(a, b), math.hypot(c, d)
        angle = math.degrees(math.atan2(b, a)) % 90
        if mode == "flipped":
            n += a * d - b * c < 0
        elif mode == "rotated":
            n += min(angle, 90 - angle) > 0.01
        elif mode == "scaled10":
            n += abs(x - y) / min(x, y) > 0.10
        else:
            n += abs(a * c + b * d) / (x * y) > 1e-6
    out = [n]
elif mode in ("notes-links-in-trim", "annotations"):
    objects = qpdf_objects()
    pages = [v["value"] for v in objects.values()
             if isinstance(v.get("value"), dict) and v["value"].get("/Type") == "/Page"]
    n = 0
    for page in pages:
        trim = page.get("/TrimBox", page.get("/MediaBox"))
        for ref in page.get("/Annots", []):
            annot = objects["obj:" + ref]["value"]
            rect = annot["/Rect"]
            if mode == "annotations":
                out.append("%s %s" % (annot["/Subtype"], " ".join("%g" % v for v in rect)))
                continue
            meets = (rect[0] < trim[2] and rect[2] > trim[0] and rect[1] < trim[3] and
                     rect[3] > trim[1])
            n += annot["/Subtype"] in ("/Text", "/Link") and meets
    if mode != "annotations":
        out = [n]
elif mode == "chains":
    objects = qpdf_objects()
    for r in image_rows():
        if r["type"] in ("image", "stencil"):
            out.append("%s %s" % ("b" if one_bit(r) else "c",
                                  "+".join(filters_of(objects, r["object"])) or "-"))
elif mode == "drawn":
    trace = subprocess.run(["mutool", "trace", path], capture_output=True, text=True).stdout
    drawn = len(re.findall(r"<(fill_image|fill_image_mask|clip_image_mask) ", trace))
    out = [drawn, sum(r["type"] != "smask" for r in image_rows())]
elif mode in ("samples", "samples-mean"):
    import glob
    import os
    import tempfile

    import numpy
    from PIL import Image

    with tempfile.TemporaryDirectory() as work:
        for i, f in enumerate((path, sys.argv[3])):
            subprocess.run(["pdfimages", "-png", f, os.path.join(work, "f%d" % i)], check=True)
        for first in sorted(glob.glob(os.path.join(work, "f0-*.png"))):
            second = first.replace("f0-", "f1-")
            a = numpy.asarray(Image.open(first)).astype(int)
            b = numpy.asarray(Image.open(second)).astype(int)
            if a.shape != b.shape:
                out.append("shape")
            elif mode == "samples":
                out.append(str(int(abs(a - b).max())))
            else:
                out.append("%.2f" % abs(a - b).mean())
else:
    sys.exit("unknown mode " + mode)
print("\n".join(str(v) for v in out))
