#!/usr/bin/env python3
"""Prints, as JSON, what the rendering-parameter, rendering-intent and spot-colour checks of a
profile find in a PDF (argument 1), read with pikepdf's content parser: per painted object its
class (text, path, image), the device parameters of its graphics state (TR/TR2, HT, UCR/UCR2,
BG/BG2, HTP other than [0 0]), its rendering intent (ri, a graphics state's RI, an image's own
Intent) and whether it paints in a spot colour whose alternate is neither DeviceCMYK nor
DeviceGray; besides, whether any graphics state of the pages sets HTP, and the spot names with
more than one definition.

Output keys: "TR", "HT", "UCR", "BG", "HTP" (objects), "HTPState" (0 or 1), "Intent" (objects
with an intent), "NotPerceptualTextLineArt", "AbsoluteImages", "AltSpace", "AmbiguousNames".

Usage: rendering_probe.py FILE
"""
import json
import sys

import pikepdf
from pikepdf import Name

PAINT = {"f", "F", "f*", "B", "B*", "b", "b*", "S", "s"}
SHOW = {"Tj", "TJ", "'", '"'}


def alternate_of(space):
    if isinstance(space, pikepdf.Array) and len(space) >= 3:
        if space[0] in (Name.Separation, Name.DeviceN):
            return space[2]
    return None


def main():
    pdf = pikepdf.open(sys.argv[1])
    counts = {k: 0 for k in ("TR", "HT", "UCR", "BG", "HTP", "Intent", "NotPerceptualTextLineArt",
                             "AbsoluteImages", "AltSpace")}
    htp_state = 0
    definitions = {}
    for page in pdf.pages:
        resources = page.obj.get("/Resources", pikepdf.Dictionary())
        states = resources.get("/ExtGState", pikepdf.Dictionary())
        spaces = resources.get("/ColorSpace", pikepdf.Dictionary())
        xobjects = resources.get("/XObject", pikepdf.Dictionary())
        for key in states.keys():
            if "/HTP" in states[key]:
                htp_state = 1
        for key in spaces.keys():
            space = spaces[key]
            if alternate_of(space) is not None and space[0] == Name.Separation:
                definitions.setdefault(str(space[1]), set()).add(
                    (str(space[2]), repr(space[3].get("/C1"))))
        state = {"params": set(), "intent": None, "fill": None}
        stack = []
        for operands, op in pikepdf.parse_content_stream(page):
            op = str(op)
            if op == "q":
                stack.append({"params": set(state["params"]), "intent": state["intent"],
                              "fill": state["fill"]})
            elif op == "Q":
                state = stack.pop()
            elif op == "gs":
                gs = states[operands[0]]
                for key, flag in (("/TR", "TR"), ("/TR2", "TR"), ("/HT", "HT"), ("/UCR", "UCR"),
                                  ("/UCR2", "UCR"), ("/BG", "BG"), ("/BG2", "BG")):
                    if key in gs:
                        state["params"].add(flag)
                if "/HTP" in gs and [float(v) for v in gs.HTP] != [0.0, 0.0]:
                    state["params"].add("HTP")
                if "/RI" in gs:
                    state["intent"] = str(gs.RI)[1:]
            elif op == "ri":
                state["intent"] = str(operands[0])[1:]
            elif op == "cs":
                name = operands[0]
                state["fill"] = spaces[name] if name in spaces else name
            elif op in ("g", "rg", "k"):
                state["fill"] = None
            elif op in PAINT or op in SHOW or op == "Do" or op == "INLINE IMAGE":
                intent = state["intent"]
                if op == "Do":
                    xobject = xobjects[operands[0]]
                    if xobject.get("/Subtype") != Name.Image:
                        continue
                    kind = "image"
                    if "/Intent" in xobject:
                        intent = str(xobject.Intent)[1:]
                elif op == "INLINE IMAGE":
                    kind = "image"
                else:
                    kind = "text" if op in SHOW else "path"
                for flag in state["params"]:
                    counts[flag] += 1
                if intent is not None:
                    counts["Intent"] += 1
                if kind != "image" and intent != "Perceptual":
                    counts["NotPerceptualTextLineArt"] += 1
                if kind == "image" and intent == "AbsoluteColorimetric":
                    counts["AbsoluteImages"] += 1
                alternate = alternate_of(state["fill"])
                if kind != "image" and alternate is not None and alternate not in (
                        Name.DeviceCMYK, Name.DeviceGray):
                    counts["AltSpace"] += 1
    counts["HTPState"] = htp_state
    counts["AmbiguousNames"] = sum(1 for d in definitions.values() if len(d) > 1)
    print(json.dumps(counts, sort_keys=True))


main()
