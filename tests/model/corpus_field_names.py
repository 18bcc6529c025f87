#!/usr/bin/env python3
"""Lists qpdf's full names of the form fields of the corpus files (arguments: the files). pikepdf
picks the files whose catalog has /AcroForm /Fields; qpdf's form listing then gives, for each
field entry, its object number and full name. One line per entry:
    <file index> <object number> x<full name as UTF-8 in hex>
Files that pikepdf or qpdf cannot read are left out."""
import json
import subprocess
import sys

import pikepdf

for index, path in enumerate(sys.argv[1:]):
    try:
        with pikepdf.open(path) as pdf:
            form = pdf.Root.get("/AcroForm")
            if not isinstance(form, pikepdf.Dictionary) or "/Fields" not in form:
                continue
    except Exception:
        continue
    run = subprocess.run(["qpdf", "--json", "--json-key=acroform", path],
                         capture_output=True, timeout=120)
    if run.returncode not in (0, 3):
        continue
    try:
        fields = json.loads(run.stdout)["acroform"]["fields"]
    except Exception:
        continue
    for field in fields:
        number = field["object"].split()[0]
        print(index, number, "x" + field["fullname"].encode("utf-8").hex())
