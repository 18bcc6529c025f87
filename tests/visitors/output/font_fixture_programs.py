"""Font programs and one-page documents for the font-rule fixtures, made with fontTools from the
fonts the install script brings (fonts-dejavu-core, fonts-urw-base35, fonts-noto-cjk) and written
by pikepdf. Imported by the fixture scripts of the output and conformance visitors."""
import io
import logging

import pikepdf
from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
from pikepdf import Name

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NIMBUS = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
TEXT = "Hello"

logging.getLogger("fontTools").setLevel(logging.ERROR)


def _subset(font, text, keep_names=True, retain_gids=False):
    options = subset.Options()
    options.retain_gids = retain_gids
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = keep_names
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    return font


def _save(font):
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def truetype_program(cmaps=((3, 1),), fs_type=None, text=TEXT):
    """A DejaVuSans subset whose cmap holds the given (platform, encoding) subtables: (3, 1) maps
    Unicode, (3, 0) maps 0xF000 + the byte, (1, 0) the byte itself."""
    font = _subset(TTFont(DEJAVU), text)
    unicode_map = font.getBestCmap()
    tables = []
    for platform, encoding in cmaps:
        table = CmapSubtable.newSubtable(0 if platform == 1 else 4)
        table.platformID, table.platEncID, table.language = platform, encoding, 0
        if (platform, encoding) == (3, 1):
            table.cmap = dict(unicode_map)
        elif (platform, encoding) == (3, 0):
            table.cmap = {0xF000 + code: glyph for code, glyph in unicode_map.items()}
        else:
            table.cmap = {code: glyph for code, glyph in unicode_map.items() if code < 256}
        tables.append(table)
    font["cmap"].tables = tables
    if fs_type is not None:
        font["OS/2"].fsType = fs_type
    return _save(font)


def cff_opentype_program(fs_type=0, text=TEXT):
    """A NimbusSans subset: OpenType with a name-keyed CFF table."""
    font = _subset(TTFont(NIMBUS), text)
    font["OS/2"].fsType = fs_type
    return _save(font)


def cid_opentype_program(fs_type=0, text="日本"):
    """A Noto Sans CJK subset: OpenType with a CID-keyed CFF table (Adobe-Identity-0). The glyph
    ids are kept, so that each glyph's CID is its index, as a bare CFF program reads them."""
    font = _subset(TTCollection(NOTO_CJK).fonts[0], text, keep_names=False, retain_gids=True)
    font["OS/2"].fsType = fs_type
    return _save(font)


def cid_glyphs(program, text):
    """The glyph ids (CIDs, the CFF being Identity) of the text in the program."""
    font = TTFont(io.BytesIO(program))
    best = font.getBestCmap()
    return [font.getGlyphID(best[ord(c)]) for c in text]


def widths_of(program, codes):
    """The advances of the one-byte codes as any cmap subtable of the program maps them."""
    font = TTFont(io.BytesIO(program))
    glyphs = {}
    for table in font["cmap"].tables:
        for code, glyph in table.cmap.items():
            glyphs.setdefault(code & 0xFF if code >= 0xF000 else code, glyph)
    scale = 1000.0 / font["head"].unitsPerEm
    hmtx = font["hmtx"]
    return [round(hmtx[glyphs[c]][0] * scale) if c in glyphs else 0 for c in codes]


def new_page(pdf, content, fonts, xobjects=None):
    pdf.add_blank_page(page_size=(300, 100))
    page = pdf.pages[-1]
    resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(fonts))
    if xobjects:
        resources.XObject = pikepdf.Dictionary(xobjects)
    page.obj.Resources = resources
    page.obj.Contents = pdf.make_stream(content)
    return page


def show_text(font_key, codes, x=10, y=40, size=24):
    return b"BT /%s %d Tf %d %d Td <%s> Tj ET\n" % (font_key.encode(), size, x, y, codes.hex().encode())


def descriptor(pdf, name, flags, **files):
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/" + name), Flags=flags,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80, **files))


