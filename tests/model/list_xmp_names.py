#!/usr/bin/env python3
"""Prints the properties of an XMP packet (argument 1) one a line as {namespace URI}local name,
sorted, as Python's own XML parser reads them: the child elements and the attributes of every
rdf:Description, without rdf:about. The metadata tests use it as a witness of the namespaces
they wrote."""
import sys
import xml.etree.ElementTree as ET

RDF = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"

names = set()
for description in ET.parse(sys.argv[1]).iter(RDF + "Description"):
    for attribute in description.attrib:
        if attribute != RDF + "about":
            names.add(attribute)
    for child in description:
        names.add(child.tag)
for name in sorted(names):
    print(name)
