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
page with its CA and ca.

Every dictionary and stream is read from qpdf --json (streams decoded); the content streams are
split into operands and operators here."""
import base64
import json
import re
import subprocess
import sys

PAINTS = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*", "sh", "Tj", "TJ", "'", '"'}
STROKES = {"S", "s"}
BOTH = {"B", "B*", "b", "b*"}
KEYS = ("HTO", "UseBlackPtComp", "OPM", "OP", "op")
EXTRA = []
OBJECTS = {}


class Name(str):
    """A name operand of a content stream, without its slash."""


def resolve(value):
    while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
        entry = OBJECTS.get("obj:" + value, {})
        value = entry["stream"]["dict"] if "stream" in entry else entry.get("value")
    return value


def stream_bytes(ref):
    entry = OBJECTS["obj:" + ref]["stream"]
    return base64.b64decode(entry.get("data", ""))


def text(value):
    value = resolve(value)
    if value is None:
        return "-"
    if isinstance(value, list):
        return ",".join(str(resolve(v))[1:] if isinstance(resolve(v), str)
                        else "%g" % round(float(resolve(v)), 4) for v in value)
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return value[1:]
    return "%g" % float(value)


DELIMITERS = b"()<>[]{}/%"
WHITE = b" \t\r\n\f\0"


def tokens(data):
    """The operand lists and operators of a content stream, in order."""
    i, n, operands = 0, len(data), []
    while i < n:
        c = data[i:i + 1]
        if c in (b" ", b"\t", b"\r", b"\n", b"\f", b"\0"):
            i += 1
        elif c == b"%":
            while i < n and data[i:i + 1] not in (b"\r", b"\n"):
                i += 1
        elif c == b"(":
            depth, i = 1, i + 1
            while i < n and depth:
                ch = data[i:i + 1]
                if ch == b"\\":
                    i += 1
                elif ch == b"(":
                    depth += 1
                elif ch == b")":
                    depth -= 1
                i += 1
            operands.append("string")
        elif data[i:i + 2] in (b"<<", b">>") or c in (b"[", b"]", b"{", b"}"):
            i += 2 if c in (b"<", b">") else 1
        elif c == b"<":
            i = data.index(b">", i) + 1
            operands.append("string")
        elif c == b"/":
            j = i + 1
            while j < n and data[j] not in WHITE and data[j] not in DELIMITERS:
                j += 1
            operands.append(Name(data[i + 1:j].decode("latin-1")))
            i = j
        else:
            j = i
            while j < n and data[j] not in WHITE and data[j] not in DELIMITERS:
                j += 1
            word = data[i:j].decode("latin-1")
            i = j
            if re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)", word):
                operands.append(float(word))
            elif word in ("true", "false", "null"):
                operands.append(word)
            elif word == "ID":
                # Inline image data runs to the EI that stands alone.
                end = re.compile(rb"\sEI(?=[\s]|$)").search(data, i + 1)
                i = end.end() if end else n
                operands = []
            else:
                yield operands, word
                operands = []


def contents(page):
    refs = page.get("/Contents")
    refs = refs if isinstance(refs, list) else [refs] if refs else []
    return b"\n".join(stream_bytes(r) for r in refs)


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


def walk(number, path, data, resources, state, out):
    stack = []
    resources = resolve(resources) or {}
    states = resolve(resources.get("/ExtGState")) or {}
    xobjects = resolve(resources.get("/XObject")) or {}
    for operands, op in tokens(data):
        if op == "q":
            stack.append(dict(state))
        elif op == "Q":
            state = stack.pop() if stack else state
        elif op == "gs":
            d = resolve(states["/" + operands[0]])
            for key in KEYS + tuple(k for k in EXTRA if k not in ("pattern", "annots")):
                if "/" + key in d:
                    state[key] = d["/" + key]
            if "/OP" in d and "/op" not in d:
                state["op"] = d["/OP"]
        elif op in ("scn", "sc") and operands and isinstance(operands[-1], Name):
            patterns = resolve(resources.get("/Pattern")) or {}
            ref = patterns["/" + operands[-1]]
            p = resolve(ref)
            gs = resolve(p.get("/ExtGState"))
            ca = text(gs.get("/ca")) if gs is not None else "-"
            state["pattern"] = "%s:%s" % (ref.split()[0], ca)
        elif op in ("cs", "rg", "g", "k"):
            state.pop("pattern", None)
        elif op in PAINTS:
            paint(number, path, op, state, out)
        elif op == "Do":
            ref = xobjects["/" + operands[0]]
            x = resolve(ref)
            if x.get("/Subtype") == "/Form":
                walk(number, path + ["form"], stream_bytes(ref),
                     x.get("/Resources", resources), dict(state), out)
            elif x.get("/Subtype") == "/Image":
                paint(number, path, op, state, out)


def main():
    EXTRA.extend(sys.argv[2:])
    data = json.loads(subprocess.run(
        ["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages", "--decode-level=all",
         "--json-stream-data=inline", sys.argv[1]], check=True, capture_output=True).stdout)
    OBJECTS.update(data["qpdf"][1])
    out = []
    for number, entry in enumerate(data["pages"], 1):
        page = resolve(entry["object"])
        walk(number, [], contents(page), page.get("/Resources"), {}, out)
        if "annots" in EXTRA:
            for a in resolve(page.get("/Annots")) or []:
                a = resolve(a)
                out.append("%d annot CA=%s ca=%s" % (number, text(a.get("/CA")),
                                                     text(a.get("/ca"))))
    print("\n".join(out))


if __name__ == "__main__":
    main()
