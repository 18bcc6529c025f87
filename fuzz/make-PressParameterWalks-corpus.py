#!/usr/bin/env python3
"""Writes the seed corpus of the PressParameterWalks fuzz target into
fuzz/corpus/PressParameterWalks/ (run it with the system's /usr/bin/python3, which has pikepdf).

Seeds: the press-parameter test fixtures (graphics states with every halftone type, transfer
functions in unused states and in a trap-network appearance, a page tree whose Kids lead back to
its root), written by tests/visitors/output/make_press_fixtures.py, and the cyclic and deep
object graphs of the structure-walk corpus.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PressParameterWalks")
GENERATOR = os.path.join(HERE, "..", "tests", "visitors", "output", "make_press_fixtures.py")

os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory() as folder:
    subprocess.run([sys.executable, GENERATOR, folder], check=True)
    for name in ("kidscycle.pdf", "unused.pdf", "trapnet.pdf", "halftones.pdf"):
        shutil.copy(os.path.join(folder, name), os.path.join(OUT, name))
for name in ("cycles.pdf", "deep.pdf"):
    shutil.copy(os.path.join(HERE, "corpus", "DocumentStructureWalks", name),
                os.path.join(OUT, name))
