#!/usr/bin/env python3
"""Prints what a page of a PDF paints, read with pikepdf (a reader other than ours): one line per
painted path and per form placed, the forms' contents followed into, in drawing order.

  path X0 Y0 X1 Y1 OP [GROUP|TAG ...]   the path's box in page space (its points through the
                                         CTM), the painting operator and the marked-content
                                         levels around it: a "TOLK:Group" level prints its
                                         GroupID (as written, #-escapes kept) in hex as G:..., any other its tag
  form X0 Y0 X1 Y1 ca=A CA=A            the form's BBox through its Matrix and the CTM, with
                                         the constant alphas of the graphics state (1 when unset)
  width W                                printed before a stroked path: its line width

Numbers are rounded to 3 decimals. Usage: placed_paths.py FILE [PAGE]
"""
import sys

import pikepdf


def mul(a, b):
    return [a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
            a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3],
            a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]]


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return "%.3f %.3f %.3f %.3f" % (min(xs) + 0.0, min(ys) + 0.0, max(xs) + 0.0, max(ys) + 0.0)


def level_text(tag, props, resources):
    if isinstance(props, pikepdf.Name):
        props = resources.get("/Properties", {}).get(str(props))
    if tag == "/TOLK:Group" and isinstance(props, pikepdf.Dictionary) and "/GroupID" in props:
        return "G:" + props.GroupID.unparse()[1:].hex()
    return tag[1:]


def walk(stream, resources, ctm, out, depth=0):
    state = {"ctm": ctm, "ca": 1.0, "CA": 1.0, "w": 1.0}
    stack = []
    levels = []
    points = []
    for operands, op in pikepdf.parse_content_stream(stream):
        op = str(op)
        if op == "q":
            stack.append(dict(state))
        elif op == "Q" and stack:
            state = stack.pop()
        elif op == "cm":
            state["ctm"] = mul([float(v) for v in operands], state["ctm"])
        elif op == "w":
            state["w"] = float(operands[0])
        elif op == "gs":
            gs = resources.ExtGState[str(operands[0])]
            for key in ("ca", "CA"):
                if "/" + key in gs:
                    state[key] = float(gs["/" + key])
        elif op in ("BMC", "BDC"):
            levels.append(level_text(str(operands[0]), operands[1] if op == "BDC" else None,
                                     resources))
        elif op == "EMC" and levels:
            levels.pop()
        elif op == "re":
            x, y, w, h = [float(v) for v in operands]
            points += [apply(state["ctm"], x + dx, y + dy) for dx in (0, w) for dy in (0, h)]
        elif op in ("m", "l"):
            points.append(apply(state["ctm"], float(operands[0]), float(operands[1])))
        elif op in ("f", "F", "f*", "S", "s", "B", "B*", "b", "b*", "n"):
            if op != "n" and points:
                if op in ("S", "s", "B", "B*", "b", "b*"):
                    out.append("width %.3f" % state["w"])
                out.append(" ".join(["path", box(points), op] + levels))
            points = []
        elif op == "Do":
            xobject = resources.XObject[str(operands[0])]
            if xobject.Subtype != "/Form" or depth > 10:
                continue
            matrix = [float(v) for v in xobject.get("/Matrix", [1, 0, 0, 1, 0, 0])]
            m = mul(matrix, state["ctm"])
            b = [float(v) for v in xobject.BBox]
            corners = [apply(m, x, y) for x in (b[0], b[2]) for y in (b[1], b[3])]
            out.append("form %s ca=%g CA=%g" % (box(corners), state["ca"], state["CA"]))
            walk(xobject, xobject.get("/Resources", resources), m, out, depth + 1)


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[int(sys.argv[2]) - 1 if len(sys.argv) > 2 else 0]
lines = []
walk(page, page.obj.get("/Resources", pikepdf.Dictionary()), [1, 0, 0, 1, 0, 0], lines)
print("\n".join(lines))
