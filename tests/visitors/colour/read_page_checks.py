"""Prints what qpdf --json says of each page of a PDF, one line per page:
"<compressed> <media w h> <crop w h> <art w h> <trim w h> <bleed w h>", where compressed is 1 when
every content stream of the page has FlateDecode among its filters (0 otherwise, and for a page
without content streams 1), and each box is given by its width and height after clipping to the
media box; a missing crop box is the media box, a missing art, trim or bleed box the crop box.
Boxes are read from the page dictionaries themselves (the fixtures inherit none).
"""
import json
import subprocess
import sys


def number(value):
    return float(value)


def clip(box, media):
    x0, y0, x1, y1 = box
    m0, n0, m1, n1 = media
    return [max(min(x0, x1), m0), max(min(y0, y1), n0), min(max(x0, x1), m1),
            min(max(y0, y1), n1)]


def main():
    text = subprocess.run(["qpdf", "--json", sys.argv[1]], check=True, capture_output=True).stdout
    doc = json.loads(text)
    objects = doc["qpdf"][1]
    for page in doc["pages"]:
        entries = objects["obj:" + page["object"]]["value"]

        def box(key, fallback):
            value = entries.get(key)
            if isinstance(value, str) and value.endswith(" R"):
                value = objects["obj:" + value]["value"]
            return [number(v) for v in value] if value else fallback

        media = box("/MediaBox", None)
        media = [min(media[0], media[2]), min(media[1], media[3]), max(media[0], media[2]),
                 max(media[1], media[3])]
        crop = clip(box("/CropBox", media), media)
        boxes = [media, crop] + [clip(box(k, crop), media) for k in ("/ArtBox", "/TrimBox",
                                                                     "/BleedBox")]
        compressed = 1
        for content in page["contents"]:
            filters = objects["obj:" + content]["stream"]["dict"].get("/Filter")
            if isinstance(filters, str):
                filters = [filters]
            if "/FlateDecode" not in (filters or []):
                compressed = 0
        sizes = " ".join("%.6f %.6f" % (b[2] - b[0], b[3] - b[1]) for b in boxes)
        print(compressed, sizes)


if __name__ == "__main__":
    main()
