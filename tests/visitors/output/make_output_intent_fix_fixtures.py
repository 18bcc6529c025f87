"""Writes the documents of the output-intent fix tests with pikepdf into the folder given.

plain.pdf     one page with a grey square, no output intent
twox.pdf      the same page; output intents GTS_PDFX "First", GTS_PDFX "Second", GTS_PDFA1 "A"
fogra.pdf     the same page; one GTS_PDFX intent of the registered condition FOGRA39
dotgain-N.pdf the same page; intents whose MixingHints hold DotGain as given by DOT_GAINS[N]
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


# Per file, the DotGain entry of each intent's MixingHints (None: MixingHints without DotGain).
DOT_GAINS = [
    ["dict"],
    ["array"],
    ["name"],
    [None],
    ["dict", "dict"],
]


def dot_gain(pdf, kind):
    hints = pikepdf.Dictionary()
    if kind == "dict":
        hints.DotGain = pikepdf.Dictionary(
            Default=pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                         C0=[0], C1=[1], N=1)))
    elif kind == "array":
        hints.DotGain = pikepdf.Array([0, 1])
    elif kind == "name":
        hints.DotGain = pikepdf.Name.Default
    return hints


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

    for n, kinds in enumerate(DOT_GAINS):
        pdf = pikepdf.new()
        page(pdf)
        intents = []
        for kind in kinds:
            oi = intent(pdf, "/GTS_PDFX", "FOGRA39")
            oi.MixingHints = dot_gain(pdf, kind)
            intents.append(oi)
        pdf.Root.OutputIntents = pikepdf.Array(intents)
        pdf.save(f"{folder}/dotgain-{n}.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
