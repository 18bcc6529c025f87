#!/usr/bin/python3
"""Prints the PDF/A extension schema descriptions of a file (argument 1) as exiftool reads them
(exiftool -j -struct -XMP:Schemas), one sorted line per text:
  <schema> schema|namespaceURI|prefix <text>
  <schema> property <n> name|valueType|category|description <text>
  <schema> valueType <n> type|namespaceURI|prefix|description <text>
  <schema> valueType <n> field <m> name|valueType|description <text>
numbering items from 1 in their order."""
import json
import subprocess
import sys

KEYS = {"Schema": "schema", "NamespaceURI": "namespaceURI", "Prefix": "prefix", "Name": "name",
        "ValueType": "valueType", "Category": "category", "Description": "description",
        "Type": "type"}

out = subprocess.run(["exiftool", "-j", "-struct", "-XMP:Schemas", sys.argv[1]],
                     capture_output=True, check=True, text=True).stdout
schemas = json.loads(out)[0].get("Schemas", [])
if isinstance(schemas, dict):
    schemas = [schemas]
lines = []


def as_list(value):
    return value if isinstance(value, list) else [value]


def texts(prefix, record, skip):
    for key, value in record.items():
        if key not in skip:
            lines.append(f"{prefix} {KEYS[key]} {value}")


for i, schema in enumerate(schemas, 1):
    texts(f"{i}", schema, ("Property", "ValueType"))
    for j, prop in enumerate(as_list(schema.get("Property", [])), 1):
        texts(f"{i} property {j}", prop, ())
    for j, vt in enumerate(as_list(schema.get("ValueType", [])), 1):
        texts(f"{i} valueType {j}", vt, ("Field",))
        for k, f in enumerate(as_list(vt.get("Field", [])), 1):
            texts(f"{i} valueType {j} field {k}", f, ())
for line in sorted(lines):
    print(line)
