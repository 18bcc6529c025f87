#!/usr/bin/env python3
"""Prints, for each PDF file given, what qpdf's JSON output shows of its output intents: one
line per file, the file's path, then a tab and one field for the catalog and one per page
(the page's own OutputIntents), separated by spaces. A field is three letters: "I" when the
entry is an array with at least one element, "E" when it is an empty array, "V" when it is any
other value but the null object, else "-"; "M" when a dictionary of the array has MixingHints,
else "-"; "S" likewise for SpectralData. A file qpdf cannot read prints
"error".

Usage: output_intent_keys.py FILE...
"""
import json
import subprocess
import sys


def resolve(objects, value, depth=0):
    # A reference is the string "N G R"; qpdf lists each object under "obj:N G R".
    while isinstance(value, str) and value.endswith(" R") and depth < 32:
        entry = objects.get("obj:" + value)
        if entry is None:
            return None
        value = entry.get("value")
        depth += 1
    return value


def field(objects, value):
    array = resolve(objects, value)
    if isinstance(array, list) and not array:
        return "E--"
    if not isinstance(array, list):
        return "---" if array is None else "V--"
    hints = spectral = False
    for element in array:
        intent = resolve(objects, element)
        if isinstance(intent, dict):
            hints = hints or "/MixingHints" in intent
            spectral = spectral or "/SpectralData" in intent
    return "I" + ("M" if hints else "-") + ("S" if spectral else "-")


def describe(path):
    run = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages", path],
                         capture_output=True, timeout=120)
    if run.returncode not in (0, 3):
        return "error"
    data = json.loads(run.stdout)
    objects = data["qpdf"][1]
    root = resolve(objects, objects["trailer"]["value"].get("/Root"))
    fields = [field(objects, root.get("/OutputIntents") if isinstance(root, dict) else None)]
    for page in data["pages"]:
        page_dict = resolve(objects, page["object"])
        fields.append(field(objects, page_dict.get("/OutputIntents")
                            if isinstance(page_dict, dict) else None))
    return " ".join(fields)


def main():
    for path in sys.argv[1:]:
        try:
            line = describe(path)
        except (ValueError, KeyError, subprocess.TimeoutExpired):
            line = "error"
        print(f"{path}\t{line}")


if __name__ == "__main__":
    main()
