"""Prints what pikepdf reads of FILE's pages, one line each:

  page N image SPACE BPC mask=KIND samples=HEX [maskbits=HEX:IMAGEMASK:BPC]
  page N inline SPACE BPC samples=HEX
  page N shading SPACE

(resource names are left out: a written file may name its resources anew)
  page N OP fill=SPACE:VALUES stroke=SPACE:VALUES   (for every path painting operator)

SPACE is the colour space family (Indexed for palettes, Pattern(BASE) for uncoloured patterns),
KIND none, key:A-B, or stencil; values
are rounded to 3 places.
"""
import sys
import zlib

import pikepdf

PAINTS = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*"}


def family(space, resources):
    if isinstance(space, pikepdf.Name) and "/ColorSpace" in resources and \
            space in resources.ColorSpace:
        space = resources.ColorSpace[space]
    if isinstance(space, pikepdf.Array):
        if space[0] == "/Pattern" and len(space) > 1:
            return "Pattern(%s)" % family(space[1], resources)
        space = space[0]
    return str(space)[1:]


def main(path):
    pdf = pikepdf.open(path)
    for number, page in enumerate(pdf.pages):
        resources = page.obj.get("/Resources", pikepdf.Dictionary())
        for _, image in resources.get("/XObject", {}).items():
            mask = image.get("/Mask")
            line = "page %d image %s %d" % (number, family(image.ColorSpace, resources),
                                            int(image.BitsPerComponent))
            if mask is None:
                line += " mask=none"
            elif isinstance(mask, pikepdf.Array):
                line += " mask=key:%d-%d" % (int(mask[0]), int(mask[1]))
            else:
                line += " mask=stencil"
            line += " samples=" + image.read_bytes().hex()
            if mask is not None and not isinstance(mask, pikepdf.Array):
                line += " maskbits=%s:%s:%d" % (mask.read_bytes().hex(),
                                                bool(mask.get("/ImageMask")),
                                                int(mask.BitsPerComponent))
            print(line)
        for _, shading in resources.get("/Shading", {}).items():
            print("page %d shading %s" % (number, family(shading.ColorSpace, resources)))
        fill = stroke = "DeviceGray:0"
        fill_space = stroke_space = "DeviceGray"
        for operands, op in pikepdf.parse_content_stream(page):
            op = str(op)
            values = ",".join("%.3f" % float(v) for v in operands
                              if not isinstance(v, pikepdf.Name)) if op in (
                "sc", "scn", "SC", "SCN", "g", "G", "rg", "RG", "k", "K") else None
            if op == "cs":
                fill_space = family(operands[0], resources)
            elif op == "CS":
                stroke_space = family(operands[0], resources)
            elif op in ("sc", "scn"):
                fill = fill_space + ":" + values
            elif op in ("SC", "SCN"):
                stroke = stroke_space + ":" + values
            elif op in ("g", "rg", "k"):
                fill_space = {"g": "DeviceGray", "rg": "DeviceRGB", "k": "DeviceCMYK"}[op]
                fill = fill_space + ":" + values
            elif op in ("G", "RG", "K"):
                stroke_space = {"G": "DeviceGray", "RG": "DeviceRGB", "K": "DeviceCMYK"}[op]
                stroke = stroke_space + ":" + values
            elif op in PAINTS:
                print("page %d %s fill=%s stroke=%s" % (number, op, fill, stroke))
            elif op == "INLINE IMAGE":
                image = operands[0]
                space = family(image.obj.get("/ColorSpace", image.obj.get("/CS")), resources)
                bits = int(image.obj.get("/BitsPerComponent", image.obj.get("/BPC")))
                data = image._data._inline_image_raw_bytes()
                filters = image.obj.get("/Filter", image.obj.get("/F"))
                if filters is not None:
                    names = [str(f) for f in (filters if isinstance(filters, pikepdf.Array)
                                              else [filters])]
                    for name in names:
                        if name in ("/Fl", "/FlateDecode"):
                            data = zlib.decompressobj().decompress(data)
                        else:
                            raise ValueError("filter " + name)
                width = int(image.obj.get("/Width", image.obj.get("/W")))
                height = int(image.obj.get("/Height", image.obj.get("/H")))
                components = {"DeviceRGB": 3, "DeviceCMYK": 4}.get(space, 1)
                data = data[:(width * components * bits + 7) // 8 * height]
                print("page %d inline %s %d samples=%s" % (number, space, bits, data.hex()))


if __name__ == "__main__":
    main(sys.argv[1])
