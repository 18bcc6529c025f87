"""Prints the colours of a PDF's first page as pikepdf reads them, one line each:
"<operator> <operands>" for every colour operator of the content (g G rg RG k K cs CS; sc SC
scn SCN in a device space are printed as that space's own operator, g rg k or G RG K), then for
every image XObject the content paints, in painting order,
"image <object number> <colour space> <sample bytes>".
"""
import sys

import pikepdf

COLOUR_OPERATORS = {"g", "G", "rg", "RG", "k", "K", "sc", "SC", "scn", "SCN", "cs", "CS"}
DEVICE_OPERATORS = {"/DeviceGray": "g", "/DeviceRGB": "rg", "/DeviceCMYK": "k"}
SPACE_OF = {"g": "/DeviceGray", "rg": "/DeviceRGB", "k": "/DeviceCMYK"}


def operand_text(operand):
    if isinstance(operand, pikepdf.Name):
        return str(operand)
    return "%.6f" % float(operand)


def main(path):
    pdf = pikepdf.open(path)
    page = pdf.pages[0]
    xobjects = page.obj.Resources.get("/XObject", {})
    spaces = {"fill": "/DeviceGray", "stroke": "/DeviceGray"}
    saved = []
    for operands, operator in pikepdf.parse_content_stream(page):
        name = str(operator)
        side = "stroke" if name[0].isupper() else "fill"
        if name == "q":
            saved.append(dict(spaces))
        elif name == "Q" and saved:
            spaces = saved.pop()
        elif name.lower() in SPACE_OF:
            spaces[side] = SPACE_OF[name.lower()]
        elif name in ("cs", "CS"):
            spaces[side] = str(operands[0])
        elif name.lower() in ("sc", "scn") and spaces[side] in DEVICE_OPERATORS:
            name = DEVICE_OPERATORS[spaces[side]]
            name = name.upper() if side == "stroke" else name
        if name in COLOUR_OPERATORS:
            print(name, " ".join(operand_text(o) for o in operands))
        elif name == "Do":
            xobject = xobjects[str(operands[0])]
            if xobject.get("/Subtype") != "/Image":
                continue
            space = xobject.get("/ColorSpace")
            space = str(space) if isinstance(space, pikepdf.Name) else str(space[0])
            data = xobject.read_bytes()
            print("image", xobject.objgen[0], space, " ".join(str(b) for b in data))


if __name__ == "__main__":
    main(sys.argv[1])
