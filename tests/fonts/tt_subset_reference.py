#!/usr/bin/env python3
"""Fixture fonts and independent readings for the TrueType subset tests (fontTools).

make FOLDER: writes the fixture fonts.
dump FILE [INDEX]: opens an sfnt with every table checksum checked and prints what it holds.
"""
import struct
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, getSearchRange, newTable
from fontTools.ttLib.tables.DefaultTable import DefaultTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
from fontTools.ttLib.tables._n_a_m_e import NameRecord


def simple_bytes(size):
    """Glyph bytes that start like a simple glyph: numberOfContours 0 and a box."""
    head = struct.pack(">hhhhh", 0, 0, 0, 100, 100)
    return (head + bytes(range(1, 64)))[:size] if size >= 10 else (b"\x00\x00" + bytes(8))[:size]


def composite_bytes(components):
    """A composite glyph; components are (flags, glyph) with byte arguments."""
    data = struct.pack(">hhhhh", -1, 0, 0, 100, 100)
    for k, (flags, glyph) in enumerate(components):
        more = 0x0020 if k + 1 < len(components) else 0
        args = ">hh" if flags & 0x0001 else ">bb"
        data += struct.pack(">HH", flags | more | 0x0002, glyph) + struct.pack(args, 0, 0)
    return data


