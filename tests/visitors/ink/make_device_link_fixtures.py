"""Writes the documents of the gray-to-black and device-link tests with pikepdf into the folder.

links.pdf  one case per page (100 x 100):
   0 DeviceGray fill 0.25 and DeviceGray stroke 0.6 (a frame), nothing else
   1 a 2 x 2 DeviceGray image (0, 64, 128, 255), nothing else
   2 DeviceRGB fill 0.8 0.3 0.1 and DeviceRGB stroke 0.2 0.6 0.9
   3 DeviceCMYK fill 0.1 0.5 0.2 0.3 and DeviceGray fill 0.5
"""
import os
import sys
import zlib

import pikepdf

N = pikepdf.Name


def page(pdf, content, xobjects=None):
    resources = pikepdf.Dictionary()
    if xobjects:
        resources.XObject = pikepdf.Dictionary(xobjects)
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100], Resources=resources,
        Contents=pdf.make_stream(content.encode("ascii")))))


def main(folder):
    pdf = pikepdf.new()
    page(pdf, "0.25 g 10 10 40 40 re f\n0.6 G 4 w 60 60 30 30 re S\n")
    gray = pdf.make_stream(zlib.compress(bytes([0, 64, 128, 255])))
    gray.Type = N.XObject
    gray.Subtype = N.Image
    gray.Width = 2
    gray.Height = 2
    gray.ColorSpace = N.DeviceGray
    gray.BitsPerComponent = 8
    gray.Filter = N.FlateDecode
    page(pdf, "q 80 0 0 80 10 10 cm /Im0 Do Q\n", {"/Im0": gray})
    page(pdf, "0.8 0.3 0.1 rg 10 10 40 40 re f\n0.2 0.6 0.9 RG 4 w 60 60 30 30 re S\n")
    page(pdf, "0.1 0.5 0.2 0.3 k 10 10 40 40 re f\n0.5 g 60 60 30 30 re f\n")
    pdf.save(os.path.join(folder, "links.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
