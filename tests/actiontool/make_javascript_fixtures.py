#!/usr/bin/python3
"""Writes small PDFs with JavaScript actions in the places a document keeps them (catalog open
action and additional actions, JavaScript name tree, outline items, page and annotation
additional actions, "Next" chains) into the folder given, checks each with qpdf --check, and
writes <name>.finds: the JavaScript finds of a walk over the qpdf --json view of the same file,
one line each, "tree <names object> JavaScript" or "action <container object> <key> <action
object>" (0 for a direct object). The walk takes the document (name tree, catalog AA, outline
depth first with an item's children before its own A, OpenAction), then each page's AA, then each
annotation's AA and A; an object met again on the way is not entered twice."""
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from javascript_finds import expected_finds  # noqa: E402

folder = sys.argv[1]


def js(pdf, text):
    return pdf.make_indirect(Dictionary(S=Name.JavaScript, JS=String(text)))


def goto(pdf, page, nxt=None):
    action = Dictionary(S=Name.GoTo, D=Array([page.obj, Name.Fit]))
    if nxt is not None:
        action.Next = nxt
    return pdf.make_indirect(action)


def annotated(pdf, page, aa=None, a=None):
    annot = Dictionary(Type=Name.Annot, Subtype=Name.Link, Rect=Array([10, 10, 50, 50]))
    if aa is not None:
        annot.AA = aa
    if a is not None:
        annot.A = a
    annot = pdf.make_indirect(annot)
    page.obj.Annots = Array([annot])
    return annot


def build(name):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(100, 100))
    root = pdf.Root
    if name == "next-array":
        # A GoTo whose Next array holds a JavaScript action counts as one.
        root.OpenAction = goto(pdf, page, Array([goto(pdf, page), js(pdf, "app.alert(1)")]))
        root.AA = pdf.make_indirect(Dictionary(WC=goto(pdf, page, goto(pdf, page)),
                                               DP=goto(pdf, page, js(pdf, "x"))))
    elif name == "outline-nested":
        deep = pdf.make_indirect(Dictionary(Title=String("c"), A=js(pdf, "deep")))
        middle = pdf.make_indirect(Dictionary(Title=String("b"), First=deep, Last=deep,
                                              A=goto(pdf, page)))
        top = pdf.make_indirect(Dictionary(Title=String("a"), First=middle, Last=middle,
                                           Dest=Array([page.obj, Name.Fit])))
        sibling = pdf.make_indirect(Dictionary(Title=String("d"), A=js(pdf, "sibling")))
        top.Next = sibling
        root.Outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, First=top, Last=sibling))
    elif name == "names-without-javascript":
        root.Names = pdf.make_indirect(Dictionary(Dests=Dictionary(Names=Array([]))))
        root.OpenAction = Array([page.obj, Name.Fit])
    elif name == "names-with-javascript":
        tree = pdf.make_indirect(Dictionary(Names=Array([String("a"), js(pdf, "doc")])))
        root.Names = pdf.make_indirect(Dictionary(JavaScript=tree))
    elif name == "annotation-both":
        aa = pdf.make_indirect(Dictionary(E=js(pdf, "enter"), X=goto(pdf, page)))
        annotated(pdf, page, aa, js(pdf, "click"))
        page.obj.AA = pdf.make_indirect(Dictionary(O=js(pdf, "open"), C=goto(pdf, page)))
    elif name == "wrong-types":
        root.AA = Array([js(pdf, "never")])
        root.Outlines = Array([1, 2])
        root.Names = pdf.make_indirect(Dictionary(JavaScript=Array([])))
        page.obj.AA = String("no")
        annotated(pdf, page, Name.X, pdf.make_indirect(Dictionary(S=String("JavaScript"))))
    elif name == "outline-loop":
        first = pdf.make_indirect(Dictionary(Title=String("a"), A=js(pdf, "one")))
        second = pdf.make_indirect(Dictionary(Title=String("b"), A=js(pdf, "two")))
        first.Next = second
        second.Next = first
        second.First = first
        root.Outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, First=first, Last=second))
        looping = goto(pdf, page)
        looping.Next = looping
        root.OpenAction = looping
    elif name == "deep-chains":
        depth = 100000
        items = [pdf.make_indirect(Dictionary(Title=String("i"))) for _ in range(depth)]
        for holder, held in zip(items, items[1:]):
            holder.First = held
            holder.Last = held
        items[-1].A = js(pdf, "bottom")
        root.Outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, First=items[0],
                                                     Last=items[0]))
        actions = [goto(pdf, page) for _ in range(depth)]
        for holder, held in zip(actions, actions[1:]):
            holder.Next = held
        actions[-1].S = Name.JavaScript
        actions[-1].JS = String("end")
        root.OpenAction = actions[0]
    path = os.path.join(folder, name + ".pdf")
    pdf.save(path)
    subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)
    return path


NAMES = ["next-array", "outline-nested", "names-without-javascript", "names-with-javascript",
         "annotation-both", "wrong-types", "outline-loop", "deep-chains"]
for fixture in NAMES:
    written = build(fixture)
    with open(os.path.join(folder, fixture + ".finds"), "w") as out:
        for line in expected_finds(written):
            out.write(line + "\n")
