#!/usr/bin/python3
"""The inked box of a text drawn by FreeType (freetype-py) at a pixel size.

  preview_inked_box.py FONT PX PY TEXT

Maps each UTF-16 unit of the text to its glyph (0 when the font has none), draws the glyphs from
a pen at (0, 0) on the baseline, advancing by each glyph's advance, and prints "x0 y0 x1 y1" of
the pixels with coverage (x right, y down from the baseline, x1 and y1 exclusive), or "none".
"""
import sys

import freetype


def main():
    path, px, py, text = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    face = freetype.Face(path)
    face.set_pixel_sizes(px, py)
    units = text.encode("utf-16-le")
    pen = 0
    box = None
    for i in range(0, len(units), 2):
        unit = units[i] | (units[i + 1] << 8)
        glyph = face.get_char_index(unit)
        face.set_transform(freetype.Matrix(0x10000, 0, 0, 0x10000),
                           freetype.Vector(pen % 64, 0))
        face.load_glyph(glyph, freetype.FT_LOAD_DEFAULT)
        slot = face.glyph
        slot.render(freetype.FT_RENDER_MODE_NORMAL)
        bitmap = slot.bitmap
        left = pen // 64 + slot.bitmap_left
        top = -slot.bitmap_top
        pixels, pitch = bitmap.buffer, bitmap.pitch
        for row in range(bitmap.rows):
            for column in range(bitmap.width):
                if pixels[row * pitch + column]:
                    x, y = left + column, top + row
                    if box is None:
                        box = [x, y, x + 1, y + 1]
                    else:
                        box = [min(box[0], x), min(box[1], y), max(box[2], x + 1),
                               max(box[3], y + 1)]
        pen += slot.advance.x
    print("none" if box is None else "%d %d %d %d" % tuple(box))


if __name__ == "__main__":
    main()
