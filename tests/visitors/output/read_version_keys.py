"""Prints the PDF/X and PDF/A keys of the /Info dictionary of a file as pikepdf reads them:
"key=value" for GTS_PDFXVersion, GTS_PDFXConformance, rev, PDFAVersion and PDFAConformance, "-"
for an absent key, joined by ";"."""
import sys

import pikepdf

KEYS = ["/GTS_PDFXVersion", "/GTS_PDFXConformance", "/rev", "/PDFAVersion", "/PDFAConformance"]

with pikepdf.open(sys.argv[1]) as pdf:
    info = pdf.trailer.get("/Info")
    parts = []
    for key in KEYS:
        value = info.get(key) if info is not None else None
        parts.append(f"{key[1:]}={str(value) if value is not None else '-'}")
    print(";".join(parts))
