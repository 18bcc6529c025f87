#!/usr/bin/python3
"""The colour spaces that the pages of PDF files paint with, found with pikepdf's content-stream
parser, independently of the engine: the reference of the colour-information corpus test.

Arguments: a file listing one PDF path per line, and the number of leading pages to scan. For
every page it prints "path<TAB>page<TAB>spaces", the spaces sorted and joined by "|", or
"path<TAB>page<TAB>SKIP reason" for a page it does not judge; a file it cannot open prints
"path<TAB>-1<TAB>SKIP reason".

What counts, at every nesting level: the fill colour of filled paths and filled text, the stroke
colour of stroked paths and stroked text (by the text rendering mode), the colour space of
images and inline images (the fill colour of stencil masks), the colour space of sh shadings;
form XObjects are followed with the colours in force where they are drawn; coloured tiling
patterns add nothing themselves but their cells are scanned (from the initial colours); a
shading pattern gives its shading's space; an uncoloured tiling pattern its underlying space;
Indexed spaces give their base; a Type 3 font's glyph procedures are scanned once, when a
text first shows the font (invisible text too), in that text's colours, an uncoloured ("d1") glyph ignoring
colour operators of its own, as a viewer paints them; soft-mask groups are scanned from the
initial colours. Annotations and transparency-group spaces are not counted.

A space is written as its family, with the component count of an ICCBased space and the
colorant names of Separation and DeviceN spaces ("ICCBased:3", "Separation:Gold",
"DeviceN:Cyan,Spot"). Pages are skipped where the judgement would depend on what this script
does not model: default colour spaces (DefaultGray, DefaultRGB, DefaultCMYK), images without a
colour space (JPEG 2000), content that pikepdf cannot parse, and nesting beyond 12 levels.
"""
import sys

import pikepdf
from pikepdf import Name

DEVICE = {"/DeviceGray", "/DeviceRGB", "/DeviceCMYK", "/Pattern"}
INLINE_ABBREVIATIONS = {
    "/G": "/DeviceGray",
    "/RGB": "/DeviceRGB",
    "/CMYK": "/DeviceCMYK",
    "/I": "/Indexed",
}
MAX_NESTING = 12


COLOUR_OPERATORS = {"g", "rg", "k", "G", "RG", "K", "cs", "CS", "sc", "SC", "scn", "SCN"}


def glyph_is_uncoloured(procedure):
    try:
        for _operands, operator in pikepdf.parse_content_stream(procedure):
            return str(operator) == "d1"
    except Exception:
        raise Skip("unparsable content")
    return False


class Skip(Exception):
    pass


def name_text(obj):
    return str(obj)[1:]


def resolve_space(obj, resources, inline=False, depth=0):
    """The space object for an operand or entry: a device name, or the array or name it
    names."""
    if depth > MAX_NESTING:
        raise Skip("space nesting")
    if isinstance(obj, pikepdf.Name):
        text = str(obj)
        if inline and text in INLINE_ABBREVIATIONS:
            text = INLINE_ABBREVIATIONS[text]
            return pikepdf.Name(text)
        if text in DEVICE or text in ("/CalRGB", "/CalGray", "/Lab"):
            return obj
        spaces = resources.get("/ColorSpace") if resources is not None else None
        if spaces is not None and text in spaces:
            return resolve_space(spaces[text], resources, inline, depth + 1)
        raise Skip("unknown space " + text)
    return obj


def family(space):
    if isinstance(space, pikepdf.Name):
        return str(space)
    if isinstance(space, pikepdf.Array) and len(space) > 0:
        first = str(space[0])
        return INLINE_ABBREVIATIONS.get(first, first)
    raise Skip("bad space")


def describe(space):
    fam = family(space)
    text = fam[1:]
    if fam == "/ICCBased":
        text += ":" + str(int(space[1].N))
    elif fam == "/Separation":
        text += ":" + name_text(space[1])
    elif fam == "/DeviceN":
        text += ":" + ",".join(name_text(n) for n in space[1])
    return text


