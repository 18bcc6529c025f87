#!/usr/bin/env python3
"""Writes the page-tree and page-box fixtures of the document and page tests into a folder
(argument 1) with pikepdf, so that the files come from a writer other than ours. Each page's
media box is 100 + its position wide, so a page's place can be read off its width."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page(pdf, width, height=300, **entries):
    return pdf.make_indirect(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, width, height]),
                                        **entries))


def node(pdf, kids, **entries):
    """A /Pages node over the kids (pages or nodes), with /Parent links and /Count."""
    count = sum(int(k.Count) if k.get("/Type") == Name.Pages else 1 for k in kids)
    n = pdf.make_indirect(Dictionary(Type=Name.Pages, Kids=Array(kids), Count=count, **entries))
    for k in kids:
        k.Parent = n
    return n


def with_root(pdf, root):
    pdf.Root.Pages = root
    if "/Parent" in root:
        del root["/Parent"]


def flat(path, count):
    pdf = pikepdf.new()
    for i in range(count):
        pdf.add_blank_page(page_size=(100 + i, 300))
    pdf.save(path)


def deep(path):
    """Root kids: [node(2 pages), page, node(node(3 pages), page)]; seven pages in all."""
    pdf = pikepdf.new()
    p = [page(pdf, 100 + i) for i in range(7)]
    a = node(pdf, p[0:2])
    c = node(pdf, p[3:6])
    b = node(pdf, [c, p[6]])
    with_root(pdf, node(pdf, [a, p[2], b]))
    pdf.save(path)


def dests(path, path11):
    """The deep tree with named destinations: a name tree of two leaves (PDF 1.4), and the
    catalog's /Dests dictionary (PDF 1.1)."""
    for target, version in ((path, "1.4"), (path11, "1.1")):
        pdf = pikepdf.new()
        p = [page(pdf, 100 + i) for i in range(7)]
        a = node(pdf, p[0:2])
        c = node(pdf, p[3:6])
        b = node(pdf, [c, p[6]])
        with_root(pdf, node(pdf, [a, p[2], b]))
        if version == "1.4":
            leaf1 = pdf.make_indirect(Dictionary(
                Limits=Array([pikepdf.String("a"), pikepdf.String("m")]),
                Names=Array([pikepdf.String("a"), Array([p[1], Name.Fit]),
                             pikepdf.String("m"), Array([p[4], Name.Fit])])))
            leaf2 = pdf.make_indirect(Dictionary(
                Limits=Array([pikepdf.String("n"), pikepdf.String("z")]),
                Names=Array([pikepdf.String("z"), Dictionary(D=Array([p[5], Name.Fit]))])))
            pdf.Root.Names = Dictionary(Dests=Dictionary(Kids=Array([leaf1, leaf2])))
        else:
            pdf.Root.Dests = Dictionary(Chap=Array([p[6], Name.XYZ, 0, 0, 0]))
        pdf.save(target, force_version=version)


def inherit(path):
    """Media box, crop box, rotation and resources on the nodes; pages without their own."""
    pdf = pikepdf.new()
    p0 = pdf.make_indirect(Dictionary(Type=Name.Page))
    p1 = pdf.make_indirect(Dictionary(Type=Name.Page, Rotate=90,
                                      MediaBox=Array([0, 0, 500, 400])))
    p2 = pdf.make_indirect(Dictionary(Type=Name.Page))
    # An art box on a node is not inherited: the pages' art boxes fall back to their crop boxes.
    inner = node(pdf, [p0, p1], CropBox=Array([10, 10, 190, 290]), Rotate=180,
                 ArtBox=Array([50, 50, 60, 60]))
    root = node(pdf, [inner, p2], MediaBox=Array([0, 0, 200, 300]), Rotate=270,
                Resources=Dictionary(Font=Dictionary()))
    with_root(pdf, root)
    pdf.save(path)


def boxes(path):
    """Nested boxes (art in trim in bleed in crop in media), rotations (450 too), reversed
    corners, a user unit."""
    pdf = pikepdf.new()
    nested = dict(CropBox=Array([10, 10, 602, 782]),
                  BleedBox=Array([20, 20, 592, 772]), TrimBox=Array([30, 30, 582, 762]),
                  ArtBox=Array([40, 40, 572, 752]))
    pages = [
        page(pdf, 612, 792, **nested),
        page(pdf, 612, 792, Rotate=90, **nested),
        pdf.make_indirect(Dictionary(Type=Name.Page, MediaBox=Array([612, 792, 0, 0]),
                                     Rotate=-90)),
        page(pdf, 500, 400, Rotate=180, CropBox=Array([50, 50, 450, 350])),
        page(pdf, 300, 300, Rotate=270, UserUnit=2),
        page(pdf, 200, 100, Rotate=450),
    ]
    with_root(pdf, node(pdf, pages))
    pdf.save(path)


