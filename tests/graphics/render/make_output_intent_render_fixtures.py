#!/usr/bin/env python3
"""Writes the pages of the output-intent renders, each 24 x 24 points with a DeviceRGB
(0.6 0.5 0.4) square in its left half and a DeviceRGB (0 0 1) square in its right half:

- pdfx.pdf: a catalog GTS_PDFX output intent whose DestOutputProfile is Ghostscript's default
  CMYK profile (libgs-common);
- pdfa.pdf: the same profile as a GTS_PDFA1 output intent;
- pdfx_rgb_group.pdf: as pdfx.pdf, the page a transparency group with a DeviceRGB blending space,
  so that its colours reach CMYK when the group is composited after the page's walk;
- pdfx_image.pdf: as pdfx.pdf, the two squares the two samples of a DeviceRGB image of 2 x 1
  samples drawn over the page (its Decode [0 2.55 ...] makes a sample of n the value n / 100).

Usage: make_output_intent_render_fixtures.py <folder>.
"""

import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

PROFILE = "/usr/share/color/icc/ghostscript/default_cmyk.icc"


def write(folder, name, subtype, group, image=False):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(24, 24))
    if image:
        samples = Stream(pdf, bytes([60, 50, 40, 0, 0, 100]))
        samples.Type = Name.XObject
        samples.Subtype = Name.Image
        samples.Width = 2
        samples.Height = 1
        samples.ColorSpace = Name.DeviceRGB
        samples.BitsPerComponent = 8
        samples.Decode = Array([0, 2.55, 0, 2.55, 0, 2.55])
        page.obj.Resources = Dictionary(XObject=Dictionary(Im0=samples))
        page.obj.Contents = Stream(pdf, b"q 24 0 0 24 0 0 cm /Im0 Do Q")
    else:
        page.obj.Contents = Stream(
            pdf, b"0.6 0.5 0.4 rg 0 0 12 24 re f 0 0 1 rg 12 0 12 24 re f")
    if group:
        page.obj.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceRGB)
    with open(PROFILE, "rb") as f:
        profile = Stream(pdf, f.read())
    profile.N = 4
    intent = Dictionary(
        Type=Name.OutputIntent, S=Name(subtype),
        OutputConditionIdentifier=pikepdf.String("Ghostscript default CMYK"),
        DestOutputProfile=pdf.make_indirect(profile))
    pdf.Root.OutputIntents = Array([intent])
    pdf.save(os.path.join(folder, name))


def main(folder):
    write(folder, "pdfx.pdf", "/GTS_PDFX", False)
    write(folder, "pdfa.pdf", "/GTS_PDFA1", False)
    write(folder, "pdfx_rgb_group.pdf", "/GTS_PDFX", True)
    write(folder, "pdfx_image.pdf", "/GTS_PDFX", False, image=True)


if __name__ == "__main__":
    main(sys.argv[1])
