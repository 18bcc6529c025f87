"""Prints "found" when a PDF string anywhere in the file (object streams and compressed
streams' dictionaries included) contains the text, else "absent". Uses pikepdf, a PDF library
other than ours."""
import sys

import pikepdf


def holds(obj, text, depth=0):
    if depth > 64:
        return False
    if isinstance(obj, pikepdf.String):
        return text in str(obj)
    if isinstance(obj, pikepdf.Array):
        return any(holds(item, text, depth + 1) for item in obj)
    if isinstance(obj, (pikepdf.Dictionary, pikepdf.Stream)):
        return any(holds(value, text, depth + 1) for _, value in obj.items())
    return False


def main(path, text):
    with pikepdf.open(path) as pdf:
        found = any(holds(obj, text) for obj in pdf.objects)
    print("found" if found else "absent")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
