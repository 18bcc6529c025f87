"""Prints the patterns a PDF's first page paints with, in painting order (n counts them from
0), one line each (as read_special_spaces.py describes a space): "shading <n> <line of the
shading's space>" for a shading pattern, "tiling <n> <line of the underlying space>" for an
uncoloured tiling pattern, each followed by that script's "samples" and "object" lines of the space; then
"cell <n> <PaintType> <content>" for a tiling pattern's cell.
"""
import sys

import pikepdf

from read_special_spaces import describe


def main(path):
    pdf = pikepdf.open(path)
    page = pdf.pages[0]
    spaces = page.obj.Resources.get("/ColorSpace", {})
    patterns = page.obj.Resources.get("/Pattern", {})
    space = None
    painted = 0
    for operands, operator in pikepdf.parse_content_stream(page):
        name = str(operator)
        if name == "cs":
            key = str(operands[0])
            space = spaces[key] if key in spaces else operands[0]
        elif name == "scn" and isinstance(operands[-1], pikepdf.Name):
            key = str(operands[-1])
            pattern = patterns[key]
            if int(pattern.PatternType) == 2:
                line, extra = describe(pattern.Shading.ColorSpace)
                print("shading %d %s" % (painted, line))
            else:
                line, extra = describe(space[1])
                print("tiling %d %s" % (painted, line))
            for more in extra:
                print(more)
            if int(pattern.PatternType) == 1:
                print("cell %d %d %s" % (painted, int(pattern.PaintType),
                                         " ".join(pattern.read_bytes().decode("latin-1").split())))
            painted += 1


if __name__ == "__main__":
    main(sys.argv[1])
