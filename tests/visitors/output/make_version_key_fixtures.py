"""Writes the documents of the PDF/X and PDF/A version-key tests with pikepdf into the folder
given. Each is one blank page; the identification keys are set in /Info and XMP as named:

none.pdf          no keys, no XMP
x1-2001.pdf       Info GTS_PDFXVersion "PDF/X-1:2001", GTS_PDFXConformance "PDF/X-1a:2001"
x1a-2001-text.pdf Info GTS_PDFXVersion "PDF/X-1a:2001" (the conformance text, not the key's),
                  GTS_PDFXConformance "PDF/X-1a:2001"
x4.pdf            XMP pdfxid:GTS_PDFXVersion and Info GTS_PDFXVersion "PDF/X-4"
x4-utf16.pdf      as x4.pdf, the Info text in UTF-16BE
x4-conformance.pdf as x4.pdf with Info GTS_PDFXConformance "PDF/X-1a:2001"
x6-norev.pdf      XMP pdfxid:GTS_PDFXVersion "PDF/X-6", no pdfxid:rev
legacy-x3.pdf     Info GTS_PDFXVersion "PDF/X-3:2002" and the same text under the legacy XMP
                  names pdfx:GTS_PDFXVersion (PDF/X 1.3 name space) and pdf:GTS_PDFXConformance
legacy-only.pdf   only the legacy XMP pdfx:GTS_PDFXVersion "PDF/X-3:2002"
a1b.pdf           XMP pdfaid:part "1", pdfaid:conformance "B"
a-info-only.pdf   Info PDFAVersion "1" and no XMP
"""
import sys

import pikepdf

LEGACY_PDFX = "{http://ns.adobe.com/pdfx/1.3/}"
PDF_NS = "{http://ns.adobe.com/pdf/1.3/}"


def utf16(text):
    return pikepdf.String(b"\xfe\xff" + text.encode("utf-16-be"))


def write(folder, name, info=None, xmp=None):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    for key, value in (info or {}).items():
        pdf.docinfo[key] = value
    if xmp:
        with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
            for key, value in xmp.items():
                meta[key] = value
    pdf.save(f"{folder}/{name}")


def main(folder):
    write(folder, "none.pdf")
    write(folder, "x1-2001.pdf",
          info={"/GTS_PDFXVersion": "PDF/X-1:2001", "/GTS_PDFXConformance": "PDF/X-1a:2001"})
    write(folder, "x1a-2001-text.pdf",
          info={"/GTS_PDFXVersion": "PDF/X-1a:2001", "/GTS_PDFXConformance": "PDF/X-1a:2001"})
    write(folder, "x4.pdf", info={"/GTS_PDFXVersion": "PDF/X-4"},
          xmp={"pdfxid:GTS_PDFXVersion": "PDF/X-4"})
    write(folder, "x4-utf16.pdf", info={"/GTS_PDFXVersion": utf16("PDF/X-4")},
          xmp={"pdfxid:GTS_PDFXVersion": "PDF/X-4"})
    write(folder, "x4-conformance.pdf",
          info={"/GTS_PDFXVersion": "PDF/X-4", "/GTS_PDFXConformance": "PDF/X-1a:2001"},
          xmp={"pdfxid:GTS_PDFXVersion": "PDF/X-4"})
    write(folder, "x6-norev.pdf", xmp={"pdfxid:GTS_PDFXVersion": "PDF/X-6"})
    write(folder, "legacy-x3.pdf", info={"/GTS_PDFXVersion": "PDF/X-3:2002"},
          xmp={LEGACY_PDFX + "GTS_PDFXVersion": "PDF/X-3:2002",
               PDF_NS + "GTS_PDFXConformance": "PDF/X-3:2002"})
    write(folder, "legacy-only.pdf", xmp={LEGACY_PDFX + "GTS_PDFXVersion": "PDF/X-3:2002"})
    write(folder, "a1b.pdf", xmp={"pdfaid:part": "1", "pdfaid:conformance": "B"})
    write(folder, "a-info-only.pdf", info={"/PDFAVersion": "1"})


if __name__ == "__main__":
    main(sys.argv[1])
