#!/usr/bin/env python3
"""Writes the seed corpus of the OutlinesLabelsParts fuzz target into
fuzz/corpus/OutlinesLabelsParts/.

Each seed is a small PDF file with three pages and one of the structures the target reads and
edits: an outline (some with links that loop), a page-label number tree (some malformed) or a
document-part tree (some with loops through /DParts or /Parent).
"""
import os

PAGES = [
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] %s>>",
] * 3


def pdf(extra_catalog, extra_objects, page_extras=("", "", "")):
    """Objects 1 catalog, 2 pages, 3 to 5 pages, then the extra objects from 6 on."""
    objects = [
        "<< /Type /Catalog /Pages 2 0 R %s>>" % extra_catalog,
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
    ]
    objects += [PAGES[i] % page_extras[i] for i in range(3)]
    objects += extra_objects
    out = b"%PDF-1.7\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body.encode("latin-1"))
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    return out


OUTLINE = [
    # 6 root, 7 Intro, 8 Chapter (closed), 9 Part A, 10 Part B, 11 End
    "<< /Type /Outlines /First 7 0 R /Last 11 0 R /Count 3 >>",
    "<< /Title (Intro) /Parent 6 0 R /Next 8 0 R /Dest [3 0 R /Fit] >>",
    "<< /Title (Chapter) /Parent 6 0 R /Prev 7 0 R /Next 11 0 R /First 9 0 R /Last 10 0 R"
    " /Count -2 >>",
    "<< /Title (Part A) /Parent 8 0 R /Next 10 0 R >>",
    "<< /Title (Part B) /Parent 8 0 R /Prev 9 0 R >>",
    "<< /Title (End) /Parent 6 0 R /Prev 8 0 R >>",
]


def outline_with(index, old, new):
    objects = list(OUTLINE)
    objects[index] = objects[index].replace(old, new)
    return objects


LABELS = "/PageLabels << /Nums [0 << /S /r >> 1 << /S /D /P (A-) /St 8 >> 2 << /P (Cover) >>] >>"
PARTS_PAGES = ("/DPart 8 0 R ", "/DPart 9 0 R ", "/DPart 9 0 R ")
PARTS = [
    # 6 root dictionary, 7 root part, 8 and 9 records
    "<< /Type /DPartRoot /DPartRootNode 7 0 R /NodeNameList [/Doc /Record] >>",
    "<< /Type /DPart /Parent 6 0 R /DParts [[8 0 R 9 0 R]] >>",
    "<< /Type /DPart /Parent 7 0 R /Start 3 0 R /DPM << /GTS_Managed << /A 1 >> >> >>",
    "<< /Type /DPart /Parent 7 0 R /Start 4 0 R /End 5 0 R >>",
]


def parts_with(index, old, new):
    objects = list(PARTS)
    objects[index] = objects[index].replace(old, new)
    return objects


SEEDS = {
    "outline": pdf("/Outlines 6 0 R ", OUTLINE),
    "outline-next-loop": pdf("/Outlines 6 0 R ", outline_with(4, "/Prev 9 0 R", "/Next 9 0 R")),
    "outline-parent-loop": pdf("/Outlines 6 0 R ", outline_with(0, "/Count 3", "/Parent 8 0 R")),
    "outline-count-extremes": pdf("/Outlines 6 0 R ",
                                  outline_with(2, "/Count -2", "/Count 2147483647")),
    "labels": pdf(LABELS, []),
    "labels-kids": pdf("/PageLabels 6 0 R ", [
        "<< /Kids [7 0 R 8 0 R] >>",
        "<< /Limits [0 0] /Nums [0 << /S /R >>] >>",
        "<< /Limits [1 2] /Nums [1 << /S /a /St 30 >> 2 << /S /D /St 2147483647 >>] >>",
    ]),
    "labels-kids-loop": pdf("/PageLabels 6 0 R ", ["<< /Kids [6 0 R] >>"]),
    "labels-odd-nums": pdf("/PageLabels << /Nums [0 << /S /D >> 5] >> ", []),
    "parts": pdf("/DPartRoot 6 0 R ", PARTS, PARTS_PAGES),
    "parts-dparts-loop": pdf("/DPartRoot 6 0 R ", parts_with(2, "/Start 3 0 R",
                                                             "/Start 3 0 R /DParts [[7 0 R]]"),
                             PARTS_PAGES),
    "parts-parent-loop": pdf("/DPartRoot 6 0 R ", parts_with(3, "/Parent 7 0 R", "/Parent 9 0 R"),
                             PARTS_PAGES),
    "parts-twice": pdf("/DPartRoot 6 0 R ", parts_with(1, "[[8 0 R 9 0 R]]", "[[8 0 R 8 0 R]]"),
                       PARTS_PAGES),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "OutlinesLabelsParts")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".pdf"), "wb") as f:
        f.write(data)
