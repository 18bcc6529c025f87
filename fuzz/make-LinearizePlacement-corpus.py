#!/usr/bin/env python3
"""Writes the seed corpus of the LinearizePlacement fuzz target into fuzz/corpus/LinearizePlacement/.

Each seed is a small whole PDF file with what the linearization placement walks: page trees with
inherited attributes, loops and repeated pages, thumbnails, outlines, threads, forms, file
specifications with embedded and related files, structure trees, and entries of the wrong kind.
"""
from pdfseed import classic, plain_stream as stream, write_seeds


SEEDS = {
    "three-levels": classic([
        b"<< /Type /Catalog /Pages 2 0 R /PageMode /UseOutlines /Outlines 8 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 612 792] "
        b"/Resources 6 0 R >>",
        b"<< /Type /Page /Parent 2 0 R /Contents 7 0 R /Thumb 10 0 R >>",
        b"<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 11 0 R] /Count 2 /Rotate 90 >>",
        b"<< /Type /Page /Parent 4 0 R /Contents 7 0 R /Thumb 10 0 R >>",
        b"<< /Font << /F1 9 0 R >> >>",
        stream(b"BT ET"),
        b"<< /Type /Outlines /First 12 0 R /Last 12 0 R /Count 1 >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        stream(b"x", b"/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "),
        b"<< /Type /Page /Parent 4 0 R /MediaBox [0 0 10 10] >>",
        b"<< /Title (a) /Parent 8 0 R /Dest [3 0 R /Fit] >>",
    ], b"/Info 9 0 R "),
    "kids-loop": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R 2 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R >>",
        b"<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 4 0 R 3 0 R 5 0 R] /Count 9 >>",
        b"<< /Type /Page /Parent 4 0 R /Kids [2 0 R] >>",
    ]),
    "everything": classic([
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm 5 0 R /Threads 6 0 R /StructTreeRoot 8 0 R "
        b"/Names << /EmbeddedFiles << /Names [(a) 9 0 R] >> /Dests 12 0 R /Renditions 12 0 R >> "
        b"/PageLabels << /Nums [0 << /S /D >>] >> /ViewerPreferences 12 0 R /OpenAction 13 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /Annots [11 0 R] /StructParents 0 >>",
        b"<< /Type /Page /Parent 2 0 R /Annots [11 0 R] >>",
        b"<< /Fields [11 0 R] >>",
        b"[7 0 R]",
        b"<< /Type /Thread /F << /T 7 0 R /P 3 0 R >> >>",
        b"<< /Type /StructTreeRoot /K << /S /P /Pg 3 0 R /P 8 0 R >> >>",
        b"<< /Type /Filespec /EF << /F 10 0 R >> /RF << /F [(p) 10 0 R] >> >>",
        stream(b"data", b"/Type /EmbeddedFile "),
        b"<< /Type /Annot /Subtype /Widget /P 4 0 R /FT /Tx >>",
        b"<< /Names [] >>",
        b"[3 0 R /Fit]",
    ], b"/Info << /Title (t) >> "),
    "wrong-kinds": classic([
        b"<< /Type /Catalog /Pages 2 0 R /Threads 5 0 R /Names 6 0 R /PageMode 7 /Extra 7 0 R >>",
        b"<< /Type /Pages /Kids 3 0 R /Count 1 /Resources 9 >>",
        b"<< /Type /Page /Parent 2 0 R /Thumb 3 0 R >>",
        b"<< /Type 1 /Kids [3 0 R] >>",
        b"<< /Type /Thread >>",
        b"[/Dests]",
        b"<< /Type /Filespec /EF [1 0 R] /RF << /F 8 0 R >> >>",
        b"<< /Type /Page >>",
    ]),
    "no-pages": classic([b"<< /Type /Catalog >>"]),
}

write_seeds("LinearizePlacement", SEEDS)
