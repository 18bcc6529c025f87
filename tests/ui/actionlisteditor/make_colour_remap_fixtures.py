"""Writes the document of the colour-remap pane's run through the editor with pikepdf into the
folder given.

remap.pdf   one page: a rectangle filled in DeviceRGB black (0 0 0 rg), then one filled in
            DeviceRGB 0.2 0.4 0.6.

With --fills FILE, prints instead the fill colour of each path mutool trace reports on the pages
of FILE, in drawing order, one line a path: its colour space and components ("%g" each), as
"DeviceCMYK 0 0 0 1".
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def write(folder):
    import pikepdf
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    pdf.pages[-1].Contents = pdf.make_stream(
        b"0 0 0 rg 10 10 80 80 re f\n0.2 0.4 0.6 rg 100 100 50 50 re f\n")
    pdf.save(os.path.join(folder, "remap.pdf"))


def fills(path):
    trace = subprocess.run(["mutool", "trace", path], check=True, capture_output=True).stdout
    root = ET.fromstring(b"<trace>" + trace + b"</trace>")
    for element in root.iter("fill_path"):
        components = [float(v) for v in element.get("color", "").split()]
        print(" ".join([element.get("colorspace", "?")] + ["%g" % v for v in components]))


if __name__ == "__main__":
    if sys.argv[1] == "--fills":
        fills(sys.argv[2])
    else:
        write(sys.argv[1])
