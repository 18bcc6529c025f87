"""Prints, for the file given, one line per page as qpdf's JSON shows it: 1 when the page has a
transparency group with a blending colour space (/Group with /CS), else 0. Nothing when qpdf
cannot read the file."""
import json
import subprocess
import sys


def main(path):
    result = subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf", path],
                            capture_output=True, timeout=60)
    if result.returncode not in (0, 3):
        return
    data = json.loads(result.stdout)
    objects = data["qpdf"][1]

    def resolve(value):
        seen = 0
        while isinstance(value, str) and value.endswith(" R") and seen < 32:
            value = objects.get("obj:" + value, {}).get("value")
            seen += 1
        return value

    for page in data["pages"]:
        dictionary = resolve(page["object"])
        group = resolve(dictionary.get("/Group")) if isinstance(dictionary, dict) else None
        has_space = isinstance(group, dict) and group.get("/CS") is not None
        print(1 if has_space else 0)


if __name__ == "__main__":
    main(sys.argv[1])
