#!/usr/bin/env python3
"""Counts the filled objects of a PDF's pages per fill colour-space family, as pikepdf's
content parser reads them: the device operators and the families of the colour spaces that
"cs" names in the page resources. With "fills" after the file, lists each filled object
instead, one line each: its family and the components of its fill colour.

Usage: colour_space_probe.py FILE [fills]  (prints a JSON object of counts, or the lines)
"""
import decimal
import json
import sys

import pikepdf

counts = {"DeviceRGB": 0, "DeviceCMYK": 0, "DeviceGray": 0, "Lab": 0, "CalRGB": 0, "CalGray": 0,
          "ICCBased": 0, "Other": 0}
fills = []
with pikepdf.open(sys.argv[1]) as pdf:
    for page in pdf.pages:
        spaces = page.obj.get("/Resources", {}).get("/ColorSpace", {})
        stack = []
        fill = ("DeviceGray", [0.0])
        for operands, operator in pikepdf.parse_content_stream(page):
            op = str(operator)
            values = [float(v) for v in operands
                      if isinstance(v, (int, float, decimal.Decimal))]
            if op == "q":
                stack.append(fill)
            elif op == "Q":
                fill = stack.pop()
            elif op == "rg":
                fill = ("DeviceRGB", values)
            elif op == "k":
                fill = ("DeviceCMYK", values)
            elif op == "g":
                fill = ("DeviceGray", values)
            elif op == "cs":
                name = str(operands[0])
                space = spaces.get(name, operands[0])
                family = str(space[0] if isinstance(space, pikepdf.Array) else space)
                fill = (family.lstrip("/"), [])
            elif op in ("sc", "scn"):
                fill = (fill[0], values)
            elif op in ("f", "F", "f*", "B", "B*", "b", "b*"):
                counts[fill[0] if fill[0] in counts else "Other"] += 1
                fills.append(fill)
if len(sys.argv) > 2 and sys.argv[2] == "fills":
    for family, values in fills:
        print(" ".join([family] + ["%.6f" % v for v in values]))
else:
    print(json.dumps(counts))
