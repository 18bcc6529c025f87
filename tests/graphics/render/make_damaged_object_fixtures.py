#!/usr/bin/env python3
"""Writes pages with one damaged object among good ones, each beside the same page without it.

Usage: make_damaged_object_fixtures.py <folder>. For every case NAME the folder gets NAME.pdf
(a red square left, a blue square right, the damaged object painted between them or after
them) and NAME-clean.pdf (the same page without the damaged object; for the repaired
cross-reference the page as it was before the damage), which the other renderers paint as
the expected picture. The damages: a form XObject that is no stream, an unterminated array in
the content, Flate image data that is no Flate stream, a shading whose function is no function,
JBIG2 image data that starts with a file header, an image whose cross-reference entry points to
the wrong place, a form that draws itself, a Type 3 text whose second glyph's procedure is no
Flate data (the clean page shows the first glyph alone), content data that turns undecodable
after the red square (hexadecimal text with a letter that is no digit, an LZW code the table
cannot have yet: the clean page holds the red square only) and a page whose content cannot be
decoded.
"""

import os
import re
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

SIZE = 144
GOOD_BEFORE = "q 1 0 0 rg 12 48 40 48 re f Q\n"
GOOD_AFTER = "q 0 0 1 rg 92 48 40 48 re f Q\n"


def page(pdf, content, resources=None):
    p = pdf.add_blank_page(page_size=(SIZE, SIZE))
    p.obj.Contents = Stream(pdf, content.encode("latin-1"))
    p.obj.Resources = resources if resources is not None else Dictionary()
    return p


def save(pdf, folder, name):
    pdf.save(os.path.join(folder, name + ".pdf"), compress_streams=False,
             stream_decode_level=pikepdf.StreamDecodeLevel.none,
             object_stream_mode=pikepdf.ObjectStreamMode.disable)


def pair(folder, name, damaged, resources_of, last=False):
    """damaged: the content of the damaged object; resources_of(pdf) its page's resources;
    last: the damaged object ends the content instead of standing between the good ones."""
    for suffix, middle in (("", damaged), ("-clean", "")):
        pdf = pikepdf.new()
        content = GOOD_BEFORE + GOOD_AFTER + middle if last else GOOD_BEFORE + middle + GOOD_AFTER
        page(pdf, content, resources_of(pdf))
        save(pdf, folder, name + suffix)


def green_image(pdf, data, filt):
    image = Stream(pdf, data)
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 4
    image.Height = 4
    image.BitsPerComponent = 8 if filt != "JBIG2Decode" else 1
    image.ColorSpace = Name.DeviceRGB if filt != "JBIG2Decode" else Name.DeviceGray
    image.Filter = Name("/" + filt)
    return pdf.make_indirect(image)


