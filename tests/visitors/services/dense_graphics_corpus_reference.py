#!/usr/bin/python3
"""For the files listed in the file given (one path a line), the first pages up to the count
given: the dense-graphics suggestion of each page over its media box, by the model of
dense_graphics_model.py from the points that pikepdf's content-stream parser finds, one line
"path<TAB>page index<TAB>total count radius rows", or "SKIP" in place of the values for a page
that the scan does not judge: media boxes off the origin, rotated pages, pages with annotations
(their appearances are walked too), patterns or soft masks (contents of their own), Type 3 fonts, and
contents with forms, clips, unpainted paths or paths that start without a point."""
import os
import sys

import pikepdf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dense_graphics_model import apply, model, mul  # noqa: E402

CONSTRUCT = {"m", "l", "c", "v", "y", "re", "h"}
PAINT = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"}
REFUSE = {"W", "W*", "n", "d0", "d1"}


class Skip(Exception):
    pass


def page_points(page, xobjects):
    ctm = (1, 0, 0, 1, 0, 0)
    stack = []
    points = []
    pending = []
    current = False
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        values = []
        for o in operands:
            try:
                values.append(float(o))
            except (TypeError, ValueError):
                values.append(None)
        if op in REFUSE:
            raise Skip()
        if op == "Do":
            # Images hold no path; forms are contents of their own.
            name = str(operands[0]) if operands else ""
            if name not in xobjects or xobjects[name].get("/Subtype") != pikepdf.Name.Image:
                raise Skip()
        if op in CONSTRUCT:
            if None in values:
                raise Skip()
            if op == "m":
                pending.append((values[0], values[1]))
                current = True
            elif op == "re":
                x, y, w, h = values
                pending += [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
                current = True
            elif op == "h":
                pass
            else:
                if not current:
                    raise Skip()
                pending += [(values[i], values[i + 1]) for i in range(0, len(values), 2)]
            continue
        if op in PAINT:
            points += [apply(ctm, x, y) for x, y in pending]
            pending = []
            current = False
            continue
        if pending:
            raise Skip()
        if op == "q":
            stack.append(ctm)
        elif op == "Q":
            if stack:
                ctm = stack.pop()
        elif op == "cm":
            if len(values) != 6 or None in values:
                raise Skip()
            ctm = mul(tuple(values), ctm)
    if pending:
        raise Skip()
    return points


def judge(page):
    box = [float(v) for v in page.obj.MediaBox]
    if box[0] != 0 or box[1] != 0 or int(page.obj.get("/Rotate", 0)) % 360 != 0:
        raise Skip()
    if "/UserUnit" in page.obj or "/Annots" in page.obj:
        raise Skip()
    resources = page.obj.get("/Resources", {})
    if "/Pattern" in resources:
        raise Skip()
    for font in resources.get("/Font", {}).values():
        if font.get("/Subtype") == pikepdf.Name.Type3:
            raise Skip()
    for state in resources.get("/ExtGState", {}).values():
        if "/SMask" in state and state.SMask != pikepdf.Name.None_:
            raise Skip()
    total, count, radius, rows, _ = model(page_points(page, resources.get("/XObject", {})), (0.0, 0.0, box[2], box[3]))
    return "%d %d %.12g %d" % (total, count, radius, rows)


def main(listing, pages):
    with open(listing) as files:
        for path in (line.strip() for line in files):
            if not path:
                continue
            try:
                pdf = pikepdf.open(path)
            except Exception:
                continue
            with pdf:
                for index in range(min(pages, len(pdf.pages))):
                    try:
                        result = judge(pdf.pages[index])
                    except Exception:
                        result = "SKIP"
                    print("%s\t%d\t%s" % (path, index, result), flush=True)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
