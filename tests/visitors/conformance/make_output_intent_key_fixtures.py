#!/usr/bin/env python3
"""Writes the output-intent fixtures of the output-intent removal and presence tests into a
folder (argument 1) with pikepdf, a writer other than ours. Every intent is a GTS_PDFX intent
with an OutputConditionIdentifier; "MH" marks one with a MixingHints dictionary, "SD" one with a
SpectralData dictionary.

none.pdf      two pages, no output intents anywhere
doc.pdf       two pages; the catalog holds one intent
empty.pdf     one page; the catalog's OutputIntents is an empty array
null.pdf      one page; the catalog's and the page's OutputIntents are the null object
notarray.pdf  one page; the catalog's and the page's OutputIntents are an intent dictionary
              itself, not an array
keys.pdf      four pages; catalog [MH+SD]; page 0 [MH, MH+SD]; page 1 none; page 2 [SD];
              page 3 [plain]

Usage: make_output_intent_key_fixtures.py OUT_FOLDER
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def intent(pdf, hints=False, spectral=False):
    entries = dict(Type=Name.OutputIntent, S=Name.GTS_PDFX,
                   OutputConditionIdentifier=pikepdf.String("FOGRA39"))
    if hints:
        entries["MixingHints"] = Dictionary(Solidities=Dictionary(Cyan=0.9))
    if spectral:
        entries["SpectralData"] = Dictionary(Wavelengths=Array([380, 730]))
    return pdf.make_indirect(Dictionary(**entries))


def document(pages):
    pdf = pikepdf.new()
    for _ in range(pages):
        pdf.add_blank_page(page_size=(200, 200))
    return pdf


def save(pdf, name):
    pdf.save(f"{OUT}/{name}", compress_streams=False,
             object_stream_mode=pikepdf.ObjectStreamMode.disable)


def main():
    save(document(2), "none.pdf")

    pdf = document(2)
    pdf.Root.OutputIntents = Array([intent(pdf)])
    save(pdf, "doc.pdf")

    pdf = document(1)
    pdf.Root.OutputIntents = Array([])
    save(pdf, "empty.pdf")

    # pikepdf takes a null value for a removal: the entries are written as a placeholder name of
    # the same length and mended to null afterwards, so the cross-reference offsets stay right.
    pdf = document(1)
    pdf.Root.OutputIntents = Name("/Nul")
    pdf.pages[0].obj.OutputIntents = Name("/Nul")
    save(pdf, "null.pdf")
    with open(f"{OUT}/null.pdf", "rb") as f:
        data = f.read()
    assert data.count(b"/OutputIntents /Nul") == 2
    with open(f"{OUT}/null.pdf", "wb") as f:
        f.write(data.replace(b"/OutputIntents /Nul", b"/OutputIntents null"))

    pdf = document(1)
    pdf.Root.OutputIntents = intent(pdf)
    pdf.pages[0].obj.OutputIntents = intent(pdf)
    save(pdf, "notarray.pdf")

    pdf = document(4)
    pdf.Root.OutputIntents = Array([intent(pdf, True, True)])
    pdf.pages[0].obj.OutputIntents = Array([intent(pdf, True), intent(pdf, True, True)])
    pdf.pages[2].obj.OutputIntents = Array([intent(pdf, spectral=True)])
    pdf.pages[3].obj.OutputIntents = Array([intent(pdf)])
    save(pdf, "keys.pdf")


if __name__ == "__main__":
    main()
