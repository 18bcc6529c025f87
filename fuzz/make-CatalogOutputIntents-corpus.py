#!/usr/bin/env python3
"""Writes the seed corpus of the CatalogOutputIntents fuzz target into
fuzz/corpus/CatalogOutputIntents/.

Each seed is a small PDF file with three pages whose catalog (and first page) carry viewer
properties, an open action, page labels, requirements or output intents, some of them of the
wrong kind (an /OpenAction that is an array, /OutputIntents that is a number or holds a number,
a page array shared by two pages, a label tree whose kids loop).
"""
import os

PAGE = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] %s>>"


def pdf(extra_catalog, extra_objects, page_extras=("", "", ""), version=b"1.7"):
    """Objects 1 catalog, 2 pages, 3 to 5 pages, then the extra objects from 6 on."""
    objects = [
        "<< /Type /Catalog /Pages 2 0 R %s>>" % extra_catalog,
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
    ]
    objects += [PAGE % page_extras[i] for i in range(3)]
    objects += extra_objects
    out = b"%PDF-" + version + b"\n"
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


INTENT = ("<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (FOGRA39) "
          "/OutputCondition /Coated /RegistryName (http://www.color.org) /Info (x) "
          "/DestOutputProfileRef << /URLs [<< /FS /URL /F (http://example.org/p.icc) >> "
          "(plain) << /FS /Other /F (y) >>] >> /MixingHints [1] /SpectralData 1 >>")

SEEDS = {
    "viewer": pdf("/PageLayout /TwoPageRight /PageMode /FullScreen /ViewerPreferences "
                  "<< /NonFullScreenPageMode /UseThumbs /HideToolbar true /FitWindow false "
                  "/Direction /R2L /PageDirection /L2R >> ", []),
    "viewer-wrong-kinds": pdf("/PageLayout (SinglePage) /PageMode 3 /ViewerPreferences [1] ", []),
    "open-action": pdf("/OpenAction << /S /GoTo /D [4 0 R /XYZ null null 2.5] >> "
                       "/PageLabels << /Nums [0 << /S /r >> 2 << /S /A /P (x-) /St 26 >>] >> ",
                       []),
    "open-action-array": pdf("/OpenAction [3 0 R /FitR 0 0 1 1] ", []),
    "open-action-bad-page": pdf("/OpenAction << /S /GoTo /D [7 /Fit] >> ", []),
    "labels-loop": pdf("/PageLabels 6 0 R /OpenAction 7 0 R ",
                       ["<< /Kids [6 0 R] >>", "<< /S /GoTo /D [5 0 R /FitBH 3] >>"]),
    "labels-huge-start": pdf("/PageLabels << /Nums [0 << /S /a /St 2147483640 >>] >> ", []),
    "requirements": pdf("/Requirements [<< /S /OCInteract >> 5 << /S /Markup >> (x)] "
                        "/Outlines << /Count 0 >> /OCProperties << /OCGs [6 0 R] >> ",
                        ["<< /Type /OCG /Name (L) >>"]),
    "intents": pdf("/OutputIntents [6 0 R 3 null << /S 5 /OutputCondition (c) >>] ", [INTENT]),
    "intents-indirect": pdf("/OutputIntents 6 0 R ", ["[7 0 R]", INTENT]),
    "intents-number": pdf("/OutputIntents 12 ", [], ("/OutputIntents (x) ", "", "")),
    "page-intents-shared": pdf("", ["[7 0 R 8]", INTENT],
                               ("/OutputIntents 6 0 R ", "/OutputIntents 6 0 R ", "")),
    "pdfvt-parts": pdf("/DPartRoot 6 0 R ", [
        "<< /Type /DPartRoot /DPartRootNode 7 0 R >>",
        "<< /Type /DPart /Parent 6 0 R /Start 3 0 R /End 5 0 R "
        "/DPM << /GTS_Managed << /A 1 >> /GTS_Suspect 4 >> >>",
    ], ("/DPart 7 0 R ", "/DPart 7 0 R ", "/DPart 7 0 R "), b"2.0"),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CatalogOutputIntents")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".pdf"), "wb") as f:
        f.write(data)
