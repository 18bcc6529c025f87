"""Prints the special colour spaces a PDF's first page paints with, one line each, in painting
order (fill spaces of the content, then the colour spaces of the images it paints):
"<family> <colorants, comma-separated> alt=<alternate family> type=<FunctionType>
size=<Size, comma-separated or -> bps=<BitsPerSample or -> keys=<attribute keys or ->
colorants=<Colorants entries as name:alternate family, or ->", an Indexed space as "Indexed "
followed by its base's line, then "samples <colorants, comma-separated> <sample bytes>" for a
sampled tint transform, and "object <colorants> <object number>" for indirect spaces.
"""
import sys

import pikepdf


def family(space):
    if isinstance(space, pikepdf.Name):
        return str(space)[1:]
    return str(space[0])[1:]


def describe(space):
    if isinstance(space, pikepdf.Name):
        return family(space), []
    kind = family(space)
    if kind == "Indexed":
        line, extra = describe(space[1])
        return "Indexed " + line, extra
    if kind not in ("Separation", "DeviceN"):
        return kind, []
    names = [str(space[1])[1:]] if kind == "Separation" else [str(n)[1:] for n in space[1]]
    tint = space[3]
    size = ",".join(str(int(s)) for s in tint.get("/Size", [])) or "-"
    bps = str(int(tint.BitsPerSample)) if "/BitsPerSample" in tint else "-"
    keys, colorants = "-", "-"
    if kind == "DeviceN" and len(space) > 4:
        attributes = space[4]
        keys = ",".join(sorted(str(k)[1:] for k in attributes.keys())) or "-"
        if "/Colorants" in attributes:
            colorants = ",".join("%s:%s" % (str(k)[1:], family(v[2]))
                                 for k, v in sorted(attributes.Colorants.items())) or "-"
    line = "%s %s alt=%s type=%d size=%s bps=%s keys=%s colorants=%s" % (
        kind, ",".join(names), family(space[2]), int(tint.FunctionType), size, bps, keys,
        colorants)
    extra = []
    if int(tint.FunctionType) == 0:
        extra.append("samples %s %s" % (",".join(names),
                                         " ".join(str(b) for b in tint.read_bytes())))
    if space.is_indirect:
        extra.append("object %s %d" % (",".join(names), space.objgen[0]))
    return line, extra


def main(path):
    pdf = pikepdf.open(path)
    page = pdf.pages[0]
    spaces = page.obj.Resources.get("/ColorSpace", {})
    xobjects = page.obj.Resources.get("/XObject", {})
    for operands, operator in pikepdf.parse_content_stream(page):
        name = str(operator)
        space = None
        if name == "cs" and str(operands[0]) in spaces:
            space = spaces[str(operands[0])]
        elif name == "Do":
            space = xobjects[str(operands[0])].get("/ColorSpace")
        if space is None:
            continue
        line, extra = describe(space)
        print(line)
        for more in extra:
            print(more)


if __name__ == "__main__":
    main(sys.argv[1])
