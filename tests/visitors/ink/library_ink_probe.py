"""Reads, as Ghostscript renders it at 72 dpi, the ink at the point (25, 25) of one page of a PDF.

library_ink_probe.py FILE PAGE plates        each tiffsep plate: "NAME INK" (ink 0 to 1)
library_ink_probe.py FILE PAGE composite     the tiff32nc pixel: "C M Y K" (0 to 1)
library_ink_probe.py FILE PAGE lab L A B     the largest difference (0 to 255) between the
                                             tiff32nc pixel and that of a page that paints the
                                             point in D50 Lab L A B directly
PAGE counts from 0.
"""
import glob
import os
import subprocess
import sys
import tempfile

import pikepdf
from PIL import Image

POINT = (25, 100 - 25)


def render(device, pdf, page, folder, name):
    pattern = os.path.join(folder, name + "%d.tif")
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r72", "-sDEVICE=" + device,
                    "-dFirstPage=%d" % (page + 1), "-dLastPage=%d" % (page + 1), "-o", pattern,
                    pdf], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(folder, name + "1.tif")


def lab_reference(folder, lab):
    pdf = pikepdf.new()
    space = pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(
        WhitePoint=[0.9642, 1, 0.8249], Range=[-128, 127, -128, 127])])
    content = b"/L0 cs %g %g %g sc 10 10 30 30 re f\n" % tuple(lab)
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 100, 100],
        Resources=pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(L0=space)),
        Contents=pdf.make_stream(content))))
    path = os.path.join(folder, "reference.pdf")
    pdf.save(path)
    return path


def main():
    path, page, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory() as folder:
        if mode == "plates":
            render("tiffsep", path, page, folder, "p")
            for plate in sorted(glob.glob(os.path.join(folder, "p1(*).tif"))):
                name = os.path.basename(plate)[3:-5]
                ink = 1 - Image.open(plate).getpixel(POINT) / 255.0
                print("%s %.3f" % (name, ink))
        elif mode == "composite":
            pixel = Image.open(render("tiff32nc", path, page, folder, "c")).getpixel(POINT)
            print(" ".join("%.3f" % (v / 255.0) for v in pixel))
        elif mode == "lab":
            lab = [float(v) for v in sys.argv[4:7]]
            got = Image.open(render("tiff32nc", path, page, folder, "c")).getpixel(POINT)
            want = Image.open(render("tiff32nc", lab_reference(folder, lab), 0, folder,
                                     "r")).getpixel(POINT)
            print(max(abs(a - b) for a, b in zip(got, want)))


if __name__ == "__main__":
    main()
