"""Compares Ghostscript's tiffsep plates of two PDF files.

compare_plates.py folder input.pdf output.pdf page SOURCE=TARGET... -DROPPED...
For SOURCE=TARGET prints "SOURCE=TARGET d": the largest difference, 0-255, between the input's
SOURCE plate and the output's TARGET plate of the page (1-based), or "missing" when either plate
is absent. For -DROPPED prints "-DROPPED n": how many pixels of the output's plate carry ink
(0 when the plate is absent).

Ghostscript renders only the page asked for, and a file's plates of a page are kept beside the
folder (plates-rendered/, named by the file's SHA-256 and the page), so that the checks of one
process that ask for the same file's page again, as a test's cases do of their input, reuse them.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

import numpy
from PIL import Image

RESOLUTION = "-r36"


def plates(folder, pdf, page):
    """The folder holding Ghostscript's plates of the page alone, named "1(<ink>).tif"."""
    with open(pdf, "rb") as data:
        digest = hashlib.sha256(data.read()).hexdigest()
    kept = os.path.join(os.path.dirname(os.path.abspath(folder)), "plates-rendered")
    rendered = os.path.join(kept, "%s-%d" % (digest, page))
    if os.path.isdir(rendered):
        return rendered
    os.makedirs(kept, exist_ok=True)
    work = tempfile.mkdtemp(dir=kept)
    try:
        # Ghostscript numbers the pages it writes from 1, whichever page comes first.
        subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", RESOLUTION,
                        "-dFirstPage=%d" % page, "-dLastPage=%d" % page, "-sDEVICE=tiffsep",
                        "-o", os.path.join(work, "%d.tif"), pdf],
                       check=True, stdout=subprocess.DEVNULL)
        os.rename(work, rendered)
    except OSError:
        # Another process kept the same plates first.
        shutil.rmtree(work, ignore_errors=True)
        if not os.path.isdir(rendered):
            raise
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise
    return rendered


def plate(folder, ink):
    path = os.path.join(folder, "1(%s).tif" % ink)
    if not os.path.exists(path):
        return None
    return numpy.asarray(Image.open(path), dtype=int)


def main(folder, source, target, page, checks):
    os.makedirs(folder, exist_ok=True)
    before_plates = plates(folder, source, page)
    after_plates = plates(folder, target, page)
    for check in checks:
        if check.startswith("-"):
            out = plate(after_plates, check[1:])
            print(check, 0 if out is None else int((out < 255).sum()))
            continue
        a, b = check.split("=")
        before = plate(before_plates, a)
        after = plate(after_plates, b)
        if before is None or after is None or before.shape != after.shape:
            print(check, "missing")
        else:
            print(check, int(numpy.abs(before - after).max()))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:])
