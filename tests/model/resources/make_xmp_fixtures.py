#!/usr/bin/env python3
"""Writes the XMP fixtures of the metadata tests into a folder (argument 1) with pikepdf, so that
the catalog packets come from a writer other than ours: a title in two languages, a creator
sequence of three, a subject bag, a producer and dates with their zones; and one file whose
packet is Flate-compressed."""
import sys
import zlib

import pikepdf

OUT = sys.argv[1]


def write(name, fill, compress=False):
    pdf = pikepdf.new()
    pdf.add_blank_page()
    with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
        fill(meta)
    if compress:
        data = pdf.Root.Metadata.read_bytes()
        pdf.Root.Metadata.write(zlib.compress(data), filter=pikepdf.Name.FlateDecode)
    pdf.save(f"{OUT}/{name}")


def rich(meta):
    meta["dc:title"] = "Annual report"
    meta["dc:creator"] = ["Ann", "Bob", "Cy"]
    meta["dc:subject"] = {"print", "proof"}
    meta["pdf:Producer"] = "pikepdf fixture \u00e9"
    meta["xmp:CreateDate"] = "2021-06-15T08:30:00-04:00"
    meta["xmp:ModifyDate"] = "2022-01-02T03:04:05Z"


def small(meta):
    meta["dc:format"] = "application/pdf"
    meta["xmp:CreatorTool"] = "fixture tool"


write("rich.pdf", rich)
write("compressed.pdf", small, compress=True)
