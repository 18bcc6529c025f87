#!/usr/bin/env python3
"""Counts the filled objects of a PDF's pages per fill colour-space family, as pikepdf's
content parser reads them: the device operators and the families of the colour spaces that
"cs" names in the page resources.

Usage: colour_space_probe.py FILE  (prints a JSON object of counts)
"""
import json
import sys

import pikepdf

counts = {"DeviceRGB": 0, "DeviceCMYK": 0, "DeviceGray": 0, "Lab": 0, "CalRGB": 0, "CalGray": 0,
          "ICCBased": 0, "Other": 0}
with pikepdf.open(sys.argv[1]) as pdf:
    for page in pdf.pages:
        spaces = page.obj.get("/Resources", {}).get("/ColorSpace", {})
        stack = []
        fill = "DeviceGray"
        for operands, operator in pikepdf.parse_content_stream(page):
            op = str(operator)
            if op == "q":
                stack.append(fill)
            elif op == "Q":
                fill = stack.pop()
            elif op == "rg":
                fill = "DeviceRGB"
            elif op == "k":
                fill = "DeviceCMYK"
            elif op == "g":
                fill = "DeviceGray"
            elif op == "cs":
                name = str(operands[0])
                space = spaces.get(name, operands[0])
                family = str(space[0] if isinstance(space, pikepdf.Array) else space)
                fill = family.lstrip("/")
            elif op in ("f", "F", "f*", "B", "B*", "b", "b*"):
                counts[fill if fill in counts else "Other"] += 1
print(json.dumps(counts))
