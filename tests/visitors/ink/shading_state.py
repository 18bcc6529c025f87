"""Prints, for every path painting operator of FILE's pages, what pikepdf reads of its colours:

  page N OP fill=DESC stroke=DESC

DESC is FAMILY:VALUES for a solid colour (values rounded to 3 places) or, for a shading pattern,
shading(TYPE SPACE coords=X0,Y0,X1,Y1 c0=... c1=...), the end colours from a type 2 function.
"""
import sys

import pikepdf

PAINTS = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*"}


def numbers(values):
    return ",".join("%.3f" % float(v) for v in values)


def family(space, resources):
    if isinstance(space, pikepdf.Name) and "/ColorSpace" in resources and \
            space in resources.ColorSpace:
        space = resources.ColorSpace[space]
    if isinstance(space, pikepdf.Array):
        space = space[0]
    return str(space)[1:]


def pattern(name, resources):
    shading = resources.Pattern[name].Shading
    function = shading.get("/Function")
    ends = ""
    if isinstance(function, pikepdf.Dictionary) and int(function.FunctionType) == 2:
        ends = " c0=%s c1=%s" % (numbers(function.get("/C0", [0])),
                                 numbers(function.get("/C1", [1])))
    return "shading(%d %s coords=%s%s)" % (int(shading.ShadingType),
                                           family(shading.ColorSpace, resources),
                                           numbers(shading.Coords), ends)


def main(path):
    pdf = pikepdf.open(path)
    for number, page in enumerate(pdf.pages):
        resources = page.obj.get("/Resources", pikepdf.Dictionary())
        fill = stroke = "DeviceGray:0"
        fill_space = stroke_space = "DeviceGray"
        for operands, op in pikepdf.parse_content_stream(page):
            op = str(op)
            if op == "cs":
                fill_space = family(operands[0], resources)
            elif op == "CS":
                stroke_space = family(operands[0], resources)
            elif op in ("sc", "scn", "SC", "SCN"):
                if operands and isinstance(operands[-1], pikepdf.Name):
                    desc = pattern(operands[-1], resources)
                else:
                    desc = (fill_space if op in ("sc", "scn") else stroke_space) + ":" + \
                        numbers(operands)
                if op in ("sc", "scn"):
                    fill = desc
                else:
                    stroke = desc
            elif op in ("g", "rg", "k"):
                fill_space = {"g": "DeviceGray", "rg": "DeviceRGB", "k": "DeviceCMYK"}[op]
                fill = fill_space + ":" + numbers(operands)
            elif op in ("G", "RG", "K"):
                stroke_space = {"G": "DeviceGray", "RG": "DeviceRGB", "K": "DeviceCMYK"}[op]
                stroke = stroke_space + ":" + numbers(operands)
            elif op in PAINTS:
                print("page %d %s fill=%s stroke=%s" % (number, op, fill, stroke))


if __name__ == "__main__":
    main(sys.argv[1])
