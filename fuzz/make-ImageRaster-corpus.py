#!/usr/bin/env python3
"""Writes the seed corpus of the ImageRaster fuzz target.

Each seed is a small PDF file of image XObjects (object numbers follow the list) that the
target resamples onto 64 x 64 pixels: every colour family, 1 to 16 bits, Decode arrays,
colour-key arrays (whole, short and empty), /Mask and /SMask images with and without Matte,
image masks, data shorter than the size, and sizes far beyond the data.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"


def image(width, height, bits, extra, data=None, compress=True):
    entries = b"/Type /XObject /Subtype /Image /Width %d /Height %d " % (width, height)
    if bits is not None:
        entries += b"/BitsPerComponent %d " % bits
    if data is None:
        data = bytes((i * 37 + 11) & 0xFF for i in range(max(1, width * height * 4 * 2)))[:4096]
    return (stream if compress else plain_stream)(data, entries + extra)


SEEDS = {
    "families": classic([
        CATALOG,
        image(8, 8, 8, b"/ColorSpace /DeviceGray"),
        image(5, 3, 8, b"/ColorSpace /DeviceRGB /Decode [1 0 0 1 0 2]"),
        image(4, 4, 8, b"/ColorSpace /DeviceCMYK"),
        image(6, 2, 4, b"/ColorSpace [/Indexed /DeviceRGB 3 <FF0000 00FF00 0000FF 808080>]"),
        image(3, 3, 16, b"/ColorSpace /DeviceRGB"),
        image(16, 4, 1, b"/ImageMask true /Decode [1 0]"),
        image(7, 7, 2, b"/ColorSpace [/Lab << /WhitePoint [0.95 1 1.09] >>]"),
        image(4, 4, 8, b"/ColorSpace [/Separation /Spot /DeviceCMYK "
                       b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>]"),
        image(4, 4, 8, b"/ColorSpace [/DeviceN [/A /B /C /D /E] /DeviceCMYK "
                       b"<< /FunctionType 2 /Domain [0 1 0 1 0 1 0 1 0 1] /C0 [0 0 0 0] "
                       b"/C1 [1 1 1 1] /N 1 >>]"),
    ]),
    "masks": classic([
        CATALOG,
        image(4, 4, 8, b"/ColorSpace /DeviceRGB /Mask [0 100 0 255 0 255]"),
        image(4, 4, 8, b"/ColorSpace /DeviceRGB /Mask [0 100]"),
        image(4, 4, 8, b"/ColorSpace /DeviceRGB /Mask []"),
        image(4, 4, 8, b"/ColorSpace [/Indexed /DeviceGray 1 <00FF>] /Mask [1 1]"),
        image(4, 4, 8, b"/ColorSpace /DeviceRGB /Mask 7 0 R"),
        image(4, 4, 8, b"/ColorSpace /DeviceRGB /SMask 8 0 R"),
        image(8, 8, 1, b"/ImageMask true"),
        image(2, 2, 8, b"/ColorSpace /DeviceGray /Matte [1 1 1]"),
        image(4, 4, 8, b"/ColorSpace /DeviceCMYK /SMask 10 0 R"),
        image(3, 5, 8, b"/ColorSpace /DeviceGray /Matte [0.5]"),
    ]),
    # A page painting images, an image mask, a soft-masked image with Matte, a colour-keyed one
    # and an inline image through rotated, clipped and reduced matrices.
    "page": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 64 64] /Resources << /XObject << "
        b"/A 5 0 R /B 6 0 R /M 7 0 R >> >> /Contents 4 0 R >>",
        stream(b"q 40 0 0 40 4 4 cm /A Do Q q 0 0 32 32 re W n 30 10 -10 30 30 2 cm /B Do Q "
               b"q 1 0 0 rg 20 0 0 20 40 40 cm /M Do Q q 0.5 0 0 0.5 2 50 cm /A Do Q "
               b"q 16 0 0 12 44 4 cm BI /W 4 /H 3 /CS /RGB /BPC 8 ID " + bytes(range(36)) +
               b" EI Q"),
        image(8, 8, 8, b"/ColorSpace /DeviceRGB /SMask 8 0 R"),
        image(6, 6, 8, b"/ColorSpace /DeviceRGB /Mask [0 120 0 255 0 255]"),
        image(16, 16, 1, b"/ImageMask true"),
        image(8, 8, 8, b"/ColorSpace /DeviceGray /Matte [1 1 1]"),
    ]),
    "limits": classic([
        CATALOG,
        image(2147483647, 2147483647, 8, b"/ColorSpace /DeviceGray", data=bytes(64)),
        image(100000, 1, 8, b"/ColorSpace /DeviceRGB", data=bytes(300)),
        image(0, 0, 8, b"/ColorSpace /DeviceGray"),
        image(-5, 4, 8, b"/ColorSpace /DeviceGray"),
        image(4, 4, 7, b"/ColorSpace /DeviceGray"),
        image(4, 4, 8, b"/ColorSpace /DeviceRGB", data=b"\x01\x02"),
        image(4, 4, 8, b"/ColorSpace /Pattern"),
        image(4, 4, 8, b"/ColorSpace /DeviceGray /Decode [1e300 -1e300]"),
    ]),
}

write_seeds("ImageRaster", SEEDS)
