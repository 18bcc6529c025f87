"""Writes the documents of the Trapped flag tests with pikepdf into the folder given, named
info-X_xmp-Y.pdf: X the Info /Trapped name (or none), Y the XMP pdf:Trapped text (or none)."""
import sys

import pikepdf

STATES = [("False", None), ("True", "False"), ("True", None), ("True", "True"), (None, None)]


def main(folder):
    for info, xmp in STATES:
        pdf = pikepdf.new()
        pdf.add_blank_page(page_size=(100, 100))
        if info is not None:
            pdf.docinfo["/Trapped"] = pikepdf.Name("/" + info)
        if xmp is not None:
            with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
                meta["pdf:Trapped"] = xmp
        pdf.save(f"{folder}/info-{info or 'none'}_xmp-{xmp or 'none'}.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
