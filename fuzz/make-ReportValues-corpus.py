#!/usr/bin/env python3
"""Writes the seed corpus of the ReportValues fuzz target.

Each seed is a small PDF file whose objects are stored report values, object ids and groupings
in their usual forms, and the damaged forms the readers must refuse or read as empty: wrong
entry kinds, short arrays, unknown types, tables and unique ids that refer to themselves.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"

SEEDS = {
    "values": classic([CATALOG,
                       b"<< /Type /Rect /Coordinates [100 50 0 0] >>",
                       b"<< /Type /Size /Coordinates [595.276 841.89] >>",
                       b"<< /Type /InkCoverage /Area 5184 /Names [(Cyan) (Black)] "
                       b"/Levels [0.5 0.25] >>",
                       b"<< /Type /ColorSpace /ColorSpace /DeviceGray /Name << /Type /StringID "
                       b"/StringID 5201031 /enUS (Device grayscale color space) >> >>",
                       b"<< /Type /ObjInfo /BBox [0 0 10 20] >>",
                       b"<< /Type /FileInfo /NumberOfPages 3 /Major 1 /Minor 7 "
                       b"/UniqueID [<0102> <0304>] /DIPath (/jobs/a.pdf) /Trapped /True "
                       b"/HasThumbnails (latent) >>",
                       b"<< /Type /ReportItemString /Context << /StringID 0 "
                       b"/enUS (%Pages% pages %[]Name%) >> /VariableGroups << "
                       b"/Name << /Type /GroupAll /AllValues [(b) (a)] >> "
                       b"/Pages << /Type /GroupRange /LowestValue 1 /HighestValue 3 >> "
                       b"/Instances << /Type /GroupInstances /Occurrences 4 /Range (0-3,5) >> "
                       b">> >>",
                       b"<< /Type /ViewingMode /ViewingMode 10 0 R >>",
                       plain_stream(b"0 0 m", b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] "),
                       b"<< /Type /Table /Values [1 (a) /b << /Type /WithUnit /Value 72 >>] >>"]),
    "ids": classic([CATALOG,
                    b"<< /Type /AnyObjectID /Index 17 >>",
                    b"4",
                    b"<< /Type /AnnotID /Rect [0 0 10 20] /Index 2 /AnnotType 0 >>",
                    b"<< /Type /PageID /PageIndex 3 >>",
                    b"<< /Type /DocID >>",
                    b"<< /Type /RemContObjID /BBox [0 0 612 792] /RemovedID 9 >>",
                    b"<< /Type /RemAnnotID /BBox [1 2 3 4] /RemovedID 3 >>",
                    b"<< /Type /UniqueID /UniqueID 12 /ObjectID << /Type /PageID "
                    b"/PageIndex 0 >> >>",
                    b"<< /Type /Area /Area [[0 0 10 10] [5 5 20 30]] /AreaID 44 >>",
                    b"<< /Type /ContentObject >>",
                    b"<< /Type /ReportID >>"]),
    "damaged": classic([CATALOG,
                        b"<< /Type /Rect /Coordinates [1 2] >>",
                        b"<< /Type /InkCoverage /Area 1 /Names [(a) (b)] /Levels [1] >>",
                        b"<< /Type /Table /Values [4 0 R 4 0 R] >>",
                        b"<< /Type /Table /Values [5 0 R 5 0 R 5 0 R] >>",
                        b"<< /Type /UniqueID /UniqueID 1 /ObjectID 6 0 R >>",
                        b"<< /Type /Area /Area [1 2 3] /AreaID 1 >>",
                        b"<< /Type /GroupInstances /Occurrences 2 /Range (5-1,x) >>",
                        b"<< /Type /GroupOne /Value 9 0 R >>",
                        b"<< /Type /WithUnit /Value 10 0 R >>",
                        b"<< /Type /ReportItemString /Context 1 /VariableGroups << >> >>",
                        b"<< /Type 7 >>"]),
}

if __name__ == "__main__":
    write_seeds("ReportValues", SEEDS)
