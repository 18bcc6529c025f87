#!/usr/bin/env python3
"""The tests' render comparison counts a pixel off only when some channel differs by more than the
threshold, answers 1.0 (or "missing") for pictures that cannot be compared, an empty picture
included, and compares every page of both files."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import pikepdf
from PIL import Image

SCRIPT = Path(__file__).resolve().parent.parent / "render_difference.py"


def run(*arguments):
    return subprocess.run([sys.executable, "-B", str(SCRIPT)] + [str(a) for a in arguments],
                          capture_output=True, text=True, timeout=60)


def picture(mode, size, colour, changes=()):
    image = Image.new(mode, size, colour)
    for at, value in changes:
        image.putpixel(at, value)
    return image


class PicturesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def save(self, name, image):
        path = Path(self.folder.name) / name
        if image is None:
            path.write_bytes(b"")
        else:
            image.save(path)
        return path

    def test_shares(self):
        grey = (100, 100, 100)
        white = picture("RGB", (10, 10), grey)
        # 3 of 100 pixels off by 25 in one channel: counted with 24, not with 25.
        three = picture("RGB", (10, 10), grey,
                        [((0, 0), (125, 100, 100)), ((9, 9), (100, 75, 100)),
                         ((4, 5), (100, 100, 125))])
        cases = [
            ("equal", white, white, ["--threshold", "24"], "0.0"),
            ("above threshold", white, three, ["--threshold", "24"], "0.03"),
            ("at threshold", white, three, ["--threshold", "25"], "0.0"),
            ("decimals", picture("RGB", (3, 1), grey),
             picture("RGB", (3, 1), grey, [((1, 0), (0, 0, 0))]),
             ["--threshold", "8", "--decimals", "6"], "0.333333"),
            ("gray as RGB", picture("L", (10, 10), 100), three, ["--threshold", "24"], "0.03"),
            ("sizes differ", white, picture("RGB", (10, 11), grey), ["--threshold", "24"], "1.0"),
            ("empty picture", None, white, ["--threshold", "24"], "1.0"),
            ("largest CMYK", picture("CMYK", (4, 4), (10, 20, 30, 40)),
             picture("CMYK", (4, 4), (10, 20, 30, 40), [((2, 1), (10, 20, 30, 47))]),
             ["--largest"], "7"),
            ("largest sizes differ", picture("CMYK", (4, 4), (0, 0, 0, 0)),
             picture("CMYK", (5, 4), (0, 0, 0, 0)), ["--largest"], "missing"),
        ]
        for name, first, second, options, expected in cases:
            with self.subTest(name):
                a = self.save(name + "-a.tif", first)
                b = self.save(name + "-b.tif", second)
                done = run("--pictures", *options, a, b)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stdout.split(), [expected])

    def test_pairs_print_one_line_each(self):
        grey = picture("RGB", (10, 10), (100, 100, 100))
        one = picture("RGB", (10, 10), (100, 100, 100), [((3, 3), (0, 0, 0))])
        a, b = self.save("a.ppm", grey), self.save("b.ppm", one)
        done = run("--pictures", "--threshold", "24", a, b, b, b, a, a)
        self.assertEqual(done.stdout.split(), ["0.01", "0.0", "0.0"])
        self.assertNotEqual(run("--pictures", "--threshold", "24", a, b, a).returncode, 0)


class DocumentsTest(unittest.TestCase):
    """Every page of either file has its line, a page the other file lacks too."""

    def test_pages_one_file_lacks(self):
        with tempfile.TemporaryDirectory() as folder:
            files = []
            for count in (2, 1):
                pdf = pikepdf.Pdf.new()
                for _ in range(count):
                    page = pdf.add_blank_page(page_size=(100, 100))
                    page.obj.Contents = pdf.make_stream(b"0.5 g 10 10 50 50 re f")
                files.append(Path(folder) / ("%d.pdf" % count))
                pdf.save(files[-1])
            cases = [
                (["--resolution", "18", "--threshold", "24"], files, ["0.0", "1.0"]),
                (["--resolution", "18", "--threshold", "24"], files[::-1], ["0.0", "1.0"]),
                (["--resolution", "18", "--page", "1", "--threshold", "24"], files, ["0.0"]),
                (["--resolution", "20", "--device", "tiff32nc", "--largest"], files,
                 ["0", "missing"]),
                (["--resolution", "20", "--device", "tiff24nc", "--largest"], files[::-1],
                 ["0", "missing"]),
            ]
            for options, pair, expected in cases:
                with self.subTest(" ".join(options)):
                    done = run(*options, *pair)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stdout.split(), expected)


if __name__ == "__main__":
    unittest.main()
