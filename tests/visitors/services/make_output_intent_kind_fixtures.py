#!/usr/bin/python3
"""Writes intents.pdf into the folder given, written by pikepdf and checked with qpdf --check:
one page and a catalog /OutputIntents array of these output intents, in order:

 0  embedded Ghostscript default_cmyk.icc, identifier "Custom"
 1  embedded sRGB.icc, identifier "sRGB IEC61966-2.1"
 2  embedded Ghostscript default_gray.icc, identifier "Custom"
 3  embedded bytes that are no profile (/N 4), identifier "Custom"
 4  a PDF/A intent (/GTS_PDFA1) with identifier "Custom", no profile
 5  "FOGRA39" with the ICC registry name, no profile
 6  "Custom" without profile
 7  a /DestOutputProfileRef with /ProfileCS "RGB " (identifier "Custom")
 8  a /DestOutputProfileRef with /ProfileCS "Gray"
 9  a /DestOutputProfileRef without /ProfileCS
10  embedded default_cmyk.icc without /OutputConditionIdentifier
11  the integer 7, no dictionary
"""
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
ICC = "/usr/share/color/icc/"
pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 200))


def profile(data, components):
    stream = Stream(pdf, data)
    stream.N = components
    return pdf.make_indirect(stream)


def intent(identifier=None, subtype=Name.GTS_PDFX, **entries):
    dict_ = Dictionary(Type=Name.OutputIntent, S=subtype, **entries)
    if identifier is not None:
        dict_.OutputConditionIdentifier = pikepdf.String(identifier)
    return pdf.make_indirect(dict_)


def reference(space=None):
    ref = Dictionary(
        ProfileName=pikepdf.String("Press"),
        CheckSum=pikepdf.String(b"0123456789abcdef"),
        URLs=Array([Dictionary(FS=Name.URL, F=pikepdf.String("http://example.com/p.icc"))]),
    )
    if space is not None:
        ref.ProfileCS = pikepdf.String(space)
    return ref


cmyk = profile(open(ICC + "ghostscript/default_cmyk.icc", "rb").read(), 4)
pdf.Root.OutputIntents = Array(
    [
        intent("Custom", DestOutputProfile=cmyk),
        intent("sRGB IEC61966-2.1", DestOutputProfile=profile(open(ICC + "sRGB.icc", "rb").read(), 3)),
        intent(
            "Custom",
            DestOutputProfile=profile(open(ICC + "ghostscript/default_gray.icc", "rb").read(), 1),
        ),
        intent("Custom", DestOutputProfile=profile(b"no profile at all " * 20, 4)),
        intent("Custom", subtype=Name.GTS_PDFA1),
        intent("FOGRA39", RegistryName=pikepdf.String("http://www.color.org")),
        intent("Custom"),
        intent("Custom", DestOutputProfileRef=reference("RGB ")),
        intent("Custom", DestOutputProfileRef=reference("Gray")),
        intent("Custom", DestOutputProfileRef=reference()),
        intent(None, DestOutputProfile=cmyk),
        7,
    ]
)
path = f"{folder}/intents.pdf"
pdf.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)
