"""Prints, for every rectangle a page paints (its own content and its forms'), the optional
content it is drawn under, one line each: "x y: memberships" with each membership of the
enclosing "OC" sequences and forms written as the layer's name, or as "OCMD<number> /VE [...]"
for a membership dictionary. Then one line per "OC" sequence with nothing inside. Reads the
file given as argument with pikepdf, the page's content as pikepdf parses it."""
import sys

import pikepdf


def describe(value, depth=0):
    if depth > 16:
        return "..."
    if isinstance(value, pikepdf.Array):
        return "[" + " ".join(describe(v, depth + 1) for v in value) + "]"
    if isinstance(value, pikepdf.Name):
        return str(value)
    if isinstance(value, pikepdf.Dictionary):
        if value.get("/Type") == "/OCG":
            return str(value.Name)
        parts = ["OCMD%d" % value.objgen[0]]
        for key in ("/VE", "/OCGs", "/P"):
            if key in value:
                parts.append(key + " " + describe(value[key], depth + 1))
        return " ".join(parts)
    return repr(value)


def walk(pdf, stream, resources, outer, lines):
    stack = []
    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        if op == "BDC":
            tag, props = operands
            if isinstance(props, pikepdf.Name):
                props = resources.Properties[props]
            stack.append(describe(props) if str(tag) == "/OC" else None)
            last = op
            continue
        if op == "BMC":
            stack.append(None)
        elif op == "EMC":
            if last == "BDC" and stack[-1] is not None:
                lines.append("empty: " + " / ".join(outer + [m for m in stack if m]))
            stack.pop()
        elif op == "re":
            memberships = " / ".join(outer + [m for m in stack if m])
            lines.append(("%g %g: %s" % (float(operands[0]), float(operands[1]), memberships)).rstrip())
        elif op == "Do":
            xobject = resources.XObject[operands[0]]
            if xobject.Subtype == "/Form":
                inner = outer + [m for m in stack if m]
                if "/OC" in xobject:
                    inner = inner + ["form " + describe(xobject.OC)]
                walk(pdf, xobject, xobject.get("/Resources", resources), inner, lines)
            elif "/OC" in xobject:
                lines.append("image: " + describe(xobject.OC))
        last = op


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
lines = []
walk(pdf, page.obj, page.Resources, [], lines)
for annotation in page.obj.get("/Annots", []):
    if "/OC" in annotation:
        lines.append("annotation: " + describe(annotation.OC))
print("\n".join(lines))
