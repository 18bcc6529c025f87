#!/usr/bin/python3
"""Writes the seed corpora of the OpenTypeStrip and ToUnicodeCheck fuzz targets.

OpenTypeStrip: a kind byte (0 Type 1, 1 TrueType, 2 Type 0 over CIDFontType0) followed by an
OpenType program, fontTools subsets of NimbusSans (CFF, fsType 0 and 0x0100), DejaVuSans
(TrueType outlines, fsType 0x0004) and Noto Sans CJK (CID-keyed CFF), plus a truncated one.
ToUnicodeCheck: a kind byte (0 simple, 1 Type 0) followed by a ToUnicode CMap: one with gaps
and U+FEFF, a two-byte one with ranges and an array, and a damaged one.
Run with /usr/bin/python3 (fontTools) from the repository root.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "visitors", "output"))
import font_fixture_programs as programs  # noqa: E402


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


cff = programs.cff_opentype_program()
write("OpenTypeStrip", "type1-cff.bin", b"\x00" + cff)
write("OpenTypeStrip", "type1-cff-nosubset.bin",
      b"\x00" + programs.cff_opentype_program(fs_type=0x0100))
write("OpenTypeStrip", "truetype-glyf.bin",
      b"\x01" + programs.truetype_program(((3, 1),), fs_type=0x0004))
write("OpenTypeStrip", "type0-cid.bin", b"\x02" + programs._save(
    programs._subset(programs.TTCollection(programs.NOTO_CJK).fonts[0], "日", keep_names=False)))
write("OpenTypeStrip", "type0-named.bin", b"\x02" + cff)
write("OpenTypeStrip", "truncated.bin", b"\x00" + cff[:len(cff) // 3])

write("ToUnicodeCheck", "gaps-feff.cmap",
      b"\x00" + programs.to_unicode_cmap({0x48: [0xFEFF], 0x65: [0x65], 0x00: [0x0000]}))
write("ToUnicodeCheck", "two-byte-ranges.cmap", b"\x01" + b"""/CIDInit /ProcSet findresource begin
12 dict begin begincmap /CMapName /Fuzz-UCS def /CMapType 2 def
1 begincodespacerange <0000> <FFFF> endcodespacerange
2 beginbfrange <0001> <0010> <0041> <0020> <0022> [<FFFE> <D83DDE00> <0041FEFF>] endbfrange
1 beginbfchar <3C2F> <0000> endbfchar
endcmap CMapName currentdict /CMap defineresource pop end end
""")
write("ToUnicodeCheck", "damaged.cmap", b"\x00" + b"""begincmap 1 begincodespacerange <00> <FF>
endcodespacerange 99999999 beginbfrange <00> <FF> [<0041> <00""")
