"""Writes the documents of the strict version-change tests with pikepdf into the folder given.

ext17.pdf     header 1.7, catalog Extensions (ADBE level 3)
v20cat17.pdf  header 2.0, catalog Version /1.7
v16.pdf       header 1.6, no catalog Version
"""
import sys

import pikepdf


def write(folder, name, version, catalog, extension_level=0):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    for key, value in catalog.items():
        pdf.Root[key] = value
    # qpdf drops the extensions of a forced version without an extension level.
    pdf.save(f"{folder}/{name}", force_version=(version, extension_level))


def main(folder):
    write(folder, "ext17.pdf", "1.7",
          {"/Extensions": pikepdf.Dictionary(ADBE=pikepdf.Dictionary(
              BaseVersion=pikepdf.Name("/1.7"), ExtensionLevel=3))}, 3)
    write(folder, "v20cat17.pdf", "2.0", {"/Version": pikepdf.Name("/1.7")})
    write(folder, "v16.pdf", "1.6", {})


if __name__ == "__main__":
    main(sys.argv[1])
