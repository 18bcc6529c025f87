#!/usr/bin/env python3
"""Writes a one-page PDF whose content is the given path-painting content stream.

Usage: one_path_page.py OUT.pdf WIDTH HEIGHT CONTENT

pikepdf writes the file, independently of this system's own PDF writer.
"""
import sys

import pikepdf


def main():
    out, width, height, content = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(width, height))
    page.Contents = pdf.make_stream(content.encode("ascii"))
    pdf.save(out)


if __name__ == "__main__":
    main()
