#!/usr/bin/python3
"""Reference images for the glyph-run renderer, composed from FreeType's own bitmaps.

  render_reference.py glyphs FONT FACE TEXT
      prints the glyph index of each character of TEXT (fontTools' best cmap), comma-separated.
  render_reference.py run FONT FACE PXW PXH BUFFERBYTES BYTESPERROW PENX PENY FILL GLYPHS
      draws the glyphs (comma-separated indexes) into a buffer of BUFFERBYTES bytes whose every
      4-byte pixel starts as the little-endian 32-bit FILL, and prints the buffer in hex.

The pen starts at the given pixel position (y measured down from the top row) converted to
26.6 units through the size's scales; each glyph is loaded and rendered at the pen by FreeType
(FT_Set_Transform, FT_LOAD_RENDER), every pixel is placed and clipped on its own, a non-zero
coverage value (one-bit bitmaps: 255) replaces the first byte of its pixel, and the pen moves
by the glyph's advance. A glyph FreeType refuses is skipped without moving the pen.
"""

import math
import struct
import sys

import freetype
from fontTools.ttLib import TTFont


def glyphs(path, face, text):
    font = TTFont(path, fontNumber=int(face)) if path.lower().endswith('.ttc') else TTFont(path)
    cmap = font.getBestCmap()
    order = font.getGlyphOrder()
    ids = [order.index(cmap[ord(ch)]) if ord(ch) in cmap else 0 for ch in text]
    print(','.join(str(i) for i in ids))


def coverage(bitmap, row, column):
    pitch = bitmap.pitch
    assert pitch > 0, 'upward bitmaps are not expected here'
    data = bitmap.buffer
    if bitmap.pixel_mode == freetype.FT_PIXEL_MODES['FT_PIXEL_MODE_MONO']:
        byte = data[row * pitch + column // 8]
        return 255 if byte & (0x80 >> (column % 8)) else 0
    assert bitmap.pixel_mode == freetype.FT_PIXEL_MODES['FT_PIXEL_MODE_GRAY']
    return data[row * pitch + column]


def run(path, face_index, pxw, pxh, buffer_bytes, bytes_per_row, pen_x, pen_y, fill, ids):
    face = freetype.Face(path, face_index)
    face.set_pixel_sizes(pxw, pxh)
    rows = buffer_bytes // bytes_per_row
    pixels_per_row = bytes_per_row // 4
    buf = bytearray(struct.pack('<I', fill) * (buffer_bytes // 4))
    buf += bytes(buffer_bytes - len(buf))
    em = face.units_per_EM
    x = math.floor(face.size.x_scale / 65536 * (pen_x / pxw * em) + 0.5)
    y = math.floor((rows - pen_y) / pxh * em * face.size.y_scale / 65536 + 0.5)
    identity = freetype.FT_Matrix(0x10000, 0, 0, 0x10000)
    for glyph in ids:
        face.set_transform(identity, freetype.FT_Vector(x, y))
        try:
            face.load_glyph(glyph, freetype.FT_LOAD_RENDER)
        except freetype.FT_Exception:
            continue
        slot = face.glyph
        if slot.format != freetype.FT_GLYPH_FORMAT_BITMAP:
            continue
        bitmap = slot.bitmap
        for r in range(bitmap.rows):
            target_row = rows - slot.bitmap_top + r
            if target_row < 0 or target_row >= rows:
                continue
            for c in range(bitmap.width):
                target_column = slot.bitmap_left + c
                if target_column < 0 or target_column >= pixels_per_row:
                    continue
                value = coverage(bitmap, r, c)
                if value:
                    buf[target_row * bytes_per_row + target_column * 4] = value
        x += slot.advance.x
        y += slot.advance.y
    print(buf.hex())


def main():
    if sys.argv[1] == 'glyphs':
        glyphs(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == 'run':
        a = sys.argv[2:]
        ids = [int(g) for g in a[9].split(',') if g]
        run(a[0], int(a[1]), int(a[2]), int(a[3]), int(a[4]), int(a[5]), float(a[6]),
            float(a[7]), int(a[8], 0), ids)


if __name__ == '__main__':
    main()
