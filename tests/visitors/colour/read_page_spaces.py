"""Prints the colour space of every paint of a PDF's first page, one line each in content order:
"fill <space>" or "stroke <space>", the space as the content's operators and the page's
resources give it; ICCBased spaces carry the md5 of their profile, Lab spaces their WhitePoint
and BlackPoint rounded to 4 decimals.
A second mode, "wtpt <profile>", prints the profile's 'wtpt' and 'bkpt' XYZ values the same way.
"""
import hashlib
import struct
import sys

import pikepdf


def rounded(values):
    return " ".join("%.4f" % float(v) for v in values)


def describe(space):
    if isinstance(space, pikepdf.Name):
        return str(space)[1:]
    kind = str(space[0])[1:]
    if kind == "ICCBased":
        return "ICCBased " + hashlib.md5(space[1].read_bytes()).hexdigest()
    if kind == "Lab":
        params = space[1]
        black = params.get("/BlackPoint", [0, 0, 0])
        return "Lab " + rounded(params.WhitePoint) + " / " + rounded(black)
    return kind


def xyz_tag(data, signature):
    count = struct.unpack(">I", data[128:132])[0]
    for i in range(count):
        sig, offset, _ = struct.unpack(">4sII", data[132 + 12 * i:144 + 12 * i])
        if sig == signature:
            return [v / 65536.0 for v in struct.unpack(">iii", data[offset + 8:offset + 20])]
    return [0, 0, 0]


def main():
    if sys.argv[1] == "wtpt":
        data = open(sys.argv[2], "rb").read()
        print("Lab " + rounded(xyz_tag(data, b"wtpt")) + " / " + rounded(xyz_tag(data, b"bkpt")))
        return
    pdf = pikepdf.open(sys.argv[1])
    page = pdf.pages[0]
    spaces = page.obj.Resources.get("/ColorSpace", {})
    device = {"rg": "DeviceRGB", "k": "DeviceCMYK", "g": "DeviceGray"}
    fill = stroke = "DeviceGray"
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        if op in ("cs", "CS"):
            name = operands[0]
            space = describe(spaces[name]) if name in spaces else describe(name)
            if op == "cs":
                fill = space
            else:
                stroke = space
        elif op in device:
            fill = device[op]
        elif op.lower() in device:
            stroke = device[op.lower()]
        elif op in ("f", "F", "f*", "B", "B*", "b", "b*"):
            print("fill", fill)
        if op in ("S", "s", "B", "B*", "b", "b*"):
            print("stroke", stroke)


if __name__ == "__main__":
    main()
