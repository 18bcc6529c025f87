#!/usr/bin/python3
"""Writes shared_rows.pdf into the folder given: pages of magnified images, whose device rows
inside one sample row share that row's values. Page 1: an RGB image, a rectangle in the spot ink
Gold over part of its rows and a gray image over others. Page 2: an image in a Separation space
(the spot ink Green, among the page's colour spaces) and an RGB image over its top rows."""
import math
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()


def samples(width, height, comps, seed):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(comps):
                v = 128 + 100 * math.sin(2 * math.pi * (x + 0.7 * y + seed) / 5 + c * 1.9)
                data.append(int(round(v)))
    return bytes(data)


def image(width, height, comps, space, seed):
    made = pikepdf.Stream(pdf, zlib.compress(samples(width, height, comps, seed)))
    made.Filter = Name.FlateDecode
    made.Type = Name.XObject
    made.Subtype = Name.Image
    made.Width = width
    made.Height = height
    made.BitsPerComponent = 8
    made.ColorSpace = space
    return made


def separation(name, alternate):
    tint = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array(alternate), N=1)
    return Array([Name.Separation, Name('/' + name), Name.DeviceCMYK, tint])


def add_page(content, xobjects, spaces=None):
    resources = Dictionary(XObject=Dictionary(xobjects))
    if spaces:
        resources.ColorSpace = Dictionary(spaces)
    pdf.pages.append(pikepdf.Page(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, 300, 200]), Resources=resources,
        Contents=pikepdf.Stream(pdf, content.encode()))))


add_page('q 250 0 0 160 20 20 cm /Im Do Q /Sp cs 0.7 scn 60 40 100 50 re f '
         'q 120 0 0 90 100 70 cm /Gr Do Q',
         {'/Im': image(8, 6, 3, Name.DeviceRGB, 0), '/Gr': image(7, 5, 1, Name.DeviceGray, 3)},
         {'/Sp': separation('Gold', [0, 0.2, 0.9, 0.1])})
green = separation('Green', [0.8, 0, 0.9, 0])
add_page('q 250 0 0 160 20 20 cm /Im Do Q q 100 0 0 60 10 120 cm /Rgb Do Q',
         {'/Im': image(6, 5, 1, green, 1), '/Rgb': image(8, 6, 3, Name.DeviceRGB, 2)},
         {'/Gn': green})
pdf.save(folder + '/shared_rows.pdf')
