#!/usr/bin/python3
"""Fills a folder with the label fonts of the ink-mark tests: a copy of DejaVu Sans
(fonts-dejavu-core) as it is, and a copy that fontforge renames RestrictedSans and whose OS/2
fsType says restricted license embedding (2), so that no program may embed it.

Usage: make_label_fonts.py <folder>
"""
import shutil
import subprocess
import sys

folder = sys.argv[1]
source = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
shutil.copy(source, folder + "/label.ttf")
script = (
    "import fontforge\n"
    "f = fontforge.open(%r)\n"
    "f.fontname = 'RestrictedSans'\n"
    "f.familyname = 'Restricted Sans'\n"
    "f.fullname = 'Restricted Sans'\n"
    "f.os2_fstype = 2\n"
    "f.generate(%r)\n" % (source, folder + "/restricted.ttf"))
subprocess.run(["fontforge", "-lang=py", "-c", script], check=True, capture_output=True)
