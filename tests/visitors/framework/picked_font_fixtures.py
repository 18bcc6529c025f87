#!/usr/bin/python3
"""Fixtures for the picked-font tests, made with outside tools.

  facts FONT...      one line per font file: path|outlines|fsType, outlines "CFF" or "glyf"
                     (fontTools; face 0 of a collection), "T1" for a Type 1 program
  restrict IN OUT    a copy of IN whose OS/2 fsType is 0x0002 (no embedding)
  pdf OUT            a page of text in DejaVu Sans, Nimbus Roman and Noto Sans CJK (cairo)
"""
import sys


def facts(paths):
    from fontTools.ttLib import TTFont
    for path in paths:
        if path.endswith(".t1") or path.endswith(".pfb"):
            print("%s|T1|-1" % path)
            continue
        font = TTFont(path, fontNumber=0)
        outlines = "CFF" if "CFF " in font else "glyf"
        fs_type = font["OS/2"].fsType if "OS/2" in font else -1
        print("%s|%s|%d" % (path, outlines, fs_type))


def restrict(source, out):
    from fontTools.ttLib import TTFont
    font = TTFont(source)
    font["OS/2"].fsType = 0x0002
    font.save(out)


def pdf(out):
    import cairo
    surface = cairo.PDFSurface(out, 400, 200)
    context = cairo.Context(surface)
    y = 40
    for family, text in (("DejaVu Sans", "Hello"), ("DejaVu Sans", "\u03a9\u03b1\u03b2"),
                         ("Nimbus Roman", "Hello"),
                         ("Noto Sans CJK JP", "\u65e5\u672c")):
        context.select_font_face(family)
        context.set_font_size(20)
        context.move_to(20, y)
        context.show_text(text)
        y += 40
    surface.finish()


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "facts":
        facts(sys.argv[2:])
    elif command == "restrict":
        restrict(sys.argv[2], sys.argv[3])
    elif command == "pdf":
        pdf(sys.argv[2])
    else:
        sys.exit("unknown command " + command)
