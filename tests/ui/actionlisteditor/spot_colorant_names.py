"""Prints, one a line and sorted, the colorant names of the Separation and DeviceN colour spaces
in the page resources of the PDF file given, as pikepdf reads them."""
import sys

import pikepdf


def main():
    names = set()
    with pikepdf.open(sys.argv[1]) as pdf:
        for page in pdf.pages:
            spaces = page.obj.get("/Resources", {}).get("/ColorSpace", {})
            for key in list(spaces.keys()):
                space = spaces[key]
                family = str(space[0])
                if family == "/Separation":
                    names.add(str(space[1])[1:])
                elif family == "/DeviceN":
                    names.update(str(name)[1:] for name in space[1])
    for name in sorted(names):
        print(name)


if __name__ == "__main__":
    main()
