#!/usr/bin/env python3
"""Counts the objects of a PDF's pages, and of the forms they draw (as often as drawn), per
colour type, as pikepdf's content parser reads them, for the colour items' corpus run.

The normal appearances of the annotations count as forms of their own; a tiling pattern's
cell is walked once per page, when the content first chooses the pattern. An object is a
painted path, a text (text-showing operators, those that directly follow
another one left out) whose render mode fills or strokes, an image (an image mask by its fill
colour), a shading drawn by "sh", counted under a type when a colour it paints with (fill when
filled, stroke when stroked) is of that type. A transparency group (a page's or a drawn form's
/Group with /CS) counts under the type of its /CS.

Types: 0 DeviceRGB, 1 DeviceCMYK, 2 Indexed (the space or its base), 6 DeviceGray, 7 CalGray,
8 CalRGB, 9 Lab, 10 ICCBased, 11 patterns (a pattern colour, every shading), 12 spot colours (a
Separation or DeviceN with a colorant other than None, All and the four process colorants),
15 NChannel DeviceN. Indexed spaces and shading and uncoloured tiling patterns count under the
space they are made of as well; a device space counts as the Default space of the content's
resources that stands for it.

A Type 3 font's glyph procedures are walked once in the file, when a text first shows the font,
each glyph its encoding's Differences reach once, as a viewer paints them: in that text's fill
colour (strokes too), an uncoloured ("d1") glyph ignoring colour operators of its own; names
its procedure does not find are looked up in the font's resources, then in those of the text.

Type 101 counts the ICC-tagged objects (those of type 10; an image mask by its fill colour, as
for every other type). "paths and texts" counts those alone, "images" the images alone.

Given the gray, RGB, CMYK and Lab profile files, types 202, 203, 204 and 208 count the objects
with a colour of that colour kind (Gray: DeviceGray, CalGray; RGB: DeviceRGB, CalRGB; CMYK:
DeviceCMYK; Lab; an ICCBased space by its profile's colour space, else by its alternate; an
Indexed space and a shading pattern by their base; other spaces have none) that is not an
ICCBased space holding exactly the bytes of the kind's profile file.

Usage: colour_objects_probe.py FILE [GRAY RGB CMYK LAB]
       (prints {"objects": {type: n}, "groups": {type: n}, "paths and texts": {type: n},
       "images": {type: n}})
"""
import json
import sys

import pikepdf

TYPES = (0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 15)
# ICC-tagged objects.
TAGGED = 101
# Objects not tagged with the profile of their colour kind, by kind: 2 Gray, 3 RGB, 4 CMYK, 8 Lab.
KINDS = (2, 3, 4, 8)
WRONG = tuple(200 + k for k in KINDS)
PROFILES = {}
for _kind, _path in zip(KINDS, sys.argv[2:6]):
    with open(_path, "rb") as _data:
        PROFILES[_kind] = _data.read()
ICC_KINDS = {b"GRAY": 2, b"RGB ": 3, b"CMYK": 4, b"Lab ": 8}
SHOWING = {"Tj", "TJ", "'", '"'}
COLOUR_OPERATORS = {"g", "rg", "k", "G", "RG", "K", "cs", "CS", "sc", "SC", "scn", "SCN"}
DEVICE = {"/DeviceRGB": "/DeviceRGB", "/RGB": "/DeviceRGB", "/DeviceGray": "/DeviceGray",
          "/G": "/DeviceGray", "/DeviceCMYK": "/DeviceCMYK", "/CMYK": "/DeviceCMYK",
          "/Pattern": "/Pattern"}


def lookup(space, resources):
    """The space object a name stands for in the resources, or the space itself."""
    if isinstance(space, pikepdf.Name):
        name = str(space)
        spaces = resources.get("/ColorSpace") if resources is not None else None
        if name in DEVICE:
            device = DEVICE[name]
            default = "/Default" + device[len("/Device"):]
            if device != "/Pattern" and spaces is not None and default in spaces:
                return spaces[default]
            return pikepdf.Name(device)
        if name == "/I":
            return pikepdf.Name("/Indexed")
        if spaces is not None and name in spaces:
            return spaces[name]
    return space


def family(space):
    if space is None:
        return None
    if isinstance(space, pikepdf.Array):
        return str(space[0]) if len(space) else None
    return str(space)


class Colour:
    """A colour space, and for the Pattern space the pattern painted."""

    def __init__(self, space, pattern=None):
        self.space = space
        self.pattern = pattern


