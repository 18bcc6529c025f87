"""Prints, from qpdf --json of a PDF, every /Separation and /DeviceN colour-space array the file
holds, one line each:
   space <page or -> Separation <name>
   space <page or -> DeviceN <names...> | <sorted attribute keys...> | <Subtype or -> | <Process ColorSpace or ->
with the page (from 0) whose resources name the space, one line per page naming it, "-" for
arrays no page names directly.
"""
import json
import subprocess
import sys


def main():
    data = json.loads(subprocess.check_output(["qpdf", "--json", "--json-key=qpdf",
                                               "--json-key=pages", sys.argv[1]]))
    objects = {}
    for key, value in data["qpdf"][1].items():
        if key.startswith("obj:"):
            objects[key[4:]] = value.get("value", value.get("stream", {}).get("dict"))

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R") and value in objects:
            value = objects[value]
        return value

    on_page = {}
    for index, page in enumerate(data["pages"]):
        page_dict = resolve(page["object"])
        resources = resolve(page_dict.get("/Resources", {}))
        spaces = resolve(resources.get("/ColorSpace", {}))
        for ref in spaces.values():
            on_page.setdefault(ref, []).append(index)

    def describe(array):
        if array[0] == "/Separation":
            return "Separation " + array[1][1:]
        names = " ".join(n[1:] for n in resolve(array[1]))
        attributes = resolve(array[4]) if len(array) == 5 else {}
        keys = " ".join(sorted(k[1:] for k in attributes))
        subtype = attributes.get("/Subtype", "-")
        process = resolve(attributes.get("/Process", {}))
        process_space = resolve(process.get("/ColorSpace", "-")) if process else "-"
        return "DeviceN %s | %s | %s | %s" % (names, keys, subtype, process_space)

    lines = []
    for ref, value in objects.items():
        if isinstance(value, list) and value and value[0] in ("/Separation", "/DeviceN"):
            for page in on_page.get(ref, ["-"]):
                lines.append((str(page), describe(value)))
    for page, text in sorted(lines):
        print("space", page, text)


if __name__ == "__main__":
    main()