class Colour:
    """A colour in force: its space and, for pattern spaces, the pattern name."""

    def __init__(self, space, pattern=None, resources=None):
        self.space = space
        self.pattern = pattern
        self.resources = resources

    def copy(self):
        return Colour(self.space, self.pattern, self.resources)


class Scanner:
    def __init__(self):
        self.found = set()
        self.visited_cells = set()
        self.visited_fonts = set()
        self.visited_masks = set()

    def base_of(self, space, resources, depth):
        fam = family(space)
        if fam == "/Indexed":
            base = resolve_space(space[1], resources, inline=True)
            self.add_space(base, resources, depth + 1)
            return True
        return False

    def add_space(self, space, resources, depth=0):
        if depth > MAX_NESTING:
            raise Skip("space nesting")
        if self.base_of(space, resources, depth):
            return
        self.found.add(describe(space))

    def paint(self, colour, depth):
        """A paint operation with the colour."""
        space = colour.space
        if family(space) != "/Pattern":
            self.add_space(space, colour.resources)
            return
        if colour.pattern is None:
            self.found.add("Pattern")
            return
        patterns = colour.resources.get("/Pattern") if colour.resources is not None else None
        if patterns is None or str(colour.pattern) not in patterns:
            raise Skip("unknown pattern")
        pattern = patterns[str(colour.pattern)]
        if int(pattern.get("/PatternType", 0)) == 2:
            self.add_space(resolve_space(pattern.Shading.ColorSpace, None), None)
            return
        if int(pattern.get("/PaintType", 1)) == 2:
            if isinstance(space, pikepdf.Array) and len(space) > 1:
                self.add_space(resolve_space(space[1], colour.resources), colour.resources)
            return
        key = pattern.objgen
        if key in self.visited_cells and key != (0, 0):
            return
        self.visited_cells.add(key)
        self.scan(pattern, pattern.get("/Resources"), None, depth + 1)

    def scan(self, stream, resources, state, depth, uncoloured=False):
        if depth > MAX_NESTING:
            raise Skip("nesting")
        if resources is not None:
            for default in ("/DefaultGray", "/DefaultRGB", "/DefaultCMYK"):
                spaces = resources.get("/ColorSpace")
                if spaces is not None and default in spaces:
                    raise Skip("default space")
        gray = pikepdf.Name("/DeviceGray")
        fill = state[0].copy() if state else Colour(gray, None, resources)
        stroke = state[1].copy() if state else Colour(gray, None, resources)
        mode = state[2] if state else 0
        # A text shown before any Tf paints nothing (readers skip it for want of a font); the
        # font belongs to the graphics state, so forms inherit it and q/Q save it.
        font = state[3] if state and len(state) > 3 else False
        stack = []
        try:
            instructions = pikepdf.parse_content_stream(stream)
        except Exception:
            raise Skip("unparsable content")
        for instruction in instructions:
            if isinstance(instruction, pikepdf.ContentStreamInlineImage):
                self.inline_image(instruction.iimage, fill, resources)
                continue
            operands, op = instruction.operands, str(instruction.operator)
            if uncoloured and op in COLOUR_OPERATORS:
                continue
            if op == "q":
                stack.append((fill.copy(), stroke.copy(), mode, font))
            elif op == "Q":
                if stack:
                    fill, stroke, mode, font = stack.pop()
            elif op in ("cs", "CS"):
                colour = Colour(resolve_space(operands[0], resources), None, resources)
                if op == "cs":
                    fill = colour
                else:
                    stroke = colour
            elif op in ("scn", "SCN"):
                target = fill if op == "scn" else stroke
                if operands and isinstance(operands[-1], pikepdf.Name):
                    target.pattern = operands[-1]
                    target.resources = resources
            elif op in ("g", "rg", "k"):
                fill = Colour(pikepdf.Name({"g": "/DeviceGray", "rg": "/DeviceRGB", "k": "/DeviceCMYK"}[op]))
            elif op in ("G", "RG", "K"):
                stroke = Colour(pikepdf.Name({"G": "/DeviceGray", "RG": "/DeviceRGB", "K": "/DeviceCMYK"}[op]))
            elif op == "Tr":
                mode = int(operands[0])
            elif op in ("f", "F", "f*"):
                self.paint(fill, depth)
            elif op in ("S", "s"):
                self.paint(stroke, depth)
            elif op in ("B", "B*", "b", "b*"):
                self.paint(fill, depth)
                self.paint(stroke, depth)
            elif op in ("Tj", "TJ", "'", '"'):
                if not font:
                    continue
                if mode in (0, 2, 4, 6):
                    self.paint(fill, depth)
                if mode in (1, 2, 5, 6):
                    self.paint(stroke, depth)
                # Whatever the rendering mode, as the engine reads them.
                self.type3(font, resources, (fill, stroke, mode, font), depth)
            elif op == "Tf":
                # The font's resource name: what a later text shows.
                font = str(operands[0])
            elif op == "sh":
                shadings = resources.get("/Shading")
                self.add_space(resolve_space(shadings[str(operands[0])].ColorSpace, None), None)
            elif op == "gs":
                self.soft_mask(operands[0], resources, depth)
            elif op == "Do":
                xobject = resources.XObject[str(operands[0])]
                subtype = str(xobject.get("/Subtype"))
                if subtype == "/Image":
                    self.image(xobject, fill, resources)
                elif subtype == "/Form":
                    self.scan(
                        xobject,
                        xobject.get("/Resources", resources),
                        (fill, stroke, mode, font),
                        depth + 1,
                    )

    def image(self, image, fill, resources):
        if bool(image.get("/ImageMask", False)):
            self.paint(fill, 0)
            return
        if "/ColorSpace" not in image:
            raise Skip("image without a colour space")
        self.add_space(resolve_space(image.ColorSpace, resources), resources)

    def inline_image(self, image, fill, resources):
        obj = image.obj
        if bool(obj.get("/IM", obj.get("/ImageMask", False))):
            self.paint(fill, 0)
            return
        space = obj.get("/CS", obj.get("/ColorSpace"))
        if space is None:
            raise Skip("inline image without a colour space")
        space = resolve_space(space, resources, inline=True)
        if isinstance(space, pikepdf.Array) and family(space) == "/Indexed":
            self.add_space(resolve_space(space[1], resources, inline=True), resources)
            return
        self.add_space(space, resources)

    def type3(self, name, resources, state, depth):
        fonts = resources.get("/Font") if resources is not None else None
        if fonts is None or str(name) not in fonts:
            return
        font = fonts[str(name)]
        if str(font.get("/Subtype")) != "/Type3":
            return
        key = font.objgen
        if key in self.visited_fonts and key != (0, 0):
            return
        self.visited_fonts.add(key)
        font_resources = font.get("/Resources", resources)
        for glyph_name in font.CharProcs.keys():
            procedure = font.CharProcs[glyph_name]
            self.scan(procedure, font_resources, state, depth + 1, glyph_is_uncoloured(procedure))

    def soft_mask(self, name, resources, depth):
        states = resources.get("/ExtGState") if resources is not None else None
        if states is None or str(name) not in states:
            return
        mask = states[str(name)].get("/SMask")
        if not isinstance(mask, pikepdf.Dictionary) or "/G" not in mask:
            return
        group = mask.G
        key = group.objgen
        if key in self.visited_masks and key != (0, 0):
            return
        self.visited_masks.add(key)
        self.scan(group, group.get("/Resources", resources), None, depth + 1)


def main():
    paths = [line.rstrip("\n") for line in open(sys.argv[1]) if line.strip()]
    max_pages = int(sys.argv[2])
    for path in paths:
        try:
            pdf = pikepdf.open(path)
        except Exception as error:
            print(f"{path}\t-1\tSKIP {type(error).__name__}")
            continue
        with pdf:
            for index, page in enumerate(pdf.pages[:max_pages]):
                scanner = Scanner()
                try:
                    scanner.scan(page.obj, page.obj.get("/Resources"), None, 0)
                    print(f"{path}\t{index}\t" + "|".join(sorted(scanner.found)))
                except Skip as why:
                    print(f"{path}\t{index}\tSKIP {why}")
                except Exception as error:
                    print(f"{path}\t{index}\tSKIP {type(error).__name__}")


if __name__ == "__main__":
    main()
