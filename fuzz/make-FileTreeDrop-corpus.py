#!/usr/bin/env python3
"""Seeds of the file-tree drop target: the drop reader's seeds with their first byte replaced by
action and row choices (copy, move, link; dropped on the root's first folder or on the root)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "corpus", "ReadDroppedFiles")
TARGET = os.path.join(HERE, "corpus", "FileTreeDrop")
CHOICES = [0x00, 0x01, 0x02, 0x42]

os.makedirs(TARGET, exist_ok=True)
for name in sorted(os.listdir(SOURCE)):
    with open(os.path.join(SOURCE, name), "rb") as f:
        payload = f.read()[1:]
    for choice in CHOICES:
        with open(os.path.join(TARGET, "%s-%02x" % (name, choice)), "wb") as f:
            f.write(bytes([choice]) + payload)
