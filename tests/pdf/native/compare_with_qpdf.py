#!/usr/bin/env python3
"""Compares the objects our reader loaded from PDF files with what qpdf reads from them.

Input: a manifest, one "<our dump>\t<pdf file>" or "<our dump>\t<pdf file>\t<qpdf answer>" per
line, the answer a file holding the exit status of qpdf's run below (124 when it ran out of time)
on its first line and what it printed after it. Our dump is JSON written by
OpenCorpusTest: {"trailer": value, "objects": {"N G": {"v": value} | {"stream": dict}}} with
values null, true/false, numbers, "N G R" references, {"n": hex} names, {"s": hex} strings,
lists and {"d": {hex key: value}} dictionaries.

qpdf's side is `qpdf --json --json-key=qpdf --json-stream-data=none` (JSON version 2). Files that
qpdf cannot read (exit status other than 0 or 3, or no JSON) are skipped.

Output: one line per file that disagrees (with the first difference), then a summary line
"compared F agreeing A objects O objects-agreeing OA".
"""

import json
import math
import re
import subprocess
import sys

REF = re.compile(r"^(\d+) (\d+) R$")

# PDFDocEncoding where it differs from Latin-1 (the PDF Reference, Appendix D).
PDFDOC = {
    0x18: 0x02D8, 0x19: 0x02C7, 0x1A: 0x02C6, 0x1B: 0x02D9, 0x1C: 0x02DD, 0x1D: 0x02DB,
    0x1E: 0x02DA, 0x1F: 0x02DC, 0x80: 0x2022, 0x81: 0x2020, 0x82: 0x2021, 0x83: 0x2026,
    0x84: 0x2014, 0x85: 0x2013, 0x86: 0x0192, 0x87: 0x2044, 0x88: 0x2039, 0x89: 0x203A,
    0x8A: 0x2212, 0x8B: 0x2030, 0x8C: 0x201E, 0x8D: 0x201C, 0x8E: 0x201D, 0x8F: 0x2018,
    0x90: 0x2019, 0x91: 0x201A, 0x92: 0x2122, 0x93: 0xFB01, 0x94: 0xFB02, 0x95: 0x0141,
    0x96: 0x0152, 0x97: 0x0160, 0x98: 0x0178, 0x99: 0x017D, 0x9A: 0x0131, 0x9B: 0x0142,
    0x9C: 0x0153, 0x9D: 0x0161, 0x9E: 0x017E, 0xA0: 0x20AC,
}


def text_candidates(raw):
    """The texts a PDF string's bytes may stand for."""
    out = []
    if raw[:2] == b"\xfe\xff":
        out.append(raw[2:].decode("utf-16-be", errors="replace"))
    if raw[:2] == b"\xff\xfe":
        out.append(raw[2:].decode("utf-16-le", errors="replace"))
    if raw[:3] == b"\xef\xbb\xbf":
        out.append(raw[3:].decode("utf-8", errors="replace"))
    out.append("".join(chr(PDFDOC.get(b, b)) for b in raw))
    try:
        out.append(raw.decode("utf-8"))
    except UnicodeDecodeError:
        pass
    return out


def name_bytes(text):
    """qpdf shows a name decoded, as UTF-8, unless it is not UTF-8: then "n:" and #xx escapes."""
    if not text.startswith("n:"):
        return text[1:].encode("utf-8")
    return re.sub(rb"#([0-9a-fA-F]{2})", lambda m: bytes([int(m.group(1), 16)]),
                  text[3:].encode("utf-8"))


def is_null(value, objects):
    """Null, or a reference to an object that the file lacks or that is null."""
    if value is None:
        return True
    if isinstance(value, str) and REF.match(value):
        target = objects.get(f"obj:{value}")
        return target is None or ("value" in target and target["value"] is None)
    return False


def same_number(a, b):
    a = float(a)
    b = float(b)
    return math.isclose(a, b, rel_tol=1e-6, abs_tol=1e-6)


def compare(ours, theirs, path, objects):
    """None when equal, else a text saying where they differ."""
    if isinstance(ours, dict) and "error" in ours:
        # We failed to load what qpdf reads as null (a broken object): the same absence.
        if is_null(theirs, objects):
            return None
        return f"{path}: we failed with {ours['error']} where qpdf reads {theirs!r}"[:300]
    if isinstance(theirs, bool) or theirs is None:
        return None if ours == theirs else f"{path}: {ours!r} vs {theirs!r}"
    if isinstance(theirs, (int, float)):
        if isinstance(ours, (int, float)) and not isinstance(ours, bool) and \
                same_number(ours, theirs):
            return None
        return f"{path}: {ours!r} vs {theirs!r}"
    if isinstance(theirs, str):
        m = REF.match(theirs)
        if m:
            if ours == theirs:
                return None
            # A reference to an object the file lacks is null, for both of us.
            if ours is None and is_null(theirs, objects):
                return None
            return f"{path}: {ours!r} vs {theirs}"
        if theirs.startswith("/") or theirs.startswith("n:/"):
            if isinstance(ours, dict) and "n" in ours and \
                    bytes.fromhex(ours["n"]) == name_bytes(theirs):
                return None
            return f"{path}: {ours!r} vs name {theirs}"
        if theirs.startswith("b:"):
            if isinstance(ours, dict) and "s" in ours and ours["s"].lower() == theirs[2:].lower():
                return None
            return f"{path}: {ours!r} vs {theirs}"
        if theirs.startswith("u:"):
            if isinstance(ours, dict) and "s" in ours and \
                    theirs[2:] in text_candidates(bytes.fromhex(ours["s"])):
                return None
            return f"{path}: {ours!r} vs {theirs!r}"
        return f"{path}: unknown qpdf value {theirs!r}"
    if isinstance(theirs, list):
        if not isinstance(ours, list) or len(ours) != len(theirs):
            return f"{path}: array {ours!r} vs {theirs!r}"[:300]
        for i, (a, b) in enumerate(zip(ours, theirs)):
            d = compare(a, b, f"{path}[{i}]", objects)
            if d:
                return d
        return None
    if isinstance(theirs, dict):
        if not isinstance(ours, dict) or "d" not in ours:
            return f"{path}: dict vs {ours!r}"[:300]
        mine = {bytes.fromhex(k): v for k, v in ours["d"].items() if v is not None}
        other = {name_bytes(k): v for k, v in theirs.items() if not is_null(v, objects)}
        if set(mine) != set(other):
            return f"{path}: keys {sorted(mine)} vs {sorted(other)}"[:300]
        for k in sorted(other):
            d = compare(mine[k], other[k], f"{path}/{k.decode('latin-1')}", objects)
            if d:
                return d
        return None
    return f"{path}: unknown qpdf value {theirs!r}"


