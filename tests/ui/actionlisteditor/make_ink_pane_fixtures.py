"""Writes the documents of the overprint-mode and device-link panes' runs through the editor with
pikepdf into the folder given.

overprint.pdf  one rectangle filled in DeviceCMYK under the graphics state GS0 (op true, OPM 0).
rgb-fills.pdf  three rectangles filled in DeviceRGB: 0.2 0.4 0.6, 1 0 0 and 0.5 0.5 0.5.

With --states, reads qpdf's JSON of a file from standard input instead and prints the overprint
mode of each ExtGState of the first page's resources, one line each ("OPM 1").
"""
import json
import os
import sys


def write(folder):
    import pikepdf
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[-1]
    page.Resources = pikepdf.Dictionary(ExtGState=pikepdf.Dictionary(
        GS0=pikepdf.Dictionary(Type=pikepdf.Name.ExtGState, op=True, OPM=0)))
    page.Contents = pdf.make_stream(b"/GS0 gs 0 0.5 1 0 k 10 10 80 80 re f\n")
    pdf.save(os.path.join(folder, "overprint.pdf"))

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    pdf.pages[-1].Contents = pdf.make_stream(
        b"0.2 0.4 0.6 rg 10 10 50 50 re f\n1 0 0 rg 70 10 50 50 re f\n"
        b"0.5 0.5 0.5 rg 130 10 50 50 re f\n")
    pdf.save(os.path.join(folder, "rgb-fills.pdf"))


def states():
    document = json.load(sys.stdin)
    objects = document["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R"):
            held = objects.get("obj:" + value, {})
            value = held["stream"]["dict"] if "stream" in held else held.get("value")
        return value

    page = resolve(document["pages"][0]["object"])
    resources = resolve(page.get("/Resources")) or {}
    for name, state in sorted((resolve(resources.get("/ExtGState")) or {}).items()):
        state = resolve(state) or {}
        if "/OPM" in state:
            print("OPM", "%g" % float(resolve(state["/OPM"])))


if __name__ == "__main__":
    if sys.argv[1:] == ["--states"]:
        states()
    else:
        write(sys.argv[1])
