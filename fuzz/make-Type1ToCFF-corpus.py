#!/usr/bin/env python3
"""Writes the seed corpora of the Type1ToCFF and CIDFontProgram fuzz targets into
fuzz/corpus/<target>/: the Type 1 and CIDFont fixtures of the conversion tests (t1asm-assembled
fonts and script-written CIDFonts, see tests/fonts/make_type1_fixtures.py) and, for Type1ToCFF,
one URW base font (fonts-urw-base35) in its binary and hexadecimal (t1ascii) forms. Inputs that
fuzzing found (such as CIDFontProgram/zero-gdbytes-huge-count) are kept beside them."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
URW = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"

with tempfile.TemporaryDirectory() as work:
    subprocess.run([sys.executable, os.path.join(ROOT, "tests/fonts/make_type1_fixtures.py"),
                    work], check=True)
    type1 = os.path.join(HERE, "corpus/Type1ToCFF")
    cid = os.path.join(HERE, "corpus/CIDFontProgram")
    for folder in (type1, cid):
        os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(work)):
        source = os.path.join(work, name)
        stem = os.path.splitext(name)[0].lower()
        if name.endswith(".cid"):
            shutil.copy(source, os.path.join(cid, stem))
            if stem == "testcid":
                shutil.copy(source, os.path.join(type1, "cid"))
        else:
            shutil.copy(source, os.path.join(type1, stem + "-" + name.rsplit(".", 1)[1]))
    shutil.copy(URW, os.path.join(type1, "urw-binary"))
    subprocess.run(["t1ascii", URW, os.path.join(type1, "urw-hex")], check=True)
