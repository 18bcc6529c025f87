#!/usr/bin/env python3
"""Pictures that stand for different things must not look alike: each pair of the table below
differs in its decoded pixels.

The table names the pictures a new user mistook for one another: the neutral action picture of
the library's rows, the sign-off severity, the fix mark, the edit button, the variable-set file
and the database root ("Local")."""
import itertools
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent.parent
ARTWORK = ROOT / "Resources" / "Artwork"

DISTINCT = (
    "ActionCategory_NoneSmall.png",
    "ProfileEditor_SignOff.png",
    "ProfileEditor_Fix.png",
    "General_Edit.png",
    "VarSet_File.png",
    "LumPdfUI_ProfileCategoryRoot.png",
)
# The root must not pass for the copy command, nor the neutral row for "select none".
UNLIKE = (
    ("LumPdfUI_ProfileCategoryRoot.png", "Variable_Copy.png"),
    ("ActionCategory_NoneSmall.png", "Actions_SelectsSmall.png"),
)


def pixels(name):
    with Image.open(ARTWORK / name) as picture:
        return picture.size, picture.convert("RGBA").tobytes()


def main():
    failures = []
    pairs = list(itertools.combinations(DISTINCT, 2)) + list(UNLIKE)
    for a, b in pairs:
        if pixels(a) == pixels(b):
            failures.append("%s and %s are the same picture" % (a, b))
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