def base_font(count, cmaps=None, names=None):
    order = [".notdef"] + ["g%d" % k for k in range(1, count)]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.lineTo((0, 10))
    pen.lineTo((10, 0))
    pen.closePath()
    glyph = pen.glyph()
    fb.setupGlyf({n: glyph for n in order})
    fb.setupHorizontalMetrics({n: (500, 0) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupCharacterMap({})
    fb.setupOS2()
    fb.setupNameTable({"familyName": "Fixture", "styleName": "Regular"})
    fb.setupPost()
    font = fb.font
    if cmaps is not None:
        tables = []
        for platform, encoding, mapping in cmaps:
            sub = CmapSubtable.newSubtable(4 if platform != 1 else 6)
            sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
            sub.cmap = {code: order[g] for code, g in mapping.items()}
            tables.append(sub)
        font["cmap"].tables = tables
    if names is not None:
        records = []
        for platform, encoding, language, name_id, text in names:
            record = NameRecord()
            record.platformID, record.platEncID, record.langID, record.nameID = (
                platform, encoding, language, name_id)
            record.string = text.encode("utf-16-be" if platform == 3 else "latin-1")
            records.append(record)
        font["name"].names = records
    return font


def raw(font, tag, data):
    table = DefaultTable(tag)
    table.data = data
    font[tag] = table


def with_glyphs(font, glyphs, locations, short):
    """Replaces 'glyf' and 'loca' by raw bytes; locations are byte offsets."""
    font.recalcBBoxes = False
    font.recalcTimestamp = False
    font["head"].indexToLocFormat = 0 if short else 1
    font["maxp"].numGlyphs = len(locations) - 1
    raw(font, "glyf", glyphs)
    if short:
        raw(font, "loca", b"".join(struct.pack(">H", o // 2) for o in locations))
    else:
        raw(font, "loca", b"".join(struct.pack(">I", o) for o in locations))


def make(folder):
    sizes = [10, 12, 7]
    glyphs = b"".join(simple_bytes(s) for s in sizes)
    maps = [(1, 0, {0x61: 1}), (3, 1, {0x41: 2})]
    only_notice = [(3, 1, 0x409, 0, "Notice"), (3, 1, 0x409, 1, "Fixture")]
    for short in (False, True):
        font = base_font(3, maps, only_notice)
        with_glyphs(font, glyphs, [0, 10, 22, 29] if not short else [0, 10, 22, 30], short)
        font.save("%s/three_%s.ttf" % (folder, "short" if short else "long"))

    font = base_font(3, maps, only_notice)
    with_glyphs(font, glyphs, [0, 10, 22, 29], False)
    head = font["head"].compile(font) + b"\x00\x00"
    raw(font, "head", head)
    font.save(folder + "/head56.ttf")

    # 0-3 simple; 4 reaches beyond 'glyf'; 5 lies beyond it; 6 = 3 + 4; 7 = 3 + 1; 8 refers to
    # itself; 9 and 10 to each other; 11 to a glyph the font lacks; 12 is one byte; 13 empty.
    parts = [simple_bytes(12)] * 4
    pieces = {6: composite_bytes([(0, 3), (0, 4)]), 7: composite_bytes([(0x0001, 3), (0, 1)]),
              8: composite_bytes([(0, 8)]), 9: composite_bytes([(0, 10)]),
              10: composite_bytes([(0, 9)]), 11: composite_bytes([(0, 999)]), 12: b"\x00"}
    data = b"".join(parts)
    locations = [0, 12, 24, 36, 48, 999]
    for g in range(6, 14):
        locations.append(len(data))
        data += pieces.get(g, b"")
    locations.append(len(data))
    font = base_font(14, [(3, 1, {0x41 + g: g for g in range(1, 14)})])
    with_glyphs(font, data, locations, False)
    font.save(folder + "/composites.ttf")

    # A chain of nested composites: glyph k is made of glyph k + 1.
    count = 20001
    data = simple_bytes(12)
    locations = [0]
    for g in range(1, count - 1):
        locations.append(len(data))
        data += composite_bytes([(0, g + 1)])
    locations.append(len(data))
    data += simple_bytes(12)
    locations.append(len(data))
    font = base_font(count)
    with_glyphs(font, data, locations, False)
    font.save(folder + "/chain.ttf")

    # One format 13 group maps every 32-bit code to glyph 1.
    font = base_font(3)
    group = struct.pack(">III", 0, 0xFFFFFFFF, 1)
    raw(font, "cmap", struct.pack(">HHHHI", 0, 1, 3, 10, 12) +
        struct.pack(">HHIII", 13, 0, 28, 0, 1) + group)
    font.save(folder + "/every_code.ttf")

    font = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
    font["OS/2"].fsType = 0x0100
    font.save(folder + "/nosubset.ttf")


def dump(path, index):
    data = open(path, "rb").read()
    font = TTFont(path, checkChecksums=2, fontNumber=index, lazy=False)
    reader = font.reader
    for tag in reader.keys():
        reader[tag]  # raises on a checksum mismatch
    entries = sorted(reader.tables.values(), key=lambda e: e.offset)
    print("tags", " ".join(t.replace(" ", "_") for t in reader.tables.keys()))
    print("aligned", int(all(e.offset % 4 == 0 for e in entries)))
    words = data + b"\x00" * (-len(data) % 4)
    print("filesum 0x%08X" % (sum(struct.unpack(">%dI" % (len(words) // 4), words)) & 0xFFFFFFFF))
    fields = struct.unpack(">4H", data[4:12])
    print("header", *fields)
    print("searchfields", *getSearchRange(fields[0], 16))
    if "maxp" in reader:
        print("glyphs", len(font.getGlyphOrder()), font["maxp"].numGlyphs)
    if "loca" in reader and "glyf" in reader:
        short = font["head"].indexToLocFormat == 0
        loca = reader["loca"]
        fmt = ">%d%s" % (len(loca) // (2 if short else 4), "H" if short else "I")
        print("loca", " ".join(str(v) for v in struct.unpack(fmt, loca)))
        print("glyflen", len(reader["glyf"]))
    if "name" in reader:
        name = reader["name"]
        fmt, count, storage = struct.unpack(">HHH", name[:6])
        print("nameheader", fmt, count, storage)
        for k in range(count):
            p, e, l, n, length, offset = struct.unpack(">6H", name[6 + 12 * k:18 + 12 * k])
            text = name[storage + offset:storage + offset + length]
            print("name %d %d 0x%X %d %s" % (p, e, l, n, text.hex() or "-"))
    if "cmap" in reader:
        cmap = reader["cmap"]
        count = struct.unpack(">H", cmap[2:4])[0]
        for k in range(count):
            p, e, offset = struct.unpack(">HHI", cmap[4 + 8 * k:12 + 8 * k])
            fmt = struct.unpack(">H", cmap[offset:offset + 2])[0]
            print("cmap %d %d %d %d" % (p, e, offset, fmt))
        for table in font["cmap"].tables if "maxp" in reader else []:
            print("map %d %d %s" % (table.platformID, table.platEncID, " ".join(
                "%X:%d" % (c, font.getGlyphID(g)) for c, g in sorted(table.cmap.items()))))


def read_subtable(path):
    """Reads one cmap subtable (its bytes in a file) as fontTools does inside a 'cmap' table."""
    sub = open(path, "rb").read()
    data = struct.pack(">HHHHI", 0, 1, 3, 10, 12) + sub
    font = TTFont()
    font.setGlyphOrder(["g%d" % k for k in range(70000)])
    cmap = newTable("cmap")
    cmap.decompile(data, font)
    table = cmap.tables[0]
    print("format", table.format, "language", table.language)
    print("map", " ".join("%X:%s" % (c, g[1:]) for c, g in sorted(table.cmap.items())))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "subtable":
        read_subtable(sys.argv[2])
    else:
        dump(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else -1)
