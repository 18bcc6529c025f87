#!/usr/bin/env python3
"""Writes the seed corpus of the PressInventories fuzz target into fuzz/corpus/PressInventories/.

Each seed is a small PDF file with two pages whose catalog and pages carry output intents, page
boxes, rotations, user units and layers, many of them of the wrong kind or broken: an output
intent without /S or with a profile stream that holds no profile, /DestOutputProfileRef of the
wrong kinds, boxes of strings or with infinite-looking numbers, /Rotate as a name, /UserUnit 0,
a layer order that holds itself, usage applications without /Event, intents of numbers, and
marked content naming a layer; one page paints a spot ink, another a process colour; pages
that print only black text, white and a small cyan square inside a form, turned by /Rotate.
"""
import os

PAGE = "<< /Type /Page /Parent 2 0 R %s>>"


def pdf(extra_catalog, extra_objects, page_extras=("/MediaBox [0 0 100 100] ",) * 2,
        pages_extra="", contents=(b"", b"")):
    """Objects 1 catalog, 2 pages, 3 and 4 pages, 5 and 6 their contents, extras from 7 on."""
    objects = [
        ("<< /Type /Catalog /Pages 2 0 R %s>>" % extra_catalog).encode("latin-1"),
        ("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 %s>>" % pages_extra).encode("latin-1"),
    ]
    objects += [(PAGE % (page_extras[i] + "/Contents %d 0 R " % (5 + i))).encode("latin-1")
                for i in range(2)]
    objects += [b"<< /Length %d >>\nstream\n%s\nendstream" % (len(c), c) for c in contents]
    objects += [body.encode("latin-1") for body in extra_objects]
    out = b"%PDF-1.7\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    return out


INTENT = ("<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (FOGRA39) "
          "/OutputCondition /Coated /RegistryName (http://www.color.org) /Info (x) "
          "/DestOutputProfile 7 0 R /DestOutputProfileRef << /ProfileName (P) /URLs "
          "[<< /FS /URL /F (http://example.org/p.icc) >> (plain) << /FS /URL /F 3 >>] >> >>")
NOT_A_PROFILE = "<< /N 4 /Length 12 >>\nstream\nacspnonsense\nendstream"
SPOT = "[/Separation /Spot#20Orange /DeviceCMYK << /FunctionType 2 /Domain [0 1] " \
       "/C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>]"
LAYERS = ("/OCProperties << /OCGs [8 0 R 9 0 R] /D << /BaseState /Unchanged /ON [8 0 R] "
          "/Locked [9 0 R 3] /Order [8 0 R [(Label) 9 0 R [8 0 R]] 10 0 R] "
          "/AS [<< /Event /View /Category [/View] /OCGs [8 0 R] >> << /Category /Print >> 4] >> "
          ">> ")
GROUPS = ["<< /Type /OCG /Name (A) /Intent [/View 4 /Design] /Usage << /View << /ViewState /ON "
          ">> /Print 3 >> /GTS_Metadata << /GTS_ProcStepsGroup /Structural >> >>",
          "<< /Type /OCG /Name 12 /Intent (x) /Usage [1] >>",
          "[10 0 R (loop) [10 0 R]]"]

SEEDS = {
    "intents": pdf("/OutputIntents [11 0 R null 12 0 R 5] ",
                   [NOT_A_PROFILE, "<< >>", "<< >>", "<< >>", INTENT,
                    "<< /Info (only) /DestOutputProfileRef [1] /DestOutputProfile (x) >>"],
                   ("/MediaBox [0 0 100 100] /OutputIntents [null 11 0 R] ",
                    "/MediaBox [0 0 100 100] /OutputIntents 12 ")),
    "boxes": pdf("", [], ("/MediaBox [0 0 1e30 100] /CropBox [(a) 0 1 1] /TrimBox 5 "
                          "/Rotate /Ninety /UserUnit 0 ",
                          "/ArtBox [10 10 5 5] /BleedBox [0 0 100] /UserUnit -2 /Rotate 450 "),
                 pages_extra="/MediaBox [0 0 200 100] /Rotate 90 "),
    "no-media-box": pdf("", [], ("", "/MediaBox 7 0 R "),
                        pages_extra="/MediaBox (none) "),
    "layers": pdf(LAYERS, ["<< >>"] + GROUPS,
                  ("/MediaBox [0 0 100 100] /Resources << /Properties << /oc1 8 0 R "
                   "/oc2 << /Type /OCMD /OCGs [8 0 R 9 0 R] >> >> >> ",
                   "/MediaBox [0 0 100 100] "),
                  contents=(b"/OC /oc1 BDC 0 0 0 1 k 0 0 50 50 re f EMC "
                            b"/OC /oc2 BDC 0 0 10 10 re f EMC /OC /missing BDC EMC",
                            b"")),
    "layers-broken": pdf("/OCProperties << /OCGs 8 0 R /D [1] >> ", ["<< >>", "[8 0 R 1]"]),
    "inks": pdf("", [],
                ("/MediaBox [0 0 200 100] /Resources << /ColorSpace << /CS0 %s >> >> " % SPOT,
                 "/MediaBox [0 0 100 100] "),
                contents=(b"/CS0 cs 1 scn 0 0 50 100 re f 0.5 0 0 0 k 50 0 50 100 re f",
                          b"1 0 0 0 k 0 0 100 100 re f")),
    "color-types": pdf("", ["<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                            "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 34 >>\n"
                            "stream\n1 1 1 rg 0 0 50 50 re f 1 0 0 0 k\nendstream"],
                       ("/MediaBox [0 0 100 100] /Resources << /Font << /F1 7 0 R >> >> ",
                        "/MediaBox [0 0 100 100] /Rotate 90 "
                        "/Resources << /XObject << /X1 8 0 R >> >> "),
                       contents=(b"BT 0 g /F1 12 Tf 10 40 Td (Black) Tj ET",
                                 b"/X1 Do 1 0 0 0 k 98 98 2 2 re f")),
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus",
                          "PressInventories")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name + ".pdf"), "wb") as f:
            f.write(data)
