"""Writes the output-intent fixtures of the object colour tests with pikepdf into the folder given.

intents.pdf: the catalog's /OutputIntents hold a GTS_PDFA1 intent with an RGB profile and a
GTS_PDFX intent with a CMYK profile (both Flate-compressed indirect streams); page 1 has its own
GTS_PDFX intent with another RGB profile, page 2 none.
"""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, String

RGB = "/usr/share/color/icc/sRGB.icc"
ICC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Resources", "ICC")
CMYK = os.path.join(ICC, "WAN-IFRA", "ISOcoated_v2_eci.icc")
OTHER_RGB = os.path.join(ICC, "AdobeRGB1998.icc")


def profile(pdf, path, n):
    with open(path, "rb") as f:
        data = f.read()
    stream = pikepdf.Stream(pdf, zlib.compress(data))
    stream.Filter = Name.FlateDecode
    stream.N = n
    return pdf.make_indirect(stream)


def intent(pdf, subtype, identifier, dest):
    return pdf.make_indirect(Dictionary(Type=Name.OutputIntent, S=Name(subtype),
                                        OutputConditionIdentifier=String(identifier),
                                        DestOutputProfile=dest))


def main(folder):
    pdf = pikepdf.new()
    rgb = profile(pdf, RGB, 3)
    cmyk_profile = profile(pdf, CMYK, 4)
    pdf.Root.OutputIntents = Array([intent(pdf, "/GTS_PDFA1", "sRGB", rgb),
                                    intent(pdf, "/GTS_PDFX", "FOGRA39", cmyk_profile)])
    for _ in range(2):
        pdf.pages.append(pikepdf.Page(Dictionary(Type=Name.Page,
                                                 MediaBox=Array([0, 0, 100, 100]))))
    pdf.pages[0].obj.OutputIntents = Array([intent(pdf, "/GTS_PDFX", "Adobe RGB page",
                                                   profile(pdf, OTHER_RGB, 3))])
    pdf.save(folder + "/intents.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
