#!/usr/bin/python3
"""Counts, with pikepdf's parse_content_stream, what every page content of a PDF file paints, as
content objects of the document model count it.

One line per page: "file|page|xobjects|shadings|inline images|marks|texts|inline bytes", or
"file|page|error" when pikepdf cannot read the page. xobjects counts Do, shadings sh, inline
images the inline images; marks counts MP and DP and every BMC or BDC whose sequence ends with
EMC before any object was made inside it (such a sequence is kept as a mark), counting as
objects the painting operators, clips (W or W* before a painting operator, n included), Do, sh,
PS, the inline images, marks, texts and the clip texts of rendering modes 4 to 7. texts
counts the texts of the merging rule: consecutive Tj operators with nothing between them make one
text; TJ, ' and " start a text of their own, which a following Tj joins; any other operator and
ET end a text; a text shown in rendering mode 7 (clip only) is no text, nor is one shown before
any Tf (the font, like the mode, is restored by Q). inline bytes is the hex
of every inline image's data joined by "," ("-" when there is none), with the one white-space
byte before EI that pikepdf keeps removed.

Imported by page_content_answers.py; count_file(path) gives the lines of one file.
"""
import os
import sys

import pikepdf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pikepdf_jbig2_limit  # noqa: E402,F401

PAINTING = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"}
SPACES = b"\x08\x09\x0a\x0b\x0d\x20"


class Counter:
    def __init__(self):
        self.xobjects = self.shadings = self.images = self.marks = self.texts = 0
        self.image_bytes = []
        # One entry per open sequence: whether an object was painted inside it so far.
        self.open = []
        self.in_text = False
        self.pending = False
        self.mode = 0
        self.modes = []
        self.font = False
        self.fonts = []
        self.clip = False

    def painted(self):
        if self.open:
            self.open[-1] = True

    def flush(self):
        if not self.pending:
            return
        self.pending = False
        if self.mode != 7:
            self.texts += 1
        # A text that clips (modes 4 to 7) leaves a clip text, which sits in the sequence too.
        self.painted()

    def mark(self):
        self.marks += 1
        self.painted()

    def operator(self, op, operands):
        if self.in_text and op != "Tj":
            self.flush()
        if op == "BT":
            self.in_text = True
        elif op == "ET":
            self.in_text = False
        elif op in ("Tj", "TJ", "'", '"') and self.in_text:
            if self.font:
                self.pending = True
        elif op == "Tr" and operands:
            self.mode = int(operands[0])
        elif op == "Tf":
            self.font = True
        elif op == "q":
            self.modes.append(self.mode)
            self.fonts.append(self.font)
        elif op == "Q":
            if self.modes:
                self.mode = self.modes.pop()
                self.font = self.fonts.pop()
            else:
                self.mode = 0
                self.font = False
        elif op == "Do":
            self.xobjects += 1
            self.painted()
        elif op == "sh":
            self.shadings += 1
            self.painted()
        elif op in PAINTING or op == "PS":
            self.painted()
            self.clip = False
        elif op in ("W", "W*"):
            self.clip = True
        elif op == "n":
            # A clip is made even when nothing is painted; it sits in the sequence too.
            if self.clip:
                self.painted()
            self.clip = False
        elif op in ("MP", "DP"):
            self.mark()
        elif op in ("BMC", "BDC"):
            self.open.append(False)
        elif op == "EMC":
            if self.open:
                inner = self.open.pop()
                if not inner:
                    self.mark()
                else:
                    self.painted()

    def inline_image(self, image):
        self.images += 1
        self.painted()
        data = image._data._inline_image_raw_bytes()
        if data and data[-1:] in [bytes([b]) for b in SPACES]:
            data = data[:-1]
        self.image_bytes.append(data.hex())


def feed(counter, instructions):
    """Passes a page's parsed operators to counter; returns counter."""
    for instruction in instructions:
        if isinstance(instruction, pikepdf.ContentStreamInlineImage):
            if counter.in_text:
                counter.flush()
            counter.inline_image(instruction.iimage)
        else:
            counter.operator(str(instruction.operator), list(instruction.operands))
    return counter


def count_page(page):
    return feed(Counter(), pikepdf.parse_content_stream(page))


def count_file(path):
    lines = []
    try:
        pdf = pikepdf.open(path)
        pages = list(pdf.pages)
    except Exception:
        return lines
    for number, page in enumerate(pages):
        try:
            c = count_page(page)
        except Exception:
            lines.append("%s|%d|error" % (path, number))
            continue
        lines.append("%s|%d|%d|%d|%d|%d|%d|%s" % (
            path, number, c.xobjects, c.shadings, c.images, c.marks, c.texts,
            ",".join(c.image_bytes) if c.image_bytes else "-"))
    return lines

