"""Prints what qpdf --json says of each page of one or more PDFs, one line per page:
"<compressed> <media w h> <crop w h> <art w h> <trim w h> <bleed w h>", where compressed is 1 when
every content stream of the page has FlateDecode among its filters (0 otherwise, and for a page
without content streams 1), and each box is given by its width and height after clipping to the
media box; a missing crop box is the media box, a missing art, trim or bleed box the crop box. The
media and crop boxes are inherited from the page tree, the others are not.
With more than one file, each file's lines follow a line "FILE <path>", and a file that qpdf
cannot read without warnings, or whose boxes are not four numbers, gives "SKIP <path>" instead.
"""
import json
import subprocess
import sys


def clip(box, media):
    x0, y0, x1, y1 = box
    m0, n0, m1, n1 = media
    return [max(min(x0, x1), m0), max(min(y0, y1), n0), min(max(x0, x1), m1),
            min(max(y0, y1), n1)]


def resolve(objects, value):
    if isinstance(value, str) and value.endswith(" R"):
        entry = objects.get("obj:" + value, {})
        return entry.get("value")
    return value


def page_lines(path):
    run = subprocess.run(["qpdf", "--json", path], capture_output=True)
    if run.returncode != 0:
        raise ValueError("qpdf exit status %d" % run.returncode)
    doc = json.loads(run.stdout)
    objects = doc["qpdf"][1]
    lines = []
    for page in doc["pages"]:
        entries = objects["obj:" + page["object"]]["value"]

        def box(key, fallback, inherited):
            node, seen = entries, set()
            while True:
                value = resolve(objects, node.get(key))
                if value is not None or not inherited:
                    break
                parent = node.get("/Parent")
                if not isinstance(parent, str) or parent in seen:
                    break
                seen.add(parent)
                node = resolve(objects, parent) or {}
            if value is None:
                return fallback
            numbers = [float(resolve(objects, v)) for v in value]
            if len(numbers) != 4:
                raise ValueError("box " + key)
            return numbers

        media = box("/MediaBox", None, True)
        media = [min(media[0], media[2]), min(media[1], media[3]), max(media[0], media[2]),
                 max(media[1], media[3])]
        crop = clip(box("/CropBox", media, True), media)
        boxes = [media, crop] + [clip(box(k, crop, False), media)
                                 for k in ("/ArtBox", "/TrimBox", "/BleedBox")]
        compressed = 1
        for content in page["contents"]:
            filters = objects["obj:" + content]["stream"]["dict"].get("/Filter")
            filters = resolve(objects, filters)
            if isinstance(filters, str):
                filters = [filters]
            if "/FlateDecode" not in (filters or []):
                compressed = 0
        sizes = " ".join("%.6f %.6f" % (b[2] - b[0], b[3] - b[1]) for b in boxes)
        lines.append("%d %s" % (compressed, sizes))
    return lines


def main(paths):
    if len(paths) == 1:
        print("\n".join(page_lines(paths[0])))
        return
    for path in paths:
        try:
            lines = page_lines(path)
        except (ValueError, KeyError, TypeError, json.JSONDecodeError):
            print("SKIP " + path)
            continue
        print("FILE " + path)
        for line in lines:
            print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
