"""Writes the documents of the spot-colour panes' runs through the editor with pikepdf into the
folder given.

suffix.pdf  one rectangle filled with the Separation "PANTONE 185 CVC" (alternate DeviceCMYK,
            a Type 2 function to 0 0.8 0.6 0), at tint 1.
"""
import os
import sys

import pikepdf


def main(folder):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[-1]
    tint = pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                              C1=[0, 0.8, 0.6, 0], N=1)
    space = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/PANTONE 185 CVC"),
                           pikepdf.Name.DeviceCMYK, tint])
    page.Resources = pikepdf.Dictionary(
        ColorSpace=pikepdf.Dictionary(CS0=pdf.make_indirect(space)))
    page.Contents = pdf.make_stream(b"/CS0 cs 1 scn 10 10 80 80 re f\n")
    pdf.save(os.path.join(folder, "suffix.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
