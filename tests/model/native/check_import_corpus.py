#!/usr/bin/env python3
"""Compares files written by the page-import corpus test with their sources.

Usage: check_import_corpus.py LIST, LIST holding one line per file: source, output, the number
of pages imported (the first pages of the source), the file holding pdftoppm's grey pixels of
those pages of the source at 12 dpi, one after the other (empty when pdftoppm failed, complained
about the source or took too long, and the source is not compared) and the file holding qpdf's
JSON of the source's form (qpdf --json --json-key=acroform; empty when qpdf failed, and the fields
are not compared), tab-separated.

For each pair: qpdf --check finds no error in the output; the output has exactly those pages;
each output page renders to the same pixels as its source page (pdftoppm, low resolution,
grey); each output page's
label is the source page's (pikepdf's Page.label); and qpdf's JSON lists the same full names
of the fields with widgets on those pages in both. Prints one line per fault and "checked N"
at the end.
"""
import json
import os
import subprocess
import sys
import tempfile

import pikepdf


def run(args):
    return subprocess.run(args, capture_output=True, timeout=120)


def names_in(answer, pages):
    """The full names of the fields with a widget on the first pages, in qpdf's JSON answer."""
    fields = json.loads(answer).get("acroform", {}).get("fields", [])
    return sorted(f.get("fullname", "") for f in fields if f.get("pageposfrom1", 0) <= pages)


def field_names(path, pages):
    """The full names of the fields with a widget on the first pages."""
    out = run(["qpdf", "--json", "--json-key=acroform", path])
    if out.returncode not in (0, 3):
        return None
    return names_in(out.stdout, pages)


def render(path, pages, folder, prefix):
    """The grey pixels of the first pages; None when pdftoppm fails, complains about the file
    (it repaired it in its own way) or takes too long."""
    stem = os.path.join(folder, prefix)
    try:
        out = subprocess.run(["pdftoppm", "-r", "12", "-gray", "-f", "1", "-l", str(pages),
                              path, stem], capture_output=True, timeout=20)
    except subprocess.TimeoutExpired:
        return None
    if out.returncode != 0 or out.stderr:
        return None
    images = sorted(f for f in os.listdir(folder) if f.startswith(prefix))
    data = []
    for name in images:
        with open(os.path.join(folder, name), "rb") as image:
            data.append(image.read())
        os.remove(os.path.join(folder, name))
    return data


def check(source, output, pages, source_render, source_form):
    faults = []
    # Content copied as it is keeps the source's own faults: only a clean source asks for a
    # clean copy.
    out = run(["qpdf", "--check", output])
    if out.returncode != 0 and run(["qpdf", "--check", source]).returncode == 0:
        faults.append("qpdf --check: " + out.stdout.decode(errors="replace").strip()[-300:])
    with pikepdf.open(output) as o:
        if len(o.pages) != pages:
            faults.append("pages %d, not %d" % (len(o.pages), pages))
            return faults
        labels = [q.label for q in o.pages]
    try:
        with pikepdf.open(source) as s:
            expected = [s.pages[i].label for i in range(pages)]
    except Exception:  # a source pikepdf cannot read has no labels to compare with
        expected = labels
    for i, (got, want) in enumerate(zip(labels, expected)):
        if got != want:
            faults.append("page %d label %r, not %r" % (i, got, want))
    if source_form:
        with open(source_form, "rb") as answer:
            names = names_in(answer.read(), pages)
        if field_names(output, pages) != names:
            faults.append("field names differ")
    if source_render:
        with open(source_render, "rb") as pixels:
            before = pixels.read()
        with tempfile.TemporaryDirectory() as folder:
            after = render(output, pages, folder, "o")
        # Each page's picture starts with a header of its size: the pages one after the other are
        # the same only when each page is.
        if after is None or b"".join(after) != before:
            faults.append("rendered pages differ")
    return faults


def main():
    checked = 0
    with open(sys.argv[1], encoding="utf-8") as listing:
        for line in listing:
            source, output, pages, source_render, source_form = line.rstrip("\n").split("\t")
            for fault in check(source, output, int(pages), source_render, source_form):
                print("%s: %s" % (os.path.basename(source), fault))
            checked += 1
    print("checked", checked)


main()
