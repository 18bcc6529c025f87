"""Follows a path of keys and indices through qpdf's JSON of a file and prints the value found.

Usage: qpdf --json --json-key=qpdf FILE | python3 qpdf_json_path.py /Root /Outlines /First ...

The walk starts at the trailer; every reference met on the way is resolved through qpdf's
object table, so the tests read what qpdf itself finds in the saved file. An element that is a
number is taken as an array index. The value at the end is printed as JSON with its own
references left as qpdf writes them ("12 0 R"); a missing key prints null.
"""
import json
import sys


def main():
    objects = json.load(sys.stdin)["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R"):
            value = objects.get("obj:" + value, {}).get("value")
        return value

    value = objects["trailer"]["value"]
    for step in sys.argv[1:]:
        value = resolve(value)
        if isinstance(value, list):
            index = int(step)
            value = value[index] if 0 <= index < len(value) else None
        elif isinstance(value, dict):
            value = value.get(step)
        else:
            value = None
    print(json.dumps(resolve(value), sort_keys=True))


if __name__ == "__main__":
    main()