def truetype_font(pdf, program=None, flags=32, encoding=None, name="DejaVuSans",
                  opentype=False, to_unicode=None):
    """A simple TrueType font over the program (None: not embedded) for the codes of TEXT."""
    files = {}
    if program is not None:
        stream = pdf.make_stream(program)
        if opentype:
            stream.Subtype = Name.OpenType
            files["FontFile3"] = stream
        else:
            stream.Length1 = len(program)
            files["FontFile2"] = stream
    codes = list(range(32, 128))
    widths = widths_of(program, codes) if program else [600] * len(codes)
    font = pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/" + name), FirstChar=32,
        LastChar=127, Widths=widths, FontDescriptor=descriptor(pdf, name, flags, **files))
    if encoding is not None:
        font.Encoding = encoding
    if to_unicode is not None:
        font.ToUnicode = pdf.make_stream(to_unicode)
    return pdf.make_indirect(font)


def type1_font(pdf, program=None, encoding=None, name="NimbusSans-Regular", to_unicode=None):
    """A Type 1 font; with a program, embedded as OpenType (/FontFile3 /OpenType)."""
    files = {}
    if program is not None:
        files["FontFile3"] = pdf.make_stream(program, Subtype=Name.OpenType)
    font = pikepdf.Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/" + name))
    if program is not None:
        font.FirstChar = 32
        font.LastChar = 127
        font.Widths = [556] * 96
        font.FontDescriptor = descriptor(pdf, name, 32, **files)
    if encoding is not None:
        font.Encoding = encoding
    if to_unicode is not None:
        font.ToUnicode = pdf.make_stream(to_unicode)
    return pdf.make_indirect(font)


def type3_font(pdf, encoding):
    """A Type 3 font whose glyphs are boxes, named as the encoding's /Differences say."""
    procs = pikepdf.Dictionary()
    for item in encoding.Differences:
        if isinstance(item, Name):
            procs[str(item)] = pdf.make_stream(b"500 0 0 0 400 700 d1 0 0 400 700 re f")
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 500, 700],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=procs, Encoding=encoding,
        FirstChar=32, LastChar=127, Widths=[500] * 96, Resources=pikepdf.Dictionary()))


def type0_font(pdf, program, cff, name, to_unicode=None):
    """A Type 0 font with Identity-H over a CIDFontType0 (cff) or CIDFontType2 descendant whose
    program is embedded as OpenType (cff) or as /FontFile2."""
    if cff:
        files = {"FontFile3": pdf.make_stream(program, Subtype=Name.OpenType)}
    else:
        stream = pdf.make_stream(program)
        stream.Length1 = len(program)
        files = {"FontFile2": stream}
    descendant = pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType0 if cff else Name.CIDFontType2,
        BaseFont=Name("/" + name), DW=1000,
        CIDSystemInfo=pikepdf.Dictionary(Registry=b"Adobe", Ordering=b"Identity", Supplement=0),
        FontDescriptor=descriptor(pdf, name, 4, **files))
    if not cff:
        descendant.CIDToGIDMap = Name.Identity
    font = pikepdf.Dictionary(Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/" + name),
                              Encoding=Name("/Identity-H"),
                              DescendantFonts=[pdf.make_indirect(descendant)])
    if to_unicode is not None:
        font.ToUnicode = pdf.make_stream(to_unicode)
    return pdf.make_indirect(font)


def to_unicode_cmap(mapping):
    """A ToUnicode CMap of one-byte codes; mapping from code to a list of UTF-16 units."""
    lines = [b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap",
             b"/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def",
             b"/CMapName /Adobe-Identity-UCS def /CMapType 2 def",
             b"1 begincodespacerange <00> <FF> endcodespacerange",
             b"%d beginbfchar" % len(mapping)]
    for code, units in sorted(mapping.items()):
        lines.append(b"<%02X> <%s>" % (code, b"".join(b"%04X" % u for u in units)))
    lines += [b"endbfchar", b"endcmap CMapName currentdict /CMap defineresource pop end end"]
    return b"\n".join(lines) + b"\n"
