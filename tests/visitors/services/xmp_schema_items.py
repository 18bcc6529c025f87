#!/usr/bin/python3
"""Prints, as JSON, one item of the pdfaExtension:schemas array of an XMP packet (argument 1, a
file; argument 2, the item number from 1) read with xml.etree: a structure becomes an object of
its fields by namespace and local name, an rdf:Seq, rdf:Bag or rdf:Alt a list of its items, and a
simple value its text. Both ways of writing a structure (rdf:parseType="Resource" and a nested
rdf:Description) read alike, as do fields written as attributes."""
import json
import sys
import xml.etree.ElementTree as ET

RDF = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"
SCHEMAS = "{http://www.aiim.org/pdfa/ns/extension/}schemas"
CONTAINERS = {RDF + "Seq", RDF + "Bag", RDF + "Alt"}


def fields(element):
    result = {}
    for key, value in element.attrib.items():
        if not key.startswith(RDF) and not key.startswith("{http://www.w3.org/XML/1998/namespace}"):
            result[key] = value
    for child in element:
        if child.tag == RDF + "Description":
            result.update(fields(child))
        else:
            result[child.tag] = value_of(child)
    return result


def value_of(element):
    children = list(element)
    if element.get(RDF + "parseType") == "Resource":
        return fields(element)
    if len(children) == 1 and children[0].tag in CONTAINERS:
        return [value_of(item) for item in children[0]]
    if len(children) == 1 and children[0].tag == RDF + "Description":
        return fields(children[0])
    if not children and any(not k.startswith(RDF) for k in element.attrib
                            if not k.startswith("{http://www.w3.org/XML/1998/namespace}")):
        return fields(element)
    return (element.text or "").strip()


root = ET.parse(sys.argv[1]).getroot()
index = int(sys.argv[2])
for schemas in root.iter(SCHEMAS):
    items = value_of(schemas)
    print(json.dumps(items[index - 1], sort_keys=True))
    break
