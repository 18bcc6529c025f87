#!/usr/bin/python3
"""Generates the Basic Multilingual Plane part of the stringprep tables of RFC 3454 that the
SASLprep profile (RFC 4013) uses, as runs of consecutive units.

The source is the standard library's stringprep module (Debian: libpython3.11-minimal), which
carries RFC 3454's tables over the Unicode 3.2 data of unicodedata.ucd_3_2_0. The generator
fails when a set's size differs from the count RFC 3454 gives for its plane-0 part.
"""

import os
import stringprep
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402

PROHIBITED = [stringprep.in_table_c12, stringprep.in_table_c21, stringprep.in_table_c22,
              stringprep.in_table_c3, stringprep.in_table_c4, stringprep.in_table_c5,
              stringprep.in_table_c6, stringprep.in_table_c7, stringprep.in_table_c8,
              stringprep.in_table_c9]

# (array name, count constant, membership test, expected members in U+0000-U+FFFF)
SETS = [
    ("kStringPrepNonAsciiSpaces", "kStringPrepNonAsciiSpaceRunCount",
     stringprep.in_table_c12, 17),
    ("kStringPrepMappedToNothing", "kStringPrepMappedToNothingRunCount",
     stringprep.in_table_b1, 27),
    ("kStringPrepProhibited", "kStringPrepProhibitedRunCount",
     lambda c: any(t(c) for t in PROHIBITED), 8608),
    ("kStringPrepDisplayChanging", "kStringPrepDisplayChangingRunCount",
     stringprep.in_table_c8, 15),
    ("kStringPrepRightToLeft", "kStringPrepRightToLeftRunCount", stringprep.in_table_d1, 1044),
    ("kStringPrepLeftToRight", "kStringPrepLeftToRightRunCount", stringprep.in_table_d2, 54138),
    ("kStringPrepUnassigned", "kStringPrepUnassignedRunCount", stringprep.in_table_a1, 6777),
]


def runs(members):
    result = []
    for unit in members:
        if result and result[-1][1] == unit - 1:
            result[-1][1] = unit
        else:
            result.append([unit, unit])
    return result


def main():
    # Debian's module keeps the current database as "unicodedata" and its 3.2 tables as
    # "unicodedata_320"; upstream's names the 3.2 tables "unicodedata".
    tables = getattr(stringprep, "unicodedata_320", stringprep.unicodedata)
    g.check(tables.unidata_version == "3.2.0", "stringprep is not on Unicode 3.2")
    body = ""
    counts = []
    for name, count_name, test, expected in SETS:
        members = [u for u in range(0x10000) if test(chr(u))]
        g.check(len(members) == expected,
                "%s has %d members, not %d" % (name, len(members), expected))
        rows = ["{%s, %s}" % (g.unit(a), g.unit(b)) for a, b in runs(members)]
        counts.append("// %s: %d runs, %d members" % (name, len(rows), len(members)))
        body += g.array("GUnitRun", name, rows, per_line=4)
        body += g.size_check(name, count_name) + "\n"
    g.write_table("GStringPrepTables.cpp", "string_prep.py",
                  ["the RFC 3454 tables of Python's stringprep module (Unicode 3.2)"],
                  body.rstrip("\n") + "\n")
    if "--check" not in sys.argv:
        print("\n".join(counts))


if __name__ == "__main__":
    main()
