#!/usr/bin/env python3
"""Writes the seed corpus of the ImageInterface fuzz target.

Each seed is a small PDF file of image XObjects whose sizes, depths, colour spaces, Decode
arrays (whose numbers also become the image matrix) and filter lists reach every branch of the
interface's defaults and of the fitting of filters: masks, every colour family, sizes of 0 and
of 2^31 - 1, negative sizes and depths, and CCITT, DCT, Flate, LZW, JPEG 2000 and other filters
with and without parameters.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"


def image(width, height, bits, extra, data=b"\0" * 16, compress=False):
    entries = b"/Type /XObject /Subtype /Image /Width %d /Height %d " % (width, height)
    if bits is not None:
        entries += b"/BitsPerComponent %d " % bits
    return (stream if compress else plain_stream)(data, entries + extra)


def icc_header(family, n):
    header = bytearray(128)
    header[0:4] = (128).to_bytes(4, "big")
    header[16:20] = family
    header[36:40] = b"acsp"
    return bytes(header) + bytes(4)


SEEDS = {
    "families": classic([
        CATALOG,
        image(100, 10, 1, b"/ImageMask true"),
        image(3, 1, 8, b"/ColorSpace /DeviceRGB /Decode [1 0 0 1 0 1]"),
        image(0, 0, 8, b"/ColorSpace /DeviceGray"),
        image(6, 2, 4, b"/ColorSpace [/Indexed /DeviceRGB 15 <" + b"00" * 48 + b">]"),
        image(2, 2, 8, b"/ColorSpace [/Lab << /WhitePoint [0.95 1 1.09] /Range [-50 50 -20 30] >>]"),
        image(2, 2, 8, b"/ColorSpace [/Separation /Black /DeviceCMYK "
                       b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>]"),
        image(2, 1, 16, b"/ColorSpace [/CalGray << /WhitePoint [0.95 1 1.09] /Gamma 2.2 >>]"),
        image(2, 1, 8, b"/ColorSpace [/ICCBased 10 0 R]"),
        plain_stream(icc_header(b"RGB ", 3), b"/N 3 "),
        image(2, 1, 8, b"/ColorSpace /Pattern"),
    ]),
    "limits": classic([
        CATALOG,
        image(2147483647, 2147483647, 16, b"/ColorSpace /DeviceCMYK"),
        image(2147483647, 1, 2147483647, b"/ColorSpace /DeviceCMYK"),
        image(-4, 2, 8, b"/ColorSpace /DeviceGray"),
        image(4, 2, -8, b"/ColorSpace /DeviceGray"),
        image(4, 2, 0, b"/ColorSpace [/Indexed /DeviceGray 1 <00FF>]"),
        image(4, 2, 2147483647, b"/ColorSpace [/Indexed /DeviceGray 1 <00FF>]"),
        image(300, 300, 8, b"/ColorSpace /DeviceGray /Decode [72 0 0 72 0 0]"),
        image(300, 300, 8, b"/ColorSpace /DeviceRGB /Decode [1e300 1e300 -1e300 1e300 0 0 0 0]"),
        image(300, 300, 8, b"/ColorSpace /DeviceRGB /Decode [0 0 0 0 0 0]"),
    ]),
    "filters": classic([
        CATALOG,
        image(640, 480, 1, b"/ColorSpace /DeviceGray /Filter /CCITTFaxDecode "
                           b"/DecodeParms << /K -1 /Columns 640 /Rows 480 >>"),
        image(640, 480, 8, b"/ColorSpace /DeviceGray /Filter /CCITTFaxDecode"),
        image(1000, 1, 8, b"/ColorSpace /DeviceRGB /Filter /DCTDecode"),
        image(40, 25, 8, b"/ColorSpace /DeviceCMYK /Filter /DCTDecode "
                         b"/DecodeParms << /ColorTransform 0 >>"),
        image(10, 10, 16, b"/ColorSpace /DeviceRGB /Filter /DCTDecode"),
        image(37, 5, 8, b"/ColorSpace /DeviceRGB /Filter /FlateDecode "
                        b"/DecodeParms << /Predictor 15 /Colors 3 /Columns 37 >>",
              bytes(200), compress=False),
        image(9, 2, 4, b"/ColorSpace /DeviceCMYK /Filter [/ASCIIHexDecode /LZWDecode] "
                       b"/DecodeParms [null << /Predictor 2 >>]"),
        image(21, 13, 8, b"/Filter /JPXDecode"),
        image(21, 13, 8, b"/ColorSpace [/ICCBased 11 0 R] /Filter /JPXDecode"),
        plain_stream(icc_header(b"GRAY", 1), b"/N 1 "),
        image(8, 8, 1, b"/ImageMask true /Filter [/RunLengthDecode /JBIG2Decode /Foo]"),
    ]),
}

write_seeds("ImageInterface", SEEDS)
