#!/usr/bin/env python3
"""Prints what qpdf reads of a PDF file, for the model's XObject and soft-mask tests.

show_xobjects.py xobjects FILE: one line per XObject of the first page,
    <name> <dictionary>
  with references followed and keys sorted (as show_resources.py writes values); the stream
  keys Length, Filter and DecodeParms are left out.
show_xobjects.py smasks FILE: the same for the soft masks of the first page's graphics states,
    <name> <soft-mask dictionary>
"""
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


MODES = {"xobjects": xobjects, "smasks": smasks}
MODES[sys.argv[1]](load(sys.argv[2]))
