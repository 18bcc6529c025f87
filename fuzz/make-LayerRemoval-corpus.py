#!/usr/bin/env python3
"""Writes the seed corpus of the LayerRemoval fuzz target into fuzz/corpus/LayerRemoval/.

Each seed is a small whole PDF file with two layers A and B: a page painting inside "OC"
sequences of both layers and of membership dictionaries (one shared by two paths, one /VE
[/Not A]), an empty "OC" sequence, an image and a form with /OC and an annotation with /OC; and
pages whose membership dictionaries hold a deep /VE, a /VE that contains itself, /OCGs and /VE
of the wrong kinds, or a form in a layer that paints itself.
"""
from pdfseed import classic, plain_stream, write_seeds

OCPROPS = b"/OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [6 0 R] /Order [5 0 R 6 0 R] >> >>"
PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
LAYER_A = b"<< /Type /OCG /Name (A) >>"
LAYER_B = b"<< /Type /OCG /Name (B) >>"
FORM = plain_stream(b"0 0 1 rg 0 0 5 5 re f /OC /a BDC 5 5 5 5 re f EMC",
                    b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /OC 5 0 R "
                    b"/Resources << /Properties << /a 6 0 R >> >> ")
IMAGE = plain_stream(b"\x80", b"/Type /XObject /Subtype /Image /Width 1 /Height 1 "
                     b"/ColorSpace /DeviceGray /BitsPerComponent 8 /OC 5 0 R ")
APPEARANCE = plain_stream(b"0 0 5 5 re f", b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] ")
ANNOT = b"<< /Type /Annot /Subtype /Square /Rect [20 20 30 30] /OC 5 0 R /AP << /N 10 0 R >> >>"
CONTENT = (b"/OC /a BDC 0 0 10 10 re f EMC /OC /m BDC 10 0 10 10 re f EMC "
           b"/OC /m BDC 20 0 10 10 re f EMC /OC /n BDC 30 0 10 10 re f EMC "
           b"/OC /b BDC /OC /m BDC 40 0 5 5 re f EMC EMC /OC /a BDC EMC /OC /a DP "
           b"/Fm Do q 10 0 0 10 50 50 cm /Im Do Q")
RESOURCES = (b"<< /Properties << /a 5 0 R /b 6 0 R /m 7 0 R /n 12 0 R >> "
             b"/XObject << /Fm 8 0 R /Im 9 0 R >> >>")


def document(member, notmember, form=FORM, extra=b""):
    return classic([
        b"<< /Type /Catalog /Pages 2 0 R " + OCPROPS + b" >>", PAGES,
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources "
        + RESOURCES + b" /Annots [11 0 R] >>",
        plain_stream(CONTENT), LAYER_A, LAYER_B, member, form, IMAGE, APPEARANCE, ANNOT,
        notmember] + ([extra] if extra else []))


def deep(levels):
    expression = b"5 0 R"
    for i in range(levels):
        expression = (b"[/And " if i % 2 else b"[/Or ") + expression + b" 6 0 R]"
    return b"<< /Type /OCMD /VE " + expression + b" >>"


ALL_ON = b"<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOn >>"
NOT_A = b"<< /Type /OCMD /VE [/Not 5 0 R] >>"

SEEDS = {
    "layers": document(ALL_ON, NOT_A),
    "deep-ve": document(deep(300), NOT_A),
    "cyclic-ve": document(b"<< /Type /OCMD /VE 13 0 R >>", NOT_A,
                          extra=b"[/Or 5 0 R [/Not 13 0 R] 13 0 R]"),
    "wrong-kinds": document(b"<< /Type /OCMD /OCGs 42 /P 7 >>",
                            b"<< /Type /OCMD /OCGs [(x) 1 /A [5 0 R]] /VE (s) >>"),
    "wrong-ve": document(b"<< /Type /OCMD /VE [/Xor 5 0 R] >>",
                         b"<< /Type /OCMD /VE [5 0 R /Not] /OCGs 5 0 R >>"),
    "self-painting": document(
        ALL_ON, NOT_A,
        form=plain_stream(b"/OC /a BDC /Fm Do 0 0 1 1 re f EMC",
                          b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] /OC 7 0 R "
                          b"/Resources << /XObject << /Fm 8 0 R >> "
                          b"/Properties << /a 5 0 R >> >> ")),
}

write_seeds("LayerRemoval", SEEDS)
