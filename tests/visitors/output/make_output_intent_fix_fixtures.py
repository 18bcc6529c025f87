"""Writes the documents of the output-intent fix tests with pikepdf into the folder given.

plain.pdf     one page with a grey square, no output intent
twox.pdf      the same page; output intents GTS_PDFX "First", GTS_PDFX "Second", GTS_PDFA1 "A"
fogra.pdf     the same page; one GTS_PDFX intent of the registered condition FOGRA39
"""
import sys

import pikepdf


def page(pdf):
    pdf.add_blank_page(page_size=(100, 100))
    pdf.pages[0].Contents = pdf.make_stream(b"0.5 g 10 10 50 50 re f")


def intent(pdf, subtype, identifier):
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.OutputIntent, S=pikepdf.Name(subtype),
        OutputConditionIdentifier=pikepdf.String(identifier)))


def main(folder):
    pdf = pikepdf.new()
    page(pdf)
    pdf.save(f"{folder}/plain.pdf")

    pdf = pikepdf.new()
    page(pdf)
    pdf.Root.OutputIntents = pikepdf.Array([
        intent(pdf, "/GTS_PDFX", "First"), intent(pdf, "/GTS_PDFX", "Second"),
        intent(pdf, "/GTS_PDFA1", "A")])
    pdf.save(f"{folder}/twox.pdf")

    pdf = pikepdf.new()
    page(pdf)
    fogra = intent(pdf, "/GTS_PDFX", "FOGRA39")
    fogra.RegistryName = pikepdf.String("http://www.color.org")
    fogra.Info = pikepdf.String("Offset printing on coated paper")
    pdf.Root.OutputIntents = pikepdf.Array([fogra])
    pdf.save(f"{folder}/fogra.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
