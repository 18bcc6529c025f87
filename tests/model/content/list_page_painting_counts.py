#!/usr/bin/python3
"""Counts, with pikepdf's parse_content_stream, the objects every page content of the PDF files
below a folder paints, as the document model makes them: paths, texts, XObjects, shadings and
inline images.

One line per page: "file|page|paths|texts|xobjects|shadings|inline images", or "file|page|error"
when pikepdf cannot read the page. Texts, XObjects, shadings and inline images are counted by
list_content_object_counts.py's rules. A path is counted at its painting operator (S s f F f* B
B* b b*) when a moveto or rectangle came since the last painting or "n": the document model
drops the drawing segments before the first moveto or rectangle, so that a path without one has
no sub-paths and paints nothing.

Usage: list_page_painting_counts.py <folder>
"""
import multiprocessing
import os
import sys

import pikepdf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import list_content_object_counts as objects  # noqa: E402

STARTS = {"m", "re"}


class PathCounter(objects.Counter):
    def __init__(self):
        super().__init__()
        self.paths = 0
        self.started = False

    def operator(self, op, operands):
        if op in STARTS:
            self.started = True
        elif op in objects.PAINTING:
            if self.started:
                self.paths += 1
            self.started = False
        elif op == "n":
            self.started = False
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
            c = PathCounter()
            for instruction in pikepdf.parse_content_stream(page):
                if isinstance(instruction, pikepdf.ContentStreamInlineImage):
                    if c.in_text:
                        c.flush()
                    c.inline_image(instruction.iimage)
                else:
                    c.operator(str(instruction.operator), list(instruction.operands))
        except Exception:
            lines.append("%s|%d|error" % (path, number))
            continue
        lines.append("%s|%d|%d|%d|%d|%d|%d" % (
            path, number, c.paths, c.texts, c.xobjects, c.shadings, c.images))
    return lines


def main(folder):
    paths = []
    for root, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            if name.lower().endswith(".pdf"):
                paths.append(os.path.join(root, name))
    with multiprocessing.Pool(4) as pool:
        for lines in pool.imap(count_file, paths):
            for line in lines:
                print(line)


if __name__ == "__main__":
    main(sys.argv[1])