def chain(colour, resources):
    """(own family, the (family, space) pairs it resolves through down to its last)."""
    space = lookup(colour.space, resources)
    own = family(space)
    if own == "/Pattern":
        pattern = colour.pattern
        start = [("/Pattern", space)]
        if pattern is None:
            return own, start
        if int(pattern.get("/PatternType", 1)) == 2:
            shading = pattern.get("/Shading")
            base = shading.get("/ColorSpace") if shading is not None else None
            return own, start + resolve(base, resources)
        if int(pattern.get("/PaintType", 1)) == 2 and isinstance(space, pikepdf.Array) \
                and len(space) > 1:
            return own, start + resolve(space[1], resources)
        return own, start
    return own, resolve(space, resources)


def resolve(space, resources, depth=0):
    space = lookup(space, resources)
    own = family(space)
    if own is None or depth > 10:
        return []
    if own == "/Indexed" and isinstance(space, pikepdf.Array) and len(space) > 1:
        return [(own, space)] + resolve(space[1], resources, depth + 1)
    return [(own, space)]


PROCESS_NAMES = {"/None", "/All", "/Cyan", "/Magenta", "/Yellow", "/Black"}


def spot(space):
    """A Separation of a spot colorant, or a DeviceN with one."""
    own = family(space)
    if own not in ("/Separation", "/DeviceN") or not isinstance(space, pikepdf.Array) \
            or len(space) < 2:
        return False
    names = [space[1]] if own == "/Separation" else list(space[1])
    return any(str(name) not in PROCESS_NAMES for name in names)


def nchannel(space):
    if not isinstance(space, pikepdf.Array) or family(space) != "/DeviceN" or len(space) < 5:
        return False
    return str(space[4].get("/Subtype", "")) == "/NChannel"


def types_of(colour, resources):
    if colour is None or colour.space is None:
        return set()
    own, spaces = chain(colour, resources)
    families = [f for f, _ in spaces]
    last, last_space = spaces[-1] if spaces else (None, None)
    found = set()
    if own == "/Pattern":
        found.add(11)
    if "/Indexed" in families:
        found.add(2)
    named = {"/DeviceRGB": 0, "/DeviceCMYK": 1, "/DeviceGray": 6, "/CalGray": 7, "/CalRGB": 8,
             "/Lab": 9, "/ICCBased": 10}
    if last in named:
        found.add(named[last])
    if nchannel(last_space):
        found.add(15)
    if spot(last_space):
        found.add(12)
    return found


def kind_of(space, resources, depth=0):
    """The colour kind of a space, and the ICCBased stream it comes from (or None)."""
    space = lookup(space, resources)
    own = family(space)
    if depth > 10 or own is None:
        return 0, None
    if own in ("/DeviceGray", "/CalGray"):
        return 2, None
    if own in ("/DeviceRGB", "/CalRGB"):
        return 3, None
    if own == "/DeviceCMYK":
        return 4, None
    if own == "/Lab":
        return 8, None
    if own == "/ICCBased" and isinstance(space, pikepdf.Array) and len(space) > 1:
        stream = space[1]
        kind = ICC_KINDS.get(bytes(stream.read_bytes()[16:20]), 0)
        if kind:
            return kind, stream
        alternate = stream.get("/Alternate")
        if alternate is None:
            alternate = {1: "/DeviceGray", 3: "/DeviceRGB", 4: "/DeviceCMYK"}.get(
                int(stream.get("/N", 0)))
            alternate = pikepdf.Name(alternate) if alternate else None
        return (kind_of(alternate, resources, depth + 1)[0] if alternate is not None else 0), \
            stream
    if own == "/Indexed" and isinstance(space, pikepdf.Array) and len(space) > 1:
        return kind_of(space[1], resources, depth + 1)
    return 0, None


def wrongly_tagged(colour, resources):
    """The kinds under which the colour is not tagged with that kind's profile."""
    if colour is None or colour.space is None or not PROFILES:
        return set()
    space = lookup(colour.space, resources)
    if family(space) == "/Pattern":
        pattern = colour.pattern
        if pattern is None or int(pattern.get("/PatternType", 1)) != 2:
            return set()
        shading = pattern.get("/Shading")
        space = shading.get("/ColorSpace") if shading is not None else None
    kind, stream = kind_of(space, resources)
    if kind not in PROFILES:
        return set()
    if stream is not None and bytes(stream.read_bytes()) == PROFILES[kind]:
        return set()
    return {200 + kind}


