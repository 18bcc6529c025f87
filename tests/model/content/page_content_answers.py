#!/usr/bin/python3
"""Prints, for the PDF file given, what three scripts of this folder answer about its page
contents, from one reading of each page's operators by pikepdf's parse_content_stream:

  "events <line>"    the lines of content_paint_events.py;
  "objects <line>"   the lines of list_content_object_counts.py for the file;
  "painting <line>"  the lines of list_page_painting_counts.py for the file.

Each answer keeps its own script's rules and its own failures: a page whose operators one of
them cannot take is "unreadable" or "error" in that one only. A file pikepdf cannot open (or
whose pages it cannot list) prints nothing.

Usage: page_content_answers.py <file>
"""
import collections
import os
import sys

import pikepdf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_paint_events as events  # noqa: E402
import list_content_object_counts as objects  # noqa: E402
import list_page_painting_counts as painting  # noqa: E402

# An operator with its operands as the three readings take it from pikepdf's instruction: the
# operands as a list, the operator as its text; unpacked as (operands, operator) like pikepdf's.
Instruction = collections.namedtuple("Instruction", "operands operator")


def plain(ops):
    """The page's operators with each instruction's operands and operator taken out of pikepdf
    once, which costs far more than what the readings do with them; inline images stay as
    pikepdf gives them."""
    return [op if isinstance(op, pikepdf.ContentStreamInlineImage)
            else Instruction(list(op.operands), str(op.operator)) for op in ops]


def main(path):
    try:
        pdf = pikepdf.open(path)
        pages = list(pdf.pages)
    except Exception:
        return
    lines = {"events": [], "objects": [], "painting": []}
    for number, page in enumerate(pages):
        try:
            ops = plain(pikepdf.parse_content_stream(page))
        except Exception:
            ops = None
        try:
            if ops is None:
                raise ValueError("unparsed")
            lines["events"].append("page %d %s" % (number, " ".join(events.events_of(page, ops))))
        except Exception:
            lines["events"].append("page %d unreadable" % number)
        try:
            if ops is None:
                raise ValueError("unparsed")
            c = objects.feed(objects.Counter(), ops)
            lines["objects"].append("%s|%d|%d|%d|%d|%d|%d|%s" % (
                path, number, c.xobjects, c.shadings, c.images, c.marks, c.texts,
                ",".join(c.image_bytes) if c.image_bytes else "-"))
        except Exception:
            lines["objects"].append("%s|%d|error" % (path, number))
        try:
            if ops is None:
                raise ValueError("unparsed")
            c = objects.feed(painting.PathCounter(), ops)
            lines["painting"].append("%s|%d|%d|%d|%d|%d|%d" % (
                path, number, c.paths, c.texts, c.xobjects, c.shadings, c.images))
        except Exception:
            lines["painting"].append("%s|%d|error" % (path, number))
    for part in ("events", "objects", "painting"):
        for line in lines[part]:
            print(part, line)


if __name__ == "__main__":
    main(sys.argv[1])
