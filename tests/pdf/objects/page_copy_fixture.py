#!/usr/bin/env python3
"""The files of the page-copy test, written by pikepdf, and what qpdf reads of the result.

page_copy_fixture.py make FOLDER: writes
  pages3.pdf  three pages; the first has a link annotation on itself (its Dest names it too), a
              link annotation whose P is the second page, and a text annotation without P
  target.pdf  one blank page
page_copy_fixture.py show FILE: from qpdf's JSON, the number of page dictionaries among all
  objects of the file, the number of pages of the page tree, then one line per annotation
      page<n> <Subtype> P=<p> Dest=<d>
  where <p> and <d> name a page of the tree as page<k> (from 1), "other" for a page dictionary
  outside the tree and "none" without the entry."""
import json
import subprocess
import sys


def make(folder):
    import pikepdf
    from pikepdf import Array, Dictionary, Name, String

    pdf = pikepdf.new()
    for _ in range(3):
        pdf.add_blank_page(page_size=(200, 200))
    first = pdf.pages[0].obj
    second = pdf.pages[1].obj
    rect = Array([0, 0, 10, 10])
    own = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Link, Rect=rect, P=first,
                                       Dest=Array([first, Name.Fit])))
    foreign = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Link, Rect=rect,
                                           P=second, Dest=Array([second, Name.Fit])))
    note = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Text, Rect=rect,
                                        Contents=String("note")))
    first.Annots = Array([own, foreign, note])
    pdf.save(folder + "/pages3.pdf", force_version="1.4")
    target = pikepdf.new()
    target.add_blank_page(page_size=(100, 100))
    target.save(folder + "/target.pdf", force_version="1.4")


def show(path):
    run = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=none", path],
                         capture_output=True, text=True, check=True)
    objects = {}
    for key, entry in json.loads(run.stdout)["qpdf"][1].items():
        if key.startswith("obj:"):
            objects[key[4:]] = entry.get("value", entry.get("stream", {}).get("dict"))
        elif key == "trailer":
            objects["trailer"] = entry["value"]

    def resolve(value):
        return objects.get(value, value) if isinstance(value, str) else value

    def is_page(value):
        value = resolve(value)
        return isinstance(value, dict) and value.get("/Type") == "/Page"

    kids = resolve(resolve(resolve(objects["trailer"]["/Root"])["/Pages"])["/Kids"])

    def where(ref):
        if ref is None:
            return "none"
        return "page%d" % (kids.index(ref) + 1) if ref in kids else "other"

    print(sum(1 for value in objects.values() if is_page(value)), "page dictionaries")
    print(len(kids), "pages")
    for n, kid in enumerate(kids, 1):
        for annot in resolve(resolve(kid).get("/Annots", [])):
            annot = resolve(annot)
            dest = resolve(annot.get("/Dest"))
            print("page%d %s P=%s Dest=%s" % (n, annot["/Subtype"].lstrip("/"),
                                              where(annot.get("/P")),
                                              where(dest[0]) if dest else "none"))


{"make": make, "show": show}[sys.argv[1]](sys.argv[2])