def count(content, resources, objects, groups, cells, depth=0, inherited=None, outer=None,
          glyph=None):
    if resources is None:
        resources = pikepdf.Dictionary()
    fill, stroke, mode = Colour(pikepdf.Name("/DeviceGray")), Colour(pikepdf.Name("/DeviceGray")), 0
    uncoloured = False
    if inherited is not None:
        # An uncoloured cell paints in the pattern colour, a space of the outer resources.
        fill = stroke = inherited
        resources = CellResources(resources, outer)
    if glyph is not None:
        # A glyph paints in the colour of the text showing it, a space already looked up.
        fill = stroke = glyph
        uncoloured = glyph_is_uncoloured(content)
    stack = []
    previous = None
    font = None

    def add(found, kind="other", colours=()):
        if 10 in found:
            found = found | {TAGGED}
        for colour in colours:
            found = found | wrongly_tagged(colour, resources)
        for t in found:
            objects[t] = objects.get(t, 0) + 1
            if kind == "path or text":
                paths_texts[t] = paths_texts.get(t, 0) + 1
            if kind in ("image", "mask"):
                images[t] = images.get(t, 0) + 1

    def chosen(colour):
        """A tiling pattern's cell is walked the first time the page's content chooses it, an
        uncoloured cell in the colour chosen."""
        pattern = colour.pattern
        if pattern is not None and int(pattern.get("/PatternType", 1)) == 1 \
                and pattern.objgen not in cells and depth < 20:
            cells.add(pattern.objgen)
            own = pattern.get("/Resources", pikepdf.Dictionary())
            inherited = colour if int(pattern.get("/PaintType", 1)) == 2 else None
            count(pattern, own, objects, groups, cells, depth + 1, inherited, resources)
        return colour

    for operands, operator in pikepdf.parse_content_stream(content):
        op = str(operator)
        after_showing = previous in SHOWING
        previous = op
        if uncoloured and op in COLOUR_OPERATORS:
            continue
        if op == "Tf" and operands:
            fonts = resources.get("/Font")
            font = fonts.get(str(operands[0])) if fonts is not None else None
        if op in SHOWING and font is not None:
            show_type3(font, Colour(lookup(fill.space, resources), fill.pattern), resources,
                       objects, groups, cells, depth)
        if op == "q":
            stack.append((fill, stroke, mode))
        elif op == "Q" and stack:
            fill, stroke, mode = stack.pop()
        elif op in ("g", "rg", "k", "G", "RG", "K"):
            space = {"g": "/DeviceGray", "rg": "/DeviceRGB", "k": "/DeviceCMYK"}[op.lower()]
            if op.islower():
                fill = Colour(pikepdf.Name(space))
            else:
                stroke = Colour(pikepdf.Name(space))
        elif op in ("cs", "CS"):
            if op == "cs":
                fill = Colour(operands[0])
            else:
                stroke = Colour(operands[0])
        elif op in ("scn", "SCN"):
            pattern = None
            if operands and isinstance(operands[-1], pikepdf.Name):
                patterns = resources.get("/Pattern")
                if patterns is not None:
                    pattern = patterns.get(str(operands[-1]))
            if op == "scn":
                fill = chosen(Colour(fill.space, pattern))
            else:
                stroke = chosen(Colour(stroke.space, pattern))
        elif op == "Tr" and operands:
            mode = int(operands[0])
        elif op in ("f", "F", "f*", "B", "B*", "b", "b*", "S", "s"):
            filled = op not in ("S", "s")
            stroked = op not in ("f", "F", "f*")
            add((types_of(fill, resources) if filled else set()) |
                (types_of(stroke, resources) if stroked else set()), "path or text",
                ([fill] if filled else []) + ([stroke] if stroked else []))
        elif op in SHOWING and not after_showing:
            filled = mode in (0, 2, 4, 6)
            stroked = mode in (1, 2, 5, 6)
            add((types_of(fill, resources) if filled else set()) |
                (types_of(stroke, resources) if stroked else set()), "path or text",
                ([fill] if filled else []) + ([stroke] if stroked else []))
        elif op == "sh" and operands:
            shadings = resources.get("/Shading")
            shading = shadings.get(str(operands[0])) if shadings is not None else None
            if shading is not None:
                add({11} | types_of(Colour(shading.get("/ColorSpace")), resources))
        elif op == "INLINE IMAGE":
            image = operands[0]
            info = image.obj
            if info.get("/IM", info.get("/ImageMask", False)):
                add(types_of(fill, resources), "mask", [fill])
            else:
                own = Colour(info.get("/CS", info.get("/ColorSpace")))
                add(types_of(own, resources), "image", [own])
        elif op == "Do" and operands:
            xobjects = resources.get("/XObject")
            xobject = xobjects.get(str(operands[0])) if xobjects is not None else None
            if xobject is None:
                continue
            subtype = xobject.get("/Subtype")
            if subtype == "/Image":
                if xobject.get("/ImageMask", False):
                    add(types_of(fill, resources), "mask", [fill])
                else:
                    own = Colour(xobject.get("/ColorSpace"))
                    add(types_of(own, resources), "image", [own])
            elif subtype == "/Form" and depth < 20:
                own = xobject.get("/Resources", resources)
                group(xobject, own, groups)
                count(xobject, own, objects, groups, cells, depth + 1)


