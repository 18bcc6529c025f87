"""Writes the documents of the PDF version selection tests with pikepdf into the folder given:
v16.pdf, v17.pdf, v20.pdf (plain versions), ext-N.pdf (PDF 1.7 with an ADBE extension of level
N for N in 3, 5, 6, 7, 8) and base17.pdf (header 1.6, ADBE BaseVersion 1.7 level 3)."""
import sys

import pikepdf


def write(folder, name, version, level=None, base="/1.7"):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    if level is not None:
        pdf.Root.Extensions = pikepdf.Dictionary(ADBE=pikepdf.Dictionary(
            BaseVersion=pikepdf.Name(base), ExtensionLevel=level))
    # qpdf drops the extensions of a forced version without an extension level.
    pdf.save(f"{folder}/{name}", force_version=(version, level or 0))


def main(folder):
    for version in ("1.6", "1.7", "2.0"):
        write(folder, "v" + version.replace(".", "") + ".pdf", version)
    for level in (3, 5, 6, 7, 8):
        write(folder, f"ext-{level}.pdf", "1.7", level)
    # qpdf's writer makes the base version the header's; the bytes are mended afterwards, in
    # place (same length, so the cross-reference offsets stay right).
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    pdf.Root.Extensions = pikepdf.Dictionary(ADBE=pikepdf.Dictionary(
        BaseVersion=pikepdf.Name("/1.6"), ExtensionLevel=3))
    pdf.save(f"{folder}/base17.pdf", force_version=("1.6", 3), compress_streams=False,
             object_stream_mode=pikepdf.ObjectStreamMode.disable)
    with open(f"{folder}/base17.pdf", "rb") as f:
        data = f.read()
    assert data.count(b"/BaseVersion /1.6") == 1
    with open(f"{folder}/base17.pdf", "wb") as f:
        f.write(data.replace(b"/BaseVersion /1.6", b"/BaseVersion /1.7"))


if __name__ == "__main__":
    main(sys.argv[1])
