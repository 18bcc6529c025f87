#!/usr/bin/env python3
"""Writes the fixtures of the PDF version and standard compatibility tests into a folder
(argument 1) with pikepdf, a writer other than ours; every file has one page with a grey square.

v13.pdf v14.pdf v17.pdf v20.pdf   header version as named, no catalog Version, no Extensions
ext-N.pdf                         header 1.7 with an ADBE extension of level N (1, 3, 5, 6, 8)
v14ext.pdf                        header 1.4 with an ADBE extension (base 1.4, level 1)
v20cat17.pdf                      header 2.0 with the catalog's Version /1.7

Usage: make_pdf_version_compat_fixtures.py OUT_FOLDER
"""
import sys

import pikepdf

OUT = sys.argv[1]


def write(name, version, level=0, catalog_version=None):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0]
    page.obj.Contents = pdf.make_stream(b"0.5 g 20 20 60 60 re f\n")
    if catalog_version:
        pdf.Root.Version = pikepdf.Name(catalog_version)
    # qpdf writes the ADBE extension of a forced version with a level itself, with the version
    # as its base.
    pdf.save(f"{OUT}/{name}", force_version=(version, level))


def main():
    for version in ("1.3", "1.4", "1.7", "2.0"):
        write("v" + version.replace(".", "") + ".pdf", version)
    for level in (1, 3, 5, 6, 8):
        write(f"ext-{level}.pdf", "1.7", level)
    write("v14ext.pdf", "1.4", 1)
    write("v20cat17.pdf", "2.0", catalog_version="/1.7")


if __name__ == "__main__":
    main()
