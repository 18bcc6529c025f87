"""Writes the documents of the spot-colour rename and transparency panes' runs through the editor
with pikepdf into the folder given.

rename.pdf        one rectangle filled with the Separation "PANTONE 185 C" (alternate DeviceCMYK,
                  a Type 2 function to 0 0.8 0.6 0), at tint 1.
transparency.pdf  one rectangle filled in DeviceRGB, without a graphics state of its own.

With --states, reads qpdf's JSON of a file from standard input instead and prints the fill alpha
and blend mode of each ExtGState of the first page's resources, one line each ("ca 0.25",
"BM Multiply"; a blend-mode array prints its names separated by spaces).
"""
import json
import os
import sys


def write(folder):
    import pikepdf
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[-1]
    tint = pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                              C1=[0, 0.8, 0.6, 0], N=1)
    space = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/PANTONE 185 C"),
                           pikepdf.Name.DeviceCMYK, tint])
    page.Resources = pikepdf.Dictionary(
        ColorSpace=pikepdf.Dictionary(CS0=pdf.make_indirect(space)))
    page.Contents = pdf.make_stream(b"/CS0 cs 1 scn 10 10 80 80 re f\n")
    pdf.save(os.path.join(folder, "rename.pdf"))

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    pdf.pages[-1].Contents = pdf.make_stream(b"0.2 0.4 0.6 rg 10 10 80 80 re f\n")
    pdf.save(os.path.join(folder, "transparency.pdf"))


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
        if "/ca" in state:
            print("ca", "%g" % float(resolve(state["/ca"])))
        if "/BM" in state:
            mode = resolve(state["/BM"])
            modes = [resolve(m) for m in mode] if isinstance(mode, list) else [mode]
            print("BM", " ".join(str(m).lstrip("/") for m in modes))


if __name__ == "__main__":
    if sys.argv[1:] == ["--states"]:
        states()
    else:
        write(sys.argv[1])
