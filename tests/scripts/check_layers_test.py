#!/usr/bin/env python3
"""Runs scripts/check-layers over a copy of the small tree in layers_fixture/: the tree as it is
keeps to its graph; each planted include that breaks the graph is reported by file, line and
include, with a failing exit status."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layers")
FIXTURE = os.path.join(HERE, "layers_fixture")

# (file to append to, or to create; text appended; expected exit status; text the report holds).
# A CMakeLists.txt is written anew rather than appended to.
CASES = [
    ("base/low/Low.h", '#include "base/high/High.h"\n', 1,
     'base/low/Low.h:4: includes "base/high/High.h" (base/low -> base/high): '
     "base/high comes after this file's folder"),
    ("base/low/Low.h", '#include "../high/High.h"\n', 1,
     'base/low/Low.h:4: includes "../high/High.h" (base/low -> base/high)'),
    ("base/high/High.h", '#include "top/part/Part.h"\n', 1,
     'base/high/High.h:4: includes "top/part/Part.h" (base/high -> top_part): '
     "top_part comes after this file's layer"),
    ("base/BaseStart.cpp", '#include "top/part/Part.h"\n', 1,
     'base/BaseStart.cpp:3: includes "top/part/Part.h" (base (top) -> top_part)'),
    ("base/high/High.cpp", '#include "tests/Helper.h"\n', 1,
     'base/high/High.cpp:5: includes "tests/Helper.h" (base/high -> tests/): '
     "a library includes test, benchmark or fuzz code"),
    ("tests/base/HighTest.cpp", '#include "top/part/Part.h"\n', 1,
     'tests/base/HighTest.cpp:5: includes "top/part/Part.h" (tests of base -> top_part)'),
    ("tests/Helper.h", '#include "tests/top/part/PartTest.cpp"\n', 1,
     'tests/Helper.h:4: includes "tests/top/part/PartTest.cpp" (tests/ -> tests of top_part)'),
    ("tests/base/BaseHelper.h", '#include "fuzz/FuzzHelper.h"\n', 1,
     'tests/base/BaseHelper.h:4: includes "fuzz/FuzzHelper.h" (tests of base -> fuzz targets)'),
    ("base/extra/Extra.h", '#include "base/low/Low.h"\n', 1,
     "base/extra/Extra.h: base/extra/ is not in the LAYERS of base"),
    ("CMakeLists.txt", "set(QZV_LIBRARIES base top/part base)\n", 2, "names a folder twice"),
]


def run(root):
    result = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True,
                            text=True)
    return result.returncode, result.stdout + result.stderr


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "tree")
        shutil.copytree(FIXTURE, root)
        status, output = run(root)
        if status != 0 or output:
            failures.append(f"the fixture as it is: exit {status}, output:\n{output}")
        for file, text, expected_status, expected in CASES:
            path = os.path.join(root, file)
            before = open(path).read() if os.path.exists(path) else None
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w" if file.endswith("CMakeLists.txt") else "a") as planted:
                planted.write(text)
            status, output = run(root)
            if status != expected_status or expected not in output:
                failures.append(f"{file} + {text.strip()}: exit {status} (wanted "
                                f"{expected_status}), output:\n{output}")
            if before is None:
                os.remove(path)
            else:
                with open(path, "w") as restored:
                    restored.write(before)
    for failure in failures:
        print(failure)
    print(f"{len(CASES) + 1 - len(failures)} of {len(CASES) + 1} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