def viewmode(path):
    """A page whose effective media and crop boxes live in the view-mode dictionary."""
    pdf = pikepdf.new()
    vm = Dictionary(UsingAltMediaBox=True, UsingAltCropBox=True,
                    MediaBox=Array([0, 0, 400, 500]), CropBox=Array([5, 5, 395, 495]))
    p0 = page(pdf, 300, 300, CropBox=Array([0, 0, 250, 250]))
    p0[Name("/TOLK:ViewModeSupport")] = vm
    p1 = page(pdf, 300, 300)
    p1[Name("/TOLK:ViewModeSupport")] = Dictionary(UsingAltMediaBox=True)
    with_root(pdf, node(pdf, [p0, p1]))
    pdf.save(path)


def threads(path):
    """Thread T1 runs over pages 0, 1, 2 (one bead each); thread T2 lies on page 1 alone."""
    pdf = pikepdf.new()
    pages = [page(pdf, 100 + i) for i in range(3)]
    t1 = pdf.make_indirect(Dictionary(Type=Name.Thread))
    beads = [pdf.make_indirect(Dictionary(Type=Name.Bead, P=pages[i],
                                          R=Array([0, 0, 10, 10]))) for i in range(3)]
    for i, b in enumerate(beads):
        b.N = beads[(i + 1) % 3]
        b.V = beads[(i - 1) % 3]
    beads[0].T = t1
    t1.F = beads[0]
    t2 = pdf.make_indirect(Dictionary(Type=Name.Thread))
    only = pdf.make_indirect(Dictionary(Type=Name.Bead, P=pages[1], T=t2,
                                        R=Array([0, 0, 5, 5])))
    only.N = only
    only.V = only
    t2.F = only
    for i, p in enumerate(pages):
        p.B = Array([beads[i]] + ([only] if i == 1 else []))
    with_root(pdf, node(pdf, pages))
    pdf.Root.Threads = Array([t1, t2])
    pdf.save(path)


def hostile(path_loop, path_parent_loop, path_count):
    """A node among its own kids; a page whose /Parent chain loops; a /Count far too large."""
    pdf = pikepdf.new()
    pages = [page(pdf, 100), page(pdf, 101)]
    inner = node(pdf, pages)
    root = node(pdf, [inner])
    inner.Kids.append(inner)
    inner.Count = 5
    root.Count = 5
    with_root(pdf, root)
    pdf.save(path_loop)

    pdf = pikepdf.new()
    a = page(pdf, 100)
    n1 = node(pdf, [a])
    n2 = node(pdf, [n1])
    with_root(pdf, n2)
    n2.Parent = n1  # the root's parent is below it
    pdf.save(path_parent_loop)

    pdf = pikepdf.new()
    b = page(pdf, 100)
    r = node(pdf, [b])
    r.Count = 1000000
    with_root(pdf, r)
    pdf.save(path_count)


def wide(path, path_damaged):
    """A root of 120 kids: pages, with a node of three pages after every 25th kid and an empty
    node at kid 60; then a root of 60 kids whose kid 40 is a number instead of a page."""
    pdf = pikepdf.new()
    kids, width = [], 100
    for i in range(120):
        if i == 60:
            kids.append(node(pdf, []))
        elif i % 25 == 24:
            kids.append(node(pdf, [page(pdf, width + j) for j in range(3)]))
            width += 3
        else:
            kids.append(page(pdf, width))
            width += 1
    with_root(pdf, node(pdf, kids))
    pdf.save(path)

    pdf = pikepdf.new()
    kids = [page(pdf, 100 + i) for i in range(60)]
    root = node(pdf, kids)
    root.Kids[40] = 7
    with_root(pdf, root)
    pdf.save(path_damaged)


flat(OUT + "/flat.pdf", 10)
deep(OUT + "/deep.pdf")
dests(OUT + "/dests.pdf", OUT + "/dests11.pdf")
inherit(OUT + "/inherit.pdf")
boxes(OUT + "/boxes.pdf")
viewmode(OUT + "/viewmode.pdf")
threads(OUT + "/threads.pdf")
hostile(OUT + "/kids-loop.pdf", OUT + "/parent-loop.pdf", OUT + "/false-count.pdf")
wide(OUT + "/wide.pdf", OUT + "/wide-damaged.pdf")
