#!/usr/bin/env python3
"""Writes the seed corpus of the InteractiveForm fuzz target into fuzz/corpus/InteractiveForm/.

Each seed is a small whole PDF file with an interactive form: text, button, choice and signature
fields, kids with merged and separate widgets, and the damage the form manager must survive
(/Parent chains and /Kids that come back to a field, a field that is its own kid, /Kids shared
with /Fields, a long chain of listed parents, values of the wrong kinds anywhere).
"""
from pdfseed import classic, write_seeds

PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
PAGE = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [5 0 R 7 0 R 8 0 R] >>"


def catalog(acroform):
    return b"<< /Type /Catalog /Pages 2 0 R /AcroForm " + acroform + b" >>"


def form(acroform, fields):
    """Objects 1 to 3, the form dictionary as object 4, then the fields from object 5 on."""
    return classic([catalog(b"4 0 R"), PAGES, PAGE, acroform] + list(fields))


GOOD_FIELDS = [
    # 5: a text field and its widget in one dictionary
    b"<< /FT /Tx /T (name) /V (Ann) /Subtype /Widget /Rect [0 0 10 10] /P 3 0 R >>",
    # 6: a button with two widget kids
    b"<< /FT /Btn /T (agree) /Kids [7 0 R 8 0 R] >>",
    b"<< /Subtype /Widget /Rect [0 20 10 30] /Parent 6 0 R >>",
    b"<< /Subtype /Widget /Rect [20 20 30 30] /Parent 6 0 R >>",
    # 9: a choice without widget, 10: a signature, 11: no FT with a kid field
    b"<< /FT /Ch /T (choice) /Opt [(x) (y)] >>",
    b"<< /FT /Sig /T (sig) /Subtype /Widget /Rect [0 40 10 50] >>",
    b"<< /T (group) /Kids [12 0 R] >>",
    b"<< /FT /Tx /T (a) /Parent 11 0 R /Subtype /Widget /Rect [0 60 10 70] >>",
]
GOOD = b"<< /Fields [5 0 R 6 0 R 9 0 R 10 0 R 11 0 R] /SigFlags 1 >>"


def chain(length):
    """Listed fields, each the /Parent of the one before it."""
    fields = []
    for i in range(length):
        parent = b" /Parent %d 0 R" % (6 + i) if i + 1 < length else b""
        fields.append(b"<< /FT /Tx /T (f%d)%s /Kids [] >>" % (i, parent))
    listed = b" ".join(b"%d 0 R" % (5 + i) for i in range(length))
    return form(b"<< /Fields [" + listed + b"] >>", fields)


SEEDS = {
    "form": form(GOOD, GOOD_FIELDS),
    "parent-loop": form(b"<< /Fields [5 0 R 6 0 R] >>", [
        b"<< /FT /Tx /T (a) /Parent 6 0 R >>",
        b"<< /FT /Btn /T (b) /Parent 5 0 R /Kids [5 0 R] >>"]),
    "kids-loop": form(b"<< /Fields [5 0 R] >>", [
        b"<< /FT /Tx /T (a) /Kids [6 0 R 5 0 R] >>",
        b"<< /T (b) /Parent 5 0 R /Kids [7 0 R 5 0 R 6 0 R] >>",
        b"<< /T (c) /Parent 6 0 R /Kids [5 0 R] >>"]),
    "kids-are-fields": form(b"<< /Fields 6 0 R >>", [
        b"<< /FT /Ch /T (a) /Kids 6 0 R >>",
        b"[5 0 R 7 0 R]",
        b"<< /FT /Sig /T (s) /Parent 5 0 R /Kids 6 0 R >>"]),
    "wrong-kinds": form(b"<< /Fields [5 0 R 3 null /X (s) 6 0 R 7 0 R 8 0 R] /SigFlags /A >>", [
        b"<< /FT (Tx) /T 3 /Parent 4 /Kids << /A 1 >> >>",
        b"<< /FT 7 /T (n) /Kids [1 (x) null] /Subtype (Widget) >>",
        b"<< /FT /Btn /Parent [5 0 R] /Kids 3 >>",
        b"<< /FT /Tx /Kids [] >>"]),
    "no-fields": form(b"<< /Fields 3 >>", [b"<< /FT /Tx >>"]),
    "form-not-dict": classic([catalog(b"[5 0 R]"), PAGES, PAGE, b"null",
                              b"<< /FT /Tx /T (a) >>"]),
    "long-chain": chain(300),
}

write_seeds("InteractiveForm", SEEDS)
