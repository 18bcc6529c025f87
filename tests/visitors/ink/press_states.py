"""Prints, for every painting operator of every page (forms followed where they are drawn, the
Do of an image XObject counted as painting), one line: page number (from 1), "form" for each
form it lies in joined by '/' (- on the page itself), the operator, then the graphics-state
parameters in force there as the ExtGState dictionaries set them: HTO (the two numbers, rounded
to 4 places, or - when none set it), UseBlackPtComp (- when none set it), OPM (0 unless set)
and the overprint the operator paints with: the stroking one (OP) for strokes, the other one
(op, which an OP without op in the same dictionary sets too) for fills, both for
fill-and-stroke. Further arguments name more entries to print, as key=value (- when none set
it); the argument "pattern" prints the fill colour's shading pattern as pattern=N:ca (its object
number and its ExtGState's ca, - when it has none), and "annots" adds a line per annotation of a
page with its CA and ca."""
import sys

import pikepdf

PAINTS = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*", "sh", "Tj", "TJ", "'", '"'}
STROKES = {"S", "s"}
BOTH = {"B", "B*", "b", "b*"}
KEYS = ("HTO", "UseBlackPtComp", "OPM", "OP", "op")
EXTRA = []


def text(value):
    if value is None:
        return "-"
    if isinstance(value, pikepdf.Array):
        return ",".join(text(v) if isinstance(v, pikepdf.Name) else "%g" % round(float(v), 4)
                        for v in value)
    if isinstance(value, pikepdf.Name):
        return str(value)[1:]
    if isinstance(value, bool):
        return "true" if value else "false"
    return "%g" % float(value)


def paint(number, path, op, state, out):
    stroke = text(bool(state.get("OP", False)))
    fill = text(bool(state.get("op", False)))
    overprint = stroke if op in STROKES else fill if op not in BOTH else stroke + "," + fill
    out.append(" ".join([str(number), "/".join(path) or "-", op,
                         "HTO=" + text(state.get("HTO")),
                         "UseBlackPtComp=" + text(state.get("UseBlackPtComp")),
                         "OPM=" + text(state.get("OPM", 0)),
                         "overprint=" + overprint] +
                        ["%s=%s" % (k, text(state.get(k))) for k in EXTRA
                         if k not in ("pattern", "annots")] +
                        (["pattern=" + state.get("pattern", "-")] if "pattern" in EXTRA else [])))


def walk(number, path, stream, resources, state, out):
    stack = []
    states = resources.get("/ExtGState", pikepdf.Dictionary()) if resources else {}
    xobjects = resources.get("/XObject", pikepdf.Dictionary()) if resources else {}
    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        if op == "q":
            stack.append(dict(state))
        elif op == "Q":
            state = stack.pop() if stack else state
        elif op == "gs":
            d = states[str(operands[0])]
            for key in KEYS + tuple(k for k in EXTRA if k not in ("pattern", "annots")):
                if "/" + key in d:
                    state[key] = d["/" + key]
            if "/OP" in d and "/op" not in d:
                state["op"] = d["/OP"]
        elif op in ("scn", "sc") and operands and isinstance(operands[-1], pikepdf.Name):
            patterns = resources.get("/Pattern", pikepdf.Dictionary()) if resources else {}
            p = patterns[str(operands[-1])]
            gs = p.get("/ExtGState")
            ca = text(gs.get("/ca")) if gs is not None else "-"
            state["pattern"] = "%d:%s" % (p.objgen[0], ca)
        elif op in ("cs", "rg", "g", "k"):
            state.pop("pattern", None)
        elif op in PAINTS:
            paint(number, path, op, state, out)
        elif op == "Do":
            x = xobjects[str(operands[0])]
            if x.get("/Subtype") == "/Form":
                walk(number, path + ["form"], x, x.get("/Resources", resources), dict(state),
                     out)
            elif x.get("/Subtype") == "/Image":
                paint(number, path, op, state, out)


def main():
    EXTRA.extend(sys.argv[2:])
    pdf = pikepdf.open(sys.argv[1])
    out = []
    for i, p in enumerate(pdf.pages):
        walk(i + 1, [], p.obj, p.obj.get("/Resources"), {}, out)
        if "annots" in EXTRA:
            for a in p.obj.get("/Annots", []):
                out.append("%d annot CA=%s ca=%s" % (i + 1, text(a.get("/CA")), text(a.get("/ca"))))
    print("\n".join(out))


if __name__ == "__main__":
    main()
