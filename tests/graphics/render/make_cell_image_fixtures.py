#!/usr/bin/python3
"""Writes cell-images.pdf into the folder given: tiling cells that each draw images, every cell
drawn on its own (in Multiply, or in Normal stepped by fractions of a pixel). Page 1: cells of
32 points over 256 x 256 points (64 cells), each drawing two DeviceRGB images of 128 x 128
samples side by side in Multiply. Page 2: cells 31.5 points apart over the same page (81
cells), each drawing one image of 256 x 256 samples in Normal. Page 3: cells of 16 points over
128 x 128 points (64 cells), each filling a 1-bit image mask of 256 x 256 samples in Multiply.
Page 4: 64 cells as on page 1 of one image of 512 x 512 samples. Page 5: 64 cells as on page 1,
each drawing four images of 128 x 128 samples, each a quarter of the cell. Page 6: cells of one
point over 128 x 128 points (16,384 cells) of one image of 64 x 64 samples."""
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
pdf = pikepdf.new()


def rgb_image(width, height, seed):
    """Gradients that differ with the seed, so that one image drawn for another shows."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            data += bytes([(x * 255 // width + seed * 40) % 256, (y * 255 // height) % 256,
                           (x * y + seed * 97) % 256])
    image = Stream(pdf, b"")
    image.write(zlib.compress(bytes(data)), filter=Name.FlateDecode)
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = width
    image.Height = height
    image.ColorSpace = Name.DeviceRGB
    image.BitsPerComponent = 8
    return pdf.make_indirect(image)


def mask_image(width, height):
    data = bytearray()
    for y in range(height):
        for x in range(0, width, 8):
            data.append(0xF0 if (x // 16 + y // 16) % 2 else 0x3C)
    image = Stream(pdf, b"")
    image.write(zlib.compress(bytes(data)), filter=Name.FlateDecode)
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = width
    image.Height = height
    image.ImageMask = True
    image.BitsPerComponent = 1
    return pdf.make_indirect(image)


def cell_page(size, step, content, images):
    cell = Stream(pdf, content.encode("latin-1"))
    cell.Type = Name.Pattern
    cell.PatternType = 1
    cell.PaintType = 1
    cell.TilingType = 1
    cell.BBox = Array([0, 0, step, step])
    cell.XStep = step
    cell.YStep = step
    cell.Resources = Dictionary(
        ExtGState=Dictionary(M=Dictionary(Type=Name.ExtGState, BM=Name.Multiply)),
        XObject=Dictionary({"/I%d" % i: image for i, image in enumerate(images)}))
    page = pdf.add_blank_page(page_size=(size, size))
    page.obj.Contents = Stream(pdf, ("/Pattern cs /P scn 0 0 %d %d re f" % (size, size))
                               .encode("latin-1"))
    page.obj.Resources = Dictionary(Pattern=Dictionary(P=pdf.make_indirect(cell)))


def placed(name, x, y, w, h):
    return "q %g 0 0 %g %g %g cm /%s Do Q " % (w, h, x, y, name)


cell_page(256, 32, "/M gs " + placed("I0", 0, 0, 16, 32) + placed("I1", 16, 0, 16, 32),
          [rgb_image(128, 128, 1), rgb_image(128, 128, 2)])
cell_page(256, 31.5, placed("I0", 0, 0, 31.5, 31.5), [rgb_image(256, 256, 3)])
cell_page(128, 16, "/M gs 0 0 1 rg " + placed("I0", 0, 0, 16, 16), [mask_image(256, 256)])
cell_page(256, 32, "/M gs " + placed("I0", 0, 0, 32, 32), [rgb_image(512, 512, 4)])
cell_page(256, 32, "/M gs " + placed("I0", 0, 0, 16, 16) + placed("I1", 16, 0, 16, 16) +
          placed("I2", 0, 16, 16, 16) + placed("I3", 16, 16, 16, 16),
          [rgb_image(128, 128, seed) for seed in (5, 6, 7, 8)])
cell_page(128, 1, "/M gs " + placed("I0", 0, 0, 1, 1), [rgb_image(64, 64, 9)])
pdf.save("%s/cell-images.pdf" % folder)