# The Type 3 fonts whose glyphs were walked.
SHOWN_FONTS = set()


def glyph_is_uncoloured(procedure):
    for _operands, operator in pikepdf.parse_content_stream(procedure):
        return str(operator) == "d1"
    return False


def glyph_names(font):
    """The glyph names the font's codes 0 to 255 reach, each once, in code order."""
    encoding = font.get("/Encoding")
    names = {}
    if isinstance(encoding, pikepdf.Dictionary):
        code = 0
        for entry in encoding.get("/Differences", []):
            if isinstance(entry, pikepdf.Name):
                if 0 <= code < 256:
                    names.setdefault(code, str(entry))
                code += 1
            else:
                code = int(entry)
    seen = []
    for code in sorted(names):
        if names[code] not in seen:
            seen.append(names[code])
    return seen


def show_type3(font, colour, resources, objects, groups, cells, depth):
    if font.get("/Subtype") != "/Type3" or font.objgen in SHOWN_FONTS or depth >= 20:
        return
    SHOWN_FONTS.add(font.objgen)
    procedures = font.get("/CharProcs")
    if procedures is None:
        return
    outer = ChainResources([font.get("/Resources"), resources])
    for name in glyph_names(font):
        procedure = procedures.get(name)
        if not isinstance(procedure, pikepdf.Stream):
            continue
        own = ChainResources([procedure.get("/Resources"), outer])
        count(procedure, own, objects, groups, cells, depth + 1, glyph=colour)


class ChainDict:
    """Entries of the first dictionary holding them."""

    def __init__(self, dicts):
        self.dicts = dicts

    def __contains__(self, key):
        return any(key in d for d in self.dicts)

    def __getitem__(self, key):
        for d in self.dicts:
            if key in d:
                return d[key]
        raise KeyError(key)

    def get(self, key, default=None):
        return self[key] if key in self else default


class ChainResources:
    """Resources looked up in each of the holders in turn."""

    def __init__(self, holders):
        self.holders = [h for h in holders if h is not None]

    def get(self, key, default=None):
        found = [h.get(key) for h in self.holders if h.get(key) is not None]
        return ChainDict(found) if found else default


class CellResources:
    """An uncoloured cell's resources, whose colour spaces are looked up in the outer ones."""

    def __init__(self, own, outer):
        self.own = own
        self.outer = outer if outer is not None else pikepdf.Dictionary()

    def get(self, key, default=None):
        if key == "/ColorSpace":
            return self.outer.get(key, default)
        return self.own.get(key, default)


def group(holder, resources, groups):
    g = holder.get("/Group")
    if g is None or g.get("/S") != "/Transparency" or g.get("/CS") is None:
        return
    for t in types_of(Colour(g.get("/CS")), resources):
        groups[t] = groups.get(t, 0) + 1


objects, groups, paths_texts, images = {}, {}, {}, {}
with pikepdf.open(sys.argv[1]) as pdf:
    for page in pdf.pages:
        resources = page.obj.get("/Resources")
        group(page.obj, resources, groups)
        cells = set()
        count(page, resources, objects, groups, cells)
        # The normal appearance of each annotation, as a form of its own.
        for annotation in page.obj.get("/Annots", []):
            appearances = annotation.get("/AP")
            normal = appearances.get("/N") if appearances is not None else None
            if isinstance(normal, pikepdf.Dictionary) and not isinstance(normal, pikepdf.Stream):
                state = annotation.get("/AS")
                normal = normal.get(str(state)) if state is not None else None
            if isinstance(normal, pikepdf.Stream):
                own = normal.get("/Resources", pikepdf.Dictionary())
                group(normal, own, groups)
                count(normal, own, objects, groups, cells)
ALL = TYPES + (TAGGED,) + (WRONG if PROFILES else ())
print(json.dumps({"objects": {str(t): objects.get(t, 0) for t in ALL},
                  "groups": {str(t): groups.get(t, 0) for t in TYPES},
                  "paths and texts": {str(t): paths_texts.get(t, 0) for t in ALL},
                  "images": {str(t): images.get(t, 0) for t in ALL}}))
