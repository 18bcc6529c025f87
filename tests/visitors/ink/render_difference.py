"""Prints the fraction of pixels that differ by more than 8 in any channel between page PAGE (from
1) of FILE_A and of FILE_B, as pdftoppm renders them at 72 pixels per inch."""
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def render(path, page, folder, name):
    base = "%s/%s" % (folder, name)
    subprocess.run(["pdftoppm", "-r", "72", "-f", page, "-l", page, "-singlefile", "-png", path,
                    base], check=True)
    return Image.open(base + ".png").convert("RGB")


def main(a, b, page):
    with tempfile.TemporaryDirectory() as folder:
        first = render(a, page, folder, "a")
        second = render(b, page, folder, "b")
        if first.size != second.size:
            print("1.0")
            return
        difference = ImageChops.difference(first, second).getdata()
        differing = sum(1 for pixel in difference if max(pixel) > 8)
        print("%.6f" % (differing / float(len(difference))))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
