"""Writes the documents of the trap network check with pikepdf into the folder given. Each has
one page with a Square annotation and a TrapNet annotation whose normal appearance has the
states /On and /Off (streams with /PCM); /AS picks one. Named <case>.pdf:

trapped      /Trapped /True, /AS /On with /PCM /DeviceCMYK, no /FontFauxing, a CMYK intent
unknown      as trapped, /Trapped /Unknown
false        as trapped, /Trapped /False
faux-one     as trapped, /FontFauxing with one font dictionary
faux-empty   as trapped, /FontFauxing []
faux-dict    as trapped, /FontFauxing a dictionary
rgb-cmyk     as trapped with an RGB intent (the /On state says DeviceCMYK)
rgb-rgb      an RGB intent, /AS /Off whose stream says DeviceRGB
gray-gray    a gray intent, the /Off state says DeviceGray
no-intent    as trapped without output intents
custom       an intent "Custom" without profile (its colour is not known)
no-as        as trapped without /AS
as-missing   as trapped, /AS names a state the appearance does not have
square-only  the Square annotation alone, /Trapped /False
The intents are GTS_PDFX ones whose DestOutputProfileRef names the colour space (ProfileCS).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String


def appearance(pdf, pcm):
    stream = pikepdf.Stream(pdf, b"")
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 10, 10])
    stream.PCM = Name(pcm)
    return pdf.make_indirect(stream)


def intent(pdf, space):
    entries = Dictionary(Type=Name.OutputIntent, S=Name.GTS_PDFX,
                         OutputConditionIdentifier=String("Custom"))
    if space is not None:
        entries.DestOutputProfileRef = Dictionary(ProfileCS=String(space))
    return pdf.make_indirect(entries)


def write(folder, name, trapped="True", state="/On", off="/DeviceRGB", fauxing=None,
          space="CMYK", with_intent=True, trapnet=True):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0]
    square = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([0, 0, 10, 10]), F=4))
    annots = [square]
    if trapnet:
        entries = Dictionary(Type=Name.Annot, Subtype=Name.TrapNet, Rect=Array([0, 0, 100, 100]),
                             F=4, LastModified=String("D:20260101000000Z"))
        entries.AP = Dictionary(N=Dictionary(On=appearance(pdf, "/DeviceCMYK"),
                                             Off=appearance(pdf, off)))
        if state is not None:
            entries.AS = Name(state)
        if fauxing == "one":
            entries.FontFauxing = Array([pdf.make_indirect(
                Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))])
        elif fauxing == "empty":
            entries.FontFauxing = Array([])
        elif fauxing == "dict":
            entries.FontFauxing = Dictionary()
        annots.append(pdf.make_indirect(entries))
    page.Annots = Array(annots)
    if trapped is not None:
        pdf.docinfo["/Trapped"] = Name("/" + trapped)
    if with_intent:
        pdf.Root.OutputIntents = Array([intent(pdf, space)])
    pdf.save(f"{folder}/{name}.pdf")


def main(folder):
    write(folder, "trapped")
    write(folder, "unknown", trapped="Unknown")
    write(folder, "false", trapped="False")
    write(folder, "faux-one", fauxing="one")
    write(folder, "faux-empty", fauxing="empty")
    write(folder, "faux-dict", fauxing="dict")
    write(folder, "rgb-cmyk", space="RGB ")
    write(folder, "rgb-rgb", space="RGB ", state="/Off")
    write(folder, "gray-gray", space="GRAY", state="/Off", off="/DeviceGray")
    write(folder, "no-intent", with_intent=False)
    write(folder, "custom", space=None)
    write(folder, "no-as", state=None)
    write(folder, "as-missing", state="/Middle")
    write(folder, "square-only", trapped="False", trapnet=False)


if __name__ == "__main__":
    main(sys.argv[1])
