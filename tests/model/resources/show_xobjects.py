#!/usr/bin/env python3
"""Prints what qpdf reads of a PDF file, for the model's XObject, soft-mask and page-copy tests.

show_xobjects.py xobjects FILE: one line per XObject of the first page,
    <name> <dictionary>
  with references followed and keys sorted (as show_resources.py writes values); the stream
  keys Length, Filter and DecodeParms are left out.
show_xobjects.py smasks FILE: the same for the soft masks of the first page's graphics states,
    <name> <soft-mask dictionary>
show_xobjects.py pages FILE: the number of pages, then one line per annotation,
    page<n> <Subtype> P=<page<k> or none>
  where page<k> is the k-th page of the page tree (from 1) and "other" a page dictionary that
  is not in the tree."""
import sys

from show_resources import load, resolve, show

SKIPPED = ("/Length", "/Filter", "/DecodeParms")


def first_page(objects):
    root = resolve(objects, objects["trailer"]["/Root"])
    pages = resolve(objects, root["/Pages"])
    return [resolve(objects, kid) for kid in pages["/Kids"]], pages["/Kids"]


def xobjects(objects):
    pages, _ = first_page(objects)
    resources = resolve(objects, pages[0]["/Resources"])
    for name, ref in sorted(resolve(objects, resources["/XObject"]).items()):
        entries = {k: v for k, v in resolve(objects, ref).items() if k not in SKIPPED}
        print(name.lstrip("/"), show(objects, entries))


def smasks(objects):
    pages, _ = first_page(objects)
    resources = resolve(objects, pages[0]["/Resources"])
    for name, ref in sorted(resolve(objects, resources["/ExtGState"]).items()):
        mask = resolve(objects, resolve(objects, ref)["/SMask"])
        entries = {k: v for k, v in mask.items() if k != "/G"}
        group = {k: v for k, v in resolve(objects, mask["/G"]).items() if k not in SKIPPED}
        print(name.lstrip("/"), show(objects, entries), "G", show(objects, group))


def pages(objects):
    dicts, refs = first_page(objects)
    print(len(dicts), "pages")
    for n, page in enumerate(dicts, 1):
        for annot in resolve(objects, page.get("/Annots", [])):
            annot = resolve(objects, annot)
            p = annot.get("/P")
            where = "none"
            if p is not None:
                where = "page%d" % (refs.index(p) + 1) if p in refs else "other"
            print("page%d %s P=%s" % (n, annot["/Subtype"].lstrip("/"), where))


MODES = {"xobjects": xobjects, "smasks": smasks, "pages": pages}
MODES[sys.argv[1]](load(sys.argv[2]))
