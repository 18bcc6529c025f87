#!/usr/bin/python3
"""Counts, with pikepdf's parse_content_stream, the objects every page content of a PDF file
paints, as the document model makes them: paths, texts, XObjects, shadings and inline images.

One line per page: "file|page|paths|texts|xobjects|shadings|inline images", or "file|page|error"
when pikepdf cannot read the page. Texts, XObjects, shadings and inline images are counted by
list_content_object_counts.py's rules. A path is counted at its painting operator when it paints
something as the document model keeps paths (PathCounter): a stroke of sub-paths that all
collapse to a point paints nothing unless its caps are round.

Imported by page_content_answers.py; count_file(path) gives the lines of one file.
"""
import os
import sys

import pikepdf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import list_content_object_counts as objects  # noqa: E402

FILLS = {"f", "F", "f*", "B", "B*", "b", "b*"}
STROKES = {"S", "s"}
DRAWING = {"l": 1, "c": 3, "v": 2, "y": 2}
TOLERANCE = 1e-9


def collapses(points):
    """Whether every point of a sub-path lies on its first one."""
    x0, y0 = points[0]
    return all(abs(x - x0) <= TOLERANCE and abs(y - y0) <= TOLERANCE for x, y in points)


class PathCounter(objects.Counter):
    """Counts the paths that paint: a filled path with at least one sub-path, a stroked path
    (line cap other than round) with at least one sub-path whose points do not all lie on its
    first one, and any stroked path with round caps that has a sub-path. Sub-paths start at a
    moveto, stand alone for a rectangle (a point when both sizes are 0), and a drawing segment
    after a closepath or rectangle starts one at the current point; drawing segments before any
    moveto or rectangle are dropped."""

    def __init__(self):
        super().__init__()
        self.paths = 0
        self.subpaths = []
        self.subpath_open = False
        self.current = None
        self.cap = 0
        self.caps = []

    def end_path(self):
        self.subpaths = []
        self.subpath_open = False

    def operator(self, op, operands):
        numbers = []
        try:
            numbers = [float(v) for v in operands]
        except (TypeError, ValueError):
            numbers = []
        if op == "m" and len(numbers) == 2:
            self.current = (numbers[0], numbers[1])
            self.subpaths.append([self.current])
            self.subpath_open = True
        elif op == "re" and len(numbers) == 4:
            x, y, w, h = numbers
            corner = (x, y)
            self.subpaths.append([corner] if w == 0 and h == 0 else [corner, (x + w, y + h)])
            self.current = corner
            self.subpath_open = False
        elif op in DRAWING and len(numbers) == 2 * DRAWING[op]:
            points = [(numbers[i], numbers[i + 1]) for i in range(0, len(numbers), 2)]
            if not self.subpath_open and self.current is not None and self.subpaths:
                self.subpaths.append([self.current])
                self.subpath_open = True
            if self.subpath_open:
                self.subpaths[-1].extend(points)
                self.current = points[-1]
        elif op == "h":
            if self.subpath_open and self.subpaths:
                self.current = self.subpaths[-1][0]
            self.subpath_open = False
        elif op == "J" and numbers:
            self.cap = int(numbers[0])
        elif op == "q":
            self.caps.append(self.cap)
        elif op == "Q":
            self.cap = self.caps.pop() if self.caps else 0
        elif op in FILLS:
            if self.subpaths:
                self.paths += 1
            self.end_path()
        elif op in STROKES:
            kept = [p for p in self.subpaths if self.cap == 1 or not collapses(p)]
            if kept:
                self.paths += 1
            self.end_path()
        elif op == "n":
            self.end_path()
        super().operator(op, operands)


def count_file(path):
    lines = []
    try:
        pdf = pikepdf.open(path)
        pages = list(pdf.pages)
    except Exception:
        return lines
    for number, page in enumerate(pages):
        try:
            c = objects.feed(PathCounter(), pikepdf.parse_content_stream(page))
        except Exception:
            lines.append("%s|%d|error" % (path, number))
            continue
        lines.append("%s|%d|%d|%d|%d|%d|%d" % (
            path, number, c.paths, c.texts, c.xobjects, c.shadings, c.images))
    return lines

