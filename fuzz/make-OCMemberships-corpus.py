#!/usr/bin/env python3
"""Writes the seed corpus of the OCMemberships fuzz target into fuzz/corpus/OCMemberships/.

Each seed is a small whole PDF file: a page whose content paints inside nested "OC" sequences,
other marked content, an empty "OC" sequence and an "OC" point, forms and images with /OC (one a
name), and an annotation with /OC and an appearance; and pages whose /OC entries and property
lists are of the wrong kinds, whose marked content is unbalanced, and whose form paints itself.
"""
from pdfseed import classic, plain_stream, write_seeds

OCPROPS = (b"/OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [6 0 R] /Order [5 0 R 6 0 R] >> >>")


def catalog(extra=OCPROPS):
    return b"<< /Type /Catalog /Pages 2 0 R " + extra + b" >>"


PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"


def page(resources, annots=b""):
    return (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R "
            b"/Resources " + resources + annots + b" >>")


LAYER_A = b"<< /Type /OCG /Name (A) >>"
LAYER_B = b"<< /Type /OCG /Name (B) >>"
MEMBER = b"<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOn >>"
FORM = plain_stream(b"/OC /a BDC 0 0 1 1 re f EMC",
                    b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /OC 6 0 R "
                    b"/Resources << /Properties << /a 5 0 R >> >> ")
IMAGE = plain_stream(b"\x80", b"/Type /XObject /Subtype /Image /Width 1 /Height 1 "
                     b"/ColorSpace /DeviceGray /BitsPerComponent 8 /OC 5 0 R ")
APPEARANCE = plain_stream(b"0 0 5 5 re f /OC /a BDC 0 0 2 2 re f EMC",
                          b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] "
                          b"/Resources << /Properties << /a 5 0 R >> >> ")
ANNOT = b"<< /Type /Annot /Subtype /Square /Rect [20 20 30 30] /OC 6 0 R /AP << /N 10 0 R >> >>"

GOOD_CONTENT = (b"0 0 10 10 re f /OC /a BDC 0 0 10 10 re f /OC /m BDC 0 0 5 5 re f EMC "
                b"/Span << /ActualText (x) >> BDC 0 0 5 5 re f EMC /Fm Do EMC /Im Do "
                b"/OC /b BDC EMC /OC /a DP /OC << /Type /OCMD /OCGs 5 0 R >> BDC 1 1 2 2 re f EMC")
RESOURCES = (b"<< /Properties << /a 5 0 R /b 6 0 R /m 7 0 R >> "
             b"/XObject << /Fm 8 0 R /Im 9 0 R >> >>")


def document(content, resources=RESOURCES, annots=b" /Annots [11 0 R]", form=FORM,
             extra=OCPROPS):
    return classic([catalog(extra), PAGES, page(resources, annots), plain_stream(content),
                    LAYER_A, LAYER_B, MEMBER, form, IMAGE, APPEARANCE, ANNOT])


SEEDS = {
    "layers": document(GOOD_CONTENT),
    "no-ocproperties": document(GOOD_CONTENT, extra=b""),
    "wrong-kinds": document(
        b"/OC /x BDC 0 0 1 1 re f EMC /OC 5 BDC 0 0 1 1 re f EMC /OC [1] DP /Fm Do",
        resources=b"<< /Properties << /x 3 /y (s) >> /XObject << /Fm 8 0 R >> >>",
        form=plain_stream(b"0 0 1 1 re f", b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] "
                          b"/OC /Name ")),
    "unbalanced": document(b"/OC /a BDC /OC /b BDC 0 0 1 1 re f EMC EMC EMC EMC /OC /a BDC"),
    "self-painting": document(
        b"/Fm Do", form=plain_stream(b"/OC /a BDC /Fm Do EMC",
                                     b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] /OC 7 0 R "
                                     b"/Resources << /XObject << /Fm 8 0 R >> "
                                     b"/Properties << /a 5 0 R >> >> ")),
}

write_seeds("OCMemberships", SEEDS)
