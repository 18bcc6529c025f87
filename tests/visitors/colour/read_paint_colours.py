"""Prints the colours of a PDF's first page as pikepdf reads them, one line each:
"<operator> <operands>" for every colour operator of the content (g G rg RG k K cs CS; sc SC
scn SCN in a device space are printed as that space's own operator, g rg k or G RG K), then for
every image XObject the content paints, in painting order,
"image <object number> <colour space> <sample bytes>"; for every shading the content paints
"shading <colour space> <colour at 0> <colour at 1>" (functions of type 2, sampled functions of
one input by their first and last samples, stitched type 2 pieces by their outer ends), or
"shading <colour space> type <n>"; then, for a function of one input sampled at 8 bits or
stitched of type 2 pieces, its nodes, "shading-node <colour space> <input> <colour>" each: every
sample, at its place in the domain; both ends of every piece, at the bounds.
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


def exponential(function, x):
    c0 = [float(v) for v in function.get("/C0", [0])]
    c1 = [float(v) for v in function.get("/C1", [1])]
    t = x ** float(function.get("/N", 1))
    return [a + t * (b - a) for a, b in zip(c0, c1)]


def ends_of(function):
    """The function's values at the ends of its domain, or None when it is not read here."""
    kind = int(function.FunctionType)
    if kind == 2:
        return [exponential(function, 0.0), exponential(function, 1.0)]
    if kind == 0 and len(function.Size) == 1 and int(function.BitsPerSample) == 8:
        samples = function.read_bytes()
        n = len(samples) // int(function.Size[0])
        return [[b / 255 for b in samples[:n]], [b / 255 for b in samples[-n:]]]
    if kind == 3:
        # Stitched exponential pieces: the first piece at its encoded start, the last at its end.
        pieces = function.Functions
        encode = [float(v) for v in function.Encode]
        if all(int(p.FunctionType) == 2 for p in (pieces[0], pieces[-1])):
            return [exponential(pieces[0], encode[0]), exponential(pieces[-1], encode[-1])]
    return None


def nodes_of(function):
    """(input, colour) pairs of the function's nodes, or none when it is not read here."""
    kind = int(function.FunctionType)
    domain = [float(v) for v in function.get("/Domain", [0, 1])]
    if kind == 0 and len(function.Size) == 1 and int(function.BitsPerSample) == 8:
        samples = function.read_bytes()
        count = int(function.Size[0])
        n = len(samples) // count
        return [(domain[0] + (domain[1] - domain[0]) * i / (count - 1),
                 [b / 255 for b in samples[i * n:(i + 1) * n]]) for i in range(count)]
    if kind == 3:
        pieces = function.Functions
        if not all(int(p.FunctionType) == 2 for p in pieces):
            return []
        bounds = [domain[0]] + [float(v) for v in function.Bounds] + [domain[1]]
        encode = [float(v) for v in function.Encode]
        nodes = []
        for i, piece in enumerate(pieces):
            nodes.append((bounds[i], exponential(piece, encode[2 * i])))
            nodes.append((bounds[i + 1], exponential(piece, encode[2 * i + 1])))
        return nodes
    return []


def shading_line(shading):
    space = shading.ColorSpace
    space = str(space) if isinstance(space, pikepdf.Name) else str(space[0])
    function = shading.Function
    ends = ends_of(function)
    if ends is None:
        return "shading %s type %d" % (space, int(function.FunctionType))
    return "shading %s %s %s" % (space, " ".join("%.6f" % float(v) for v in ends[0]),
                                 " ".join("%.6f" % float(v) for v in ends[1]))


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
        elif name == "sh":
            shading = page.obj.Resources.Shading[str(operands[0])]
            print(shading_line(shading))
            space = shading.ColorSpace
            space = str(space) if isinstance(space, pikepdf.Name) else str(space[0])
            for t, colour in nodes_of(shading.Function):
                print("shading-node", space, "%.6f" % t, " ".join("%.6f" % v for v in colour))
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
