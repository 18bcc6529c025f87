#!/usr/bin/python3
"""The colour kind of each output intent of the catalogs of PDF files, by the rules of the
conformance checks, read independently of the engine: the objects from qpdf --json, embedded
profiles from qpdf --show-object=N --filtered-stream-data and their colour spaces from
exiftool -ICC_Profile:ColorSpaceData.

Arguments: a file listing one PDF path per line. For every element of a catalog's
/OutputIntents it prints "path<TAB>index<TAB>kinds", the kinds of version codes -1 to 11 joined
by commas (1 unknown, 2 none, 3 gray, 4 CMYK, 5 RGB); a file qpdf cannot read prints
"path<TAB>-1<TAB>SKIP".

The rules, for an intent found (lookup status 0): an element that is no dictionary gives 2. The
condition is read: without a text OutputConditionIdentifier there is no destination object;
otherwise the destination is /DestOutputProfile when the key is there, else
/DestOutputProfileRef. An embedded profile stream gives the kind of its ColorSpaceData (1 for
data exiftool reads no colour space from); PDF/A-1 and PDF/A-2 (6 and 7) without one give 2; no
destination: a registered characterization of the ICC registry gives its kind (the printing
conditions of the registry below, all CMYK), any other identifier 1; a reference dictionary
gives the kind of a ProfileCS string ("CMYK", "RGB ", "GRAY"), else 1; any other object 1.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

ICC_REGISTRY = "http://www.color.org"
# Printing conditions of the ICC characterization data registry (all CMYK).
ICC_CMYK_CONDITIONS = {
    "CGATS TR 001", "CGATS TR 002", "CGATS TR 003", "CGATS TR 005", "CGATS TR 006",
    "FOGRA39", "FOGRA40", "FOGRA41", "FOGRA42", "FOGRA43", "FOGRA44", "FOGRA45", "FOGRA46",
    "FOGRA47", "FOGRA51", "FOGRA52", "FOGRA53", "FOGRA27", "FOGRA28", "FOGRA29", "FOGRA30",
    "FOGRA31", "FOGRA32", "FOGRA33", "FOGRA34", "FOGRA35", "FOGRA36", "FOGRA37", "FOGRA38",
    "JC200103", "JC200104", "JCN2002", "JCW2003", "IFRA22", "IFRA26", "IFRA28", "IFRA30",
    "EUROSB104", "EUROSB204",
}
KINDS = {"CMYK": 4, "RGB": 5, "GRAY": 3}
REFERENCE = re.compile(r"^(\d+) (\d+) R$")


class Objects:
    def __init__(self, path):
        result = subprocess.run(
            ["qpdf", "--json=2", "--json-key=qpdf", path], capture_output=True
        )
        self.path = path
        self.objects = json.loads(result.stdout)["qpdf"][1]

    def entry(self, value):
        if isinstance(value, str):
            match = REFERENCE.match(value)
            if match:
                return self.objects.get(f"obj:{value}", {"value": None})
        return {"value": value}

    def value(self, value):
        entry = self.entry(value)
        if "stream" in entry:
            return entry["stream"].get("dict", {})
        return entry.get("value")

    def is_stream(self, value):
        return "stream" in self.entry(value)


def text_of(value):
    if isinstance(value, str) and value.startswith("u:"):
        return value[2:]
    if isinstance(value, str) and value.startswith("b:"):
        try:
            return bytes.fromhex(value[2:]).decode("latin-1")
        except ValueError:
            return None
    return None


def profile_kind(objects, reference):
    number = REFERENCE.match(reference).group(1)
    with tempfile.NamedTemporaryFile(suffix=".icc", delete=False) as out:
        name = out.name
    try:
        with open(name, "wb") as out:
            subprocess.run(
                ["qpdf", f"--show-object={number}", "--filtered-stream-data", objects.path],
                stdout=out,
                stderr=subprocess.DEVNULL,
            )
        space = subprocess.run(
            ["exiftool", "-s3", "-ICC_Profile:ColorSpaceData", name],
            capture_output=True,
            text=True,
        ).stdout.strip()
    finally:
        os.unlink(name)
    return KINDS.get(space, 1)


def kinds(objects, element):
    intent = objects.value(element)
    if not isinstance(intent, dict):
        return [2] * 13
    identifier = text_of(objects.value(intent.get("/OutputConditionIdentifier")))
    destination = None
    characterization = False
    registry = None
    if identifier is not None:
        characterization = identifier != "" and identifier != "Custom"
        registry = text_of(objects.value(intent.get("/RegistryName")))
        if "/DestOutputProfile" in intent:
            destination = intent["/DestOutputProfile"]
        elif "/DestOutputProfileRef" in intent:
            destination = intent["/DestOutputProfileRef"]
    embedded = None
    if destination is not None and objects.is_stream(destination):
        embedded = profile_kind(objects, destination)
    out = []
    for version in range(-1, 12):
        if embedded is not None:
            out.append(embedded)
        elif version in (6, 7):
            out.append(2)
        elif destination is None or objects.value(destination) is None:
            registered = registry == ICC_REGISTRY and identifier in ICC_CMYK_CONDITIONS
            out.append(4 if characterization and registered else 1)
        elif isinstance(objects.value(destination), dict):
            space = text_of(objects.value(objects.value(destination).get("/ProfileCS")))
            out.append({"CMYK": 4, "RGB ": 5, "GRAY": 3}.get(space, 1))
        else:
            out.append(1)
    return out


def main():
    paths = [line.rstrip("\n") for line in open(sys.argv[1]) if line.strip()]
    for path in paths:
        try:
            objects = Objects(path)
            trailer = objects.objects["trailer"]["value"]
            catalog = objects.value(trailer["/Root"])
            intents = objects.value(catalog.get("/OutputIntents")) if catalog else None
        except Exception:
            print(f"{path}\t-1\tSKIP")
            continue
        if not isinstance(intents, list):
            continue
        for index, element in enumerate(intents):
            print(f"{path}\t{index}\t" + ",".join(str(k) for k in kinds(objects, element)))


if __name__ == "__main__":
    main()
