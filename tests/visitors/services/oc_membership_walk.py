#!/usr/bin/python3
"""Prints, one line per painted object of page 1 of a file (argument 1), the optional-content
memberships that apply to it, found by walking the content streams with pikepdf's content
parser: "<kind>: <memberships>", kinds path, image, form and mark, in the order the objects are
painted (a form's line comes before those of its content; the page's annotations follow the
page). A membership is written as its layer's /Name, or a membership dictionary as OCMD(...) of
its layers' names; the list holds the annotation's /OC, then for each form from the outermost
its enclosing "OC" sequences and its /OC, then the object's own "OC" sequences and its /OC (a
mark: its own property list when tagged OC). Without /OCProperties every list is empty.

A sequence that holds no painted object is a mark of its own; the walk follows forms and the
normal appearances of annotations."""
import sys

import pikepdf
from pikepdf import Dictionary, Name

PAINT = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*"}

pdf = pikepdf.open(sys.argv[1])
properties = pdf.Root.get("/OCProperties")
listed = set()
if properties is not None:
    listed = {g.objgen for g in properties.OCGs}


def describe(value):
    if properties is None or not isinstance(value, Dictionary):
        return None
    kind = value.get("/Type")
    if kind == Name.OCG:
        return str(value.Name) if value.objgen in listed else None
    if kind == Name.OCMD:
        groups = value.get("/OCGs")
        if isinstance(groups, Dictionary):
            groups = [groups]
        return "OCMD(" + ",".join(str(g.Name) for g in (groups or [])) + ")"
    return None


lines = []


def emit(kind, memberships):
    lines.append(kind + ": " + " ".join(m for m in memberships if m is not None))


def walk(stream, resources, outer):
    props = resources.get("/Properties", Dictionary())
    xobjects = resources.get("/XObject", Dictionary())
    open_levels = []  # [membership, held an object]

    def enclosing():
        return [level[0] for level in open_levels]

    def touched():
        for level in open_levels:
            level[1] = True

    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        if op in ("BMC", "BDC"):
            membership = None
            if op == "BDC" and str(operands[0]) == "/OC":
                value = operands[1]
                if isinstance(value, Name):
                    value = props.get(str(value))
                membership = describe(value)
            open_levels.append([membership, False])
        elif op == "EMC":
            if not open_levels:
                continue
            membership, held = open_levels.pop()
            if not held:
                emit("mark", outer + enclosing() + [membership])
                touched()
        elif op in ("MP", "DP"):
            own = None
            if op == "DP" and str(operands[0]) == "/OC":
                value = operands[1]
                if isinstance(value, Name):
                    value = props.get(str(value))
                own = describe(value)
            emit("mark", outer + enclosing() + [own])
            touched()
        elif op in PAINT:
            emit("path", outer + enclosing())
            touched()
        elif op == "Do":
            xobject = xobjects.get(str(operands[0]))
            own = describe(xobject.get("/OC"))
            if xobject.Subtype == Name.Form:
                memberships = outer + enclosing() + [own]
                emit("form", memberships)
                touched()
                walk(xobject, xobject.get("/Resources", Dictionary()), memberships)
            else:
                emit("image", outer + enclosing() + [own])
                touched()


page = pdf.pages[0]
walk(page.obj, page.obj.get("/Resources", Dictionary()), [])
for annotation in page.obj.get("/Annots", []):
    appearance = annotation.get("/AP", Dictionary()).get("/N")
    if appearance is not None:
        walk(appearance, appearance.get("/Resources", Dictionary()),
             [describe(annotation.get("/OC"))])
for line in lines:
    print(line)