def lzw_literals(data, bad_code_at=None):
    """LZW data of 9-bit literal codes (fewer than 250 bytes, so the width never grows), with
    code 511, which the table cannot have yet, before byte bad_code_at."""
    codes = [256]
    for i, byte in enumerate(data):
        if i == bad_code_at:
            codes.append(511)
        codes.append(byte)
    codes.append(257)
    bits = "".join(format(code, "09b") for code in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def damaged_content_pair(folder, name, data, filt):
    """data: the filtered content; the clean page draws the red square only."""
    pdf = pikepdf.new()
    p = page(pdf, "")
    p.obj.Contents = Stream(pdf, data)
    p.obj.Contents.Filter = Name("/" + filt)
    save(pdf, folder, name)
    pdf = pikepdf.new()
    page(pdf, GOOD_BEFORE)
    save(pdf, folder, name + "-clean")


def main(folder):
    os.makedirs(folder, exist_ok=True)
    middle_form = "q 1 0 0 1 52 48 cm /F Do Q\n"

    def not_stream(pdf):
        form = pdf.make_indirect(Dictionary(Type=Name.XObject, Subtype=Name.Form,
                                            BBox=Array([0, 0, 40, 48])))
        return Dictionary(XObject=Dictionary(F=form))

    pair(folder, "form-not-stream", middle_form, not_stream)

    # The array opened for the dash pattern never closes: it runs to the end of the content.
    pair(folder, "unterminated-array", "q [3 2 0 d 0 1 0 RG 52 48 40 48 re S Q\n",
         lambda pdf: Dictionary(), last=True)

    middle_image = "q 40 0 0 48 52 48 cm /Im Do Q\n"
    pair(folder, "damaged-flate-image", middle_image,
         lambda pdf: Dictionary(XObject=Dictionary(
             Im=green_image(pdf, b"\x78\x9c\xff\xfe\xfd this is no deflate data", "FlateDecode"))))

    pair(folder, "jbig2-file-header", middle_image,
         lambda pdf: Dictionary(XObject=Dictionary(
             Im=green_image(pdf, b"\x97JB2\r\n\x1a\n\x01\x00\x00\x00\x01" + b"\x00" * 24,
                            "JBIG2Decode"))))

    def bad_function(pdf):
        function = Stream(pdf, b"{ 0 1 add dup")  # a calculator program that never closes
        function.FunctionType = 4
        function.Domain = Array([0, 1])
        function.Range = Array([0, 1, 0, 1, 0, 1])
        shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB,
                             Coords=Array([52, 0, 92, 0]), Function=pdf.make_indirect(function))
        return Dictionary(Shading=Dictionary(Sh=pdf.make_indirect(shading)))

    pair(folder, "malformed-shading-function", "q 52 48 40 48 re W n /Sh sh Q\n", bad_function)

    # A good green image whose cross-reference offset is wrong: the repair finds it, so the
    # expected page (xref-repair-clean) shows it.
    for suffix in ("", "-clean"):
        pdf = pikepdf.new()
        image = green_image(pdf, zlib.compress(b"\x00\xa0\x00" * 16), "FlateDecode")
        page(pdf, GOOD_BEFORE + middle_image + GOOD_AFTER,
             Dictionary(XObject=Dictionary(Im=image)))
        save(pdf, folder, "xref-repair" + suffix)
    break_offset(os.path.join(folder, "xref-repair.pdf"))

    # What follows the red square cannot be decoded: the green square never shows.
    after = "q 0 1 0 rg 52 48 40 48 re f Q\n" + GOOD_AFTER
    damaged_content_pair(folder, "content-hex-bad-digit",
                         (GOOD_BEFORE.encode().hex() + " zz " + after.encode().hex() + ">")
                         .encode(), "ASCIIHexDecode")
    damaged_content_pair(folder, "content-lzw-bad-code",
                         lzw_literals((GOOD_BEFORE + after).encode(), len(GOOD_BEFORE)),
                         "LZWDecode")

    # A failure of the page as a whole: its only content stream cannot be decoded.
    pdf = pikepdf.new()
    p = page(pdf, "")
    p.obj.Contents.write(b"\x78\x9c\xff\xfe\xfd no deflate data", filter=Name.FlateDecode)
    save(pdf, folder, "page-undecodable-contents")

    # The form that draws itself is drawn once: the expected page paints its square directly.
    for suffix, middle in (("", "/G Do\n"), ("-clean", "q 0 1 0 rg 52 48 40 48 re f Q\n")):
        pdf = pikepdf.new()
        loop = Stream(pdf, b"q 0 1 0 rg 52 48 40 48 re f Q /G Do")
        loop.Type = Name.XObject
        loop.Subtype = Name.Form
        loop.BBox = Array([0, 0, SIZE, SIZE])
        loop = pdf.make_indirect(loop)
        loop.Resources = Dictionary(XObject=Dictionary(G=loop))
        page(pdf, GOOD_BEFORE + middle + GOOD_AFTER, Dictionary(XObject=Dictionary(G=loop)))
        save(pdf, folder, "form-loop" + suffix)


    # The text shows a good green glyph, one whose procedure cannot be read and the good one: the
    # text ends at the second, at every rendering, and the clean page shows the first alone.
    for suffix, shown in (("", "(bab)"), ("-clean", "(b)")):
        pdf = pikepdf.new()
        bad = Stream(pdf, b"\x78\x9c\xff\xfe\xfd this is no deflate data")
        bad.Filter = Name.FlateDecode
        good = Stream(pdf, b"600 0 d0 0 1 0 rg 0 0 600 700 re f")
        font = pdf.make_indirect(Dictionary(
            Type=Name.Font, Subtype=Name.Type3, FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
            FontBBox=Array([0, 0, 600, 700]),
            CharProcs=Dictionary(a=pdf.make_indirect(bad), b=pdf.make_indirect(good)),
            Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a, Name.b])),
            FirstChar=97, LastChar=98, Widths=Array([600, 600])))
        page(pdf, GOOD_BEFORE + "BT /T 20 Tf 55 48 Td " + shown + " Tj ET\n" + GOOD_AFTER,
             Dictionary(Font=Dictionary(T=font)))
        save(pdf, folder, "type3-damaged-glyph" + suffix)


def break_offset(path):
    """Moves the cross-reference entry of the image 7 bytes off its object."""
    data = bytearray(open(path, "rb").read())
    number = int(re.search(rb"(\d+) 0 obj\s*<<[^>]*/Subtype /Image", bytes(data)).group(1))
    start = data.rindex(b"\nxref") + 1
    match = re.compile(rb"xref\s+0 (\d+)\s+").match(bytes(data[start:]))
    entry = start + match.end() + 20 * number
    offset = int(data[entry:entry + 10])
    data[entry:entry + 10] = b"%010d" % (offset + 7)
    open(path, "wb").write(data)


if __name__ == "__main__":
    main(sys.argv[1])
