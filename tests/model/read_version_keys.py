"""Prints the header version, the catalog Version (or -) and whether the catalog has
Extensions (1 or 0) of the PDF file given, as pikepdf reads them."""
import sys

import pikepdf

with pikepdf.open(sys.argv[1]) as pdf:
    catalog = pdf.Root.get("/Version")
    print(pdf.pdf_version, str(catalog)[1:] if catalog is not None else "-",
          1 if "/Extensions" in pdf.Root else 0)