def qpdf_objects(pdf, answer=None):
    command = ["qpdf", "--json", "--json-key=qpdf", "--json-stream-data=none", pdf]
    if answer:
        with open(answer, "rb") as f:
            status, _, stdout = f.read().partition(b"\n")
        returncode = int(status)
        if returncode == 124:
            raise subprocess.TimeoutExpired(command, 120)
    else:
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             timeout=120)
        returncode, stdout = run.returncode, run.stdout
    if returncode not in (0, 3) or not stdout:
        return None
    try:
        data = json.loads(stdout)
    except ValueError:
        return None
    return data["qpdf"][1]


def reachable(objects, trailer):
    """Ids reachable from the trailer through objects qpdf lists."""
    seen = set()
    stack = [trailer]
    while stack:
        v = stack.pop()
        if isinstance(v, str):
            m = REF.match(v)
            if m:
                key = f"{m.group(1)} {m.group(2)}"
                entry = objects.get(f"obj:{key} R")
                if key in seen or entry is None:
                    continue
                value = entry.get("value", None)
                if "stream" in entry:
                    value = entry["stream"]["dict"]
                if value is None:
                    continue
                seen.add(key)
                stack.append(value)
        elif isinstance(v, list):
            stack.extend(v)
        elif isinstance(v, dict):
            stack.extend(v.values())
    return seen


def compare_file(dump_path, pdf, answer=None):
    q = qpdf_objects(pdf, answer)
    if q is None:
        return None
    with open(dump_path) as f:
        ours = json.load(f)
    theirs_trailer = q.get("trailer", {}).get("value", {})
    objects = {k: v for k, v in q.items() if k.startswith("obj:")}
    diffs = []
    for key in ("/Root", "/Info", "/ID"):
        name = key[1:].encode().hex()
        mine = (ours["trailer"] or {}).get("d", {}).get(name)
        other = theirs_trailer.get(key)
        if other is None and mine is None:
            continue
        d = compare(mine, other, "trailer" + key, objects)
        if d:
            diffs.append(d)
    wanted = reachable(objects, theirs_trailer)
    loaded = set(ours["objects"])
    agreeing = 0
    for key in sorted(loaded & wanted):
        entry = objects[f"obj:{key} R"]
        mine = ours["objects"][key]
        if "error" in mine:
            diffs.append(f"{key}: we failed with {mine['error']}")
            continue
        if "stream" in entry:
            d = compare(mine.get("stream"), entry["stream"]["dict"], f"{key} stream dict",
                        objects) \
                if "stream" in mine else f"{key}: not a stream for us"
        else:
            d = compare(mine.get("v"), entry.get("value"), key, objects) if "v" in mine \
                else f"{key}: a stream for us only"
        if d:
            diffs.append(d)
        else:
            agreeing += 1
    for key in sorted(wanted - loaded)[:3]:
        diffs.append(f"{key}: qpdf reaches it, we do not")
    for key in sorted(loaded - wanted)[:3]:
        diffs.append(f"{key}: we reach it, qpdf does not")
    if wanted != loaded:
        diffs.append(f"reached {len(loaded)} vs qpdf {len(wanted)}")
    return agreeing, len(wanted | loaded), diffs


def main():
    compared = agreeing_files = objects = objects_agreeing = 0
    with open(sys.argv[1]) as manifest:
        for line in manifest:
            dump, pdf, *answer = line.rstrip("\n").split("\t")
            try:
                result = compare_file(dump, pdf, *answer)
            except (subprocess.TimeoutExpired, ValueError, KeyError, TypeError,
                    AttributeError) as e:
                print(f"DIFF {pdf}: comparison failed: {e!r}")
                continue
            if result is None:
                continue
            good, total, diffs = result
            compared += 1
            objects += total
            objects_agreeing += good
            if diffs:
                print(f"DIFF {pdf}: {diffs[0]} ({len(diffs)} differences)")
            else:
                agreeing_files += 1
    print(f"compared {compared} agreeing {agreeing_files} objects {objects} "
          f"objects-agreeing {objects_agreeing}")


if __name__ == "__main__":
    main()
